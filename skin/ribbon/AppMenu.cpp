/*
 * Keeps a column of items with one selected and one hovered, places the selected item's page
 * beside the column, and scrolls the column when it is too tall. Mouse, wheel and keys end in
 * setItemIndex, which hands an item's page to setActivePage; an item without a page goes through
 * runItem to the ribbon, which hides the menu. Every paint lays the items out first, and hit
 * testing then reads the rectangles left in them. Event handlers may delete the menu at many
 * points, so methods hold a ComponentWatch on it and test that before touching members again.
 */
#include "skin/ribbon/AppMenu.h"

#include "skin/controls/SelectableWalk.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/graphics/SaturatedInt.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/AppMenuSkin.h"
#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/RibbonNames.h"
#include "skin/ribbon/StoredChildren.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"

#include <windowsx.h>

#include <algorithm>

namespace skin {

namespace {

constexpr int scrollBarWidth = 19;
// One arrow step in pixels. It is also the page step a new bar starts with, until updateScrollInfo
// sets that to the menu's height.
constexpr int scrollBarStep = 28;
// Without a caption picture the back button keeps this far from the top.
constexpr int backButtonTopWithoutCaption = 3;

} // namespace

// The menu.

const tk::ClassInfo& AppMenu::staticClassInfo()
{
    using M = AppMenu;
    // Built once, on the first call. The defaults given here equal the member initialisers in the
    // class, and the two must be changed together.
    static const tk::ClassInfo info(std::string(ribbonNames::appMenuClass), &SkinControl::staticClassInfo(),
        {
            tk::objectProperty<M>("Items", [](const M& m) { return &m.m_items; }),
            tk::componentProperty<M>("ActivePage", &M::activePage, &M::setActivePage),
            tk::property<M>("ItemWidth", &M::itemWidth, &M::setItemWidth).defaultValue(appMenuDefaultItemWidth),
            tk::property<M>("UseSkinFont", &M::useSkinFont, &M::setUseSkinFont).defaultValue(true),
            tk::componentProperty<M>("ItemImageList", &M::itemImageList, &M::setItemImageList),
            tk::componentProperty<M>("ItemPageImageList", &M::itemPageImageList, &M::setItemPageImageList),
            tk::componentProperty<M>("BackButtonImageList", &M::backButtonImageList, &M::setBackButtonImageList),
            tk::property<M>("BackButtonImageIndex", &M::backButtonImageIndex, &M::setBackButtonImageIndex).defaultValue(-1),
            tk::property<M>("BackButtonHotImageIndex", &M::backButtonHotImageIndex, &M::setBackButtonHotImageIndex)
                .defaultValue(-1),
            tk::componentProperty<M>("SkinHint", &M::skinHint, &M::setSkinHint),
            tk::eventProperty<M>("OnShowingMenu", &M::onShowingMenu),
            tk::eventProperty<M>("OnShowMenu", &M::onShowMenu),
            tk::eventProperty<M>("OnHidingMenu", &M::onHidingMenu),
            tk::eventProperty<M>("OnHideMenu", &M::onHideMenu),
            tk::eventProperty<M>("OnChangePage", &M::onChangePage),
        },
        [](tk::Component* owner) { return new AppMenu(owner); });
    return info;
}

// The item list gets a callback into this menu, so a change to the items reaches itemsChanged
// without the callers doing anything.
AppMenu::AppMenu(tk::Component* owner)
    : SkinControl(owner)
    , m_items(this, [this] { itemsChanged(); })
{
    // Pages become child controls of the menu, so it has to accept controls.
    setStyle(tk::ControlStyle::AcceptsControls, true);
    setBounds(0, 0, defaultWidth, defaultHeight);
    setSkinDataName(std::string(ribbonNames::sections::appMenu));
}

AppMenu::~AppMenu() = default;

AppMenuItem& AppMenu::addItem() { return m_items.append(); }

void AppMenu::deleteItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    m_items.remove(index);
    // After a removal the hover index may point past the end. With three items and index 2
    // hovered, removing one leaves a count of 2, so the hover is dropped until the next mouse
    // move.
    if (m_itemActive >= itemCount())
        m_itemActive = -1;
}

