// What the scene buffer reads back from what it rendered, and the mapping between window
// pixels and the scene: snapshots, copies into textures, freezing, picking, pixel colour and
// depth, and the screen/world conversions.

#include "engine/scene/SceneBuffer.h"

#include "engine/core/ContextWatch.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/PickList.h"
#include "engine/core/gl/SelectRenderModeTechnique.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/TextureFormat.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/Projection.h"
#include "engine/core/math/RayIntersection.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/Color.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScopedActivation.h"
#include "engine/scene/ScopedFlag.h"
#include "engine/textures/BlankImage.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// The object and every object under it.
void collectTree(BaseSceneObject& object, std::vector<UpdatableComponent*>& into)
{
    // The object goes in before its children, so the root that the caller passes is in the list
    // too.
    into.push_back(&object);
    for (int i = 0; i < object.count(); ++i)
        collectTree(*object.child(i), into);
}

// Drops from the list each hit on an object that was there when `before` was taken and has
// been deleted since: only its address is left, which is compared and never followed.
void dropDeletedHits(PickList& pickList, const std::vector<UpdatableComponent*>& before,
    const tk::ComponentWatchList<UpdatableComponent>& stayed)
{
    // Running from the last hit to the first keeps the remaining indices right: deleting hit 3
    // moves only the hits after it, and those have been checked already.
    for (int i = pickList.count() - 1; i >= 0; --i) {
        const auto found = std::find(before.begin(), before.end(), pickList.hit(i));
        // `stayed` was built from `before`, so one index serves both, and an empty entry there
        // means the object has been deleted. A hit that is not in `before` at all is kept, because
        // nothing is known of its earlier state.
        if (found != before.end() && !stayed[static_cast<size_t>(found - before.begin())])
            pickList.deleteAndFree(i);
    }
}

} // namespace

// --- Pictures ---

std::unique_ptr<Image> SceneBuffer::createSnapshot()
{
    // The result is never null. Without a camera scene or a context, the image still gets the
    // viewport's size, but no pixels are read into it.
    auto image = std::make_unique<Image>();
    image->setWidth(m_viewPort.width);
    image->setHeight(m_viewPort.height);
    if (cameraScene() && m_renderingContext) {
        ScopedActivation active(*m_renderingContext);
        image->readPixels(tk::Rect { 0, 0, m_viewPort.width, m_viewPort.height });
    }
    return image;
}

std::unique_ptr<tk::Bitmap> SceneBuffer::createSnapshotBitmap()
{
    std::unique_ptr<Image> image = createSnapshot();
    return image->create32BitsBitmap();
}

void SceneBuffer::copyToTexture(Texture& texture)
{
    // Copies the whole viewport to the texture's origin. The last argument, cube face 0, selects
    // an ordinary texture and not a cube map.
    copyToTexture(texture, 0, 0, m_viewPort.width, m_viewPort.height, 0, 0, 0);
}

// Copies straight from the framebuffer into level 0 of the texture, without passing the pixels
// through main memory. `cubeFace` does two jobs: zero means a plain texture, and any other value
// is itself the GL target of the face to write.
void SceneBuffer::copyToTexture(Texture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest,
    unsigned cubeFace)
{
    if (!m_renderingContext)
        return;
    ScopedActivation active(*m_renderingContext);
    // Any other kind of image is replaced by a blank one, so the picture the texture held before
    // is given up. The static cast below relies on this step.
    if (!dynamic_cast<BlankImage*>(&texture.image()))
        texture.setImageClassName(BlankImage::staticClassInfo().name());
    auto& blank = static_cast<BlankImage&>(texture.image());
    // Each property is set only when it differs, so repeated copies of the same size and kind
    // leave the image as it is.
    if (blank.width() != width)
        blank.setWidth(width);
    if (blank.height() != height)
        blank.setHeight(height);
    if (blank.depth() != 0)
        blank.setDepth(0);
    if (blank.cubeMap() != (cubeFace != 0))
        blank.setCubeMap(cubeFace != 0);
    // The target and the handle are taken only after the image has its final size and kind.
    // glCopyTexSubImage2D writes into storage that already exists and allocates none, so the
    // texture must be set up for this shape before the copy.
    const TextureTarget target = blank.nativeTextureTarget();
    const GLuint name = texture.handle();
    m_renderingContext->glStates().bindings().setTextureBinding(0, target, name);
    // Binding uses the target of the whole texture, whereas the copy must name a single face when
    // the texture is a cube map.
    const GLenum glTarget = cubeFace != 0 ? cubeFace : textureTargetToGlTarget(target);
    m_renderingContext->gl().copyTexSubImage2D(glTarget, 0, xDest, yDest, xSrc, ySrc, width, height);
}

