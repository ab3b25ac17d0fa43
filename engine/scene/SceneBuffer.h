#pragma once
// The rendering surface of one viewer. It owns the viewer's rendering context, keeps the
// wishes that context is created with, the background and ambient colours and the frame's
// global switches (depth test, face culling, lighting, fog), and runs the frame loop:
// activate, set the frame states, clear, load the camera's matrices, set up lights and fog,
// fill the frame's render record and render the scene tree, swap, count the frame.
//
// The buffer never draws on its own: a change to it or to its scene fires onChange, the
// viewer turns that into a repaint request, and the repaint calls render().

#include "engine/core/gl/Context.h"
#include "engine/core/math/Matrix.h"
#include "engine/core/math/Viewport.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/objects/UpdatableObject.h"
#include "engine/core/RenderContextInfo.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/FlagSet.h"
#include "toolkit/graphics/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The engine's draw state enumeration shares its name with a macro of the Windows headers.
#ifdef DrawState
#undef DrawState
#endif

namespace tk {
class Bitmap;
}

namespace engine {

class BaseSceneObject;
class Camera;
class Color;
class FogEnvironment;
class Image;
class ContextWatch;
class PickList;
class Scene;
class SelectTechnique;
class Texture;

// How the buffer's context is made and how each frame treats its buffers.
enum class BufferOption {
    SoftwareMode,        // a software (not hardware-accelerated) context
    DoubleBuffer,
    StencilBuffer,       // 8 stencil bits, cleared each frame
    RenderToWindow,      // kept with the others; nothing reads it
    TwoSideLighting,
    Stereo,
    DestinationAlpha,    // 8 alpha bits
    NoColorBuffer,       // no colour bits; nothing cleared or written in colour, no materials
    NoColorBufferClear,
    NoSwapBuffers,
    NoDepthBufferClear,
    DebugContext,
    ForwardContext,      // no fixed-function light model, hints, shade model or dithering
    OpenGlEs2Context
};
using BufferOptions = tk::FlagSet<BufferOption>;

enum class ColorDepth { Default, Bits8, Bits16, Bits24, Float64, Float128 };
enum class DepthPrecision { Default, Bits16, Bits24, Bits32 };
enum class ShadeModel { Default, Smooth, Flat };

// What limit() asks GL for.
enum class LimitType {
    ClipPlanes, EvalOrder, Lights, ListNesting, ModelViewStack, NameStack, PixelMapTable,
    ProjectionStack, TextureSize, TextureStack, ViewportDims, AccumAlphaBits, AccumBlueBits,
    AccumGreenBits, AccumRedBits, AlphaBits, AuxBuffers, BlueBits, GreenBits, IndexBits, RedBits,
    Stereo, DoubleBuffer, SubpixelBits, DepthBits, StencilBits, NbTextureUnits
};

// Where the buffer reads the time and the screen's dots per inch. On Windows they default to
// the performance counter and the screen; elsewhere to a steady clock and 96.
struct FrameClock {
    std::function<std::int64_t()> counter;
    // Counts per second.
    std::int64_t frequency { 1 };
};
FrameClock systemFrameClock();
int systemScreenDpi();

class SceneBuffer : public UpdatableObject {
public:
    using DirectRenderEvent = tk::Event<tk::Persistent*, RenderContextInfo&>;
    // Adjusts a new context's wishes before the platform context exists.
    using PrepareContextEvent = tk::Event<tk::Persistent*, Context&>;

    // The owner is the viewer.
    explicit SceneBuffer(tk::Persistent* owner = nullptr);
    ~SceneBuffer() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // --- Context ---
    // Creates the context through the context manager's default class and prepares it: for a
    // window's device, or off screen (memoryContext) of the viewport's size. Throws when no
    // context class is registered or the platform context cannot be made; the buffer is then
    // left without a context and its scene without a dangling base context. False when the
    // handler that prepares the context deleted the viewer, and this buffer with it.
    bool createRc(DeviceHandle device, bool memoryContext = false, int bufferCount = 1);
    void destroyRc();
    bool rcInstantiated() const { return m_renderingContext != nullptr; }
    Context* renderingContext() const { return m_renderingContext.get(); }
    ContextAcceleration acceleration() const;

    // --- Viewport ---
    // Raises width and height to at least 1 and sends the viewport to the context; no
    // change notification.
    void resize(int left, int top, int width, int height);
    // Stores the rectangle as it is and notifies.
    void setViewPort(int x, int y, int width, int height);
    const Viewport& viewPort() const { return m_viewPort; }
    int width() const { return m_viewPort.width; }
    int height() const { return m_viewPort.height; }

