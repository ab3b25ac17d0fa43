/*
 * Gives a drop-down button without a window of its own its menu, its hit test and its painting.
 * Since it has no window, it borrows its parent's for pointer tests and creates a hidden child
 * window that forwards the menu's close message. paint reloads the skin data and then either draws
 * the button in its state or, when it is transparent and idle, puts just content and marker over
 * the parent. The state drawing splits again by section name and by m_newStyle, which can move the
 * track part to the bottom edge. The marker copy at the end is shared with the windowed button.
 */
#include "skin/controls/SkinMenuSpeedButton.h"

#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SectionImage.h"
#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/ColorHsv.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/gui/WinControl.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace skin {

using namespace buttonLook;

namespace {

// Compares exactly, including case; an empty list gives false.
bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names)
{
    for (std::string_view n : names)
        if (name == n)
            return true;
    return false;
}

} // namespace

const tk::ClassInfo& SkinMenuSpeedButton::staticClassInfo()
{
    using namespace controlNames;
    using B = SkinMenuSpeedButton;
    // Built once, on the first call. The class's own two properties come first, then those shared
    // by the drop-down controls.
    static const tk::ClassInfo info = [] {
        std::vector<std::shared_ptr<const tk::PropertyInfo>> properties {
            tk::property<B>("NewStyle", &B::newStyle, &B::setNewStyle).defaultValue(false),
            tk::enumProperty<B>("TrackPosition", &B::trackPosition, &B::setTrackPosition, trackPositionNames())
                .defaultValue(0),
        };
        const auto dropDown = dropDownProperties<B>();
        properties.insert(properties.end(), dropDown.begin(), dropDown.end());
        const auto imagesMenu = imagesMenuProperties<B>();
        properties.insert(properties.end(), imagesMenu.begin(), imagesMenu.end());
        return tk::ClassInfo(std::string(menuSpeedButtonClass), &SkinSpeedButton::staticClassInfo(), std::move(properties),
            [](tk::Component* owner) { return new SkinMenuSpeedButton(owner); });
    }();
    return info;
}

SkinMenuSpeedButton::SkinMenuSpeedButton(tk::Component* owner)
    : MenuDropDown(owner)
{
    // Not one of the ownDrawing sections, so a new button uses the skin's track rectangle until
    // another section is chosen.
    setSkinDataName(std::string(controlNames::sections::toolMenuButton));
}

namespace {

// A hidden child window that passes the skin menu's close message to a windowless control.
class CloseReceiver : public tk::WinControl {
public:
    // Holds a reference to the owner's pointer as well as to the owner. The destructor clears that
    // pointer, so after the parent has destroyed this window the owner sees null and can create a
    // new one.
    CloseReceiver(tk::Control& target, tk::WinControl*& link)
        : m_target(target)
        , m_link(link)
    {
        // Hidden and without size, because the window is there to receive a message and not to be
        // seen.
        setVisible(false);
        setBounds(0, 0, 0, 0);
    }
    // Deleted with its parent or with the control, whichever goes first.
    ~CloseReceiver() override { m_link = nullptr; }

    void wndProc(tk::Message& message) override
    {
        // The close message goes to the control with its parameters unchanged and ends here; other
        // messages get the usual window handling.
        if (message.msg == msg::CloseSkinMenu) {
            m_target.perform(message.msg, message.wParam, message.lParam);
            return;
        }
        tk::WinControl::wndProc(message);
    }

private:
    tk::Control& m_target;
    tk::WinControl*& m_link;
};

} // namespace

// Works in either order of destruction: if the parent went first, the pointer is already null and
// delete does nothing. Otherwise the receiver clears m_closeReceiver while this object's members
// still exist.
SkinMenuSpeedButton::~SkinMenuSpeedButton() { delete m_closeReceiver; }

