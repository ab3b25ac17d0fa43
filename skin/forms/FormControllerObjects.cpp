// The form controller's side of its frame objects: repainting one object on the frame, the
// morph timer, the glow layers, the object events and what the caption buttons ask of the
// form.

#include "skin/forms/FormController.h"

#include "skin/forms/FrameObjects.h"

#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/LayerManager.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Timer.h"

#include <algorithm>

namespace skin {

namespace {

// Carries out what the frame's objects ask of their host: it paints an object's picture onto the
// window, runs one morph timer for all the buttons, shows and hides the glow layers, and hands
// events and menu requests to the controller's other parts. Skin bitmaps and mouse buttons are
// turned into the toolkit's types on the way. The two glow layers are kept apart, so the glow of a
// button whose menu is open lasts until releaseMenuButton() hides it, whatever happens to the hot
// object's glow.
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

// The pixels are copied into a bitmap of its own, so the result doesn't depend on the source
// staying alive. The size has to be set before the blit, or there would be nothing to copy into.
tk::Bitmap toolkitCopy(const Bitmap& source)
{
    tk::Bitmap copy;
    copy.setSize(source.width(), source.height());
    BitBlt(copy.canvas().handle(), 0, 0, source.width(), source.height(), source.dc(), 0, 0, SRCCOPY);
    return copy;
}

} // namespace

const SkinData* FormController::objectSkinData() const
{
    return m_skinData;
}

void FormController::updateObjectHints()
{
    if (!m_useDefaultObjectHint || !m_skinData)
        return;
    // The list only borrows the buttons for the call; m_buttons goes on owning them.
    std::vector<SkinObject*> objects;
    for (const auto& button : m_buttons)
        objects.push_back(button.get());
    // The qualifier picks the free function; the bare name would find this method.
    skin::updateObjectHints(objects, m_skinData->resourceStrData());
}

void FormController::drawSkinObject(SkinObject& object)
{
    if (!m_form || !m_form->handleAllocated() || !object.isVisible() || frameStyle() == FrameStyle::None)
        return;
    // The object paints onto a picture of its rectangle's part within the window, which then
    // goes onto the frame.
    const tk::Size size = windowSize();
    const tk::Rect& rect = object.rect();
    // Clips the object to the window. In a window 200 wide, an object from -5 to 20 gives a
    // picture 20 wide, from 0 to 20.
    const tk::Rect shown { std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, size.width),
        std::min(rect.bottom, size.height) };
    if (shown.isEmpty())
        return;
    Bitmap look;
    look.setSize(shown.width(), shown.height());
    // The offset moves window coordinates to the picture's own: an object at 150 is drawn at 0.
    // One that starts at -5 keeps that place, and its first five pixels fall outside the picture.
    object.draw(look, true, -shown.left, -shown.top);
    HDC dc = GetWindowDC(m_form->handle());
    look.draw(dc, shown.left, shown.top);
    ReleaseDC(m_form->handle(), dc);
}

// Any number of objects may ask; a timer that is already running is left alone and serves them
// all.
void FormController::startMorphTimer()
{
    if (m_form && !m_morphTimer->enabled())
        m_morphTimer->setEnabled(true);
}

// The timer stops itself once stepMorphingObjects() reports no more work or the form has gone. The
// next call of startMorphTimer() sets it going again.
void FormController::morphTimerTick()
{
    if (!m_form || !stepMorphingObjects(m_buttons))
        m_morphTimer->setEnabled(false);
}

// Without a form or a window the origin is 0, 0.
tk::Point FormController::frameScreenOrigin() const
{
    RECT bounds {};
    if (m_form && m_form->handleAllocated())
        GetWindowRect(m_form->handle(), &bounds);
    return { bounds.left, bounds.top };
}

