#include "app/windows/SceneControl.h"

#include "app/DataFiles.h"
#include "app/ViewMotion.h"
#include "app/controls/Scene.h"
#include "app/controls/SceneViewer.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowParts.h"

#include "skin/controls/Slider.h"

#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/Clipboard.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/Timer.h"

#include <array>
#include <string_view>

namespace app {

namespace {

// The arrows each view shows; the other view's are hidden.
constexpr std::array<std::string_view, 2> inputArrows { "Qцткп", "Qцтдв" };
constexpr std::array<std::string_view, 7> resultArrows { "Qсумдвиг", "Fперед", "Fзад", "Fрапл", "Fрапп", "Fразл", "Fразп" };
constexpr std::array<std::string_view, 4> mountForms { "ОпораПередЛев", "ОпораПередПрав", "ОпораЗадЛев", "ОпораЗадПрав" };

// Degrees the model turns at each tick of the turn timer.
constexpr float turnStep = 5;

} // namespace

SceneControl::SceneControl(MainWindow& window)
    : m_window(window)
{
}

void SceneControl::publishHandlers()
{
    using Notify = tk::NotifyEvent::Function;
    const auto handle = [this](std::string_view name, std::function<void()> action) {
        m_window.publishHandler(std::string(name), Notify([action = std::move(action)](tk::Persistent*) { action(); }));
    };
    handle("ComboBox_ИсходРезультChange", [this] { changeView(); });
    for (const Flasher& flasher : flashers)
        handle(flasher.handler, [this] { startFlashing(); });
    handle("TimerМерцаниеTimer", [this] { flashTick(); });
    handle("TimerНачалоКонецМерцанийTimer", [this] { endFlashing(); });
    handle("Timer1Timer", [this] { turn(); });
    for (std::size_t i = 0; i < colourSliders.size(); ++i) {
        handle(colourSliders[i].handler, [this, i] {
            const ColourSlider& slider = colourSliders[i];
            MeshObject& powerUnit = scene().mesh("Data");
            SceneColor colour = powerUnit.materialColor(slider.colour);
            colour.*slider.component = sliderColourComponent(m_window.parts().sliders[i]->value());
            powerUnit.setMaterialColor(slider.colour, colour);
        });
    }
    m_window.publishHandler("FormMouseWheel",
                            tk::MouseWheelEvent::Function([this](tk::Persistent*, tk::ShiftState, int delta, POINT, bool&) {
                                zoom(delta);
                            }));
    m_window.publishHandler("GL3DSceneViewer1MouseMove",
                            tk::MouseMoveEvent::Function([this](tk::Persistent*, tk::ShiftState shift, int x, int y) {
                                mouseMoved(shift.contains(tk::Shift::Left), shift.contains(tk::Shift::Middle), x, y);
                            }));
}

SceneViewer& SceneControl::viewer() const
{
    return m_window.parts().viewer;
}

Scene& SceneControl::scene() const
{
    Scene* shown = viewer().scene();
    if (!shown)
        throw tk::Exception("The 3D view shows no scene");
    return *shown;
}

void SceneControl::setVisible(std::string_view object, bool visible) const
{
    scene().object(object).setVisible(visible);
}

void SceneControl::loadInputModel()
{
    scene().mesh("Data").loadFromFile(dataFile(m_window.workDir(), inputModelFile));
}

void SceneControl::loadResultModels()
{
    Scene& s = scene();
    const std::wstring& dir = m_window.workDir();
    s.mesh("Data").loadFromFile(dataFile(dir, resultModelFile));
    s.mesh("ОпораПередЛев").loadFromFile(dataFile(dir, frontMountModelFile));
    s.mesh("ОпораПередПрав").loadFromFile(dataFile(dir, frontMountModelFile));
    s.mesh("ОпораЗадЛев").loadFromFile(dataFile(dir, rearMountModelFile));
    s.mesh("ОпораЗадПрав").loadFromFile(dataFile(dir, rearMountModelFile));
}

void SceneControl::showArrowsOf(SceneView view)
{
    for (std::string_view arrow : inputArrows)
        setVisible(arrow, view == SceneView::Inputs);
    for (std::string_view arrow : resultArrows)
        setVisible(arrow, view == SceneView::Results);
}

void SceneControl::selectView(SceneView view)
{
    m_window.parts().viewSelector.setItemIndex(static_cast<int>(view));
}

void SceneControl::copySnapshotToClipboard()
{
    const std::unique_ptr<tk::Bitmap> snapshot = viewer().createSnapshotBitmap();
    tk::Image& kept = m_window.parts().reportPicture;
    kept.picture().assign(*snapshot);
    tk::clipboard().setBitmap(*snapshot);
}

void SceneControl::changeView()
{
    const int item = m_window.parts().viewSelector.itemIndex();
    if (item == static_cast<int>(SceneView::Inputs)) {
        loadInputModel();
        showArrowsOf(SceneView::Inputs);
    } else if (item == static_cast<int>(SceneView::Results)) {
        scene().mesh("Data").loadFromFile(dataFile(m_window.workDir(), resultModelFile));
        showArrowsOf(SceneView::Results);
    }
}

void SceneControl::startFlashing()
{
    // Enabling a running timer keeps its period, so a second click does not extend it.
    m_window.parts().flashPeriodTimer.setEnabled(true);
    m_window.parts().flashTimer.setEnabled(true);
}

void SceneControl::flashTick()
{
    for (std::size_t i = 0; i < flashers.size(); ++i) {
        if (m_window.parts().flashingFields[i]->focused()) {
            SceneObject& object = scene().object(flashers[i].object);
            object.setVisible(!object.visible());
        }
    }
}

void SceneControl::endFlashing()
{
    m_window.parts().flashTimer.setEnabled(false);
    const int item = m_window.parts().viewSelector.itemIndex();
    if (item == static_cast<int>(SceneView::Inputs)) {
        for (std::string_view arrow : inputArrows)
            setVisible(arrow, true);
    } else if (item == static_cast<int>(SceneView::Results)) {
        for (std::string_view arrow : resultArrows)
            setVisible(arrow, true);
        for (std::string_view mount : mountForms)
            setVisible(mount, true);
    }
}

void SceneControl::turn()
{
    SceneObject& pivot = scene().object("Dummy_Osi");
    pivot.setTurnAngle(pivot.turnAngle() + turnStep);
}

void SceneControl::zoom(int wheelDelta)
{
    scene().camera().adjustDistanceToTarget(wheelZoomRatio(wheelDelta));
}

void SceneControl::mouseMoved(bool leftButton, bool middleButton, int x, int y)
{
    if (!viewer().enabled())
        return;
    const int dX = m_lastX - x;
    const int dY = m_lastY - y;
    m_lastX = x;
    m_lastY = y;
    SceneCamera& camera = scene().camera();
    SceneObject& pivot = scene().object("Dummy_Osi");
    if (leftButton) {
        camera.rotateObject(pivot, static_cast<float>(dY), static_cast<float>(dX), 0);
    } else if (middleButton) {
        const Vector3 position = camera.position();
        const engine::Vector4f offset = panTranslation(
            { { position.x, position.y, position.z }, camera.distanceToTarget(), camera.focalLength(), camera.sceneScale() },
            dX, dY);
        pivot.translate({ offset.x, offset.y, offset.z });
    }
}

} // namespace app
