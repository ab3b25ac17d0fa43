/*
 * Draws a check box or radio button and turns mouse, Space and accelerator input into changes of
 * its checked state. Input ends in toggle or setState, which store the state, repaint, clear the
 * rest of the group and then fire onClick. Painting rereads the skin section into member copies,
 * works out the placement from them, and lets render choose the flat, plain framed or skinned
 * framed look. Handlers run along the way may delete the box, so a watch is taken before such
 * calls and checked before members are touched again.
 */
#include "skin/controls/SkinCheckRadioBox.h"

#include "skin/controls/ButtonContent.h"
#include "skin/controls/GroupWalk.h"
#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/EffectBitmap.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Messages.h"
#include "toolkit/gui/ShortCut.h"
#include "toolkit/gui/Timer.h"

#include <algorithm>

namespace skin {

const tk::ClassInfo& SkinCheckRadioBox::staticClassInfo()
{
    using namespace controlNames;
    using C = SkinCheckRadioBox;
    // The defaults given for Flat, UseSkinFontColor and ImageIndex equal the member initialisers
    // in the class, so change both together.
    static const tk::ClassInfo info(std::string(checkRadioBoxClass), &SkinCustomControl::staticClassInfo(),
        {
            tk::property<C>("WordWrap", &C::wordWrap, &C::setWordWrap).defaultValue(false),
            tk::property<C>("AllowGrayed", &C::allowGrayed, &C::setAllowGrayed).defaultValue(false),
            tk::enumProperty<C>("State", &C::state, &C::setState, checkStateNames()).defaultValue(0),
            tk::componentProperty<C>("Images", &C::images, &C::setImages),
            tk::property<C>("ImageIndex", &C::imageIndex, &C::setImageIndex).defaultValue(0),
            tk::property<C>("Flat", &C::flat, &C::setFlat).defaultValue(true),
            tk::property<C>("UseSkinFontColor", &C::useSkinFontColor, &C::setUseSkinFontColor).defaultValue(true),
            tk::property<C>("CanFocused", &C::canFocused, &C::setCanFocused).defaultValue(true),
            tk::property<C>("Radio", &C::radio, &C::setRadio).defaultValue(false),
            tk::property<C>("Checked", &C::checked, &C::setChecked).defaultValue(false),
            tk::property<C>("GroupIndex", &C::groupIndex, &C::setGroupIndex).defaultValue(0),
        },
        [](tk::Component* owner) { return new SkinCheckRadioBox(owner); });
    return info;
}

SkinCheckRadioBox::SkinCheckRadioBox(tk::Component* owner)
    : SkinPressControl(owner)
{
    setBounds(0, 0, 150, 25);
    setSkinDataName(std::string(controlNames::sections::checkBox));
}

SkinCheckRadioBox::~SkinCheckRadioBox() = default;

void SkinCheckRadioBox::wmEraseBackground(tk::Message& message)
{
    if (m_flat)
        SkinPressControl::wmEraseBackground(message);
    else
        paintIntoEraseDc(message);
}

bool SkinCheckRadioBox::morphingApplies() const
{
    // m_morphing is refreshed only by getSkinData, while setFlat just changes the flag and
    // repaints. Testing m_flat here as well keeps a box that has just become flat from morphing on
    // the old copy.
    return skinEffectsOn(skinData()) && m_morphing && !m_flat;
}

// The new value is stored before the repaint and before any handler runs, so both already see it.
// Setting a check box to the value it has still fires onClick; a radio button fires only on the
// change from unchecked to checked, so being cleared by its group is silent.
void SkinCheckRadioBox::setChecked(bool checked)
{
    // Kept because the click decision at the end needs the value from before the assignment.
    const bool was = m_checked;
    m_checked = checked;
    m_state = stateForChecked(m_state, checked);
    // A flat box paints its parent behind itself, and the parent's paint handlers may delete
    // the box.
    const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
    repaint();
    if (!alive || (checked && !uncheckGroup()))
        return;
    if (!m_radio || (checked && !was))
        onClick(this);
}

// Grayed counts as not checked: it leaves m_checked false, so the next toggle of a check box
// checks it. onClick fires on each completed call, for radio buttons too, even when the state is
// the same as before.
void SkinCheckRadioBox::setState(CheckState state)
{
    // Stored directly so that Checked's own handling does not fire a second click.
    m_state = state;
    const bool checked = state == CheckState::Checked;
    // The group is cleared only on the change to checked. A false result means that this box is
    // gone, so not even m_checked may be written after it.
    if (checked && !m_checked && !uncheckGroup())
        return;
    m_checked = checked;
    const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
    repaint();
    if (alive)
        onClick(this);
}

// Group 0 means no group and succeeds at once. The others are cleared through setChecked(false),
// which does not come back here because only a checked box clears its group, so two boxes cannot
// keep unchecking each other. A check box cleared this way fires its own onClick.
bool SkinCheckRadioBox::uncheckGroup()
{
    if (m_groupIndex == 0)
        return true;
    return forEachOfGroup(*this, [](SkinCheckRadioBox& other) {
        if (other.m_checked)
            other.setChecked(false);
    });
}

void SkinCheckRadioBox::setRadio(bool radio)
{
    m_radio = radio;
    // Section and group follow the flag only while designing. During loading they are left alone
    // so that values read for the component are not overwritten, and code that makes a radio
    // button at run time has to set both itself.
    if (hasState(tk::ComponentState::Designing) && !hasState(tk::ComponentState::Loading)) {
        setSkinDataName(std::string(radio ? controlNames::sections::radioBox : controlNames::sections::checkBox));
        m_groupIndex = radio ? 1 : 0;
    }
    repaint();
}

void SkinCheckRadioBox::setAllowGrayed(bool allow)
{
    m_allowGrayed = allow;
    repaint();
}

void SkinCheckRadioBox::setFlat(bool flat)
{
    m_flat = flat;
    repaint();
}

void SkinCheckRadioBox::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    // Only the flat look wraps its caption; the framed looks draw a single line whatever this flag
    // says, so they need no repaint.
    if (m_flat)
        repaint();
}

