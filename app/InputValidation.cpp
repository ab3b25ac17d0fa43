/*
 * Checks run from first to last and stop at the first problem, so their order decides which
 * message appears. The results are views of constant texts and stay valid after the call.
 */
#include "app/InputValidation.h"

#include "app/Messages.h"

namespace app {

std::optional<std::string_view> inputSetProblem(std::string_view userFullName, std::string_view model)
{
    if (userFullName.empty())
        return messages::noUserFullNameOnMountPage;
    if (model.empty())
        return messages::noModel;
    return std::nullopt;
}

std::optional<std::string_view> calculationInputProblem(std::string_view userFullName, std::string_view model,
                                                        const Distances& distances)
{
    // Reusing the save check gives both actions the same first messages.
    if (auto problem = inputSetProblem(userFullName, model))
        return problem;
    // Any non-zero value counts as an offset. Right 0.02 with left 0 passes, right 0.02 with left
    // 0.01 does not. Engine and gearbox are checked separately, so an engine offset to the right
    // and a gearbox offset to the left may go together.
    if (distances.engineOffsetRight != 0 && distances.engineOffsetLeft != 0)
        return messages::offsetsBothWays;
    if (distances.gearboxOffsetLeft != 0 && distances.gearboxOffsetRight != 0)
        return messages::offsetsBothWays;
    return std::nullopt;
}

std::optional<std::string_view> mountEntryProblem(const MountEntry& entry)
{
    if (entry.designation.empty())
        return messages::noDesignation;
    if (entry.height.empty())
        return messages::noHeight;
    if (entry.axialStiffness.empty())
        return messages::noAxialStiffness;
    if (entry.radialStiffness.empty())
        return messages::noRadialStiffness;
    if (entry.userFullName.empty())
        return messages::noUserFullName;
    return std::nullopt;
}

} // namespace app
