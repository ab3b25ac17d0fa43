/*
 * Keeps one record per MDI child in display order and carries the bar's lifetime, skin and layout
 * work; the mouse, painting and list menu code act on the same records. Skin data is resolved into
 * m_skin, which then sets the bar's height, and the layout step writes each tab's rectangle and
 * visibility back into its record, where the hit tests read them. The hover and drag indexes are
 * positions in m_tabs, so removing a tab has to correct or clear them. Many calls here can run
 * program handlers that delete the bar, which is why a ComponentWatch is checked before members
 * are touched again.
 */
#include "skin/forms/mdi/MdiTabsBar.h"

#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsNames.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/SaturatedInt.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <algorithm>
#include <cstdint>

namespace skin {

const tk::ClassInfo& MdiTabsBar::staticClassInfo()
{
    using B = MdiTabsBar;
    // The defaults listed here repeat the member initialisers in the class (21 for the height, 100
    // for the tab width, true for MoveTabs), so a change to one needs the same change to the
    // other.
    static const tk::ClassInfo info(std::string(mdiTabsBarClass), &SkinControl::staticClassInfo(),
        {
            tk::enumProperty<B>("TabKind", &B::tabKind, &B::setTabKind, formsNames().mdiTabKind),
            tk::property<B>("ShowCloseButtons", &B::showCloseButtons, &B::setShowCloseButtons).defaultValue(false),
            tk::property<B>("ShowAddButton", &B::showAddButton, &B::setShowAddButton).defaultValue(false),
            tk::property<B>("ShowChildIcon", &B::showChildIcon, &B::setShowChildIcon).defaultValue(false),
            tk::property<B>("MoveTabs", &B::moveTabs, &B::setMoveTabs).defaultValue(true),
            tk::property<B>("DblClickChildMove", &B::dblClickChildMove, &B::setDblClickChildMove).defaultValue(false),
            tk::property<B>("SupportChildMenus", &B::supportChildMenus, &B::setSupportChildMenus).defaultValue(true),
            tk::property<B>("UseSkinSize", &B::useSkinSize, &B::setUseSkinSize).defaultValue(true),
            tk::property<B>("UseSkinFont", &B::useSkinFont, &B::setUseSkinFont).defaultValue(true),
            tk::property<B>("DefaultHeight", &B::defaultHeight, &B::setDefaultHeight).defaultValue(21),
            tk::objectProperty<B>("DefaultFont", [](const B& b) { return &b.defaultFont(); }),
            tk::property<B>("DefaultTabWidth", &B::defaultTabWidth, &B::setDefaultTabWidth).defaultValue(100),
            tk::property<B>("MinTabWidth", &B::minTabWidth, &B::setMinTabWidth).defaultValue(0),
            tk::componentProperty<B>("SkinForm", &B::skinForm, &B::setSkinForm),
            tk::eventProperty<B>("OnAddButtonClick", &B::onAddButtonClick),
        },
        [](tk::Component* owner) { return new MdiTabsBar(owner); });
    return info;
}

MdiTabsBar::MdiTabsBar(tk::Component* owner)
    : SkinControl(owner)
    , m_defaultFont(std::make_unique<tk::ControlFont>())
    , m_listMenu(std::make_unique<SkinPopupMenu>())
    , m_hideListMenu(std::make_unique<SkinPopupMenu>())
{
    setSkinDataName(std::string(mdiTabsSection));
    m_defaultFont->setName(L"Tahoma");
    m_defaultFont->setHeight(13);
    // Set after the name and height, so those two calls do not invalidate a bar still under
    // construction. setDefaultFont asks for no repaint itself and leaves that to this callback.
    m_defaultFont->onChange = [this](tk::GdiObject&) { invalidate(); };
    setBounds(left(), top(), 150, 21);
}

MdiTabsBar::~MdiTabsBar()
{
    // The children can outlive the bar, so each must forget it as a party to notify of its
    // destruction.
    for (const auto& tab : m_tabs) {
        if (tab->child)
            tab->child->removeFreeNotification(this);
    }
    setSkinForm(nullptr);
}

// Compares addresses only and never reads the child, so it also works for a form already in
// destruction. With several tabs for one child the first is found.
int MdiTabsBar::tabIndex(const tk::Form* child) const
{
    const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& tab) { return tab->child == child; });
    return found == m_tabs.end() ? -1 : static_cast<int>(found - m_tabs.begin());
}

