/*
 * Turns kind keywords into new control descriptions and descriptions back into keywords, both by
 * searching the controlKinds() table, and keeps the unused geometry of up-down sections at zero.
 */
#include "skin/data/ControlData.h"

#include <algorithm>

namespace skin {

void UpDownControlData::afterRead()
{
    leftTopPoint = rightTopPoint = leftBottomPoint = rightBottomPoint = {};
    clientRect = {};
}

void UpDownControlData::beforeWrite()
{
    afterRead();
}

std::unique_ptr<ControlData> createControlData(std::string_view keyword, std::string idName)
{
    const auto kinds = controlKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const ControlKind& kind) { return kind.keyword == keyword; });
    return found == kinds.end() ? nullptr : found->create(std::move(idName));
}

std::string_view controlKindOf(const ControlData& data)
{
    // Compares the exact dynamic type, so a memo description does not match the entry of its base
    // class EditControlData.
    for (const ControlKind& kind : controlKinds())
        if (*kind.type == typeid(data))
            return kind.keyword;
    return {};
}

} // namespace skin