void SkinCheckRadioBox::setUseSkinFontColor(bool use)
{
    m_useSkinFontColor = use;
    repaint();
}

// The list is not owned. Registering for its free notification lets notification clear the pointer
// when the list is destroyed first; the old list is deregistered before the pointer is replaced.
// Null simply removes the image.
void SkinCheckRadioBox::setImages(tk::ImageListComponent* images)
{
    if (m_images)
        m_images->removeFreeNotification(this);
    m_images = images;
    if (images)
        images->freeNotification(this);
    repaint();
}

void SkinCheckRadioBox::setImageIndex(int index)
{
    m_imageIndex = index;
    repaint();
}

void SkinCheckRadioBox::notification(tk::Component* component, tk::Operation operation)
{
    SkinPressControl::notification(component, operation);
    if (operation == tk::Operation::Remove && component == m_images)
        m_images = nullptr;
}

// A radio button that is already checked does nothing here, not even a click; it is cleared
// through its group or by a direct setChecked or setState.
void SkinCheckRadioBox::toggle()
{
    if (!m_radio)
        setChecked(!m_checked);
    else if (!m_checked)
        setChecked(true);
}

// Section copy and size ------------------------------------------------------------------------

void SkinCheckRadioBox::getSkinData()
{
    SkinPressControl::getSkinData();
    // Cleared first and set again only once the section and its picture are there, so each early
    // return leaves the box in its default look and the older copies below unused.
    m_sectionFound = false;
    if (m_index == -1)
        return;
    const auto* data = sectionAs<CheckRadioControlData>();
    if (!data || !m_picture)
        return;
    m_sectionFound = true;
    m_sectionFont = data->font;
    m_activeFontColor = data->activeFontColor;
    m_frameFontColor = data->frameFontColor;
    m_unenabledFontColor = data->unenabledFontColor;
    m_skinRect = data->skinRect;
    // Empty rectangles for the active and disabled looks fall back to the normal ones here, so
    // later code can use them untested. The two grayed rectangles are copied as they are, and
    // drawCheckImage deals with empty ones.
    m_activeSkinRect = data->activeSkinRect.isEmpty() ? data->skinRect : data->activeSkinRect;
    m_checkImageArea = data->checkImageArea;
    m_textArea = data->textArea;
    m_checkImageRect = data->checkImageRect;
    m_uncheckImageRect = data->uncheckImageRect;
    m_unenabledCheckImageRect = data->unenabledCheckImageRect.isEmpty() ? data->checkImageRect
                                                                        : data->unenabledCheckImageRect;
    m_unenabledUncheckImageRect = data->unenabledUncheckImageRect.isEmpty() ? data->uncheckImageRect
                                                                            : data->unenabledUncheckImageRect;
    m_activeCheckImageRect = data->activeCheckImageRect.isEmpty() ? data->checkImageRect : data->activeCheckImageRect;
    m_activeUncheckImageRect = data->activeUncheckImageRect.isEmpty() ? data->uncheckImageRect
                                                                      : data->activeUncheckImageRect;
    m_grayedCheckImageRect = data->grayedCheckImageRect;
    m_activeGrayedCheckImageRect = data->activeGrayedCheckImageRect;
    m_morphing = data->morphing && !m_flat;
    m_morphKind = data->morphKind;
    if (m_flat)
        m_maskPicture = nullptr;
}

