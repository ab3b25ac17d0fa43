/*
 * Draws one camera's view of a scene into one rendering context and ties the buffer's settings to
 * that context. createRc() builds the context from the stored options, then render() takes a frame
 * through states, clearing, camera matrices, the scene walk and the buffer swap. Setters either
 * report a change, which leads to a repaint, or fire the structural change that asks for a new
 * context. Handlers called in mid-frame may delete the viewer, this buffer or the context, so the
 * frame steps return a bool, and false travels up to end the frame before another member is
 * touched. m_rendering spans both context creation and drawing; it blocks nested frames and
 * silences change reports.
 */
#include "engine/scene/SceneBuffer.h"

#include "engine/core/ContextWatch.h"
#include "engine/core/FrameWatch.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/SelectTechnique.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/Projection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/Color.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/core/objects/OwnerWatch.h"
#include "engine/core/system/Logger.h"
#include "engine/scene/Behaviours.h"
#include "engine/scene/Camera.h"
#include "engine/scene/FogEnvironment.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/ScopedFlag.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

#ifdef _WIN32
#include "engine/core/system/PlatformHelpers.h"
#else
#include <chrono>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr BufferOptions defaultBufferOptions { BufferOption::DoubleBuffer, BufferOption::RenderToWindow,
    BufferOption::DebugContext };

// Total bits per pixel to ask for. Default shares the 24-bit result, and so does a value no case
// names, because both drop out of the switch.
int colorDepthBits(ColorDepth depth)
{
    switch (depth) {
    case ColorDepth::Bits8: return 8;
    case ColorDepth::Bits16: return 16;
    case ColorDepth::Float64: return 64;
    case ColorDepth::Float128: return 128;
    case ColorDepth::Default:
    case ColorDepth::Bits24: break;
    }
    return 24;
}

// Works like colorDepthBits(): Default and unnamed values end in the 24-bit answer.
int depthPrecisionBits(DepthPrecision precision)
{
    switch (precision) {
    case DepthPrecision::Bits16: return 16;
    case DepthPrecision::Bits32: return 32;
    case DepthPrecision::Default:
    case DepthPrecision::Bits24: break;
    }
    return 24;
}

// Translates a limit into the GL name to query. The name for ViewportDims yields two numbers
// instead of one, so limit() handles that case before it gets here.
GLenum limitName(LimitType which)
{
    switch (which) {
    case LimitType::ClipPlanes: return GL_MAX_CLIP_PLANES;
    case LimitType::EvalOrder: return GL_MAX_EVAL_ORDER;
    case LimitType::Lights: return GL_MAX_LIGHTS;
    case LimitType::ListNesting: return GL_MAX_LIST_NESTING;
    case LimitType::ModelViewStack: return GL_MAX_MODELVIEW_STACK_DEPTH;
    case LimitType::NameStack: return GL_MAX_NAME_STACK_DEPTH;
    case LimitType::PixelMapTable: return GL_MAX_PIXEL_MAP_TABLE;
    case LimitType::ProjectionStack: return GL_MAX_PROJECTION_STACK_DEPTH;
    case LimitType::TextureSize: return GL_MAX_TEXTURE_SIZE;
    case LimitType::TextureStack: return GL_MAX_TEXTURE_STACK_DEPTH;
    case LimitType::ViewportDims: return GL_MAX_VIEWPORT_DIMS;
    case LimitType::AccumAlphaBits: return GL_ACCUM_ALPHA_BITS;
    case LimitType::AccumBlueBits: return GL_ACCUM_BLUE_BITS;
    case LimitType::AccumGreenBits: return GL_ACCUM_GREEN_BITS;
    case LimitType::AccumRedBits: return GL_ACCUM_RED_BITS;
    case LimitType::AlphaBits: return GL_ALPHA_BITS;
    case LimitType::AuxBuffers: return GL_AUX_BUFFERS;
    case LimitType::BlueBits: return GL_BLUE_BITS;
    case LimitType::GreenBits: return GL_GREEN_BITS;
    case LimitType::IndexBits: return GL_INDEX_BITS;
    case LimitType::RedBits: return GL_RED_BITS;
    case LimitType::Stereo: return GL_STEREO;
    case LimitType::DoubleBuffer: return GL_DOUBLEBUFFER;
    case LimitType::SubpixelBits: return GL_SUBPIXEL_BITS;
    case LimitType::DepthBits: return GL_DEPTH_BITS;
    case LimitType::StencilBits: return GL_STENCIL_BITS;
    case LimitType::NbTextureUnits: return GL_MAX_TEXTURE_UNITS_ARB;
    }
    // Reached by a value that no case names; the query then still has a valid GL name.
    return GL_MAX_LIGHTS;
}

// Every buffer alive, so that a camera going away can leave the buffers that show it.
std::vector<SceneBuffer*>& liveBuffers()
{
    // Built on the first call, so a buffer constructed during static initialisation finds the list
    // ready. The pointers do not own: the constructor adds one and the destructor takes it out.
    static std::vector<SceneBuffer*> buffers;
    return buffers;
}

// Turns a missing context into an exception, so callers can work with a reference and need no
// check of their own.
Context& requireContext(Context* context)
{
    if (!context)
        throw tk::Exception("The scene buffer has no rendering context");
    return *context;
}

} // namespace

