// What the frame's objects ask of the form, answered by the controller and its parts.

#include "skin/forms/controller/FrameObjectHost.h"

#include "skin/controls/SkinMenusSeam.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/LayerManager.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Timer.h"

namespace skin {

namespace {

// The switch has no default: Middle breaks out of it and shares the final return, so a value
// outside the three enumerators also comes out as Middle.
tk::MouseButton toolkitButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return tk::MouseButton::Left;
    case MouseButton::Right:
        return tk::MouseButton::Right;
    case MouseButton::Middle:
        break;
    }
    return tk::MouseButton::Middle;
}

// Copies a skin bitmap into the toolkit's own bitmap type, which the glow layers are given. The
// size has to be set first, since BitBlt writes into the pixels that exist behind the copy's
// canvas.
tk::Bitmap toolkitCopy(const Bitmap& source)
{
    tk::Bitmap copy;
    copy.setSize(source.width(), source.height());
    BitBlt(copy.canvas().handle(), 0, 0, source.width(), source.height(), source.dc(), 0, 0, SRCCOPY);
    return copy;
}

} // namespace

const SkinData* FrameObjectHost::objectSkinData() const
{
    return m_controller.skinData();
}

bool FrameObjectHost::formActive() const
{
    return m_controller.isFormActive();
}

void FrameObjectHost::drawSkinObject(SkinObject& object)
{
    m_controller.painter().drawObject(object);
}

void FrameObjectHost::startMorphTimer()
{
    // A timer that already runs is left alone, so objects that start fading one after another
    // share it. Without a form it stays off.
    if (m_controller.form() && !m_morphTimer->enabled())
        m_morphTimer->setEnabled(true);
}

void FrameObjectHost::startAnimateTimer()
{
    if (m_controller.form() && !m_animateTimer->enabled())
        m_animateTimer->setEnabled(true);
}

tk::Point FrameObjectHost::frameScreenOrigin() const
{
    // Starts as zeros, so without a form or an allocated window the answer is (0, 0). For a window
    // whose top left corner is at (120, 80) on the screen it is (120, 80), and a frame point (10,
    // 5) then lies at (130, 85).
    RECT bounds {};
    tk::Form* form = m_controller.form();
    if (form && form->handleAllocated())
        GetWindowRect(form->handle(), &bounds);
    return { bounds.left, bounds.top };
}

void FrameObjectHost::showObjectLayer(bool menuLayer, tk::Point screen, const Bitmap& picture, const Bitmap& mask,
    int opacity)
{
    // The two layers are separate, so the glow of a button with an open menu can stay while
    // another object's glow is shown or hidden.
    LayerManager& layer = menuLayer ? *m_menuLayerManager : *m_layerManager;
    // Set before the layer is shown. With no form the layer keeps the setting it had.
    if (tk::Form* form = m_controller.form())
        layer.setTopMost(form->formStyle() == tk::FormStyle::StayOnTop);
    layer.show(screen.x, screen.y, toolkitCopy(picture), toolkitCopy(mask), opacity);
}

void FrameObjectHost::hideObjectLayer(bool menuLayer)
{
    LayerManager& layer = menuLayer ? *m_menuLayerManager : *m_layerManager;
    if (layer.isVisible())
        layer.hide();
}

void FrameObjectHost::raiseObjectLayer()
{
    tk::Form* form = m_controller.form();
    // Only the hot object's layer is raised; the menu layer is left as it is.
    if (m_layerManager->isVisible() && form && form->formStyle() == tk::FormStyle::StayOnTop)
        m_layerManager->update();
}

void FrameObjectHost::objectMouseEnter(const std::string& idName)
{
    // The handler may delete the frame's objects or the form with the controller, so nothing is
    // touched after this call.
    m_controller.onMouseEnterEvent(idName);
}

void FrameObjectHost::objectMouseLeave(const std::string& idName)
{
    m_controller.onMouseLeaveEvent(idName);
}

void FrameObjectHost::objectMouseDown(const std::string& idName, int x, int y, const tk::Rect& rect,
    MouseButton button)
{
    m_controller.onMouseDownEvent(idName, x, y, rect, toolkitButton(button));
}