// Created on first use and kept for later menus. When the control has moved to another parent, the
// receiver is moved after it. It needs a parent, which menuReceiver checks before calling.
tk::WinControl& SkinMenuSpeedButton::closeReceiver()
{
    if (!m_closeReceiver)
        m_closeReceiver = new CloseReceiver(*this, m_closeReceiver);
    if (m_closeReceiver->parent() != parent())
        m_closeReceiver->setParent(parent());
    return *m_closeReceiver;
}

void SkinMenuSpeedButton::setNewStyle(bool newStyle)
{
    m_newStyle = newStyle;
    // drawStateImage takes the new-style path when both the flag and this section name are set, so
    // turning the style on selects the section as well.
    if (newStyle)
        setSkinDataName(std::string(controlNames::sections::resizeToolButton));
}

void SkinMenuSpeedButton::setTrackPosition(TrackPosition position)
{
    // Takes effect in the new style; otherwise trackPartRect keeps the strip at the right edge
    // whatever is stored here.
    m_trackPosition = position;
    invalidate();
}

void SkinMenuSpeedButton::getSkinData()
{
    SkinSpeedButton::getSkinData();
    // Emptied before the early return, so a skin without this section, or with one that has no
    // track data, does not keep the last skin's rectangle.
    m_trackButtonRect = {};
    if (m_index == -1)
        return;
    if (const auto* data = sectionAs<MenuButtonControlData>())
        m_trackButtonRect = data->trackButtonRect;
}

// True for the sections whose two parts this class builds itself. They have the fixed track strip,
// while other sections bring their own track rectangle.
bool SkinMenuSpeedButton::ownDrawing() const
{
    using namespace controlNames::sections;
    return isOneOf(skinDataName(), { resizeButton, resizeToolButton, toolButton, bigToolButton });
}

tk::Rect SkinMenuSpeedButton::trackPartRect() const
{
    return trackPart(width(), height(), m_newStyle && m_trackPosition == TrackPosition::Bottom);
}

// Adjusts the skin's track rectangle by the difference between button and section: a button 120
// wide on a 90-pixel section passes 30, a smaller button a negative number.
tk::Rect SkinMenuSpeedButton::sectionTrackRect() const
{
    return sizedTrackRect(m_trackButtonRect, static_cast<int>(m_resizeMode), width() - m_section.skinRect.width(),
        height() - m_section.skinRect.height());
}

bool SkinMenuSpeedButton::inTrackArea(int x, int y) const
{
    // Uses the rectangle that matches the drawing in use, so that the clickable area is the one
    // the user sees.
    const tk::Rect track = m_index != -1 && !ownDrawing() ? sectionTrackRect() : trackPartRect();
    // The skin:: prefix is needed: inside this method the plain name would find the member and not
    // the free function.
    return skin::inTrackArea(x, y, m_skinPopupMenu || skinImagesMenu(), m_trackButtonMode, track);
}

// The menu ----------------------------------------------------------------------------------

void SkinMenuSpeedButton::dropDown() { showMenus(); }

// Without a parent there is no window to put the receiver in, so the result is null.
tk::WinControl* SkinMenuSpeedButton::menuReceiver() { return parent() ? &closeReceiver() : nullptr; }

void SkinMenuSpeedButton::beforeMenuShows()
{
    // A flat button is made transparent before its menu shows. While m_menuTracked is set paint
    // still draws the state image; afterwards the idle branch can take over.
    if (flat() && !transparent())
        setTransparentNoRepaint(true);
}

bool SkinMenuSpeedButton::pointerOver()
{
    // With no parent window on screen the pointer cannot be over the control.
    if (!parent() || !parent()->handleAllocated())
        return false;
    POINT cursor {};
    GetCursorPos(&cursor);
    // The control's pixels belong to the parent's window, so that is the window to compare.
    // Another window on top at that point gives false.
    if (WindowFromPoint(cursor) != parent()->handle())
        return false;
    const POINT origin = clientToScreen({ 0, 0 });
    // Checks the control's own area in screen coordinates, right and bottom edges excluded: an
    // origin at x = 200 and a width of 50 accept 200 to 249.
    return cursor.x >= origin.x && cursor.x < origin.x + width() && cursor.y >= origin.y && cursor.y < origin.y + height();
}

