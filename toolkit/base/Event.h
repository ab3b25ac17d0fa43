#pragma once
// A bindable callback. Code assigns any callable; a layout binds one by the name of a
// handler that its root component offers (Component::publishHandler), and the name is
// kept so that the binding can be stored again.

#include <functional>
#include <string>

namespace tk {

template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event& operator=(Function function)
    {
        m_function = std::move(function);
        m_handlerName.clear();
        return *this;
    }

    void bind(std::string handlerName, Function function)
    {
        m_function = std::move(function);
        m_handlerName = std::move(handlerName);
    }
    void clear() { bind({}, {}); }

    explicit operator bool() const { return static_cast<bool>(m_function); }
    void operator()(Args... args) const
    {
        if (m_function)
            m_function(args...);
    }

    // The name it was bound by, empty when assigned by code or unassigned.
    const std::string& handlerName() const { return m_handlerName; }

private:
    Function m_function;
    std::string m_handlerName;
};

} // namespace tk

namespace tk {

class Persistent;

// The plain event: the sender only.
using NotifyEvent = Event<Persistent*>;

} // namespace tk