void AppMenu::clearItems()
{
    // The hover goes first, so that nothing run by the clearing finds an index to an item that is
    // gone.
    m_itemActive = -1;
    m_items.clear();
}

AppMenuItem* AppMenu::itemAt(int index) const { return index >= 0 && index < itemCount() ? &m_items.at(index) : nullptr; }

bool AppMenu::holdsItem(const AppMenuItem* item) const
{
    // Only addresses are compared and the item is never dereferenced, so a caller may ask about an
    // item that has already been destroyed. AppMenuItem::setPage depends on this.
    for (const AppMenuItem* held : m_items)
        if (held == item)
            return true;
    return false;
}

void AppMenu::itemsChanged()
{
    // A hidden menu leaves its scroll bar alone outside the designer; whoever shows it has to call
    // updateScrollInfo for the items as they then stand.
    if (visible() || hasState(tk::ComponentState::Designing))
        updateScrollInfo();
    invalidate();
}

void AppMenu::getChildren(const std::function<void(tk::Component*)>& proc, tk::Component* root)
{
    SkinControl::getChildren(withoutOwnPart(m_scrollBar.get(), proc), root);
}

void AppMenu::setItemIndex(int index)
{
    const AppMenuItem* item = itemAt(index);
    // -1 passes and clears the selection; any other index without an item leaves everything as it
    // was.
    if (!item && index != -1)
        return;
    // The index is stored before the page changes, so a page-change handler already reads the new
    // selection.
    m_itemIndex = index;
    if (item && item->page() && item->page() != m_activePage.get()) {
        // The page-change handler may delete the menu: the selection ends there.
        const tk::ComponentWatch<AppMenu> alive(this);
        setActivePage(item->page());
        if (!alive)
            return;
    }
    if (m_scrollBar)
        scrollToItem(index);
    invalidate();
}

void AppMenu::selectFound(int index)
{
    // A walk that finds nothing gives -1, which setItemIndex would take as a request to clear the
    // selection. Stopping it here keeps the current item selected at the list's ends.
    if (index >= 0)
        setItemIndex(index);
}

namespace {

bool selectable(const AppMenuItem& item) { return item.visible() && item.enabled(); }

// The selectable item from `from` on in the walk's direction, -1 when none; the walk stops at
// the list's ends.
int selectableItem(const AppMenu& menu, int from, bool forward)
{
    return walkToSelectable(
        menu.itemCount(), from, forward, WalkWrap::None, [&menu](int index) { return selectable(menu.item(index)); });
}

} // namespace

void AppMenu::findNextItem()
{
    // Moving on needs a selection to start from. With -1 nothing happens, and findFirstItem is the
    // way in.
    if (m_itemIndex >= 0)
        selectFound(selectableItem(*this, m_itemIndex, true));
}

void AppMenu::findPriorItem()
{
    if (selectedItem())
        selectFound(selectableItem(*this, m_itemIndex, false));
}

// The walk starts one before the first item, so index 0 can be found; findLastItem likewise starts
// at the count, one past the last item.
void AppMenu::findFirstItem() { selectFound(selectableItem(*this, -1, true)); }

void AppMenu::findLastItem() { selectFound(selectableItem(*this, itemCount(), false)); }