// Mouse ------------------------------------------------------------------------------------

// Painting ----------------------------------------------------------------------------------

void SkinMenuSpeedButton::paint()
{
    if (width() <= 0 || height() <= 0)
        return;
    // Reloaded before anything reads m_index or the section, because the choices below depend on
    // both.
    getSkinData();
    // A press under the pointer, an open menu or a button that is not transparent needs the full
    // state drawing. Without a skin section that is paintDefault through a buffer, otherwise the
    // base class's paint.
    if ((m_mouseIn && m_down) || m_menuTracked || !transparent()) {
        if (m_index == -1)
            paintBuffered([this](Bitmap& buffer) { paintDefault(buffer); });
        else
            SkinSpeedButton::paint();
        return;
    }
    // Transparent and idle: the content and the marker straight over the parent.
    tk::Canvas& c = canvas();
    const bool own = m_index == -1 || ownDrawing();
    const tk::Rect track = trackPartRect();
    // A section with its own track rectangle keeps the client area the skin gives. The other looks
    // use the whole button minus the track strip, cut off at the bottom or at the right.
    tk::Rect textRect = m_sized.clientRect;
    if (own) {
        textRect = { 0, 0, width(), height() };
        if (m_newStyle && m_trackPosition == TrackPosition::Bottom)
            textRect.bottom = track.top;
        else
            textRect.right = track.left;
    }
    selectIdleFont(c);
    drawContent(c, textRect, false, false);
    // Where the strip is not ours, the marker gets what lies between the content and the button's
    // right edge.
    tk::Rect marker = own ? track : tk::Rect { textRect.right, textRect.top, width(), textRect.bottom };
    if (m_index == -1) {
        drawDropDownArrow(c, marker, tk::colors::BtnText);
        return;
    }
    if (m_resizeMode != ResizeMode::Both)
        marker.left -= 2;
    if (!m_menuMarkerFlatRect.isEmpty()) {
        Bitmap image;
        image.setSize(marker.width(), marker.height());
        // The marker is copied pixel by pixel into a Bitmap, not onto a canvas. The bitmap is
        // first filled with what is on the canvas, so pixels in the transparent colour show the
        // parent's background when it is copied back.
        BitBlt(image.dc(), 0, 0, marker.width(), marker.height(), c.handle(), marker.left, marker.top, SRCCOPY);
        drawMenuMarker(image, { 0, 0, marker.width(), marker.height() }, true, false, false);
        BitBlt(c.handle(), marker.left, marker.top, marker.width(), marker.height(), image.dc(), 0, 0, SRCCOPY);
    } else {
        drawDropDownArrow(c, marker, skinData()->skinColors.btnText);
    }
}

