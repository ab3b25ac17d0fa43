#pragma once
// A bindable callback. Code assigns any callable; a layout binds one by the name of a
// handler that its root component offers (Component::publishHandler), and the name is
// kept so that the binding can be stored again.
//
// Any handler may delete what raised it: the raising object, its form, the form's controller,
// the bar or menu it belongs to, the skin data it draws from. So after calling a handler, the
// code that raised the event touches those only while a watch (tk::ComponentWatch, in
// toolkit/base/ComponentWatch.h) says they are still alive; once one is gone it returns at
// once, and so does every caller up the stack that holds it. A handler that deletes its own
// form may instead release it (Form::release). An object that raises events and is not a
// component derives from Component, so that it can be watched.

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
