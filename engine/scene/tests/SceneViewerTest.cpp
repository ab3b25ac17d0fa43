// The scene viewer and its WGL context under a real window system: what reaches the screen,
// resizing, remaking the context, snapshots and teardown with the parent form.

#include "engine/scene/SceneViewer.h"

#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/ListHandle.h"
#include "engine/core/gl/PickList.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Win32Context.h"
#include "engine/core/gl/WindowWatchList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ImmaterialSceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneClasses.h"
#include "GuiTestSupport.h"
#include "ScreenPixels.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/Form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr tk::Color background = tk::rgb(0, 0, 255);

using testsupport::clientPixel;

bool isNear(COLORREF actual, COLORREF expected)
{
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= 8 && std::abs(GetGValue(actual) - GetGValue(expected)) <= 8
        && std::abs(GetBValue(actual) - GetBValue(expected)) <= 8;
}

// A form with a viewer whose scene holds a camera and one directly drawn red square over the
// middle half of the view, on a blue background.
class ViewerOnForm {
public:
    ViewerOnForm()
    {
        form = std::make_unique<tk::Form>();
        form->setBounds(60, 60, 360, 300);
        camera = scene.objects().addNewChild<Camera>();
        square = scene.objects().addNewChild<DirectOpenGl>();
        square->onRender = [this](DirectOpenGl&, RenderContextInfo&) { drawSquare(); };
        viewer = tk::test::place<SceneViewer>(*form, 10, 10, 200, 150);
        viewer->buffer().setBackgroundColor(background);
        viewer->buffer().setLighting(false);
        viewer->setCamera(camera);
    }

    // Shows the form and waits until a frame has reached the screen.
    bool showFrame()
    {
        form->show();
        return waitForScreen(viewer->width() / 2, viewer->height() / 2, RGB(255, 0, 0));
    }

    bool waitForScreen(int x, int y, COLORREF expected)
    {
        // Painting again until the screen shows it: a frame may take effect only at the next.
        return tk::test::pumpUntil(
            [&] {
                if (isNear(clientPixel(viewer->handle(), x, y), expected))
                    return true;
                viewer->invalidate();
                return false;
            },
            5000);
    }

    Win32Context& context() const { return dynamic_cast<Win32Context&>(*viewer->buffer().renderingContext()); }

    Scene scene;
    Camera* camera { nullptr };
    DirectOpenGl* square { nullptr };
    std::unique_ptr<tk::Form> form;
    SceneViewer* viewer { nullptr };

private:
    static void drawSquare()
    {
        EntryPoints& gl = currentContext()->gl();
        gl.matrixMode(GL_PROJECTION);
        gl.pushMatrix();
        gl.loadIdentity();
        gl.matrixMode(GL_MODELVIEW);
        gl.pushMatrix();
        gl.loadIdentity();
        gl.color3f(1, 0, 0);
        gl.begin(GL_QUADS);
        gl.vertex2f(-0.5f, -0.5f);
        gl.vertex2f(0.5f, -0.5f);
        gl.vertex2f(0.5f, 0.5f);
        gl.vertex2f(-0.5f, 0.5f);
        gl.end();
        gl.popMatrix();
        gl.matrixMode(GL_PROJECTION);
        gl.popMatrix();
        gl.matrixMode(GL_MODELVIEW);
    }
};

TEST(SceneViewer, TheScreenShowsTheClearedFrameAndTheDrawnObject)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame()) << std::hex << clientPixel(view.viewer->handle(), 100, 75);
    ASSERT_TRUE(view.viewer->isRenderingContextAvailable());
    // A child window: under Wine only the GDI path shows it.
    const Presentation expected =
        directPresentationShows(view.viewer->handle()) ? Presentation::Direct : Presentation::ThroughGdi;
    EXPECT_EQ(view.context().presentation(), expected);
    EXPECT_TRUE(isNear(clientPixel(view.viewer->handle(), 5, 5), RGB(0, 0, 255)));
    EXPECT_TRUE(isNear(clientPixel(view.viewer->handle(), 194, 144), RGB(0, 0, 255)));
    EXPECT_GT(view.viewer->buffer().frameCount(), 0);

    std::vector<std::string> events;
    view.viewer->beforeRender = [&](tk::Persistent*) { events.push_back("before"); };
    view.viewer->postRender = [&](tk::Persistent*) { events.push_back("post"); };
    view.viewer->afterRender = [&](tk::Persistent*) { events.push_back("after"); };
    view.viewer->buffer().render();
    EXPECT_EQ(events, (std::vector<std::string> { "before", "post", "after" }));
}

