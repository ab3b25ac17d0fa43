// The questions the viewer's buffer asks as the program saves a picture of the view to a file:
// the file's name, when the program gives none, and whether to overwrite the file that is there.
// A program answers them with handlers of its own, which may delete the viewer, its form or the
// scene as they answer.

#include "EngineWays.h"

#include "TempFiles.h"
#include "ViewedScene.h"

#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneViewer.h"
#include "toolkit/base/Unicode.h"

#include <string>

namespace app::sweep {

namespace {

using Call = std::function<void()>;

engine::SceneBuffer& raisingBuffer(tk::Component& raiser)
{
    return dynamic_cast<engine::SceneViewer&>(raiser).buffer();
}

// The view drawn, and the file it is saved to there already; the overwrite question answered
// yes where the case's handler does not answer it.
void prepareToSave(tk::sweep::Scene& scene)
{
    showViewer(scene);
    savedPictureFile();
    scene.raiserAs<engine::SceneViewer>().buffer().confirmOverwrite = [](const std::wstring&) { return true; };
}

void saveTo(tk::sweep::Scene& scene, const std::string& fileName)
{
    scene.raiserAs<engine::SceneViewer>().buffer().renderToFile(tk::toWide(fileName), 0);
}

} // namespace

void addSavedPictureWays(tk::sweep::Sweep& sweep)
{
    const tk::ClassInfo& viewer = engine::SceneViewer::staticClassInfo();
    // The handler names the file that is there already: the overwrite question follows.
    sweep.addCodeEvent(viewer, "BufferAskFileName", [](tk::Component& raiser, Call call) {
        raisingBuffer(raiser).askFileName = [call](std::wstring& fileName) {
            call();
            fileName = tk::toWide(savedPictureFile());
            return true;
        };
    });
    sweep.addCodeEvent(viewer, "BufferConfirmOverwrite", [](tk::Component& raiser, Call call) {
        raisingBuffer(raiser).confirmOverwrite = [call](const std::wstring&) {
            call();
            return true;
        };
    });
    sweep.addWays("TGL3DSceneViewer", "BufferAskFileName", {
        { "SaveUnnamed", [](tk::sweep::Scene& scene) { saveTo(scene, {}); }, prepareToSave },
    });
    sweep.addWays("TGL3DSceneViewer", "BufferConfirmOverwrite", {
        { "SaveOverFile", [](tk::sweep::Scene& scene) { saveTo(scene, savedPictureFile()); }, prepareToSave },
    });
}

} // namespace app::sweep
