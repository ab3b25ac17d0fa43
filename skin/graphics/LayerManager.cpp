/*
 * Shows a picture in a layered popup and fades it in on a timer. show creates the window and the
 * layer bitmap, uploads it at opacity 0 and starts the timer; each tick then raises the opacity
 * and uploads the same bitmap again until the target is reached. The bitmap must therefore live as
 * long as the fade, and hide stops the timer before it releases bitmap and window.
 */
#include "skin/graphics/LayerManager.h"

#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/Timer.h"

#include <algorithm>

namespace skin {

LayerWindow::LayerWindow(tk::Component* owner)
    : tk::CustomControl(owner)
{
    setVisible(false);
}

void LayerWindow::createParams(tk::CreateParams& params)
{
    tk::CustomControl::createParams(params);
    params.style = WS_POPUP;
    params.exStyle = WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
    params.parent = nullptr;
    params.classStyle |= CS_SAVEBITS;
}

void LayerWindow::wndProc(tk::Message& message)
{
    // Answered here so that a click on the popup does not take activation from the window in use.
    if (message.msg == WM_MOUSEACTIVATE) {
        message.result = MA_NOACTIVATE;
        return;
    }
    tk::CustomControl::wndProc(message);
}

LayerManager::LayerManager(tk::Component* owner)
    : tk::Component(owner)
    , m_timer(std::make_unique<tk::Timer>())
{
    m_timer->setEnabled(false);
    m_timer->setInterval(FadeInterval);
    m_timer->onTimer = [this](tk::Persistent*) { fadeStep(); };
}

LayerManager::~LayerManager()
{
    // The timer goes first, as its handler uses the window and the bitmap.
    m_timer.reset();
    m_window.reset();
    m_bitmap.reset();
}

bool LayerManager::fading() const { return m_timer->enabled(); }

void LayerManager::show(int x, int y, const tk::Bitmap& image, const tk::Bitmap& mask, int targetOpacity)
{
    if (!isWindows2000OrLater(windowsVersion()))
        return;
    if (m_window)
        hide();
    m_visible = true;
    m_window = std::make_unique<LayerWindow>();
    m_window->setBounds(x, y, image.width(), image.height());
    const HWND window = m_window->handle();
    // The layered style has to be set before the first upload, because UpdateLayeredWindow works
    // only on layered windows.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    m_bitmap = std::make_unique<Bitmap>();
    buildLayerBitmap(image, mask, *m_bitmap);
    m_shownOpacity = -1;
    // Uploaded fully transparent before the window is shown, so nothing flashes up at the start.
    showOpacity(0);
    SetWindowPos(window, m_topMost ? HWND_TOPMOST : HWND_NOTOPMOST, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_targetOpacity = std::clamp(targetOpacity, 0, 255);
    // A target below 10 still gets a step, so that its fade ends.
    m_step = m_targetOpacity > 0 ? std::max(m_targetOpacity / 10, 1) : 0;
    startTimer();
}

void LayerManager::fadeStep()
{
    if (!m_bitmap || !m_window)
        return;
    // The cap lands the last step on the target: 255 has step 25, reaches 250 after ten ticks and
    // 255 on the eleventh. A target of 0 has step 0 and ends on the first tick.
    m_opacity = std::min(m_opacity + m_step, m_targetOpacity);
    showOpacity(m_opacity);
    if (m_opacity == m_targetOpacity)
        stopTimer();
}

void LayerManager::showOpacity(int opacity)
{
    if (updateLayeredBitmap(*m_bitmap, static_cast<BYTE>(opacity), m_window.get()))
        m_shownOpacity = opacity;
}

void LayerManager::update()
{
    if (!m_visible || !m_window)
        return;
    SetWindowPos(m_window->handle(), m_topMost ? HWND_TOPMOST : HWND_NOTOPMOST, m_window->left(), m_window->top(), 0,
                 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void LayerManager::hide()
{
    if (!isWindows2000OrLater(windowsVersion()))
        return;
    stopTimer();
    m_bitmap.reset();
    m_visible = false;
    m_shownOpacity = -1;
    if (m_window) {
        SetWindowPos(m_window->handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        m_window.reset();
    }
}

void LayerManager::startTimer()
{
    m_opacity = 0;
    m_timer->setEnabled(true);
}

void LayerManager::stopTimer() { m_timer->setEnabled(false); }

} // namespace skin