// Hides the page shown, then places, sizes and shows the new one, and fires onChangePage last.
// Null leaves no page shown. Setting the page already active places and shows it again, but
// without hiding it first as the previous page and without the event.
void AppMenu::setActivePage(AppMenuPage* page)
{
    // Hiding the page shown takes the focus from it or its controls, and the page's resize
    // handler and the page-change handler run: their handlers may delete a page or the menu.
    const tk::ComponentWatch<AppMenu> alive(this);
    const tk::ComponentWatch<AppMenuPage> placed(page);
    AppMenuPage* previous = m_activePage.get();
    // Decided before any handler runs. If the new page is deleted while the old one hides, the
    // event still fires, because the shown page did change.
    const bool changes = page != previous;
    if (previous && changes) {
        const tk::ComponentWatch<AppMenuPage> hidden(previous);
        previous->hide();
        if (!alive)
            return;
        // The old page may have been deleted by a handler that its own hiding ran, so its
        // scrolling is frozen only if it still exists.
        if (hidden)
            previous->setStopScroll(true);
    }
    // Read back through the watch: this is null if a handler deleted the page meanwhile, and the
    // menu then has no active page.
    page = placed.get();
    m_activePage.reset(page);
    // While a layout loads only the reference is kept. loaded() links, sizes and shows the pages
    // once all the properties have been read.
    const bool loading = hasState(tk::ComponentState::Loading);
    if (page && !loading) {
        // The page stays hidden while it is given its parent and size, so it does not appear at
        // its old bounds.
        page->hide();
        page->setAppMenu(this);
        page->setParent(this);
        // A page of a menu on the screen takes its scroll state as it is placed.
        page->setStopScroll(!visible());
        page->updateSize();
        if (!alive)
            return;
        if (placed) {
            page->show();
            page->bringToFront();
        }
    }
    if (changes && !loading) {
        onChangePage(this);
        if (!alive)
            return;
    }
    invalidate();
}

void AppMenu::setItemWidth(int width)
{
    // Clamped before the comparison: 60 becomes 100, and if the width is 100 already, neither the
    // page nor the screen is touched.
    width = std::max(width, appMenuDefaultItemWidth);
    if (width == m_itemWidth)
        return;
    m_itemWidth = width;
    // The page's resize handler may delete the menu.
    const tk::ComponentWatch<AppMenu> alive(this);
    if (m_activePage)
        m_activePage->updateSize();
    if (alive)
        invalidate();
}

void AppMenu::setUseSkinFont(bool use)
{
    m_useSkinFont = use;
    invalidate();
}

void AppMenu::setItemImageList(tk::ImageListComponent* images)
{
    m_itemImageList.reset(images);
    invalidate();
}

void AppMenu::setItemPageImageList(tk::ImageListComponent* images)
{
    m_itemPageImageList.reset(images);
    invalidate();
}

void AppMenu::setBackButtonImageList(tk::ImageListComponent* images) { m_backButtonImageList.reset(images); }

void AppMenu::setSkinHint(SkinHint* hint) { m_skinHint.reset(hint); }

void AppMenu::setRibbon(Ribbon* ribbon) { m_ribbon.reset(ribbon); }

// Skin.

std::optional<AppMenuSkin> AppMenu::appMenuSkin() const { return appMenuSkinOf(skinData(), appMenuSection()); }

// Geometry.

AppMenuMetrics AppMenu::metrics() const
{
    AppMenuMetrics metrics;
    // The item width is the menu's own setting and holds without a skin too. The other measures
    // keep the defaults of AppMenuMetrics when there is no skin.
    metrics.itemWidth = m_itemWidth;
    const std::optional<AppMenuSkin> skin = appMenuSkin();
    if (!skin)
        return metrics;
    const AppMenuControlData* data = &skin->section;
    metrics.itemHeight = data->itemRect.height();
    metrics.pageItemHeight = data->pageItemRect.height();
    metrics.sameItemLook = skin->sameItemLook();
    if (!data->backButtonRect.isEmpty()) {
        const tk::ImageListComponent* images = m_backButtonImageList.get();
        // The button takes the size of its picture when the index names one in the list, otherwise
        // the size of the skin's own button. A skin with an empty button rectangle gets no button,
        // even if an image list is set.
        if (images && m_backButtonImageIndex >= 0 && m_backButtonImageIndex < images->count())
            metrics.backButton = tk::Size { images->width(), images->height() };
        else
            metrics.backButton = tk::Size { data->backButtonRect.width(), data->backButtonRect.height() };
        metrics.backButtonTop = data->captionRect.isEmpty() ? backButtonTopWithoutCaption : 0;
    }
    return metrics;
}

