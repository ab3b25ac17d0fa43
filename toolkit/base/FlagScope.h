#pragma once
// A component's flag set for a scope and cleared on the way out, also when an exception passes,
// where the component is still there: the scope runs handlers that may delete it with its
// flag.

#include "toolkit/base/ComponentWatch.h"

namespace tk {

class FlagScope {
public:
    FlagScope(Component& owner, bool& flag)
        : m_owner(&owner)
        , m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagScope()
    {
        if (m_owner)
            m_flag = false;
    }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    const ComponentWatch<Component> m_owner;
    bool& m_flag;
};

} // namespace tk