void SkinMenuSpeedButton::paintDefault(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    // The new style has its own layout, with the track possibly at the bottom, so it leaves before
    // the fixed right-hand strip is computed.
    if (m_newStyle) {
        paintNewStyleDefault(canvas);
        return;
    }
    const int w = width();
    const int h = height();
    const tk::Rect main { 0, 0, w - trackPartSize, h };
    const tk::Rect track = trackPart(w, h, false);
    const tk::Color normalFrame = darkerColor(tk::colors::BtnFace, 15);
    const bool activeDown = m_mouseIn && m_down;
    if (m_trackButtonMode) {
        // Both parts go through the same tests, from open menu through pressed and hovered to
        // idle. They differ while the menu is open: the main part gets the hover fill and the
        // track the pressed one.
        for (const tk::Rect& part : { main, track }) {
            const bool isTrack = part == track;
            if (m_menuTracked)
                frameAndFill(canvas, part, hotFrame, isTrack ? downFill : activeFill);
            else if (activeDown)
                frameAndFill(canvas, part, hotFrame, downFill);
            else if (m_mouseIn)
                frameAndFill(canvas, part, hotFrame, activeFill);
            else if (flat()) {
                // An idle flat button is filled without a frame, which is what sets it apart from
                // the raised look.
                canvas.brush().setColor(tk::colors::BtnFace);
                canvas.fillRect(part);
            } else
                frameAndFill(canvas, part, normalFrame, tk::colors::BtnFace);
        }
    } else {
        const tk::Rect all { 0, 0, w, h };
        // Undivided buttons show an open menu as pressed only while the pointer is on them, unlike
        // the divided case above.
        if (activeDown || (m_menuTracked && m_mouseIn))
            frameAndFill(canvas, all, hotFrame, downFill);
        else if (m_mouseIn)
            frameAndFill(canvas, all, hotFrame, activeFill);
        else if (flat()) {
            canvas.brush().setColor(tk::colors::BtnFace);
            canvas.fillRect(all);
        } else
            frameAndFill(canvas, all, normalFrame, tk::colors::BtnFace);
    }
    canvas.font().assign(defaultFont());
    if (!enabled())
        canvas.font().setColor(tk::colors::BtnShadow);
    // The content is drawn as not pressed whatever the fill shows; the arrow below is what moves.
    drawContent(canvas, main, false, m_mouseIn);
    tk::Rect arrow = track;
    if (activeDown || m_menuTracked) {
        arrow.left = w - 13;
        arrow.top = 2;
    }
    drawDropDownArrow(canvas, arrow, tk::colors::BtnText);
}

void SkinMenuSpeedButton::paintNewStyleDefault(tk::Canvas& canvas)
{
    const int w = width();
    const int h = height();
    const bool bottom = m_trackPosition == TrackPosition::Bottom;
    const tk::Rect track = trackPart(w, h, bottom);
    const tk::Rect all { 0, 0, w, h };
    // The button without its track strip: the strip is cut off the bottom or the right side, and
    // the content stays inside the rest.
    tk::Rect rest = all;
    if (bottom)
        rest.bottom = track.top;
    else
        rest.right = track.left;
    const bool activeDown = m_mouseIn && m_down;
    // The divided look appears while the pointer is on a track-mode button. With the menu open the
    // track is pressed and the rest hovered; with the button down it is the other way round. In
    // all other cases the button is one piece.
    if (m_trackButtonMode && m_mouseIn) {
        if (m_menuTracked) {
            frameAndFill(canvas, rest, hotFrame, activeFill);
            frameAndFill(canvas, track, hotFrame, downFill);
        } else if (m_down) {
            frameAndFill(canvas, rest, hotFrame, downFill);
            frameAndFill(canvas, track, hotFrame, activeFill);
        } else {
            frameAndFill(canvas, rest, hotFrame, activeFill);
            frameAndFill(canvas, track, hotFrame, activeFill);
        }
    } else if (activeDown) {
        frameAndFill(canvas, all, hotFrame, downFill);
    } else if (m_mouseIn) {
        frameAndFill(canvas, all, hotFrame, activeFill);
    } else if (flat()) {
        canvas.brush().setColor(tk::colors::BtnFace);
        canvas.fillRect(all);
    } else {
        frameAndFill(canvas, all, darkerColor(tk::colors::BtnFace, 15), tk::colors::BtnFace);
    }
    canvas.font().assign(defaultFont());
    if (!enabled())
        canvas.font().setColor(tk::colors::BtnShadow);
    drawContent(canvas, rest, false, m_mouseIn);
    tk::Rect arrow = track;
    // In track mode the arrow moves for a press that opened the menu, not for one on the main
    // part. The whole rectangle shifts by 2, so its size stays the same.
    if (activeDown && (!m_trackButtonMode || m_menuTracked))
        arrow = arrow.translated(2, 2);
    drawDropDownArrow(canvas, arrow, tk::colors::BtnText);
}