std::vector<AppMenuLayoutItem> AppMenu::layoutItems() const
{
    std::vector<AppMenuLayoutItem> items;
    items.reserve(std::size_t(itemCount()));
    // Hidden items get an entry as well, so the positions here match the item indices that
    // calcItemRects uses on the result.
    for (const AppMenuItem* item : m_items)
        items.push_back({ item->visible(), item->page() != nullptr });
    return items;
}

void AppMenu::calcItemRects()
{
    // Rectangles depend on the scroll offset, so those stored in the items are good only until the
    // next scroll or item change. Mouse and scrolling code reads them as the last call left them.
    const AppMenuLayout layout = layoutAppMenu(metrics(), layoutItems(), m_scrollOffset);
    m_backButtonRect = layout.backButtonRect;
    for (int index = 0; index < itemCount(); ++index)
        item(index).itemRect = layout.itemRects[std::size_t(index)];
}

int AppMenu::itemsHeight() const { return appMenuItemsHeight(metrics(), layoutItems()); }

tk::Rect AppMenu::menuPageRect()
{
    // Looks the skin section up first, so the page offset comes from the current skin; this is why
    // the method is not const.
    getSkinData();
    const std::optional<AppMenuSkin> skin = appMenuSkin();
    return appMenuPageRect(width(), height(), m_itemWidth, skin ? skin->section.pageOffset : 0);
}

tk::Rect AppMenu::activePageRect() const
{
    if (!m_activePage)
        return {};
    return tk::Rect::sized(m_activePage->left(), m_activePage->top(), m_activePage->width(), m_activePage->height());
}

bool AppMenu::canShowGripper() const
{
    // A menu without a ribbon, or a ribbon without a form, has nothing to resize and shows no
    // grip.
    const FormController* controller = m_ribbon ? m_ribbon->skinForm() : nullptr;
    if (!controller || !controller->form())
        return false;
    return controller->windowState() != FormWindowState::Maximized
        && controller->form()->borderStyle() != tk::BorderStyle::Single && !controller->rolledUp();
}

tk::Rect AppMenu::gripperRect() const
{
    return { width() - appMenuGripperSize, height() - appMenuGripperSize, width(), height() };
}

// The caption picture.

bool AppMenu::canDrawAppMenuCaption() const
{
    const std::optional<AppMenuSkin> skin = appMenuSkin();
    return skin && !skin->section.captionRect.isEmpty();
}

int AppMenu::appMenuCaptionOffset() const
{
    const std::optional<AppMenuSkin> skin = appMenuSkin();
    // Added in 64 bits and clamped to the int range, since both the item width and the skin's
    // offset may be large enough for a plain int sum to overflow.
    return saturatedInt(std::int64_t(m_itemWidth) + (skin ? skin->section.captionLeftOffset : 0));
}

void AppMenu::drawAppMenuCaption(Bitmap& target, const tk::Rect& rect) const
{
    const std::optional<AppMenuSkin> skin = appMenuSkin();
    if (!skin || skin->section.captionRect.isEmpty())
        return;
    tk::Rect destination = rect.translated(skin->section.captionLeftOffset, 0);
    // The top comes from the skin, while the bottom stays that of the rectangle passed in. A
    // rectangle from 0 to 30 with an offset of 4 gives a picture 26 high; an offset that leaves
    // nothing draws nothing.
    destination.top = skin->section.captionTopOffset;
    if (!destination.isEmpty())
        skin->picture->draw(target, destination, skin->section.captionRect);
}

// Scrolling.

