/*
 * Runs the windowed drop-down button: loads its skin rectangles, decides which presses and keys
 * open the menu, and paints it with or without a skin. getSkinData caches the section's rectangles
 * with their fallbacks, and the hit test and the drawing methods read them from there.
 * m_menuTracked links input with painting: it is set around opening the menu, cleared in
 * releaseMenuTrack, and makes the painters show the track part pressed. Paints and events can run
 * handlers that delete the button, so the methods test a watch before they touch members again.
 */
#include "skin/controls/SkinMenuButton.h"

#include "skin/controls/SectionImage.h"
#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SpeedButtonState.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/gui/ShortCut.h"

namespace skin {

using namespace buttonLook;

// Built on the first call and shared afterwards. The parent named is SkinButton, not the
// MenuDropDown template between the two, so the drop-down and images-menu properties are gathered
// here for this class.
const tk::ClassInfo& SkinMenuButton::staticClassInfo()
{
    using B = SkinMenuButton;
    static const tk::ClassInfo info = [] {
        std::vector<std::shared_ptr<const tk::PropertyInfo>> properties = dropDownProperties<B>();
        const auto imagesMenu = imagesMenuProperties<B>();
        properties.insert(properties.end(), imagesMenu.begin(), imagesMenu.end());
        return tk::ClassInfo(std::string(controlNames::menuButtonClass), &SkinButton::staticClassInfo(),
            std::move(properties), [](tk::Component* owner) { return new SkinMenuButton(owner); });
    }();
    return info;
}

SkinMenuButton::SkinMenuButton(tk::Component* owner)
    : MenuDropDown(owner)
{
    // This section is none of the four names that drawStateImage sends to drawSplitImage, so a new
    // button takes its track part from the skin's own rectangle.
    setSkinDataName(std::string(controlNames::sections::toolMenuButton));
    setDownState(false);
    // Space opens the menu, handled here rather than by the push button.
    setSpaceSupport(false);
}

void SkinMenuButton::getSkinData()
{
    SkinButton::getSkinData();
    // Cleared ahead of the early returns, so that a missing section or one of another kind leaves
    // no rectangles of the previous skin behind.
    m_trackButtonRect = m_sectionSkinRect = m_sectionActiveRect = m_sectionDownRect = m_menuMarkerFlatRect = {};
    m_menuMarkerRect = m_menuMarkerActiveRect = m_menuMarkerDownRect = {};
    if (m_index == -1)
        return;
    const auto* data = sectionAs<ButtonControlData>();
    if (!data)
        return;
    m_sectionSkinRect = data->skinRect;
    m_sectionActiveRect = data->activeSkinRect.isEmpty() ? data->skinRect : data->activeSkinRect;
    // Kept as the skin gives it, without a fallback: drawStateImage tests it for empty to decide
    // whether a pressed track part can be shown, and drawSplitImage falls back to the active image
    // itself.
    m_sectionDownRect = data->downSkinRect;
    m_menuMarkerFlatRect = data->menuMarkerFlatRect;
    m_menuMarkerRect = data->menuMarkerRect;
    // The markers fall back in a chain, down to active to normal. A skin that gives just
    // menuMarkerRect gets that same image in all three states, so the order of these assignments
    // matters.
    m_menuMarkerActiveRect = data->menuMarkerActiveRect.isEmpty() ? m_menuMarkerRect : data->menuMarkerActiveRect;
    m_menuMarkerDownRect = data->menuMarkerDownRect.isEmpty() ? m_menuMarkerActiveRect : data->menuMarkerDownRect;
    m_menuMarkerTransparentColor = data->menuMarkerTransparentColor;
    // A section that is plain button data leaves the track rectangle empty, and drawStateImage
    // then skips its pressed track part.
    if (const auto* menu = dynamic_cast<const MenuButtonControlData*>(data))
        m_trackButtonRect = menu->trackButtonRect;
}

// The clickable track has to match the painted one. The four split-drawn sections and the
// unskinned look use the fixed strip at the right edge; other sections use the skin's rectangle,
// adjusted by how much the button outgrew its section: 100 pixels wide on an 80-pixel section
// passes 20.
tk::Rect SkinMenuButton::trackRect() const
{
    using namespace controlNames::sections;
    const std::string& name = skinDataName();
    // The same four names as in drawStateImage; the two lists must change together, or clicks and
    // drawing would disagree about the track.
    const bool own = name == resizeButton || name == resizeToolButton || name == toolButton || name == bigToolButton;
    if (m_index != -1 && !own)
        return sizedTrackRect(m_trackButtonRect, static_cast<int>(m_resizeMode), width() - m_section.skinRect.width(),
            height() - m_section.skinRect.height());
    return trackPart(width(), height(), false);
}

bool SkinMenuButton::canMenuTrack(int x, int y)
{
    // With neither menu linked, no press opens anything and the button clicks like an ordinary
    // one.
    if (!m_skinPopupMenu && !skinImagesMenu())
        return false;
    // The coordinates are not read in plain mode, which lets the keyboard paths ask with (0, 0).
    if (!m_trackButtonMode)
        return true;
    // Right and bottom edges excluded.
    const tk::Rect r = trackRect();
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void SkinMenuButton::trackMenu() { showMenus(); }

bool SkinMenuButton::pointerOver()
{
    // Asks Windows for the window now under the cursor instead of using m_mouseIn, so a window
    // lying over the button counts as the pointer being elsewhere.
    POINT cursor {};
    GetCursorPos(&cursor);
    return handleAllocated() && WindowFromPoint(cursor) == handle();
}

void SkinMenuButton::dropDown()
{
    // The paint of the button going down may delete it.
    const tk::ComponentWatch<SkinMenuButton> alive(this);
    if (!down())
        setDown(true);
    if (!alive)
        return;
    // Set before the menu opens, because the painters and the key handling in wndProc read it
    // while the menu is up.
    m_menuTracked = true;
    trackMenu();
}

void SkinMenuButton::releaseMenuTrack()
{
    // Cleared ahead of setDown, so that a paint made from there already shows the button without
    // its menu.
    m_menuTracked = false;
    setDownState(false);
    // The paint of the button coming up may delete it.
    const tk::ComponentWatch<SkinMenuButton> alive(this);
    setDown(false);
    if (alive)
        invalidate();
}

// Mouse and keys -----------------------------------------------------------------------------

void SkinMenuButton::wndProc(tk::Message& message)
{
    // The paint of the button going down or up and OnClick may delete it.
    const tk::ComponentWatch<SkinMenuButton> alive(this);
    if (canFocused() && m_skinPopupMenu) {
        if (message.msg == WM_KEYDOWN && message.wParam == VK_SPACE) {
            // In track-button mode this test fails and the key press goes on to the base class at
            // the end; Space then clicks on its release instead of opening the menu.
            if (!m_trackButtonMode && canMenuTrack(0, 0)) {
                m_menuTracked = true;
                setDown(true);
                if (alive)
                    trackMenu();
                return;
            }
        } else if (message.msg == WM_KEYUP && message.wParam == VK_SPACE) {
            // If the press of Space opened a menu, the flag is still set and its release must not
            // count as a click. Either way the message stops here.
            if (!m_menuTracked) {
                setDown(false);
                if (alive)
                    onClick(this);
            }
            return;
        } else if (message.msg == WM_KEYUP && message.wParam == VK_RETURN && !m_menuTracked) {
            // Unlike Space, Enter still goes to the base class after the click, so the button must
            // be known to exist before that call.
            onClick(this);
            if (!alive)
                return;
        }
    }
    MenuDropDown::wndProc(message);
}

void SkinMenuButton::cmDialogChar(tk::Message& message)
{
    // The accelerator opens the menu in plain mode. In track-button mode, or without a menu, the
    // base class handles it.
    if (!m_trackButtonMode && canMenuTrack(0, 0) && tk::isAccel(static_cast<wchar_t>(message.wParam), text())) {
        // OnEnter and the paint of the button going down may delete it: the key is taken.
        const tk::ComponentWatch<SkinMenuButton> alive(this);
        message.result = 1;
        // Focus is moved where the button may take it, but the menu opens even if it may not.
        if (canFocus() && canFocused())
            setFocus();
        if (!alive)
            return;
        m_menuTracked = true;
        setDown(true);
        if (alive)
            trackMenu();
        return;
    }
    SkinButton::cmDialogChar(message);
}

// Painting ---------------------------------------------------------------------------------

void SkinMenuButton::paintDefault(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    const int w = width();
    const int h = height();
    const bool focused = isFocused();
    // A press counts while the pointer is on the button; dragging off it brings back the raised
    // look.
    const bool downIn = down() && m_mouseIn;
    const auto colours = [&](bool downPart) {
        if (downPart)
            return std::pair { hotFrame, downFill };
        if (m_mouseIn || focused)
            return std::pair { hotFrame, activeFill };
        return std::pair { tk::Color(tk::colors::BtnShadow), tk::Color(tk::colors::BtnFace) };
    };
    const tk::Rect track = trackPart(w, h, false);
    if (m_trackButtonMode) {
        const tk::Rect body { 0, 0, w - trackPartSize, h };
        // With the menu open the body keeps the hover fill and the track alone looks pressed.
        // Otherwise both parts share one state but are framed separately, which keeps the dividing
        // line visible.
        if (m_menuTracked) {
            frameAndFill(canvas, body, hotFrame, activeFill);
            frameAndFill(canvas, track, hotFrame, downFill);
        } else {
            const auto [frame, fill] = colours(downIn);
            frameAndFill(canvas, body, frame, fill);
            frameAndFill(canvas, track, frame, fill);
        }
    } else {
        const auto [frame, fill] = colours(downIn);
        frameAndFill(canvas, { 0, 0, w, h }, frame, fill);
    }
    canvas.font().assign(defaultFont());
    // The content leaves the track strip free in plain mode too, since the arrow is drawn there in
    // both modes: a width of 100 gives the content 0 to 85.
    drawContent(canvas, { 0, 0, w - trackPartSize, h }, down(), m_mouseIn);
    tk::Rect arrow = track;
    // The pressed look moves the arrow's left edge from w - 15 to w - 13 and its top to 2.
    if (downIn || m_menuTracked) {
        arrow.left = w - 13;
        arrow.top = 2;
    }
    drawDropDownArrow(canvas, arrow, tk::colors::BtnText);
}

// Picks one of three drawings: the split one for the four named sections, the hover image with a
// pressed track over it while the menu is open, or the base drawing.
void SkinMenuButton::drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool isDown, bool mouseIn)
{
    using namespace controlNames::sections;
    const std::string& name = skinDataName();
    if (m_picture && (name == resizeButton || name == resizeToolButton || name == toolButton || name == bigToolButton)) {
        drawSplitImage(bitmap, isDown, mouseIn);
        return;
    }
    // The paint's handler may delete the button or its store.
    const SectionWatch section(*this, skinData());
    if (m_menuTracked && m_trackButtonMode && !m_trackButtonRect.isEmpty() && !m_sectionDownRect.isEmpty()) {
        SkinButton::drawStateImage(bitmap, m_sectionActiveRect, false, true);
        if (section.intact() && m_picture) {
            const tk::Rect to = trackRect();
            // The track rectangle is relative to the section image, so the down image's corner is
            // added: a track of 85 to 100 with a down image at left 200 is read from 285 to 300.
            const tk::Rect from { m_trackButtonRect.left + m_sectionDownRect.left, m_trackButtonRect.top + m_sectionDownRect.top,
                m_trackButtonRect.right + m_sectionDownRect.left, m_trackButtonRect.bottom + m_sectionDownRect.top };
            m_picture->draw(bitmap, to.left, to.top, from);
        }
        return;
    }
    SkinButton::drawStateImage(bitmap, rect, isDown, mouseIn);
    // Idle transparent buttons get the flat marker just right of the content area, in a box as
    // wide as the marker itself.
    if (section.intact() && m_picture && transparent() && !isDown && !mouseIn && !m_menuMarkerFlatRect.isEmpty()) {
        const tk::Rect client = realClientRect();
        const tk::Rect into { client.right, client.top, client.right + m_menuMarkerFlatRect.width(), client.bottom };
        const auto* data = sectionAs<ButtonControlData>();
        drawMarkerImage(bitmap, into, *m_picture, m_menuMarkerFlatRect, data ? data->menuMarkerTransparentColor : 0);
    }
}

// Needs m_picture, which drawStateImage has tested. Draws background, content and marker in that
// order, each over the last.
void SkinMenuButton::drawSplitImage(Bitmap& bitmap, bool isDown, bool active)
{
    using namespace controlNames::sections;
    const int w = width();
    const int h = height();
    const bool stretch = skinDataName() == toolButton || skinDataName() == bigToolButton;
    const tk::Rect normal = m_sectionSkinRect;
    const tk::Rect activeRect = m_sectionActiveRect;
    const tk::Rect downRect = m_sectionDownRect.isEmpty() ? activeRect : m_sectionDownRect;
    tk::Canvas canvas(bitmap.dc());
    // While the menu is open in track-button mode the press belongs to the track, so the text
    // keeps its unpressed look.
    const bool downState = isDown && active && !(m_menuTracked && m_trackButtonMode);
    if (!isDown && !active && transparent()) {
        // The parent's paint handlers may delete the button or its store.
        const SectionWatch section(*this, skinData());
        if (!paintParentBackground(*this, canvas) || !section.intact())
            return;
    } else {
        tk::Rect body = activeRect;
        tk::Rect track = activeRect;
        if (m_menuTracked && m_trackButtonMode) {
            track = downRect;
        } else if (isDown && active) {
            body = track = downRect;
        } else if (!active) {
            body = track = normal;
        }
        const auto build = [&](const tk::Rect& part, int partWidth) {
            return buildPartImage(*m_picture, part, m_section, m_stretch, stretch, partWidth, h);
        };
        // Each part is built at its own width: a 100-pixel button gets an 85-pixel body and a
        // 15-pixel track drawn at x = 85.
        if (m_trackButtonMode) {
            build(body, w - trackPartSize)->draw(bitmap, 0, 0);
            build(track, trackPartSize)->draw(bitmap, w - trackPartSize, 0);
        } else {
            build(body, w)->draw(bitmap, 0, 0);
        }
    }
    if (useSkinFont()) {
        selectSectionFont(canvas, m_look.font);
    } else {
        canvas.font().assign(defaultFont());
    }
    // The colour is set after the font, since assigning a font replaces its colour too. Without
    // the skin's font colour an enabled button uses the default font's colour in every state; a
    // disabled one takes the skin's disabled colour.
    tk::Color color = m_look.font.color;
    if (enabled() && !useSkinFontColor())
        color = defaultFont().color();
    else if (!enabled())
        color = m_look.disabledFontColor;
    else if (downState)
        color = m_look.downFontColor;
    else if (active)
        color = m_look.activeFontColor;
    canvas.font().setColor(color);
    if (m_showFocus && isFocused())
        drawDotFocusRect(canvas, realClientRect());
    drawContent(canvas, { 0, 0, w - trackPartSize, h }, downState, active);
    const tk::Rect marker = trackPart(w, h, false);
    if (!m_menuMarkerRect.isEmpty()) {
        // The order of the tests matters: an idle transparent button gets the flat marker first,
        // then a press or an open menu gives the down marker, then hover.
        const tk::Rect part = transparent() && !isDown && !active && !m_menuMarkerFlatRect.isEmpty() ? m_menuMarkerFlatRect
            : (isDown && active) || m_menuTracked                                                  ? m_menuMarkerDownRect
            : active                                                                               ? m_menuMarkerActiveRect
                                                                                                   : m_menuMarkerRect;
        drawMarkerImage(bitmap, marker, *m_picture, part, m_menuMarkerTransparentColor);
    } else {
        drawDropDownArrow(canvas, marker, m_menuTracked ? m_look.downFontColor : color);
    }
}

} // namespace skin
