#pragma once
// The columns of a saved input set (table Tab_Data) in the order they are written and read
// back, each with what it is saved from and loaded into. Field names are the names of the
// main window's components.

#include <array>
#include <string_view>

namespace app {

enum class InputSetSource {
    Model,              // the model edit's text; loaded back into it
    Date,               // today's date; not loaded
    FrontMount,         // designation of the selected front mount; loaded into the label's caption
    RearMount,          // the same for the rear mount
    FieldValue,         // a numeric field's value as a number; loaded through the value
    FieldText,          // a numeric field's shown text; loaded as its text
    UserFullName,       // the user's name typed on the mount page; loaded back into it
    UserName,           // the Windows user name; not loaded
    FrontMountColumn,   // a column of the selected front mount; loaded as the field's text
    RearMountColumn,    // the same for the rear mount
};

struct InputSetColumn {
    std::string_view column;
    InputSetSource source;
    // The component written on load (and read on save for the field sources).
    std::string_view component;
    // The catalogue's column, for the mount-column sources.
    std::string_view mountColumn {};
};

inline constexpr const char* inputSetModelColumn = "Модель";

inline constexpr std::size_t inputSetColumnCount = 37;

const std::array<InputSetColumn, inputSetColumnCount>& inputSetColumns();

} // namespace app
