#include "toolkit/gui/PageControl.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/DestroyingDelete.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>

#include <commctrl.h>

namespace tk {

const ClassInfo& PageControl::staticClassInfo()
{
    static const ClassInfo info("TPageControl", &WinControl::staticClassInfo(),
        {
            componentProperty<PageControl>("ActivePage", &PageControl::activePage, &PageControl::setActivePage),
            componentProperty<PageControl>("Images", &PageControl::images, &PageControl::setImages),
            eventProperty<PageControl>("OnChange", &PageControl::onChange),
        },
        [](Component* owner) { return new PageControl(owner); });
    return info;
}

PageControl::PageControl(Component* owner)
    : WinControl(owner)
{
    setTabStop(true);
    setBounds(0, 0, 289, 193);
}

// The pages are children, which the window control's destructor deletes after this class's
// members are gone: they must not reach back into the page list then.
PageControl::~PageControl()
{
    for (TabSheet* page : m_pages)
        page->m_pageControl = nullptr;
}

void PageControl::createParams(CreateParams& params)
{
    WinControl::createParams(params);
    params.className = WC_TABCONTROLW;
    params.systemClass = true;
}

void PageControl::createHandle()
{
    // Its pages, sized anew in the window, run OnResize, which may delete the page control.
    const ComponentWatch<PageControl> alive(this);
    WinControl::createHandle();
    if (!alive)
        return;
    if (m_images)
        TabCtrl_SetImageList(handle(), m_images->list().handle());
    updateTabs();
}

void PageControl::adjustClientRect(RECT& rect) const
{
    if (handleAllocated()) {
        TabCtrl_AdjustRect(const_cast<PageControl*>(this)->handle(), FALSE, &rect);
        return;
    }
    rect.top += 24;
    InflateRect(&rect, -4, -4);
}

void PageControl::alignControls(RECT& rect)
{
    // A page's OnResize may delete pages or this page control: the pages still there are placed,
    // and nothing of this page control is read after the first call.
    const ComponentWatchList<TabSheet> pages(m_pages);
    for (size_t i = 0; i < pages.size(); ++i)
        if (TabSheet* page = pages[i])
            page->setBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void PageControl::insertPage(TabSheet* page)
{
    m_pages.push_back(page);
    page->m_pageControl = this;
    page->freeNotification(this);
    // A page that comes in hidden runs OnHide, the first page shown OnShow, and the pages laid
    // out anew with the tabs OnResize, any of which may delete the page or this page control.
    const ComponentWatch<PageControl> alive(this);
    const ComponentWatch<TabSheet> inserted(page);
    page->setVisible(m_activePage == page);
    if (!alive)
        return;
    updateTabs();
    if (!alive)
        return;
    if (inserted && !m_activePage && !hasState(ComponentState::Loading))
        setActivePage(page);
    if (alive)
        realign();
}

void PageControl::removePage(TabSheet* page)
{
    std::erase(m_pages, page);
    page->m_pageControl = nullptr;
    if (m_activePage == page) {
        m_activePage = nullptr;
        if (!m_pages.empty() && !hasState(ComponentState::Destroying)) {
            // The page shown in its place runs OnShow, which may delete this page control.
            const ComponentWatch<PageControl> alive(this);
            setActivePage(m_pages.front());
            if (!alive)
                return;
        }
    }
    if (!hasState(ComponentState::Destroying))
        updateTabs();
}

void PageControl::notification(Component* component, Operation operation)
{
    WinControl::notification(component, operation);
    if (operation == Operation::Remove && component == m_activePage)
        m_activePage = nullptr;
    if (operation == Operation::Remove && component == m_images) {
        m_images = nullptr;
        applyImages();
    }
}

void PageControl::loaded()
{
    WinControl::loaded();
    TabSheet* active = m_activePage ? m_activePage : (m_pages.empty() ? nullptr : m_pages.front());
    m_activePage = nullptr;
    for (TabSheet* page : m_pages)
        page->setVisible(false);
    setActivePage(active);
    updateTabs();
}

int PageControl::activePageIndex() const
{
    const auto position = std::find(m_pages.begin(), m_pages.end(), m_activePage);
    return position == m_pages.end() ? -1 : static_cast<int>(position - m_pages.begin());
}

void PageControl::setActivePageIndex(int index)
{
    setActivePage(index >= 0 && index < pageCount() ? m_pages[static_cast<size_t>(index)] : nullptr);
}

void PageControl::setActivePage(TabSheet* page)
{
    if (page && page->m_pageControl != this)
        return;
    if (hasState(ComponentState::Loading)) {
        m_activePage = page;
        return;
    }
    if (page == m_activePage)
        return;
    // The pages' OnShow and OnHide may delete the pages or this page control: the change ends
    // with a page that went (deleting the active page activates another).
    const ComponentWatch<PageControl> alive(this);
    const ComponentWatch<TabSheet> shown(page);
    const ComponentWatch<TabSheet> previous(m_activePage);
    m_activePage = page;
    if (page) {
        page->bringToFront();
        page->setVisible(true);
        if (!shown)
            return;
    }
    if (previous)
        previous->setVisible(false);
    if (alive && handleAllocated())
        TabCtrl_SetCurSel(handle(), tabIndexOf(page));
}

void PageControl::setImages(ImageListComponent* images)
{
    if (replaceReference(*this, m_images, images))
        applyImages();
}

void PageControl::applyImages()
{
    if (handleAllocated()) {
        TabCtrl_SetImageList(handle(), m_images ? m_images->list().handle() : nullptr);
        realign();
    }
}

int PageControl::tabIndexOf(const TabSheet* page) const
{
    int index = 0;
    for (const TabSheet* each : m_pages) {
        if (each == page)
            return each->m_tabVisible ? index : -1;
        if (each->m_tabVisible)
            ++index;
    }
    return -1;
}

void PageControl::updateTabs()
{
    if (!handleAllocated())
        return;
    HWND window = handle();
    TabCtrl_DeleteAllItems(window);
    int index = 0;
    for (TabSheet* page : m_pages) {
        if (!page->m_tabVisible)
            continue;
        std::wstring caption = page->caption();
        TCITEMW item {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = caption.data();
        item.iImage = page->m_imageIndex;
        SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
    }
    TabCtrl_SetCurSel(window, tabIndexOf(m_activePage));
    realign();
}

TabSheet* PageControl::pageOfTab(int tab) const
{
    int index = 0;
    for (TabSheet* page : m_pages)
        if (page->m_tabVisible && index++ == tab)
            return page;
    return nullptr;
}

void PageControl::changeTo(TabSheet* page)
{
    // The pages' OnShow and OnHide may delete this page control.
    const ComponentWatch<PageControl> alive(this);
    setActivePage(page);
    if (alive)
        onChange(this);
}

void PageControl::cnNotify(Message& message)
{
    const auto* header = reinterpret_cast<const NMHDR*>(message.lParam);
    if (header->code == static_cast<UINT>(TCN_SELCHANGE)) {
        if (TabSheet* page = pageOfTab(TabCtrl_GetCurSel(handle())))
            changeTo(page);
        return;
    }
    WinControl::cnNotify(message);
}

// The arrow keys move to the neighbouring tab's page here, not in the system's tab control: its
// key handling goes on with the window's state after telling of the change, and the handlers of
// the change may destroy that window. The key goes no further.
void PageControl::keyDown(WORD& key, ShiftState shift)
{
    // OnKeyDown may delete this page control.
    const ComponentWatch<PageControl> alive(this);
    WinControl::keyDown(key, shift);
    if (!alive || shift.contains(Shift::Alt) || (key != VK_LEFT && key != VK_RIGHT))
        return;
    const int step = key == VK_LEFT ? -1 : 1;
    key = 0;
    if (TabSheet* page = pageOfTab(tabIndexOf(m_activePage) + step))
        changeTo(page);
}

const ClassInfo& TabSheet::staticClassInfo()
{
    static const ClassInfo info("TTabSheet", &WinControl::staticClassInfo(),
        {
            property<TabSheet>("ImageIndex", &TabSheet::imageIndex, &TabSheet::setImageIndex).defaultValue(-1),
            property<TabSheet>("TabVisible", &TabSheet::tabVisible, &TabSheet::setTabVisible).defaultValue(true),
            eventProperty<TabSheet>("OnShow", &TabSheet::onShow),
            eventProperty<TabSheet>("OnHide", &TabSheet::onHide),
        },
        [](Component* owner) { return new TabSheet(owner); });
    return info;
}

TabSheet::TabSheet(Component* owner)
    : WinControl(owner)
{
}

TabSheet::~TabSheet()
{
    if (!m_pageControl)
        return;
    // Another page shows in this one's place, and its OnShow may delete the page control with
    // its children: this page leaves them first, to be deleted once. The page control that goes
    // meanwhile (a page's OnResize as the pages are laid out anew) lets go of this page.
    setState(ComponentState::Destroying, true);
    PageControl* pages = m_pageControl;
    leaveParent();
    if (m_pageControl)
        pages->removePage(this);
}

void TabSheet::operator delete(TabSheet* page, std::destroying_delete_t)
{
    if (page->m_deleting)
        return;
    page->m_deleting = true;
    tk::destroyAndFree(page);
}

void TabSheet::setParent(WinControl* parent)
{
    if (parent == this->parent())
        return;
    // Another page shows in this one's place, and its OnShow may delete the page control and
    // this page with it, or the parent the page moves to; so may the handlers the move runs.
    const ComponentWatch<TabSheet> alive(this);
    const ComponentWatch<WinControl> target(parent);
    if (m_pageControl) {
        m_pageControl->removePage(this);
        if (!alive || (parent && !target))
            return;
    }
    WinControl::setParent(parent);
    if (!alive || !target)
        return;
    if (auto* control = dynamic_cast<PageControl*>(parent))
        control->insertPage(this);
}

int TabSheet::pageIndex() const
{
    if (!m_pageControl)
        return -1;
    const auto& pages = m_pageControl->m_pages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TabSheet::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    if (m_pageControl)
        m_pageControl->updateTabs();
}

void TabSheet::setTabVisible(bool visible)
{
    if (visible == m_tabVisible)
        return;
    m_tabVisible = visible;
    if (m_pageControl)
        m_pageControl->updateTabs();
}

void TabSheet::cmTextChanged(Message& message)
{
    if (m_pageControl)
        m_pageControl->updateTabs();
    message.result = 0;
}

void TabSheet::cmVisibleChanged(Message& message)
{
    // Shown, the page's window paints its children at once, whose handlers may delete the page.
    const ComponentWatch<TabSheet> alive(this);
    WinControl::cmVisibleChanged(message);
    if (!alive || hasState(ComponentState::Loading))
        return;
    if (visible())
        onShow(this);
    else
        onHide(this);
}

} // namespace tk