void MdiTabsBar::addTab(tk::Form* child)
{
    if (!child)
        return;
    // A new tab is invisible and has an empty rectangle until calcTabsRects runs, so hit tests
    // pass over it until then.
    auto tab = std::make_unique<MdiTab>();
    tab->child = child;
    child->freeNotification(this);
    m_tabs.push_back(std::move(tab));
    // The left list button comes with the first tab and stays until deleteTab removes the last
    // one.
    if (!m_listButton)
        m_listButton = createListButton(tk::Align::Left, static_cast<int>(ArrowKind::Down), *m_listMenu, false);
    repaint();
}

void MdiTabsBar::deleteTab(tk::Form* child)
{
    int index = tabIndex(child);
    if (index < 0)
        return;
    if (m_activeTabIndex == index) {
        // Both hover indexes are cleared before the leave handler runs, so a nested call does not
        // find the departing tab still named as hovered.
        m_activeTabIndex = -1;
        m_oldTabIndex = -1;
        // The handler may delete the bar, or close other children and take their tabs. A child
        // being destroyed has lost its parts already: its tab goes without a handler reading it.
        if (!child->hasState(tk::ComponentState::Destroying)) {
            const tk::ComponentWatch<MdiTabsBar> alive(this);
            onTabMouseLeave(*m_tabs[static_cast<size_t>(index)]);
            // The handler may have removed or shifted tabs, so the old index is no longer valid
            // and the child is looked up again; if its tab is already gone, the nested call has
            // done the work.
            index = alive ? tabIndex(child) : -1;
            if (index < 0)
                return;
        }
    }
    // The hover indexes keep naming the same tabs; a drag in progress ends.
    if (m_activeTabIndex > index)
        --m_activeTabIndex;
    // Tabs after the removed one move down by one: with tab 1 going, a hover index of 3 becomes 2.
    if (m_oldTabIndex > index)
        --m_oldTabIndex;
    // m_dragIndex is a position too, and the erase would leave it naming another tab.
    m_down = false;
    m_isDrag = false;
    m_dragIndex = -1;
    // This destroys the MdiTab, so a reference or pointer to it that a caller still holds is dead
    // from here on.
    m_tabs.erase(m_tabs.begin() + index);
    // addTab does not refuse duplicates, so the notification is kept while another tab still names
    // this child.
    if (tabIndex(child) < 0)
        child->removeFreeNotification(this);
    if (m_tabs.empty()) {
        deleteListButton(m_listButton);
        deleteListButton(m_hideListButton);
    }
    repaint();
}

void MdiTabsBar::updateTabs()
{
    tk::Form* form = parentForm();
    // A bar whose parent form is not the MDI form itself takes the active child from the
    // application's main form.
    if (!form || form->formStyle() != tk::FormStyle::MdiForm)
        form = tk::application().mainForm();
    tk::Form* active = form ? form->activeMdiChild() : nullptr;
    // The marks are left as they were, not cleared, so the tab last marked active stays so.
    if (!active)
        return;
    for (const auto& tab : m_tabs)
        tab->active = tab->child == active;
    repaint();
}

// A copy of the geometry for the layout functions, which know nothing of forms. Hidden tabs are
// included so that an index in the result is also an index in m_tabs.
std::vector<MdiTabPlace> MdiTabsBar::places() const
{
    std::vector<MdiTabPlace> places;
    places.reserve(m_tabs.size());
    for (const auto& tab : m_tabs)
        places.push_back({ tab->objectRect, tab->visible });
    return places;
}

int MdiTabsBar::tabIndexAt(int x, int y) const { return mdiTabIndexAt(places(), { x, y }); }

// The record is held by unique_ptr, so the pointer survives reordering and growth of m_tabs, but
// not the tab's removal.
MdiTab* MdiTabsBar::tabAt(int x, int y) const
{
    const int index = tabIndexAt(x, y);
    return index < 0 ? nullptr : m_tabs[static_cast<size_t>(index)].get();
}

void MdiTabsBar::closeTab(MdiTab& tab)
{
    if (tab.child)
        tab.child->close();
}

void MdiTabsBar::setTabKind(MdiTabKind kind)
{
    m_tabKind = kind;
    if (tabSkin())
        repaint();
}

void MdiTabsBar::setShowCloseButtons(bool show)
{
    if (m_showCloseButtons == show)
        return;
    m_showCloseButtons = show;
    repaint();
}

void MdiTabsBar::setShowAddButton(bool show)
{
    if (m_showAddButton == show)
        return;
    m_showAddButton = show;
    repaint();
}