void FormController::showObjectLayer(bool menuLayer, tk::Point screen, const Bitmap& picture, const Bitmap& mask,
    int opacity)
{
    LayerManager& layer = menuLayer ? *m_menuLayerManager : *m_layerManager;
    // Set before the layer shows, so that the glow of a form that stays on top is not left beneath
    // it.
    if (m_form)
        layer.setTopMost(m_form->formStyle() == tk::FormStyle::StayOnTop);
    layer.show(screen.x, screen.y, toolkitCopy(picture), toolkitCopy(mask), opacity);
}

void FormController::hideObjectLayer(bool menuLayer)
{
    LayerManager& layer = menuLayer ? *m_menuLayerManager : *m_layerManager;
    if (layer.isVisible())
        layer.hide();
}

void FormController::objectMouseEnter(const std::string& idName)
{
    callMouseEnterEvent(idName);
}

void FormController::objectMouseLeave(const std::string& idName)
{
    callMouseLeaveEvent(idName);
}

void FormController::objectMouseDown(const std::string& idName, int x, int y, const tk::Rect& rect,
    MouseButton button)
{
    callMouseDownEvent(idName, x, y, rect, toolkitButton(button));
}

void FormController::objectMouseUp(const std::string& idName, int x, int y, const tk::Rect& rect, MouseButton button)
{
    callMouseUpEvent(idName, x, y, rect, toolkitButton(button));
}

void FormController::objectMouseMove(const std::string& idName, int x, int y, const tk::Rect& rect)
{
    callMouseMoveEvent(idName, x, y, rect);
}

// Handlers draw straight onto the target through its canvas, not onto a copy.
void FormController::objectPaint(const std::string& idName, Bitmap& target, const tk::Rect& rect)
{
    callPaintEvent(idName, target.canvas(), rect);
}

bool FormController::menuHasItems(const tk::MenuItem& item) const
{
    return item.count() > 0;
}

bool FormController::popupObjectMenu(SkinButtonObject&, const tk::MenuItem& item, const tk::Rect& screen, bool popupUp)
{
    return m_menus->popupObjectMenu(item, screen, popupUp);
}

// False tells the caller that no menu was opened. The option that stops the caption's right-click
// menu stops this one too.
bool FormController::popupSystemMenu(const tk::Rect& screen)
{
    if (!m_form || m_disableSystemMenu)
        return false;
    return m_menus->popupSystemMenuUnder(screen);
}

// The menu's glow goes even if no button matches. A button must be both down and marked as having
// its menu open, and the search ends with the first such button.
void FormController::releaseMenuButton()
{
    hideObjectLayer(true);
    for (const auto& button : m_buttons) {
        if (button->menuOpen() && button->isDown()) {
            button->menuClosed();
            break;
        }
    }
}

bool FormController::isMainForm() const
{
    return m_form && tk::application().mainForm() == m_form;
}

void FormController::drawSmallIcon(Bitmap& target, int x, int y)
{
    drawSmallIcon(target.canvas(), x, y);
}

void FormController::drawCaptionGlyph(Bitmap& target, CaptionGlyph glyph, int x, int y, tk::Color color)
{
    // In the order of CaptionGlyph, from None.
    using GlyphDraw = void (*)(tk::Canvas&, int, int, tk::Color);
    static constexpr GlyphDraw draws[] = { nullptr, drawCloseGlyph, drawMaximizeGlyph, drawRestoreGlyph,
        drawMinimizeGlyph, drawSysMenuGlyph, drawRollUpGlyph, drawRollDownGlyph, drawTrayGlyph };
    // None has a null entry and draws nothing. The value is used directly as the index, so a glyph
    // added to the enumeration needs its entry at the same position in the table.
    if (const GlyphDraw draw = draws[static_cast<size_t>(glyph)])
        draw(target.canvas(), x, y, color);
}

void FormController::releaseActiveObject()
{
    trackActiveButton(nullptr);
}

void FormController::minimizeToTray()
{
    m_windowStates->minimizeToTray();
}

} // namespace skin
