#pragma once
// The saved input sets (table Tab_Data), one per model, over the query the input-set table
// shows. Values are bound as parameters, so a model name with a quote is stored and found as
// typed.

#include "app/InputSetColumns.h"

#include "toolkit/data/Date.h"
#include "toolkit/data/Query.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// What one column of a new input set receives: a text (numbers as the fields show them),
// a number or a date.
using InputSetCell = std::variant<std::string, double, tk::data::Date>;

class InputSets {
public:
    static constexpr const char* allSetsSql = "SELECT * FROM Tab_Data";

    explicit InputSets(tk::data::Query& table);

    tk::data::Query& table() const { return m_table; }
    void open();
    // Narrows the table to the sets saved under this model and answers whether there is one.
    bool narrowTo(const std::string& model);
    // Whether a set is saved under this model (compared as the database compares text); the
    // table keeps what it lists and its current set.
    bool contains(const std::string& model) const;
    // Lists all sets again.
    void reread();
    // Inserts a set whose columns, in the order of inputSetColumns(), receive `cellOf`'s
    // values, and posts it. A value a column cannot take throws; the insert is then
    // cancelled and nothing is stored.
    void add(const std::function<InputSetCell(const InputSetColumn&)>& cellOf);
    // The model of every listed set, in record order.
    std::vector<std::string> modelNames();
    // Makes current the listed set whose model is `text` as typed, or else the first whose
    // model is `text` ignoring case, or else the first whose model begins with it ignoring
    // case; answers whether there was one. Without one the current set stays.
    bool locateModel(std::string_view text);
    // Deletes the current set.
    void removeCurrent();

private:
    tk::data::Query& m_table;
};

} // namespace app