// Writes raw RGBA floats with no header, bottom row first as GL delivers them. A reader must
// therefore know the viewport size: 2 by 2 pixels make 16 floats, or 64 bytes.
void SceneBuffer::saveAsFloatToFile(const std::string& fileName)
{
    if (!cameraScene() || !m_renderingContext)
        return;
    // A negative size would turn into a huge unsigned number, so it is clamped to zero before the
    // multiplication.
    const std::size_t w = static_cast<std::size_t>(std::max(m_viewPort.width, 0));
    const std::size_t h = static_cast<std::size_t>(std::max(m_viewPort.height, 0));
    std::vector<float> pixels(w * h * 4);
    {
        ScopedActivation active(*m_renderingContext);
        EntryPoints& gl = m_renderingContext->gl();
        gl.readPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_FLOAT, pixels.data());
        gl.checkError();
    }
    // The file is opened, and any older content cut off, only after the pixels have been read and
    // the GL error check has passed.
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * sizeof(float)));
    // This one test covers both a file that could not be opened and a write that failed, since
    // each leaves the stream in a failed state.
    if (!file)
        throw tk::Exception("Cannot write the file " + fileName);
}

// --- Freezing ---

void SceneBuffer::freeze()
{
    // A second freeze without a melt in between does nothing, so the first captured picture stays.
    if (m_frozen || !m_renderingContext)
        return;
    // A fresh frame is drawn first so that there is something current to capture. If that fails,
    // the buffer stays unfrozen and nothing more is touched.
    if (!render())
        return;
    m_frozen = true;
    ScopedActivation active(*m_renderingContext);
    const int w = std::max(m_viewPort.width, 0);
    const int h = std::max(m_viewPort.height, 0);
    // Four bytes are kept per pixel: a viewport of 640 by 480 takes 1,228,800 bytes.
    m_freezeBuffer.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    m_renderingContext->gl().readPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, m_freezeBuffer.data());
    // The size is stored with the pixels because the viewport may change while frozen, and the
    // bytes can only be drawn with the row length they were read with.
    m_frozenViewPort = m_viewPort;
}

void SceneBuffer::melt()
{
    if (!m_frozen)
        return;
    m_freezeBuffer.clear();
    // clear() alone keeps the capacity; this asks for the memory itself to be given back.
    m_freezeBuffer.shrink_to_fit();
    m_frozen = false;
}

// Shows the captured picture in place of drawing the scene. The context must exist, since it is
// dereferenced without a test, and the pixels must come from an earlier freeze().
void SceneBuffer::renderFrozen()
{
    Context& context = *m_renderingContext;
    ScopedActivation active(context);
    EntryPoints& gl = context.gl();
    context.glStates().blending().setColorClearValue(colorToVector(m_backgroundColor, m_backgroundAlpha));
    clearBuffers();
    // With both matrices at identity, the raster position (-1, -1) is the lower left corner of the
    // viewport. glDrawPixels fills upwards from there, which matches the row order glReadPixels
    // delivered.
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    gl.rasterPos2f(-1, -1);
    gl.drawPixels(m_frozenViewPort.width, m_frozenViewPort.height, GL_RGBA, GL_UNSIGNED_BYTE, m_freezeBuffer.data());
    if (!m_contextOptions.contains(BufferOption::NoSwapBuffers))
        context.swapBuffers();
}

// --- Picking ---