void SkinCheckRadioBox::calcSize(int& width, int& height)
{
    // A flat box keeps its size whatever the section says.
    if (m_flat || !m_sectionFound)
        return;
    // The base may change width, so the stretch is measured after it. With a 100 wide section and
    // a 150 wide box dx is 50: the caption area grows by 50 on its right, and a check area lying
    // right of the caption moves by 50, while one on the left stays.
    SkinPressControl::calcSize(width, height);
    const int dx = width - m_skinRect.width();
    m_newTextArea = m_textArea;
    m_newTextArea.right += dx;
    tk::Rect area = m_checkImageArea;
    if (m_textArea.right < m_checkImageArea.right)
        area = area.translated(dx, 0);
    const int w = m_checkImageRect.width();
    const int h = m_checkImageRect.height();
    // Centres the check image in its area with integer division: an area starting at 2 and 20 wide
    // with a 13 wide image gives 2 + 7 / 2 = 5.
    const int left = area.left + (area.width() - w) / 2;
    const int top = area.top + (area.height() - h) / 2;
    m_ciRect = { left, top, left + w, top + h };
}

void SkinCheckRadioBox::changeSkinData()
{
    // A flat box takes no size from the section, so it only refreshes its copies and repaints
    // instead of running the base's handling.
    if (m_flat) {
        getSkinData();
        repaint();
        return;
    }
    SkinPressControl::changeSkinData();
}

// Painting ----------------------------------------------------------------------------------

void SkinCheckRadioBox::paint()
{
    if (width() < 1 || height() < 1)
        return;
    // The order matters: calcSize reads the rectangles that getSkinData copies. Its size result
    // goes into locals and is dropped; what painting needs from it are m_ciRect and m_newTextArea.
    getSkinData();
    int w = width();
    int h = height();
    calcSize(w, h);
    const bool hover = m_mouseIn;
    paintBuffered([&](Bitmap& buffer) { render(buffer, m_checked, m_state, hover, isFocused(), true); });
}

void SkinCheckRadioBox::paintDefault(Bitmap& bitmap) { render(bitmap, m_checked, m_state, m_mouseIn, isFocused(), true); }

