#pragma once
// A panel that covers the client area of an inactive form with a picture of it: the client
// area blurred, or veiled by the form's background at two thirds opacity. The picture is taken
// from a device context of the form got for the purpose, so a repaint the form still waits for
// is not lost.

#include "skin/controls/SkinPaintPanel.h"

#include <memory>

namespace tk {
class Form;
}

namespace skin {

enum class ClientInactiveEffect;

class ClientInactivePanel : public SkinPaintPanel {
public:
    explicit ClientInactivePanel(tk::Component* owner = nullptr);
    ~ClientInactivePanel() override;

    // Covers the form's client area with its picture in the effect's look; nothing for no
    // form, an invisible one or an empty client area. The veil is the background the form
    // paints on WM_ERASEBKGND.
    void showPanel(tk::Form* form, ClientInactiveEffect effect);
    // Hides the panel and lets its picture go.
    void hidePanel();
    const Bitmap* buffer() const { return m_buffer.get(); }

protected:
    void paint() override;

private:
    std::unique_ptr<Bitmap> m_buffer;
};

} // namespace skin