// The flags come as active, then down, while SkinMenuButton's method of this name takes down first
// and hover second. Calls copied between the two classes must swap them.
void SkinMenuSpeedButton::drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool active, bool down)
{
    using namespace controlNames::sections;
    const std::string& name = skinDataName();
    // With the flag set but another section chosen, or the section chosen without the flag, the
    // drawing continues below.
    if (m_newStyle && name == resizeToolButton) {
        drawNewStyle(bitmap, active, down);
        return;
    }
    const bool stretchDrawing = isOneOf(name, { toolButton, bigToolButton });
    const bool nineDrawing = isOneOf(name, { resizeButton, resizeToolButton });
    if (!m_picture || (!stretchDrawing && !nineDrawing)) {
        // With the menu open, the whole button is drawn hovered and the track piece of the pressed
        // image is laid over it. Without a track rectangle or a pressed image there is nothing to
        // lay over, so the base drawing is used.
        if (m_menuTracked && m_trackButtonMode && !m_trackButtonRect.isEmpty() && !m_look.downSkinRect.isEmpty()) {
            // The paint's handler may delete the button or its store.
            const SectionWatch section(*this, skinData());
            SkinSpeedButton::drawStateImage(bitmap, m_look.activeSkinRect, true, false);
            if (section.intact() && m_picture) {
                const tk::Rect to = sectionTrackRect();
                const tk::Rect& pressed = m_look.downSkinRect;
                // The track is stored relative to the section, so the pressed image's corner is
                // added: a track from 60 to 75 with a pressed image at left 300 is read from 360
                // to 375.
                const tk::Rect from { m_trackButtonRect.left + pressed.left, m_trackButtonRect.top + pressed.top,
                    m_trackButtonRect.right + pressed.left, m_trackButtonRect.bottom + pressed.top };
                m_picture->draw(bitmap, to.left, to.top, from);
            }
            return;
        }
        SkinSpeedButton::drawStateImage(bitmap, rect, active, down);
        return;
    }
    // The state images of the main and the track part.
    const tk::Rect normal = m_look.skinRect;
    // Images missing from the skin fall back from down to active to normal, so a skin with just
    // the normal image draws it in each state.
    const tk::Rect activeRect = m_look.activeSkinRect.isEmpty() ? normal : m_look.activeSkinRect;
    const tk::Rect downRect = m_look.downSkinRect.isEmpty() ? activeRect : m_look.downSkinRect;
    // For the text alone: while the menu is open in track mode the track is what is pressed, and
    // the content stays unpressed.
    const bool downState = active && down && !(m_menuTracked && m_trackButtonMode);
    tk::Rect mainImage = normal;
    tk::Rect trackImage = normal;
    bool drawImage = true;
    // The open menu is tested first, because a press that is still held would otherwise show both
    // parts down.
    if (m_menuTracked && m_trackButtonMode) {
        mainImage = activeRect;
        trackImage = downRect;
    } else if (active && down) {
        mainImage = trackImage = downRect;
    } else if (active) {
        mainImage = trackImage = activeRect;
    } else if (flat()) {
        // An idle flat button gets no image, so what is already in the bitmap stays visible behind
        // content and marker.
        drawImage = false;
    }
    const int w = width();
    const int h = height();
    const auto build = [&](const tk::Rect& part, int partWidth) {
        return buildPartImage(*m_picture, part, m_section, m_stretch, stretchDrawing, partWidth, h);
    };
    if (drawImage) {
        // Built as two images at their own widths: 85 and 15 for a button 100 pixels wide. In
        // plain mode the main image covers the full width and trackImage is not used.
        if (m_trackButtonMode) {
            build(mainImage, w - trackPartSize)->draw(bitmap, 0, 0);
            build(trackImage, trackPartSize)->draw(bitmap, w - trackPartSize, 0);
        } else {
            build(mainImage, w)->draw(bitmap, 0, 0);
        }
    }
    tk::Canvas canvas(bitmap.dc());
    selectSkinFont(canvas, active, downState);
    drawContent(canvas, { 0, 0, w - trackPartSize, h }, downState, active);
    // Read back from the canvas after the skin font was selected, so that a drawn arrow gets the
    // same colour as the text.
    const tk::Color fontColor = canvas.font().color();
    drawMarker(canvas, bitmap, trackPart(w, h, false), fontColor, (active && down) || m_menuTracked, active);
}

