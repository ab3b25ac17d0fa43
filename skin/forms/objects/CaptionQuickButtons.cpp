// The caption's quick buttons: their place beside the text, their looks, and the mouse over
// them (hover, press, toggle groups, drop-down menus, clicks).

#include "skin/forms/objects/CaptionObject.h"

#include "skin/forms/objects/QuickButtons.h"
#include "skin/graphics/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace skin {

// The result may be null. placeQuickButtons and both paint methods dereference it unchecked, so
// their caller must have seen hasQuickButtons answer true.
QuickButtonItems* CaptionObject::items() const
{
    return host().quickButtons();
}

// An index of -1 stands for no button in the m_...QuickButton fields, and an index can outlive its
// item when the list shrinks; both give null here, so callers test the pointer and not the index.
QuickButtonItem* CaptionObject::item(int index) const
{
    QuickButtonItems* all = items();
    return all && index >= 0 && index < all->count() ? all->at(index) : nullptr;
}

// An empty image size counts as having no buttons, even with items in the list: the layout takes
// its sizes from the image, and the mouse handlers then treat the caption as plain.
bool CaptionObject::hasQuickButtons() const
{
    const QuickButtonItems* all = host().quickButtons();
    const tk::Size image = host().quickImageSize();
    return all && all->count() > 0 && image.width > 0 && image.height > 0;
}

// The inactive divider is used only while the caption is not hot and the skin gives one; otherwise
// the normal divider serves both states. The result may still be empty.
tk::Rect CaptionObject::shownDivider() const
{
    if (!isHot() && !m_inactiveDividerRect.isEmpty())
        return m_inactiveDividerRect;
    return m_dividerRect;
}

// Narrows area to what is left for the text, first by the divider and then by the buttons, and
// sets the itemRects and m_quickPadding that paintQuickButtons relies on. It therefore has to run
// before that painting.
void CaptionObject::placeQuickButtons(tk::Rect& area)
{
    const tk::Rect divider = shownDivider();
    // The sum is made in 64 bits and capped before the cast, so a huge skin rectangle cannot
    // overflow the int edge. With area.left 40 and a divider 12 wide, the text starts at 52.
    if (!divider.isEmpty() && host().quickButtonsShowDivider())
        area.left = static_cast<int>(std::min<std::int64_t>(std::int64_t(area.left) + divider.wideWidth(), maxObjectSide));
    QuickButtonLayoutInput input;
    input.caption = rect();
    input.image = host().quickImageSize();
    // Taken from the normal divider even while the inactive one is shown, so the buttons keep
    // their x when the frame's activity changes.
    input.dividerWidth = m_dividerRect.isEmpty() ? 0 : static_cast<int>(std::min<std::int64_t>(m_dividerRect.wideWidth(), maxObjectSide));
    // A caption 30 pixels high on a modern skin gets the wide padding, one of 29 does not.
    input.modernTall = host().isModernSkin() && rect().wideHeight() > 29;
    input.captionWidth = [this](const std::string& text) { return host().quickCaptionWidth(text); };
    m_quickPadding = layoutQuickButtons(*items(), input, area.left, area.right);
}

// Draws with the itemRects and padding of the last layout; dx and dy shift the frame's coordinates
// to those of target.
void CaptionObject::paintQuickButtons(Bitmap& target, int dx, int dy)
{
    const tk::Rect divider = shownDivider();
    const tk::Rect at = rect().translated(dx, dy);
    if (!divider.isEmpty() && host().quickButtonsShowDivider() && activePicture() && fitsObjectBitmap(divider)) {
        // The divider goes through a bitmap of its own, so that its transparent colour can be
        // marked before it meets the target. fitsObjectBitmap above bounds the size passed to
        // setSize.
        Bitmap look;
        look.setSize(divider.width(), divider.height());
        activePicture()->draw(look, { 0, 0, divider.width(), divider.height() }, divider);
        if (m_dividerTransparent)
            look.checkTransparent(toolkitColorToColor(m_dividerTransparentColor, 255));
        // Centres the divider on the caption's height: a caption 30 high at top 0 with a divider
        // 20 high gives y = 15 - 10 = 5.
        look.draw(target, at.left + 3, static_cast<int>(at.top + at.wideHeight() / 2 - divider.height() / 2));
    }
    QuickButtonItems& all = *items();
    for (int i = 0; i < all.count(); ++i) {
        const QuickButtonItem& button = *all.at(i);
        // An item without an image is not drawn, yet layoutQuickButtons still reserves its room
        // and the mouse still finds it.
        if (!button.visible() || button.imageIndex() < 0)
            continue;
        // A plain button looks pressed only while it is both down and under the mouse, so dragging
        // off shows it up. A group button keeps its pressed look wherever the mouse is.
        const bool pressed = (button.active && button.down()) || (button.groupIndex() > 0 && button.down());
        host().drawQuickButton(target, button, pressed, m_quickPadding, dx, dy);
    }
}

