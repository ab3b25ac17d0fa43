// The MDI tabs bar's painting: its background (the default face, the parent's background or
// the skin's tiles and frame strip), the add button, every tab through an image of its own
// in one of four looks, the close buttons, the children's icons and the drop marker of a
// drag.

#include "skin/controls/ButtonContent.h"
#include "skin/controls/SectionImage.h"
#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "skin/graphics/CaptionGlyphs.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SaturatedInt.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <algorithm>
#include <cstdint>

namespace skin {
namespace {

// These serve the looks drawn without a skin: drawDefaultTab fills a tab's face with them, and
// drawAddButton uses the hot one.
constexpr tk::Color hotTabColor = 0xF3D4C1;
constexpr tk::Color activeTabColor = 0xE4BCA2;

// The state rectangle of a button section: pressed (falling back to hot), hot (falling back
// to normal) or normal.
tk::Rect buttonStateRect(const ButtonControlData& section, bool hot, bool pressed)
{
    const tk::Rect hotRect = section.activeSkinRect.isEmpty() ? section.skinRect : section.activeSkinRect;
    // Pressed alone is not enough: without hot the normal rectangle is taken. drawButtonTab passes
    // the tab's active flag for both, so an active tab keeps the pressed look wherever the mouse
    // is.
    if (pressed && hot)
        return section.downSkinRect.isEmpty() ? hotRect : section.downSkinRect;
    return hot ? hotRect : section.skinRect;
}

// The image of a button section's state at width x height, its corner points and client
// rectangle moved by the growth; nothing without the section's picture. Answers the moved
// client rectangle.
tk::Rect drawButtonSection(Bitmap& image, const SkinData& store, const ButtonControlData& section,
    const tk::Rect& part, int width, int height)
{
    // The image gets its size before the picture is looked up, so callers can still draw a caption
    // or glyph on it when the picture is missing.
    image.setSize(width, height);
    const SectionGeometry geometry = geometryOf(section);
    if (const Bitmap* picture = pictureAt(store, section.pictureIndex))
        drawSectionImage(image, *picture, part, geometry, stretchOf(section), width, height);
    // The client rectangle comes from the section's geometry and the size asked for, not from the
    // picture, so it can lay out text either way.
    return grownCut(geometry, width, height).client;
}

} // namespace

void MdiTabsBar::paintDefault(Bitmap& bitmap)
{
    tk::Canvas& canvas = bitmap.canvas();
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, bitmap.width(), bitmap.height() });
    // This comes last because painting the tabs can end with the bar deleted; no member is touched
    // after it.
    paintTabs(bitmap);
}

void MdiTabsBar::paintSkinned(Bitmap& bitmap)
{
    if (!tabSkin()) {
        paintDefault(bitmap);
        return;
    }
    // A false answer means that the background was not painted or that the bar or its section may
    // be gone, so the tabs are left out.
    if (paintSkinnedBackground(bitmap))
        paintTabs(bitmap);
}