void MdiTabsBar::setShowChildIcon(bool show)
{
    if (m_showChildIcon == show)
        return;
    m_showChildIcon = show;
    repaint();
}

void MdiTabsBar::setDefaultHeight(int height)
{
    m_defaultHeight = height;
    // With a skin in use the value is only stored; changeSkinData applies it if the skin's size is
    // not wanted. Zero or a negative height leaves the current height alone.
    if (!tabSkin() && height > 0)
        setHeight(height);
}

void MdiTabsBar::setDefaultFont(const tk::Font& font) { m_defaultFont->assign(font); }

void MdiTabsBar::setSkinForm(FormController* controller) { tk::replaceReference(*this, m_skinForm, controller); }

int MdiTabsBar::closeSize() const
{
    const TabSkin* skin = tabSkin();
    if (!skin || skin->data.closeButtonRect.isEmpty())
        return 14;
    // The width is taken in 64 bits and capped before the cast: a rectangle from -2000000000 to
    // 2000000000 is 4000000000 wide, which an int cannot hold.
    return static_cast<int>(std::min<std::int64_t>(skin->data.closeButtonRect.wideWidth(), Bitmap::MaxSide));
}

void MdiTabsBar::getSkinData()
{
    SkinControl::getSkinData();
    const auto* data = dynamic_cast<const TabControlData*>(section());
    // The cast also gives null when there is no section at all, so both cases end in the default
    // look.
    if (!data) {
        // A section of another kind under the name gives the default look.
        m_index = -1;
        m_skin.reset();
        return;
    }
    // A copy, so that the fallbacks filled in below do not alter the store's own section.
    TabSkin skin { *data };
    TabControlData& d = skin.data;
    skin.picture = pictureAt(*skinData(), d.pictureIndex);
    if (d.activeTabRect.isEmpty())
        d.activeTabRect = d.tabRect;
    if (d.mouseInTabRect.isEmpty())
        d.mouseInTabRect = d.tabRect;
    if (d.closeButtonActiveRect.isEmpty())
        d.closeButtonActiveRect = d.closeButtonRect;
    // Must follow the active rectangle's fallback: a skin that gives only closeButtonRect then
    // uses it for all three states.
    if (d.closeButtonDownRect.isEmpty())
        d.closeButtonDownRect = d.closeButtonActiveRect;
    skin.bottomOffset = d.clientRect.top;
    // Computed after the fallbacks, so a skin without an active rectangle gets 0. A tab 20 high
    // with an active one 23 high gives 3.
    skin.activeTabOffset = saturatedInt(d.activeTabRect.wideHeight() - d.tabRect.wideHeight());
    m_skin = std::move(skin);
}

void MdiTabsBar::changeSkinData()
{
    // The repaints ask the program for the tabs' draw parameters and the new height tells it of
    // the resize: those handlers may delete the bar, which then stops at once.
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::changeSkinData();
    if (!alive)
        return;
    m_closeSize = closeSize();
    if (const TabSkin* skin = tabSkin(); skin && m_useSkinSize) {
        // A skin's height beyond any bitmap's is cut to it.
        const std::int64_t height
            = skin->data.tabRect.wideHeight() + (m_tabKind == MdiTabKind::Tab ? skin->bottomOffset : 0);
        setHeight(static_cast<int>(std::clamp<std::int64_t>(height, 0, Bitmap::MaxSide)));
    } else if (m_defaultHeight > 0) {
        // Reached without a skin, and also with one when m_useSkinSize is off.
        setHeight(m_defaultHeight);
    }
    if (!alive)
        return;
    // The list buttons repaint with the bar's look behind them, which repaints the bar: its
    // handlers may delete the other button, and its paint may take the hidden tabs' button away
    // and make it anew (with the new skin).
    const tk::ComponentWatchList<SkinMenuSpeedButton> buttons({ m_listButton, m_hideListButton });
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The watch list gives null for a button destroyed since the list was made, so the
        // members, which may by now name a new button, are not read here.
        SkinMenuSpeedButton* button = buttons[i];
        if (!button)
            continue;
        button->setSkinData(skinData());
        if (!alive)
            return;
    }
    if (m_showCloseButtons) {
        repaint();
        if (!alive)
            return;
    }
    // adjustClientRect depends on the skin's bottom offset, so the aligned list buttons need
    // placing again.
    realign();
}