// Copies the divider's colours pixel by pixel while leaving the target's alpha as it was, since on
// a layered frame that alpha decides how much of the window shows.
void CaptionObject::drawDividerKeepingAlpha(Bitmap& target, const tk::Rect& divider, int x, int y) const
{
    Bitmap look;
    look.setSize(divider.width(), divider.height());
    activePicture()->draw(look, { 0, 0, divider.width(), divider.height() }, divider);
    if (m_dividerTransparent)
        look.checkTransparent(toolkitColorToColor(m_dividerTransparentColor, 255));
    // Pixels are written through pixelPtr, so the area is clipped to the target first. With x = -2
    // and a divider 10 wide, columns 0 to 7 are written from look columns 2 to 9.
    const tk::Rect shown = tk::Rect::sized(x, y, look.width(), look.height()).intersected(
        { 0, 0, target.width(), target.height() });
    for (int ty = shown.top; ty < shown.bottom; ++ty) {
        for (int tx = shown.left; tx < shown.right; ++tx) {
            const Color colour = look.pixel(tx - x, ty - y);
            if (m_dividerTransparent && isKeyColor(colour))
                continue;
            Color& under = *target.pixelPtr(tx, ty);
            under = withAlpha(colour, alphaOf(under));
        }
    }
}

// The layered counterpart of placeQuickButtons and paintQuickButtons in one: it lays out, draws,
// and moves area to the room left for the text. It needs hasQuickButtons to hold.
void CaptionObject::paintQuickButtonsAlpha(Bitmap& target, tk::Rect& area, int dx, int dy)
{
    QuickButtonLayoutInput input;
    input.caption = rect();
    input.image = host().quickImageSize();
    input.dividerWidth = m_dividerRect.isEmpty() ? 0 : static_cast<int>(std::min<std::int64_t>(m_dividerRect.wideWidth(), maxObjectSide));
    input.layered = true;
    input.captionWidth = [this](const std::string& text) { return host().quickCaptionWidth(text); };
    m_quickPadding = layoutQuickButtons(*items(), input, area.left, area.right);
    QuickButtonItems& all = *items();
    for (int i = 0; i < all.count(); ++i) {
        const QuickButtonItem& button = *all.at(i);
        if (button.visible() && button.imageIndex() >= 0)
            host().drawQuickButtonAlpha(target, button, dx, dy);
    }
    // The divider stands between the buttons and the text whether or not the controller asks
    // for it on the normal frame.
    const tk::Rect divider = shownDivider();
    // Without a drawable divider the text still keeps a gap of 5. From area.left 60 the text
    // starts at 65 here, and at 77 below with a divider 12 wide.
    if (divider.isEmpty() || !activePicture() || !fitsObjectBitmap(divider)) {
        area.left = static_cast<int>(std::min<std::int64_t>(std::int64_t(area.left) + 5, maxObjectSide));
        return;
    }
    const tk::Rect at = rect().translated(dx, dy);
    drawDividerKeepingAlpha(target, divider, at.left + 3, static_cast<int>(at.top + at.wideHeight() / 2 - divider.height() / 2));
    area.left = static_cast<int>(std::min<std::int64_t>(std::int64_t(area.left) + divider.wideWidth() + 5, maxObjectSide));
}

// Disabled buttons count here, unlike in testActiveQuickButton, so a point on one is still on a
// button. Invisible ones are skipped because the layout leaves their old itemRect in place.
bool CaptionObject::onQuickButton(tk::Point point) const
{
    const QuickButtonItems* all = hasQuickButtons() ? items() : nullptr;
    for (int i = 0; all && i < all->count(); ++i) {
        if (all->at(i)->visible() && all->at(i)->itemRect.contains(point))
            return true;
    }
    return false;
}

void CaptionObject::repaintCaption()
{
    host().repaintFrame();
}

