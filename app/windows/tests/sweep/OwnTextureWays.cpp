// The texture of a cube's own material, whose picture file is named through the texture's own
// handler: as the view draws the cube with a picture read when it is drawn, and as the program
// loads a picture into the texture. The handler may delete the cube (and its material with it),
// the scene, the viewer or the form, or take the texture away from the material while the cube
// stays (a target of its own).

#include "EngineWays.h"
#include "RenderWays.h"

#include "TempFiles.h"
#include "ViewedScene.h"

#include "engine/scene/Cube.h"
#include "engine/scene/SceneViewer.h"
#include "engine/textures/PictureImage.h"
#include "engine/textures/Texture.h"

#include <functional>
#include <string>

namespace app::sweep {

namespace {

engine::Texture& ownTexture(tk::Component& raiser)
{
    return dynamic_cast<engine::Texture&>(*dynamic_cast<engine::Cube&>(raiser).material().texture());
}

// The texture's picture is read from a file.
void usePictureFile(tk::sweep::Scene& scene)
{
    ownTexture(*scene.raiser()).setImageClassName(engine::PicFileImage::staticClassInfo().name());
}

engine::PicFileImage& pictureImage(tk::sweep::Scene& scene)
{
    return dynamic_cast<engine::PicFileImage&>(ownTexture(*scene.raiser()).image());
}

// After the view's first frame, the texture takes a picture read from a file as the next frame
// draws it.
void drawPictureFile(tk::sweep::Scene& scene)
{
    showViewer(scene);
    usePictureFile(scene);
    pictureImage(scene).setPictureFileName(pictureFile());
    ownTexture(*scene.raiser()).setEnabled(true);
}

void withoutTexture(tk::sweep::Scene& scene)
{
    auto& cube = scene.raiserAs<engine::Cube>();
    addStandInTarget(scene, "Texture", [&cube] { cube.material().setTexture(nullptr); });
}

} // namespace

void addOwnTextureWays(tk::sweep::Sweep& sweep)
{
    sweep.addCodeEvent(engine::Cube::staticClassInfo(), "TextureNeeded", [](tk::Component& raiser, std::function<void()> call) {
        ownTexture(raiser).onTextureNeeded = [call](tk::Persistent&, std::string&) { call(); };
    });
    sweep.addWays("TGLCube", "TextureNeeded", {
        tk::sweep::withTargets({ "Repaint", repaintView, drawPictureFile },
            withoutTexture),
        tk::sweep::inSuite(tk::sweep::withTargets(
            { "LoadPicture", [](tk::sweep::Scene& scene) { pictureImage(scene).loadFromFile(pictureFile()); }, usePictureFile },
            withoutTexture)),
    });
}

} // namespace app::sweep
