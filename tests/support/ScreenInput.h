#pragma once
// Input sent to the screen as a user gives it, for tests of windows: mouse clicks at a point
// of a window, typed text (any Unicode, Cyrillic included) and key presses, all through
// SendInput. They reach a control the way a real mouse and keyboard do: through hit testing,
// mouse capture, focus changes and the message loop's key translation, which messages posted
// to a control skip. Input is queued: the test then handles messages until it sees the effect.
// Keys go to the focused window, so its top-level window must be in the foreground.

#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// Brings the top-level window of `window` to the foreground and gives it the keyboard.
inline void bringToFront(HWND window)
{
    HWND top = GetAncestor(window, GA_ROOT);
    SetForegroundWindow(top);
    SetActiveWindow(top);
}

// The centre of a window's client area, in its client coordinates.
inline POINT clientCentre(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    return { (client.left + client.right) / 2, (client.top + client.bottom) / 2 };
}

// Moves the mouse to the client point of `window` and presses and releases the left button
// there (a double click when `clicks` is 2).
inline void clickAt(HWND window, POINT clientPoint, int clicks = 1)
{
    POINT screen = clientPoint;
    ClientToScreen(window, &screen);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move {};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(screen.x, 65535, width - 1);
    move.mi.dy = MulDiv(screen.y, 65535, height - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    std::vector<INPUT> inputs { move };
    for (int i = 0; i < clicks; ++i) {
        INPUT button {};
        button.type = INPUT_MOUSE;
        button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs.push_back(button);
        button.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        inputs.push_back(button);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Moves the mouse to the client point of `window`, without a button.
inline void moveMouseTo(HWND window, POINT clientPoint)
{
    POINT screen = clientPoint;
    ClientToScreen(window, &screen);
    INPUT move {};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof(INPUT));
}

// A mouse input that moves the pointer to a screen point, with the button flags given.
inline INPUT screenMouseInput(POINT screen, DWORD buttonFlags = 0)
{
    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
    return input;
}

// Drags with the left button through screen points: pressed at the first, moved through the
// others a pause apart and released at the last. The press is queued now; the moves and the
// release come from the returned thread once the caller's message loop has taken the press.
// The system routes queued mouse input to the window under the pointer at the time it is
// queued: a release queued together with the press would go to whatever window lies at its
// point, and a move or size loop started by the press, which waits for its release, would
// never end. Sent later, while that loop holds the mouse capture, the release reaches it. The
// caller handles messages (the loop does) until the thread has set `released`, when given, so
// that a slow thread's moves and release still come while it does, and joins the thread.
inline std::thread dragThroughLater(std::vector<POINT> points, std::chrono::milliseconds pause = std::chrono::milliseconds(30),
    std::atomic<bool>* released = nullptr)
{
    INPUT press[] = { screenMouseInput(points.front()), screenMouseInput(points.front(), MOUSEEVENTF_LEFTDOWN) };
    SendInput(2, press, sizeof(INPUT));
    return std::thread([points = std::move(points), pause, released] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(200ms);
        for (size_t i = 1; i < points.size(); ++i) {
            INPUT move = screenMouseInput(points[i]);
            SendInput(1, &move, sizeof(INPUT));
            std::this_thread::sleep_for(pause);
        }
        INPUT release = screenMouseInput(points.back(), MOUSEEVENTF_LEFTUP);
        SendInput(1, &release, sizeof(INPUT));
        if (released)
            *released = true;
    });
}

// The same from one screen point to another in even steps.
inline std::thread dragLater(POINT from, POINT to, int steps = 5, std::atomic<bool>* released = nullptr)
{
    std::vector<POINT> points { from };
    for (int step = 1; step <= steps; ++step)
        points.push_back({ from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps });
    return dragThroughLater(std::move(points), std::chrono::milliseconds(30), released);
}

// What a popup menu showed when pickMenuItemLater found it. The other fields are read once
// `finished` is set.
struct ShownMenu {
    std::atomic<bool> finished { false };
    bool shown { false };
    bool itemFound { false };
    // The commands of the items the menu showed checked.
    std::vector<UINT> checkedCommands;
};

// Chooses the item with the command number `command` of the next popup menu with the mouse,
// from a thread of its own: a popup menu runs a message loop of its own inside the handler that
// opened it, so the test's thread is held in there until the menu closes. The thread waits for
// the menu to show, notes which of its items are checked and clicks the item. A menu still open
// a while after (the item was not found, or the click missed it) is closed with Escape, so that
// no test waits on it for ever. The caller handles messages until `shown.finished` is set and
// it sees the effect, then joins the thread.
inline std::thread pickMenuItemLater(UINT command, ShownMenu& shown)
{
    return std::thread([command, &shown] {
        using namespace std::chrono_literals;
        struct Finish {
            std::atomic<bool>& finished;
            ~Finish() { finished = true; }
        } finish { shown.finished };
        const auto openMenu = [] {
            HWND menu = FindWindowW(L"#32768", nullptr);
            return menu && IsWindowVisible(menu) ? menu : nullptr;
        };
        HWND window = nullptr;
        for (int wait = 0; wait < 100 && !window; ++wait) {
            std::this_thread::sleep_for(50ms);
            window = openMenu();
        }
        if (!window)
            return;
        shown.shown = true;
        std::this_thread::sleep_for(100ms);
        auto* menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
        RECT item {};
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            const UINT id = GetMenuItemID(menu, i);
            if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
                shown.checkedCommands.push_back(id);
            if (id == command && GetMenuItemRect(window, menu, static_cast<UINT>(i), &item))
                shown.itemFound = true;
        }
        if (shown.itemFound) {
            const POINT centre { (item.left + item.right) / 2, (item.top + item.bottom) / 2 };
            INPUT click[] = { screenMouseInput(centre), screenMouseInput(centre, MOUSEEVENTF_LEFTDOWN),
                screenMouseInput(centre, MOUSEEVENTF_LEFTUP) };
            SendInput(3, click, sizeof(INPUT));
        }
        for (int wait = 0; wait < 60 && openMenu(); ++wait)
            std::this_thread::sleep_for(50ms);
        for (int tries = 0; tries < 10 && openMenu(); ++tries) {
            INPUT escape[2] {};
            for (INPUT& key : escape) {
                key.type = INPUT_KEYBOARD;
                key.ki.wVk = VK_ESCAPE;
            }
            escape[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, escape, sizeof(INPUT));
            std::this_thread::sleep_for(200ms);
        }
    });
}