// The checked state is passed in rather than read from the members, so that paintSkinTo can draw a
// state the box does not have. Focus shows differently by look: a flat box gets a dotted frame, a
// framed one its active look. The background flag matters only to the flat look.
void SkinCheckRadioBox::render(Bitmap& bitmap, bool checked, CheckState state, bool hover, bool focusFrame,
    bool background)
{
    if (m_flat) {
        paintFlat(bitmap, checked, state, hover, focusFrame, background);
        return;
    }
    if (!m_sectionFound) {
        paintFramedDefault(bitmap, checked, state, hover || focusFrame);
        return;
    }
    const bool active = hover || focusFrame;
    // Mixing is needed only strictly between the two ends. At 0 or 1, or when disabled, one look
    // is painted directly.
    if (morphingApplies() && m_morphKf > 0 && m_morphKf < 1 && enabled()) {
        drawMorph(bitmap, [&](Bitmap& look, bool activeLook) { paintFramedSkin(look, checked, state, activeLook); },
            m_morphKind);
        return;
    }
    paintFramedSkin(bitmap, checked, state, active);
}

void SkinCheckRadioBox::drawBoxDefault(tk::Canvas& canvas, bool checked, CheckState state, bool hover)
{
    const tk::Rect box = checkBoxRect(height());
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::Window);
    canvas.fillRect(box);
    canvas.brush().setColor(hover ? buttonLook::hotFrame : tk::colors::BtnShadow);
    canvas.frameRect(box);
    const tk::Point mark = checkMarkOrigin(height());
    // A radio button has no grayed look, so with that state it falls through to the checked test
    // and draws a dot or nothing.
    if (state == CheckState::Grayed && !m_radio) {
        drawCheckMark(canvas, mark.x, mark.y, tk::colors::GrayText);
    } else if (checked) {
        const tk::Color color = enabled() ? tk::colors::Black : tk::colors::BtnShadow;
        if (m_radio) {
            const tk::Point dot = radioDotOrigin(height());
            drawRadioDot(canvas, dot.x, dot.y, color);
        } else {
            drawCheckMark(canvas, mark.x, mark.y, color);
        }
    }
}

