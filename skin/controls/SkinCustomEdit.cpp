/*
 * Draws a skinned or plain look around the system's EDIT control, with an optional end button and
 * images beside the text. Frame and button lie in the non-client area: wmNcCalcSize reserves it,
 * wmNcPaint draws it, and wmNcHitTest gives its parts hit codes that return to wmNcMouse as mouse
 * messages. The side images lie in the client area, where the text is kept clear of them.
 * getSkinData refills m_look from the store and calcEditRects derives the window rectangles from
 * it, so both run again before geometry is used. Methods that run handlers watch for the edit's
 * deletion.
 */
#include "skin/controls/SkinCustomEdit.h"

#include "skin/controls/ButtonContent.h"
#include "skin/controls/SectionImage.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Color.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/GuiNames.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>

#include <windowsx.h>

namespace skin {

namespace {

constexpr UINT_PTR hoverTimer = 1;
// In milliseconds. The pointer's leaving is found by polling, so the hover look may outlast it by
// about a tenth of a second.
constexpr UINT hoverInterval = 100;
// Hit-test codes of the side images; the end button and the frame answer HTHSCROLL and
// HTVSCROLL, which no scroll bar of this window can mean.
constexpr LRESULT hitLeftImage = 104;
constexpr LRESULT hitRightImage = 105;

void frame(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color)
{
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(color);
    canvas.frameRect(rect);
}

void fill(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color)
{
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(color);
    canvas.fillRect(rect);
}

// The face of the end button of a stretched skin frame: the first of these sections found.
const ButtonControlData* buttonSection(const SkinData& data)
{
    for (std::string_view name : { controlNames::sections::editButton, std::string_view("combobutton"), std::string_view("resizebutton") })
        if (const auto* button = namedSectionAs<ButtonControlData>(data, name))
            return button;
    // Without a button section the stretched end button gets no face; its image is still drawn.
    return nullptr;
}

} // namespace

// The factory at the end lets a stream create the edit by its class name. The defaults of
// SkinDataName and DefaultColor repeat what the constructor sets, so a change to one must be made
// in both places.
const tk::ClassInfo& SkinCustomEdit::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::skinCustomEditClass), &CustomEdit::staticClassInfo(),
        {
            tk::property<SkinCustomEdit>("SkinDataName", &SkinCustomEdit::skinDataName, &SkinCustomEdit::setSkinDataName)
                .defaultValue(std::string(controlNames::sections::edit)),
            tk::property<SkinCustomEdit>("DefaultColor", &SkinCustomEdit::defaultColor, &SkinCustomEdit::setDefaultColor)
                .defaultValue(tk::colors::Window),
            tk::objectProperty<SkinCustomEdit>("DefaultFont", [](const SkinCustomEdit& e) { return &e.defaultFont(); }),
            tk::property<SkinCustomEdit>("UseSkinFont", &SkinCustomEdit::useSkinFont, &SkinCustomEdit::setUseSkinFont).defaultValue(true),
            tk::property<SkinCustomEdit>("DefaultWidth", &SkinCustomEdit::defaultWidth, &SkinCustomEdit::setDefaultWidth).defaultValue(0),
            tk::property<SkinCustomEdit>("DefaultHeight", &SkinCustomEdit::defaultHeight, &SkinCustomEdit::setDefaultHeight).defaultValue(0),
            tk::property<SkinCustomEdit>("ButtonMode", &SkinCustomEdit::buttonMode, &SkinCustomEdit::setButtonMode).defaultValue(false),
            tk::enumProperty<SkinCustomEdit>("Alignment", &SkinCustomEdit::alignment, &SkinCustomEdit::setAlignment, tk::guiNames().alignment)
                .defaultValue(0),
            tk::componentProperty<SkinCustomEdit>("Images", &SkinCustomEdit::images, &SkinCustomEdit::setImages),
            tk::property<SkinCustomEdit>("ButtonImageIndex", &SkinCustomEdit::buttonImageIndex, &SkinCustomEdit::setButtonImageIndex).defaultValue(-1),
            tk::property<SkinCustomEdit>("LeftImageIndex", &SkinCustomEdit::leftImageIndex, &SkinCustomEdit::setLeftImageIndex).defaultValue(-1),
            tk::property<SkinCustomEdit>("LeftImageHotIndex", &SkinCustomEdit::leftImageHotIndex, &SkinCustomEdit::setLeftImageHotIndex).defaultValue(-1),
            tk::property<SkinCustomEdit>("LeftImageDownIndex", &SkinCustomEdit::leftImageDownIndex, &SkinCustomEdit::setLeftImageDownIndex).defaultValue(-1),
            tk::property<SkinCustomEdit>("RightImageIndex", &SkinCustomEdit::rightImageIndex, &SkinCustomEdit::setRightImageIndex).defaultValue(-1),
            tk::property<SkinCustomEdit>("RightImageHotIndex", &SkinCustomEdit::rightImageHotIndex, &SkinCustomEdit::setRightImageHotIndex).defaultValue(-1),
            tk::property<SkinCustomEdit>("RightImageDownIndex", &SkinCustomEdit::rightImageDownIndex, &SkinCustomEdit::setRightImageDownIndex).defaultValue(-1),
            tk::eventProperty<SkinCustomEdit>("OnButtonClick", &SkinCustomEdit::onButtonClick),
            tk::eventProperty<SkinCustomEdit>("OnLeftButtonClick", &SkinCustomEdit::onLeftButtonClick),
            tk::eventProperty<SkinCustomEdit>("OnRightButtonClick", &SkinCustomEdit::onRightButtonClick),
            tk::eventProperty<SkinCustomEdit>("OnMouseEnter", &SkinCustomEdit::onMouseEnter),
            tk::eventProperty<SkinCustomEdit>("OnMouseLeave", &SkinCustomEdit::onMouseLeave),
        },
        [](tk::Component* owner) { return new SkinCustomEdit(owner); });
    return info;
}