    // --- Frames ---
    // One frame of the whole scene, or of the subtree under baseObject. Nothing without a
    // context or while a frame (or a context creation) runs. False when a handler of the frame
    // deleted the viewer, and this buffer with it, or had the viewer remake its context: the
    // context the frame began with is gone.
    bool render(BaseSceneObject* baseObject = nullptr);
    // Fills the frame's render record and renders the tree (also used by picking). False when a
    // handler deleted the viewer, and this buffer with it, or the context (see render).
    bool renderScene(Scene& scene, int viewPortSizeX, int viewPortSizeY, DrawState drawState,
        BaseSceneObject* baseObject);
    // Identity matrices, then the camera's projection (onto pickRect's pick matrix when
    // given) and view, without a frame. False when a handler of the camera deleted the viewer,
    // and this buffer with it, or the context (see render).
    bool loadCameraMatrices(const Viewport& viewport, int dpi, const tk::Rect* pickRect = nullptr);
    // The frame's states, forced each frame (the context is active).
    void applyFrameStates();
    // Clears the buffers the options select.
    void clearBuffers();
    bool rendering() const { return m_rendering; }
    int renderDpi() const { return m_renderDpi; }

    // --- Camera ---
    Camera* camera() const { return m_camera; }
    // A camera outside any scene is not taken: the buffer is then without one.
    void setCamera(Camera* camera);
    // The translation of the camera's absolute matrix at the last matrix load.
    const Vector4f& cameraAbsolutePosition() const { return m_cameraAbsolutePosition; }

    // --- Matrices (the context is active) ---
    // Each push saves the current matrix of the context's stack and installs the new one; a
    // pop restores the last saved one. Popping an empty stack throws AssertionFailed.
    void pushViewMatrix(const Matrix4f& matrix);
    void popViewMatrix();
    void pushProjectionMatrix(const Matrix4f& matrix);
    void popProjectionMatrix();
    Matrix4f projectionMatrix() const;
    Matrix4f viewMatrix() const;
    Matrix4f modelMatrix() const;
    // The projection before the camera's perspective (identity, or the pick matrix).
    const Matrix4f& baseProjectionMatrix() const { return m_baseProjectionMatrix; }

    // One GL query on the current context.
    int limit(LimitType which) const;

    // --- Properties ---
    FogEnvironment& fogEnvironment() const { return *m_fogEnvironment; }
    void setFogEnvironment(const FogEnvironment& value);
    tk::Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(tk::Color value);
    float backgroundAlpha() const { return m_backgroundAlpha; }
    void setBackgroundAlpha(float value);
    engine::Color& ambientColor() const { return *m_ambientColor; }
    void setAmbientColor(const engine::Color& value);
    BufferOptions contextOptions() const { return m_contextOptions; }
    void setContextOptions(BufferOptions value);
    int accumBufferBits() const { return m_accumBufferBits; }
    void setAccumBufferBits(int value);
    bool depthTest() const { return m_depthTest; }
    void setDepthTest(bool value);
    bool faceCulling() const { return m_faceCulling; }
    void setFaceCulling(bool value);
    bool fogEnable() const { return m_fogEnable; }
    void setFogEnable(bool value);
    bool lighting() const { return m_lighting; }
    void setLighting(bool value);
    AntiAliasing antiAliasing() const { return m_antiAliasing; }
    void setAntiAliasing(AntiAliasing value);
    DepthPrecision depthPrecision() const { return m_depthPrecision; }
    void setDepthPrecision(DepthPrecision value);
    ColorDepth colorDepth() const { return m_colorDepth; }
    void setColorDepth(ColorDepth value);
    ShadeModel shadeModel() const { return m_shadeModel; }
    void setShadeModel(ShadeModel value);
    ContextLayer layer() const { return m_layer; }
    void setLayer(ContextLayer value);

    // --- Performance ---
    int frameCount() const { return m_frameCount; }
    float framesPerSecond() const { return m_framesPerSecond; }
    // Seconds.
    float lastFrameTime() const { return m_lastFrameTime; }
    void resetPerformanceMonitor();
    const FrameClock& frameClock() const { return m_clock; }
    void setFrameClock(FrameClock clock);
    // The screen's dots per inch, for output sized from the screen.
    int screenDpi() const;
    void setScreenDpiSource(std::function<int()> source) { m_screenDpiSource = std::move(source); }

