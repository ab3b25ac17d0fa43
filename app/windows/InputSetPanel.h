#pragma once
// Saved input sets on the calculation page: saving the inputs under the model's name,
// loading a set picked (or typed) in the model list, and the table panel's delete and
// re-read buttons.

#include <string_view>

namespace tk::data {
class Query;
}

namespace app {

class MainWindow;
struct InputSetColumn;

class InputSetPanel {
public:
    explicit InputSetPanel(MainWindow& window) : m_window(window) {}

    void publishHandlers();

    void save();
    void load();
    void deleteSet();
    void reread();

private:
    void loadColumn(tk::data::Query& row, const InputSetColumn& column);

    MainWindow& m_window;
};

} // namespace app
