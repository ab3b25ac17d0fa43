/*
 * Keeps a still picture of a form's client area and shows it in a panel laid over that area.
 * showPanel copies the pixels, alters the copy and shows the panel only when the picture is ready;
 * paint then draws that stored picture until hidePanel drops it. Later changes of the form's
 * contents or size do not reach the picture unless showPanel runs again.
 */
#include "skin/forms/controller/ClientInactivePanel.h"

#include "skin/forms/controller/FormController.h"
#include "skin/graphics/Filters.h"
#include "toolkit/gui/Form.h"

namespace skin {

namespace {

// The veil's opacity over the client area's picture.
constexpr std::uint8_t veilAlpha = 170;
constexpr int blurRadius = 3;

// A copy of what the form's client area shows now.
void copyClientArea(HWND window, Bitmap& target)
{
    HDC dc = GetDC(window);
    BitBlt(target.dc(), 0, 0, target.width(), target.height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
}

} // namespace

ClientInactivePanel::ClientInactivePanel(tk::Component* owner)
    : SkinPaintPanel(owner)
{
    setVisible(false);
}

ClientInactivePanel::~ClientInactivePanel() = default;

void ClientInactivePanel::showPanel(tk::Form* form, ClientInactiveEffect effect)
{
    if (!form || !form->handleAllocated() || !IsWindowVisible(form->handle()))
        return;
    RECT client {};
    GetClientRect(form->handle(), &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    // Hidden first, since a panel still up from an earlier call would lie over the area about to
    // be copied.
    setVisible(false);
    setParent(form);
    setBounds(0, 0, client.right, client.bottom);
    auto buffer = std::make_unique<Bitmap>();
    buffer->setSize(client.right, client.bottom);
    copyClientArea(form->handle(), *buffer);
    if (effect == ClientInactiveEffect::Blur) {
        stackBlur(*buffer, blurRadius);
    } else {
        Bitmap veil;
        veil.setSize(client.right, client.bottom);
        // The form paints its background into the veil's own device context, not on the screen.
        // Drawn at 170 of 255 over the copy, it leaves one third of the controls' look showing.
        SendMessageW(form->handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(veil.dc()), 0);
        veil.setAlpha(veilAlpha);
        veil.setAlphaBlend(true);
        veil.draw(*buffer, 0, 0);
    }
    m_buffer = std::move(buffer);
    // A window of its own, above the form's controls.
    setVisible(true);
    // SetWindowPos below needs an existing window; its flags limit the call to the stacking order
    // and leave the activation where it is.
    handleNeeded();
    SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ClientInactivePanel::hidePanel()
{
    setVisible(false);
    m_buffer.reset();
}

void ClientInactivePanel::paint()
{
    if (!m_buffer) {
        SkinPaintPanel::paint();
        return;
    }
    paintBuffered([this](Bitmap& bitmap) { m_buffer->draw(bitmap, 0, 0); });
}

} // namespace skin
