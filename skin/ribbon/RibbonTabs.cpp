// The ribbon's tabs and their pages: adding, inserting and deleting tabs with their pages,
// linking the pages a layout stored, and selection by index, page, keys and accelerator
// letters.

#include "skin/ribbon/Ribbon.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/RibbonNames.h"
#include "skin/ribbon/RibbonPage.h"
#include "skin/ribbon/RibbonTabRules.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ShortCut.h"

#include <algorithm>

namespace skin {

std::vector<bool> Ribbon::visibleTabs() const
{
    std::vector<bool> visible;
    for (const RibbonTab* tab : m_tabs)
        visible.push_back(tab->visible);
    return visible;
}

// A layout links the stored pages to their tabs: each takes its place on this ribbon, and only
// the selected tab's page shows.
void Ribbon::loaded()
{
    SkinControl::loaded();
    const RibbonPage* selected = activePage();
    for (RibbonTab* tab : m_tabs)
        if (RibbonPage* page = tab->page.get()) {
            page->setRibbon(this);
            if (page != selected)
                page->hide();
        }
    if (m_appMenu)
        m_appMenu->setRibbon(this);
    placePages();
}

RibbonTab& Ribbon::addTab() { return insertTab(tabCount()); }

RibbonTab& Ribbon::insertTab(int index)
{
    index = std::clamp(index, 0, tabCount());
    RibbonTab& made = *static_cast<RibbonTab*>(m_tabs.insert(index));
    // The selection stays with its tab when one comes before it.
    if (m_tabIndex >= index)
        ++m_tabIndex;
    createTabPage(index);
    return made;
}

void Ribbon::createTabPage(int index)
{
    tk::Component* pageOwner = parentForm() ? static_cast<tk::Component*>(parentForm()) : owner();
    auto* page = new RibbonPage(pageOwner);
    page->setParent(this);
    page->setRibbon(this);
    if (handleAllocated())
        page->handleNeeded();
    page->updateSize();
    const std::string name = ribbonNames::uniqueName(ribbonNames::pageNamePrefix,
        [pageOwner](const std::string& candidate) { return pageOwner && pageOwner->findComponent(candidate); });
    page->setName(name);
    tab(index).page.reset(page);
    page->setCaption(std::wstring(name.begin(), name.end()));
    // The page-change handlers may delete the ribbon.
    const tk::ComponentWatch<Ribbon> alive(this);
    m_stopCheckTabIndex = true;
    setTabIndex(index);
    if (!alive)
        return;
    m_stopCheckTabIndex = false;
    invalidate();
}

void Ribbon::deleteTab(int index)
{
    if (ribbonTabs::checked(index, tabCount()) < 0)
        return;
    RibbonPage* page = tab(index).page.get();
    m_tabs.remove(index);
    delete page;
    // The selection stays with its tab when one before it goes; deleting the selected tab
    // itself leaves the index where it was.
    if (index < m_tabIndex)
        --m_tabIndex;
    m_tabActive = -1;
    invalidate();
}

void Ribbon::clearTabs()
{
    while (!m_tabs.empty())
        deleteTab(tabCount() - 1);
    m_tabIndex = -1;
}

void Ribbon::setTabVisible(int index, bool visible)
{
    if (ribbonTabs::checked(index, tabCount()) < 0 || tab(index).visible == visible)
        return;
    RibbonTab& changed = tab(index);
    changed.visible = visible;
    if (!visible && changed.page) {
        // Hiding the page takes the focus from it or its controls: their exit handlers may
        // delete the ribbon.
        const tk::ComponentWatch<Ribbon> alive(this);
        changed.page->hide();
        if (!alive)
            return;
    }
    if (!visible && index == m_tabIndex) {
        const int next = ribbonTabs::afterHiding(visibleTabs(), index);
        if (next >= 0) {
            setTabIndex(next);
            return;
        }
    }
    invalidate();
}

void Ribbon::setTabPage(int index, RibbonPage* page)
{
    if (ribbonTabs::checked(index, tabCount()) < 0 || tab(index).page.get() == page)
        return;
    tab(index).page.reset(page);
    if (page && page->ribbon() == this)
        setTabIndex(index);
}

void Ribbon::setTabIndex(int index)
{
    const std::vector<bool> visible = visibleTabs();
    if (ribbonTabs::firstVisible(visible) < 0 && !m_stopCheckTabIndex) {
        m_tabIndex = -1;
        invalidate();
        return;
    }
    if (ribbonTabs::checked(index, tabCount()) < 0)
        return;
    RibbonTab& target = tab(index);
    target.visible = true;
    if (index != m_tabIndex) {
        // The handlers may delete tabs or the ribbon: the selection goes on with the tab it
        // was asked for, wherever that now stands, and ends when either has gone.
        const tk::ComponentWatch<Ribbon> alive(this);
        onChangingPage(this);
        if (!alive)
            return;
        index = tabIndexOf(&target);
        if (index < 0) {
            invalidate();
            return;
        }
        const int old = ribbonTabs::checked(m_tabIndex, tabCount());
        m_tabIndex = index;
        showSelectedPage(index);
        if (old >= 0 && tab(old).page && old != index) {
            // Hiding the page takes the focus from it or its controls: their exit handlers may
            // delete the ribbon.
            tab(old).page->hide();
            if (!alive)
                return;
        }
        onChangePage(this);
        if (!alive)
            return;
    } else if (target.page && !target.page->visible()) {
        target.page->show();
    }
    invalidate();
}

int Ribbon::tabIndexOf(const RibbonTab* tab) const
{
    for (int i = 0; i < tabCount(); ++i)
        if (&this->tab(i) == tab)
            return i;
    return -1;
}

void Ribbon::showSelectedPage(int index)
{
    RibbonPage* page = tab(index).page.get();
    if (!page)
        return;
    if (page->parent() != this)
        page->setParent(this);
    if (handleAllocated())
        page->handleNeeded();
    page->show();
    page->bringToFront();
}

RibbonPage* Ribbon::activePage() const
{
    const int index = ribbonTabs::checked(m_tabIndex, tabCount());
    return index >= 0 ? tab(index).page.get() : nullptr;
}

void Ribbon::setActivePage(RibbonPage* page)
{
    if (!page || ribbonTabs::firstVisible(visibleTabs()) < 0)
        return;
    // A page no tab holds changes nothing.
    const int index = pageTabIndex(page);
    if (index < 0)
        return;
    tab(index).visible = true;
    setTabIndex(index);
}

int Ribbon::pageTabIndex(const RibbonPage* page) const
{
    for (int i = 0; i < tabCount(); ++i)
        if (page && tab(i).page.get() == page)
            return i;
    return -1;
}

int Ribbon::tabAt(int x, int y) const
{
    for (int i = 0; i < tabCount(); ++i)
        if (tab(i).visible && tab(i).itemRect.contains({ x, y }))
            return i;
    return -1;
}

void Ribbon::selectFirstTab()
{
    const int first = ribbonTabs::firstVisible(visibleTabs());
    if (first >= 0)
        setTabIndex(first);
}

void Ribbon::selectLastTab()
{
    const int last = ribbonTabs::lastVisible(visibleTabs());
    if (last >= 0)
        setTabIndex(last);
}

void Ribbon::selectNextTab()
{
    if (ribbonTabs::checked(m_tabIndex, tabCount()) < 0)
        return;
    const int next = ribbonTabs::nextVisible(visibleTabs(), m_tabIndex);
    if (next >= 0)
        setTabIndex(next);
}

void Ribbon::selectPriorTab(bool focusAppButton)
{
    if (focusAppButton && m_tabIndex == 0 && m_appButton && m_appButton->canFocus()) {
        m_appButton->setFocus();
        return;
    }
    if (ribbonTabs::checked(m_tabIndex, tabCount()) <= 0)
        return;
    const int prior = ribbonTabs::priorVisible(visibleTabs(), m_tabIndex);
    if (prior >= 0)
        setTabIndex(prior);
}

bool Ribbon::selectTabByAccelerator(wchar_t key)
{
    // While no tab is visible no page can be activated: the key is left to others.
    if (ribbonTabs::firstVisible(visibleTabs()) < 0)
        return false;
    for (RibbonTab* tab : m_tabs)
        if (tab->page && tk::isAccel(key, tab->page->caption())) {
            setActivePage(tab->page.get());
            return true;
        }
    return false;
}

} // namespace skin
