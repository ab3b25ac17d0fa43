#pragma once
// A callback that a linked control sets for itself and takes back when the link ends; a
// control takes back only its own, so that another control's stays.

#include <functional>
#include <utility>

namespace tk {
class Component;
}

namespace skin {

class LinkedCallback {
public:
    void set(const tk::Component* control, std::function<void()> call)
    {
        m_control = control;
        m_call = std::move(call);
    }
    void clearFor(const tk::Component* control)
    {
        if (m_control == control)
            set(nullptr, {});
    }
    explicit operator bool() const { return static_cast<bool>(m_call); }
    void operator()() const
    {
        if (m_call)
            m_call();
    }

private:
    const tk::Component* m_control { nullptr };
    std::function<void()> m_call;
};

} // namespace skin