void FrameObjectHost::objectMouseUp(const std::string& idName, int x, int y, const tk::Rect& rect, MouseButton button)
{
    m_controller.onMouseUpEvent(idName, x, y, rect, toolkitButton(button));
}

void FrameObjectHost::objectMouseMove(const std::string& idName, int x, int y, const tk::Rect& rect)
{
    m_controller.onMouseMoveEvent(idName, x, y, rect);
}

void FrameObjectHost::objectPaint(const std::string& idName, Bitmap& target, const tk::Rect& rect)
{
    // The handler draws straight into the target through its canvas, with no copy in between.
    m_controller.onPaintEvent(idName, target.canvas(), rect);
}

bool FrameObjectHost::menuHasItems(const tk::MenuItem& item) const
{
    return item.count() > 0;
}

bool FrameObjectHost::popupObjectMenu(SkinObject&, const tk::MenuItem& item, const tk::Rect& screen,
    bool popupUp)
{
    return skinMenus().popupFromRect(m_controller.form(), item, nullptr, screen, popupUp);
}

bool FrameObjectHost::popupSystemMenu(const tk::Rect& screen)
{
    // False also stands for a menu that was never tried: no form, or the system menu is disabled.
    if (!m_controller.form() || m_controller.disableSystemMenu())
        return false;
    return skinMenus().popupSystemMenuUnder(*m_controller.form(), screen);
}

void FrameObjectHost::popupSystemMenuAtCursor()
{
    if (!m_controller.form() || m_controller.disableSystemMenu())
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    m_controller.menus().popupSystemMenuAt({ cursor.x, cursor.y });
}

FormWindowState FrameObjectHost::windowState() const
{
    return m_controller.windowState();
}

void FrameObjectHost::setWindowState(FormWindowState state)
{
    m_controller.setWindowState(state);
}

bool FrameObjectHost::rolledUp() const
{
    return m_controller.rolledUp();
}

void FrameObjectHost::setRolledUp(bool rolledUp)
{
    m_controller.setRolledUp(rolledUp);
}

bool FrameObjectHost::isMainForm() const
{
    tk::Form* form = m_controller.form();
    // The form is tested first because a null form would otherwise equal a null main form and
    // count as the main one.
    return form && tk::application().mainForm() == form;
}

bool FrameObjectHost::showIcon() const
{
    return m_controller.showIcon();
}

void FrameObjectHost::drawSmallIcon(Bitmap& target, int x, int y)
{
    drawSmallIcon(target.canvas(), x, y);
}

// The qualifier is needed: the plain name would find this member again and recurse without end.
tk::Size FrameObjectHost::smallIconSize() const { return skin::smallIconSize(); }

void FrameObjectHost::drawCaptionGlyph(Bitmap& target, CaptionGlyph glyph, int x, int y, tk::Color color)
{
    // In the order of CaptionGlyph, from None.
    using GlyphDraw = void (*)(tk::Canvas&, int, int, tk::Color);
    // Indexed by the enumerator's value, which must lie in 0 to 8 as it isn't checked: 0 finds the
    // null entry and draws nothing, 4 finds drawMinimizeGlyph. A new CaptionGlyph needs its entry
    // at the same position.
    static constexpr GlyphDraw draws[] = { nullptr, drawCloseGlyph, drawMaximizeGlyph, drawRestoreGlyph,
        drawMinimizeGlyph, drawSysMenuGlyph, drawRollUpGlyph, drawRollDownGlyph, drawTrayGlyph };
    if (const GlyphDraw draw = draws[static_cast<size_t>(glyph)])
        draw(target.canvas(), x, y, color);
}

void FrameObjectHost::releaseActiveObject()
{
    // Tracking no point takes the same path as the pointer leaving the buttons, so the leave
    // handler can run and delete the objects. Callers can't count on them afterwards.
    track(nullptr);
}

void FrameObjectHost::closeForm()
{
    if (tk::Form* form = m_controller.form())
        form->close();
}

bool FrameObjectHost::alwaysMinimizeToTray() const
{
    return m_controller.alwaysMinimizeToTray();
}

void FrameObjectHost::minimizeToTray()
{
    m_controller.windowStates().minimizeToTray();
}

} // namespace skin
