/*
 * Ties the life of a GL rendering context to a window and draws frames through the scene buffer
 * when the window paints. Creating the window takes its device context and hands it to the buffer;
 * releaseContext undoes both and is reached from the destructor, destroyWnd and wmDestroy, so it
 * checks both members before using them. Buffer events travel the other way: a plain change
 * invalidates the window, a structural one recreates it, and the frame events are passed on to the
 * viewer's own handlers.
 */
#include "engine/scene/SceneViewer.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/Win32Context.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const tk::ClassInfo& SceneViewer::staticClassInfo()
{
    using C = SceneViewer;
    // FieldOfView has the default 0, the same value its getter gives when there is no camera.
    static const tk::ClassInfo info("TGL3DSceneViewer", &tk::WinControl::staticClassInfo(),
        {
            tk::componentProperty<C>("Camera", &C::camera, &C::setCamera),
            tk::enumProperty<C>("VSync", &C::vSync, &C::setVSync, vSyncModeNames())
                .defaultValue(static_cast<int>(VSyncMode::NoSync)),
            tk::objectProperty<C>("Buffer", [](const C& c) { return &c.buffer(); }),
            tk::property<C>("FieldOfView", &C::fieldOfView, &C::setFieldOfView).defaultValue(0.0f),
            tk::eventProperty<C>("BeforeRender", &C::beforeRender),
            tk::eventProperty<C>("PostRender", &C::postRender),
            tk::eventProperty<C>("AfterRender", &C::afterRender),
        },
        [](tk::Component* owner) { return new SceneViewer(owner); });
    return info;
}

SceneViewer::SceneViewer(tk::Component* owner)
    : tk::WinControl(owner), m_buffer(std::make_unique<SceneBuffer>(this))
{
    registerWin32ContextClass();
    setBounds(0, 0, 100, 100);
    // The lambdas look up the viewer's events when a frame fires them, so handlers assigned after
    // construction are still called. The swap interval uses a slot of its own and leaves
    // beforeRender to the user.
    m_buffer->viewerBeforeRender = [this](tk::Persistent*) { handleViewerBeforeRender(); };
    m_buffer->onChange = [this](tk::Persistent*) { handleBufferChange(); };
    m_buffer->onStructuralChange = [this](tk::Persistent*) { handleBufferStructuralChange(); };
    m_buffer->beforeRender = [this](tk::Persistent* sender) { beforeRender(sender); };
    m_buffer->postRender = [this](tk::Persistent* sender) { postRender(sender); };
    m_buffer->afterRender = [this](tk::Persistent* sender) { afterRender(sender); };
}

SceneViewer::~SceneViewer()
{
    // The context goes while its window still exists.
    releaseContext();
    // Destroys the buffer while the object is still a full SceneViewer and leaves m_buffer null,
    // the case that isRenderingContextAvailable and releaseContext test for.
    m_buffer.reset();
}

Camera* SceneViewer::camera() const
{
    return m_buffer->camera();
}

void SceneViewer::setCamera(Camera* camera)
{
    m_buffer->setCamera(camera);
}

float SceneViewer::fieldOfView() const
{
    const Camera* viewCamera = camera();
    if (!viewCamera)
        return 0;
    // An 800 by 600 control passes 600. The setter passes the same side, so a value read and
    // written back refers to the same extent.
    return viewCamera->getFieldOfView(static_cast<float>(std::min(width(), height())));
}

void SceneViewer::setFieldOfView(float degrees)
{
    if (Camera* viewCamera = camera())
        viewCamera->setFieldOfView(degrees, static_cast<float>(std::min(width(), height())));
}

bool SceneViewer::isRenderingContextAvailable() const
{
    const Context* context = m_buffer ? m_buffer->renderingContext() : nullptr;
    return context && context->isValid();
}

float SceneViewer::lastFrameTime() const
{
    return m_buffer->lastFrameTime();
}

float SceneViewer::framesPerSecond() const
{
    return m_buffer->framesPerSecond();
}

void SceneViewer::resetPerformanceMonitor()
{
    m_buffer->resetPerformanceMonitor();
}

std::string SceneViewer::framesPerSecondText(int decimals) const
{
    char text[64];
    // With 59.94 frames per second and one decimal this gives "59.9 FPS"; a text too long for the
    // buffer is cut, not overrun.
    std::snprintf(text, sizeof text, "%.*f FPS", decimals, static_cast<double>(framesPerSecond()));
    return text;
}

void SceneViewer::createParams(tk::CreateParams& params)
{
    tk::WinControl::createParams(params);
    // The clip styles keep GL drawing out of child and sibling windows that overlap this one.
    params.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // One device context for the window's whole life, which the rendering context keeps.
    params.classStyle |= CS_OWNDC;
}

void SceneViewer::createWnd()
{
    tk::WinControl::createWnd();
    m_buffer->resize(0, 0, width(), height());
    // Kept in a member because the snapshot copies from it and releaseContext has to give it back.
    m_ownDc = GetDC(handle());
    m_buffer->createRc(m_ownDc, false, 1);
}

void SceneViewer::releaseContext()
{
    // The rendering context goes before the device context it was created on.
    if (m_buffer)
        m_buffer->destroyRc();
    if (m_ownDc) {
        ReleaseDC(handleAllocated() ? handle() : nullptr, m_ownDc);
        m_ownDc = nullptr;
    }
}

void SceneViewer::destroyWnd()
{
    releaseContext();
    tk::WinControl::destroyWnd();
}

