// Types arbitrary text into float and integer fields with a comma and a point separator.
// Nothing may crash; a field that leaves the focus shows its value, and a finite float value
// reads back from its own text. Only an infinite value may refuse to read back.

#include "app/NumericField.h"

#include "toolkit/base/Exception.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void typeInto(app::NumericField& field, const std::string& text)
{
    try {
        field.setText(text);
    } catch (const tk::ConvertError&) {
        // An integer beyond 32 bits; the field keeps its value.
    }
    try {
        field.leaveFocus();
    } catch (const tk::ConvertError&) {
        // A float text too large for a double gave an infinite value, which shows as "INF".
        if (std::isfinite(field.value()))
            std::abort();
        return;
    }
    if (field.kind() == app::NumberKind::Float && std::isfinite(field.value())) {
        app::NumericField copy = field;
        copy.setText(field.text());
        if (copy.value() != field.value())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char separator : { ',', '.' }) {
        tk::FormatSettings settings;
        settings.decimalSeparator = separator;
        for (const int decimals : { 0, 1, 4 }) {
            app::NumericField floatField(app::NumberKind::Float, decimals, settings);
            typeInto(floatField, text);
        }
        app::NumericField integerField(app::NumberKind::Integer, 0, settings);
        typeInto(integerField, text);
    }
    return 0;
}
