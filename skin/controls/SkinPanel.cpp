/*
 * Draws a container panel, skinned or in a plain default look, with an optional caption that can
 * carry a check box, an image and a fold arrow. Painting refreshes the section data with
 * getSkinData and the sizes with calcSize, then picks one look; the caption's place is left in
 * m_newCaptionRect, which mouseUp tests later. Folding hides the children and shrinks the height,
 * while m_realHeight keeps the full height and is -1 on an open panel. Event handlers can delete
 * the panel, so steps that follow them ask a ComponentWatch first.
 */
#include "skin/controls/SkinPanel.h"

#include "skin/controls/ButtonContent.h"
#include "skin/controls/SectionImage.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/ParentBackground.h"
#include "skin/graphics/PixelView.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/GuiNames.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>

namespace skin {

namespace {

tk::Rect pictureBounds(const Bitmap& picture) { return { 0, 0, picture.width(), picture.height() }; }

// Skin rectangles and offsets may hold anything; kept within the largest bitmap side, the
// sums and halves taken of them here cannot overflow.
int sane(int value) { return std::clamp(value, -Bitmap::MaxSide, Bitmap::MaxSide); }
// Each side is clamped by itself, so a rectangle lying wholly beyond the limit collapses to an
// empty one.
tk::Rect sane(const tk::Rect& r) { return { sane(r.left), sane(r.top), sane(r.right), sane(r.bottom) }; }

// The arrow points the way a click will move the panel's lower edge: down when folded, up when
// open.
void drawCaptionArrow(tk::Canvas& canvas, const tk::Rect& strip, tk::Color color, bool folded)
{
    drawArrowImage(canvas, strip, color, folded ? ArrowKind::Down : ArrowKind::Up);
}

} // namespace

const tk::ClassInfo& SkinPanel::staticClassInfo()
{
    using namespace controlNames;
    using C = SkinPanel;
    // RealHeight is listed ahead of RollUpState too. Once m_realHeight holds a height,
    // doRollUp(true) returns at once, so a panel stored folded does not take its folded height for
    // the full one.
    static const tk::ClassInfo info(std::string(panelClass), &SkinCustomControl::staticClassInfo(),
        {
            tk::property<C>("EmptyDrawing", &C::emptyDrawing, &C::setEmptyDrawing).defaultValue(false),
            tk::property<C>("RibbonStyle", &C::ribbonStyle, &C::setRibbonStyle).defaultValue(false),
            tk::enumProperty<C>("ImagePosition", &C::imagePosition, &C::setImagePosition, captionImagePositionNames())
                .defaultValue(0),
            tk::property<C>("TransparentMode", &C::transparentMode, &C::setTransparentMode).defaultValue(false),
            tk::componentProperty<C>("CaptionImageList", &C::captionImageList, &C::setCaptionImageList),
            tk::property<C>("CaptionImageIndex", &C::captionImageIndex, &C::setCaptionImageIndex).defaultValue(-1),
            tk::property<C>("RealHeight", &C::realHeight, &C::setRealHeight).defaultValue(-1),
            tk::property<C>("AutoEnabledControls", &C::autoEnabledControls, &C::setAutoEnabledControls)
                .defaultValue(true),
            tk::property<C>("CheckedMode", &C::checkedMode, &C::setCheckedMode).defaultValue(false),
            tk::property<C>("Checked", &C::checked, &C::setChecked).defaultValue(false),
            tk::enumProperty<C>("DefaultAlignment", &C::defaultAlignment, &C::setDefaultAlignment, tk::guiNames().alignment)
                .defaultValue(static_cast<int>(tk::Alignment::Left)),
            tk::property<C>("DefaultCaptionHeight", &C::defaultCaptionHeight, &C::setDefaultCaptionHeight)
                .defaultValue(20),
            tk::enumProperty<C>("BorderStyle", &C::borderStyle, &C::setBorderStyle, panelBorderNames()).defaultValue(0),
            tk::property<C>("CaptionMode", &C::captionMode, &C::setCaptionMode).defaultValue(false),
            // The mode before the state, so that a stored folded panel reads back folded.
            tk::property<C>("RollUpMode", &C::rollUpMode, &C::setRollUpMode).defaultValue(false),
            tk::property<C>("RollUpState", &C::rollUpState, &C::setRollUpState).defaultValue(false),
            tk::objectProperty<C>("Glyph", [](const C& c) { return &c.glyph(); }),
            tk::property<C>("NumGlyphs", &C::numGlyphs, &C::setNumGlyphs).defaultValue(1),
            tk::property<C>("Spacing", &C::spacing, &C::setSpacing).defaultValue(2),
            tk::eventProperty<C>("OnChecked", &C::onChecked),
            tk::eventProperty<C>("OnChangeRollUpState", &C::onChangeRollUpState),
        },
        [](tk::Component* owner) { return new SkinPanel(owner); });
    return info;
}

SkinPanel::SkinPanel(tk::Component* owner)
    : SkinCustomControl(owner)
    , m_glyph(std::make_unique<tk::Bitmap>())
{
    setStyle(tk::ControlStyle::AcceptsControls, true);
    setStyle(tk::ControlStyle::CaptureMouse, true);
    setStyle(tk::ControlStyle::ClickEvents, true);
    setStyle(tk::ControlStyle::DoubleClicks, true);
    setStyle(tk::ControlStyle::Opaque, true);
    setForceBackground(true);
    setBounds(0, 0, 150, 150);
    setSkinDataName(std::string(controlNames::sections::panel));
    // setGlyph only assigns to this bitmap and relies on the callback for the repaint.
    m_glyph->onChange = [this](tk::Graphic&) { repaint(); };
}

// The callback captures this, so it is taken off before the panel's members are destroyed.
SkinPanel::~SkinPanel() { m_glyph->onChange = {}; }

// Properties ------------------------------------------------------------------------------------

void SkinPanel::repaintAndRealign()
{
    // A paint panel's OnPanelPaint may delete the panel.
    const tk::ComponentWatch<SkinPanel> alive(this);
    // Meant for changes that can move the client area: the children are laid out again inside the
    // new one.
    repaint();
    if (alive)
        realign();
}

void SkinPanel::repaintWithChildren()
{
    // A paint panel's OnPanelPaint may delete the panel.
    const tk::ComponentWatch<SkinPanel> alive(this);
    repaint();
    if (alive)
        notifyParentBackgroundChanged(*this);
}

void SkinPanel::setEmptyDrawing(bool empty)
{
    if (empty == m_emptyDrawing)
        return;
    m_emptyDrawing = empty;
    repaintAndRealign();
}

void SkinPanel::setRibbonStyle(bool ribbon)
{
    m_ribbonStyle = ribbon;
    repaintAndRealign();
}

void SkinPanel::setImagePosition(CaptionImagePosition position)
{
    m_imagePosition = position;
    repaint();
}

void SkinPanel::setTransparentMode(bool transparent)
{
    if (transparent == m_transparentMode)
        return;
    m_transparentMode = transparent;
    // While designing or loading only the panel itself is repainted; at run time the children are
    // told as well, since they may be showing the panel's surface.
    if (hasState(tk::ComponentState::Designing) || hasState(tk::ComponentState::Loading))
        repaint();
    else
        repaintWithChildren();
}

void SkinPanel::setCaptionImageList(tk::ImageListComponent* list)
{
    if (tk::replaceReference(*this, m_captionImageList, list))
        repaint();
}

void SkinPanel::setCaptionImageIndex(int index)
{
    if (index == m_captionImageIndex)
        return;
    m_captionImageIndex = index;
    repaint();
}

void SkinPanel::notification(tk::Component* component, tk::Operation operation)
{
    SkinCustomControl::notification(component, operation);
    // The list is not owned here and may be destroyed first; without this, hasListImage would
    // follow a dangling pointer.
    if (operation == tk::Operation::Remove && component == m_captionImageList)
        m_captionImageList = nullptr;
}

void SkinPanel::setCheckedMode(bool checkedMode)
{
    m_checkedMode = checkedMode;
    repaint();
}

void SkinPanel::setChecked(bool checked)
{
    // There is no test for an unchanged value: each call fires OnChecked, and outside checked mode
    // that is all it does besides storing the state.
    m_checked = checked;
    if (!m_checkedMode) {
        onChecked(this);
        return;
    }
    // A paint panel's OnPanelPaint, and the OnExit of a focused child that is disabled, may
    // delete the panel or a child.
    const tk::ComponentWatch<SkinPanel> alive(this);
    repaint();
    // The children follow the box: checked enables them, unchecked disables them. The list is
    // watched because a child may be destroyed while another is being switched.
    if (alive && m_autoEnabledControls) {
        const tk::ComponentWatchList<tk::Control> children(controls());
        for (size_t i = 0; i < children.size() && alive; ++i)
            if (tk::Control* child = children[i])
                child->setEnabled(checked);
    }
    // The event comes last, so its handler finds the box painted and the children switched.
    if (alive)
        onChecked(this);
}

void SkinPanel::setDefaultAlignment(tk::Alignment alignment)
{
    m_defaultAlignment = alignment;
    // A skinned caption takes its alignment from the section, so only the default look has to be
    // repainted.
    if (!sectionInUse() && m_captionMode)
        repaint();
}

void SkinPanel::setDefaultCaptionHeight(int height)
{
    m_defaultCaptionHeight = height;
    // The height shapes the look only while a caption shows, and then in the default look or in
    // the free-size look, where it replaces the section's own caption height.
    if (m_captionMode && (!sectionInUse() || !m_useSkinSize))
        repaintAndRealign();
}

void SkinPanel::setBorderStyle(PanelBorder border)
{
    m_borderStyle = border;
    if (!sectionInUse())
        repaintAndRealign();
}

void SkinPanel::setCaptionMode(bool captionMode)
{
    m_captionMode = captionMode;
    repaintAndRealign();
}

void SkinPanel::setRollUpMode(bool rollUpMode)
{
    m_rollUpMode = rollUpMode;
    if (!sectionInUse() && m_captionMode)
        repaint();
}

void SkinPanel::setGlyph(const tk::Bitmap& glyph) { m_glyph->assign(glyph); }

void SkinPanel::setNumGlyphs(int count)
{
    // captionImageSize divides by this count, so it must not reach 0: 0 becomes 1, and 5 becomes
    // 2.
    m_numGlyphs = std::clamp(count, 1, 2);
    repaint();
}

void SkinPanel::setSpacing(int spacing)
{
    m_spacing = spacing;
    repaint();
}

// Folding ---------------------------------------------------------------------------------------

void SkinPanel::setRollUpState(bool folded)
{
    // Folding lifts the size limits before doRollUp changes the children and the height; unfolding
    // gives the limits back afterwards, and the event comes at the end. Asking for the state the
    // panel already has does nothing and fires no event.
    if (folded == m_rollUpState)
        return;
    tk::SizeConstraints& limits = constraints();
    // Puts back the limits saved by the folding, once for each saving; without saved limits it
    // does nothing.
    const auto restoreLimits = [&] {
        if (!m_constraintsSaved)
            return;
        m_constraintsSaved = false;
        limits.setMinWidth(m_savedMinWidth);
        limits.setMaxWidth(m_savedMaxWidth);
        limits.setMinHeight(m_savedMinHeight);
        limits.setMaxHeight(m_savedMaxHeight);
    };
    // With the mode off nothing folds: the state ends as false, limits still held back are
    // restored, and OnChangeRollUpState does not fire.
    if (!m_rollUpMode) {
        restoreLimits();
        m_rollUpState = false;
        return;
    }
    // A panel with a minimum height of 100 could not shrink to its caption, so the limits are
    // cleared to 0 for as long as it is folded. The test of the flag keeps limits that are already
    // cleared from being saved as zeros.
    if (folded && !m_constraintsSaved) {
        m_savedMinWidth = limits.minWidth();
        m_savedMaxWidth = limits.maxWidth();
        m_savedMinHeight = limits.minHeight();
        m_savedMaxHeight = limits.maxHeight();
        m_constraintsSaved = true;
        limits.setMinWidth(0);
        limits.setMaxWidth(0);
        limits.setMinHeight(0);
        limits.setMaxHeight(0);
    }
    // Set before doRollUp, so that handlers and paintings that run meanwhile see the new state.
    m_rollUpState = folded;
    // The children hidden or shown and the new height run handlers (OnExit, OnResize) that may
    // delete the panel.
    const tk::ComponentWatch<SkinPanel> alive(this);
    doRollUp(folded);
    if (!alive)
        return;
    // Unfolded, the panel keeps to the limits it had before it folded.
    if (!folded)
        restoreLimits();
    onChangeRollUpState(this);
}

// Works from the full height handed in, not from the present one, so the result is right for an
// open panel and for one already folded; doRollUp and refold both depend on this.
int SkinPanel::foldedHeight(int fullHeight)
{
    getSkinData();
    std::optional<tk::Rect> client;
    // calcSize works out m_sized for the full height. Without a section that sets the size, client
    // stays empty and foldedPanelHeight gets the default caption height alone.
    if (sectionInUse() && m_useSkinSize) {
        int w = width();
        int h = fullHeight;
        calcSize(w, h);
        client = m_sized.clientRect;
    }
    return foldedPanelHeight(fullHeight, sane(m_defaultCaptionHeight), client);
}

void SkinPanel::setChildrenVisible(bool visible)
{
    // Hiding a focused child runs its OnExit, which may delete it, another child or the panel
    // (and every child with it): the walk goes over the children left.
    const tk::ComponentWatchList<tk::Control> children(controls());
    for (size_t i = 0; i < children.size(); ++i)
        if (tk::Control* child = children[i])
            child->setVisible(visible);
}

void SkinPanel::doRollUp(bool fold)
{
    // Hiding or showing the children and the new height run OnExit and OnResize, which may
    // delete the panel.
    const tk::ComponentWatch<SkinPanel> alive(this);
    if (fold) {
        // m_realHeight doubles as the mark of a folded panel. Without this test a second folding
        // would store the folded height as the full one, and the panel could not grow back.
        if (m_realHeight != -1)
            return;
        m_realHeight = height();
        // Aligning stays off from here until the unfolding, so that the hidden children are not
        // squeezed into the low panel. This call is paired with the enableAlign of a later call,
        // so each path that folds must be matched by one that unfolds.
        disableAlign();
        setChildrenVisible(false);
        if (alive)
            setHeight(foldedHeight(m_realHeight));
    } else {
        if (m_realHeight == -1)
            return;
        // A panel folded at 150 grows back to 150 first; only then do the children appear and
        // aligning resume, so they are laid out in the full height.
        const int full = m_realHeight;
        setHeight(full);
        if (!alive)
            return;
        m_realHeight = -1;
        setChildrenVisible(true);
        if (alive)
            enableAlign();
    }
}

void SkinPanel::refold()
{
    // A folded panel keeps the height it unfolds to; only its folded height follows the skin.
    setHeight(foldedHeight(m_realHeight));
}

void SkinPanel::loaded()
{
    SkinCustomControl::loaded();
    // The stored state does not say the children's: in checked mode they follow the box.
    if (m_checkedMode && m_autoEnabledControls)
        for (tk::Control* child : controls())
            child->setEnabled(m_checked);
}

// Geometry --------------------------------------------------------------------------------------

bool SkinPanel::sectionInUse() const { return m_index != -1 && m_panelSection; }

// Collects the settings that the layout functions work from. The caption height is a property that
// can hold anything, so it is clamped before they do sums with it.
PanelFrame SkinPanel::frame() const
{
    PanelFrame f;
    f.width = width();
    f.height = height();
    f.border = m_borderStyle;
    f.captionMode = m_captionMode;
    f.ribbonStyle = m_ribbonStyle;
    f.emptyDrawing = m_emptyDrawing;
    f.captionHeight = sane(m_defaultCaptionHeight);
    return f;
}

// The result is only as fresh as the last getSkinData and calcSize, whose flags and m_sized it
// uses. While designing, the skin is left out and the client area is worked out from the panel's
// own settings.
void SkinPanel::adjustClientRect(RECT& rect) const
{
    std::optional<PanelSkinClient> skin;
    if (sectionInUse() && !hasState(tk::ComponentState::Designing))
        skin = PanelSkinClient { m_sized.clientRect, m_bgPictureIndex != -1, m_resizeMode == ResizeMode::Both,
            m_useSkinSize };
    const tk::Rect r = panelClientRect(frame(), skin);
    rect = { r.left, r.top, r.right, r.bottom };
}

tk::Rect SkinPanel::skinClientRect() const
{
    RECT r { 0, 0, width(), height() };
    adjustClientRect(r);
    return { r.left, r.top, r.right, r.bottom };
}

void SkinPanel::setBounds(int left, int top, int width, int height)
{
    // OnResize may delete the panel.
    const tk::ComponentWatch<SkinPanel> alive(this);
    // createParams takes away the full redraw on resizing, so the default look, whose border and
    // caption follow the panel's size, asks for a repaint here.
    SkinCustomControl::setBounds(left, top, width, height);
    if (alive && !sectionInUse())
        repaint();
}

void SkinPanel::createParams(tk::CreateParams& params)
{
    SkinCustomControl::createParams(params);
    // With these class styles Windows would invalidate the whole window at every change of width
    // or height.
    params.classStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void SkinPanel::getSkinData()
{
    SkinCustomControl::getSkinData();
    // Cleared first, because the method returns early when there is no panel section or no
    // picture. sectionInUse then answers false, and the rectangles left from an earlier section
    // are not taken for current ones.
    m_panelSection = false;
    m_bgPictureIndex = -1;
    const auto* data = sectionAs<PanelControlData>();
    if (!data || !m_picture)
        return;
    m_panelSection = true;
    m_sectionFont = data->font;
    m_sectionAlignment = data->alignment;
    m_captionRect = sane(data->captionRect);
    // An index that leads to no picture is stored as -1, so the painting can take any other value
    // as a request for the background picture.
    m_bgPictureIndex = pictureAt(*skinData(), data->bgPictureIndex) ? data->bgPictureIndex : -1;
    m_checkImageRect = sane(data->checkImageRect);
    m_uncheckImageRect = sane(data->uncheckImageRect);
    m_markFrameRect = sane(data->markFrameRect);
    m_frameRect = sane(data->frameRect);
    m_frameTextRect = sane(data->frameTextRect);
    m_frameLeftOffset = sane(data->frameLeftOffset);
    m_frameRightOffset = sane(data->frameRightOffset);
    m_gripperRect = sane(data->gripperRect);
    m_gripperTransparent = data->gripperTransparent;
    m_gripperTransparentColor = data->gripperTransparentColor;
}

void SkinPanel::changeSkinData()
{
    // The new size and look run OnResize and OnPanelPaint, which may delete the panel.
    const tk::ComponentWatch<SkinPanel> alive(this);
    SkinCustomControl::changeSkinData();
    if (!alive)
        return;
    // A folded panel only gets a new folded height; its children are hidden and are laid out when
    // it unfolds.
    if (m_realHeight != -1)
        refold();
    else
        realign();
}

// Messages and mouse ----------------------------------------------------------------------------

void SkinPanel::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // Only a left click counts, and only when the caption has something to switch. With both modes
    // on, one click toggles the box and the folding, in that order.
    if (button == tk::MouseButton::Left && m_captionMode && (m_rollUpMode || m_checkedMode)) {
        // A skinned caption is where the last painting put it, while the default one is worked out
        // afresh from the panel's settings.
        const tk::Rect caption = sectionInUse() ? m_newCaptionRect : defaultCaptionHitRect(frame());
        // OnChecked and OnChangeRollUpState may delete the panel.
        const tk::ComponentWatch<SkinPanel> alive(this);
        if (caption.contains({ x, y })) {
            if (m_checkedMode)
                setChecked(!m_checked);
            if (alive && m_rollUpMode)
                setRollUpState(!m_rollUpState);
        }
        if (!alive)
            return;
    }
    // The inherited handling comes last and finds the new state already set.
    SkinCustomControl::mouseUp(button, shift, x, y);
}

void SkinPanel::checkParentBackground()
{
    // The picture of a transparent panel contains what lies behind it, so after a move or a change
    // of the parent both it and the children showing it are out of date.
    if (m_transparentMode)
        repaintWithChildren();
}

void SkinPanel::wmMove(tk::Message& message)
{
    // A move that finds a new size runs OnResize, which may delete the panel.
    const tk::ComponentWatch<SkinPanel> alive(this);
    SkinCustomControl::wmMove(message);
    if (alive)
        checkParentBackground();
}

void SkinPanel::cmEnabledChanged(tk::Message& message)
{
    // Disabling the focused panel moves the focus away, and OnExit may delete it.
    const tk::ComponentWatch<SkinPanel> alive(this);
    SkinCustomControl::cmEnabledChanged(message);
    if (alive)
        repaint();
}

void SkinPanel::cmTextChanged(tk::Message& message)
{
    SkinCustomControl::cmTextChanged(message);
    if (m_captionMode)
        repaint();
}

// Painting --------------------------------------------------------------------------------------

bool SkinPanel::hasListImage() const
{
    // A glyph takes precedence over the list. An index outside the list counts as no image, so
    // drawCaptionImage can use the index without a test of its own.
    return m_glyph->empty() && m_captionImageList && m_captionImageIndex >= 0
        && m_captionImageIndex < m_captionImageList->list().count();
}

tk::Size SkinPanel::captionImageSize() const
{
    if (hasListImage())
        return { m_captionImageList->list().width(), m_captionImageList->list().height() };
    // The glyph bitmap holds its pictures side by side: 32 pixels wide with two glyphs makes an
    // image 16 wide.
    if (!m_glyph->empty())
        return { m_glyph->width() / m_numGlyphs, m_glyph->height() };
    return {};
}

void SkinPanel::drawCaptionImage(tk::Canvas& canvas, int x, const tk::Rect& caption)
{
    const tk::Size size = captionImageSize();
    // Centred by halves: an image 16 high in a caption 20 high starts 10 - 8 = 2 pixels below the
    // caption's top.
    const int y = caption.top + caption.height() / 2 - size.height / 2;
    if (hasListImage())
        m_captionImageList->list().draw(canvas, x, y, m_captionImageIndex, enabled());
    else if (!m_glyph->empty())
        drawGlyphFromStrip(canvas, x, y, !enabled() && m_numGlyphs == 2 ? 2 : 1, m_numGlyphs, *m_glyph);
}

// Copies part of the skin picture pixel by pixel, leaving out the key colour. Without a given key,
// as in the calls here, the bottom-left pixel of the part supplies it, so that corner of a check
// image has to be background.
void SkinPanel::drawKeyed(Bitmap& bitmap, const tk::Rect& source, int x, int y, std::optional<Color> key) const
{
    if (!m_picture)
        return;
    // Skin rectangles may reach beyond the picture; the clipped part keeps the pixel reads inside
    // it.
    const tk::Rect part = source.intersected(pictureBounds(*m_picture));
    if (part.isEmpty())
        return;
    const Color transparent = key ? *key : m_picture->pixel(part.left, part.bottom - 1);
    // The target is clipped too, and each target pixel is traced back to its source: with
    // part.left 40 and x 5, target column 7 reads source column 42. The comparison ignores the
    // high byte, and the pixels written get it set to 0xFF.
    const tk::Rect visible = part.translated(x - part.left, y - part.top).intersected(pictureBounds(bitmap));
    for (int j = visible.top; j < visible.bottom; ++j)
        for (int i = visible.left; i < visible.right; ++i)
            if (const Color c = m_picture->pixel(part.left + i - x, part.top + j - y);
                (c & 0xFFFFFF) != (transparent & 0xFFFFFF))
                bitmap.setPixel(i, j, c | 0xFF000000);
}

// Chooses between the looks that renderSkinned draws into a buffer and the inherited painting,
// which gets everything else, a panel without a section included.
void SkinPanel::paint()
{
    if (width() <= 0 || height() <= 0)
        return;
    // Drawing nothing of its own, the panel shows what lies under it: its parent's background.
    if (m_emptyDrawing && !hasState(tk::ComponentState::Designing)) {
        paintBuffered([this](Bitmap& buffer) {
            tk::Canvas canvas(buffer.dc());
            // Nothing follows here, and the buffered paint goes on only while the panel is there.
            (void)paintParentBackground(*this, canvas);
        });
        return;
    }
    getSkinData();
    int w = width();
    int h = height();
    calcSize(w, h);
    // True where renderSkinned would take a branch other than its two paintSkinned ones: the
    // free-size caption, the transparent looks, the tiled client part or the background picture.
    // The two sets of conditions mirror each other, so a change to one needs the same change in
    // the other; otherwise paintSkinTo and the screen show different looks.
    const bool ownLook = sectionInUse()
        && ((!m_useSkinSize && !m_transparentMode && m_captionMode) || m_transparentMode
            || (!(!forceBackground() && m_stretch.centre)
                && ((m_borderStyle == PanelBorder::None && m_resizeMode == ResizeMode::Both && !m_captionMode
                        && forceBackground())
                    || m_bgPictureIndex != -1)));
    if (!ownLook) {
        SkinCustomControl::paint();
        return;
    }
    paintBuffered([this](Bitmap& buffer) { renderSkinned(buffer); });
}

void SkinPanel::render(Bitmap& bitmap)
{
    // The data and sizes are refreshed here as in paint, because paintSkinTo can ask for the
    // picture at a time when no painting has gone before.
    getSkinData();
    int w = width();
    int h = height();
    calcSize(w, h);
    if (!sectionInUse())
        paintDefault(bitmap);
    else
        renderSkinned(bitmap);
}

void SkinPanel::renderSkinned(Bitmap& bitmap)
{
    // The first matching branch wins. Each look gives a derived panel one chance to draw on top:
    // lookDrawn, the doPanelPaint that ends the transparent looks, or an override of paintSkinned.
    // A lookDrawn added after paintSkinned would run a paint panel's event twice.
    if (!m_useSkinSize && !m_transparentMode && m_captionMode) {
        paintFreeSizeCaption(bitmap);
        lookDrawn(bitmap);
    } else if (m_transparentMode && !m_captionMode) {
        paintTransparent(bitmap);
    } else if (m_transparentMode) {
        paintGroupBox(bitmap);
    } else if (!forceBackground() && m_stretch.centre) {
        paintSkinned(bitmap);
    } else if (m_borderStyle == PanelBorder::None && m_resizeMode == ResizeMode::Both && !m_captionMode
        && forceBackground()) {
        tileClientPart(bitmap);
        lookDrawn(bitmap);
    } else if (m_bgPictureIndex == -1) {
        // The full image even where the screen gets the frame strips straight. A paint panel's
        // OnPanelPaint may delete the panel.
        const bool force = forceBackground();
        setForceBackground(false);
        const tk::ComponentWatch<SkinPanel> alive(this);
        paintSkinned(bitmap);
        if (alive)
            setForceBackground(force);
    } else {
        tileBackgroundPicture(bitmap);
        lookDrawn(bitmap);
    }
}

void SkinPanel::paintDefault(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    const int w = width();
    const int h = height();
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, w, h });
    switch (m_borderStyle) {
    case PanelBorder::Frame:
        canvas.brush().setColor(tk::colors::BtnShadow);
        canvas.frameRect({ 0, 0, w, h });
        break;
    case PanelBorder::Raised:
        drawRectFrame3D(canvas, { 0, 0, w, h }, tk::colors::BtnHighlight, tk::colors::BtnShadow);
        break;
    case PanelBorder::Lowered:
        drawRectFrame3D(canvas, { 0, 0, w, h }, tk::colors::BtnShadow, tk::colors::BtnHighlight);
        break;
    case PanelBorder::None:
        break;
    }
    if (!m_captionMode)
        return;
    // The band is the whole caption bar, and the area is the part of it for the image and text.
    const PanelFrame f = frame();
    const tk::Rect band = defaultCaptionBand(f);
    canvas.brush().setColor(tk::colors::BtnShadow);
    canvas.fillRect(band);
    const tk::Rect area = defaultCaptionTextArea(f, m_checkedMode, m_rollUpMode);

    // The font and its character set have to be chosen before the text is measured, as the sizes
    // decide where the caption goes.
    canvas.font().assign(defaultFont());
    if (skinData() && skinData()->resourceStrData())
        canvas.font().setCharset(skinData()->resourceStrData()->charset());
    const int textWidth = calcTextWidth(canvas, text());
    const int textHeight = calcTextHeight(canvas, text());
    const int top = captionTextTop(area, textHeight, 1);
    const tk::Size image = captionImageSize();
    const int glyphPart = m_glyph->empty() ? 0 : image.width + m_spacing;
    int x = captionTextLeft(m_defaultAlignment, area, textWidth, glyphPart, 4);

    if (m_checkedMode) {
        const tk::Rect box = defaultCheckBoxRect(band);
        canvas.brush().setColor(tk::colors::Window);
        canvas.fillRect(box);
        if (m_checked)
            drawCheckMark(canvas, box.left + 3, box.top + 2, tk::colors::BtnText);
    }
    // x starts at the image, or at the text when there is none. Drawing the image moves it on, by
    // 16 + 2 = 18 for an image 16 wide and a spacing of 2.
    if (image.width > 0) {
        drawCaptionImage(canvas, x, area);
        x += image.width + m_spacing;
    }
    // With a clear brush the text does not paint a background box over the band.
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    canvas.textRect(area, x, top, text());
    if (m_rollUpMode)
        drawCaptionArrow(canvas, { area.right, band.top, area.right + 6, band.bottom }, tk::colors::BtnText, m_rollUpState);
}