void SceneViewer::loaded()
{
    tk::WinControl::loaded();
    // The context is made as soon as the form is loaded, not at the first showing.
    if (parent())
        handleNeeded();
}

void SceneViewer::handleBufferChange()
{
    // A frozen view shows its still picture whatever changes.
    if (!m_buffer->rendering() && !m_buffer->frozen() && handleAllocated())
        invalidate();
}

void SceneViewer::handleBufferStructuralChange()
{
    // Windows lets a window's pixel format be set only once, so changed context wishes need a new
    // window and not just a new context.
    recreateWnd();
}

void SceneViewer::handleViewerBeforeRender()
{
    Context* context = m_buffer->renderingContext();
    if (!context || !context->gl().has(WglExtension::EXT_swap_control))
        return;
    auto& wgl = context->gl().wgl;
    if (!wgl.getSwapIntervalEXT || !wgl.swapIntervalEXT)
        return;
    const int wanted = m_vSync == VSyncMode::Sync ? 1 : 0;
    // Sets the interval only when it differs, so an unchanged setting costs one query per frame,
    // and a call to setVSync takes effect with the next frame.
    if (wgl.getSwapIntervalEXT() != wanted)
        wgl.swapIntervalEXT(wanted);
}

void SceneViewer::wmPaint(tk::Message& message)
{
    // A move on screen without a resize still re-applies the viewport at the next paint.
    const POINT origin = clientToScreen({ 0, 0 });
    // Posted, not sent, so the resize is handled after this paint. Width and height are packed as
    // wmSize unpacks them, low word and high word.
    if ((origin.x != m_lastScreenPos.x || origin.y != m_lastScreenPos.y) && m_buffer->rcInstantiated())
        PostMessageW(handle(), WM_SIZE, 0, MAKELPARAM(width(), height()));
    m_lastScreenPos = origin;

    // A handler of the frame may delete the viewer: the paint then ends on the window alone.
    const HWND window = handle();
    PAINTSTRUCT paint {};
    // Runs even when no frame can be drawn: it validates the window's region, without which
    // Windows would keep sending paint messages.
    BeginPaint(window, &paint);
    try {
        if (isRenderingContextAvailable() && width() > 0 && height() > 0)
            m_buffer->render();
    } catch (...) {
        EndPaint(window, &paint);
        throw;
    }
    EndPaint(window, &paint);
    message.result = 0;
}

void SceneViewer::wmSize(tk::Message& message)
{
    // A size the system gave runs OnResize, which may delete the viewer.
    const tk::ComponentWatch<SceneViewer> alive(this);
    tk::WinControl::wmSize(message);
    if (alive)
        m_buffer->resize(0, 0, LOWORD(message.lParam), HIWORD(message.lParam));
}

void SceneViewer::wmEraseBackground(tk::Message& message)
{
    // A result of 1 tells Windows that the background is done, which avoids a flash of background
    // colour before the frame covers it.
    if (isRenderingContextAvailable())
        message.result = 1;
    else
        tk::WinControl::wmEraseBackground(message);
}

void SceneViewer::wmGetDlgCode(tk::Message& message)
{
    tk::WinControl::wmGetDlgCode(message);
    // Asks for the arrow keys, which dialog-style keyboard handling would otherwise use to move
    // the focus.
    message.result |= DLGC_WANTARROWS;
}

void SceneViewer::wmDestroy(tk::Message& message)
{
    // Covers a window that Windows destroys itself, as it does with the children of a destroyed
    // parent.
    releaseContext();
    tk::WinControl::wmDestroy(message);
}

std::unique_ptr<tk::Bitmap> SceneViewer::createSnapshotBitmap()
{
    const int w = std::max(clientWidth(), 0);
    const int h = std::max(clientHeight(), 0);
    auto bitmap = std::make_unique<tk::Bitmap>(w, h, tk::PixelFormat::Bit24);
    auto* context = dynamic_cast<Win32Context*>(m_buffer->renderingContext());
    if (!context || !context->isValid() || w == 0 || h == 0)
        return bitmap;
    // A frame rendered now and read back before its swap: what the window shows may not be
    // readable (GL in windows the host composes itself).
    context->captureNextFrame();
    if (!m_buffer->render())
        return bitmap;
    const FramePixels& frame = context->lastFrame();
    if (frame.width >= w && frame.height >= h && !frame.bgra.empty()) {
        for (int y = 0; y < h; ++y) {
            // GL rows run from the bottom up: in a frame 600 high, bitmap row 0 reads frame row
            // 599. A frame larger than the client area is read from its top left corner.
            const std::uint8_t* source = frame.bgra.data() + static_cast<std::size_t>(frame.height - 1 - y) * frame.width * 4;
            std::uint8_t* target = bitmap->scanLine(y);
            for (int x = 0; x < w; ++x) {
                // Blue, green and red keep their order; the fourth byte of each source pixel is
                // dropped.
                target[3 * x] = source[4 * x];
                target[3 * x + 1] = source[4 * x + 1];
                target[3 * x + 2] = source[4 * x + 2];
            }
        }
        return bitmap;
    }
    // No frame came back (a frame was running, or swapping is off): what the window holds.
    BitBlt(bitmap->canvas().handle(), 0, 0, w, h, m_ownDc, 0, 0, SRCCOPY);
    // GDI may batch the copy, so it is flushed before the caller reads the pixels directly.
    GdiFlush();
    return bitmap;
}

} // namespace engine
