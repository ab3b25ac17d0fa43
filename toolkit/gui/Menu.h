#pragma once
// A menu: a tree of items under items(), turned into a system menu on demand and built
// again whenever an item changes.

#include "toolkit/base/Component.h"
#include "toolkit/gui/MenuItem.h"

#include <memory>

#include <windows.h>

namespace tk {

class Menu : public Component {
public:
    explicit Menu(Component* owner = nullptr);
    ~Menu() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    MenuItem& items() { return *m_items; }
    const MenuItem& items() const { return *m_items; }
    HMENU handle();
    bool handleAllocated() const { return m_handle != nullptr; }

    void getChildren(const std::function<void(Component*)>& proc, Component* root) override;
    // Called when an item changed: the system menu is built again.
    virtual void menuChanged();

protected:
    virtual HMENU createHandle() const = 0;

private:
    std::unique_ptr<MenuItem> m_items;
    HMENU m_handle { nullptr };
};

} // namespace tk