void SkinMenuSpeedButton::drawNewStyle(Bitmap& bitmap, bool active, bool down)
{
    using namespace controlNames::sections;
    const bool bottom = m_trackPosition == TrackPosition::Bottom;
    const tk::Rect all { 0, 0, width(), height() };
    const tk::Rect track = trackPartRect();
    tk::Rect rest = all;
    if (bottom)
        rest.bottom = track.top;
    else
        rest.right = track.left;
    const auto sectionNamed = [this](std::string_view name) {
        return namedSectionAs<CustomControlData>(*skinData(), name);
    };
    // The tool section is preferred and the plain resizable one stands in for it. If the skin has
    // neither, nothing is drawn, text and marker included.
    const CustomControlData* main = sectionNamed(resizeToolButton);
    if (!main)
        main = sectionNamed(resizeButton);
    if (!main)
        return;
    // The track is drawn as a part of its own just while the button is active in track mode;
    // otherwise one image covers the whole button.
    const bool split = m_trackButtonMode && active;
    // Despite its name this is the area of the main image; the text goes into rest. Without a
    // track section, the main section is drawn twice, over the rest and over the strip. With one,
    // the main image covers the whole button and the track lies on top.
    tk::Rect textRect = split ? rest : all;
    const CustomControlData* trackSection = main;
    if (split) {
        if (const CustomControlData* own = sectionNamed(bottom ? hTrackToolButton : vTrackToolButton)) {
            trackSection = own;
            textRect = all;
        }
    }
    const bool downState = active && down && !(m_menuTracked && m_trackButtonMode);
    drawSection(bitmap, *main, textRect, downState, active);
    // Drawn after the main image, which may cover the strip. Its pressed state follows the open
    // menu and not the mouse button.
    if (split)
        drawSection(bitmap, *trackSection, track, m_menuTracked, active);
    tk::Canvas canvas(bitmap.dc());
    selectSkinFont(canvas, active, downState);
    drawContent(canvas, rest, downState, active);
    drawMarker(canvas, bitmap, track, canvas.font().color(), (active && down) || m_menuTracked, active);
}

void SkinMenuSpeedButton::drawSection(Bitmap& bitmap, const CustomControlData& section, const tk::Rect& rect, bool down,
    bool active)
{
    // Uses the section's own picture and not m_picture, since the sections drawn here are looked
    // up by name and may refer to a different picture.
    const Bitmap* picture = pictureAt(*skinData(), section.pictureIndex);
    if (!picture || rect.isEmpty() || section.skinRect.isEmpty())
        return;
    // A section that is not button data has one image, which then serves for every state.
    tk::Rect state = section.skinRect;
    if (const auto* button = dynamic_cast<const ButtonControlData*>(&section)) {
        const tk::Rect activeRect = button->activeSkinRect.isEmpty() ? section.skinRect : button->activeSkinRect;
        if (down && active)
            state = button->downSkinRect.isEmpty() ? activeRect : button->downSkinRect;
        else if (active)
            state = activeRect;
    }
    // The section is built at its final size in a temporary bitmap and then placed at the part's
    // corner, because the builder takes a size but no position.
    Bitmap image;
    image.setSize(rect.width(), rect.height());
    drawSectionImage(image, *picture, state, geometryOf(section), stretchOf(section), rect.width(), rect.height());
    image.draw(bitmap, rect.left, rect.top);
}

