#pragma once
// A viewer without a window: it owns a scene buffer of a given size and renders the scene
// into it off screen. What it renders is used by copying the frame into textures: a plain
// copy, a copy from one of several colour buffers, and the six faces of a cube map, each
// rendered with the view along its own axis.
//
// Which context the buffer gets is the descendant's choice (render() is its to define).

#include "engine/core/math/Vector.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"

#include <memory>

namespace engine {

class BaseSceneObject;
class Camera;
class Context;
class SceneBuffer;
class Texture;

class NonVisualViewer : public tk::Component {
public:
    explicit NonVisualViewer(tk::Component* owner = nullptr);
    ~NonVisualViewer() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SceneBuffer& buffer() const { return *m_buffer; }
    Camera* camera() const;
    void setCamera(Camera* camera);
    // In pixels, at least 1; a new size takes effect with a new context at the next render.
    int width() const { return m_width; }
    void setWidth(int value);
    int height() const { return m_height; }
    void setHeight(int value);

    // One frame of the scene, or of the subtree under baseObject.
    virtual void render(BaseSceneObject* baseObject = nullptr) = 0;

    // The frame (from the origin, of the given size) into the texture.
    virtual void copyToTexture(Texture& texture);
    void copyToTexture(Texture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest);
    // The number of colour buffers the viewer's context is made with.
    virtual int colourBufferCount() const { return 1; }
    // The frame of colour buffer bufferIndex into the texture: a texture without a handle yet
    // (or a further cube-map face) is made from the pixels read, else it is updated in place.
    // Throws PBufferError, before any GL call, for an index outside 0..colourBufferCount() - 1.
    virtual void copyToTextureMrt(Texture& texture, int bufferIndex);
    void copyToTextureMrt(Texture& texture, int xSrc, int ySrc, int width, int height, int xDest, int yDest,
        int bufferIndex);
    // Renders the six faces of the cube map from the camera's position, each looking along its
    // axis with a square field of 90 degrees. zFar <= 0 takes the camera's depth of view,
    // zNear <= 0 a thousandth of zFar. Throws AssertionFailed for a viewer that is not square
    // or without camera or texture.
    void renderCubeMapTextures(Texture* cubeMapTexture, float zNear = 0, float zFar = 0);
    // The face being rendered by renderCubeMapTextures (0 to 5), else 0.
    int cubeMapFaceIndex() const { return m_cubeMapRotIdx; }

    void notification(tk::Component* component, tk::Operation operation) override;

    // The buffer's frame events, with the buffer as sender.
    tk::NotifyEvent beforeRender;
    tk::NotifyEvent postRender;
    tk::NotifyEvent afterRender;

protected:
    // A new context's wishes may be adjusted here before the platform context exists.
    virtual void prepareGlContext(Context& /*context*/) {}
    virtual void doBufferChange() {}
    // The context is dropped; the next render makes one with the new wishes.
    virtual void doBufferStructuralChange();

private:
    // Loads the projection and view of the face being rendered.
    void applyCubeMapCamera();

    std::unique_ptr<SceneBuffer> m_buffer;
    int m_width { 256 };
    int m_height { 256 };
    int m_cubeMapRotIdx { 0 };
    float m_cubeMapZNear { 0 };
    float m_cubeMapZFar { 0 };
    Vector3f m_cubeMapPosition {};
};

} // namespace engine