// Makes the enabled, visible button under the point the hot one, and repaints only when a flag or
// the index changed. False means that the repaint deleted this object: the caller must return
// without touching a member.
bool CaptionObject::testActiveQuickButton(int x, int y)
{
    QuickButtonItems* all = items();
    if (!all || all->count() == 0)
        return true;
    // While the host draws its application menu in the caption, no button is hot; the items' flags
    // are left as they are.
    if (host().canDrawAppMenuCaption()) {
        m_activeQuickButton = -1;
        return true;
    }
    m_oldActiveQuickButton = m_activeQuickButton;
    m_activeQuickButton = -1;
    for (int i = 0; i < all->count(); ++i) {
        const QuickButtonItem& button = *all->at(i);
        if (button.enabled() && button.visible() && button.itemRect.contains({ x, y })) {
            m_activeQuickButton = i;
            break;
        }
    }
    bool flagChanged = false;
    for (int i = 0; i < all->count(); ++i) {
        QuickButtonItem& button = *all->at(i);
        // The button with the open menu keeps its active flag, since paintQuickButtons needs
        // active and down together to show a plain button pressed. quickButtonMenuClosed clears
        // the flag later.
        if (i == m_popupMenuQuickButton)
            continue;
        const bool hot = i == m_activeQuickButton;
        // Compared before it is overwritten. Moving from button 0 to button 2 clears one flag and
        // sets the other, and the single repaint below shows both.
        flagChanged |= button.active != hot;
        button.active = hot;
    }
    const bool indexChanged = m_activeQuickButton != m_oldActiveQuickButton;
    const tk::ComponentWatch<SkinObject> alive(this);
    if (flagChanged || indexChanged)
        repaintCaption();
    if (!alive)
        return false;
    // Asking for a changed index keeps moves within one button from showing the hint again. The
    // item is looked up anew by its index, as the repaint above may have run handlers that changed
    // the list.
    if (indexChanged && item(m_activeQuickButton) && !item(m_activeQuickButton)->hint().empty())
        host().showQuickButtonHint(item(m_activeQuickButton)->hint());
    else if (flagChanged && m_activeQuickButton < 0)
        host().hideQuickButtonHint();
    return true;
}

// A button's change repaints the caption, whose handlers may delete it: each change comes last.
void CaptionObject::releaseQuickButton()
{
    // The active flag is cleared first because setDown reports the change, and no member may be
    // used after that.
    if (QuickButtonItem* button = item(m_activeQuickButton)) {
        button->active = false;
        button->setDown(false);
    }
}

void CaptionObject::quickButtonMenuClosed()
{
    // The index is reset before anything repaints, so a mouse test made by a handler already
    // treats this button like the others. Without an open menu it is -1 and item gives null.
    const int closed = std::exchange(m_popupMenuQuickButton, -1);
    const tk::ComponentWatch<SkinObject> alive(this);
    if (QuickButtonItem* button = item(closed)) {
        button->active = false;
        button->setDown(false);
    }
    // When the button was up already, setDown reports nothing, and this repaint is what shows the
    // cleared active flag.
    if (alive)
        repaintCaption();
}

void CaptionObject::mouseMove(int x, int y)
{
    // The handlers of the move and of the repaints may delete this object.
    const tk::ComponentWatch<SkinObject> alive(this);
    SkinObject::mouseMove(x, y);
    if (alive && hasQuickButtons())
        testActiveQuickButton(x, y);
}

void CaptionObject::mouseEnter()
{
    // The caption's look follows the frame's activity, not the mouse.
    setMouseIn(true);
    host().objectMouseEnter(idName());
}

void CaptionObject::mouseLeave()
{
    setMouseIn(false);
    const tk::ComponentWatch<SkinObject> alive(this);
    host().objectMouseLeave(idName());
    if (!alive || !hasQuickButtons())
        return;
    // With both indexes at -1 the test below goes by the active flags: a button that was hot loses
    // its flag, the caption is repainted and the hint hidden.
    m_activeQuickButton = m_oldActiveQuickButton = -1;
    if (!testActiveQuickButton(-1, -1) || !m_down)
        return;
    // Leaving during a press gives it up: the capture is released and the captured button comes up
    // without a click. Coming back and releasing there finds the button up, so mouseUp does not
    // click either.
    m_down = false;
    host().releaseObjectCapture();
    const int captured = std::exchange(m_mouseCaptureQuickButton, -1);
    // Last: the button's change repaints the caption.
    if (QuickButtonItem* button = item(captured))
        button->setDown(false);
}