bool MdiTabsBar::paintSkinnedBackground(Bitmap& bitmap)
{
    tk::Canvas& canvas = bitmap.canvas();
    if (skinData()->frame.mdiTabsTransparent) {
        // The parent's paint handlers may delete the bar or its store.
        const SectionWatch section(*this, skinData());
        // The order matters: intact() is asked after the parent has painted, because that painting
        // is what can destroy the section or the bar.
        return paintParentBackground(*this, canvas) && section.intact();
    }
    const TabSkin& skin = *tabSkin();
    const TabControlData& data = skin.data;
    // Where the skin gives no tile, the bar shows the button face.
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, bitmap.width(), bitmap.height() });
    if (!skin.picture)
        return true;
    // In the Tab kind the tiles stop above the frame strip: a bar 30 high with a bottom offset of
    // 5 gets tiles 25 high. Buttons have no strip, so their tiles take the full height.
    const int tilesHeight = bitmap.height() - (m_tabKind == MdiTabKind::Tab ? skin.bottomOffset : 0);
    if (data.tabsBgRect.height() > 0) {
        forEachMdiTabsBackgroundTile(bitmap.width(), data.tabsBgRect.width(), tilesHeight,
            [&](const tk::Rect& tile) { skin.picture->draw(bitmap, tile, data.tabsBgRect); });
    }
    // Without a strip to draw the background is already complete, which counts as success, so the
    // tabs still follow.
    if (m_tabKind != MdiTabKind::Tab || data.skinRect.isEmpty() || skin.bottomOffset <= 0)
        return true;
    // The strip's rows are copied as they are; those of a strip taller than the bar would lie
    // above it, never seen, and only the bottom ones are made.
    const int rows = std::min(skin.bottomOffset, bitmap.height());
    // The strip is the first bottomOffset rows of skinRect, cut from above when the bar is lower.
    // With a top of 0, an offset of 30 and a bar 21 high, rows 9 to 30 are taken. The sums are
    // made in 64 bits so that extreme skin coordinates do not overflow before they are saturated.
    const std::int64_t bottom = std::int64_t(data.skinRect.top) + skin.bottomOffset;
    const tk::Rect strip { saturatedInt(std::int64_t(data.skinRect.left) + data.leftTopPoint.x),
        saturatedInt(bottom - rows), saturatedInt(std::int64_t(data.skinRect.left) + data.rightTopPoint.x),
        saturatedInt(bottom) };
    Bitmap image;
    createHorizontalSkinImage(image, *skin.picture, strip, data.leftTopPoint.x,
        saturatedInt(data.skinRect.wideWidth() - data.rightTopPoint.x), bitmap.width(), data.topStretch);
    if (!image.empty())
        image.draw(bitmap, 0, bitmap.height() - rows);
    return true;
}

void MdiTabsBar::paintTabs(Bitmap& bitmap)
{
    // The layout is brought up to date before anything is drawn, since the drawing below reads the
    // rectangles and visibility of the tabs.
    calcTabsRects();
    tk::Canvas& canvas = bitmap.canvas();
    if (m_showAddButton)
        drawAddButton(bitmap);
    // The draw-parameters handler may delete the bar, or close a child: its tab goes, and a
    // drag ends. The dragged tab is drawn last, over the others, while the drag lasts.
    const auto dragging = [this] { return m_isDrag && m_dragIndex >= 0 && m_dragIndex < static_cast<int>(m_tabs.size()); };
    const size_t tabs = m_tabs.size();
    // The size is read again on each turn because a handler may remove tabs. If tab 1 of 5 goes
    // while it is drawn, the old tab 2 moves to its place and is skipped here; the changed count
    // then asks for a new paint below.
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i]->visible && !(dragging() && static_cast<int>(i) == m_dragIndex) && !drawTabOn(*m_tabs[i], canvas))
            return;
    }
    if (dragging()) {
        // False means that the bar itself is gone, so the function leaves at once without reading
        // m_tabs or any other member.
        if (!drawTabOn(*m_tabs[static_cast<size_t>(m_dragIndex)], canvas))
            return;
        // The drag is tested again because the handler run for the dragged tab may have ended it.
        if (dragging())
            drawDropMarker(canvas);
    }
    // A tab that went while the others were drawn is painted over by the next paint.
    if (m_tabs.size() != tabs)
        invalidate();
}

