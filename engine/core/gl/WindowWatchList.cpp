/*
 * Keeps the list of watched windows and runs a window's callback when one of its ancestors is
 * being destroyed. Adding an entry installs a hook on the calling thread if none is there, and
 * removing the last one takes it out. The hook sees WM_DESTROY before the window procedure does,
 * while the child windows still exist, so IsChild can still find the watched descendants.
 */
#include "engine/core/gl/WindowWatchList.h"

#include <algorithm>

namespace engine {

WindowWatchList& windowWatchList()
{
    static WindowWatchList list;
    return list;
}

void WindowWatchList::watch(HWND window, const void* owner, std::function<void()> onAncestorDestroyed)
{
    // A handle that is no longer a window gets no entry, so its callback never runs.
    if (!IsWindow(window))
        return;
    if (!m_hook)
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &hookProcedure, nullptr, GetCurrentThreadId());
    m_entries.push_back({ window, owner, std::move(onAncestorDestroyed) });
}

void WindowWatchList::unwatch(HWND window)
{
    std::erase_if(m_entries, [window](const Entry& entry) { return entry.window == window; });
    removeHookWhenEmpty();
}

void WindowWatchList::forget(const void* owner)
{
    std::erase_if(m_entries, [owner](const Entry& entry) { return entry.owner == owner; });
    removeHookWhenEmpty();
}

void WindowWatchList::removeHookWhenEmpty()
{
    if (m_entries.empty() && m_hook) {
        UnhookWindowsHookEx(m_hook);
        m_hook = nullptr;
    }
}

void WindowWatchList::ancestorDestroyed(HWND destroyed)
{
    // The entries of descendant windows, from the last to the first. A callback changes the
    // list (its owner forgets its entries, and may take others with it), so each entry is
    // looked up again before its callback runs.
    std::vector<std::pair<HWND, const void*>> descendants;
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (IsChild(destroyed, it->window))
            descendants.emplace_back(it->window, it->owner);
    }
    for (const auto& [window, owner] : descendants) {
        // If the first callback forgets an owner with two entries here, the second lookup finds
        // nothing and is skipped.
        const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
            [&](const Entry& e) { return e.window == window && e.owner == owner; });
        if (entry == m_entries.end() || !entry->onAncestorDestroyed)
            continue;
        // The copy keeps the function alive when the callback erases its own entry.
        const std::function<void()> callback = entry->onAncestorDestroyed;
        callback();
    }
}

LRESULT CALLBACK WindowWatchList::hookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    WindowWatchList& list = windowWatchList();
    // Read before the callbacks, which may empty the list and null m_hook.
    const HHOOK hook = list.m_hook;
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == WM_DESTROY)
            list.ancestorDestroyed(message->hwnd);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace engine