// A clock is a tick counter together with its ticks per second; a difference of two counts divided
// by the frequency gives seconds.
FrameClock systemFrameClock()
{
#ifdef _WIN32
    std::int64_t frequency = 0;
    if (readPerformanceFrequency(frequency) && frequency > 0)
        return FrameClock { [] { return readPerformanceCounter(); }, frequency };
    // Stands in when no performance counter can be read. Time then never advances: render()
    // measures a frame time of 0 and leaves the frame rate as it was, since no ticks have elapsed.
    return FrameClock { [] { return std::int64_t { 0 }; }, 1 };
#else
    using Clock = std::chrono::steady_clock;
    // The period is seconds per tick as a fraction, so its inverse is the frequency: a period of
    // 1/1000000000 gives 1000000000 ticks per second.
    return FrameClock { [] { return static_cast<std::int64_t>(Clock::now().time_since_epoch().count()); },
        static_cast<std::int64_t>(Clock::period::den / Clock::period::num) };
#endif
}

int systemScreenDpi()
{
#ifdef _WIN32
    return screenPixelsPerInchX();
#else
    return 96;
#endif
}

SceneBuffer::SceneBuffer(tk::Persistent* owner)
    : UpdatableObject(owner)
    , m_ambientColor(std::make_unique<engine::Color>(this, Vector4f { 0.2f, 0.2f, 0.2f, 1 }))
    , m_fogEnvironment(std::make_unique<FogEnvironment>(this))
    , m_clock(systemFrameClock())
    , m_screenDpiSource(systemScreenDpi)
{
    resetPerformanceMonitor();
    // Registered last, after the members that could throw are built, so a failed construction
    // leaves no dangling pointer in the list.
    liveBuffers().push_back(this);
}

SceneBuffer::~SceneBuffer()
{
    // Taken out first, so that cameraDestroyed() cannot reach a buffer that is half torn down.
    std::erase(liveBuffers(), this);
    melt();
    destroyRc();
    // destroyRc() returns early when there is no context, without leaving the scene, so the scene
    // is left here as well.
    leaveScene();
    m_camera = nullptr;
}

const tk::ClassInfo& SceneBuffer::staticClassInfo()
{
    using C = SceneBuffer;
    // Built once, on the first call. FogEnvironment is marked as stored just when its values
    // differ from the defaults. The background alpha and the layer are not in this table, so they
    // have to be set from code.
    static const tk::ClassInfo info("TGL3DSceneBuffer", &UpdatableObject::staticClassInfo(),
        {
            tk::objectProperty<C>("FogEnvironment", [](const C& c) { return &c.fogEnvironment(); })
                .stored([](const C& c) { return !c.fogEnvironment().isAtDefaultValues(); }),
            tk::identIntegerProperty<C>("BackgroundColor", &C::backgroundColor, &C::setBackgroundColor,
                tk::colorToIdent, tk::identToColor)
                .defaultValue(static_cast<int>(tk::colors::BtnFace)),
            tk::objectProperty<C>("AmbientColor", [](const C& c) { return &c.ambientColor(); }),
            tk::setProperty<C>("ContextOptions", &C::contextOptions, &C::setContextOptions, bufferOptionNames())
                .defaultValue(defaultBufferOptions),
            tk::property<C>("AccumBufferBits", &C::accumBufferBits, &C::setAccumBufferBits).defaultValue(0),
            tk::property<C>("DepthTest", &C::depthTest, &C::setDepthTest).defaultValue(true),
            tk::property<C>("FaceCulling", &C::faceCulling, &C::setFaceCulling).defaultValue(true),
            tk::property<C>("FogEnable", &C::fogEnable, &C::setFogEnable).defaultValue(false),
            tk::property<C>("Lighting", &C::lighting, &C::setLighting).defaultValue(true),
            tk::enumProperty<C>("AntiAliasing", &C::antiAliasing, &C::setAntiAliasing, antiAliasingNames())
                .defaultValue(0),
            tk::enumProperty<C>("DepthPrecision", &C::depthPrecision, &C::setDepthPrecision, depthPrecisionNames())
                .defaultValue(0),
            tk::enumProperty<C>("ColorDepth", &C::colorDepth, &C::setColorDepth, colorDepthNames()).defaultValue(0),
            tk::enumProperty<C>("ShadeModel", &C::shadeModel, &C::setShadeModel, shadeModelNames()).defaultValue(0),
        });
    return info;
}

// --- Context ---

void SceneBuffer::copyOptionsToContext(Context& context)
{
    // Must run before the context is created, because these values decide what kind of surface is
    // asked for. A later change cannot be applied to a living context, which is why the matching
    // setters go through setStructural().
    const BufferOptions options = m_contextOptions;
    context.setAcceleration(options.contains(BufferOption::SoftwareMode) ? ContextAcceleration::Software
                                                                          : ContextAcceleration::Hardware);
    ContextOptions contextOptions;
    if (options.contains(BufferOption::DoubleBuffer))
        contextOptions.insert(ContextOption::DoubleBuffered);
    if (options.contains(BufferOption::Stereo))
        contextOptions.insert(ContextOption::Stereo);
    if (options.contains(BufferOption::DebugContext))
        contextOptions.insert(ContextOption::Debug);
    if (options.contains(BufferOption::OpenGlEs2Context))
        contextOptions.insert(ContextOption::OpenGlEs);
    context.setOptions(contextOptions);
    // NoColorBuffer overrides the chosen depth: with Bits16 the request is 16 bits, with Bits16
    // and NoColorBuffer it is 0.
    context.setColorBits(options.contains(BufferOption::NoColorBuffer) ? 0 : colorDepthBits(m_colorDepth));
    context.setDepthBits(depthPrecisionBits(m_depthPrecision));
    context.setStencilBits(options.contains(BufferOption::StencilBuffer) ? 8 : 0);
    context.setAlphaBits(options.contains(BufferOption::DestinationAlpha) ? 8 : 0);
    context.setAccumBits(m_accumBufferBits);
    context.setAuxBuffers(0);
    context.setAntiAliasing(m_antiAliasing);
    context.setLayer(m_layer);
    // Fired last, so a handler sees the finished settings and can override them. It may also
    // delete this buffer, so nothing may follow it here, and createRc() checks the owner as soon
    // as this method returns.
    onPrepareContext(this, context);
}