void MdiTabsBar::drawDropMarker(tk::Canvas& canvas)
{
    // A negative index means that the drag has not passed the middle of another tab, so there is
    // no place to mark.
    const int target = dropIndex();
    if (target < 0)
        return;
    const int x = mdiTabDropMarkerX(places(), target, m_tabDx);
    const int middle = height() / 2;
    // The Not mode inverts the pixels under the pen, so the marker shows on light and dark tabs
    // alike. The mode stays on the canvas until it is set back at the end; without that, later pen
    // drawing there would be inverted too.
    canvas.pen().setMode(tk::PenMode::Not);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    // Three lines side by side make a bar 3 pixels wide: for x = 100 they stand at 99, 100 and
    // 101.
    for (int line = x - 1; line <= x + 1; ++line) {
        canvas.moveTo(line, 0);
        canvas.lineTo(line, height());
    }
    // Two small triangles, one on each side, point at the bar from half the height. The clear
    // brush leaves them as outlines.
    const tk::Point right[] = { { x + 2, middle }, { x + 5, middle - 3 }, { x + 5, middle + 3 } };
    const tk::Point left[] = { { x - 2, middle }, { x - 5, middle - 3 }, { x - 5, middle + 3 } };
    canvas.polygon(right);
    canvas.polygon(left);
    canvas.pen().setMode(tk::PenMode::Copy);
}

void MdiTabsBar::drawTab(MdiTab& tab)
{
    if (!handleAllocated() || !tab.visible)
        return;
    getSkinData();
    // The drawing runs the draw-parameters handler, which may delete the bar.
    const HWND window = handle();
    const HDC dc = GetDC(window);
    {
        // The inner block ends the canvas's life before its device context is released.
        tk::Canvas canvas(dc);
        drawTabOn(tab, canvas);
    }
    ReleaseDC(window, dc);
}

bool MdiTabsBar::drawTabOn(MdiTab& tab, tk::Canvas& canvas)
{
    // A tab without width or child is passed over, yet the answer is true: false is kept for a
    // deleted bar, and it would stop paintTabs from drawing the remaining tabs.
    if (tab.objectRect.width() <= 0 || !tab.child)
        return true;
    // The draw-parameters handler may delete the tab's child, and the tab with it, or the bar.
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    // The position is copied now because the tab may no longer exist once its look has been drawn;
    // after that point the tab is not read again.
    const tk::Point corner { tab.objectRect.left, tab.objectRect.top };
    Bitmap image;
    // The look is chosen in this order: no skin, then the button kind, then the skin's tab
    // stretched to the bar's own size, and last the tab in the skin's own height.
    if (!tabSkin())
        drawDefaultTab(tab, image);
    else if (m_tabKind == MdiTabKind::Button)
        drawButtonTab(tab, image);
    else if (!m_useSkinSize)
        drawResizedTab(tab, image);
    else
        drawThreePartTab(tab, image);
    if (!alive)
        return false;
    // A look that cannot be drawn, for instance a button tab without its section, leaves the image
    // empty, and the window keeps its background there.
    if (!image.empty())
        image.draw(canvas, corner.x, corner.y);
    return true;
}

void MdiTabsBar::selectTabFont(tk::Canvas& canvas) const
{
    if (tabSkin() && m_useSkinFont)
        selectSectionFont(canvas, tabSkin()->data.font);
    else
        canvas.font().assign(*m_defaultFont);
    const ResourceStrings* strings = skinData() ? skinData()->resourceStrData() : nullptr;
    // The charset is set after the font is chosen, so the one belonging to the skin's strings wins
    // over the font's own.
    canvas.font().setCharset(strings ? strings->charset() : m_defaultFont->charset());
}

void MdiTabsBar::drawDefaultTab(MdiTab& tab, Bitmap& image)
{
    const int w = tab.objectRect.width();
    const int h = tab.objectRect.height();
    image.setSize(w, h);
    tk::Canvas& canvas = image.canvas();
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    // Active goes before hot, so the active tab does not change its face when the mouse enters it.
    canvas.brush().setColor(tab.active ? activeTabColor : tab.mouseIn ? hotTabColor : tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, w, h });
    selectTabFont(canvas);
    const MdiTabAreas areas = mdiTabAreas(MdiTabLook::Default, w, h, { m_showCloseButtons, m_closeSize });
    if (m_showCloseButtons)
        drawCloseButton(tab, image, areas.closeButton);
    // The caption comes last in this look because it runs the draw-parameters handler, which may
    // delete the tab; drawCloseButton still has to write the tab's buttonRect.
    drawCaption(tab, canvas, areas.text, true);
}

