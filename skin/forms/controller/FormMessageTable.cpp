#include "skin/forms/controller/FormMessageTable.h"

#include <algorithm>

namespace skin {

void FormMessageTable::add(std::initializer_list<UINT> messages, When when, Handler handler)
{
    m_groups.push_back({ messages, when, std::move(handler) });
}

bool FormMessageTable::dispatch(tk::Message& message, bool framed) const
{
    for (const Group& group : m_groups) {
        if (group.when == When::Framed && !framed)
            continue;
        if (std::ranges::find(group.messages, message.msg) == group.messages.end())
            continue;
        // The handler may delete the controller, and this table with it, when it answers.
        if (group.handler(message))
            return true;
    }
    return false;
}

} // namespace skin
