// The base of the main menu bar's objects and its MDI buttons: states, morphing, the default
// and the skinned look of a button, and what a button does to the maximized child.

#include "skin/forms/menubar/MenuBarObjects.h"

#include "skin/controls/FlatButton.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/forms/objects/MorphLooks.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/SaturatedInt.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <algorithm>

namespace skin {

// Keeps the hover, pressed and morph state of the bar's objects and turns it into pixels and
// commands. Mouse events set flags, then either draw the object through the bar or start the bar's
// morph timer; doMorphing moves the blend factor a step and draws again. A button's draw picks the
// plain look when there is no picture, otherwise the pressed, blended or single image in that
// order. A click looks up the maximized child anew and acts on it, so a button holds no pointer to
// the child.
void fillFace(Bitmap& bitmap, const tk::Rect& rect)
{
    tk::Canvas& canvas = bitmap.canvas();
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect(rect);
}

MenuBarObject::MenuBarObject(SkinMainMenuBar& bar, const ObjectData* data)
    : m_bar(bar)
{
    // Without a description the picture stays null and the skin rectangles empty, which is what
    // sends a button to drawDefault.
    if (!data)
        return;
    m_idName = data->idName;
    m_skinRect = data->skinRect;
    m_activeSkinRect = data->activeSkinRect;
    // The active image stands in for the pressed one; MenuBarButton replaces it with its own
    // rectangle.
    m_downRect = data->activeSkinRect;
    // Morphing needs a second image to blend towards, so an empty active rectangle turns it off.
    m_morphing = data->morphing && !data->activeSkinRect.isEmpty();
    m_morphKind = data->morphKind;
    m_rect = data->skinRect;
    if (const SkinData* store = bar.skinData())
        m_picture = pictureAt(*store, data->activePictureIndex);
}

void MenuBarObject::setMorphFactor(double factor) { m_morphKf = std::clamp(factor, 0.0, 1.0); }

bool MenuBarObject::enableMorphing() const
{
    return m_morphing && m_bar.skinEffects() && !(m_bar.toolBarMode() && m_bar.toolBarModeItemTransparent());
}

bool MenuBarObject::canMorph() const
{
    // A pressed object with a pressed image shows no blend, so a step would change nothing.
    if (m_down && !m_downRect.isEmpty())
        return false;
    return m_active ? m_morphKf < 1 : m_morphKf > 0;
}

void MenuBarObject::doMorphing()
{
    // From 0 the active look is reached in five steps: 0.2, 0.4, 0.6, 0.8, 1. The clamp in
    // setMorphFactor absorbs overshoot and rounding, so the end tests against 0 and 1 hold.
    setMorphFactor(m_morphKf + (m_active ? 0.2 : -0.2));
    m_bar.drawObject(*this);
}

void MenuBarObject::redraw()
{
    if (enableMorphing())
        m_bar.startMorphTimer();
    else
        m_bar.drawObject(*this);
}

void MenuBarObject::mouseDown(tk::MouseButton) { }

void MenuBarObject::mouseUp(tk::MouseButton) { }

void MenuBarObject::mouseEnter()
{
    m_mouseIn = true;
    m_active = true;
    redraw();
}

void MenuBarObject::mouseLeave()
{
    m_mouseIn = false;
    m_active = false;
    redraw();
}

void MenuBarObject::copyPicture(Bitmap& target, tk::Point origin, const tk::Rect& source) const
{
    // Bar coordinates become target coordinates: a left edge of 40 with an origin of 30 is drawn
    // at 10.
    if (m_picture)
        m_picture->draw(target, m_rect.translated(-origin.x, -origin.y), source);
}

void MenuBarObject::drawMorph(Bitmap& target, tk::Point origin, const Bitmap& normal, const Bitmap& active) const
{
    Bitmap look;
    look.assign(normal);
    morphLook(look, active, m_morphKf, m_morphKind);
    look.draw(target, m_rect.left - origin.x, m_rect.top - origin.y);
}

MenuBarButton::MenuBarButton(SkinMainMenuBar& bar, const StdButtonObjectData* data, StdCommand command)
    : MenuBarObject(bar, data)
    , m_command(command)
{
    if (data)
        m_downRect = data->downRect;
}

tk::Size MenuBarButton::skinSize() const
{
    if (!m_picture)
        return {};
    return { nonNegativeInt(m_skinRect.wideWidth()), nonNegativeInt(m_skinRect.wideHeight()) };
}

void MenuBarButton::drawDefault(Bitmap& target, tk::Point origin)
{
    const tk::Rect r = m_rect.translated(-origin.x, -origin.y);
    tk::Canvas& canvas = target.canvas();
    // A button held down with the pointer off it loses the pressed look, matching mouseUp, which
    // then runs no command.
    const bool pressed = m_down && m_mouseIn;
    if (pressed)
        buttonLook::frameAndFill(canvas, r, buttonLook::hotFrame, buttonLook::downFill);
    else if (m_mouseIn)
        buttonLook::frameAndFill(canvas, r, buttonLook::hotFrame, buttonLook::activeFill);
    else
        fillFace(target, r);
    const int shift = pressed ? 1 : 0;
    // Centres the glyph: a face 20 wide starting at 100 gives x = 105, or 106 when pressed.
    const int x = r.left + r.width() / 2 - 5 + shift;
    const int y = r.top + r.height() / 2 - 4 + shift;
    const tk::Color color = m_enabled ? tk::colors::BtnText : tk::colors::BtnShadow;
    switch (m_command) {
    case StdCommand::Close:
        drawCloseGlyph(canvas, x, y, color);
        break;
    case StdCommand::Maximize:
        // The child is already maximized, so this button shows the restore glyph and click returns
        // the child to normal.
        drawRestoreGlyph(canvas, x, y, color);
        break;
    case StdCommand::Minimize:
        drawMinimizeGlyph(canvas, x, y, color);
        break;
    default:
        drawSysMenuGlyph(canvas, x, y, color);
        break;
    }
}

void MenuBarButton::draw(Bitmap& target, tk::Point origin)
{
    if (!m_picture) {
        drawDefault(target, origin);
        return;
    }
    if (m_down && m_mouseIn && !m_downRect.isEmpty()) {
        copyPicture(target, origin, m_downRect);
        return;
    }
    // True while the factor has not reached the end its state aims for: active at 0.4 blends,
    // active at 1 or inactive at 0 copies one image.
    const bool between = !(m_active && m_morphKf >= 1) && !(!m_active && m_morphKf <= 0);
    if (enableMorphing() && between) {
        Bitmap normal;
        Bitmap active;
        normal.setSize(m_rect.width(), m_rect.height());
        active.setSize(m_rect.width(), m_rect.height());
        m_picture->draw(normal, { 0, 0, m_rect.width(), m_rect.height() }, m_skinRect);
        m_picture->draw(active, { 0, 0, m_rect.width(), m_rect.height() }, m_activeSkinRect);
        drawMorph(target, origin, normal, active);
        return;
    }
    copyPicture(target, origin, m_active && !m_activeSkinRect.isEmpty() ? m_activeSkinRect : m_skinRect);
}

// mouseUp ignores the system-menu button, so its pressed state lasts until this clears it. Nothing
// is redrawn here.
void MenuBarButton::release() { m_down = false; }

void MenuBarButton::mouseDown(tk::MouseButton button)
{
    if (button != tk::MouseButton::Left || !m_enabled || m_down)
        return;
    m_down = true;
    // The pressed image hides the blend, so the factor jumps to its end and the look runs on from
    // the active image after release.
    if (enableMorphing() && !m_downRect.isEmpty())
        m_morphKf = 1;
    m_bar.drawObject(*this);
    // The system menu opens on the press; the other commands wait for the release.
    if (m_command == StdCommand::SysMenu)
        click();
}

void MenuBarButton::mouseUp(tk::MouseButton button)
{
    if (button != tk::MouseButton::Left || !m_enabled || m_command == StdCommand::SysMenu)
        return;
    m_down = false;
    m_bar.drawObject(*this);
    if (enableMorphing())
        redraw();
    // Leaving a held button clears the active flag, so a release outside cancels the command. The
    // click comes last because its handlers may free this object.
    if (m_active)
        click();
}

void MenuBarButton::mouseEnter()
{
    // A held button bypasses the base method, which would start the morph timer; it is drawn at
    // once instead, and the system-menu button only updates its flags.
    if (m_down && (m_command == StdCommand::SysMenu || enableMorphing())) {
        m_mouseIn = true;
        m_active = true;
        if (m_command != StdCommand::SysMenu)
            m_bar.drawObject(*this);
        return;
    }
    MenuBarObject::mouseEnter();
}

void MenuBarButton::mouseLeave()
{
    if (m_down && (m_command == StdCommand::SysMenu || enableMorphing())) {
        m_mouseIn = false;
        m_active = false;
        if (m_command == StdCommand::SysMenu) {
            // Once released, the button fades back from the fully active image.
            if (enableMorphing())
                m_morphKf = 1;
        } else {
            m_bar.drawObject(*this);
        }
        return;
    }
    MenuBarObject::mouseLeave();
}

void MenuBarButton::dblClick()
{
    if (m_command != StdCommand::SysMenu)
        return;
    FormController* child = maximizedMdiChildController();
    FormController* controller = m_bar.skinForm();
    if (!child || !controller)
        return;
    // The menu opened by the first press lists the child's items, so it closes before the child
    // does.
    controller->menus().closeSkinMenu();
    if (child->form())
        child->form()->close();
}

void MenuBarButton::click()
{
    FormController* child = maximizedMdiChildController();
    if (!child)
        return;
    switch (m_command) {
    case StdCommand::Close:
        if (child->form())
            child->form()->close();
        break;
    case StdCommand::Maximize:
        child->setWindowState(FormWindowState::Normal);
        break;
    case StdCommand::Minimize:
        child->setWindowState(FormWindowState::Minimized);
        break;
    case StdCommand::SysMenu:
        if (FormController* controller = m_bar.skinForm()) {
            m_bar.invalidate();
            FrameMenus& menus = controller->menus();
            // A skin set for menus takes precedence over the form's own.
            SkinData* skin = controller->menusSkinData() ? controller->menusSkinData() : controller->skinData();
            tk::ComponentWatch<SkinMainMenuBar> alive(&m_bar);
            const bool shown = menus.popupItems(&m_bar, skin, child->menus().systemMenuItems(),
                m_bar.screenRect(m_rect), m_bar.popupToUp());
            // Opening the menu may delete the bar, so the watch is tested before the bar is used.
            // If no menu was shown, none will close later to release the button, and mouseDown
            // would refuse further presses while it stayed down.
            if (alive && !shown)
                m_bar.releaseSysMenuButton();
        }
        break;
    default:
        break;
    }
}

} // namespace skin