    // Copies the options into a context that is not active yet, then fires onPrepareContext.
    void copyOptionsToContext(Context& context);
    // Fires onChange unless a frame runs; the owner is not told.
    void notifyChange(tk::Persistent* sender) override;
    // Shows information about the buffer (through the scene's information hook).
    void showInfo(bool modal);
    // A hook for descendants.
    virtual void notifyMouseMove(int /*x*/, int /*y*/) {}

    // Every buffer showing the camera lets it go (called as a camera is destroyed).
    static void cameraDestroyed(Camera& camera);

    // --- Pictures of the frame ---
    // An image of the viewport's size holding the frame buffer's pixels (blank when the camera
    // is in no scene or there is no context); the caller owns it.
    std::unique_ptr<Image> createSnapshot();
    // The same as a 32-bit bitmap, top row first; the caller owns it.
    std::unique_ptr<tk::Bitmap> createSnapshotBitmap();
#ifdef _WIN32
    // Renders the scene into the bitmap through a context of its own on the bitmap's memory
    // device (dpi 0: the screen's). Throws where GL cannot draw into a bitmap.
    void renderToBitmap(tk::Bitmap& bitmap, int dpi);
    // A 24-bit bitmap rendered at the viewport's size, or at the given size, saved to the
    // file. An empty name asks the user for one; an existing file is overwritten only when
    // the user agrees. False when the user cancelled, or when a handler of the frame or of the
    // name question deleted the buffer's owner (the viewer) and the buffer with it: nothing is
    // saved then. The answer of the overwrite question counts even where its handler deleted
    // the viewer: the picture is drawn already, and saving it needs no more of the buffer.
    bool renderToFile(const std::wstring& fileName, int dpi);
    bool renderToFile(const std::wstring& fileName, int bitmapWidth, int bitmapHeight);
    // The questions renderToFile asks: a file name (false: cancelled) and whether to
    // overwrite. They default to the engine's dialogs.
    std::function<bool(std::wstring& fileName)> askFileName;
    std::function<bool(const std::wstring& question)> confirmOverwrite;
#endif
    // Copies the frame buffer into the texture, which then holds a blank image of the copied
    // size; cubeFace is a GL cube face target, or 0. Nothing without a context.
    void copyToTexture(Texture& texture);
    void copyToTexture(Texture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest,
        unsigned cubeFace = 0);
    // The frame as raw RGBA floats, bottom row first, no header. Nothing when the camera is in
    // no scene.
    void saveAsFloatToFile(const std::string& fileName);

    // --- Freezing ---
    // Renders a frame and keeps its pixels: until melt(), every render() redraws them.
    void freeze();
    void melt();
    bool frozen() const { return m_frozen; }

    // --- Picking ---
    // Fills the list with the objects drawn inside the window rectangle (Y downwards) and fires
    // their onPicked events. Throws AssertionFailed while a frame runs. Nothing without a
    // camera or a context.
    void pickObjects(const tk::Rect& rect, PickList& pickList, int objectCountGuess);
    // A new list sorted nearest first; the caller owns it.
    std::unique_ptr<PickList> getPickedObjects(const tk::Rect& rect, int objectCountGuess = 64);
    // The nearest object at the window pixel, or null.
    BaseSceneObject* getPickedObject(int x, int y);
    // The selection technique of the last pick; null before the first.
    SelectTechnique* selector() const { return m_selector.get(); }

    // --- Pixels (window coordinates, Y downwards) ---
    tk::Color getPixelColor(int x, int y);
    float getPixelDepth(int x, int y);
    // The eye distance of a window depth: 0 gives the near plane, 1 near plane + depth of view.
    float pixelDepthToDistance(float depth) const;
    float pixelToDistance(int x, int y);
    Vector3f pixelRayToWorld(int x, int y);

    // --- Screen and world (screen: viewport coordinates, Y upwards, Z depth 0..1) ---
    // Without a camera or a context every conversion returns its input.
    Vector3f screenToWorld(const Vector3f& point);
    Vector4f screenToWorld(const Vector4f& point);
    // Of the window point (Y downwards) at depth 0.
    Vector3f screenToWorld(int screenX, int screenY);
    // Reloads the camera's matrices first.
    Vector3f worldToScreen(const Vector3f& point);
    Vector4f worldToScreen(const Vector4f& point);
    // In place with the current matrices.
    void worldToScreen(Vector4f* points, int count);
    // The eye ray through the screen point (not normalised).
    Vector3f screenToVector(const Vector3f& point);
    Vector4f screenToVector(const Vector4f& point);
    // Of (x, y, 0) as given (Y not flipped), W 0.
    Vector4f screenToVector(int x, int y);
    Vector3f vectorToScreen(const Vector3f& vectorToCamera);
    // Without unprojection, for orthogonal views; Y not flipped.
    Vector3f orthoScreenToWorld(int screenX, int screenY) const;
    // The eye ray through the screen point against a plane; W of the result is 1.
    bool screenVectorIntersectWithPlane(const Vector4f& screenPoint, const Vector4f& planePoint,
        const Vector4f& planeNormal, Vector4f& intersectPoint);
    // Against the planes z, x or y = constant; W of the result is 0.
    bool screenVectorIntersectWithPlaneXY(const Vector4f& screenPoint, float z, Vector4f& intersectPoint);
    bool screenVectorIntersectWithPlaneYZ(const Vector4f& screenPoint, float x, Vector4f& intersectPoint);
    bool screenVectorIntersectWithPlaneXZ(const Vector4f& screenPoint, float y, Vector4f& intersectPoint);