void MdiTabsBar::adjustClientRect(RECT& rect) const
{
    SkinControl::adjustClientRect(rect);
    // Keeps the aligned list buttons off the strip under the tabs: with an offset of 3, a bottom
    // of 27 becomes 24.
    if (const TabSkin* skin = tabSkin(); skin && m_tabKind == MdiTabKind::Tab)
        rect.bottom -= skin->bottomOffset;
}

void MdiTabsBar::notification(tk::Component* component, tk::Operation operation)
{
    // Compared before the base class handles the removal, since that may clear skinData().
    const bool storeGoes = component && component == skinData();
    SkinControl::notification(component, operation);
    if (operation != tk::Operation::Remove)
        return;
    // The tab look points into the store's pictures: the tabs drawn after a handler deleted the
    // store (the draw parameters' of an earlier tab) take the default look.
    if (storeGoes) {
        m_index = -1;
        m_skin.reset();
    }
    if (component == m_skinForm)
        m_skinForm = nullptr;
    if (component == m_listButton)
        m_listButton = nullptr;
    if (component == m_hideListButton)
        m_hideListButton = nullptr;
    // A child destroyed without being announced loses its tabs: none may point at it. The
    // component is compared as it is, since a form in destruction is no longer a form. The
    // mouse-leave handler of a hot tab may delete the bar.
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    for (auto tab = m_tabs.begin(); alive && tab != m_tabs.end();) {
        if (static_cast<tk::Component*>((*tab)->child) != component) {
            ++tab;
            continue;
        }
        tk::Form* child = (*tab)->child;
        deleteTab(child);
        // deleteTab erases from m_tabs and its handler may change it further, so no iterator
        // survives and the search starts over. It ends because each such round removes a tab.
        if (alive)
            tab = m_tabs.begin();
    }
}

void MdiTabsBar::calcTabsRects()
{
    MdiTabsFrame frame;
    frame.width = width();
    frame.height = height();
    frame.tabCount = static_cast<int>(m_tabs.size());
    frame.showAddButton = m_showAddButton;
    frame.kind = m_tabKind;
    frame.bottomOffset = tabSkin() ? tabSkin()->bottomOffset : 0;
    frame.defaultTabWidth = m_defaultTabWidth;
    frame.minTabWidth = m_minTabWidth;
    // The result holds one entry per tab in m_tabs order. The drag state goes in as well, so the
    // rectangles follow a tab being dragged.
    const MdiTabsLayout layout = layoutMdiTabs(frame, { m_dragIndex, m_isDrag, m_tabDx });
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->objectRect = layout.tabs[i].rect;
        m_tabs[i]->visible = layout.tabs[i].visible;
    }
    m_addButtonRect = layout.addButton;
    m_hiddenCount = layout.hiddenCount;
    m_dragLimit = layout.dragLimit;
}

// Works on the rectangles of the last calcTabsRects; endDrag takes a negative result as no move.
int MdiTabsBar::dropIndex() const { return mdiTabDropIndex(places(), m_dragIndex, m_tabDx); }

void MdiTabsBar::paint()
{
    // The draw-parameters handler may delete the bar.
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::paint();
    if (!alive)
        return;
    // The count is read after the base class has painted, since a layout during the paint may
    // change it. The right list button exists only while some tab does not fit.
    if (m_hiddenCount > 0 && !m_hideListButton)
        m_hideListButton = createListButton(tk::Align::Right, static_cast<int>(ArrowKind::Right), *m_hideListMenu, true);
    else if (m_hiddenCount == 0 && m_hideListButton)
        deleteListButton(m_hideListButton);
}

void MdiTabsBar::cmMouseLeave(tk::Message& message)
{
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::cmMouseLeave(message);
    // A point outside the bar turns the hovered tab, close button and add button cold by the same
    // path as a mouse move.
    if (alive)
        trackHover(-1, -1);
}

void MdiTabsBar::checkParentBackground()
{
    // notification drops m_skin together with the store, so a tab skin implies a store and
    // skinData() can be read after it.
    if (tabSkin() && skinData()->frame.mdiTabsTransparent)
        repaint();
}

void MdiTabsBar::wndProc(tk::Message& message)
{
    // A move that finds a new size runs OnResize, which may delete the bar.
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::wndProc(message);
    // A transparent bar shows what lies behind it, and moving it puts another part of the parent
    // there. Only an unaligned bar is repainted here.
    if (alive && message.msg == WM_MOVE && tabSkin() && skinData()->frame.mdiTabsTransparent && align() == tk::Align::None)
        repaint();
}

} // namespace skin
