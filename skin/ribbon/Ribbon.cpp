/*
 * Ties the ribbon control to its form controller, its skin and its tab pages, and turns keys, the
 * wheel and window messages into tab changes and layout. The controller owns a RibbonLink that
 * watches the ribbon weakly, so calls from the form do nothing once the ribbon is gone. Size and
 * skin changes both end in placePages, while pageRect works the page area out from the current
 * skin at each call. Event handlers may delete the ribbon in the middle of a method, so such
 * methods hold a ComponentWatch and test it before they touch a member again.
 */
#include "skin/ribbon/Ribbon.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FormRibbon.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/ribbon/RibbonNames.h"
#include "skin/ribbon/RibbonPage.h"
#include "skin/ribbon/StoredChildren.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"

#include <utility>

namespace skin {

namespace {

constexpr int defaultHeight = 115;
constexpr int minAppButtonWidth = 35;

// The ribbon as its form controller sees it. It holds the ribbon weakly: a ribbon that is
// gone is no longer present.
class RibbonLink : public FormRibbon {
public:
    explicit RibbonLink(Ribbon& ribbon)
        : m_ribbon(&ribbon)
    {
    }
    Ribbon* ribbon() const { return m_ribbon.get(); }
    AppMenu* appMenu() const { return m_ribbon ? m_ribbon->appMenu() : nullptr; }