    // Repaint request.
    tk::NotifyEvent onChange;
    // The context must be made again for a changed wish to take effect.
    tk::NotifyEvent onStructuralChange;
    PrepareContextEvent onPrepareContext;
    // Not fired while printing.
    tk::NotifyEvent viewerBeforeRender;
    // Around the scene inside the active context, and after the context is released; only
    // when the owner is a component that is not being designed.
    tk::NotifyEvent beforeRender;
    tk::NotifyEvent postRender;
    tk::NotifyEvent afterRender;
    // With the frame's record, at the start and the end of each scene render.
    DirectRenderEvent initiateRendering;
    DirectRenderEvent wrapUpRendering;

private:
    friend class Scene;

    void fireStructuralChange();
    // Lists the buffer in the scene (and in no other); leaves the scene it is listed in.
    void joinScene(Scene* scene);
    void leaveScene();
    bool ownerAllowsEvents() const;
    // False when a handler deleted the owner or the context (see render).
    bool renderFramePass(const Viewport& viewport, int dpi, BaseSceneObject* baseObject, DrawState drawState,
        const ContextWatch& drawing);
    void checkMatrixStacks();
    Scene* cameraScene() const;
    // Redraws the frozen pixels.
    void renderFrozen();
    bool conversionsPossible() const { return m_camera && m_renderingContext; }
#ifdef _WIN32
    // Renders into the bitmap and saves it as renderToFile does.
    bool renderAndSave(tk::Bitmap& bitmap, int dpi, const std::wstring& fileName);
#endif

    bool m_rendering { false };
    std::unique_ptr<Context> m_renderingContext;
    // The buffer's own context while a print draws with one of its own: it goes with the
    // context when the viewer lets that go meanwhile (it remakes its window).
    std::unique_ptr<Context> m_setAsideContext;
    PersistentObjectList m_afterRenderEffects;
    std::vector<Matrix4f> m_viewMatrixStack;
    std::vector<Matrix4f> m_projectionMatrixStack;
    Matrix4f m_baseProjectionMatrix { Matrix4f::identity() };
    Vector4f m_cameraAbsolutePosition {};
    Viewport m_viewPort {};
    bool m_faceCulling { true };
    bool m_fogEnable { false };
    bool m_lighting { true };
    bool m_depthTest { true };
    tk::Color m_backgroundColor { tk::colors::BtnFace };
    float m_backgroundAlpha { 1 };
    std::unique_ptr<engine::Color> m_ambientColor;
    AntiAliasing m_antiAliasing { AntiAliasing::Default };
    DepthPrecision m_depthPrecision { DepthPrecision::Default };
    ColorDepth m_colorDepth { ColorDepth::Default };
    BufferOptions m_contextOptions { BufferOption::DoubleBuffer, BufferOption::RenderToWindow,
        BufferOption::DebugContext };
    ShadeModel m_shadeModel { ShadeModel::Default };
    int m_renderDpi { 96 };
    std::unique_ptr<FogEnvironment> m_fogEnvironment;
    int m_accumBufferBits { 0 };
    ContextLayer m_layer { ContextLayer::MainPlane };
    Camera* m_camera { nullptr };
    // The scene that lists this buffer.
    Scene* m_joinedScene { nullptr };
    int m_frameCount { 0 };
    float m_framesPerSecond { 0 };
    std::int64_t m_firstPerfCounter { 0 };
    float m_lastFrameTime { 0 };
    FrameClock m_clock;
    std::function<int()> m_screenDpiSource;
    std::unique_ptr<SelectTechnique> m_selector;
    bool m_frozen { false };
    std::vector<std::uint8_t> m_freezeBuffer;
    Viewport m_frozenViewPort {};
};

} // namespace engine
