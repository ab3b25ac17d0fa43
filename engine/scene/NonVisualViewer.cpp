/*
 * Renders a scene off screen through a SceneBuffer that the viewer owns, and copies the frames
 * into textures. The constructor wires the buffer's events to the viewer's hooks and public
 * events, and a change of size drops the rendering context through doBufferStructuralChange. For a
 * cube map, renderCubeMapTextures puts applyCubeMapCamera in place of the camera's deferredApply,
 * then renders and copies one face after another. The two methods share the face index, the depth
 * range and the eye position, which have to be set before the first face is rendered.
 */
#include "engine/scene/NonVisualViewer.h"

#include "engine/core/gl/Context.h"
#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureFormat.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/Projection.h"
#include "engine/core/objects/OwnerWatch.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/ScopedActivation.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureImage.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

// Where each cube-map face looks and which way is up in it, in the order of GL's face
// targets (+X, -X, +Y, -Y, +Z, -Z) and as GL samples cube maps.
struct FaceView {
    // W is 0 in both vectors, so adding a direction to an eye with W 1 moves the point and leaves
    // its W at 1.
    Vector4f direction;
    Vector4f up;
};
constexpr std::array<FaceView, 6> cubeFaceViews { {
    { { 1, 0, 0, 0 }, { 0, -1, 0, 0 } },
    { { -1, 0, 0, 0 }, { 0, -1, 0, 0 } },
    { { 0, 1, 0, 0 }, { 0, 0, 1, 0 } },
    { { 0, -1, 0, 0 }, { 0, 0, -1, 0 } },
    { { 0, 0, 1, 0 }, { 0, -1, 0, 0 } },
    { { 0, 0, -1, 0 }, { 0, -1, 0, 0 } },
} };

// The colour buffers of an off-screen context, by index.
constexpr std::array<GLenum, maxPBufferBuffers> colorBuffers { GL_FRONT_LEFT, GL_AUX0, GL_AUX1, GL_AUX2 };

} // namespace

const tk::ClassInfo& NonVisualViewer::staticClassInfo()
{
    using C = NonVisualViewer;
    // The defaults of 256 repeat the initialisers of m_width and m_height, so the two places have
    // to change together.
    static const tk::ClassInfo info("TGLNonVisualViewer", &tk::Component::staticClassInfo(),
        {
            tk::componentProperty<C>("Camera", &C::camera, &C::setCamera),
            tk::property<C>("Width", &C::width, &C::setWidth).defaultValue(256),
            tk::property<C>("Height", &C::height, &C::setHeight).defaultValue(256),
            tk::eventProperty<C>("BeforeRender", &C::beforeRender),
            tk::eventProperty<C>("PostRender", &C::postRender),
            tk::eventProperty<C>("AfterRender", &C::afterRender),
            tk::objectProperty<C>("Buffer", [](const C& c) { return &c.buffer(); }),
        });
    return info;
}

NonVisualViewer::NonVisualViewer(tk::Component* owner)
    : tk::Component(owner), m_buffer(std::make_unique<SceneBuffer>(this))
{
    // The lambdas hold a bare this, which works because the viewer owns the buffer and destroys it
    // in its own destructor. They look up the hook or event when called, so a descendant's
    // override and a handler assigned later are both reached.
    m_buffer->onChange = [this](tk::Persistent*) { doBufferChange(); };
    m_buffer->onStructuralChange = [this](tk::Persistent*) { doBufferStructuralChange(); };
    m_buffer->onPrepareContext = [this](tk::Persistent*, Context& context) { prepareGlContext(context); };
    m_buffer->beforeRender = [this](tk::Persistent* sender) { beforeRender(sender); };
    m_buffer->postRender = [this](tk::Persistent* sender) { postRender(sender); };
    m_buffer->afterRender = [this](tk::Persistent* sender) { afterRender(sender); };
}

NonVisualViewer::~NonVisualViewer()
{
    // The camera is known only through the buffer, so the registration has to be withdrawn before
    // the buffer goes.
    if (Camera* viewCamera = camera())
        viewCamera->removeFreeNotification(this);
    m_buffer.reset();
}

Camera* NonVisualViewer::camera() const
{
    return m_buffer->camera();
}

void NonVisualViewer::setCamera(Camera* camera)
{
    // Setting the same camera again keeps its registration; only a camera that is really being
    // replaced is released.
    if (Camera* old = m_buffer->camera(); old && old != camera)
        old->removeFreeNotification(this);
    m_buffer->setCamera(camera);
    // The buffer is asked again, so the registration follows the camera it actually holds after
    // the call, and null registers nothing.
    if (Camera* taken = m_buffer->camera())
        taken->freeNotification(this);
}

