/*
 * Maps a keyword to a new data object and an object back to its keyword through the table
 * objectKinds() gives, while the afterRead methods fill fields still empty from related ones.
 */
#include "skin/graphics/ObjectData.h"

#include <algorithm>

namespace skin {

// The match is exact and case-sensitive: "Maximize" with StdCommand::Maximize gives "Restore", but
// "maximize" gives an empty string.
std::string defaultRestoreHint(const std::string& hint, StdCommand command)
{
    const bool restores = (hint == "Maximize" && command == StdCommand::Maximize)
        || (hint == "Minimize" && command == StdCommand::Minimize)
        || ((hint == "RollUp" || hint == "Roll Up") && command == StdCommand::RollUp);
    return restores ? "Restore" : "";
}

void StdButtonObjectData::afterRead()
{
    if (restoreHint.empty())
        restoreHint = defaultRestoreHint(hint, command);
}

void AnimateObjectData::afterRead()
{
    // Drops whatever value morphing held before.
    morphing = false;
    if (restoreHint.empty())
        restoreHint = defaultRestoreHint(hint, command);
}

void MenuItemObjectData::afterRead()
{
    if (activeCheckImageRect.isEmpty())
        activeCheckImageRect = checkImageRect;
    if (activeRadioImageRect.isEmpty())
        activeRadioImageRect = radioImageRect;
    if (activeArrowImageRect.isEmpty())
        activeArrowImageRect = arrowImageRect;
}

// A keyword the table lacks gives nullptr, so callers must test the result.
std::unique_ptr<ObjectData> createObjectData(std::string_view keyword, std::string idName)
{
    const auto kinds = objectKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const ObjectKind& kind) { return kind.keyword == keyword; });
    return found == kinds.end() ? nullptr : found->create(std::move(idName));
}

std::string_view objectKindOf(const ObjectData& data)
{
    // Compares exact types; a class derived from a listed one doesn't match.
    for (const ObjectKind& kind : objectKinds())
        if (*kind.type == typeid(data))
            return kind.keyword;
    return {};
}

} // namespace skin