void AppMenu::updateScrollInfo()
{
    const int needed = itemsHeight();
    // The column needs one pixel to spare. At a height of 200, items needing 199 fit without a
    // bar, while items needing 200 bring one up. The sum is made in 64 bits because the items'
    // height may be the largest int.
    if (std::int64_t(height()) < std::int64_t(needed) + 1) {
        if (!m_scrollBar)
            showScrollBar();
    } else if (m_scrollBar) {
        hideScrollBar();
    }
    if (m_scrollBar) {
        // Runs for an existing bar as well as a new one, so range, position and page size follow
        // each change of the items or the height.
        m_scrollBar->setRange(0, needed + 1, m_scrollOffset, height());
        m_scrollBar->setLargeChange(height());
    }
}

void AppMenu::showScrollBar()
{
    auto* bar = new SkinScrollBar(this);
    // Stored before the bar is set up, because adjustScrollBar below works on the member.
    m_scrollBar.reset(bar);
    bar->hide();
    bar->setParent(this);
    bar->setDefaultHeight(0);
    bar->setDefaultWidth(scrollBarWidth);
    bar->setSmallChange(scrollBarStep);
    bar->setLargeChange(scrollBarStep);
    bar->setSkinDataName(std::string(ribbonNames::sections::appMenuScrollBar));
    bar->setKind(ScrollBarKind::Vertical);
    bar->setSkinData(skinData());
    // Connected after the setters above, so that none of them can reach scrollBarChanged and
    // change the offset.
    bar->onChange = [this](tk::Persistent*) { scrollBarChanged(); };
    adjustScrollBar();
    bar->show();
    repaint();
}

// The column goes back to its top with the bar: without a bar nothing could scroll it back.
void AppMenu::hideScrollBar()
{
    SkinScrollBar* bar = m_scrollBar.get();
    // The member is cleared before the bar is hidden and deleted. Code that runs meanwhile, such
    // as adjustScrollBar, then sees no bar and leaves the dying one alone.
    m_scrollBar.reset(nullptr);
    m_scrollOffset = 0;
    bar->hide();
    delete bar;
    repaint();
}

void AppMenu::adjustScrollBar()
{
    if (!m_scrollBar)
        return;
    const int barWidth = m_scrollBar->width();
    // The bar ends above the size grip when the grip shows, so the two do not overlap. In a menu
    // shorter than that room the height would be negative, and it is held at 0 below.
    const int barHeight = canShowGripper() ? height() - appMenuGripperScrollBarRoom : height();
    m_scrollBar->setBounds(width() - barWidth, 0, barWidth, std::max(barHeight, 0));
}

void AppMenu::scrollBarChanged()
{
    if (!m_scrollBar)
        return;
    // The bar's position is the source of the offset: scrollToItem moves the bar and leaves it to
    // this method to take the value over.
    m_scrollOffset = m_scrollBar->position();
    repaint();
}

void AppMenu::scrollToItem(int index)
{
    const AppMenuItem* target = itemAt(index);
    if (!target || !m_scrollBar)
        return;
    const ScrollRange range { m_scrollBar->minValue(), m_scrollBar->maxValue(), m_scrollBar->position(),
        m_scrollBar->pageSize() };
    // The first and last flags go by index alone, whether or not those items are visible. The
    // item's rectangle is the one from the latest layout.
    const int position = appMenuScrollToItem(range, m_scrollOffset, height(),
        { target->itemRect, index == 0, index == itemCount() - 1, target->page() != nullptr });
    m_scrollBar->setPosition(position);
}

// Painting.

void AppMenu::paintDefault(Bitmap& bitmap)
{
    if (width() <= 0 || height() <= 0)
        return;
    calcItemRects();
    paintDefaultLook(bitmap);
}

void AppMenu::paintSkinned(Bitmap& bitmap)
{
    if (width() <= 0 || height() <= 0)
        return;
    calcItemRects();
    paintSkinnedLook(bitmap);
}

// Reports the background as erased. The paint covers the menu itself, and a separate erase before
// it would flicker.
void AppMenu::wmEraseBackground(tk::Message& message) { message.result = 1; }

// Window messages.