// Moves the mouse to the screen's bottom-right corner, away from where tests place their
// windows: the pointer stays where a test leaves it, and the next test program's window must
// not open under it.
inline void parkMouse()
{
    INPUT away = screenMouseInput({ GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2 });
    SendInput(1, &away, sizeof(INPUT));
}

enum class MouseButton { Left, Middle, Right };

// Presses or releases a button where the mouse is: with moveMouseTo between them, a drag, or
// a press held as long as the test likes.
inline void mouseButton(MouseButton which, bool down)
{
    INPUT button {};
    button.type = INPUT_MOUSE;
    switch (which) {
    case MouseButton::Left:
        button.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        break;
    case MouseButton::Middle:
        button.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP;
        break;
    case MouseButton::Right:
        button.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
        break;
    }
    SendInput(1, &button, sizeof(INPUT));
}

inline void leftButton(bool down)
{
    mouseButton(MouseButton::Left, down);
}

// Turns the wheel by `delta` (WHEEL_DELTA a notch forward) where the mouse is.
inline void turnWheel(int delta)
{
    INPUT wheel {};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &wheel, sizeof(INPUT));
}

// Clicks the middle of a window's client area.
inline void click(HWND window)
{
    clickAt(window, clientCentre(window));
}

// Presses and releases a virtual key while the modifiers (VK_SHIFT, VK_CONTROL, VK_MENU) are
// held down.
inline void pressKey(WORD key, std::initializer_list<WORD> modifiers = {})
{
    std::vector<INPUT> inputs;
    const auto keyInput = [](WORD virtualKey, DWORD flags) {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        return input;
    };
    for (WORD modifier : modifiers)
        inputs.push_back(keyInput(modifier, 0));
    inputs.push_back(keyInput(key, 0));
    inputs.push_back(keyInput(key, KEYEVENTF_KEYUP));
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        inputs.push_back(keyInput(*it, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Types the text into the focused window character by character, as Unicode key presses: the
// window receives WM_CHAR for each, whatever the keyboard layout.
inline void typeText(std::wstring_view text)
{
    std::vector<INPUT> inputs;
    for (wchar_t c : text) {
        INPUT input {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = c;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace testsupport

#endif
