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

const std::array<InputField, 31>& inputFields();
const std::array<ResultField, 40>& resultFields();

} // namespace app