void SceneBuffer::pickObjects(const tk::Rect& rect, PickList& pickList, int objectCountGuess)
{
    // A pick draws the scene itself, so it cannot start from within another drawing pass of the
    // same buffer.
    if (m_rendering)
        throw tk::AssertionFailed("Already rendering", __FILE__, __LINE__);
    if (!m_camera || !m_renderingContext)
        return;
    Context& context = *m_renderingContext;
    // A handler of the pass may delete the viewer and this buffer with it, or have the viewer
    // remake its context: the pick then ends without touching the context it began with.
    // It may delete objects the pass drew too (an object's own drawing, OnRender, may delete
    // it): their hits are dropped before anything reads them.
    const ContextWatch drawing(this->owner(), &context.lifetime());
    // The tree is recorded before the pass because afterwards a deleted object can no longer be
    // found in it. The watch list made from it keeps the same order and indices.
    std::vector<UpdatableComponent*> drawable;
    if (Scene* scene = cameraScene())
        collectTree(scene->objects(), drawable);
    const tk::ComponentWatchList<UpdatableComponent> drawableStayed(drawable);
    {
        ScopedActivation active(context);
        ScopedFlag rendering(m_rendering);
        // For a pass that was cut short: the activation must not be undone on a context that may
        // be gone. The rendering flag is a member of this buffer, so its reset is dropped only if
        // the viewer went too; if just the context was remade, the flag still has to be cleared.
        const auto endCutPass = [&] {
            active.forget();
            if (drawing.viewerGone())
                rendering.forget();
        };
        // The selector is made on the first pick and kept for later ones.
        if (!m_selector)
            m_selector = std::make_unique<SelectRenderModeTechnique>();
        context.multitextureCoordinator().mapTexCoordToNull();
        // The rectangle is handed to the camera set-up, so the matrices of this pass are made for
        // the picked area and not for the whole view.
        if (!loadCameraMatrices(m_viewPort, m_renderDpi, &rect)) {
            endCutPass();
            return;
        }
        m_selector->setHits(-1);
        if (objectCountGuess > 0)
            m_selector->setObjectCountGuess(objectCountGuess);
        // The scene is drawn again until stop() accepts the pass, so the drawing handlers of
        // objects may run more than once for one pick.
        do {
            m_selector->start();
            m_renderDpi = 96;
            if (Scene* scene = cameraScene();
                scene && !renderScene(*scene, m_viewPort.width, m_viewPort.height, DrawState::Picking, nullptr)) {
                endCutPass();
                return;
            }
        } while (!m_selector->stop());
        m_selector->fillPickingList(pickList);
    }
    dropDeletedHits(pickList, drawable, drawableStayed);
    // The context is let go before the handlers run, and nothing of the buffer is touched after
    // them: a handler may delete the viewer. It may also delete any hit (its own object, or one
    // further on with a parent or the scene): a deleted hit is neither told nor kept in the list.
    std::vector<UpdatableComponent*> hits;
    // The hits are copied in list order, so index i means the same hit in `hits`, `alive` and the
    // pick list until the last loop below removes entries.
    for (int i = 0; i < pickList.count(); ++i)
        hits.push_back(pickList.hit(i));
    const tk::ComponentWatchList<UpdatableComponent> alive(hits);
    // Each entry is looked up just before its turn, so an object deleted by an earlier handler
    // shows up as empty here and is skipped.
    for (size_t i = 0; i < alive.size(); ++i)
        if (auto* object = dynamic_cast<BaseSceneObject*>(alive[i]); object && object->onPicked)
            object->onPicked(object);
    for (int i = pickList.count() - 1; i >= 0; --i)
        if (!alive[static_cast<size_t>(i)])
            pickList.deleteAndFree(i);
}

std::unique_ptr<PickList> SceneBuffer::getPickedObjects(const tk::Rect& rect, int objectCountGuess)
{
    auto list = std::make_unique<PickList>(PickSortType::MinDepth);
    pickObjects(rect, *list, objectCountGuess);
    return list;
}

// Picks a small square around the pixel: (10, 20) gives the rectangle from (9, 19) to (11, 21).
// The list is sorted by least depth, so its first hit is the nearest. This is a full pick, so the
// onPicked handlers run as well; the result is null if nothing was hit.
BaseSceneObject* SceneBuffer::getPickedObject(int x, int y)
{
    std::unique_ptr<PickList> list = getPickedObjects(tk::Rect { x - 1, y - 1, x + 1, y + 1 }, 64);
    return list->count() > 0 ? dynamic_cast<BaseSceneObject*>(list->hit(0)) : nullptr;
}

// --- Pixels ---