TEST(SceneViewer, ResizingReappliesTheViewport)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    view.viewer->setBounds(10, 10, 300, 240);
    EXPECT_EQ(view.viewer->buffer().width(), 300);
    EXPECT_EQ(view.viewer->buffer().height(), 240);
    // The square stays in the middle half of the larger view; beyond the old size lies the
    // background.
    EXPECT_TRUE(view.waitForScreen(80, 65, RGB(255, 0, 0)));
    EXPECT_TRUE(view.waitForScreen(220, 175, RGB(255, 0, 0)));
    EXPECT_TRUE(view.waitForScreen(290, 230, RGB(0, 0, 255)));
    EXPECT_TRUE(view.waitForScreen(60, 50, RGB(0, 0, 255)));
}

// The system sizes the viewer's window: the size message runs the resize handler, which deletes
// the viewer, and the viewport is not applied to what went.
TEST(SceneViewer, SizedByTheSystemItStopsWhenItsResizeHandlerDeletesIt)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    int resizes = 0;
    view.viewer->onResize = [&](tk::Persistent*) {
        ++resizes;
        delete std::exchange(view.viewer, nullptr);
    };
    SetWindowPos(view.viewer->handle(), nullptr, 0, 0, 250, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    tk::test::pumpFor(50);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(view.viewer, nullptr);
}

TEST(SceneViewer, MovingTheViewOnScreenReappliesTheViewportAtTheNextPaint)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    // A GL viewport shrunk behind the viewer's back puts the square into the bottom-left corner.
    Context& context = *view.viewer->buffer().renderingContext();
    context.activate();
    context.glStates().rasterization().setViewPort(Vector4i { 0, 0, 40, 30 });
    context.deactivate();
    ASSERT_TRUE(view.waitForScreen(100, 75, RGB(0, 0, 255)));
    const RECT before = view.form->boundsRect();
    view.form->setBounds(before.left + 30, before.top + 20, before.right - before.left, before.bottom - before.top);
    EXPECT_TRUE(view.waitForScreen(100, 75, RGB(255, 0, 0)));
    EXPECT_EQ(view.viewer->buffer().width(), 200);
}

TEST(SceneViewer, AChangedContextWishRemakesWindowAndContext)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    const HWND before = view.viewer->handle();
    EXPECT_EQ(view.context().stencilBits(), 0);
    auto options = view.viewer->buffer().contextOptions();
    options.insert(BufferOption::StencilBuffer);
    view.viewer->buffer().setContextOptions(options);
    EXPECT_NE(view.viewer->handle(), before);
    ASSERT_TRUE(view.viewer->isRenderingContextAvailable());
    EXPECT_EQ(view.context().stencilBits(), 8);
    EXPECT_TRUE(view.waitForScreen(100, 75, RGB(255, 0, 0)));
}

void askForAStencilBuffer(SceneBuffer& buffer)
{
    auto options = buffer.contextOptions();
    options.insert(BufferOption::StencilBuffer);
    buffer.setContextOptions(options);
}

// A handler of the frame asks for another context (a stencil buffer): the viewer remakes its
// window and context under the frame, which stays a frame (no other starts inside it) until it
// ends without touching the old context; the next frame draws with the new one.
TEST(SceneViewer, AContextWishFromAFrameHandlerEndsTheFrameAndTheNextDrawsWithTheNewContext)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    const HWND before = view.viewer->handle();
    bool asked = false;
    bool stillRendering = false;
    view.viewer->beforeRender = [&](tk::Persistent*) {
        if (std::exchange(asked, true))
            return;
        askForAStencilBuffer(view.viewer->buffer());
        stillRendering = view.viewer->buffer().rendering();
    };
    EXPECT_FALSE(view.viewer->buffer().render());
    EXPECT_TRUE(stillRendering);
    EXPECT_FALSE(view.viewer->buffer().rendering());
    EXPECT_NE(view.viewer->handle(), before);
    ASSERT_TRUE(view.viewer->isRenderingContextAvailable());
    EXPECT_EQ(view.context().stencilBits(), 8);
    EXPECT_TRUE(view.waitForScreen(100, 75, RGB(255, 0, 0)));
}