SkinCustomEdit::SkinCustomEdit(tk::Component* owner)
    : CustomEdit(owner)
    , m_skinDataName(controlNames::sections::edit)
    , m_defaultColor(tk::colors::Window)
    , m_defaultFont(std::make_unique<tk::ControlFont>())
{
    tk::Font start;
    start.setName(L"Tahoma");
    start.setColor(tk::colors::Black);
    start.setHeight(13);
    setFont(start);
    m_defaultFont->assign(start);
    // Connected after the first assign, so setting up the default font does not call back into
    // copyDefaultFont. From here on a change to the default font reaches the edit's own font while
    // no skin is in use.
    m_defaultFont->onChange = [this](tk::GdiObject&) { copyDefaultFont(); };
    // The 20 is only a request: without a skin, and unless the edit fills its parent's height,
    // setBounds puts calcHeight() in its place.
    setBounds(left(), top(), width(), 20);
    setEditTransparent(true);
}

// The callback holds this, so it is cut before the members are destroyed.
SkinCustomEdit::~SkinCustomEdit() { m_defaultFont->onChange = nullptr; }

void SkinCustomEdit::copyDefaultFont()
{
    // A skin look takes the default font (with the skin's colours) when the skin is applied.
    if (!skinned())
        setFont(*m_defaultFont);
}

// Takes a fresh copy of the section's values into m_look. Index and look are cleared first, so a
// missing store, an unknown name or a section of another kind leaves -1 and an empty look. It is
// called again wherever the look matters, because the store's content may have changed since the
// last call.
void SkinCustomEdit::getSkinData()
{
    m_index = -1;
    m_look = {};
    const int index = findSection(m_skinData, m_skinDataName);
    const auto* entry = sectionAt<EditControlData>(m_skinData, index);
    if (!entry)
        return;
    m_index = index;
    m_look.picture = pictureAt(*m_skinData, entry->pictureIndex);
    m_look.skinRect = entry->skinRect;
    // A section without an active picture shows its normal one while hovered or focused.
    m_look.activeSkinRect = entry->activeSkinRect.isEmpty() ? entry->skinRect : entry->activeSkinRect;
    m_look.clientRect = entry->clientRect;
    m_look.leftOffset = entry->leftTopPoint.x;
    // The offset is the width of the right end, counted from the right edge: a picture 100 wide
    // with its right point at x 90 gives 10.
    m_look.rightOffset = entry->skinRect.width() - entry->rightTopPoint.x;
    m_look.font = entry->font;
    m_look.disabledFontColor = entry->disabledFontColor;
    m_look.activeFontColor = entry->activeFontColor;
    m_look.buttonRect = entry->buttonRect;
    m_look.activeButtonRect = entry->activeButtonRect;
    // The pressed button falls back to the active one. The disabled rectangle has no such fallback
    // and may stay empty, which paintSkinButton tests for.
    m_look.downButtonRect = entry->downButtonRect.isEmpty() ? entry->activeButtonRect : entry->downButtonRect;
    m_look.unenabledButtonRect = entry->unenabledButtonRect;
    m_look.stretchEffect = entry->stretchEffect;
}

// Hover and focus share one active look, so losing one of them while the other lasts leaves the
// picture as it is.
const tk::Rect& SkinCustomEdit::currentSkinRect() const
{
    return m_mouseIn || focused() ? m_look.activeSkinRect : m_look.skinRect;
}

void SkinCustomEdit::setTextColor(tk::Color color)
{
    // A font change handled by cmFontChanged sizes the edit anew, so an equal colour is not set
    // again.
    if (font().color() != color)
        font().setColor(color);
}

int SkinCustomEdit::skinCharset() const
{
    // The character set of the skin's texts goes before that of the default font, whichever font
    // supplies the letters.
    if (m_skinData && m_skinData->resourceStrData())
        return m_skinData->resourceStrData()->charset();
    return m_defaultFont->charset();
}

void SkinCustomEdit::setSkinData(SkinData* data)
{
    tk::replaceReference<SkinData>(*this, m_skinData, data);
    // At design time the store is only remembered, and the edit keeps its font and size.
    if (designing())
        return;
    // A skinned edit whose data goes away takes its default font and size back at once.
    if ((m_skinData && !m_skinData->empty()) || skinned())
        changeSkinData();
}

void SkinCustomEdit::loaded()
{
    CustomEdit::loaded();
    // The skin's texts name the character set of their language.
    if (m_skinData && m_skinData->resourceStrData())
        font().setCharset(m_skinData->resourceStrData()->charset());
}

void SkinCustomEdit::notification(tk::Component* component, tk::Operation operation)
{
    CustomEdit::notification(component, operation);
    if (operation != tk::Operation::Remove)
        return;
    // A store that goes takes the section with it: the edit forgets what it took from it at
    // once, as a handler may delete the store while the edit is busy.
    if (component == m_skinData) {
        // Cleared before getSkinData, which then finds no store and empties the look, picture
        // pointer included.
        m_skinData = nullptr;
        getSkinData();
    }
    if (component == m_images) {
        // Cleared before the areas are computed, so both become empty and the text gets the full
        // client width back.
        m_images = nullptr;
        calcSideImageAreas();
    }
}

// Applies the current section, or the default look when there is none. The order matters: the look
// is read first, the font is chosen from it, the size follows, the window is made anew with both,
// and only then are the rectangles computed and the frame drawn.
void SkinCustomEdit::changeSkinData()
{
    // The new font, size and window run handlers (OnResize, and OnExit as the focused window
    // goes) that may delete the edit: the change ends there.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    getSkinData();
    // The font is put together in a local copy and set once, so the edit goes through one font
    // change and not one for each attribute.
    tk::Font next;
    next.assign(*m_defaultFont);
    if (skinned() && m_useSkinFont) {
        selectSectionFont(next, m_look.font);
    }
    next.setCharset(skinCharset());
    if (skinned())
        next.setColor(focused() ? m_look.activeFontColor : m_look.font.color);
    setFont(next);
    if (!alive)
        return;
    if (!skinned()) {
        if (m_defaultWidth > 0)
            setBounds(left(), top(), m_defaultWidth, height());
        // The width set just before may already have run OnResize, so the watch is asked again.
        if (alive && m_defaultHeight > 0)
            setBounds(left(), top(), width(), m_defaultHeight);
    } else if (m_useSkinFont) {
        // With the skin's font the picture is not stretched in height, so the edit takes the
        // picture's height.
        setBounds(left(), top(), width(), m_look.skinRect.height());
    }
    if (!alive || !recreateWnd())
        return;
    // With a font of its own the edit's height comes from that font, which is measured here after
    // the window is new.
    if (!m_useSkinFont || !skinned())
        adjustHeight();
    if (!alive)
        return;
    calcEditRects();
    repaintFrame();
    if (m_images) {
        calcSideImageAreas();
        if (handleAllocated())
            InvalidateRect(handle(), nullptr, FALSE);
    }
}