void MdiTabsBar::drawThreePartTab(MdiTab& tab, Bitmap& image)
{
    const TabSkin& skin = *tabSkin();
    const TabControlData& data = skin.data;
    // The height of the image comes from this part of the skin's picture, while only the width
    // follows the tab's rectangle.
    const tk::Rect part = tab.active ? data.activeTabRect : tab.mouseIn ? data.mouseInTabRect : data.tabRect;
    const int w = tab.objectRect.width();
    // A skin's tab taller than any bitmap can be is not drawn.
    if (part.height() > Bitmap::MaxSide)
        return;
    if (skin.picture)
        createHorizontalSkinImage(image, *skin.picture, part, data.tabLeftOffset, data.tabRightOffset, w, data.tabStretchEffect);
    // When no picture image was made, an image of the right size is still set up so that the
    // caption and close button appear. A part without height leaves it empty, and the tab is not
    // drawn.
    if (image.empty() && part.height() > 0)
        image.setSize(w, part.height());
    if (image.empty())
        return;
    tk::Canvas& canvas = image.canvas();
    selectTabFont(canvas);
    canvas.font().setColor(tab.active ? data.focusFontColor : tab.mouseIn ? data.mouseInFontColor : data.font.color);
    const MdiTabAreas areas = mdiTabAreas(MdiTabLook::ThreePart, w, tab.objectRect.height(),
        { m_showCloseButtons, m_closeSize, data.tabLeftOffset, data.tabRightOffset });
    if (m_showCloseButtons)
        drawCloseButton(tab, image, areas.closeButton);
    // The last argument is false, so the draw-parameters handler does not run in this look and the
    // skin's font and colour stay in force.
    drawCaption(tab, canvas, areas.text, false);
}

void MdiTabsBar::drawResizedTab(MdiTab& tab, Bitmap& image)
{
    const TabSkin& skin = *tabSkin();
    const TabControlData& data = skin.data;
    const int w = tab.objectRect.width();
    // The active tab is made taller by the skin's offset and reaches down past its rectangle: a
    // height of 18 and an offset of 2 give an image of 20 rows. The text areas below still use the
    // 18, so the caption does not move when a tab becomes active.
    const std::int64_t h = std::int64_t(tab.objectRect.height()) + (tab.active ? skin.activeTabOffset : 0);
    if (w <= 0 || h <= 0 || h > Bitmap::MaxSide)
        return;
    image.setSize(w, static_cast<int>(h));
    const tk::Rect part = tab.active ? data.activeTabRect
        : tab.mouseIn && !data.mouseInTabRect.isEmpty() ? data.mouseInTabRect
                                                        : data.tabRect;
    // A quarter of the normal tab's height is left out at the top and bottom of the rectangle
    // given to the stretching. With a normal tab 20 high and an active part 22 high, that
    // rectangle runs from row 5 to row 17.
    const int q = data.tabRect.height() / 4;
    if (skin.picture) {
        createStretchImage(image, *skin.picture, part,
            { data.tabLeftOffset, q, part.width() - data.tabRightOffset, part.height() - q }, true);
    }
    tk::Canvas& canvas = image.canvas();
    selectTabFont(canvas);
    canvas.font().setColor(tab.active ? data.focusFontColor : tab.mouseIn ? data.mouseInFontColor : data.font.color);
    const MdiTabAreas areas = mdiTabAreas(MdiTabLook::Resize, w, tab.objectRect.height(), { m_showCloseButtons, m_closeSize });
    if (m_showCloseButtons)
        drawCloseButton(tab, image, areas.closeButton);
    drawCaption(tab, canvas, areas.text, true);
}