// A handler of the frame moves the viewer onto another form: its window and context go with the
// old parent, under the frame; the viewer then draws on the other form.
TEST(SceneViewer, AFrameHandlerMovingTheViewerToAnotherForm)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    tk::Form other;
    other.setBounds(100, 100, 300, 240);
    other.show();
    bool moved = false;
    view.viewer->beforeRender = [&](tk::Persistent*) {
        if (!std::exchange(moved, true))
            view.viewer->setParent(&other);
    };
    EXPECT_FALSE(view.viewer->buffer().render());
    EXPECT_TRUE(moved);
    EXPECT_FALSE(view.viewer->buffer().rendering());
    EXPECT_EQ(GetParent(view.viewer->handle()), other.handle());
    ASSERT_TRUE(view.viewer->isRenderingContextAvailable());
    EXPECT_TRUE(view.waitForScreen(100, 75, RGB(255, 0, 0)));
}

// An object's own drawing asks for another context in each kind of pass (a frame, a print into
// a bitmap, a pick): the pass ends without touching the old context, and the viewer goes on
// drawing with the new one.
TEST(SceneViewer, AContextWishFromAnObjectsDrawingEndsEveryKindOfPass)
{
    const std::vector<std::pair<std::string, std::function<void(SceneBuffer&)>>> passes {
        { "frame", [](SceneBuffer& buffer) { buffer.render(); } },
        { "print",
            [](SceneBuffer& buffer) {
                tk::Bitmap bitmap(64, 48, tk::PixelFormat::Bit32);
                buffer.renderToBitmap(bitmap, 96);
            } },
        { "pick", [](SceneBuffer& buffer) { buffer.getPickedObjects(tk::Rect { 90, 65, 110, 85 }, 8); } },
    };
    for (const auto& [name, pass] : passes) {
        SCOPED_TRACE(name);
        ViewerOnForm view;
        ASSERT_TRUE(view.showFrame());
        bool asked = false;
        view.square->onRender = [&](DirectOpenGl&, RenderContextInfo&) {
            if (!std::exchange(asked, true))
                askForAStencilBuffer(view.viewer->buffer());
        };
        pass(view.viewer->buffer());
        EXPECT_TRUE(asked);
        EXPECT_FALSE(view.viewer->buffer().rendering());
        ASSERT_TRUE(view.viewer->isRenderingContextAvailable());
        EXPECT_EQ(view.context().stencilBits(), 8);
        view.viewer->buffer().setBackgroundColor(tk::rgb(0, 255, 0));
        EXPECT_TRUE(view.waitForScreen(100, 75, RGB(0, 255, 0)));
    }
}

// The handler that prepares a print's own context asks for another context: the viewer remakes
// its window and context while the print has set its own aside. The print draws, and the viewer
// keeps the context it made meanwhile, not the one of the window that went.
TEST(SceneViewer, AContextWishAsAPrintsContextIsPreparedLeavesTheViewerItsNewContext)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    const HWND before = view.viewer->handle();
    bool asked = false;
    view.viewer->buffer().onPrepareContext = [&](tk::Persistent*, Context&) {
        if (!std::exchange(asked, true))
            askForAStencilBuffer(view.viewer->buffer());
    };
    tk::Bitmap bitmap(64, 48, tk::PixelFormat::Bit32);
    view.viewer->buffer().renderToBitmap(bitmap, 96);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(view.viewer->buffer().rendering());
    EXPECT_NE(view.viewer->handle(), before);
    ASSERT_TRUE(view.viewer->isRenderingContextAvailable());
    EXPECT_EQ(view.context().stencilBits(), 8);
    view.viewer->buffer().setBackgroundColor(tk::rgb(0, 255, 0));
    EXPECT_TRUE(view.waitForScreen(20, 20, RGB(0, 255, 0)));
}

