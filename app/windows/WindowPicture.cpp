/*
 * Saves the window's picture by copying pixels from the screen, not by asking the window to draw
 * into a bitmap. save moves the window to the origin, asks for a name, has the screen copied and
 * written, and centres the window again on every path.
 */
#include "app/windows/WindowPicture.h"

#include "app/FileNames.h"
#include "app/Messages.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowParts.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Dialogs.h"

#include <windows.h>

namespace app {

namespace {

// The screen's device context, released when it goes.
class ScreenDc {
public:
    ScreenDc() : m_dc(GetDC(nullptr)) {}
    ~ScreenDc() { ReleaseDC(nullptr, m_dc); }
    // A copy would release the same device context twice.
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC handle() const { return m_dc; }

private:
    HDC m_dc;
};

} // namespace

void WindowPicture::publishHandlers()
{
    m_window.publishHandler("N3Click", tk::NotifyEvent::Function([this](tk::Persistent*) { save(); }));
}

void WindowPicture::save()
{
    MainWindow& w = m_window;
    w.setBounds(0, 0, w.width(), w.height());
    try {
        if (auto chosen = w.chooseFile(w.parts().pictureDialog))
            saveScreenUnderWindow(*chosen);
    } catch (...) {
        // The window is centred before the exception goes on to the caller.
        centreOnDesktop();
        throw;
    }
    centreOnDesktop();
}

void WindowPicture::saveScreenUnderWindow(const std::wstring& chosenName)
{
    MainWindow& w = m_window;
    tk::Bitmap bitmap(w.width(), w.height());
    // The file dialog may have covered the window, so it is drawn again before the screen is read.
    w.repaint();
    {
        ScreenDc screen;
        tk::Canvas screenCanvas(screen.handle());
        // The window stands at the screen's origin, so the bitmap keeps just its area.
        const tk::Rect whole { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
        bitmap.canvas().copyRect(whole, screenCanvas, whole);
    }
    bitmap.saveToFile(tk::fromWide(windowPictureFileName(chosenName)));
    w.inform(messages::windowPictureSaved);
}

void WindowPicture::centreOnDesktop()
{
    MainWindow& w = m_window;
    RECT area {};
    // The work area leaves out the taskbar. In an area of 1920 by 1040, a window of 1000 by 700
    // goes to left 460, top 170.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    w.setPosition(tk::FormPosition::DesktopCenter);
    w.setBounds(area.left + (area.right - area.left - w.width()) / 2, area.top + (area.bottom - area.top - w.height()) / 2,
                w.width(), w.height());
}

} // namespace app
