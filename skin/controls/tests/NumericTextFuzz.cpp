// Puts arbitrary text into float and integer fields with a comma and a point separator, once
// pasted whole and once typed key by key through the key filter into a small edit model
// (text, caret, selection). Nothing may crash or throw; a field that leaves the focus shows
// its value, and a finite float value reads back from its own text.

#include "skin/controls/NumericField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void leaveAndCheck(skin::NumericField& field)
{
    field.leaveFocus();
    if (field.text() != field.formatValue(field.value()))
        std::abort();
    if (field.valueType() == skin::ValueType::Float && std::isfinite(field.value())) {
        skin::NumericField copy = field;
        copy.setText(field.text());
        if (copy.value() != field.value())
            std::abort();
    }
}

// Bytes below 8 move the caret or the selection; every other byte is a typed key. Only the
// first keys are typed: people type short numbers, and pasting covers long texts.
void typeInto(skin::NumericField& field, std::string keys, bool readOnly)
{
    keys.resize(std::min<size_t>(keys.size(), 64));
    std::string text = field.text();
    skin::EditSelection selection { static_cast<int>(text.size()), 0 };
    for (const unsigned char key : keys) {
        const int size = static_cast<int>(text.size());
        if (key < 8) {
            selection.start = std::min<int>(key * size / 7, size);
            selection.length = (key & 1) ? size - selection.start : 0;
            continue;
        }
        if (!field.isValidKeyChar(key, text, selection, readOnly))
            continue;
        if (key < 32 && key != 8)
            continue;
        if (key == 8) {
            if (selection.length == 0 && selection.start > 0) {
                --selection.start;
                selection.length = 1;
            }
            text.erase(static_cast<size_t>(selection.start), static_cast<size_t>(selection.length));
        } else {
            text.replace(static_cast<size_t>(selection.start), static_cast<size_t>(selection.length), 1, static_cast<char>(key));
            ++selection.start;
        }
        selection.length = 0;
        field.setText(text);
        if (field.text() != text) {
            // Rewritten to the limited value: the caret goes to the end.
            text = field.text();
            selection = { static_cast<int>(text.size()), 0 };
        }
        if (readOnly)
            std::abort();
    }
    leaveAndCheck(field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char separator : { ',', '.' }) {
        tk::FormatSettings settings;
        settings.decimalSeparator = separator;
        for (const int decimals : { 0, 3, 255 }) {
            skin::NumericField pasted(skin::ValueType::Float, decimals, settings);
            pasted.setText(text);
            leaveAndCheck(pasted);
            skin::NumericField typed(skin::ValueType::Float, decimals, settings);
            typed.setMinValue(-50);
            typed.setMaxValue(decimals == 0 ? 1e9 : 100);
            typeInto(typed, text, false);
        }
        skin::NumericField integer(skin::ValueType::Integer, 0, settings);
        integer.setText(text);
        leaveAndCheck(integer);
        skin::NumericField typed(skin::ValueType::Integer, 0, settings);
        typed.setMinValue(10);
        typed.setMaxValue(100);
        typeInto(typed, text, false);
        skin::NumericField readOnly(skin::ValueType::Integer, 0, settings);
        typeInto(readOnly, text, true);
    }
    return 0;
}