void SkinCustomEdit::setDefaultColor(tk::Color color)
{
    if (color == m_defaultColor)
        return;
    m_defaultColor = color;
    if (handleAllocated())
        rePaintBuffered();
}

void SkinCustomEdit::setDefaultWidth(int width)
{
    m_defaultWidth = width;
    // Refreshes the look so that skinned() answers for the store as it is now. A width of 0 or
    // less is remembered but does not resize the edit.
    getSkinData();
    if (!skinned() && width > 0)
        setBounds(left(), top(), width, height());
}

void SkinCustomEdit::setDefaultHeight(int height)
{
    m_defaultHeight = height;
    getSkinData();
    if (!skinned() && height > 0 && m_useSkinFont)
        setBounds(left(), top(), width(), height);
    else
        adjustHeight();
}

void SkinCustomEdit::setButtonMode(bool mode)
{
    if (mode == m_buttonMode)
        return;
    m_buttonMode = mode;
    // A designer's edit takes the skin section of its kind.
    if (designing() && !hasState(tk::ComponentState::Loading))
        m_skinDataName = mode ? controlNames::sections::buttonEdit : controlNames::sections::edit;
    calcEditRects();
    // The end button takes room from the client area, which the new window measures for the new
    // mode.
    recreateWnd();
}

void SkinCustomEdit::setAlignment(tk::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    // The alignment is a style of the EDIT window, put in by createParams, so the window is made
    // anew.
    recreateWnd();
}

void SkinCustomEdit::setImages(tk::ImageListComponent* images)
{
    tk::replaceReference<tk::ImageListComponent>(*this, m_images, images);
    calcSideImageAreas();
    getSkinData();
    // The image height counts in calcHeight, so the height may have to change; with the skin's
    // font the picture alone decides it and nothing is adjusted.
    if (!skinned() || !m_useSkinFont)
        adjustHeight();
}

void SkinCustomEdit::setButtonImageIndex(int index)
{
    // The index is not checked here: the painting compares it with the list's count and leaves the
    // image out when it is out of range, so it may be set before the images are.
    m_buttonImageIndex = index;
    if (handleAllocated())
        repaintFrame();
}

void SkinCustomEdit::setLeftImageIndex(int index)
{
    m_left.index = index;
    calcSideImageAreas();
}

void SkinCustomEdit::setRightImageIndex(int index)
{
    m_right.index = index;
    calcSideImageAreas();
}

// The height the edit needs for its font and images. With text 13 high, images 16 high and a
// picture 24 high whose client part is 18, the skin look gives 16 + 6 = 22; the default look gives
// the larger of 15 and 16, plus 4 for the frame, 20.
int SkinCustomEdit::calcHeight()
{
    getSkinData();
    // The screen's DC is enough to measure the font, so this works before the edit has a window.
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font().handle());
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    // The old font goes back before the release, since the shared DC must not keep the edit's font
    // selected.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    const int imageHeight = m_images ? m_images->height() : 0;
    if (skinned())
        return std::max(static_cast<int>(metrics.tmHeight), imageHeight) + m_look.skinRect.height()
            - m_look.clientRect.height();
    return std::max(static_cast<int>(metrics.tmHeight) + 2, imageHeight) + 4;
}

void SkinCustomEdit::adjustHeight()
{
    const int wanted = calcHeight();
    // Goes straight to the base class, because the edit's own setBounds would choose a height by
    // its own rules and replace the wanted one.
    if (wanted != height())
        tk::CustomMaskEdit::setBounds(left(), top(), width(), wanted);
}

// The caller's height is often overruled: with the skin's font and a picture 22 high, a request
// for 100 by 40 ends as 100 by 22. The width is taken as given.
void SkinCustomEdit::setBounds(int left, int top, int width, int height)
{
    getSkinData();
    const bool fillsHeight = align() == tk::Align::Client || align() == tk::Align::Left || align() == tk::Align::Right;
    // The default look is as high as its font, unless it fills its parent's height (and
    // keeps the skin's font); a skin look is as high as the skin's picture with the skin's
    // font, else as its font needs.
    if (!skinned() && !fillsHeight)
        height = calcHeight();
    else if ((skinned() || !m_useSkinFont) && (width != this->width() || height != this->height()))
        height = skinned() && m_useSkinFont ? m_look.skinRect.height() : calcHeight();
    // OnResize may delete the edit.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    tk::CustomMaskEdit::setBounds(left, top, width, height);
    if (!alive)
        return;
    calcEditRects();
    repaintFrame();
}

// Computes the text area and the end button in window coordinates, with the origin at the window's
// top left corner and not the client's. Painting and hit testing both rely on these rectangles, so
// they must agree with the client area that wmNcCalcSize leaves.
void SkinCustomEdit::calcEditRects()
{
    getSkinData();
    if (skinned()) {
        const int skinWidth = m_look.skinRect.width();
        m_editRect = m_look.clientRect;
        // Keeps the distance to the right edge: with a picture 100 wide, a client part ending at
        // 95 and an edit 200 wide, the text area ends at 195.
        m_editRect.right = width() + m_look.clientRect.right - skinWidth;
        // For the same picture with a right offset of 20, a button from 82 to 98 starts past 80
        // and so moves by 100, to 182 to 198. One that starts before 80 stays where the picture
        // has it.
        m_buttonRect = m_buttonMode ? m_look.buttonRect : tk::Rect {};
        // A button in the right part of the picture keeps its distance to the right edge.
        if (m_buttonRect.left >= skinWidth - m_look.rightOffset)
            m_buttonRect = m_buttonRect.translated(width() - skinWidth, 0);
        // With a font of its own the edit may be higher or lower than the picture, so the lower
        // edges move by the difference while the upper ones stay.
        if (!m_useSkinFont) {
            m_editRect.bottom += height() - m_look.skinRect.height();
            m_buttonRect.bottom += height() - m_look.skinRect.height();
        }
        return;
    }
    // The default button is a square as wide as the edit is high. At 120 by 20 it runs from 100 to
    // 120, and the text area from 2 to 98, inside the frame's two lines.
    m_buttonRect = m_buttonMode ? tk::Rect { width() - height(), 0, width(), height() } : tk::Rect {};
    const int right = m_buttonMode ? m_buttonRect.left : width();
    m_editRect = { 2, 2, right - 2, height() - 2 };
}