void NonVisualViewer::notification(tk::Component* component, tk::Operation operation)
{
    // Without this the buffer would keep a pointer to a deleted camera. m_buffer is tested because
    // reset() in the destructor clears the pointer before it deletes the buffer.
    if (operation == tk::Operation::Remove && m_buffer && component && component == m_buffer->camera())
        m_buffer->setCamera(nullptr);
    tk::Component::notification(component, operation);
}

void NonVisualViewer::setWidth(int value)
{
    // Clamping comes before the comparison, so setting -5 on a viewer of width 1 counts as no
    // change and keeps the context.
    value = std::max(value, 1);
    if (value == m_width)
        return;
    m_width = value;
    doBufferStructuralChange();
}

void NonVisualViewer::setHeight(int value)
{
    value = std::max(value, 1);
    if (value == m_height)
        return;
    m_height = value;
    doBufferStructuralChange();
}

void NonVisualViewer::doBufferStructuralChange()
{
    m_buffer->destroyRc();
}

void NonVisualViewer::copyToTexture(Texture& texture)
{
    copyToTexture(texture, 0, 0, m_width, m_height, 0, 0);
}

void NonVisualViewer::copyToTexture(Texture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest)
{
    // The last argument is 0 here, where renderCubeMapTextures passes the GL target of a cube-map
    // face.
    m_buffer->copyToTexture(texture, xSrc, ySrc, width, height, xDest, yDest, 0);
}

void NonVisualViewer::copyToTextureMrt(Texture& texture, int bufferIndex)
{
    copyToTextureMrt(texture, 0, 0, m_width, m_height, 0, 0, bufferIndex);
}