// Runs `test` on a viewer shown with its first frame, once for each way a handler takes the
// buffer's context from a pass under way: it asks for another context, which remakes the
// viewer's window and context, or it deletes the viewer. `take` does it.
void forEachContextTaking(const std::function<void(ViewerOnForm& view, const std::function<void()>& take)>& test)
{
    const std::vector<std::pair<std::string, std::function<void(ViewerOnForm&)>>> takings {
        { "context wish", [](ViewerOnForm& view) { askForAStencilBuffer(view.viewer->buffer()); } },
        { "viewer deleted", [](ViewerOnForm& view) { delete std::exchange(view.viewer, nullptr); } },
    };
    for (const auto& [name, take] : takings) {
        SCOPED_TRACE(name);
        ViewerOnForm view;
        ASSERT_TRUE(view.showFrame());
        test(view, [&] { take(view); });
    }
}

// An object's drawing in a print asks for another context, or deletes the viewer, and then
// fails: its own error reaches the caller, with nothing done to the print's context, which went,
// or to the viewer that went; a viewer that stays draws on with its new context.
TEST(SceneViewer, APrintWhoseObjectTakesTheContextAndThenFailsPassesTheErrorOn)
{
    struct DrawingFailed { };
    forEachContextTaking([](ViewerOnForm& view, const std::function<void()>& take) {
        SceneBuffer& buffer = view.viewer->buffer();
        bool taken = false;
        view.square->onRender = [&](DirectOpenGl&, RenderContextInfo&) {
            if (std::exchange(taken, true))
                return;
            take();
            throw DrawingFailed();
        };
        tk::Bitmap bitmap(64, 48, tk::PixelFormat::Bit32);
        EXPECT_THROW(buffer.renderToBitmap(bitmap, 96), DrawingFailed);
        EXPECT_TRUE(taken);
        if (!view.viewer)
            return;
        EXPECT_FALSE(buffer.rendering());
        ASSERT_TRUE(view.viewer->isRenderingContextAvailable());
        EXPECT_EQ(view.context().stencilBits(), 8);
        buffer.setBackgroundColor(tk::rgb(0, 255, 0));
        EXPECT_TRUE(view.waitForScreen(20, 20, RGB(0, 255, 0)));
    });
}

// The camera's handler, run as a point is mapped to the screen, asks for another context or
// deletes the viewer: the mapping ends there, the point as it was given.
TEST(SceneViewer, MappingAPointToTheScreenEndsWhenTheCameraHandlerTakesTheContext)
{
    forEachContextTaking([](ViewerOnForm& view, const std::function<void()>& take) {
        SceneBuffer& buffer = view.viewer->buffer();
        bool taken = false;
        view.camera->deferredApply = [&](tk::Persistent*) {
            if (!std::exchange(taken, true))
                take();
        };
        const Vector3f point { 1, 2, 3 };
        EXPECT_EQ(buffer.worldToScreen(point), point);
        EXPECT_TRUE(taken);
    });
}

// A handler after the snapshot's frame asks for another context: the pixels the old context kept
// went with it, and the snapshot comes back blank (a new bitmap is white).
TEST(SceneViewer, ASnapshotWhoseFrameEndsWithAContextWishComesBackBlank)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    bool asked = false;
    view.viewer->afterRender = [&](tk::Persistent*) {
        if (!std::exchange(asked, true))
            askForAStencilBuffer(view.viewer->buffer());
    };
    const std::unique_ptr<tk::Bitmap> snapshot = view.viewer->createSnapshotBitmap();
    EXPECT_TRUE(asked);
    EXPECT_EQ(snapshot->pixel(100, 75), tk::rgb(255, 255, 255));
    EXPECT_EQ(view.context().stencilBits(), 8);
}

TEST(SceneViewer, TheSnapshotHoldsTheRenderedPixels)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    const std::unique_ptr<tk::Bitmap> snapshot = view.viewer->createSnapshotBitmap();
    ASSERT_EQ(snapshot->width(), 200);
    ASSERT_EQ(snapshot->height(), 150);
    EXPECT_EQ(snapshot->pixelFormat(), tk::PixelFormat::Bit24);
    EXPECT_EQ(snapshot->pixel(100, 75), tk::rgb(255, 0, 0));
    EXPECT_EQ(snapshot->pixel(2, 2), background);
    EXPECT_EQ(snapshot->pixel(197, 147), background);

    view.viewer->buffer().destroyRc();
    const std::unique_ptr<tk::Bitmap> blank = view.viewer->createSnapshotBitmap();
    EXPECT_EQ(blank->width(), 200);
}