void SkinCheckRadioBox::paintFlat(Bitmap& bitmap, bool checked, CheckState state, bool hover, bool focusFrame,
    bool background)
{
    tk::Canvas canvas(bitmap.dc());
    // The parent's paint handlers may delete the box or its store.
    const SectionWatch section(*this, skinData());
    // This has to come before any use of the section copies, because it can run foreign handlers.
    // When the box or its skin store did not survive them, nothing further may be touched. Without
    // background the caller has already filled the bitmap.
    if (background && (!paintParentBackground(*this, canvas) || !section.intact()))
        return;
    const bool skin = m_sectionFound;
    // The caption's font and colour.
    if (skin && useSkinFont()) {
        selectSectionFont(canvas, m_sectionFont);
    } else {
        canvas.font().assign(defaultFont());
    }
    if (skin) {
        // A disabled caption takes the section's disabled colour, but with m_useSkinFontColor off
        // the default font's colour replaces either one.
        tk::Color color = enabled() ? m_frameFontColor : m_unenabledFontColor;
        if (!m_useSkinFontColor)
            color = defaultFont().color();
        canvas.font().setColor(color);
    } else if (!enabled()) {
        canvas.font().setColor(tk::colors::BtnShadow);
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);

    // With a skin the check image starts at 3 and the caption 4 past its end: a 13 wide image puts
    // the text at 20. A 16 wide list image then sits at 20 and moves the text to 20 + 16 + 8 = 44.
    // Without a skin the text starts at 22 and the gap is 5.
    const int checkWidth = skin ? m_checkImageRect.width() : 0;
    const int textLeft = skin ? checkWidth + 7 : 22;
    // An index outside the list counts as no image, and the caption then takes the image's place.
    const bool hasImage = m_images && m_imageIndex >= 0 && m_imageIndex < m_images->list().count();
    const int imageWidth = hasImage ? m_images->list().width() : 0;
    const int imageGap = skin ? 8 : 5;
    tk::Rect textRect;
    if (m_wordWrap) {
        textRect = { textLeft + (hasImage ? imageWidth + imageGap : 0), 0, width() - 2, height() };
        // The wrapped height is known only after a measuring pass, so a copy is measured and the
        // text rectangle rebuilt from it. In a box 40 high, text 26 high gets top 20 - 13 = 7.
        // Text taller than the box starts at 0, so that its first lines stay visible.
        tk::Rect measured = textRect;
        drawWideText(canvas, text(), measured, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
        const int top = std::max(0, height() / 2 - measured.height() / 2);
        textRect = { textRect.left, top, std::min(measured.right, width() - 2), top + measured.height() };
    } else {
        const int left = skin ? checkWidth + 3 + 4 : 22;
        const int w = calcTextWidth(canvas, text());
        const int h = calcTextHeight(canvas, text());
        textRect = { left, height() / 2 - h / 2, left + w, height() / 2 - h / 2 + h };
        if (hasImage)
            textRect = { textRect.left + imageWidth + imageGap, textRect.top, textRect.right + imageWidth + imageGap,
                textRect.bottom };
        // The right edge stops 2 short of the box, which also limits the focus frame drawn from
        // this rectangle later.
        textRect.right = std::min(textRect.right, width() - 2);
    }
    tk::Rect imageRect;
    if (hasImage) {
        const int x = textRect.left - imageWidth - imageGap;
        const int y = height() / 2 - m_images->list().height() / 2;
        m_images->list().draw(canvas, x, y, m_imageIndex, enabled());
        imageRect = { x, y, x + imageWidth, y + m_images->list().height() };
    }
    if (m_wordWrap)
        drawWideText(canvas, text(), textRect, DT_EXPANDTABS | DT_WORDBREAK);
    else
        drawSingleLineText(canvas, text(), textRect);

    if (skin) {
        const int y = height() / 2 - m_checkImageRect.height() / 2;
        drawCheckImage(bitmap, 3, y, checked, state, hover);
    } else {
        drawBoxDefault(canvas, checked, state, hover);
    }

    if (focusFrame && canFocused()) {
        if (skin) {
            canvas.brush().setStyle(tk::BrushStyle::Solid);
            canvas.brush().setColor(skinData()->skinColors.btnFace);
        }
        // The frame goes around the caption or, with an empty caption, around the list image. With
        // neither there is no focus frame.
        if (!text().empty())
            drawDotFocusRect(canvas, { textRect.left - 2, textRect.top - 1, textRect.right + 3, textRect.bottom + 1 });
        else if (hasImage)
            drawDotFocusRect(canvas, imageRect.inflated(1, 1));
    }
}

void SkinCheckRadioBox::paintFramedDefault(Bitmap& bitmap, bool checked, CheckState state, bool active)
{
    tk::Canvas canvas(bitmap.dc());
    const tk::Rect r { 0, 0, width(), height() };
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect(r);
    if (active) {
        canvas.brush().setColor(tk::colors::BtnShadow);
        canvas.frameRect(r);
    }
    canvas.font().assign(defaultFont());
    if (!enabled())
        canvas.font().setColor(tk::colors::BtnShadow);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    drawSingleLineText(canvas, text(), { 19, 0, width(), height() });
    drawBoxDefault(canvas, checked, state, m_mouseIn);
}

void SkinCheckRadioBox::paintFramedSkin(Bitmap& bitmap, bool checked, CheckState state, bool active)
{
    createControlImage(bitmap, m_picture, active ? m_activeSkinRect : m_skinRect);
    // calcSize gives m_ciRect the size of the normal check image, so this offset is normally 0.
    const int y = m_ciRect.top + (m_ciRect.height() - m_checkImageRect.height()) / 2;
    // The check image follows the pointer and not the active flag: keyboard focus alone lights the
    // face and caption but leaves the check image in its normal look.
    drawCheckImage(bitmap, m_ciRect.left, y, checked, state, m_mouseIn);
    tk::Canvas canvas(bitmap.dc());
    if (useSkinFont()) {
        selectSectionFont(canvas, m_sectionFont);
    } else {
        canvas.font().assign(defaultFont());
    }
    // Disabled wins over active. The section's colours apply here even when the default font is
    // selected, and m_useSkinFontColor plays no part in the framed look.
    canvas.font().setColor(!enabled() ? m_unenabledFontColor : active ? m_activeFontColor : m_sectionFont.color);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    drawSingleLineText(canvas, text(), m_newTextArea);
}

tk::Rect SkinCheckRadioBox::checkImageSource(bool checked, bool hover) const
{
    if (!enabled())
        return checked ? m_unenabledCheckImageRect : m_unenabledUncheckImageRect;
    if (hover)
        return checked ? m_activeCheckImageRect : m_activeUncheckImageRect;
    return checked ? m_checkImageRect : m_uncheckImageRect;
}

void SkinCheckRadioBox::drawCheckImage(Bitmap& bitmap, int x, int y, bool checked, CheckState state, bool hover)
{
    // The image comes from one of three sources: the plain one for the checked state, the
    // section's own grayed image, or a darkened checked image made on the spot. In the last case
    // the bitmap is already filled, and the later test for an empty one skips the normal copy. An
    // empty source draws nothing.
    const bool grayed = state == CheckState::Grayed && !m_radio;
    tk::Rect source = checkImageSource(checked, hover && enabled());
    Bitmap image;
    if (grayed) {
        if (m_grayedCheckImageRect.isEmpty()) {
            // No grayed image in the skin: the checked image at half brightness.
            source = checkImageSource(true, hover && enabled());
            if (source.isEmpty())
                return;
            image.setSize(source.width(), source.height());
            m_picture->draw(image, 0, 0, source);
            const std::unique_ptr<EffectBitmap> effect = EffectBitmap::fromBitmap(image.handle());
            effect->changeBrightness(0.5);
            effect->draw(image.dc(), 0, 0);
        } else {
            // A missing hover version falls back to the normal grayed image.
            source = hover && !m_activeGrayedCheckImageRect.isEmpty() ? m_activeGrayedCheckImageRect
                                                                      : m_grayedCheckImageRect;
        }
    }
    if (image.empty()) {
        if (source.isEmpty())
            return;
        image.setSize(source.width(), source.height());
        m_picture->draw(image, 0, 0, source);
    }
    // The key colour is the image's bottom-left pixel.
    const Color key = image.pixel(0, image.height() - 1);
    // Alpha is masked out of the comparison, so only the colour decides, and copied pixels are
    // made opaque. The key is read after any darkening, which changes the background and the key
    // pixel alike, so they still match.
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i)
            if (const Color c = image.pixel(i, j); (c & 0xFFFFFF) != (key & 0xFFFFFF))
                bitmap.setPixel(x + i, y + j, c | 0xFF000000);
}