void MdiTabsBar::drawButtonTab(MdiTab& tab, Bitmap& image)
{
    const auto* section = namedSectionAs<ButtonControlData>(*skinData(), controlNames::sections::resizeButton);
    const int w = tab.objectRect.width();
    const int h = tab.objectRect.height();
    // Leaving here keeps the image empty, which drawTabOn takes as nothing to draw.
    if (!section || w <= 0 || h <= 0)
        return;
    const tk::Rect part = buttonStateRect(*section, tab.active || tab.mouseIn, tab.active);
    const tk::Rect client = drawButtonSection(image, *skinData(), *section, part, w, h);
    tk::Canvas& canvas = image.canvas();
    selectTabFont(canvas);
    canvas.font().setColor(tab.active ? section->downFontColor : tab.mouseIn ? section->activeFontColor : section->font.color);
    // The text keeps to the skin's client rectangle, but the close button's area takes the whole
    // height h, so the button is centred in the tab even when the client rectangle is not.
    const MdiTabAreas areas = mdiButtonTabAreas(client, h, { m_showCloseButtons, m_closeSize });
    if (m_showCloseButtons)
        drawCloseButton(tab, image, areas.closeButton);
    tk::Rect text = areas.text;
    // A caption taller than the client rectangle takes its own height, centred in the tab.
    const int captionHeight = calcTextHeight(canvas, tab.child->text());
    if (captionHeight > text.height()) {
        // With a tab 21 high and a caption of 15 in a client area of 11, the text runs from 3 to
        // 18.
        text.top = (h - captionHeight) / 2;
        text.bottom = text.top + captionHeight;
    }
    drawCaption(tab, canvas, text, true);
}