void SkinMenuSpeedButton::drawMarker(tk::Canvas& canvas, Bitmap& bitmap, const tk::Rect& rect, tk::Color fontColor, bool down,
    bool active)
{
    // The general arrow setting wins over the skin's marker, and the marker over the plain arrow.
    // The flat marker is not asked for here; the idle branch of paint does that.
    if (drawStandardArrow)
        drawArrowImage(canvas, rect, fontColor, static_cast<ArrowKind>(arrowType));
    else if (!m_menuMarkerRect.isEmpty())
        drawMenuMarker(bitmap, rect, false, down, active);
    else
        drawDropDownArrow(canvas, rect, m_menuTracked ? m_look.downFontColor : fontColor);
}

void SkinMenuSpeedButton::drawMenuMarker(Bitmap& bitmap, const tk::Rect& rect, bool flat, bool down, bool active)
{
    if (!m_picture)
        return;
    // Down goes before active and active before flat, so a pressed marker is chosen even when
    // several flags are set.
    const tk::Rect part = down ? m_menuMarkerDownRect
        : active               ? m_menuMarkerActiveRect
        : flat                 ? m_menuMarkerFlatRect
                               : m_menuMarkerRect;
    drawMarkerImage(bitmap, rect, *m_picture, part, m_menuMarkerTransparentColor);
}

// Copies one part of a picture, centred in the rectangle, and leaves out the pixels of the key
// colour. The part keeps its size, and one larger than the rectangle runs over its edges, because
// the copy is clipped to the target bitmap and not to the rectangle.
void drawMarkerImage(Bitmap& target, const tk::Rect& rect, const Bitmap& picture, const tk::Rect& part, tk::Color key)
{
    if (part.isEmpty())
        return;
    // In 64 bits: a skin's rectangles are any 32-bit values.
    using Wide = std::int64_t;
    const Wide partWidth = Wide(part.right) - part.left;
    const Wide partHeight = Wide(part.bottom) - part.top;
    // Centres with halves rounded down: in a box from 85 to 100 a part 7 wide starts at 85 + 7 - 3
    // = 89, leaving 4 pixels on each side.
    const Wide x0 = Wide(rect.left) + (Wide(rect.right) - rect.left) / 2 - partWidth / 2;
    const Wide y0 = Wide(rect.top) + (Wide(rect.bottom) - rect.top) / 2 - partHeight / 2;
    const Color keyColor = colorRefToColor(static_cast<std::uint32_t>(tk::colorToRgb(key)));
    // Only the pixels inside both the picture and the target are walked: a skin may give a part
    // far larger than its picture, which must not cost a step per pixel of the part.
    const Wide yBegin = std::max({ Wide(0), -Wide(part.top), -y0 });
    // The end is the smallest of the matching limits: a part 1000 high whose top is 60 in a
    // picture 64 high gives at most 4 rows. Where nothing overlaps, the end is not above the start
    // and the loops do not run.
    const Wide yEnd = std::min({ partHeight, picture.height() - Wide(part.top), target.height() - y0 });
    const Wide xBegin = std::max({ Wide(0), -Wide(part.left), -x0 });
    const Wide xEnd = std::min({ partWidth, picture.width() - Wide(part.left), target.width() - x0 });
    for (Wide y = yBegin; y < yEnd; ++y)
        for (Wide x = xBegin; x < xEnd; ++x) {
            const Color pixel = picture.pixel(int(part.left + x), int(part.top + y));
            // The top byte is masked off on both sides, so that the comparison depends on the
            // colour alone.
            if ((pixel & 0xFFFFFF) != (keyColor & 0xFFFFFF))
                target.setPixel(int(x0 + x), int(y0 + y), pixel);
        }
}

} // namespace skin