// A layout links the stored pages to their items: each takes its place beside the column, and
// only the active page shows.
void AppMenu::loaded()
{
    SkinControl::loaded();
    for (const AppMenuItem* item : m_items) {
        if (AppMenuPage* page = item->page()) {
            page->setAppMenu(this);
            page->updateSize();
            page->setVisible(page == m_activePage.get());
        }
    }
}

void AppMenu::createParams(tk::CreateParams& params)
{
    SkinControl::createParams(params);
    // Without these class styles Windows does not invalidate the whole window on every resize;
    // wmSize asks for the repaint itself.
    params.classStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void AppMenu::wmSize(tk::Message& message)
{
    // The resize handlers of the menu and its page may delete the menu.
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::wmSize(message);
    if (alive && m_activePage)
        m_activePage->updateSize();
    if (!alive)
        return;
    // -1 marks the first size message, which has no earlier height to compare with and only
    // records its own.
    if (m_oldHeight != -1 && m_oldHeight != height()) {
        // A scrolled column keeps its bottom edge in place. At offset 50, growing from 200 to 230
        // gives 20, and shrinking back gives 50 again; it never goes below 0. An unscrolled column
        // stays at its top.
        if (m_scrollOffset > 0)
            m_scrollOffset = std::max(m_scrollOffset + m_oldHeight - height(), 0);
        updateScrollInfo();
    }
    // Needed after a change of width alone too, since the bar sits at the right edge.
    adjustScrollBar();
    invalidate();
    m_oldHeight = height();
}

// The enter and exit handlers may delete the menu.
void AppMenu::wmSetFocus(tk::Message& message)
{
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::wmSetFocus(message);
    if (alive)
        invalidate();
}

void AppMenu::wmKillFocus(tk::Message& message)
{
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::wmKillFocus(message);
    if (alive)
        invalidate();
}

void AppMenu::wmNcHitTest(tk::Message& message)
{
    // The message carries screen coordinates, which are negative on a monitor left of or above the
    // main one; these macros keep the sign.
    const POINT point = screenToClient({ GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) });
    if (canShowGripper() && gripperRect().contains({ int(point.x), int(point.y) })) {
        message.result = HTBOTTOMRIGHT;
        return;
    }
    SkinControl::wmNcHitTest(message);
}

// Asks for the arrow and Tab keys, which dialog navigation would otherwise take before keyDown
// sees them.
void AppMenu::wmGetDlgCode(tk::Message& message) { message.result = DLGC_WANTARROWS | DLGC_WANTTAB; }

// The wheel handler comes first: it may take the wheel, or delete the menu, which spends it.
bool AppMenu::mouseWheel(tk::ShiftState shift, int delta, POINT screenPoint)
{
    const tk::ComponentWatch<AppMenu> alive(this);
    if (SkinControl::mouseWheel(shift, delta, screenPoint) || !alive)
        return true;
    if (!focused())
        return false;
    // Only a pointer over the menu's own window moves the selection, not one over a page or the
    // scroll bar, which are windows of their own. The wheel counts as used either way once the
    // menu has the focus.
    if (WindowFromPoint(screenPoint) == handle()) {
        if (delta < 0)
            findNextItem();
        else
            findPriorItem();
    }
    return true;
}

void AppMenu::cmMouseLeave(tk::Message& message)
{
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::cmMouseLeave(message);
    // A point outside the client area, which clears the hover from the items and the back button.
    if (alive)
        testActive(-1, -1);
}

// Mouse and keys.

void AppMenu::testActive(int x, int y)
{
    if (m_items.empty())
        return;
    const bool overBack = m_backButtonRect.contains({ x, y });
    if (overBack != m_backButtonActive) {
        m_backButtonActive = overBack;
        invalidate();
    }
    int hovered = -1;
    for (int index = 0; index < itemCount(); ++index) {
        const AppMenuItem& candidate = item(index);
        // Hidden and disabled items never become the hovered one, so a press on them counts as a
        // press on empty space.
        if (selectable(candidate) && candidate.itemRect.contains({ x, y })) {
            hovered = index;
            break;
        }
    }
    if (hovered == m_itemActive)
        return;
    // The old index may name no item after a removal, so it goes through itemAt and not item.
    if (AppMenuItem* old = itemAt(m_itemActive))
        old->active = false;
    m_itemActive = hovered;
    if (AppMenuItem* now = itemAt(hovered))
        now->active = true;
    invalidate();
}