void SkinPanel::paintSkinned(Bitmap& bitmap)
{
    // Unlike the tiling branch of renderSkinned, this one does not ask for the forced background,
    // so it also serves panels that run with that flag off.
    if (m_borderStyle == PanelBorder::None && m_resizeMode == ResizeMode::Both && !m_captionMode && !m_stretch.centre) {
        tileClientPart(bitmap);
        return;
    }
    createControlImage(bitmap, m_picture, m_section.skinRect);
    // Leaves the caption's place for drawSkinCaption and for mouseUp. A section that does not
    // resize uses the skin's rectangle as it stands; the others have it mapped to the present
    // size.
    if (m_useSkinSize && !m_transparentMode)
        m_newCaptionRect = m_resizeMode == ResizeMode::Fixed || m_resizeMode == ResizeMode::None
            ? m_captionRect
            : mapSkinRect(m_captionRect);
    // CaptionMode is not asked here: a section with a caption rectangle shows the panel's text in
    // it.
    if (!text().empty() && !m_captionRect.isEmpty())
        drawSkinCaption(bitmap);
}

void SkinPanel::tileClientPart(Bitmap& bitmap)
{
    // The client rectangle counts from the corner of the section's image, but the copy needs
    // picture coordinates: a section at 100 with a client left of 4 is read from 104.
    const tk::Rect client = m_section.clientRect.translated(m_section.skinRect.left, m_section.skinRect.top);
    fillFromPicture(bitmap, *m_picture, client, { 0, 0, width(), height() }, m_stretch.centre, m_stretch.type);
}