// Replaces any context the buffer has. Returns true once the new one is set up and false when a
// handler deleted the viewer; other failures throw. A memory context takes its size from
// m_viewPort, so that has to be set beforehand.
bool SceneBuffer::createRc(DeviceHandle device, bool memoryContext, int bufferCount)
{
    destroyRc();
    // While the flag is set, render() returns at once and notifyChange() stays silent, so a
    // half-made context is never drawn with.
    ScopedFlag rendering(m_rendering);
    std::unique_ptr<Context> context = contextManager().createContext();
    if (!context)
        throw tk::Exception("Failed to create RenderingContext.");
    // The handler that prepares the context may delete the viewer, and this buffer with it.
    const OwnerWatch owner(this->owner());
    copyOptionsToContext(*context);
    if (owner.gone()) {
        // The flag lives in the buffer that has just been deleted, so the guard must not write it
        // back when it leaves the scope.
        rendering.forget();
        return false;
    }
    // Until here the context belonged to the local pointer, so it is released properly when the
    // handler throws or deletes the buffer.
    m_renderingContext = std::move(context);
    Scene* scene = cameraScene();
    // Joining comes before the creation, because a joining buffer's context is set to share lists
    // with the scene's base context. Without a camera the scene is null and the call leaves any
    // scene joined before.
    joinScene(scene);
    try {
        if (memoryContext)
            m_renderingContext->createMemoryContext(device, m_viewPort.width, m_viewPort.height, bufferCount);
        else
            m_renderingContext->createContext(device);
    } catch (...) {
        // The scene must not keep the failed context as the one the others share with.
        leaveScene();
        m_renderingContext.reset();
        throw;
    }
    Context& ctx = *m_renderingContext;
    ctx.activate();
    try {
        if (!ctx.gl().supports(GlVersion::V1_1)) {
            globalLogger().log("Need at least OpenGL version 1.1", LogLevel::FatalError);
            throw tk::Abort();
        }
        // Gives the new context its viewport at once; resize() does the same for a context that
        // already exists.
        ctx.glStates().rasterization().setViewPort(
            Vector4i { m_viewPort.left, m_viewPort.top, m_viewPort.width, m_viewPort.height });
        applyFrameStates();
        // Opaque for now: render() sets the clear colour again in each frame, with
        // m_backgroundAlpha in place of the 1.
        ctx.glStates().blending().setColorClearValue(colorToVector(m_backgroundColor, 1));
    } catch (...) {
        ctx.deactivate();
        throw;
    }
    ctx.deactivate();
    return true;
}

void SceneBuffer::destroyRc()
{
    // Either context is reason enough to go on, so a context set aside is released even when no
    // active one is left.
    if (!m_renderingContext && !m_setAsideContext)
        return;
    melt();
    // Dropped while the context still exists, ahead of the moves below.
    m_selector.reset();
    // The fields are cleared before the contexts go.
    std::unique_ptr<Context> context = std::move(m_renderingContext);
    // Both are held by locals from here on, so code that runs during their destruction and calls
    // render() finds no context and returns.
    std::unique_ptr<Context> setAside = std::move(m_setAsideContext);
    context.reset();
    setAside.reset();
    leaveScene();
}

ContextAcceleration SceneBuffer::acceleration() const
{
    return m_renderingContext ? m_renderingContext->acceleration() : ContextAcceleration::Unknown;
}

// --- Viewport ---

void SceneBuffer::resize(int left, int top, int width, int height)
{
    // Width and height are raised to at least 1, so resize(0, 0, 0, -5) stores 1 by 1 and later
    // code never meets an empty or negative size from here. Without a context the rectangle is
    // just remembered, and createRc() sends it.
    m_viewPort = Viewport { left, top, std::max(width, 1), std::max(height, 1) };
    if (!m_renderingContext)
        return;
    // Each activate() is paired with one deactivate(), also when the state change throws;
    // otherwise the context would stay current after a failure.
    m_renderingContext->activate();
    try {
        m_renderingContext->glStates().rasterization().setViewPort(
            Vector4i { m_viewPort.left, m_viewPort.top, m_viewPort.width, m_viewPort.height });
    } catch (...) {
        m_renderingContext->deactivate();
        throw;
    }
    m_renderingContext->deactivate();
}

void SceneBuffer::setViewPort(int x, int y, int width, int height)
{
    // The next frame reads this rectangle for its camera matrices. The change is reported without
    // comparing old and new values.
    m_viewPort = Viewport { x, y, width, height };
    notifyChange(this);
}

// --- Frames ---