void SkinCustomEdit::createParams(tk::CreateParams& params)
{
    CustomEdit::createParams(params);
    params.exStyle &= ~static_cast<DWORD>(WS_EX_TRANSPARENT);
    // No system border is wanted, as the frame is drawn by wmNcPaint in the room wmNcCalcSize
    // leaves for it. The old alignment bits go too, so that the one set below does not mix with
    // them.
    params.style &= ~static_cast<DWORD>(WS_BORDER | ES_LEFT | ES_RIGHT | ES_CENTER);
    // Left alignment needs no case: ES_LEFT is zero, the absence of the other two.
    if (m_alignment == tk::Alignment::Right)
        params.style |= ES_RIGHT;
    else if (m_alignment == tk::Alignment::Center)
        params.style |= ES_CENTER;
}

void SkinCustomEdit::createHandle()
{
    // The new window's first messages run handlers (OnResize) that may delete the edit.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    CustomEdit::createHandle();
    if (!alive)
        return;
    // The window took its first non-client size before it was ours: it is measured again,
    // so that the frame lies outside the client area.
    SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The text's rectangle is held by the EDIT window itself, so a new window has to be told it
    // again.
    calcSideImageAreas();
}

// The room for text in client coordinates, with a gap of 2 pixels beside an image. With images 16
// wide on both sides of a client 100 wide the text runs from 18 to 82.
tk::Rect SkinCustomEdit::textRect() const
{
    tk::Rect rect { 0, 0, clientWidth(), clientHeight() };
    if (m_images && m_left.index >= 0)
        rect.left += m_images->width() + 2;
    if (m_images && m_right.index >= 0)
        rect.right -= m_images->width() + 2;
    return rect;
}

