#pragma once
// The checks made before an action changes anything. Each returns the message to show for
// the first problem found, in the order the user is told about them, or nothing when the
// action may go on. Texts are UTF-8, as typed; only an empty text counts as missing.

#include "app/MountLoadInputs.h"

#include <optional>
#include <string_view>

namespace app {

// Before the calculation: the user's name (on the mount page), the model, and offsets of
// the engine's or the gearbox's centre of gravity to both sides at once.
std::optional<std::string_view> calculationInputProblem(std::string_view userFullName, std::string_view model,
                                                        const Distances& distances);

// Before an input set is saved under the model's name.
std::optional<std::string_view> inputSetProblem(std::string_view userFullName, std::string_view model);

// The texts of the mount entry group on the mount page.
struct MountEntry {
    std::string_view designation;
    std::string_view height;
    std::string_view axialStiffness;
    std::string_view radialStiffness;
    std::string_view userFullName;
};

// Before a mount is added to the catalogue.
std::optional<std::string_view> mountEntryProblem(const MountEntry& entry);

} // namespace app