void SkinPanel::tileBackgroundPicture(Bitmap& bitmap)
{
    // Looked up by its index at each painting, so no pointer into the store has to be kept between
    // paintings.
    const Bitmap* picture = pictureAt(*skinData(), m_bgPictureIndex);
    if (!picture)
        return;
    const tk::Rect all { 0, 0, width(), height() };
    // A fully stretched picture goes into the client rectangle only, so the face colour is laid
    // down first for the border around it. In the other cases the picture is spread over the whole
    // panel.
    if (m_stretch.centre && m_stretch.type == StretchType::Full) {
        bitmap.fillRect(all, skinData()->skinColors.btnFace | 0xFF000000);
        fillFromPicture(bitmap, *picture, pictureBounds(*picture), m_sized.clientRect, true, StretchType::Full);
        return;
    }
    fillFromPicture(bitmap, *picture, pictureBounds(*picture), all, m_stretch.centre, m_stretch.type);
}

void SkinPanel::paintFreeSizeCaption(Bitmap& bitmap)
{
    // The body is the "panel" section's image at the panel's size, whatever section the
    // panel names; the caption bar is cut from the panel's own section.
    bitmap.fillRect({ 0, 0, width(), height() }, skinData()->skinColors.btnFace | 0xFF000000);
    // When the store has no such section or no picture for it, the body stays the plain fill above
    // and the caption bar is still drawn.
    const auto* body = namedSectionAs<CustomControlData>(*skinData(), controlNames::sections::panel);
    const Bitmap* bodyPicture = body ? pictureAt(*skinData(), body->pictureIndex) : nullptr;
    if (bodyPicture) {
        drawSectionImage(bitmap, *bodyPicture, body->skinRect, geometryOf(*body), stretchOf(*body), width(), height());
    }
    const tk::Rect client = m_sized.clientRect;
    // The outermost pixel of the skin's caption is left out on every side: a caption from 4 to 96
    // in a section at 100 is read from 105 to 195.
    const tk::Rect source { m_section.skinRect.left + m_captionRect.left + 1, m_section.skinRect.top + m_captionRect.top + 1,
        m_section.skinRect.left + m_captionRect.right - 1, m_section.skinRect.top + m_captionRect.bottom - 1 };
    // The bar ends one pixel short of the caption height: a client top of 3 and a height of 20
    // give rows 3 to 18, as the bottom, 19, is exclusive. mouseUp tests clicks against this
    // rectangle.
    m_newCaptionRect = { client.left, client.top, client.right, sane(m_defaultCaptionHeight) - 1 };
    // A caption height that does not reach below the client's top makes the bar empty, and nothing
    // is copied then.
    const tk::Rect clipped = source.intersected(pictureBounds(*m_picture));
    if (!clipped.isEmpty() && !m_newCaptionRect.isEmpty())
        m_picture->draw(bitmap, m_newCaptionRect, clipped);
    if (!text().empty() && !m_captionRect.isEmpty())
        drawSkinCaption(bitmap);
}