void SkinCheckRadioBox::paintSkinTo(tk::Canvas& canvas, int x, int y, bool checked)
{
    getSkinData();
    // A framed box without its section draws nothing here, whereas a flat one falls back to the
    // default look.
    if (!m_flat && !m_sectionFound)
        return;
    int w = width();
    int h = height();
    calcSize(w, h);
    Bitmap bitmap;
    bitmap.setSize(width(), height());
    {
        tk::Canvas target(bitmap.dc());
        // The target's present pixels are copied in first, since render is told not to paint the
        // parent. What lies under a flat box on that canvas therefore shows through around its
        // image and text.
        BitBlt(bitmap.dc(), 0, 0, width(), height(), canvas.handle(), x, y, SRCCOPY);
    }
    const CheckState state = checked ? CheckState::Checked : CheckState::Unchecked;
    render(bitmap, checked, state, false, false, false);
    BitBlt(canvas.handle(), x, y, width(), height(), bitmap.dc(), 0, 0, SRCCOPY);
}

void SkinCheckRadioBox::checkParentBackground()
{
    // Only the flat look shows the parent behind it, so a framed box has nothing to refresh.
    if (m_flat)
        repaint();
}

// Morph -----------------------------------------------------------------------------------

// Mouse and keys ------------------------------------------------------------------------------

