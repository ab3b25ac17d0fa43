#pragma once
// The calculation page: its free lengths follow the selected mounts each time it is shown,
// and the calculate button checks the inputs, turns the 3D view to the results and writes
// every result field.

namespace app {

class MainWindow;
struct MountLoadInputs;
struct MountLoadResults;

class CalculationPage {
public:
    explicit CalculationPage(MainWindow& window) : m_window(window) {}

    void publishHandlers();

    void showFreeLengths();
    void calculate();

private:
    MountLoadInputs inputs() const;
    MountLoadResults shownResults() const;
    void showResults(const MountLoadResults& results);

    MainWindow& m_window;
};

} // namespace app