    bool present() const override { return bool(m_ribbon); }
    // Answers true only when a shown menu was told to hide, so the caller can tell whether there
    // was anything to close.
    bool hideApplicationMenu() override
    {
        if (!m_ribbon || !m_ribbon->appMenuShown())
            return false;
        m_ribbon->hideAppMenu();
        return true;
    }
    bool canDrawAppMenuCaption() const override
    {
        const AppMenu* menu = appMenu();
        return menu && menu->visible() && menu->canDrawAppMenuCaption();
    }
    int appMenuCaptionOffset() const override { return appMenu() ? appMenu()->appMenuCaptionOffset() : 0; }
    void drawAppMenuCaption(Bitmap& target, const tk::Rect& rect) override
    {
        if (const AppMenu* menu = appMenu())
            menu->drawAppMenuCaption(target, rect);
    }
    int appMenuItemWidth() const override { return appMenu() ? appMenu()->itemWidth() : 0; }
    void focus() override
    {
        if (m_ribbon && m_ribbon->canFocus())
            m_ribbon->setFocus();
    }
    void mdiChildMaximized() override
    {
        if (m_ribbon)
            m_ribbon->mdiChildMaximize();
    }
    void mdiChildRestored() override
    {
        if (m_ribbon)
            m_ribbon->mdiChildRestore();
    }
    bool selectTabByAccelerator(wchar_t key) override { return m_ribbon && m_ribbon->selectTabByAccelerator(key); }
    tk::Menu* appButtonPopupMenu() const override { return m_ribbon ? m_ribbon->appButtonPopupMenu() : nullptr; }

private:
    tk::ComponentWatch<Ribbon> m_ribbon;
};

} // namespace

// The table is built once, on the first call, and chained to SkinControl's. The caption is held as
// wide text but published as a narrow string, so it is converted both ways. The last entry creates
// a ribbon from its owner alone.
const tk::ClassInfo& Ribbon::staticClassInfo()
{
    using R = Ribbon;
    static const tk::ClassInfo info(std::string(ribbonNames::ribbonClass), &SkinControl::staticClassInfo(),
        {
            tk::objectProperty<R>("Tabs", [](const R& r) { return &r.m_tabs; }),
            tk::property<R>("TabIndex", &R::tabIndex, &R::setTabIndex).defaultValue(-1),
            tk::componentProperty<R>("ActivePage", &R::activePage, &R::setActivePage),
            tk::property<R>("UseSkinFont", &R::useSkinFont, &R::setUseSkinFont).defaultValue(true),
            tk::property<R>("AppButtonWidth", &R::appButtonWidth, &R::setAppButtonWidth).defaultValue(54),
            tk::property<R>(
                "AppButtonCaption", [](const R& r) { return tk::fromWide(r.appButtonCaption()); },
                [](R& r, const std::string& caption) { r.setAppButtonCaption(tk::toWide(caption)); }),
            tk::property<R>("AppButtonMargin", &R::appButtonMargin, &R::setAppButtonMargin).defaultValue(-1),
            tk::property<R>("AppButtonSpacing", &R::appButtonSpacing, &R::setAppButtonSpacing).defaultValue(1),
            tk::componentProperty<R>("AppButtonImageList", &R::appButtonImageList, &R::setAppButtonImageList),
            tk::property<R>("AppButtonImageIndex", &R::appButtonImageIndex, &R::setAppButtonImageIndex).defaultValue(0),
            tk::componentProperty<R>("AppButtonPopupMenu", &R::appButtonPopupMenu, &R::setAppButtonPopupMenu),
            tk::objectProperty<R>("Buttons", [](const R& r) { return &r.m_buttons; }),
            tk::componentProperty<R>("ButtonsImageList", &R::buttonsImageList, &R::setButtonsImageList),
            tk::property<R>("ButtonsShowHint", &R::buttonsShowHint, &R::setButtonsShowHint).defaultValue(false),
            tk::componentProperty<R>("SkinHint", &R::skinHint, &R::setSkinHint),
            tk::componentProperty<R>("AppMenu", &R::appMenu, &R::setAppMenu),
            tk::property<R>("TabBoldStyle", &R::tabBoldStyle, &R::setTabBoldStyle).defaultValue(false),
            tk::eventProperty<R>("OnChangingPage", &R::onChangingPage),
            tk::eventProperty<R>("OnChangePage", &R::onChangePage),
            tk::eventProperty<R>("OnMenuClose", &R::onMenuClose),
        },
        [](tk::Component* owner) { return new Ribbon(owner); });
    return info;
}

// The three collections share one change callback, so an edit of a tab, a button or an MDI button
// repaints the ribbon in the same way.
Ribbon::Ribbon(tk::Component* owner)
    : SkinControl(owner)
    , m_tabs(this, [this] { itemsChanged(); })
    , m_buttons(this, [this] { itemsChanged(); })
    , m_mdiButtons(this, [this] { itemsChanged(); })
{
    setStyle(tk::ControlStyle::AcceptsControls, true);
    setSkinDataName(std::string(ribbonNames::sections::ribbon));
    setBounds(0, 0, 400, defaultHeight);
    setAlign(tk::Align::Top);
    createAppButton();
}

Ribbon::~Ribbon()
{
    // A menu left showing would cover its form with nothing left to close it; a form that is
    // going takes the menu with it.
    const tk::Form* form = parentForm();
    if (appMenuShown() && m_appMenu && !m_appMenu->hasState(tk::ComponentState::Destroying)
        && !(form && form->hasState(tk::ComponentState::Destroying)))
        m_appMenu->hide();
    removeAppMenuHook();
    unlinkSkinForm();
}

void Ribbon::itemsChanged()
{
    // Items change one after another while the ribbon is being loaded; none of those changes asks
    // for a repaint.
    if (!hasState(tk::ComponentState::Loading))
        invalidate();
}

void Ribbon::getChildren(const std::function<void(tk::Component*)>& proc, tk::Component* root)
{
    // The constructor makes the application button itself, so proc is wrapped to pass over it.
    SkinControl::getChildren(withoutOwnPart(m_appButton.get(), proc), root);
}

RibbonButton& Ribbon::addButton() { return m_buttons.append(); }

void Ribbon::deleteButton(int index)
{
    if (index < 0 || index >= buttonCount())
        return;
    m_buttons.remove(index);
    // Buttons after the removed one move down by one index: after removing 1, the old 2 is 1. The
    // remembered indexes are therefore all dropped to -1 rather than left pointing at a neighbour.
    m_activeButton = m_captureButton = m_popupButton = -1;
    invalidate();
}

void Ribbon::setButtonsImageList(tk::ImageListComponent* images)
{
    m_buttonsImageList.reset(images);
    invalidate();
}

void Ribbon::setSkinHint(SkinHint* hint) { m_skinHint.reset(hint); }

void Ribbon::setTabBoldStyle(bool bold)
{
    m_tabBoldStyle = bold;
    invalidate();
}

void Ribbon::setAppButtonWidth(int width)
{
    // A width below the minimum is ignored, not raised to it: 20 leaves the present width in
    // place.
    if (width < minAppButtonWidth || width == m_appButtonWidth)
        return;
    m_appButtonWidth = width;
    // The button's resize handler may delete the ribbon.
    const tk::ComponentWatch<Ribbon> alive(this);
    if (m_appButton)
        m_appButton->setBounds(m_appButton->left(), m_appButton->top(), width, m_appButton->height());
    if (alive)
        invalidate();
}

// The old controller is released before the new one gets its link, so no two controllers hold this
// ribbon at once. A null controller only unlinks.
void Ribbon::setSkinForm(FormController* controller)
{
    if (controller == m_skinForm.get())
        return;
    unlinkSkinForm();
    m_skinForm.reset(controller);
    if (controller)
        controller->setRibbon(std::make_unique<RibbonLink>(*this));
}

// The controller forgets this ribbon, unless another one took its place meanwhile.
void Ribbon::unlinkSkinForm()
{
    if (!m_skinForm)
        return;
    // The controller's ribbon may be of another FormRibbon class, for which the cast gives null;
    // such a ribbon, or a link to a different one, is left in place.
    const auto* link = dynamic_cast<const RibbonLink*>(&m_skinForm->ribbon());
    if (link && link->ribbon() == this)
        m_skinForm->setRibbon(nullptr);
    m_skinForm.reset(nullptr);
}

void Ribbon::mdiChildMaximize()
{
    // Buttons already present serve the next maximized child too, so a second call must not add
    // another set.
    if (!m_mdiButtons.empty())
        return;
    addMdiButtons();
}

void Ribbon::mdiChildRestore()
{
    // While some child is still maximized the buttons stay, since they act on whichever child that
    // is.
    if (maximizedMdiChildController() || m_mdiButtons.empty())
        return;
    m_mdiButtons.clear();
    m_mdiActiveButton = m_captureMdiButton = -1;
    invalidate();
}

// Fills the MDI buttons in the order close, restore, minimize, so close has index 0. Each button
// is given its collection on creation and is not kept here; mdiChildRestore removes them by
// clearing the collection.
void Ribbon::addMdiButtons()
{
    const auto add = [this](RibbonButtonCode code, std::function<void(FormController&)> command) {
        auto* button = new RibbonButton(&m_mdiButtons, code);
        button->onClick = [command = std::move(command)](tk::Persistent*) {
            // The child is looked up at the click rather than captured, so the command reaches the
            // one maximized at that moment and does nothing when there is none.
            if (FormController* child = maximizedMdiChildController())
                command(*child);
        };
    };
    add(RibbonButtonCode::Close, [](FormController& child) { child.form()->close(); });
    add(RibbonButtonCode::Restore, [](FormController& child) { child.setWindowState(FormWindowState::Normal); });
    add(RibbonButtonCode::Minimize, [](FormController& child) { child.setWindowState(FormWindowState::Minimized); });
}

// Read afresh at each call and not cached, so callers see a changed skin at once; they must handle
// the empty answer.
std::optional<RibbonSkin> Ribbon::ribbonSkin() const { return ribbonSkinOf(skinData(), section()); }

int Ribbon::tabsHeight() const
{
    const std::optional<RibbonSkin> skin = ribbonSkin();
    return ribbonRowHeights(skin ? &skin->section.tabRect : nullptr).tabsHeight;
}

tk::Rect Ribbon::pageRect() const
{
    const int tabs = tabsHeight();
    const std::optional<RibbonSkin> skin = ribbonSkin();
    // Without a skin the page keeps 1 pixel free at each side, 2 above and 3 below: a 400 x 115
    // ribbon with a 25-pixel tab row gives a page at (1, 27), 398 wide and 85 high.
    if (!skin)
        return tk::Rect::sized(1, tabs + 2, width() - 2, height() - tabs - 5);
    // The skin's client rectangle grown with the ribbon, below the tab row.
    const TabControlData& section = skin->section;
    const tk::Rect& client = section.clientRect;
    // The section's margins stay fixed while the page takes the growth: with a section 100 wide
    // and its client from 4 to 94, a ribbon 400 wide gets a page 390 wide from 4, leaving 6 at the
    // right. The top moves down by the tab row, so the height gives up as much. The sums are
    // 64-bit so that large skin numbers do not overflow.
    return tk::Rect::sized(client.left, std::int64_t(tabs) + client.top,
        std::int64_t(width()) + client.width() - section.skinRect.width(),
        std::int64_t(height()) + client.height() - section.skinRect.height() - tabs);
}

// Answers false without a skin, which leaves the background to the caller. With a skin it answers
// true even for an empty client area, where there is nothing to paint. The picture is composed
// off-screen and copied in one go.
bool Ribbon::paintPageBackground(RibbonPage& page, HDC dc)
{
    const std::optional<RibbonSkin> skin = ribbonSkin();
    if (!skin)
        return false;
    const RECT client = page.clientRect();
    if (client.right > 0 && client.bottom > 0) {
        Bitmap background;
        background.setSize(client.right, client.bottom);
        paintRibbonEmptyPage(background, *skin, { 0, 0, int(client.right), int(client.bottom) });
        background.draw(dc, 0, 0);
    }
    return true;
}

void Ribbon::keyDown(WORD& key, tk::ShiftState shift)
{
    // The key handler may delete the ribbon.
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::keyDown(key, shift);
    if (!alive)
        return;
    // The key went to the handler by reference, so this tests what the handler left: a key it set
    // to 0 selects nothing.
    switch (key) {
    case VK_NEXT:
        selectLastTab();
        break;
    case VK_PRIOR:
        selectFirstTab();
        break;
    case VK_LEFT:
    case VK_UP:
        selectPriorTab(true);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        selectNextTab();
        break;
    default:
        break;
    }
}

// The wheel handler comes first: it may take the wheel, or delete the ribbon, which spends it.
bool Ribbon::mouseWheel(tk::ShiftState shift, int delta, POINT screenPoint)
{
    const tk::ComponentWatch<Ribbon> alive(this);
    if (SkinControl::mouseWheel(shift, delta, screenPoint) || !alive)
        return true;
    // An unfocused ribbon leaves the wheel unhandled instead of changing tabs under the pointer.
    if (!focused())
        return false;
    // A negative delta means the wheel was turned towards the user.
    if (delta < 0)
        selectNextTab();
    else
        selectPriorTab();
    return true;
}

// Asks for the arrow keys, which dialog navigation would otherwise use to move the focus, so that
// keyDown can change tabs with them.
void Ribbon::wmGetDlgCode(tk::Message& message) { message.result = DLGC_WANTARROWS; }

// The enter, exit and resize handlers, and the resize handlers of the pages and the button the
// ribbon places, may delete the ribbon.
void Ribbon::wmSetFocus(tk::Message& message)
{
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::wmSetFocus(message);
    if (alive)
        invalidate();
}

void Ribbon::wmKillFocus(tk::Message& message)
{
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::wmKillFocus(message);
    if (alive)
        invalidate();
}

void Ribbon::wmSize(tk::Message& message)
{
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::wmSize(message);
    if (alive)
        placePages();
    // Tested again because placing the pages runs their resize handlers.
    if (alive)
        invalidate();
}

// A skin brings its own tab height and frame, and with them another page area.
void Ribbon::changeSkinData()
{
    // The repaint paints the children that wait for it, whose paint handlers may delete the ribbon.
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::changeSkinData();
    if (!alive)
        return;
    placePages();
    // The button returns to its place at the left and keeps its own size. Its resize handler may
    // run here, hence the further test before the menu is placed.
    if (alive && m_appButton)
        m_appButton->setBounds(0, appButtonTop, m_appButton->width(), m_appButton->height());
    if (alive && appMenuShown())
        placeAppMenu();
}

void Ribbon::placePages()
{
    // The pages are gathered before any is resized, because a handler may change the tabs during
    // the walk. The loop then uses only local variables, so it can finish even if the ribbon
    // itself is gone.
    std::vector<RibbonPage*> pages;
    for (RibbonTab* tab : m_tabs)
        if (tab->page)
            pages.push_back(tab->page.get());
    // A page's OnResize may delete pages or the ribbon with its own pages; a tab's page of
    // another ribbon keeps to that ribbon through its watch.
    const tk::ComponentWatchList<RibbonPage> watched(pages);
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (watched[i])
            watched[i]->updateSize();
        // The page is checked a second time, as updateSize may have deleted it.
        if (watched[i])
            watched[i]->invalidate();
    }
}

void Ribbon::wndProc(tk::Message& message)
{
    // This message ends here and does not reach the base class. Nothing is touched after
    // closeSkinMenu.
    if (message.msg == msg::CloseSkinMenu) {
        closeSkinMenu();
        return;
    }
    SkinControl::wndProc(message);
}

} // namespace skin
