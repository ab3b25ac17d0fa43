#pragma once
// The windows that carry a rendering context, each with what to do when one of its ancestor
// windows is destroyed (the context goes before the window's own destruction). While the list
// is not empty a window-procedure hook on the user-interface thread watches for WM_DESTROY.
// A window is not its own descendant: a window's own destruction is its owner's business.
//
// User-interface thread only.

#include <windows.h>

#include <functional>
#include <vector>

namespace engine {

class WindowWatchList {
public:
    // Adds an entry; the first one installs the hook.
    void watch(HWND window, const void* owner, std::function<void()> onAncestorDestroyed);
    // Removes every entry of the window, also of one already destroyed; the last one removes
    // the hook.
    void unwatch(HWND window);
    // Removes every entry of the owner.
    void forget(const void* owner);

    int count() const { return static_cast<int>(m_entries.size()); }
    bool hookInstalled() const { return m_hook != nullptr; }

private:
    struct Entry {
        HWND window;
        const void* owner;
        std::function<void()> onAncestorDestroyed;
    };

    static LRESULT CALLBACK hookProcedure(int code, WPARAM wParam, LPARAM lParam);
    void ancestorDestroyed(HWND destroyed);
    void removeHookWhenEmpty();

    std::vector<Entry> m_entries;
    HHOOK m_hook { nullptr };
};

// The list of the user-interface thread.
WindowWatchList& windowWatchList();

} // namespace engine
