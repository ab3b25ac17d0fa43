/*
 * Runs one level of a skinned menu as a topmost window that shows without taking the activation.
 * Showing it loads the items, measures them into m_layout, places the window and makes the first
 * selectable item active. After that a timer polls the cursor and popupKeyDown takes the keys, and
 * both move m_active and tell the items about it. Painting, measuring and hit testing share the
 * skin pointers and m_layout, so followSkin has to run before they are used. Calls into an item or
 * the menu may close this level, which is why m_closed is tested again after them.
 */
#include "skin/forms/menus/SkinPopupWindow.h"

#include "skin/data/ObjectData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/menus/PopupWindowCut.h"
#include "skin/forms/menus/PopupWindows.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/WindowsVersion.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Menu.h"
#include "toolkit/gui/ShortCut.h"

#include <algorithm>

namespace skin {

namespace {

// The window's timers: the scroll while the cursor rests on a scroll band, and the poll of
// the cursor.
constexpr UINT_PTR scrollTimer = 1;
constexpr UINT scrollInterval = 100;
constexpr UINT_PTR mouseTimer = 2;
constexpr UINT mouseInterval = 50;
constexpr UINT_PTR animationTimer = 3;
enum ScrollCode { NotScrolling = 0, ScrollingUp = 1, ScrollingDown = 2 };

const MenuItemObjectData* firstMenuItemData(const SkinData& skin)
{
    for (const auto& object : skin.objects())
        if (const auto* item = dynamic_cast<const MenuItemObjectData*>(object.get()))
            return item;
    return nullptr;
}

} // namespace

SkinPopupWindow::SkinPopupWindow(SkinMenu& menu)
    : tk::CustomControl(nullptr)
    , m_menu(menu)
    , m_skin(menu.skinData())
    , m_retired(menu.retiredLevels())
{
    setVisible(false);
    takeSkin();
}

SkinPopupWindow::~SkinPopupWindow() = default;

// Leaves m_data and m_itemData either both set or both null; other methods test one and read the
// other. When they are set the window picture is known to exist, so measure and drawBackground
// dereference it. Both are cleared first, so that an early return leaves the default look.
void SkinPopupWindow::takeSkin()
{
    SkinData* skin = m_skin.get();
    m_skinChange = skin ? skin->changeCount() : -1;
    m_data = nullptr;
    m_itemData = nullptr;
    if (!skin || skin->empty() || !picture(skin->popupWindow.windowPictureIndex))
        return;
    // A skin without a menu item has no item sizes: the level keeps the default look.
    m_itemData = firstMenuItemData(*skin);
    if (m_itemData)
        m_data = &skin->popupWindow;
}

bool SkinPopupWindow::skinChanged() const
{
    const SkinData* skin = m_skin.get();
    return (skin ? skin->changeCount() : -1) != m_skinChange;
}

// Has to run before anything reads m_data or m_itemData, which point into the skin as it was. The
// window keeps its corner at m_origin and takes the size measured for the new look.
void SkinPopupWindow::followSkin()
{
    if (!skinChanged())
        return;
    takeSkin();
    if (m_closed || !handleAllocated())
        return;
    const tk::Size size = measure();
    // The old shape is taken off first: applySkinRegion is not called without m_data and sets
    // nothing for a skin without a mask, so the window would otherwise stay cut to the former
    // skin.
    SetWindowRgn(handle(), nullptr, FALSE);
    setBounds(m_origin.x, m_origin.y, size.width, size.height);
    if (m_data)
        applySkinRegion();
    invalidate();
}

int SkinPopupWindow::charset() const
{
    const SkinData* skin = m_skin.get();
    const ResourceStrings* strings = skin ? skin->resourceStrData() : nullptr;
    return strings ? strings->charset() : m_menu.defaultItemFont().charset();
}

// Switching on a running timer restarts it with a full new interval. Nothing happens without a
// window handle, so closeLevel can run on a level that was never shown.
void SkinPopupWindow::setTimer(UINT_PTR id, bool on)
{
    if (!handleAllocated())
        return;
    KillTimer(handle(), id);
    if (!on)
        return;
    const UINT interval = id == scrollTimer  ? scrollInterval
        : id == mouseTimer                   ? mouseInterval
                                             : static_cast<UINT>(std::max(m_animationInterval, 1));
    SetTimer(handle(), id, interval, nullptr);
}

bool SkinPopupWindow::skinEffects() const
{
    const SkinData* skin = m_skin.get();
    return skin && !skin->empty() && skin->enableSkinEffects();
}

void SkinPopupWindow::startAnimation(int interval)
{
    if (!m_data || m_closed)
        return;
    m_animationInterval = interval;
    setTimer(animationTimer, true);
}

void SkinPopupWindow::animationTick()
{
    bool changed = false;
    // The item's tick stands before the ||, so it runs even when an earlier item has changed; the
    // other way round, the items after the first changed one would stand still. The timer stops
    // once a tick changes nothing.
    for (const auto& item : m_items)
        changed = item->animationTick() || changed;
    if (!changed)
        setTimer(animationTimer, false);
}

const Bitmap* SkinPopupWindow::picture(int index) const
{
    SkinData* skin = m_skin.get();
    if (!skin || index < 0 || index >= static_cast<int>(skin->pictures().size()))
        return nullptr;
    const Bitmap* bitmap = skin->pictures()[static_cast<size_t>(index)].get();
    return bitmap && !bitmap->empty() ? bitmap : nullptr;
}

void SkinPopupWindow::createParams(tk::CreateParams& params)
{
    tk::CustomControl::createParams(params);
    setPopupWindowParams(params);
}

void SkinPopupWindow::wndProc(tk::Message& message)
{
    // A level that closes from one of its own handlers stays until this one returns.
    SkinMenu::HandlerScope scope(m_retired);
    followSkin();
    switch (message.msg) {
    case WM_TIMER:
        if (message.wParam == mouseTimer)
            mouseTimerTick();
        else if (message.wParam == scrollTimer)
            scrollTimerTick();
        else if (message.wParam == animationTimer && !m_closed)
            animationTick();
        return;
    // The click is still delivered to the menu, but the window that was active before stays
    // active.
    case WM_MOUSEACTIVATE:
        message.result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        message.result = 1;
        return;
    default:
        tk::CustomControl::wndProc(message);
    }
}

int SkinPopupWindow::itemHeight(const tk::MenuItem* item) const
{
    const MenuSettings& settings = m_menu.settings();
    const bool separator = item && item->isSeparator();
    if (!m_itemData)
        return separator ? 4 : settings.defaultItemHeight;
    if (separator)
        return m_itemData->dividerRect.height();
    return settings.useSkinSize ? m_itemData->skinRect.height() : settings.defaultItemHeight;
}

// Adds to m_items without clearing it, so a level must load its items only once. Invisible items
// get no row.
void SkinPopupWindow::loadItems(const std::vector<tk::MenuItem*>& items)
{
    tk::Menu* menu = items.empty() ? nullptr : items.front()->parentMenu();
    m_images = menu ? menu->images() : nullptr;
    // The width kept for the glyph: a list 16 wide gives 21, no list gives 19. The band of the
    // default background is 2 wider in both cases, 23 and 21.
    m_glyphWidth = m_images ? m_images->width() + 5 : 19;
    for (tk::MenuItem* item : items)
        if (item->visible())
            m_items.push_back(std::make_unique<SkinMenuItem>(*this, *item));
}

// Answers the window's size and, on the way, rebuilds m_layout and m_limited, which painting, hit
// testing and placing use. The items must have been loaded before.
tk::Size SkinPopupWindow::measure()
{
    Bitmap scratch;
    scratch.setSize(1, 1);
    tk::Canvas& canvas = scratch.canvas();
    canvas.font().assign(m_menu.defaultItemFont());
    if (m_itemData && m_menu.settings().useSkinFont) {
        const SkinFont& font = m_itemData->font;
        canvas.font().setName(tk::toWide(font.name));
        canvas.font().setHeight(font.height);
        canvas.font().setStyle(font.style);
    }
    canvas.font().setCharset(charset());
    PopupSizeRequest request;
    request.glyphWidth = m_glyphWidth;
    for (const auto& item : m_items) {
        // An item deleted since the level showed keeps an empty row.
        const tk::MenuItem* menuItem = item->menuItem();
        std::wstring text = menuItem ? menuItem->caption() : std::wstring();
        if (menuItem && menuItem->shortCut() != 0)
            text += L"  " + tk::shortCutToText(menuItem->shortCut());
        tk::Rect measured;
        drawWideText(canvas, text, measured, DT_CALCRECT);
        request.textWidth = std::max(request.textWidth, measured.width());
        request.itemHeights.push_back(itemHeight(menuItem));
    }
    const MenuSettings& settings = m_menu.settings();
    request.maxItems = settings.maxItemsInWindow;
    request.itemHeight = m_itemData && settings.useSkinSize ? m_itemData->skinRect.height() : settings.defaultItemHeight;
    request.workAreaHeight = m_menu.workArea().height();
    if (m_data) {
        const Bitmap& window = *picture(m_data->windowPictureIndex);
        m_frame = { true, { window.width(), window.height() }, m_data->itemsRect, m_itemData->textRect.left,
            m_itemData->skinRect.width() - m_itemData->textRect.right };
    }
    request.frame = m_frame;
    request.merged = m_merged;
    const PopupSize size = popupSize(request);
    std::vector<PopupItemsLayout::Item> layoutItems;
    // Heights and selectable states go in by the order of m_items, so an index of the layout is
    // also an index into m_items.
    for (size_t i = 0; i < m_items.size(); ++i)
        layoutItems.push_back({ request.itemHeights[i], m_items[i]->selectable() });
    m_layout = PopupItemsLayout(std::move(layoutItems), popupItemsArea(m_frame, { size.width, size.height }), size.scroll);
    m_limited = size.limited;
    return { size.width, size.height };
}

// Needs m_data, the window's new size and a fresh m_layout, so callers measure and set the bounds
// first. A skin without a mask leaves the window rectangular.
void SkinPopupWindow::applySkinRegion()
{
    const Bitmap* mask = picture(m_data->maskPictureIndex);
    if (!mask)
        return;
    const SkinCut cut = popupWindowCut(*m_data);
    const SkinCut moved = movedPopupWindowCut(*m_data, m_frame.picture, { width(), height() }, m_layout.area());
    HRGN region = createSkinRegion(*mask, cut, moved, width());
    if (!region)
        return;
    // The window owns the region once SetWindowRgn took it; only a refused one is ours to
    // delete.
    if (!SetWindowRgn(handle(), region, TRUE))
        DeleteObject(region);
}

// Shows the children of item from startIndex on. The parent is watched because showItems may run
// waiting messages before it calls the loader; if they delete it, nothing is shown. A startIndex
// past the end, such as 7 with 5 children, is clamped to 5 and gives an empty list.
void SkinPopupWindow::showLevel(const tk::Rect& r, tk::MenuItem& item, int startIndex, bool byItem, bool popupUp)
{
    tk::ComponentWatch<tk::MenuItem> parent(&item);
    showItems(r, byItem, popupUp, [&] {
        if (!parent)
            return false;
        const std::vector<tk::MenuItem*>& children = parent->items();
        loadItems({ children.begin() + std::clamp<std::ptrdiff_t>(startIndex, 0, std::ssize(children)), children.end() });
        return true;
    });
}

void SkinPopupWindow::showList(const tk::Rect& r, const std::vector<tk::MenuItem*>& items, bool popupUp, bool merged)
{
    m_merged = merged;
    std::vector<std::unique_ptr<tk::ComponentWatch<tk::MenuItem>>> watched;
    for (tk::MenuItem* item : items)
        watched.push_back(std::make_unique<tk::ComponentWatch<tk::MenuItem>>(item));
    showItems(r, false, popupUp, [&] {
        std::vector<tk::MenuItem*> alive;
        for (const auto& item : watched)
            if (*item)
                alive.push_back(item->get());
        loadItems(alive);
        return true;
    });
}

// Loads, measures, shapes, places and shows the level in that order, as the later steps use what
// the earlier ones found. The loader answers false to give up before anything is shown.
void SkinPopupWindow::showItems(const tk::Rect& r, bool byItem, bool popupUp, const std::function<bool()>& load)
{
    const MenuSettings& settings = m_menu.settings();
    const bool fade = settings.alphaBlend && settings.alphaBlendAnimation && m_menu.first();
    if (fade) {
        // The messages waiting may close this menu or delete its items.
        tk::application().processMessages();
        if (m_closed)
            return;
    }
    if (!load())
        return;
    const tk::Size size = measure();
    // Only the size matters here, because applySkinRegion reads width() and height(). The real
    // position comes from placePopup below, which needs the measured layout.
    setBounds(0, 0, size.width, size.height);
    handle();
    if (m_data)
        applySkinRegion();
    PopupPlacementRequest placement { r, size, m_menu.workArea(), m_layout.area().top, m_layout.scroll() && !m_limited,
        byItem, popupUp };
    m_origin = placePopup(placement);
    // The layered style must be on before an alpha can be set, and both come before the window
    // shows; otherwise a fading level would first flash at full strength.
    if (settings.alphaBlend) {
        SetWindowLongW(handle(), GWL_EXSTYLE, GetWindowLongW(handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
        setLayeredAlpha(handle(), static_cast<BYTE>(fade ? 0 : std::clamp(settings.alphaBlendValue, 0, 255)));
    }
    SetWindowPos(handle(), HWND_TOPMOST, m_origin.x, m_origin.y, size.width, size.height,
        SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (fade)
        fadeIn();
    setTimer(mouseTimer, true);
    for (int i = 0; i < itemCount(); ++i) {
        if (m_items[static_cast<size_t>(i)]->selectable()) {
            // The wait flag marks an item made active without the mouse. mouseMoveAt clears it
            // when the cursor first reaches the item, and then enters the item again as by the
            // mouse if it has a submenu. m_active is set before mouseEnter, so that code called
            // from there already finds it.
            m_items[static_cast<size_t>(i)]->setWaitCommand(true);
            m_active = i;
            m_items[static_cast<size_t>(i)]->mouseEnter(true);
            break;
        }
    }
}

// Blocks until the target is reached, with more than 5 ms between steps. A target of 200 gives
// steps of 13 and is reached on the 16th, which min cuts short from 208. A target below 15 still
// moves by 1, and a target of 0 skips the loop.
void SkinPopupWindow::fadeIn()
{
    const int target = std::clamp(m_menu.settings().alphaBlendValue, 0, 255);
    const int step = std::max(1, target / 15);
    DWORD last = GetTickCount();
    for (int alpha = 0; alpha < target;) {
        if (GetTickCount() - last <= 5) {
            Sleep(1);
            continue;
        }
        last = GetTickCount();
        alpha = std::min(alpha + step, target);
        setLayeredAlpha(handle(), static_cast<BYTE>(alpha));
    }
}

// Only hides the window, since the object may still be running one of its own handlers. m_closed
// is set first, so that those handlers can see it and stop when the call that closed the level
// returns to them.
void SkinPopupWindow::closeLevel()
{
    m_closed = true;
    setTimer(mouseTimer, false);
    setTimer(scrollTimer, false);
    setTimer(animationTimer, false);
    if (handleAllocated())
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SkinPopupWindow::itemShown(const SkinMenuItem& item) const
{
    for (int i = 0; i < itemCount(); ++i)
        if (m_items[static_cast<size_t>(i)].get() == &item)
            return m_layout.shown(i);
    return false;
}

// Answers a reference, so an item that is not in this level gets a static empty rectangle. A
// reference into m_layout holds only until measure replaces the layout.
const tk::Rect& SkinPopupWindow::itemRect(const SkinMenuItem& item) const
{
    static const tk::Rect none {};
    for (int i = 0; i < itemCount(); ++i)
        if (m_items[static_cast<size_t>(i)].get() == &item)
            return m_layout.itemRect(i);
    return none;
}

// Draws one row at once, outside WM_PAINT. The call need not come from wndProc, so the skin is
// followed here too. A row that is scrolled out of view draws nothing.
void SkinPopupWindow::drawItem(SkinMenuItem& item)
{
    followSkin();
    if (m_closed || !handleAllocated() || !itemShown(item))
        return;
    HDC dc = GetDC(handle());
    tk::Canvas canvas(dc);
    item.draw(canvas, itemRect(item));
    // The canvas has to let go of the DC before it is released, or it would be left holding a dead
    // handle.
    canvas.setHandle(nullptr);
    ReleaseDC(handle(), dc);
}

void SkinPopupWindow::drawBackground(Bitmap& image, bool drawClient)
{
    const tk::Size size { image.width(), image.height() };
    if (m_data) {
        const Bitmap& window = *picture(m_data->windowPictureIndex);
        const SkinStretch stretch { m_data->leftStretch, m_data->topStretch, m_data->rightStretch,
            m_data->bottomStretch, m_data->stretchEffect, m_data->stretchType };
        createSkinImage(image, window, { 0, 0, window.width(), window.height() }, popupWindowCut(*m_data),
            movedPopupWindowCut(*m_data, m_frame.picture, size, m_layout.area()), size.width, size.height, drawClient,
            stretch);
        return;
    }
    tk::Canvas& canvas = image.canvas();
    const int band = m_images ? m_glyphWidth + 2 : 21;
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, band, size.height });
    canvas.brush().setColor(tk::colors::Window);
    canvas.fillRect({ band, 0, size.width, size.height });
    tk::Rect frame { 0, 0, size.width, size.height };
    canvas.frame3D(frame, tk::colors::BtnShadow, tk::colors::BtnShadow, 1);
    canvas.frame3D(frame, tk::colors::Window, tk::colors::Window, 1);
}

void SkinPopupWindow::drawItemBackground(Bitmap& image, const tk::Rect& r)
{
    SkinData* skin = m_skin.get();
    if (!skin || r.isEmpty())
        return;
    const ObjectData* found = skin->object("menuitem");
    if (!found)
        found = skin->object("MENUITEM");
    const auto* item = dynamic_cast<const MenuItemObjectData*>(found);
    if (!item)
        return;
    if (m_itemData && m_itemData->inactiveTransparent && m_paintBuffer) {
        m_paintBuffer->draw(image, r.left, r.top, r);
        return;
    }
    const Bitmap* source = picture(item->activePictureIndex);
    if (!source)
        return;
    Bitmap strip;
    createHorizontalSkinImage(strip, *source, item->skinRect, item->itemLeftOffset, item->itemRightOffset, r.width(),
        item->inactiveStretchEffect);
    // A strip taller than r is cut, not squeezed: an r 10 tall takes the top 10 rows of a strip 22
    // tall.
    strip.draw(image, r.left, r.top, { 0, 0, strip.width(), std::min(strip.height(), r.height()) });
}

void SkinPopupWindow::drawScrollArrows(Bitmap& image)
{
    if (!m_layout.scroll())
        return;
    const tk::Size size { image.width(), image.height() };
    const tk::Rect up = m_data ? m_layout.upBand() : tk::Rect { 3, 3, size.width - 3, 13 };
    const tk::Rect down = m_data ? m_layout.downBand() : tk::Rect { 3, size.height - 10, size.width - 3, size.height - 3 };
    const tk::Color normal = m_data ? m_data->scrollMarkerColor : tk::colors::BtnShadow;
    const tk::Color lit = m_data ? m_data->scrollMarkerActiveColor : tk::colors::BtnText;
    if (m_data) {
        drawItemBackground(image, up);
        drawItemBackground(image, down);
    }
    drawArrowImage(image.canvas(), up, m_scrollCode == ScrollingUp ? lit : normal, ArrowKind::Up);
    drawArrowImage(image.canvas(), down, m_scrollCode == ScrollingDown ? lit : normal, ArrowKind::Down);
}

void SkinPopupWindow::paintLevel(tk::Canvas& canvas)
{
    Bitmap image;
    image.setSize(width(), height());
    drawBackground(image, m_layout.scroll());
    // The buffer must be filled before the items draw, since their unlit look copies the window
    // background from it. It is kept after painting for drawItem, which draws single rows later.
    if (m_data && m_itemData->inactiveTransparent) {
        m_paintBuffer = std::make_unique<Bitmap>();
        m_paintBuffer->setSize(width(), height());
        drawBackground(*m_paintBuffer, true);
    }
    const int first = m_layout.visibleStart();
    const int end = first + m_layout.visibleCount();
    for (int i = first; i < end; ++i)
        m_items[static_cast<size_t>(i)]->draw(image.canvas(), m_layout.itemRect(i));
    if (m_data && m_layout.scroll() && end > first) {
        // The rows between the last shown item and the lower scroll band take the items'
        // background, not the window's.
        const tk::Rect& area = m_layout.area();
        const int lastBottom = m_layout.itemRect(end - 1).bottom;
        if (lastBottom < area.bottom - 10)
            drawItemBackground(image, { area.left, lastBottom, area.right, area.bottom - 10 });
    }
    drawScrollArrows(image);
    image.draw(canvas, 0, 0);
}

void SkinPopupWindow::paint()
{
    paintLevel(canvas());
}

void SkinPopupWindow::mouseTimerTick()
{
    if (m_closed)
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    const tk::Point screen { cursor.x, cursor.y };
    const tk::Point client { screen.x - m_origin.x, screen.y - m_origin.y };
    // A cursor that has not moved changes nothing; otherwise a mouse resting on a row would take
    // the active item back from the arrow keys at the next tick.
    if (client.x == m_lastMouse.x && client.y == m_lastMouse.y)
        return;
    m_lastMouse = client;
    if (WindowFromPoint(cursor) == handle())
        mouseMoveAt(client);
    else if (m_layout.scroll() && m_scrollCode != NotScrolling)
        stopScroll();
}

// Deals with the scroll bands first and then with the item under point. m_closed is asked in
// between and again before mouseEnter, since closing levels or leaving an item can end this level
// too.
void SkinPopupWindow::mouseMoveAt(tk::Point point)
{
    if (m_layout.scroll()) {
        if (m_layout.upBand().contains(point) && m_scrollCode == NotScrolling && m_layout.canScrollUp())
            startScroll(ScrollingUp);
        else if (m_layout.downBand().contains(point) && m_scrollCode == NotScrolling && m_layout.canScrollDown())
            startScroll(ScrollingDown);
        else if (m_scrollCode != NotScrolling && !m_layout.upBand().contains(point) && !m_layout.downBand().contains(point))
            stopScroll();
    }
    if (m_closed || m_items.empty())
        return;
    const int old = m_active;
    const int found = m_layout.itemAt(point);
    if (found < 0)
        return;
    if (found == old) {
        SkinMenuItem& item = *m_items[static_cast<size_t>(found)];
        if (item.waitCommand()) {
            item.setWaitCommand(false);
            if (item.hasSubmenu())
                item.mouseEnter(false);
        }
        return;
    }
    // A row that is not selectable still becomes m_active, though it is not entered; leftButtonUp
    // therefore tests for a separator before it chooses.
    m_active = found;
    if (old >= 0 && m_items[static_cast<size_t>(old)]->selectable())
        m_items[static_cast<size_t>(old)]->mouseLeave();
    if (!m_closed && m_items[static_cast<size_t>(found)]->selectable())
        m_items[static_cast<size_t>(found)]->mouseEnter(false);
}

void SkinPopupWindow::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::CustomControl::mouseUp(button, shift, x, y);
    if (button == tk::MouseButton::Left)
        leftButtonUp({ x, y });
}

void SkinPopupWindow::leftButtonUp(tk::Point point)
{
    if (m_closed)
        return;
    // The poll may be up to 50 ms behind the mouse, so the item under the released button is made
    // active first and only then chosen.
    mouseMoveAt(point);
    if (m_closed || m_active < 0)
        return;
    const int at = m_layout.itemAt(point);
    if (at >= 0 && !m_items[static_cast<size_t>(m_active)]->separator())
        m_items[static_cast<size_t>(m_active)]->mouseDown();
}

void SkinPopupWindow::startScroll(int code)
{
    m_scrollCode = code;
    repaint();
    // Deeper levels are closed because the row they hang from is about to move.
    m_menu.closeLevels(m_menu.levelOf(*this) + 1);
    setTimer(scrollTimer, true);
}

void SkinPopupWindow::stopScroll()
{
    m_scrollCode = NotScrolling;
    setTimer(scrollTimer, false);
    repaint();
}

void SkinPopupWindow::scrollTimerTick()
{
    if (m_closed)
        return;
    if (m_scrollCode == ScrollingUp && m_layout.canScrollUp())
        scrollBy(true);
    else if (m_scrollCode == ScrollingDown && m_layout.canScrollDown())
        scrollBy(false);
    else
        stopScroll();
}

void SkinPopupWindow::scrollBy(bool up)
{
    if (up ? m_layout.scrollUp(false) : m_layout.scrollDown(false))
        repaint();
}

// A negative index, meaning there is no row to go to, leaves things as they are. The new item is
// entered before the old one is left, and entering may close the level, hence the test in between.
void SkinPopupWindow::activate(int index, bool kb)
{
    const int old = m_active;
    if (index == old || index < 0)
        return;
    m_active = index;
    m_items[static_cast<size_t>(index)]->mouseEnter(kb);
    if (!m_closed && old >= 0)
        m_items[static_cast<size_t>(old)]->mouseLeave();
}

// Asking for the next item may scroll the layout, so the first visible row is compared before and
// after. The repaint comes before activate, so that the new active row is drawn in its new place.
void SkinPopupWindow::walk(bool down)
{
    const int start = m_layout.visibleStart();
    const bool mouseScrolling = m_scrollCode != NotScrolling;
    const int next = down ? m_layout.nextSelectable(m_active, mouseScrolling)
                          : m_layout.previousSelectable(m_active, mouseScrolling);
    if (m_layout.visibleStart() != start)
        repaint();
    activate(next, true);
}

void SkinPopupWindow::popupKeyDown(int key)
{
    followSkin();
    if (m_closed)
        return;
    // Only the keys of letters and digits have the codes of their characters: the function
    // keys' and the number pad's codes would match letters they do not type.
    const bool typesCharacter = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    // The first match in item order wins and is chosen at once; the keys below are looked at only
    // when no caption has the character.
    for (int i = 0; typesCharacter && i < itemCount(); ++i) {
        SkinMenuItem& item = *m_items[static_cast<size_t>(i)];
        if (item.menuItem() && tk::isAccel(static_cast<wchar_t>(key), item.menuItem()->caption())) {
            item.mouseEnter(false);
            if (m_closed)
                return;
            const int old = m_active;
            m_active = i;
            if (old >= 0 && old != i)
                m_items[static_cast<size_t>(old)]->mouseLeave();
            item.mouseDown();
            return;
        }
    }
    SkinMenuItem* active = m_active >= 0 ? m_items[static_cast<size_t>(m_active)].get() : nullptr;
    const int level = m_menu.levelOf(*this);
    switch (key) {
    case VK_RETURN:
        if (active)
            active->mouseDown();
        break;
    // In the first level the left key does nothing; deeper down it acts as Escape and closes this
    // level. Escape in the first level passes 0 to closeLevels and so closes the levels from the
    // first one on.
    case VK_LEFT:
        if (level == 0)
            break;
        [[fallthrough]];
    case VK_ESCAPE:
        if (level > 0) {
            // The item that opened this level is released first, so that it does not stay drawn as
            // down once its submenu is gone.
            SkinPopupWindow& above = m_menu.level(level - 1);
            if (above.m_active >= 0)
                above.m_items[static_cast<size_t>(above.m_active)]->setDown(false);
        }
        m_menu.closeLevels(level);
        break;
    case VK_UP:
        walk(false);
        break;
    case VK_DOWN:
        walk(true);
        break;
    case VK_RIGHT:
        if (active && active->hasSubmenu())
            active->mouseDown();
        break;
    default:
        break;
    }
}

// Closes what is open below this level, then clears the down state of the items here; an item left
// down would still be drawn lit although its submenu is gone.
void SkinPopupWindow::closeSubLevels()
{
    const int level = m_menu.levelOf(*this);
    if (level + 1 < m_menu.levelCount())
        m_menu.closeLevels(level + 1);
    for (const auto& item : m_items)
        if (item->down())
            item->setDown(false);
}

} // namespace skin