// A group button goes down and clicks on the press itself. A plain button goes down here and
// clicks in mouseUp, and one with a menu drops it at once.
void CaptionObject::mouseDown(int x, int y, MouseButton button)
{
    // The handlers of the press, of the repaints (a button's change repaints the caption) and
    // of the menu may delete this object.
    const tk::ComponentWatch<SkinObject> alive(this);
    SkinObject::mouseDown(x, y, button);
    if (!alive || !hasQuickButtons() || button != MouseButton::Left)
        return;
    QuickButtonItems& all = *items();
    m_down = true;
    if (!testActiveQuickButton(x, y))
        return;
    QuickButtonItem* pressed = item(m_activeQuickButton);
    QuickButtonItem* clicked = nullptr;
    // Clears what an earlier press left, so that mouseUp raises a group button only when this
    // press found it down.
    if (pressed)
        pressed->allowAllUpCheck = false;
    // With A down in group 1, pressing B puts B down and A up, and B's click follows at the end.
    // Pressing B again with allowAllUp only marks it for mouseUp; without allowAllUp it stays
    // down.
    if (pressed && pressed->groupIndex() > 0) {
        if (!pressed->down()) {
            pressed->setDown(true);
            clicked = pressed;
        } else if (pressed->allowAllUp()) {
            pressed->allowAllUpCheck = true;
        }
    } else {
        // A press on a plain button or beside the buttons puts the other plain buttons up and
        // leaves toggled group buttons alone. The loop tests alive first, since setDown repaints
        // and the list may be gone with the object.
        for (int i = 0; alive && i < all.count(); ++i) {
            QuickButtonItem& other = *all.at(i);
            if (&other == pressed)
                continue;
            other.active = false;
            if (other.down() && other.groupIndex() == 0)
                other.setDown(false);
        }
        if (alive && pressed) {
            pressed->setDown(true);
            // A press on the button whose menu is already open does not open it a second time. The
            // repaint comes first so that the button is seen pressed while the menu shows.
            if (alive && pressed->popupMenu() && m_popupMenuQuickButton != m_activeQuickButton) {
                repaintCaption();
                if (!alive)
                    return;
                // Set before the menu opens, so that mouse moves handled meanwhile leave this
                // button's active flag alone.
                m_popupMenuQuickButton = m_activeQuickButton;
                m_mouseCaptureQuickButton = -1;
                const tk::Point origin = host().frameScreenOrigin();
                const bool open = host().popupQuickButtonMenu(*pressed, pressed->itemRect.translated(origin.x, origin.y));
                // A menu that did not open is treated as closed at once; otherwise the button
                // would stay down with no closing to raise it.
                if (alive && !open)
                    quickButtonMenuClosed();
            } else if (alive) {
                // Remembers the pressed button so that mouseUp or mouseLeave can raise it when the
                // mouse is no longer over it.
                m_mouseCaptureQuickButton = m_activeQuickButton;
            }
        }
    }
    if (alive)
        repaintCaption();
    if (alive)
        host().hideQuickButtonHint();
    // Last: the click may change the form and its frame.
    if (alive && clicked)
        host().clickQuickButton(*clicked);
}

void CaptionObject::mouseUp(int x, int y, MouseButton button)
{
    // The handlers of the release and of the repaints (a button's change repaints the caption)
    // may delete this object.
    const tk::ComponentWatch<SkinObject> alive(this);
    SkinObject::mouseUp(x, y, button);
    if (!alive)
        return;
    if (!hasQuickButtons()) {
        if (button == MouseButton::Right)
            popupSystemMenuOnLayeredFrame();
        return;
    }
    QuickButtonItems& all = *items();
    m_down = false;
    if (!testActiveQuickButton(x, y))
        return;
    // Taken and reset in one step, so a press is settled once even if a handler comes back here.
    const int captured = std::exchange(m_mouseCaptureQuickButton, -1);
    // Released beside the buttons: the captured one comes up, and since released is null below, no
    // click follows.
    if (m_activeQuickButton < 0) {
        if (QuickButtonItem* button = item(captured)) {
            button->active = false;
            button->setDown(false);
            if (!alive)
                return;
        }
    }
    QuickButtonItem* released = item(m_activeQuickButton);
    if (!released && button == MouseButton::Right)
        popupSystemMenuOnLayeredFrame();
    if (!released || button != MouseButton::Left)
        return;
    // Going down was already clicked in mouseDown, so the release acts only on a button marked
    // there, raising it and clicking once more.
    if (released->groupIndex() > 0) {
        if (released->down() && released->allowAllUpCheck) {
            released->setDown(false);
            if (alive)
                host().clickQuickButton(*released);
        }
        return;
    }
    // Read before the loop, which puts the released button up too. Pressing A and releasing on B
    // finds B up: A is raised and neither is clicked.
    const bool wasDown = released->down();
    for (int i = 0; alive && i < all.count(); ++i) {
        QuickButtonItem& other = *all.at(i);
        // A button whose menu is still open stays down until quickButtonMenuClosed raises it.
        if (!(i == m_activeQuickButton && i == m_popupMenuQuickButton) && other.down())
            other.setDown(false);
    }
    if (alive)
        repaintCaption();
    // Last: the click may change the form and its frame.
    if (alive && wasDown)
        host().clickQuickButton(*released);
}

void CaptionObject::popupSystemMenuOnLayeredFrame()
{
    // On the form's own frame the system handles the right click on the caption.
    if (host().showsFullLayeredBorder())
        host().popupSystemMenuAtCursor();
}

} // namespace skin
