#include "toolkit/gui/Menu.h"

#include "toolkit/base/ClassInfo.h"

namespace tk {

const ClassInfo& Menu::staticClassInfo()
{
    static const ClassInfo info("TMenu", &Component::staticClassInfo(), {});
    return info;
}

Menu::Menu(Component* owner)
    : Component(owner)
    , m_items(std::make_unique<MenuItem>(nullptr))
{
    m_items->m_menu = this;
}

Menu::~Menu()
{
    m_items.reset();
    if (m_handle)
        DestroyMenu(m_handle);
}

HMENU Menu::handle()
{
    if (!m_handle) {
        m_handle = createHandle();
        m_items->appendTo(m_handle);
    }
    return m_handle;
}

void Menu::menuChanged()
{
    if (!m_handle)
        return;
    HMENU old = m_handle;
    m_handle = nullptr;
    handle();
    DestroyMenu(old);
}

void Menu::getChildren(const std::function<void(Component*)>& proc, Component* root) { m_items->getChildren(proc, root); }

} // namespace tk
