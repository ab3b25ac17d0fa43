/*
 * Hands a message number from a way to the window procedure bound for it through one static value:
 * the way's preparation stores it, and the binding copies it.
 */
#include "WindowProcWays.h"

#include "toolkit/gui/Control.h"

#include <utility>

namespace tk::sweep {

namespace {

// The message after whose handling a replaced window procedure calls, as the way chose it.
UINT& awaitedMessage()
{
    static UINT message = 0;
    return message;
}

} // namespace

Way afterMessage(std::string name, UINT message, std::function<void(Scene&)> raise,
    std::function<void(Scene&)> prepare)
{
    return { std::move(name), std::move(raise), [message, prepare](Scene& scene) {
                if (prepare)
                    prepare(scene);
                awaitedMessage() = message;
            } };
}

void replaceWindowProc(Component& raiser, std::function<void()> call)
{
    auto& control = dynamic_cast<Control&>(raiser);
    // The awaited message is captured by value here, so the way's preparation has to run before
    // this.
    control.setWindowProc([previous = control.windowProc(), call, awaited = awaitedMessage()](Message& message) {
        if (message.msg != awaited) {
            previous(message);
            return;
        }
        // This copy on the stack outlives the lambda's captures, should handling the message
        // destroy the control.
        const std::function<void()> handler = call;
        previous(message);
        handler();
    });
}

} // namespace tk::sweep