void MdiTabsBar::drawCaption(MdiTab& tab, tk::Canvas& canvas, tk::Rect text, bool drawParams)
{
    if (m_showChildIcon) {
        const MdiTabIconSplit split = splitMdiTabIcon(text, smallIconSize().width);
        drawChildIcon(tab, canvas, split.icon);
        text = split.text;
    }
    // The caption is read and fitted before the handler runs, because the handler may delete the
    // tab or its child. Below that call only local values and the canvas are used.
    const std::wstring caption = fitTextToWidth(canvas, tab.child->text(), text.width());
    if (drawParams)
        onTabGetDrawParams(tab, canvas);
    // The brush is cleared after the handler, so the text gets no filled background whatever brush
    // the handler left.
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    drawWideText(canvas, caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void MdiTabsBar::drawCloseButton(MdiTab& tab, Bitmap& image, const tk::Rect& area)
{
    tk::Canvas& canvas = image.canvas();
    const bool hot = tab.buttonMouseIn;
    // A button held down while the mouse has left it shows its normal state.
    const bool pressed = hot && tab.buttonMouseDown;
    const TabSkin* skin = tabSkin();
    if (!skin) {
        // buttonRect is kept in the tab's own coordinates, the same as the image's, and is written
        // while drawing, so it matches what was last painted.
        tab.buttonRect = mdiCloseButtonRect(area, { 14, 14 });
        drawCloseGlyph(canvas, tab.buttonRect.left + 2, tab.buttonRect.top + 2, hot ? tk::colors::White : tk::colors::Black);
        return;
    }
    const TabControlData& data = skin->data;
    if (!data.closeButtonRect.isEmpty()) {
        const tk::Rect source = pressed ? data.closeButtonDownRect : hot ? data.closeButtonActiveRect : data.closeButtonRect;
        const auto side = [](std::int64_t extent) { return static_cast<int>(std::min<std::int64_t>(extent, Bitmap::MaxSide)); };
        // The size follows the picture part of the current state. The rectangle is set before the
        // picture is tested, so it is known even when nothing can be drawn.
        tab.buttonRect = mdiCloseButtonRect(area, { side(source.wideWidth()), side(source.wideHeight()) });
        if (!skin->picture)
            return;
        if (data.buttonTransparent)
            drawMarkerImage(image, tab.buttonRect, *skin->picture, source, data.buttonTransparentColor);
        else
            skin->picture->draw(image, tab.buttonRect.left, tab.buttonRect.top, source);
        return;
    }
    const auto* section = namedSectionAs<ButtonControlData>(*skinData(), controlNames::sections::resizeToolButton);
    if (!section || m_closeSize <= 0)
        return;
    Bitmap button;
    drawButtonSection(button, *skinData(), *section, buttonStateRect(*section, hot, pressed), m_closeSize, m_closeSize);
    // This centres the glyph by the same measure as the look without a skin: a size of 14 gives 7
    // - 5 = 2, and a size of 20 gives 5.
    const int glyph = m_closeSize / 2 - 5;
    drawCloseGlyph(button.canvas(), glyph, glyph,
        pressed ? section->downFontColor : hot ? section->activeFontColor : section->font.color);
    tab.buttonRect = mdiCloseButtonRect(area, { m_closeSize, m_closeSize });
    button.draw(image, tab.buttonRect.left, tab.buttonRect.top);
}

void MdiTabsBar::drawChildIcon(MdiTab& tab, tk::Canvas& canvas, const tk::Rect& area)
{
    const auto [width, height] = smallIconSize();
    const auto iconOf = [](tk::Form* form) -> HICON {
        if (!form || !form->handleAllocated())
            return nullptr;
        // The small icon is asked for first and the big one after it. Both belong to the window
        // that answers, so they must not be destroyed here.
        HICON icon = reinterpret_cast<HICON>(SendMessageW(form->handle(), WM_GETICON, ICON_SMALL, 0));
        return icon ? icon : reinterpret_cast<HICON>(SendMessageW(form->handle(), WM_GETICON, ICON_BIG, 0));
    };
    // The child's icon is preferred, then the main form's, and last the system's application icon.
    HICON source = iconOf(tab.child);
    if (!source)
        source = iconOf(tk::application().mainForm());
    if (!source)
        source = LoadIconW(nullptr, IDI_APPLICATION);
    // CopyImage makes an icon of the wanted size, going back to the original resource where it can
    // instead of scaling. This copy is owned here, hence the DestroyIcon at the end.
    HICON icon = static_cast<HICON>(CopyImage(source, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE));
    if (!icon)
        return;
    // An icon 16 wide in an area of 20 starts 2 pixels in. One wider than its area starts at the
    // left edge and does not reach out before it.
    const int x = area.left + std::max(0, (area.width() - width) / 2);
    const int y = area.top + (area.height() - height) / 2;
    DrawIconEx(canvas.handle(), x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}

void MdiTabsBar::drawAddButton(Bitmap& bitmap)
{
    if (m_addButtonRect.isEmpty())
        return;
    tk::Canvas& canvas = bitmap.canvas();
    const tk::Rect& rect = m_addButtonRect;
    if (!tabSkin()) {
        canvas.brush().setStyle(tk::BrushStyle::Solid);
        canvas.brush().setColor(m_addButtonActive ? hotTabColor : tk::colors::BtnFace);
        canvas.fillRect(rect);
        drawArrowImage(canvas, rect, tk::colors::BtnText, ArrowKind::Plus);
        return;
    }
    const auto* section = namedSectionAs<ButtonControlData>(*skinData(), controlNames::sections::resizeToolButton);
    if (!section)
        return;
    // The button is composed in a bitmap of its own, so the section and the plus sign are laid out
    // from 0, 0 and then copied to the button's place in one step.
    Bitmap button;
    drawButtonSection(button, *skinData(), *section, buttonStateRect(*section, m_addButtonActive, m_addButtonDown),
        rect.width(), rect.height());
    drawArrowImage(button.canvas(), { 0, 0, rect.width(), rect.height() },
        m_addButtonActive ? section->downFontColor : section->font.color, ArrowKind::Plus);
    button.draw(bitmap, rect.left, rect.top);
}

} // namespace skin