void NonVisualViewer::copyToTextureMrt(Texture& texture, int xSrc, int ySrc, int width, int height, int xDest,
    int yDest, int bufferIndex)
{
    // A buffer the context was not made with would be read as undefined pixels.
    checkPBufferBufferIndex(bufferIndex, colourBufferCount());
    // Without a context nothing is copied and the texture is left alone; a wrong buffer index has
    // already thrown by then.
    Context* context = m_buffer->renderingContext();
    if (!context)
        return;
    ScopedActivation active(*context);
    EntryPoints& gl = context->gl();
    const TextureTarget nativeTarget = texture.image().nativeTextureTarget();
    GLenum target = textureTargetToGlTarget(nativeTarget);
    const bool cube = nativeTarget == TextureTarget::TextureCube;
    GLuint handle = 0;
    bool create = false;
    if (hasFloatComponents(texture.textureFormatEx())) {
        // create stays false for a float format, so the frame is copied within GL and does not
        // pass through the 8-bit pixels of the other path.
        handle = texture.handle();
    } else if (cube && m_cubeMapRotIdx > 0) {
        // Each further face is a new image of the same cube map.
        handle = texture.textureHandle().handle();
        // The face index is above 0 only while renderCubeMapTextures runs, so this branch serves
        // copies made during its frames. Face 0 takes the branch below, which allocates the handle
        // if there is none.
        create = true;
    } else {
        create = !texture.isHandleAllocated();
        handle = create ? texture.textureHandle().allocateHandle() : texture.textureHandle().handle();
    }
    // The index picks from colorBuffers: 0 reads GL_FRONT_LEFT, 2 reads GL_AUX1.
    gl.readBuffer(colorBuffers[static_cast<std::size_t>(bufferIndex)]);
    context->glStates().bindings().setTextureBinding(0, nativeTarget, handle);
    if (cube)
        target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(m_cubeMapRotIdx);
    if (create) {
        // Four bytes per pixel, so 256 by 256 takes 262144 bytes. A negative size counts as 0 here
        // and cannot wrap to a huge allocation.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
        gl.readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const bool mipmaps = isMipmapFilter(texture.minFilter());
        const bool sgisMipmaps = mipmaps && gl.has(GlExtension::SGIS_generate_mipmap) && target == GL_TEXTURE_2D;
        // The SGIS parameter has to be set before the upload, because it is the upload of level 0
        // that triggers the generation. generateMipmap works from an existing level 0 and so comes
        // after it.
        if (sgisMipmaps)
            gl.texParameteri(target, GL_GENERATE_MIPMAP_SGIS, 1);
        gl.texImage2D(target, 0, static_cast<GLint>(internalFormatToGlFormat(texture.textureFormatEx())), width, height,
            0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (mipmaps && !sgisMipmaps && gl.generateMipmap)
            gl.generateMipmap(target);
    } else {
        gl.copyTexSubImage2D(target, 0, xDest, yDest, xSrc, ySrc, width, height);
    }
    gl.clearError();
}

void NonVisualViewer::renderCubeMapTextures(Texture* cubeMapTexture, float zNear, float zFar)
{
    if (m_width != m_height)
        throw tk::AssertionFailed("Memory Viewer must render to a square!", __FILE__, __LINE__);
    Camera* viewCamera = camera();
    if (!viewCamera)
        throw tk::AssertionFailed("Camera not specified", __FILE__, __LINE__);
    if (!cubeMapTexture)
        throw tk::AssertionFailed("Texture not specified", __FILE__, __LINE__);
    // zFar is settled first because zNear may be derived from it: with both 0 and a depth of view
    // of 100, zNear becomes 0.1.
    if (zFar <= 0)
        zFar = viewCamera->depthOfView();
    if (zNear <= 0)
        zNear = zFar * 0.001f;

    tk::NotifyEvent savedApply = viewCamera->deferredApply;
    viewCamera->deferredApply = [this](tk::Persistent*) { applyCubeMapCamera(); };
    m_cubeMapZNear = zNear;
    m_cubeMapZFar = zFar;
    // The position is taken once, so all the faces share one eye point even if a handler moves the
    // camera between them.
    m_cubeMapPosition = viewCamera->absolutePosition().xyz();
    // A handler of a face's frame may delete this viewer, the camera with its scene, or the
    // texture's owner (a material library) with the texture: the faces left are not drawn, and
    // what went is not restored.
    const tk::ComponentWatch<NonVisualViewer> self(this);
    const tk::ComponentWatch<Camera> watchedCamera(viewCamera);
    const OwnerWatch textureOwner(cubeMapTexture);
    // The camera's own view and the face index come back whatever happens.
    struct Restore {
        const tk::ComponentWatch<Camera>& camera;
        tk::NotifyEvent& saved;
        const tk::ComponentWatch<NonVisualViewer>& viewer;
        ~Restore()
        {
            // The watches are declared before restore and so outlive it, which lets this
            // destructor still ask them whether the camera and the viewer exist.
            if (camera)
                camera->deferredApply = std::move(saved);
            if (viewer)
                viewer->m_cubeMapRotIdx = 0;
        }
    } restore { watchedCamera, savedApply, self };
    // The counter is a member so that applyCubeMapCamera and cubeMapFaceIndex() see the current
    // face. It is 6 when the loop runs out, and Restore sets it back to 0.
    for (m_cubeMapRotIdx = 0; m_cubeMapRotIdx < 6; ++m_cubeMapRotIdx) {
        render(nullptr);
        // This test has to come straight after render(), since the copy and the loop's increment
        // both touch members of the viewer.
        if (!self || !watchedCamera || textureOwner.gone())
            return;
        // GL numbers the face targets consecutively, so index 3 gives the -Y face, matching the
        // fourth entry of cubeFaceViews.
        m_buffer->copyToTexture(*cubeMapTexture, 0, 0, m_width, m_height, 0, 0,
            GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<unsigned>(m_cubeMapRotIdx));
    }
}

void NonVisualViewer::applyCubeMapCamera()
{
    Context* context = m_buffer->renderingContext();
    if (!context)
        return;
    Transformation& transformation = context->pipelineTransformation();
    // A field of 90 degrees with aspect 1 makes the six views meet at their edges without gap or
    // overlap.
    transformation.setProjectionMatrix(createPerspectiveMatrix(90, 1, m_cubeMapZNear, m_cubeMapZFar));
    // The clamp keeps the table access in range whatever the index holds. Face 2 with the eye at
    // (5, 0, 0) looks at (5, 1, 0), with +Z up.
    const FaceView& face = cubeFaceViews[static_cast<std::size_t>(std::clamp(m_cubeMapRotIdx, 0, 5))];
    const Vector4f eye { m_cubeMapPosition.x, m_cubeMapPosition.y, m_cubeMapPosition.z, 1 };
    // The translation to the camera's position combined with the face's rotation.
    transformation.setViewMatrix(createLookAtMatrix(eye, eye + face.direction, face.up));
}

} // namespace engine
