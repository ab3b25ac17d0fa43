#pragma once
// The window of the 3D view. Until the engine renders the scene it paints an empty view in
// its colour, or its background picture stretched over the client area, and hands the
// scene it shows (Scene.h) to the handlers. Its snapshot is what it paints.
//
// Stored as TGL3DSceneViewer, with the control properties only (see Scene.h).

#include "toolkit/gui/CustomControl.h"

#include <memory>

namespace tk {
class Bitmap;
class Graphic;
}

namespace app {

class Scene;

class SceneViewer : public tk::CustomControl {
public:
    explicit SceneViewer(tk::Component* owner = nullptr);
    ~SceneViewer() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The scene the view shows; the viewer does not own it.
    Scene* scene() const { return m_scene; }
    void setScene(Scene* scene) { m_scene = scene; }

    // Keeps a copy of the picture painted behind the scene; null paints the colour.
    void setBackground(const tk::Graphic* picture);

    // A 24-bit bitmap of the client area as shown.
    std::unique_ptr<tk::Bitmap> createSnapshotBitmap();

protected:
    void paint() override;

private:
    Scene* m_scene { nullptr };
    std::unique_ptr<tk::Graphic> m_background;
};

} // namespace app
