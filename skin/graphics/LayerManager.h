#pragma once
// A per-pixel-alpha picture in a borderless, click-through popup above the desktop, faded
// in and hidden again: the glow frames of skinned buttons and caption buttons.

#include "skin/graphics/Bitmap.h"
#include "toolkit/base/Component.h"
#include "toolkit/gui/CustomControl.h"

#include <memory>

namespace tk {
class Bitmap;
class Timer;
} // namespace tk

namespace skin {

// The popup: a tool window without a task-bar button that mouse input passes through and a
// click never activates.
class LayerWindow : public tk::CustomControl {
public:
    explicit LayerWindow(tk::Component* owner = nullptr);

    void wndProc(tk::Message& message) override;

protected:
    void createParams(tk::CreateParams& params) override;
};

// Owns at most one layer window at a time. Show fades the picture in from opacity 0 to the
// target in steps of a tenth of it, one step each 25 ms tick.
class LayerManager : public tk::Component {
public:
    static constexpr int FadeInterval = 25;

    explicit LayerManager(tk::Component* owner = nullptr);
    ~LayerManager() override;

    // Hides any shown picture, then shows image at the screen point with its alpha taken
    // from the grey level of mask and fades it in towards targetOpacity (0..255).
    void show(int x, int y, const tk::Bitmap& image, const tk::Bitmap& mask, int targetOpacity);
    // Applies the window's position and z-order again while shown.
    void update();
    void hide();

    bool isVisible() const { return m_visible; }
    bool topMost() const { return m_topMost; }
    void setTopMost(bool topMost) { m_topMost = topMost; }
    // The window shown, or null.
    LayerWindow* layerWindow() const { return m_window.get(); }
    int opacity() const { return m_opacity; }
    // The opacity the window last took (a window filled by UpdateLayeredWindow does not
    // report it through GetLayeredWindowAttributes); -1 before it took any.
    int shownOpacity() const { return m_shownOpacity; }
    int targetOpacity() const { return m_targetOpacity; }
    int opacityStep() const { return m_step; }
    bool fading() const;

    // One fade step, as the timer runs it.
    void fadeStep();

private:
    void showOpacity(int opacity);
    void startTimer();
    void stopTimer();

    std::unique_ptr<tk::Timer> m_timer;
    std::unique_ptr<LayerWindow> m_window;
    std::unique_ptr<Bitmap> m_bitmap;
    int m_targetOpacity = 0;
    int m_opacity = 0;
    int m_step = 0;
    int m_shownOpacity = -1;
    bool m_visible = false;
    bool m_topMost = true;
};

} // namespace skin
