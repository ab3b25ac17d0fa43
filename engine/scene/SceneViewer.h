#pragma once
// The windowed control that shows a scene. It owns a scene buffer, gives it the window's own
// device context to create its rendering context on, renders a frame on every paint, resizes
// the buffer with the window, and makes its window (and with it the context) again when the
// buffer's context wishes change. Its snapshot is the rendered frame.
//
// Stored as TGL3DSceneViewer.

#include "toolkit/gui/WinControl.h"

#include <memory>
#include <string>

namespace tk {
class Bitmap;
}

namespace engine {

class Camera;
class SceneBuffer;

enum class VSyncMode { Sync, NoSync };

class SceneViewer : public tk::WinControl {
public:
    explicit SceneViewer(tk::Component* owner = nullptr);
    ~SceneViewer() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SceneBuffer& buffer() const { return *m_buffer; }
    Camera* camera() const;
    void setCamera(Camera* camera);
    // The swap interval asked of the driver before every frame, where it offers one.
    VSyncMode vSync() const { return m_vSync; }
    void setVSync(VSyncMode mode) { m_vSync = mode; }
    // The camera's field of view for the smaller side of the control; 0 without a camera,
    // whose absence also makes the setter do nothing.
    float fieldOfView() const;
    void setFieldOfView(float degrees);

    bool isRenderingContextAvailable() const;
    HDC renderDc() const { return m_ownDc; }
    bool mouseInControl() const { return mouseInside(); }

    float lastFrameTime() const;
    float framesPerSecond() const;
    void resetPerformanceMonitor();
    // "12.34 FPS" with the given number of decimals.
    std::string framesPerSecondText(int decimals = 1) const;

    // A 24-bit bitmap of the client area holding a frame rendered now (blank without a
    // rendering context); the caller owns it.
    std::unique_ptr<tk::Bitmap> createSnapshotBitmap();

    // The buffer's frame events, with the buffer as sender: before and after the scene inside
    // the active context, and after the context is released.
    tk::NotifyEvent beforeRender;
    tk::NotifyEvent postRender;
    tk::NotifyEvent afterRender;

protected:
    void createParams(tk::CreateParams& params) override;
    void createWnd() override;
    void destroyWnd() override;
    void loaded() override;

    void wmPaint(tk::Message& message) override;
    void wmSize(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;
    void wmGetDlgCode(tk::Message& message) override;
    void wmDestroy(tk::Message& message) override;

    // Before every frame: the swap interval.
    virtual void handleViewerBeforeRender();
    // The buffer's context wishes changed: window and context are made again.
    virtual void handleBufferStructuralChange();

private:
    void handleBufferChange();
    void releaseContext();

    std::unique_ptr<SceneBuffer> m_buffer;
    VSyncMode m_vSync { VSyncMode::NoSync };
    HDC m_ownDc { nullptr };
    POINT m_lastScreenPos {};
};

} // namespace engine
