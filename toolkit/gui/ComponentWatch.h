#pragma once
// A reference to a component that turns null when the component is deleted: for code that
// keeps a component across calls that may delete it (an event handler, a nested message
// loop).

#include "toolkit/gui/ComponentReference.h"

namespace tk {

template <typename T>
class ComponentWatch : private Component {
public:
    explicit ComponentWatch(T* target = nullptr) { reset(target); }
    ComponentWatch(const ComponentWatch&) = delete;
    ComponentWatch& operator=(const ComponentWatch&) = delete;

    T* get() const { return m_target; }
    T* operator->() const { return m_target; }
    T& operator*() const { return *m_target; }
    explicit operator bool() const { return m_target != nullptr; }
    void reset(T* target)
    {
        m_component = target;
        replaceReference(*this, m_target, target);
    }

private:
    void notification(Component* component, Operation operation) override
    {
        Component::notification(component, operation);
        if (operation == Operation::Remove && component == m_component) {
            m_component = nullptr;
            m_target = nullptr;
        }
    }

    // The target as a component, compared while it is being deleted.
    Component* m_component { nullptr };
    T* m_target { nullptr };
};

} // namespace tk