void SceneBuffer::applyFrameStates()
{
    // Needs the context to be current. createRc() calls this once for a new context and render()
    // repeats it in each frame, so changes to the plain switches need no new context.
    Context& context = requireContext(m_renderingContext.get());
    EntryPoints& gl = context.gl();
    StateCache& states = context.glStates();
    const bool forward = m_contextOptions.contains(BufferOption::ForwardContext);
    // Light model, shade model and the perspective hint belong to the fixed pipeline, which a
    // forward-compatible context no longer offers.
    if (!forward) {
        const Vector4f ambient = m_ambientColor->color();
        // GL reads four consecutive floats from this address, so the vector's x, y, z and w must
        // stay adjacent and in this order.
        gl.lightModelfv(GL_LIGHT_MODEL_AMBIENT, &ambient.x);
        gl.lightModeli(GL_LIGHT_MODEL_TWO_SIDE, m_contextOptions.contains(BufferOption::TwoSideLighting) ? 1 : 0);
        gl.hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        gl.shadeModel(m_shadeModel == ShadeModel::Flat ? GL_FLAT : GL_SMOOTH);
    }
    // Scaled model matrices also scale the normals. Without renormalising, lit objects would
    // change brightness with their size.
    states.enable(State::Normalize);
    // The four switches are forced every frame, whatever the cache believes.
    const auto force = [&states](State state, bool on) {
        if (on)
            states.performEnable(state);
        else
            states.performDisable(state);
    };
    force(State::DepthTest, m_depthTest);
    force(State::CullFace, m_faceCulling);
    force(State::Lighting, m_lighting);
    force(State::Fog, m_fogEnable);
    // The switch is touched just where the extension exists; GL answers an unknown capability with
    // an error.
    if (gl.has(GlExtension::ARB_depth_clamp))
        states.disable(State::DepthClamp);
    if (!forward) {
        GLint blueBits = 0;
        gl.getIntegerv(GL_BLUE_BITS, &blueBits);
        // Dithering hides colour steps on shallow surfaces: with 5 blue bits it goes on, with 8 it
        // goes off. Should the query write nothing, the 0 set above switches it on.
        force(State::Dither, blueBits < 8);
    }
    states.bindings().resetAllTextureMatrix();
}

