#pragma once
// Which numeric field of the calculation page holds which input or result of the load
// calculation: the window reads the inputs' values and writes the results through these
// tables, by the fields' component names.

#include "app/MountLoadInputs.h"
#include "app/MountLoadResults.h"

#include <array>
#include <string_view>

namespace app {

struct InputField {
    std::string_view name;
    double& (*value)(MountLoadInputs&);
};

struct ResultField {
    std::string_view name;
    double& (*value)(MountLoadResults&);
};

inline constexpr std::size_t inputFieldCount = 31;
inline constexpr std::size_t resultFieldCount = 40;

const std::array<InputField, inputFieldCount>& inputFields();
const std::array<ResultField, resultFieldCount>& resultFields();

// The position in inputFields() of the field that shows `input`, a value of `inputs`, and
// in resultFields() of the field that shows `result`, a value of `results`.
std::size_t inputFieldIndex(MountLoadInputs& inputs, const double& input);
std::size_t resultFieldIndex(MountLoadResults& results, const double& result);

} // namespace app