tk::Color SceneBuffer::getPixelColor(int x, int y)
{
    if (!m_camera || !m_renderingContext)
        return 0;
    std::uint8_t rgb[4] { 0, 0, 0, 0 };
    ScopedActivation active(*m_renderingContext);
    m_renderingContext->gl().readPixels(x, m_viewPort.height - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    // Red goes into the lowest byte: red 10, green 20 and blue 30 give 0x1E140A.
    return static_cast<tk::Color>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
}

float SceneBuffer::getPixelDepth(int x, int y)
{
    if (!m_camera || !m_renderingContext)
        return 0;
    float depth = 0;
    ScopedActivation active(*m_renderingContext);
    m_renderingContext->gl().readPixels(x, m_viewPort.height - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

// Turns a depth buffer value from 0 to 1 back into a distance along the viewing axis by inverting
// the perspective depth curve. With the near plane at 1 and a depth of view of 99, depth 0 gives
// 1, depth 1 gives 100, and depth 0.5 gives only 100 / 50.5, about 1.98.
float SceneBuffer::pixelDepthToDistance(float depth) const
{
    if (!m_camera)
        return 0;
    const float depthOfView = m_camera->cameraStyle() == CameraStyle::Ortho2D ? 2.0f : m_camera->depthOfView();
    const float nearPlane = m_camera->nearPlane();
    const float farPlane = nearPlane + depthOfView;
    return nearPlane * farPlane / (farPlane - depthOfView * depth);
}

float SceneBuffer::pixelToDistance(int x, int y)
{
    if (!conversionsPossible())
        return 0;
    // The depth buffer measures along the viewing axis, not along the ray through the pixel.
    // Dividing by the cosine of the angle between the two gives the length along the ray: an axis
    // distance of 10 at a cosine of 0.5 becomes 20.
    const float distance = pixelDepthToDistance(getPixelDepth(x, y));
    const Vector3f centre = normalized(screenToVector(Vector3f { m_viewPort.width * 0.5f, m_viewPort.height * 0.5f, 0 }));
    const Vector3f ray = normalized(screenToVector(Vector3f { float(x), float(m_viewPort.height - y), 0 }));
    const float cosine = dotProduct(centre, ray);
    return cosine != 0 ? distance / cosine : distance;
}

// Gives the world point seen at the pixel by going from the camera along the pixel's ray for the
// distance found in the depth buffer, so it depends on what was last drawn there.
Vector3f SceneBuffer::pixelRayToWorld(int x, int y)
{
    if (!conversionsPossible())
        return Vector3f { float(x), float(y), 0 };
    const Vector3f ray = normalized(screenToVector(Vector3f { float(x), float(m_viewPort.height - y), 0 }));
    return m_camera->absolutePosition().xyz() + ray * pixelToDistance(x, y);
}

// --- Conversions ---

Vector3f SceneBuffer::screenToWorld(const Vector3f& point)
{
    const Vector4f result = screenToWorld(Vector4f { point.x, point.y, point.z, 1 });
    return result.xyz();
}

// The given w is ignored and taken as 1. The z is a window depth, so 0 lies on the near plane. The
// matrices are those the pipeline holds at the time; the camera's are not loaded again here.
Vector4f SceneBuffer::screenToWorld(const Vector4f& point)
{
    // Without a context there are no matrices to map with: the point stays as it is.
    if (!conversionsPossible())
        return Vector4f { point.x, point.y, point.z, 1 };
    Vector4f world {};
    const Matrix4f& viewProjection = m_renderingContext->pipelineTransformation().viewProjectionMatrix();
    // If the point cannot be mapped back, the caller gets its own coordinates, just as without a
    // context.
    if (!unprojectPoint(Vector4f { point.x, point.y, point.z, 1 }, viewProjection, m_viewPort, world))
        return Vector4f { point.x, point.y, point.z, 1 };
    world.w = 1;
    return world;
}

Vector3f SceneBuffer::screenToWorld(int screenX, int screenY)
{
    // Mouse coordinates count down from the top while GL counts up from the bottom: in a viewport
    // 480 high, y 100 becomes 380.
    return screenToWorld(Vector3f { float(screenX), float(m_viewPort.height - screenY), 0 });
}

Vector3f SceneBuffer::worldToScreen(const Vector3f& point)
{
    if (!conversionsPossible())
        return point;
    Context& context = *m_renderingContext;
    ScopedActivation active(context);
    // The camera's handlers may delete the viewer and this buffer with it, or have the viewer
    // remake its context: the point then stays as it is, and the old context is not touched.
    if (!loadCameraMatrices(m_viewPort, m_renderDpi)) {
        active.forget();
        return point;
    }
    Vector4f screen {};
    if (!projectPoint(Vector4f { point.x, point.y, point.z, 1 }, context.pipelineTransformation().viewProjectionMatrix(),
            m_viewPort, screen))
        return point;
    return screen.xyz();
}

Vector4f SceneBuffer::worldToScreen(const Vector4f& point)
{
    const Vector3f screen = worldToScreen(point.xyz());
    return Vector4f { screen.x, screen.y, screen.z, 0 };
}

// Converts the points in place with the matrices already in the pipeline, whereas the single-point
// form loads the camera's first. A point that cannot be projected keeps its world coordinates.
void SceneBuffer::worldToScreen(Vector4f* points, int count)
{
    if (!conversionsPossible() || !points)
        return;
    const Matrix4f& viewProjection = m_renderingContext->pipelineTransformation().viewProjectionMatrix();
    for (int i = 0; i < count; ++i) {
        Vector4f screen {};
        if (projectPoint(points[i], viewProjection, m_viewPort, screen))
            points[i] = screen;
    }
}

// The result runs from the camera to the unprojected point and is not normalized; callers that
// need a direction normalize it themselves.
Vector3f SceneBuffer::screenToVector(const Vector3f& point)
{
    if (!conversionsPossible())
        return point;
    return screenToWorld(point) - m_camera->absolutePosition().xyz();
}

Vector4f SceneBuffer::screenToVector(const Vector4f& point)
{
    const Vector3f ray = screenToVector(point.xyz());
    return Vector4f { ray.x, ray.y, ray.z, 0 };
}

Vector4f SceneBuffer::screenToVector(int x, int y)
{
    return screenToVector(Vector4f { float(x), float(y), 0, 0 });
}

// The reverse of screenToVector: adding the camera position turns the vector back into a world
// point, which is then projected.
Vector3f SceneBuffer::vectorToScreen(const Vector3f& vectorToCamera)
{
    if (!conversionsPossible())
        return vectorToCamera;
    return worldToScreen(vectorToCamera + m_camera->absolutePosition().xyz());
}

Vector3f SceneBuffer::orthoScreenToWorld(int screenX, int screenY) const
{
    if (!m_camera)
        return Vector3f {};
    // World units per pixel, based on the longer side of the viewport. With a near plane bias of
    // 1, focal length 50, scene scale 1 and 800 by 600 pixels, it is 100 / 50 / 800 = 0.0025, so x
    // 600 lies 200 * 0.0025 = 0.5 to the right of the camera position.
    const float f = m_camera->nearPlaneBias() * 100 / (m_camera->focalLength() * m_camera->sceneScale())
        / static_cast<float>(std::max(m_viewPort.width, m_viewPort.height));
    // A camera with a target takes its up and right axes from the direction to that target, not
    // from its own orientation.
    const bool targeted = m_camera->targetObject() != nullptr;
    const Vector3f up = (targeted ? m_camera->absoluteUpVectorToTarget() : m_camera->absoluteUp()).xyz();
    const Vector3f right = (targeted ? m_camera->absoluteRightVectorToTarget() : m_camera->absoluteRight()).xyz();
    return m_camera->absolutePosition().xyz() + up * (static_cast<float>(screenY - m_viewPort.height / 2) * f)
        + right * (static_cast<float>(screenX - m_viewPort.width / 2) * f);
}

bool SceneBuffer::screenVectorIntersectWithPlane(const Vector4f& screenPoint, const Vector4f& planePoint,
    const Vector4f& planeNormal, Vector4f& intersectPoint)
{
    if (!conversionsPossible())
        return false;
    // The test works on a copy, so on a miss the caller's x, y and z stay as they were. Its w
    // becomes 1 either way, except when no conversion is possible and the point is left alone.
    Vector4f hit = intersectPoint;
    const bool found = intersectRayWithPlane(m_camera->absolutePosition(), screenToVector(screenPoint), planePoint,
        planeNormal, &hit);
    if (found)
        intersectPoint = hit;
    intersectPoint.w = 1;
    return found;
}

bool SceneBuffer::screenVectorIntersectWithPlaneXY(const Vector4f& screenPoint, float z, Vector4f& intersectPoint)
{
    // The plane is given by a point on it and its normal: z 5 means the point (0, 0, 5) with the
    // normal along z. The YZ and XZ forms below work the same way along x and y.
    const bool found = screenVectorIntersectWithPlane(screenPoint, Vector4f { 0, 0, z, 1 }, Vector4f { 0, 0, 1, 0 },
        intersectPoint);
    // Unlike the general form, the three axis forms leave w at 0, whether or not the plane was
    // hit.
    intersectPoint.w = 0;
    return found;
}

bool SceneBuffer::screenVectorIntersectWithPlaneYZ(const Vector4f& screenPoint, float x, Vector4f& intersectPoint)
{
    const bool found = screenVectorIntersectWithPlane(screenPoint, Vector4f { x, 0, 0, 1 }, Vector4f { 1, 0, 0, 0 },
        intersectPoint);
    intersectPoint.w = 0;
    return found;
}

bool SceneBuffer::screenVectorIntersectWithPlaneXZ(const Vector4f& screenPoint, float y, Vector4f& intersectPoint)
{
    const bool found = screenVectorIntersectWithPlane(screenPoint, Vector4f { 0, y, 0, 1 }, Vector4f { 0, 1, 0, 0 },
        intersectPoint);
    intersectPoint.w = 0;
    return found;
}

} // namespace engine