void SceneBuffer::clearBuffers()
{
    Context& context = requireContext(m_renderingContext.get());
    StateCache& states = context.glStates();
    GLbitfield mask = 0;
    if (!m_contextOptions.contains(BufferOption::NoDepthBufferClear)) {
        // GL applies the write mask to clears too. If an object of the last frame had left depth
        // writing off, the old depth values would survive the clear.
        states.depthStencil().setDepthWriteMask(true);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // Colour is cleared if the buffer has a colour plane and the clear is not suppressed; either
    // option alone is enough to skip it.
    if (!m_contextOptions.contains(BufferOption::NoColorBuffer)
        && !m_contextOptions.contains(BufferOption::NoColorBufferClear)) {
        states.blending().setColorMask(allColorComponents);
        // Sent to GL directly as well as through the cache, so the clear reaches all four channels
        // whatever the cache held.
        context.gl().colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (m_contextOptions.contains(BufferOption::StencilBuffer))
        mask |= GL_STENCIL_BUFFER_BIT;
    if (mask != 0)
        context.gl().clear(mask);
}

// Draws one frame, either the whole scene or just baseObject when one is given. False means the
// context went away during the frame, perhaps with this buffer, so the caller must not touch the
// buffer without checking. True also covers the calls that had nothing to draw.
bool SceneBuffer::render(BaseSceneObject* baseObject)
{
    // A handler that asks for a repaint in mid-frame ends here instead of starting a nested frame
    // on the same context.
    if (m_rendering || !m_renderingContext)
        return true;
    // A frozen buffer shows its stored picture again and skips the scene, the events and the
    // timing.
    if (m_frozen && !m_freezeBuffer.empty()) {
        renderFrozen();
        return true;
    }
    const std::int64_t frameStart = m_clock.counter();
    if (Scene* scene = cameraScene()) {
        m_camera->absoluteMatrix();
        // setCamera() leaves the old scene but joins no new one; this call does. Repeating it in
        // each frame also catches a camera that has moved to another scene.
        joinScene(scene);
    }
    // A handler of the frame may delete the viewer and this buffer with it (its context too):
    // then the frame ends without touching either. It may have the viewer remake its context
    // (another pixel format, another parent): then the frame ends without touching the old one,
    // and the next frame draws with the new one.
    const ContextWatch drawing(this->owner(), &m_renderingContext->lifetime());
    {
        ScopedFlag rendering(m_rendering);
        Context& context = *m_renderingContext;
        context.activate();
        try {
            // The first frame after a reset starts the measuring period, so idle time before it
            // does not lower the frame rate.
            if (m_frameCount == 0)
                m_firstPerfCounter = m_clock.counter();
            m_renderDpi = 96;
            // Drops errors left by earlier GL calls, so that the checks below report those of this
            // frame.
            context.gl().clearError();
            applyFrameStates();
            context.glStates().blending().setColorClearValue(colorToVector(m_backgroundColor, m_backgroundAlpha));
            clearBuffers();
            context.gl().checkError();
            if (!renderFramePass(m_viewPort, m_renderDpi, baseObject, DrawState::Rendering, drawing)) {
                // The context is gone in either case, so it is not deactivated. If the buffer went
                // too, the guard must not restore its flag; if just the context was replaced, the
                // flag is reset as usual.
                if (drawing.viewerGone())
                    rendering.forget();
                return false;
            }
            // With NoSwapBuffers the finished picture stays in the back buffer and showing it is
            // up to the caller.
            if (!m_contextOptions.contains(BufferOption::NoSwapBuffers))
                context.swapBuffers();
            ++m_frameCount;
            const std::int64_t now = m_clock.counter();
            const double frequency = static_cast<double>(std::max<std::int64_t>(m_clock.frequency, 1));
            // Seconds for this frame alone: at 10000000 ticks per second, a start of 1000000 and
            // an end of 1160000 give 0.016.
            m_lastFrameTime = static_cast<float>(static_cast<double>(now - frameStart) / frequency);
            // The rate is an average since the last reset, not that of the latest frame: 120
            // frames in 20000000 ticks at 10000000 per second make 60. With no elapsed ticks the
            // old value stays, which avoids a division by zero.
            if (now - m_firstPerfCounter > 0)
                m_framesPerSecond = static_cast<float>(static_cast<double>(m_frameCount) * frequency
                    / static_cast<double>(now - m_firstPerfCounter));
            context.gl().checkError();
        } catch (...) {
            // Three cases: the buffer is gone, so its flag is left alone; just the context is
            // gone, so there is nothing to deactivate; or both live and the context is released
            // normally. The exception goes on in each case.
            if (drawing.viewerGone())
                rendering.forget();
            else if (!drawing.contextGone())
                context.deactivate();
            throw;
        }
        context.deactivate();
    }
    // Fired after the block above has cleared m_rendering and released the context, so this
    // handler may change properties or ask for a new frame and be heard.
    if (ownerAllowsEvents())
        afterRender(this);
    // The watch is a local, so it can still be asked when the handler has deleted this buffer.
    return !drawing.contextGone();
}

// Loads the projection and view matrices for a pass. With pickRect the projection is first
// narrowed to that rectangle of the window. Returns false when a camera handler made the context
// go away.
bool SceneBuffer::loadCameraMatrices(const Viewport& viewport, int dpi, const tk::Rect* pickRect)
{
    Context& context = requireContext(m_renderingContext.get());
    Transformation& transformation = context.pipelineTransformation();
    transformation.identityAll();
    if (pickRect) {
        const float x = static_cast<float>((pickRect->left + pickRect->right) / 2);
        // Window rows count downwards and GL rows upwards, so the centre is flipped: in a viewport
        // 600 high, a rectangle from 100 to 120 has its centre at 110, which becomes 490.
        const float y = static_cast<float>(viewport.height - (pickRect->top + pickRect->bottom) / 2);
        transformation.setProjectionMatrix(createPickMatrix(x, y,
            static_cast<float>(std::abs(pickRect->right - pickRect->left)),
            static_cast<float>(std::abs(pickRect->bottom - pickRect->top)), viewport));
    }
    // Taken before the camera adds its part: the identity in a normal frame, the pick matrix when
    // picking.
    m_baseProjectionMatrix = transformation.projectionMatrix();
    // A frame without a camera is allowed; it goes on with the matrices as they stand.
    if (!m_camera)
        return true;
    if (Scene* scene = cameraScene())
        scene->setCurrentCamera(m_camera);
    // The camera's handlers (its own projection, a deferred apply) may delete the camera, or the
    // viewer and this buffer with it, or have the viewer remake its context.
    const ContextWatch drawing(this->owner(), &context.lifetime());
    m_camera->applyPerspective(viewport, viewport.width, viewport.height, dpi);
    // The watch has to be asked before m_camera is read, since that member is gone if the buffer
    // is.
    if (drawing.contextGone())
        return false;
    // Tested again because the call above may have deleted the camera, in which case
    // cameraDestroyed() has set the member to null.
    if (m_camera)
        m_camera->apply();
    if (drawing.contextGone())
        return false;
    // The fourth row of the absolute matrix holds the translation, which is the camera's position
    // in the world. renderScene() reads it, so this method has to run first.
    if (m_camera)
        m_cameraAbsolutePosition = m_camera->absoluteMatrix().w;
    return true;
}

// Runs everything between clearing and swapping. The watch comes from the caller, so one object
// follows the context through the whole frame.
bool SceneBuffer::renderFramePass(const Viewport& viewport, int dpi, BaseSceneObject* baseObject,
    DrawState drawState, const ContextWatch& drawing)
{
    Context& context = *m_renderingContext;
    if (!loadCameraMatrices(viewport, dpi))
        return false;
    context.multitextureCoordinator().mapTexCoordToNull();
    context.multitextureCoordinator().mapTexCoordToMain();
    if (drawState != DrawState::Printing)
        viewerBeforeRender(this);
    // The same question follows each handler, before any member is used again.
    if (drawing.contextGone())
        return false;
    // Read once, so that beforeRender and postRender are both fired or both skipped even if the
    // owner's state changes in between.
    const bool ownerEvents = ownerAllowsEvents();
    if (ownerEvents)
        beforeRender(this);
    if (drawing.contextGone())
        return false;
    if (Scene* scene = cameraScene()) {
        StateCache& states = context.glStates();
        // The scene has eight slots, but a context may offer fewer lights, so its own limit is
        // passed along.
        scene->setupLights(static_cast<int>(states.lighting().maxLights()));
        if (m_fogEnable) {
            states.enable(State::Fog);
            m_fogEnvironment->applyFog(&context);
        } else {
            states.disable(State::Fog);
        }
        // False stands for a lost context. If just the scene was deleted the result is true, and
        // postRender still fires.
        if (!renderScene(*scene, viewport.width, viewport.height, drawState, baseObject))
            return false;
    }
    if (ownerEvents)
        postRender(this);
    if (drawing.contextGone())
        return false;
    // Comes last, when handlers and objects have had their chance to pop what they pushed.
    checkMatrixStacks();
    return true;
}

void SceneBuffer::checkMatrixStacks()
{
    // An unbalanced stack is reported once; it is emptied and the matrix it saved first is put
    // back, so the next frame starts clean.
    if (!m_viewMatrixStack.empty()) {
        // The front entry is the matrix from before the first push. With M active, pushing A and
        // then B without a pop leaves M and A on the stack, and M is the one to restore.
        const Matrix4f saved = m_viewMatrixStack.front();
        m_viewMatrixStack.clear();
        m_projectionMatrixStack.clear();
        m_renderingContext->pipelineTransformation().setViewMatrix(saved);
        throw tk::AssertionFailed("Unbalance Push/PopViewMatrix.", __FILE__, __LINE__);
    }
    if (!m_projectionMatrixStack.empty()) {
        const Matrix4f saved = m_projectionMatrixStack.front();
        m_projectionMatrixStack.clear();
        m_renderingContext->pipelineTransformation().setProjectionMatrix(saved);
        throw tk::AssertionFailed("Unbalance Push/PopProjectionMatrix.", __FILE__, __LINE__);
    }
}

bool SceneBuffer::renderScene(Scene& scene, int viewPortSizeX, int viewPortSizeY, DrawState drawState,
    BaseSceneObject* baseObject)
{
    // A handler may delete the viewer (and this buffer) or the scene, or have the viewer remake
    // its context: the frame then ends.
    Context& context = requireContext(m_renderingContext.get());
    // Adds the scene to what is watched, since a handler may delete it while the buffer and its
    // context live on.
    const FrameWatch frame(scene, this->owner(), &context.lifetime());
    // Effects collected in the last frame may belong to objects deleted since, so none is carried
    // over.
    m_afterRenderEffects.clear();
    scene.setCurrentBuffer(this);

    // Fields not filled below keep their initial values; without a camera this holds for the
    // direction, the up vector and the clipping distances.
    RenderContextInfo rci {};
    // The record points to locals and members of this call, so objects may use it during the walk
    // but must not keep it.
    rci.frame = &frame;
    rci.scene = &scene;
    rci.buffer = this;
    rci.afterRenderEffects = &m_afterRenderEffects;
    rci.objectsSorting = scene.objectsSorting();
    rci.visibilityCulling = scene.visibilityCulling();
    rci.bufferFaceCull = m_faceCulling;
    rci.bufferLighting = m_lighting;
    rci.bufferFog = m_fogEnable;
    rci.bufferDepthTest = m_depthTest;
    rci.drawState = drawState;
    rci.sceneAmbientColor = m_ambientColor->color();
    rci.primitiveMask = allMeshPrimitives;
    rci.cameraPosition = m_cameraAbsolutePosition;
    Transformation& transformation = context.pipelineTransformation();
    if (m_camera) {
        Vector4f direction = m_camera->lastDirection();
        // Cleared before normalising, so that a stray fourth component cannot shorten the other
        // three.
        direction.w = 0;
        normalizeInPlace(direction);
        direction.w = 0;
        // The double cross product makes up perpendicular to the view: direction (0,0,-1) with up
        // (0,1,1) first gives (1,0,0), and that crossed with the direction gives (0,1,0).
        Vector4f up = crossProduct(crossProduct(direction, m_camera->up().asVector()), direction);
        normalizeInPlace(up);
        rci.cameraDirection = direction;
        rci.cameraUp = up;
        rci.clipping.viewPortRadius = m_camera->viewPortRadius();
        rci.clipping.nearClippingDistance = m_camera->nearPlane();
        // The depth of view counts from the near plane, not from the camera: near 1 and depth 100
        // put the far plane at 101.
        rci.clipping.farClippingDistance = m_camera->nearPlane() + m_camera->depthOfView();
    }
    rci.clipping.origin = rci.cameraPosition;
    rci.clipping.clippingDirection = rci.cameraDirection;
    // Derived from the matrices loaded by loadCameraMatrices(), so culling is wrong if those are
    // not in place yet.
    rci.clipping.frustum = transformation.frustum();
    rci.viewPortSize = tk::Size { viewPortSizeX, viewPortSizeY };
    rci.renderDpi = m_renderDpi;
    rci.glStates = &context.glStates();
    rci.pipelineTransformation = &transformation;
    rci.proxySubObject = false;
    // Neither a buffer without colour nor a picking pass has a use for materials, so colour
    // writing is switched off for them as well.
    rci.ignoreMaterials = m_contextOptions.contains(BufferOption::NoColorBuffer) || drawState == DrawState::Picking;
    rci.amalgamating = drawState == DrawState::Picking;

    context.glStates().blending().setColorWriting(!rci.ignoreMaterials);
    initiateRendering(this, rci);
    if (frame.contextGone())
        return false;
    // A deleted scene ends the walk but leaves the context usable, hence true: the caller can
    // finish the frame.
    if (frame.sceneGone())
        return true;
    auto& waiting = scene.initializableObjects();
    while (!waiting.empty()) {
        // The entry is copied and removed before the call, because the call may add further
        // entries and move the vector's storage. Those additions are handled by the same loop, and
        // the copy keeps the object alive meanwhile.
        std::shared_ptr<Initializable> item = waiting.back();
        waiting.pop_back();
        item->initializeInContext(scene, rci);
    }
    if (context.isPreparationNeeded())
        context.prepareHandlesData();
    if (baseObject)
        baseObject->render(rci);
    else
        scene.objects().render(rci);
    if (frame.contextGone())
        return false;
    if (frame.sceneGone())
        return true;
    // Undoes the switch made before the walk, so the effects below can draw colour. The early
    // returns skip this, but the next pass sets the state afresh.
    context.glStates().blending().setColorWriting(true);
    // A walk that ended left effects behind whose objects may have gone.
    if (!rci.walkEnded)
        for (int i = 0; i < m_afterRenderEffects.count(); ++i)
            if (auto* effect = dynamic_cast<ObjectEffect*>(m_afterRenderEffects.item(i)))
                effect->render(rci);
    wrapUpRendering(this, rci);
    // Asked once more because wrapUpRendering can run handlers too.
    return !frame.contextGone();
}

// --- Camera ---

Scene* SceneBuffer::cameraScene() const
{
    // Null without a camera, and also when the camera hangs in no scene or its host is of another
    // class.
    return m_camera ? dynamic_cast<Scene*>(m_camera->scene()) : nullptr;
}

void SceneBuffer::setCamera(Camera* camera)
{
    if (camera == m_camera)
        return;
    leaveScene();
    m_camera = nullptr;
    // A camera outside any scene is not taken: the buffer ends up without one and no error is
    // raised. Add the camera to the scene before handing it over.
    if (camera && dynamic_cast<Scene*>(camera->scene())) {
        m_camera = camera;
        camera->transformationChanged();
    }
    notifyChange(this);
}

void SceneBuffer::cameraDestroyed(Camera& camera)
{
    // Goes through the whole list, since several buffers may show the same camera. After this none
    // of them holds a pointer to the dying object.
    for (SceneBuffer* buffer : liveBuffers()) {
        if (buffer->m_camera == &camera) {
            buffer->leaveScene();
            buffer->m_camera = nullptr;
            buffer->notifyChange(buffer);
        }
    }
}

// Accepts null as a request to leave, so createRc() can pass on cameraScene() unchecked.
void SceneBuffer::joinScene(Scene* scene)
{
    if (scene)
        scene->addBuffer(*this);
    else
        leaveScene();
}

void SceneBuffer::leaveScene()
{
    // Does nothing while no scene is joined, which lets setCamera() and the destructor call it
    // unconditionally.
    if (m_joinedScene)
        m_joinedScene->removeBuffer(*this);
}

// --- Matrices ---

void SceneBuffer::pushViewMatrix(const Matrix4f& matrix)
{
    // Fetched before the stack changes, so a call without a context throws and leaves the stack as
    // it was.
    Transformation& transformation = requireContext(m_renderingContext.get()).pipelineTransformation();
    m_viewMatrixStack.push_back(transformation.viewMatrix());
    // Replaces the current matrix; a caller who wants a combination has to multiply beforehand.
    transformation.setViewMatrix(matrix);
}

void SceneBuffer::popViewMatrix()
{
    // An extra pop is reported at once, whereas a missing one shows up in checkMatrixStacks() at
    // the end of the pass.
    if (m_viewMatrixStack.empty())
        throw tk::AssertionFailed("Unbalanced PopViewMatrix", __FILE__, __LINE__);
    Transformation& transformation = requireContext(m_renderingContext.get()).pipelineTransformation();
    transformation.setViewMatrix(m_viewMatrixStack.back());
    m_viewMatrixStack.pop_back();
}

// Same contract as pushViewMatrix(), on a stack of its own; the two kinds may be nested in any
// order.
void SceneBuffer::pushProjectionMatrix(const Matrix4f& matrix)
{
    Transformation& transformation = requireContext(m_renderingContext.get()).pipelineTransformation();
    m_projectionMatrixStack.push_back(transformation.projectionMatrix());
    transformation.setProjectionMatrix(matrix);
}

void SceneBuffer::popProjectionMatrix()
{
    if (m_projectionMatrixStack.empty())
        throw tk::AssertionFailed("Unbalanced PopProjectionMatrix", __FILE__, __LINE__);
    Transformation& transformation = requireContext(m_renderingContext.get()).pipelineTransformation();
    transformation.setProjectionMatrix(m_projectionMatrixStack.back());
    m_projectionMatrixStack.pop_back();
}

Matrix4f SceneBuffer::projectionMatrix() const
{
    // Returned by value, so the result does not follow later changes. Like its two siblings below,
    // it throws when there is no context.
    return requireContext(m_renderingContext.get()).pipelineTransformation().projectionMatrix();
}

Matrix4f SceneBuffer::viewMatrix() const
{
    return requireContext(m_renderingContext.get()).pipelineTransformation().viewMatrix();
}

Matrix4f SceneBuffer::modelMatrix() const
{
    return requireContext(m_renderingContext.get()).pipelineTransformation().modelMatrix();
}

int SceneBuffer::limit(LimitType which) const
{
    // Asks the context that is current, not necessarily this buffer's own, so one has to be active
    // at the time of the call.
    EntryPoints& gl = currentGl();
    // Without the extension the query name is unknown to GL, and a single texture unit is what
    // remains.
    if (which == LimitType::NbTextureUnits && !gl.has(GlExtension::ARB_multitexture))
        return 1;
    // GL writes a width and a height here, which would overrun a single variable. The larger one
    // is returned: 16384 by 8192 gives 16384.
    if (which == LimitType::ViewportDims) {
        GLdouble dims[2] { 0, 0 };
        gl.getDoublev(GL_MAX_VIEWPORT_DIMS, dims);
        return static_cast<int>(std::lround(std::max(dims[0], dims[1])));
    }
    GLint value = 0;
    gl.getIntegerv(limitName(which), &value);
    return value;
}

// --- Properties ---

void SceneBuffer::setFogEnvironment(const FogEnvironment& value)
{
    // Copies the values into the buffer's own object, so the caller keeps theirs and references to
    // fogEnvironment() stay valid.
    m_fogEnvironment->assign(value);
    notifyChange(this);
}

void SceneBuffer::setBackgroundColor(tk::Color value)
{
    // A repaint is enough, as render() sends the colour again in each frame.
    setAndNotify(*this, m_backgroundColor, value);
}

void SceneBuffer::setBackgroundAlpha(float value)
{
    setAndNotify(*this, m_backgroundAlpha, value);
}

void SceneBuffer::setAmbientColor(const engine::Color& value)
{
    m_ambientColor->assign(value);
}

namespace {

// Stores a wish the context is made with; a changed one asks for a new context.
template <typename T>
void setStructural(SceneBuffer& buffer, T& field, T value, void (SceneBuffer::*fire)())
{
    // Storing the same value again costs no new context.
    if (field == value)
        return;
    // Stored before the event, because a handler that remakes the context at once reads the field
    // through copyOptionsToContext(). Nothing is touched after the event.
    field = value;
    (buffer.*fire)();
}

} // namespace

void SceneBuffer::setContextOptions(BufferOptions value)
{
    // A change of any option asks for a new context, even of those read anew in each frame, such
    // as NoSwapBuffers or TwoSideLighting.
    setStructural(*this, m_contextOptions, value, &SceneBuffer::fireStructuralChange);
}

void SceneBuffer::setAccumBufferBits(int value)
{
    setStructural(*this, m_accumBufferBits, value, &SceneBuffer::fireStructuralChange);
}

void SceneBuffer::setDepthTest(bool value)
{
    // The next frame forces this switch in applyFrameStates(), so the context can stay; culling,
    // fog and lighting below work the same way.
    setAndNotify(*this, m_depthTest, value);
}

void SceneBuffer::setFaceCulling(bool value)
{
    setAndNotify(*this, m_faceCulling, value);
}

void SceneBuffer::setFogEnable(bool value)
{
    setAndNotify(*this, m_fogEnable, value);
}

void SceneBuffer::setLighting(bool value)
{
    setAndNotify(*this, m_lighting, value);
}

void SceneBuffer::setAntiAliasing(AntiAliasing value)
{
    setStructural(*this, m_antiAliasing, value, &SceneBuffer::fireStructuralChange);
}

void SceneBuffer::setDepthPrecision(DepthPrecision value)
{
    setStructural(*this, m_depthPrecision, value, &SceneBuffer::fireStructuralChange);
}

void SceneBuffer::setColorDepth(ColorDepth value)
{
    setStructural(*this, m_colorDepth, value, &SceneBuffer::fireStructuralChange);
}

void SceneBuffer::setShadeModel(ShadeModel value)
{
    setAndNotify(*this, m_shadeModel, value);
}

void SceneBuffer::setLayer(ContextLayer value)
{
    setStructural(*this, m_layer, value, &SceneBuffer::fireStructuralChange);
}

// --- Performance ---

void SceneBuffer::resetPerformanceMonitor()
{
    // The last frame time is kept. The counter's 0 is a placeholder that render() overwrites while
    // the frame count is 0.
    m_framesPerSecond = 0;
    m_frameCount = 0;
    m_firstPerfCounter = 0;
}

void SceneBuffer::setFrameClock(FrameClock clock)
{
    // A clock without a counter or a frequency would stop every frame: the system's stands in.
    m_clock = clock.counter && clock.frequency > 0 ? std::move(clock) : systemFrameClock();
}

int SceneBuffer::screenDpi() const
{
    // 96 also serves when the source has been set to an empty function.
    return m_screenDpiSource ? m_screenDpiSource() : 96;
}

// --- Notifications ---

void SceneBuffer::notifyChange(tk::Persistent*)
{
    // A report made during a frame or while the context is being created is dropped, not kept for
    // later, since a repaint request at that point would come from the drawing itself. Listeners
    // receive this buffer, not the original sender.
    if (!m_rendering)
        onChange(this);
}

void SceneBuffer::fireStructuralChange()
{
    auto* component = dynamic_cast<tk::Component*>(owner());
    // While the owner is loading, its properties arrive one after another, and each would
    // otherwise ask for a new context. An owner that is not a component has no such state, so the
    // event fires.
    if (component && component->hasState(tk::ComponentState::Loading))
        return;
    onStructuralChange(this);
}

bool SceneBuffer::ownerAllowsEvents() const
{
    auto* component = dynamic_cast<tk::Component*>(owner());
    // Governs beforeRender, postRender and afterRender: silent in the designer and also when the
    // owner is not a component.
    return component && !component->hasState(tk::ComponentState::Designing);
}

void SceneBuffer::showInfo(bool modal)
{
    if (!m_renderingContext)
        return;
    // The context is current while the window opens, so code there can call limit(), which reads
    // from the current context.
    m_renderingContext->activate();
    try {
        openInfoWindow(*this, modal);
    } catch (...) {
        m_renderingContext->deactivate();
        throw;
    }
    m_renderingContext->deactivate();
}

} // namespace engine