// Places the side images at the two ends of the client area and tells the EDIT control to keep its
// text between them. Before there is a window only the rectangles are set, and createHandle calls
// this again.
void SkinCustomEdit::calcSideImageAreas()
{
    const tk::Rect client { 0, 0, clientWidth(), clientHeight() };
    m_left.rect = m_images && m_left.index >= 0 ? tk::Rect { 0, 0, m_images->width(), client.bottom } : tk::Rect {};
    m_right.rect = m_images && m_right.index >= 0
        ? tk::Rect { client.right - m_images->width(), 0, client.right, client.bottom }
        : tk::Rect {};
    if (!handleAllocated())
        return;
    const tk::Rect text = textRect();
    RECT rect { text.left, text.top, text.right, text.bottom };
    // EM_SETRECTNP does not redraw, unlike EM_SETRECT, so callers that need the change on screen
    // at once invalidate or repaint themselves.
    SendMessageW(handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}

void SkinCustomEdit::repaintFrame()
{
    if (!parent() || hasState(tk::ComponentState::Loading) || !handleAllocated())
        return;
    // A wParam of 1 stands for the whole frame rather than an update region. The message is sent,
    // not posted, so wmNcPaint has drawn the frame when this returns.
    SendMessageW(handle(), WM_NCPAINT, 1, 0);
    rePaintBuffered();
}

void SkinCustomEdit::rePaintBuffered()
{
    if (enabled() || designing()) {
        CustomEdit::rePaintBuffered();
        return;
    }
    // Disabled: the text is painted by the edit itself.
    InvalidateRect(handle(), nullptr, FALSE);
}

// Paints the default look: an outer line, an inner line in the given colour, the filling and, in
// button mode, the end button over it. buttonOffset is the number of pixels the frame stops short
// of the right edge to make room for the button.
void SkinCustomEdit::paintFrameInto(tk::Canvas& canvas, int buttonOffset, tk::Color inner)
{
    const tk::Rect outer { 0, 0, width() - buttonOffset, height() };
    frame(canvas, outer, tk::colors::BtnShadow);
    frame(canvas, outer.inflated(-1, -1), inner);
    fill(canvas, outer.inflated(-2, -2), m_defaultColor);
    if (!m_buttonMode)
        return;
    const bool hot = m_buttonActive;
    const tk::Color frameColor = hot ? buttonLook::hotFrame : tk::colors::BtnShadow;
    // The pressed colour needs the pointer on the button as well, so a held button looks released
    // while the pointer is off it.
    const tk::Color fillColor = m_buttonDown && hot ? buttonLook::downFill : hot ? buttonLook::activeFill : tk::colors::BtnFace;
    frame(canvas, m_buttonRect, frameColor);
    fill(canvas, m_buttonRect.inflated(-1, -1), fillColor);
    if (m_images && m_buttonImageIndex >= 0 && m_buttonImageIndex < m_images->count()) {
        const int x = m_buttonRect.left + (m_buttonRect.width() - m_images->width()) / 2;
        const int y = m_buttonRect.top + (m_buttonRect.height() - m_images->height()) / 2;
        m_images->list().draw(canvas, x, y, m_buttonImageIndex, enabled());
    }
}

void SkinCustomEdit::paintWholeFrame(Bitmap& buffer, tk::Color inner)
{
    // At least one pixel each way, so that an edit of zero size still has a bitmap to draw on.
    buffer.setSize(std::max(1, width()), std::max(1, height()));
    // At 120 wide with a button starting at 100 the offset is 19, so the frame ends at 101 and
    // shares one column with the button.
    if (skinned())
        paintSkinFrameInto(buffer, !m_useSkinFont);
    else
        // The frame ends where the end button starts, which overlaps it by one pixel.
        paintFrameInto(buffer.canvas(), m_buttonMode ? width() - m_buttonRect.left - 1 : 0, inner);
}

// Draws the picture of the whole window, text area included, in one copy. A caller that must keep
// the text on screen clips that area out of the DC first, as wmNcPaint does.
void SkinCustomEdit::paintFrame(HDC dc)
{
    Bitmap buffer;
    paintWholeFrame(buffer, color());
    buffer.draw(dc, 0, 0);
}

void SkinCustomEdit::paintSkinFrameInto(Bitmap& buffer, bool stretched)
{
    // The default colour lies under everything, so it shows wherever the skin's picture is missing
    // or lets it through.
    buffer.clear(toolkitColorToColor(m_defaultColor, 255));
    const tk::Rect& part = currentSkinRect();
    if (m_look.picture) {
        if (stretched) {
            createStretchImage(buffer, *m_look.picture, part, m_look.clientRect, true);
        } else {
            Bitmap strip;
            // Left and right ends keep their widths and the middle is fitted to the edit's width.
            // The height stays that of the picture, which the edit has when it uses the skin's
            // font.
            createHorizontalSkinImage(strip, *m_look.picture, part, m_look.leftOffset, m_look.rightOffset, width(),
                m_look.stretchEffect);
            strip.draw(buffer, 0, 0);
        }
    }
    if (m_buttonMode)
        paintSkinButton(buffer, stretched);
}

void SkinCustomEdit::paintSkinButton(Bitmap& buffer, bool stretched)
{
    if (m_buttonRect.isEmpty())
        return;
    if (stretched) {
        // The picture's button does not stretch: the face comes from a button section.
        const ButtonControlData* button = buttonSection(*m_skinData);
        const auto& pictures = m_skinData->pictures();
        // The picture index comes from the skin's data, so it is checked against the list before
        // use.
        if (button && button->pictureIndex >= 0 && button->pictureIndex < static_cast<int>(pictures.size())) {
            tk::Rect part = button->skinRect;
            if (m_buttonActive && !button->activeSkinRect.isEmpty())
                part = button->activeSkinRect;
            // Comes after the active test so that it overrides it: while the button is pressed
            // under the pointer the pressed picture wins.
            if (m_buttonDown && m_buttonActive && !button->downSkinRect.isEmpty())
                part = button->downSkinRect;
            // The section's own nine parts, its corner points moved by the growth to the button's size.
            Bitmap face;
            drawSectionImage(face, *pictures[static_cast<size_t>(button->pictureIndex)], part, geometryOf(*button),
                stretchOf(*button), m_buttonRect.width(), m_buttonRect.height());
            face.draw(buffer, m_buttonRect.left, m_buttonRect.top);
        }
    } else if (m_look.picture) {
        tk::Rect part;
        // Disabled goes before pressed and pressed before active. A skin without a disabled
        // picture falls through to the other tests.
        if (!enabled() && !m_look.unenabledButtonRect.isEmpty())
            part = m_look.unenabledButtonRect;
        else if (m_buttonDown && m_buttonActive)
            part = m_look.downButtonRect;
        else if (m_buttonActive)
            part = m_look.activeButtonRect;
        // The normal button is part of the frame's picture.
        if (!part.isEmpty())
            m_look.picture->draw(buffer, m_buttonRect.left, m_buttonRect.top, part);
    }
    if (m_images && m_buttonImageIndex >= 0 && m_buttonImageIndex < m_images->count()) {
        const int x = m_buttonRect.left + (m_buttonRect.width() - m_images->width()) / 2;
        const int y = m_buttonRect.top + (m_buttonRect.height() - m_images->height()) / 2;
        m_images->list().draw(buffer.canvas(), x, y, m_buttonImageIndex, enabled());
    }
}

// Paints the background behind the text in client coordinates, from the same picture the frame
// uses, so that the two meet without a seam at the edge of the client area.
void SkinCustomEdit::paintSkinClient(HDC dc)
{
    const int width = m_editRect.width();
    const int height = m_editRect.height();
    if (width <= 0 || height <= 0)
        return;
    tk::Canvas canvas(dc);
    fill(canvas, { 0, 0, clientWidth(), clientHeight() }, m_defaultColor);
    if (!m_look.picture)
        return;
    const tk::Rect& skin = currentSkinRect();
    const tk::Rect& client = m_look.clientRect;
    const tk::Rect part { skin.left + client.left, skin.top + client.top, skin.left + client.right, skin.top + client.bottom };
    // The parts of the fixed ends that reach into the client area. With a left offset of 10 and a
    // client part starting at 4, 6 pixels are left; with a right offset of 20, a client part
    // ending at 95 and a picture 100 wide, 15 are. Ends that lie wholly in the frame give 0.
    const int leftWidth = std::max(0, m_look.leftOffset - client.left);
    const int rightWidth = std::max(0, client.right + m_look.rightOffset - m_look.skinRect.width());
    Bitmap strip;
    createHorizontalSkinImage(strip, *m_look.picture, part, leftWidth, rightWidth, width, m_look.stretchEffect);
    // With the skin's font the strip already has the height of the text area; otherwise it is
    // stretched to it.
    if (m_useSkinFont)
        strip.draw(dc, 0, 0);
    else
        strip.draw(dc, tk::Rect { 0, 0, width, height });
}

void SkinCustomEdit::wmNcPaint(tk::Message& message)
{
    calcEditRects();
    HDC dc = GetWindowDC(handle());
    // GetWindowDC counts from the window's corner, as m_editRect does. The text area is left out
    // so that the frame's copy does not wipe the text.
    ExcludeClipRect(dc, m_editRect.left, m_editRect.top, m_editRect.right, m_editRect.bottom);
    paintFrame(dc);
    ReleaseDC(handle(), dc);
    message.result = 0;
    // In the default look with an end button the client area reaches 2 pixels past the area left
    // out above, so the frame has drawn over them and the client must be painted again.
    if (!designing())
        rePaintBuffered();
}

void SkinCustomEdit::paintClientBackground(HDC dc)
{
    if (clientWidth() <= 0 || clientHeight() <= 0)
        return;
    calcEditRects();
    if (skinned()) {
        paintSkinClient(dc);
        tk::Canvas canvas(dc);
        drawSideImages(canvas);
        return;
    }
    // The whole client area: with the end button it reaches 2 pixels past the text area.
    tk::Canvas canvas(dc);
    fill(canvas, { 0, 0, clientWidth(), clientHeight() }, m_defaultColor);
    drawSideImages(canvas);
}

void SkinCustomEdit::drawSideImages(tk::Canvas& canvas)
{
    if (!m_images)
        return;
    if (m_left.index >= 0)
        drawSideImage(canvas, m_left);
    if (m_right.index >= 0)
        drawSideImage(canvas, m_right);
}

void SkinCustomEdit::drawSideImage(tk::Canvas& canvas, const SideButton& side)
{
    const int count = m_images->count();
    const auto valid = [count](int index) { return index >= 0 && index < count; };
    int index = side.index;
    // The pressed image shows only while the pointer is still over the side, and then the hot one
    // gets its turn. An index outside the list for either state falls back to the next choice and
    // in the end to the normal image.
    if (side.down && side.mouseIn && valid(side.downIndex))
        index = side.downIndex;
    else if (side.mouseIn && valid(side.hotIndex))
        index = side.hotIndex;
    if (!valid(index))
        return;
    // Centred in height, but an image taller than the client starts at the top: for a client 16
    // high and an image 24 high the middle gives -4, which becomes 0.
    const int y = std::max(side.rect.top, side.rect.top + side.rect.height() / 2 - m_images->height() / 2);
    m_images->list().draw(canvas, side.rect.left, y, index, enabled());
}

void SkinCustomEdit::wmPaint(tk::Message& message)
{
    if (enabled() || designing()) {
        CustomEdit::wmPaint(message);
        return;
    }
    PAINTSTRUCT paint {};
    // A caller may pass its own DC in wParam. It is then drawn into as it is, and BeginPaint and
    // EndPaint, which belong together, are both left out.
    HDC dc = message.wParam ? reinterpret_cast<HDC>(message.wParam) : BeginPaint(handle(), &paint);
    paintDisabledText(dc);
    if (!message.wParam)
        EndPaint(handle(), &paint);
}

// Draws a disabled edit's client area in full: background, side images and text go into a bitmap
// that is copied in one step. The text is laid out by hand here, since the EDIT control does not
// take part.
void SkinCustomEdit::paintDisabledText(HDC dc)
{
    tk::Bitmap buffer;
    buffer.setSize(std::max(1, clientWidth()), std::max(1, clientHeight()));
    tk::Canvas& canvas = buffer.canvas();
    paintClientBackground(canvas.handle());
    // Where the enabled edit shows its text: clear of the side images.
    const tk::Rect r = textRect();
    canvas.font().assign(*m_defaultFont);
    canvas.font().setColor(skinned() ? m_look.disabledFontColor : tk::colors::GrayText);
    if (skinned() && m_useSkinFont) {
        selectSectionFont(canvas, m_look.font);
    }
    canvas.font().setCharset(skinCharset());
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    // A password edit shows one password character for each character of the text, so the content
    // stays hidden when disabled too.
    const std::wstring content = passwordChar() ? std::wstring(text().size(), passwordChar()) : text();
    const int textWidth = canvas.textWidth(content);
    int x = r.left + 2;
    // In a text area from 0 to 100 a text 40 wide starts at 59 when aligned right, at 31 when
    // centred and at 2 when aligned left.
    if (m_alignment == tk::Alignment::Right)
        x = r.right - 1 - textWidth;
    else if (m_alignment == tk::Alignment::Center)
        x = r.left + 1 + r.width() / 2 - textWidth / 2;
    canvas.textRect(r, x, r.top, content);
    tk::Canvas target(dc);
    target.draw(0, 0, buffer);
}

// Draws the edit with the given content, in place of its own text, onto another canvas at x, y. It
// needs no window: frame, side margins and alignment are worked out in window coordinates from the
// edit's size, so m_editRect serves here and not textRect.
void SkinCustomEdit::paintSkinTo(tk::Canvas& canvas, int x, int y, const std::wstring& content)
{
    calcEditRects();
    // The frame as the window paints it (without the end button nothing is taken off), its
    // inner line in the button face colour of a picture.
    Bitmap buffer;
    paintWholeFrame(buffer, tk::colors::BtnFace);
    tk::Rect text = m_editRect;
    if (m_images && m_left.index >= 0)
        text.left += m_images->width() + 2;
    if (m_images && m_right.index >= 0)
        text.right -= m_images->width() + 2;
    tk::Canvas& target = buffer.canvas();
    target.font().assign(*m_defaultFont);
    if (skinned() && m_useSkinFont) {
        selectSectionFont(target, m_look.font);
        target.font().setColor(m_look.font.color);
    }
    target.brush().setStyle(tk::BrushStyle::Clear);
    const int textWidth = target.textWidth(content);
    int left = text.left + 2;
    if (m_alignment == tk::Alignment::Right)
        left = text.right - textWidth;
    else if (m_alignment == tk::Alignment::Center)
        left = text.left + 2 + text.width() / 2 - textWidth / 2;
    target.textRect(text, left, text.top, content);
    buffer.draw(canvas, x, y);
}

void SkinCustomEdit::wmSize(tk::Message& message)
{
    // OnResize may delete the edit.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    CustomEdit::wmSize(message);
    if (!alive)
        return;
    // Both sets of rectangles hang on the new size, so they are renewed before the frame is drawn.
    calcEditRects();
    calcSideImageAreas();
    repaintFrame();
}

void SkinCustomEdit::wmSetFocus(tk::Message& message)
{
    // OnEnter may delete the edit, or its parent with the edit's window.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    CustomEdit::wmSetFocus(message);
    if (!alive || !handleAllocated())
        return;
    repaintFrame();
    // With the pointer inside, mouseEnter has already set the active colour.
    if (skinned() && !m_mouseIn)
        setTextColor(m_look.activeFontColor);
    // Follows the colour change, which goes through the font, so that the text keeps clear of the
    // side images afterwards.
    calcSideImageAreas();
    InvalidateRect(handle(), nullptr, FALSE);
}

void SkinCustomEdit::wmKillFocus(tk::Message& message)
{
    // OnExit may delete the edit, or its parent with the edit's window.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    CustomEdit::wmKillFocus(message);
    if (!alive || !handleAllocated())
        return;
    repaintFrame();
    // While the pointer is inside the active colour stays, and mouseLeave takes it back later.
    if (skinned() && !m_mouseIn)
        setTextColor(m_look.font.color);
    calcSideImageAreas();
    InvalidateRect(handle(), nullptr, FALSE);
}

bool SkinCustomEdit::needsHoverTracking() const
{
    // Someone listens for the mouse, or the look depends on it. Without either no timer
    // runs, as in a plain default-look field.
    if (onMouseEnter || onMouseLeave || m_buttonMode || m_images)
        return true;
    // getSkinData fills the active rectangle from the normal one when the skin names none, so it
    // is empty only when both are.
    return skinned() && (!m_look.activeSkinRect.isEmpty() || m_look.font.color != m_look.activeFontColor);
}

// Runs at the first hit test after the pointer arrives. An edit that already has the focus shows
// the active look, so only the flag and the handler matter there.
void SkinCustomEdit::mouseEnter()
{
    m_mouseIn = true;
    if (skinned() && !focused()) {
        setTextColor(m_look.activeFontColor);
        calcSideImageAreas();
        repaintFrame();
    }
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    onMouseEnter(this);
    // The timer starts after the handler, which may have deleted the edit or taken its window
    // away. Starting it again under the same id would replace the old one and not add a second.
    if (alive && needsHoverTracking() && handleAllocated())
        SetTimer(handle(), hoverTimer, hoverInterval, nullptr);
}

// Undoes what hovering did. The normal colour and picture come back only without the focus, while
// the end button and the side images lose their hover state either way.
void SkinCustomEdit::mouseLeave()
{
    m_mouseIn = false;
    if (skinned() && !focused()) {
        setTextColor(m_look.font.color);
        calcSideImageAreas();
        repaintFrame();
    }
    if (m_buttonDown || m_buttonActive) {
        m_buttonDown = false;
        m_buttonActive = false;
        repaintFrame();
    }
    for (SideButton* side : { &m_left, &m_right }) {
        if (side->mouseIn) {
            side->mouseIn = false;
            rePaintBuffered();
        }
    }
    // The handler comes last, as it may delete the edit and nothing after it touches a member.
    onMouseLeave(this);
}

void SkinCustomEdit::wmTimer(tk::Message& message)
{
    if (message.wParam != hoverTimer) {
        CustomEdit::wmTimer(message);
        return;
    }
    POINT cursor {};
    GetCursorPos(&cursor);
    // The window under the pointer is compared, so the frame and the end button count as inside,
    // while another window lying over the edit counts as outside.
    if (WindowFromPoint(cursor) != handle()) {
        // Stopped before mouseLeave, whose handler may delete the edit; the next mouseEnter starts
        // the timer again.
        KillTimer(handle(), hoverTimer);
        mouseLeave();
    }
}

void SkinCustomEdit::wmDestroy(tk::Message& message)
{
    KillTimer(handle(), hoverTimer);
    // A window made anew must see the pointer enter again, since that is what starts its hover
    // timer.
    m_mouseIn = false;
    CustomEdit::wmDestroy(message);
}

void SkinCustomEdit::setButtonActive(bool active)
{
    // This is called at every mouse move over a button edit, so the frame is painted only when the
    // state really changes.
    if (active == m_buttonActive)
        return;
    m_buttonActive = active;
    repaintFrame();
}

// Decides what lies under the pointer, and with that where the next mouse message goes. The system
// asks this before it sends a mouse message, which makes it the place to notice the pointer's
// arrival. Side images are tried first, then the end button, then the frame; what is left goes to
// the base class.
void SkinCustomEdit::wmNcHitTest(tk::Message& message)
{
    if (designing()) {
        CustomEdit::wmNcHitTest(message);
        return;
    }
    // OnMouseEnter may delete the edit; the hit test then answers nowhere.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    if (!m_mouseIn)
        mouseEnter();
    if (!alive) {
        message.result = HTNOWHERE;
        return;
    }
    // The macros keep the sign, as screen coordinates are negative on a monitor left of or above
    // the main one.
    POINT point { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
    ScreenToClient(handle(), &point);
    if (m_images) {
        const auto hit = [&](SideButton& side, LRESULT code) {
            if (side.index < 0 || !side.rect.contains({ point.x, point.y }))
                return false;
            if (!side.mouseIn) {
                side.mouseIn = true;
                rePaintBuffered();
            }
            message.result = code;
            return true;
        };
        if (hit(m_left, hitLeftImage) || hit(m_right, hitRightImage))
            return;
        // Reached when neither image was hit: both lose their hover state.
        for (SideButton* side : { &m_left, &m_right }) {
            if (side->mouseIn) {
                side->mouseIn = false;
                rePaintBuffered();
            }
        }
    }
    if (m_buttonMode) {
        calcEditRects();
        // The point is relative to the client area and the rectangles to the window, so the
        // client's origin is added: in the default look client x 98 becomes 100, the first column
        // of the button of an edit 120 wide.
        const tk::Point inWindow = skinned()
            ? tk::Point { point.x + m_look.clientRect.left, point.y + m_look.clientRect.top }
            : tk::Point { point.x + 2, point.y + 2 };
        if (m_buttonRect.contains(inWindow)) {
            message.result = HTHSCROLL;
            return;
        }
        if (!m_editRect.contains(inWindow)) {
            message.result = HTVSCROLL;
            return;
        }
    }
    CustomEdit::wmNcHitTest(message);
}

// Turns the hit codes of wmNcHitTest, which come in wParam, into presses and clicks. Codes handled
// here return before the base class, so the system does not take HTHSCROLL and HTVSCROLL for real
// scroll bars and start tracking them.
void SkinCustomEdit::wmNcMouse(tk::Message& message)
{
    // The focus taken at a press runs OnEnter, which may delete the edit.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    const LRESULT code = static_cast<LRESULT>(message.wParam);
    const bool sideCode = m_images && (code == hitLeftImage || code == hitRightImage);
    // For other codes this names the right side, but it is used only where sideCode holds.
    SideButton& side = code == hitLeftImage ? m_left : m_right;
    switch (message.msg) {
    case WM_NCLBUTTONDOWN:
    // The second press of a fast pair arrives as a double-click message and is treated as a press,
    // so quick clicks each show the pressed state.
    case WM_NCLBUTTONDBLCLK:
        if (sideCode) {
            side.down = true;
            if (!focused())
                setFocus();
            if (alive)
                rePaintBuffered();
            return;
        }
        if (m_buttonMode && code == HTHSCROLL) {
            m_buttonDown = true;
            repaintFrame();
            return;
        }
        // The frame of a button edit: no scroll bar to track.
        if (m_buttonMode && code == HTVSCROLL)
            return;
        break;
    case WM_NCLBUTTONUP:
        // A release counts as a click only when the side was pressed before; the state is cleared
        // and shown before the handler runs.
        if (sideCode && side.down) {
            side.down = false;
            rePaintBuffered();
            if (code == hitLeftImage)
                onLeftButtonClick(this);
            else
                onRightButtonClick(this);
            return;
        }
        if (m_buttonMode && code == HTHSCROLL) {
            m_buttonDown = false;
            repaintFrame();
            // The end button takes the focus at the release, before its handler, whereas a side
            // image takes it at the press. Either can run OnEnter, hence the watch before going
            // on.
            if (!focused())
                setFocus();
            if (alive)
                onButtonClick(this);
            return;
        }
        break;
    case WM_NCMOUSEMOVE:
        if (m_buttonMode) {
            // Any other code means the pointer has moved off the button to another part of the
            // frame, so the highlight goes out.
            setButtonActive(code == HTHSCROLL);
            if (code == HTHSCROLL)
                return;
        }
        break;
    default:
        break;
    }
    CustomEdit::wmNcMouse(message);
}

void SkinCustomEdit::wndProc(tk::Message& message)
{
    switch (message.msg) {
    case WM_MOUSEMOVE: {
        // OnMouseMove may delete the edit.
        const tk::ComponentWatch<SkinCustomEdit> alive(this);
        CustomEdit::wndProc(message);
        // A client-area move means the pointer is not on the end button, which lies in the
        // non-client area.
        if (alive && m_buttonMode)
            setButtonActive(false);
        return;
    }
    // A request to draw the frame into the sender's DC, answered with a special result; without a
    // DC it is left to the base class. Nothing is clipped here, so the text area is filled with
    // the frame's picture.
    case msg::PaintIntoDc:
        if (!message.wParam)
            break;
        calcEditRects();
        paintFrame(reinterpret_cast<HDC>(message.wParam));
        message.result = msg::PaintedIntoDc;
        return;
    case msg::PaintIntoDc2:
        // The key in lParam marks the request as meant for this protocol, and the same key goes
        // back as the answer, even when no DC was given.
        if (message.lParam != msg::PaintIntoDc2Key) {
            CustomEdit::wndProc(message);
            return;
        }
        if (message.wParam) {
            HDC dc = reinterpret_cast<HDC>(message.wParam);
            calcEditRects();
            // The DC belongs to the sender, so the clip that leaves out the text area is taken off
            // again after the frame is drawn.
            const int saved = SaveDC(dc);
            ExcludeClipRect(dc, m_editRect.left, m_editRect.top, m_editRect.right, m_editRect.bottom);
            paintFrame(dc);
            RestoreDC(dc, saved);
        }
        message.result = msg::PaintIntoDc2Key;
        return;
    default:
        break;
    }
    CustomEdit::wndProc(message);
}

void SkinCustomEdit::wmNcCalcSize(tk::Message& message)
{
    // Whichever form wParam announces, lParam points at the window's rectangle first:
    // NCCALCSIZE_PARAMS begins with it. It is shrunk in place to the client area, and the base
    // class is not asked, so no system border is added.
    RECT& rect = *reinterpret_cast<RECT*>(message.lParam);
    getSkinData();
    if (skinned()) {
        const tk::Rect& client = m_look.clientRect;
        rect.left += client.left;
        rect.top += client.top;
        // With a client part ending at 95 in a picture 100 wide the right edge moves in by 5,
        // whatever the window's width.
        rect.right += client.right - m_look.skinRect.width();
        rect.bottom += client.bottom - m_look.skinRect.height();
        message.result = 0;
        return;
    }
    rect.left += 2;
    rect.top += 2;
    // rect.top has already moved down by 2, so an edit 20 high gives 18 + 2 = 20: at 120 wide the
    // client ends at 100, where calcEditRects starts the button.
    rect.right -= m_buttonMode ? (rect.bottom - rect.top) + 2 : 2;
    rect.bottom -= 2;
    message.result = 0;
}

void SkinCustomEdit::cmFontChanged(tk::Message& message)
{
    // The new size runs OnResize, which may delete the edit.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    CustomEdit::cmFontChanged(message);
    if (!alive)
        return;
    if (hasState(tk::ComponentState::Loading) && designing())
        return;
    // The default look follows the font's height, and so does a skin look without the
    // skin's font; with it the skin's picture gives the height.
    getSkinData();
    if (skinned() && !m_useSkinFont) {
        adjustHeight();
        return;
    }
    // Passing the present size lets setBounds choose the height by its own rules and then renew
    // the rectangles and the frame.
    setBounds(left(), top(), width(), height());
    // The EDIT control of a default-look edit with a font of its own is made anew for the
    // new font, as one made with it would be.
    if (alive && !skinned() && !m_useSkinFont && handleAllocated())
        recreateWnd();
}

void SkinCustomEdit::cmColorChanged(tk::Message& message)
{
    CustomEdit::cmColorChanged(message);
    // The control's colour is the inner line of the frame.
    repaintFrame();
}

void SkinCustomEdit::cmEnabledChanged(tk::Message& message)
{
    // Disabling the focused edit moves the focus away, and OnExit may delete the edit.
    const tk::ComponentWatch<SkinCustomEdit> alive(this);
    CustomEdit::cmEnabledChanged(message);
    // wmPaint has separate ways for the enabled and the disabled edit, so the whole client area is
    // painted again after the switch.
    if (alive && handleAllocated())
        InvalidateRect(handle(), nullptr, TRUE);
}

} // namespace skin