TEST(SceneViewer, VSyncSetsTheSwapIntervalBeforeEachFrame)
{
    ViewerOnForm view;
    ASSERT_TRUE(view.showFrame());
    auto& wgl = view.context().gl().wgl;
    ASSERT_NE(wgl.getSwapIntervalEXT, nullptr);
    for (const auto& [mode, interval] : { std::pair { VSyncMode::Sync, 1 }, std::pair { VSyncMode::NoSync, 0 } }) {
        view.viewer->setVSync(mode);
        view.viewer->buffer().render();
        view.context().activate();
        EXPECT_EQ(wgl.getSwapIntervalEXT(), interval);
        view.context().deactivate();
    }
}

TEST(SceneViewer, FieldOfViewNeedsACamera)
{
    ViewerOnForm view;
    view.viewer->setCamera(nullptr);
    view.viewer->setFieldOfView(30);
    EXPECT_EQ(view.viewer->fieldOfView(), 0);
    view.viewer->setCamera(view.camera);
    view.viewer->setFieldOfView(30);
    EXPECT_NEAR(view.viewer->fieldOfView(), 30, 0.01);
}

TEST(SceneViewer, AStoredLayoutMakesAViewerWithItsContextAtOnce)
{
    registerSceneClasses();
    tk::Form form;
    int rendered = 0;
    form.publishHandler("ViewRendered", tk::NotifyEvent::Function([&](tk::Persistent*) { ++rendered; }));
    tk::MemoryStream stream(R"(object ViewForm: TForm
  ClientWidth = 320
  ClientHeight = 240
  object View: TGL3DSceneViewer
    Left = 8
    Top = 8
    Width = 160
    Height = 120
    Buffer.BackgroundColor = clRed
    Buffer.ContextOptions = [roDoubleBuffer, roStencilBuffer]
    VSync = vsmSync
    AfterRender = ViewRendered
  end
end
)");
    stream.setName("view layout");
    form.loadLayout(stream);
    auto* viewer = dynamic_cast<SceneViewer*>(form.findComponent("View"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isRenderingContextAvailable());
    EXPECT_EQ(viewer->vSync(), VSyncMode::Sync);
    EXPECT_TRUE(SendMessageW(viewer->handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS);
    EXPECT_EQ(viewer->buffer().backgroundColor(), tk::colors::Red);
    EXPECT_EQ(viewer->buffer().renderingContext()->stencilBits(), 8);
    viewer->buffer().render();
    EXPECT_EQ(rendered, 1);
}

// A viewer that notes whether its context still existed when its own window was destroyed.
class WatchedViewer : public SceneViewer {
public:
    using SceneViewer::SceneViewer;
    bool contextAtOwnDestroy { true };

protected:
    void wmDestroy(tk::Message& message) override
    {
        contextAtOwnDestroy = isRenderingContextAvailable();
        SceneViewer::wmDestroy(message);
    }
};

TEST(SceneViewer, DestroyingTheParentFormTearsTheContextDownFirst)
{
    const int contextsBefore = contextManager().createdContextCount();
    auto form = std::make_unique<tk::Form>();
    form->setBounds(60, 60, 300, 240);
    auto* viewer = tk::test::place<WatchedViewer>(*form, 10, 10, 120, 90);
    form->show();
    ASSERT_TRUE(viewer->isRenderingContextAvailable());
    EXPECT_EQ(contextManager().createdContextCount(), contextsBefore + 1);
    EXPECT_EQ(windowWatchList().count(), 1);
    ListHandle list;
    Context& context = *viewer->buffer().renderingContext();
    context.activate();
    EXPECT_NE(list.allocateHandle(), 0u);
    context.deactivate();

    DestroyWindow(form->handle());
    EXPECT_FALSE(viewer->contextAtOwnDestroy);
    EXPECT_EQ(list.renderingContext(), nullptr);
    EXPECT_EQ(contextManager().createdContextCount(), contextsBefore);
    EXPECT_EQ(windowWatchList().count(), 0);
    EXPECT_FALSE(windowWatchList().hookInstalled());
    form.reset();
}

} // namespace
} // namespace engine
