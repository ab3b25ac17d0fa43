#pragma once
// A reference to a component that turns null when the component is deleted: for code that
// keeps a component across calls that may delete it (an event handler, a nested message
// loop).

#include "toolkit/base/Component.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tk {

template <typename T>
class ComponentWatch : private Component {
public:
    explicit ComponentWatch(T* target = nullptr) { reset(target); }
    // Lets go of the target without telling it: a watch that goes is nothing the target hears
    // of (so that a component may watch itself while it hears of another one).
    ~ComponentWatch() override { reset(nullptr); }
    ComponentWatch(const ComponentWatch&) = delete;
    ComponentWatch& operator=(const ComponentWatch&) = delete;

    T* get() const { return m_target; }
    T* operator->() const { return m_target; }
    T& operator*() const { return *m_target; }
    explicit operator bool() const { return m_target != nullptr; }
    void reset(T* target)
    {
        if (target == m_target)
            return;
        if (m_component)
            m_component->removeFreeNotification(this);
        m_component = target;
        m_target = target;
        if (target)
            target->notifyWhenFreed(this);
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

// Watches over a list of components taken at one moment: for code that walks the list while
// the calls it makes run handlers that may delete some of them. Each entry turns null when its
// component is deleted. The watches share one block, as lists are taken on every realignment.
template <typename T>
class ComponentWatchList {
public:
    explicit ComponentWatchList(const std::vector<T*>& targets)
        : ComponentWatchList(targets, [](const T*) { return true; })
    {
    }
    // Watches only the targets that `keep` picks, in their order: for code that uses only
    // some of them, as each watch registers with its target and lets go of it again.
    template <typename Keep>
    ComponentWatchList(const std::vector<T*>& targets, Keep keep)
        : m_size(static_cast<size_t>(std::count_if(targets.begin(), targets.end(), keep)))
        , m_watches(m_size == 0 ? nullptr : std::make_unique<ComponentWatch<T>[]>(m_size))
    {
        size_t i = 0;
        for (T* target : targets)
            if (keep(target))
                m_watches[i++].reset(target);
    }

    size_t size() const { return m_size; }
    // The component at index, or null once it was deleted.
    T* operator[](size_t index) const { return m_watches[index].get(); }

private:
    size_t m_size;
    std::unique_ptr<ComponentWatch<T>[]> m_watches;
};

} // namespace tk