// Uses the store without a test, so callers need a section in use or must have checked skinData()
// themselves. Both callers set the text colour afterwards, since this choice of font would
// otherwise decide it.
void SkinPanel::setSectionFont(tk::Canvas& canvas) const
{
    if (useSkinFont()) {
        selectSectionFont(canvas, m_sectionFont);
    } else {
        canvas.font().assign(defaultFont());
    }
    if (skinData()->resourceStrData())
        canvas.font().setCharset(skinData()->resourceStrData()->charset());
}

// Lays the caption out from the outside in: the arrow takes 12 pixels on the right, the check
// image its width plus 2 on the left, and the image and text share what remains. Only a copy is
// narrowed; m_newCaptionRect stays whole, so clicks on the box and the arrow still count as clicks
// on the caption.
void SkinPanel::drawSkinCaption(Bitmap& bitmap)
{
    tk::Rect caption = m_newCaptionRect;
    if (m_rollUpMode)
        caption.right -= 12;
    if (m_checkedMode) {
        const tk::Rect& image = m_checked ? m_checkImageRect : m_uncheckImageRect;
        drawKeyed(bitmap, image, caption.left, caption.top + caption.height() / 2 - image.height() / 2);
        caption.left += image.width() + 2;
    }
    tk::Canvas canvas(bitmap.dc());
    setSectionFont(canvas);
    canvas.font().setColor(m_sectionFont.color);
    const int textWidth = calcTextWidth(canvas, text());
    const int textHeight = calcTextHeight(canvas, text());
    const int top = captionTextTop(caption, textHeight, canvas.font().height() % 2 != 0 ? 1 : 0);
    const tk::Size image = captionImageSize();
    const int imagePart = image.width > 0 ? image.width + m_spacing : 0;
    int textLeft = 0;
    int imageLeft = 0;
    // In the default position the image and text are aligned as one block, image first. Otherwise
    // the image stays 2 pixels from the left edge and the text is aligned alone, moved right only
    // where it would cover the image: with the edge at 10, an image 16 wide and a spacing of 2,
    // the text starts at 12 + 18 = 30 or later.
    if (m_imagePosition == CaptionImagePosition::Default) {
        imageLeft = captionTextLeft(m_sectionAlignment, caption, textWidth, imagePart, 0);
        textLeft = imageLeft + imagePart;
    } else {
        imageLeft = caption.left + 2;
        textLeft = captionTextLeft(m_sectionAlignment, caption, textWidth, 0, 0);
        if (image.width > 0)
            textLeft = std::max(textLeft, imageLeft + imagePart);
    }
    // caption.right now lies 12 pixels inside the real edge, and the arrow's strip takes 10 of
    // them. The section's mark frame is drawn first because the arrow goes on top of it.
    if (m_rollUpMode) {
        const tk::Rect strip { caption.right, caption.top, caption.right + 10, caption.bottom };
        if (!m_markFrameRect.isEmpty() && m_picture)
            m_picture->draw(bitmap, caption.right, caption.top + caption.height() / 2 - m_markFrameRect.height() / 2,
                m_markFrameRect.intersected(pictureBounds(*m_picture)));
        drawCaptionArrow(canvas, strip, m_sectionFont.color, m_rollUpState);
    }
    // The frame lies under the text and so is drawn before it. The returned shift moves the text
    // into the frame's text area; the image goes along only when it is aligned together with the
    // text.
    if (!m_frameRect.isEmpty()) {
        const int shift = drawCaptionFrame(bitmap, textLeft, textWidth, caption);
        textLeft += shift;
        if (m_imagePosition == CaptionImagePosition::Default)
            imageLeft += shift;
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    canvas.textRect(caption, textLeft, top, text());
    if (image.width > 0)
        drawCaptionImage(canvas, imageLeft, caption);
}

int SkinPanel::drawCaptionFrame(Bitmap& bitmap, int textLeft, int textWidth, const tk::Rect& caption)
{
    // A three-part image around the text: its text area holds the text, its ends keep their
    // width. The text moves by the frame's left end; the frame stays where the alignment puts
    // the text.
    const tk::Rect source = m_frameRect.intersected(pictureBounds(*m_picture));
    // A result of 0 leaves the text where the alignment put it, without a frame.
    if (source.isEmpty())
        return 0;
    // The two ends beside the text area: a frame 60 wide with a text area of 40 has 20 extra, so a
    // text of 100 gets a frame of 120. A text area wider than the frame adds nothing.
    const int extra = std::max(m_frameRect.width() - m_frameTextRect.width(), 0);
    const int frameWidth = textWidth + extra;
    // No bitmap can be wider than MaxSide, so a longer caption goes without its frame.
    if (frameWidth <= 0 || frameWidth > Bitmap::MaxSide)
        return 0;
    Bitmap image;
    createHorizontalSkinImage(image, *m_picture, source, m_frameLeftOffset, m_frameRightOffset, frameWidth, false);
    // For a text of 100 in a frame of 120, the frame starts at the text when aligned left, 20
    // pixels before it when aligned right, and 60 - 50 = 10 before it when centred.
    int frameLeft = textLeft;
    switch (m_sectionAlignment) {
    case tk::Alignment::Left:
        break;
    case tk::Alignment::Right:
        frameLeft = textLeft + textWidth - frameWidth;
        break;
    case tk::Alignment::Center:
        frameLeft = textLeft + textWidth / 2 - frameWidth / 2;
        break;
    }
    image.draw(bitmap, frameLeft, caption.top);
    // In the same example, with the frame's text area beginning at 10, the shifts are 10 for left,
    // 0 for centre and -10 for right.
    return frameLeft + m_frameTextRect.left - textLeft;
}

void SkinPanel::paintTransparent(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    // The parent's paint handlers may delete the panel or its store.
    if (!paintParentBackground(*this, canvas) || !skinData())
        return;
    // Here any border other than None gives the same plain frame in the skin's shadow colour.
    if (m_borderStyle != PanelBorder::None) {
        canvas.brush().setStyle(tk::BrushStyle::Solid);
        canvas.brush().setColor(skinData()->skinColors.btnShadow);
        canvas.frameRect({ 0, 0, width(), height() });
    }
    // Comes last, both to draw over the frame and because a handler behind it may delete the
    // panel.
    doPanelPaint(canvas);
}

void SkinPanel::paintGroupBox(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    // The parent's paint handlers may delete the panel or its store.
    if (!paintParentBackground(*this, canvas) || !skinData())
        return;
    setSectionFont(canvas);
    const int textWidth = calcTextWidth(canvas, text());
    const int textHeight = calcTextHeight(canvas, text());
    const tk::Rect& check = m_checked ? m_checkImageRect : m_uncheckImageRect;
    const tk::Size image = captionImageSize();
    // The layout follows the measured text, so the font has to be set before this. A check width
    // of 0 stands for no box, and the caption it returns is kept for mouseUp.
    const GroupCaption g = groupCaption(width(), textWidth, textHeight, m_checkedMode ? check.width() : 0, image.width,
        m_rollUpMode);
    m_newCaptionRect = g.caption;
    if (m_checkedMode)
        drawKeyed(bitmap, check, 5, g.caption.top + g.caption.height() / 2 - check.height() / 2);
    // The button text colour is the fallback for a skin without a standard label section.
    tk::Color color = skinData()->skinColors.btnText;
    if (const auto* label = namedSectionAs<StdLabelControlData>(*skinData(), controlNames::sections::stdLabel))
        color = label->font.color;
    canvas.font().setColor(color);
    if (image.width > 0)
        drawCaptionImage(canvas, g.imageLeft, g.caption);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    drawSingleLineText(canvas, text(), { g.textLeft, g.caption.top, g.textLeft + textWidth, g.caption.bottom });
    if (m_rollUpMode)
        drawCaptionArrow(canvas, g.arrow, color, m_rollUpState);
    canvas.pen().setColor(skinData()->skinColors.btnShadow);
    canvas.pen().setWidth(1);
    // The last column and row inside the panel; a line drawn at width() or height() would fall
    // outside the bitmap.
    const int right = width() - 1;
    const int bottom = height() - 1;
    // The outline is drawn in two goes so that the gap for the caption stays open: from the left
    // edge to the gap, then from the gap's right side clockwise round the panel and back to the
    // left end of the top line.
    canvas.moveTo(0, g.lineY);
    canvas.lineTo(g.gapLeft, g.lineY);
    const tk::Point rest[] = { { g.gapRight, g.lineY }, { right, g.lineY }, { right, bottom }, { 0, bottom },
        { 0, g.lineY } };
    canvas.polyline(rest);
    doPanelPaint(canvas);
}

void SkinPanel::paintSkinTo(tk::Canvas& canvas, int x, int y)
{
    if (width() <= 0 || height() <= 0)
        return;
    // The looks draw from the corner 0, 0, so the panel is rendered into a bitmap of its own size,
    // and the copy puts it at x, y of the target.
    Bitmap bitmap;
    bitmap.setSize(width(), height());
    // A paint panel's OnPanelPaint may delete the panel: the picture is copied without it.
    render(bitmap);
    BitBlt(canvas.handle(), x, y, bitmap.width(), bitmap.height(), bitmap.dc(), 0, 0, SRCCOPY);
}

} // namespace skin
