#include "skin/forms/controller/WindowSubclass.h"

#include <algorithm>
#include <map>
#include <vector>

namespace skin {

namespace {

// The shared procedure's place in one window's chain: the procedure it passes messages on to
// and who listens.
struct Chain {
    WNDPROC previous;
    std::vector<WindowSubclass*> listeners;
};

std::map<HWND, Chain>& chains()
{
    static std::map<HWND, Chain> all;
    return all;
}

bool listening(HWND window, const WindowSubclass* subclass)
{
    const auto chain = chains().find(window);
    return chain != chains().end() && std::ranges::find(chain->second.listeners, subclass) != chain->second.listeners.end();
}

// Gives the window its previous procedure back and forgets the chain, when the shared
// procedure is still in front and nobody listens any more.
void leaveWhenUnused(HWND window, WNDPROC shared)
{
    const auto chain = chains().find(window);
    if (chain == chains().end() || !chain->second.listeners.empty())
        return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != shared)
        return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->second.previous));
    chains().erase(chain);
}

} // namespace

WindowSubclass::WindowSubclass(HWND window, Answer answer)
    : WindowSubclass(window, Listener())
{
    m_answer = std::move(answer);
}

WindowSubclass::WindowSubclass(HWND window, Listener listener)
    : m_window(window)
    , m_listener(std::move(listener))
{
    auto chain = chains().find(window);
    if (chain == chains().end()) {
        const auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowSubclass::procedure)));
        chain = chains().emplace(window, Chain { previous, {} }).first;
    }
    chain->second.listeners.push_back(this);
}

WindowSubclass::~WindowSubclass()
{
    if (!m_window)
        return;
    const auto chain = chains().find(m_window);
    if (chain == chains().end())
        return;
    std::erase(chain->second.listeners, this);
    leaveWhenUnused(m_window, &WindowSubclass::procedure);
}

LRESULT WindowSubclass::callPrevious(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    const auto chain = m_window ? chains().find(m_window) : chains().end();
    if (chain == chains().end())
        return 0;
    return CallWindowProcW(chain->second.previous, m_window, msg, wParam, lParam);
}

LRESULT CALLBACK WindowSubclass::procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto chain = chains().find(window);
    if (chain == chains().end())
        return DefWindowProcW(window, msg, wParam, lParam);
    const WNDPROC previous = chain->second.previous;
    if (msg == WM_NCDESTROY) {
        for (WindowSubclass* subclass : chain->second.listeners)
            subclass->m_window = nullptr;
        chain->second.listeners.clear();
        leaveWhenUnused(window, &WindowSubclass::procedure);
        chains().erase(window);
        return CallWindowProcW(previous, window, msg, wParam, lParam);
    }
    // A listener may end its own or another's listening, or the window, meanwhile.
    const std::vector<WindowSubclass*> listeners = chain->second.listeners;
    for (WindowSubclass* subclass : listeners) {
        if (listening(window, subclass) && subclass->m_listener)
            subclass->m_listener(msg, wParam, lParam);
    }
    for (WindowSubclass* subclass : listeners) {
        LRESULT result = 0;
        if (listening(window, subclass) && subclass->m_answer && subclass->m_answer(msg, wParam, lParam, result)) {
            leaveWhenUnused(window, &WindowSubclass::procedure);
            return result;
        }
    }
    // Left in the chain by a later party that has gone again: step out now.
    leaveWhenUnused(window, &WindowSubclass::procedure);
    return CallWindowProcW(previous, window, msg, wParam, lParam);
}

} // namespace skin
