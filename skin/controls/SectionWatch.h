#pragma once
// Watches a skinned control and the skin data store it draws from across a handler, either of
// which the handler may delete: the code after the handler goes on with what it took from the
// store's section only while both are there.

#include "skin/data/SkinData.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

class SectionWatch {
public:
    SectionWatch(tk::Component& control, SkinData* store)
        : m_control(&control)
        , m_store(store)
        , m_hadStore(store != nullptr)
    {
    }

    bool intact() const { return m_control && (!m_hadStore || m_store); }

private:
    tk::ComponentWatch<tk::Component> m_control;
    tk::ComponentWatch<SkinData> m_store;
    bool m_hadStore;
};

} // namespace skin
