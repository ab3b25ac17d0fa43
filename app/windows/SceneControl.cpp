/*
 * Drives the 3D view from the handlers that the window's layout calls. publishHandlers ties
 * handler names to methods, which reach the viewer, camera, pivot, timers and sliders through the
 * main window's parts, or look scene objects up by name. The tables of flashers and colour sliders
 * steer the work, and their indices also pick the matching entries in the parts' arrays, so table
 * and array must keep the same order. The view selector's item index tells which view is current;
 * the only changing state held here is the last mouse position.
 */
#include "app/windows/SceneControl.h"

#include "app/DataFiles.h"
#include "app/ViewMotion.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowParts.h"

#include "engine/meshes/FreeForm.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DummyCube.h"
#include "engine/scene/SceneViewer.h"
#include "skin/controls/SkinSlider.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/Clipboard.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/Timer.h"

#include <string_view>

namespace app {

namespace {

// Degrees the model turns at each tick of the turn timer.
constexpr float turnStep = 5;

// The engine names files in UTF-8.
void loadModel(engine::FreeForm& form, const std::wstring& fileName)
{
    form.loadFromFile(tk::fromWide(fileName));
}

} // namespace

SceneControl::SceneControl(MainWindow& window)
    : m_window(window)
{
}

void SceneControl::publishHandlers()
{
    using Notify = tk::NotifyEvent::Function;
    // Wraps an action without arguments as a notify handler and drops the sender. The closures
    // hold this object's address, so it must outlive the handlers it publishes.
    const auto handle = [this](std::string_view name, std::function<void()> action) {
        m_window.publishHandler(std::string(name), Notify([action = std::move(action)](tk::Persistent*) { action(); }));
    };
    handle("ComboBox_ИсходРезультChange", [this] { changeView(); });
    // The two fields of the rear right mount name the same handler, so that name is published
    // twice, both times with the same action.
    for (const Flasher& flasher : flashers)
        handle(flasher.handler, [this] { startFlashing(); });
    handle("TimerМерцаниеTimer", [this] { flashTick(); });
    handle("TimerНачалоКонецМерцанийTimer", [this] { endFlashing(); });
    handle("Timer1Timer", [this] { turn(); });
    // The index is captured by value because it picks both the table row and the slider control;
    // the slider's value is read when the handler runs, not here.
    for (std::size_t i = 0; i < colourSliders.size(); ++i) {
        handle(colourSliders[i].handler, [this, i] { setColour(colourSliders[i], m_window.parts().sliders[i]->value()); });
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

engine::BaseSceneObject& SceneControl::object(std::string_view name) const
{
    // The cast gives null both for a name that is not found and for a component of another class,
    // so both end in the exception below.
    auto* found = dynamic_cast<engine::BaseSceneObject*>(m_window.findComponent(name));
    if (!found)
        throw tk::Exception("The 3D scene has no object " + std::string(name));
    return *found;
}

engine::FreeForm& SceneControl::freeForm(std::string_view name) const
{
    auto* found = dynamic_cast<engine::FreeForm*>(&object(name));
    if (!found)
        throw tk::Exception("The 3D scene's object " + std::string(name) + " is not a free form");
    return *found;
}

void SceneControl::setVisible(std::string_view name, bool visible) const
{
    object(name).setVisible(visible);
}

void SceneControl::setColour(const ColourSlider& slider, int value) const
{
    engine::FaceProperties& front = m_window.parts().powerUnit.material().frontProperties();
    // Both colours are taken by reference, so the component is set in the material itself and not
    // in a copy.
    engine::Color& colour = slider.colour == MaterialColour::Ambient ? front.ambient() : front.diffuse();
    colour.setComponent(slider.component, sliderColourComponent(value));
}

void SceneControl::loadInputModel()
{
    loadModel(m_window.parts().powerUnit, dataFile(m_window.workDir(), inputModelFile));
}

void SceneControl::loadResultModels()
{
    const std::wstring& dir = m_window.workDir();
    // The left and right mounts of an axle use the same file, but each free form loads it for
    // itself. A failing load throws and leaves the later forms with what they held.
    loadModel(m_window.parts().powerUnit, dataFile(dir, resultModelFile));
    loadModel(freeForm("ОпораПередЛев"), dataFile(dir, frontMountModelFile));
    loadModel(freeForm("ОпораПередПрав"), dataFile(dir, frontMountModelFile));
    loadModel(freeForm("ОпораЗадЛев"), dataFile(dir, rearMountModelFile));
    loadModel(freeForm("ОпораЗадПрав"), dataFile(dir, rearMountModelFile));
}

// Each view shows its own arrows; the other view's are hidden.
void SceneControl::showArrowsOf(SceneView view)
{
    for (const Flasher& flasher : flashers) {
        // Mounts are passed over, so switching views does not touch their visibility. For the
        // results view the two input arrows are hidden and the seven result arrows shown.
        if (flasher.kind == Flashed::Arrow)
            setVisible(flasher.object, flasher.view == view);
    }
}

void SceneControl::selectView(SceneView view)
{
    m_window.parts().viewSelector.setItemIndex(static_cast<int>(view));
}

void SceneControl::copySnapshotToClipboard()
{
    const std::unique_ptr<tk::Bitmap> snapshot = m_window.parts().viewer.createSnapshotBitmap();
    tk::Image& kept = m_window.parts().reportPicture;
    kept.picture().assign(*snapshot);
    tk::clipboard().setBitmap(*snapshot);
}

void SceneControl::changeView()
{
    // An index that matches neither view, such as -1 for no selection, changes nothing. In both
    // branches the model is loaded before the arrows change, so a failed load leaves the arrows as
    // they were.
    const int item = m_window.parts().viewSelector.itemIndex();
    if (item == static_cast<int>(SceneView::Inputs)) {
        loadInputModel();
        showArrowsOf(SceneView::Inputs);
    } else if (item == static_cast<int>(SceneView::Results)) {
        loadModel(m_window.parts().powerUnit, dataFile(m_window.workDir(), resultModelFile));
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
        // Only the object of the focused field is toggled, so a mount that two fields share
        // changes once per tick, and nothing flashes while the focus is elsewhere. An object left
        // hidden when the focus moves on stays so until endFlashing shows it.
        if (m_window.parts().flashingFields[i]->focused()) {
            engine::BaseSceneObject& flashing = *m_window.parts().flashingObjects[i];
            flashing.setVisible(!flashing.visible());
        }
    }
}

void SceneControl::endFlashing()
{
    m_window.parts().flashTimer.setEnabled(false);
    // Whatever flashed shows again: the arrows of the view shown, and the mounts with the results.
    const int item = m_window.parts().viewSelector.itemIndex();
    for (const Flasher& flasher : flashers) {
        // The selector is read when the flashing ends, not when it began, so after a change of
        // view the arrows of the view left behind stay hidden.
        if (static_cast<int>(flasher.view) == item)
            setVisible(flasher.object, true);
    }
}

void SceneControl::turn()
{
    // The angle adds up from tick to tick, so 72 ticks of 5 degrees make a full turn.
    engine::DummyCube& pivot = m_window.parts().pivot;
    pivot.setTurnAngle(pivot.turnAngle() + turnStep);
}

void SceneControl::zoom(int wheelDelta)
{
    m_window.parts().camera.adjustDistanceToTarget(wheelZoomRatio(wheelDelta));
}

void SceneControl::mouseMoved(bool leftButton, bool middleButton, int x, int y)
{
    if (!m_window.parts().viewer.enabled())
        return;
    // The differences are old minus new: a move from x = 100 to x = 110 gives dX = -10. The
    // position is stored on moves without a button too, so a drag starts from where the pointer
    // was and the model does not jump.
    const int dX = m_lastX - x;
    const int dY = m_lastY - y;
    m_lastX = x;
    m_lastY = y;
    engine::Camera& camera = m_window.parts().camera;
    engine::DummyCube& pivot = m_window.parts().pivot;
    if (leftButton) {
        // Vertical movement gives the first angle and horizontal movement the second. With both
        // buttons down, turning wins over panning.
        camera.rotateObject(&pivot, static_cast<float>(dY), static_cast<float>(dX), 0);
    } else if (middleButton) {
        // Panning moves the pivot and leaves the camera's own position alone. The camera's
        // distance, focal length and scale go into the offset, so the shift depends on the current
        // zoom.
        const engine::Vector4f& position = camera.position().asVector();
        const engine::Vector4f offset = panTranslation(
            { { position.x, position.y, position.z }, camera.distanceToTarget(), camera.focalLength(), camera.sceneScale() },
            dX, dY);
        pivot.position().translate(offset);
    }
}

} // namespace app