// The mouse handlers, and the page-change and focus handlers a press runs, may delete the
// menu.
void AppMenu::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::mouseDown(button, shift, x, y);
    if (!alive || button != tk::MouseButton::Left)
        return;
    testActive(x, y);
    // Uses the hover just refreshed for this point. A press beside the items gives -1 and clears
    // the selection, while the page shown stays.
    if (m_itemActive != m_itemIndex)
        setItemIndex(m_itemActive);
    // The selection may have run handlers that deleted the menu, so the watch is tested a second
    // time.
    if (alive && canFocus())
        setFocus();
}

void AppMenu::mouseMove(tk::ShiftState shift, int x, int y)
{
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::mouseMove(shift, x, y);
    if (alive)
        testActive(x, y);
}

void AppMenu::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::mouseUp(button, shift, x, y);
    if (!alive || button != tk::MouseButton::Left)
        return;
    testActive(x, y);
    if (m_backButtonActive) {
        if (m_ribbon)
            m_ribbon->hideAppMenu();
        return;
    }
    const AppMenuItem* selected = selectedItem();
    // A command runs on release, and only if the pointer is still over the item that the press
    // selected; dragging off it first cancels. Items with a page did their work on the press
    // already.
    if (selected && !selected->page() && m_ribbon && m_itemIndex == m_itemActive)
        runItem(m_itemIndex);
}

void AppMenu::runItem(int index)
{
    // The ribbon gets the item and runs it after hiding the menu, so the menu may be gone when
    // this returns. An index without an item passes null.
    if (m_ribbon)
        m_ribbon->hideAppMenu(itemAt(index));
}

tk::WinControl* AppMenu::pageFocusTarget(const AppMenuItem& item) const
{
    AppMenuPage* page = item.page();
    tk::WinControl* control = page ? page->firstActiveControl() : nullptr;
    // Visible and enabled up to the form, or focusing it would fail.
    if (!control || !control->canFocus())
        return nullptr;
    // The control counts only if the page is among its parents. One that has since moved
    // elsewhere, or the page itself, gives null.
    for (const tk::WinControl* parent = control->parent(); parent; parent = parent->parent())
        if (parent == page)
            return control;
    return nullptr;
}

void AppMenu::keyDown(WORD& key, tk::ShiftState shift)
{
    // The key handler may delete the menu.
    const tk::ComponentWatch<AppMenu> alive(this);
    SkinControl::keyDown(key, shift);
    if (!alive)
        return;
    AppMenuItem* selected = selectedItem();
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        // A hidden or disabled item is never chosen.
        if (!selected || !selectable(*selected))
            break;
        if (!selected->page()) {
            // Enter and Space run a command at once, but for an item with a page they move the
            // focus into the page.
            runItem(m_itemIndex);
        } else if (tk::WinControl* control = pageFocusTarget(*selected)) {
            control->setFocus();
        }
        break;
    case VK_TAB:
        if (!selected)
            break;
        // Tab enters the page when something there can take the focus, and otherwise steps to the
        // next item. With no selection it does nothing.
        if (tk::WinControl* control = pageFocusTarget(*selected))
            control->setFocus();
        else if (selected->page() || m_ribbon)
            findNextItem();
        break;
    // Page Down and Page Up jump straight to the last and first selectable items; they do not move
    // by a screenful.
    case VK_NEXT:
        findLastItem();
        break;
    case VK_PRIOR:
        findFirstItem();
        break;
    case VK_LEFT:
    case VK_UP:
        findPriorItem();
        break;
    case VK_RIGHT:
    case VK_DOWN:
        findNextItem();
        break;
    default:
        break;
    }
}

} // namespace skin