void SkinCheckRadioBox::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    if (button == tk::MouseButton::Left) {
        m_down = true;
        // A press can arrive before any enter message. The pointer is marked as inside here, since
        // mouseUp ignores a release without that mark.
        if (!m_mouseIn) {
            m_mouseIn = true;
            morphOrRepaint();
        }
    }
    SkinPressControl::mouseDown(button, shift, x, y);
}

void SkinCheckRadioBox::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // OnMouseUp may delete the box.
    const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
    SkinPressControl::mouseUp(button, shift, x, y);
    // Dragging out of the box clears m_mouseIn through mouseMove, so letting go outside does not
    // toggle; dragging back in before the release sets it again.
    if (!alive || button != tk::MouseButton::Left || !m_mouseIn || !m_down)
        return;
    m_down = false;
    // With grayed allowed, clicks go from unchecked to grayed, then through toggle to checked and
    // back to unchecked. Space and the accelerator call toggle directly and so go from unchecked
    // straight to checked.
    if (m_allowGrayed && !m_radio && m_state == CheckState::Unchecked)
        setState(CheckState::Grayed);
    else
        toggle();
}

void SkinCheckRadioBox::mouseMove(tk::ShiftState shift, int x, int y)
{
    // While the button is held, entering and leaving are worked out from the position and passed
    // to the same handlers as the real messages. The box from 0 to width - 1 and 0 to height - 1
    // counts as inside.
    if (m_down) {
        const bool inside = x >= 0 && y >= 0 && x < width() && y < height();
        tk::Message message;
        // OnMouseLeave and OnMouseEnter may delete the box.
        const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
        if (!inside && m_mouseIn) {
            message.msg = tk::cm::MouseLeave;
            cmMouseLeave(message);
        } else if (inside && !m_mouseIn) {
            message.msg = tk::cm::MouseEnter;
            cmMouseEnter(message);
        }
        if (!alive)
            return;
    }
    SkinPressControl::mouseMove(shift, x, y);
}

void SkinCheckRadioBox::cmMouseEnter(tk::Message& message)
{
    // OnMouseEnter may delete the box.
    const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
    SkinPressControl::cmMouseEnter(message);
    // In the designer the hover state is never set here, so the box keeps its normal look under
    // the pointer.
    if (!alive || hasState(tk::ComponentState::Designing))
        return;
    m_mouseIn = true;
    morphOrRepaint();
}

void SkinCheckRadioBox::cmMouseLeave(tk::Message& message)
{
    // OnMouseLeave may delete the box.
    const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
    SkinPressControl::cmMouseLeave(message);
    if (!alive || hasState(tk::ComponentState::Designing))
        return;
    m_mouseIn = false;
    morphOrRepaint();
}

void SkinCheckRadioBox::wndProc(tk::Message& message)
{
    // Space's OnClick, OnEnter and OnExit may delete the box.
    const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
    // A box that cannot take the focus skips this block, so Space does not toggle it and focus
    // messages go straight to the base.
    if (canFocused()) {
        switch (message.msg) {
        case WM_KEYUP:
            if (message.wParam == VK_SPACE && isFocused())
                toggle();
            if (!alive)
                return;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The base handles the focus change first, so that the new look is drawn from the
            // updated focus. The message is then finished, and returning here keeps it from
            // reaching the base twice.
            SkinPressControl::wndProc(message);
            if (!alive)
                return;
            if (m_flat)
                invalidate();
            else
                morphOrRepaint();
            return;
        default:
            break;
        }
    }
    // A flat box carries a picture of the parent at its old position, so a move has to redraw it.
    // A framed box looks the same anywhere and takes the ordinary path.
    if (message.msg == WM_MOVE && m_flat) {
        // A move that finds a new size runs OnResize, which may delete the box.
        const tk::ComponentWatch<SkinCheckRadioBox> alive(this);
        SkinPressControl::wndProc(message);
        if (alive)
            invalidate();
        return;
    }
    SkinPressControl::wndProc(message);
}

} // namespace skin
