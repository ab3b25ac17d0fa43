#pragma once
// The ribbon: a bar aligned to the top of a form with a row of tabs, each tab holding a page
// (RibbonPage) for the application's controls, a row of quick buttons with images at the
// right end of the tab row, and, while an MDI child of the main form is maximized, that
// child's close, restore and minimize buttons. The left end of the row is kept free for an
// application button. Linked to a form controller (setSkinForm), it hears of maximized MDI
// children and of Alt plus a tab's accelerator letter from it. Without a skin it paints its
// default look.
//
// Selection rules: new tabs get a page named bsRibbonPage1, 2, ... and are selected as they
// come; the selected tab's page is the only one shown. Deleting the selected tab leaves the
// selected index where it was (the tab that moves into its place is drawn selected while its
// page stays hidden until a tab is selected again), so every use of the index checks it.

#include "skin/controls/SkinControl.h"
#include "skin/ribbon/ItemCollection.h"
#include "skin/ribbon/RibbonButton.h"
#include "skin/ribbon/RibbonSkinLook.h"
#include "skin/ribbon/RibbonTab.h"
#include "skin/ribbon/RibbonTabLayout.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {
class ImageListComponent;
} // namespace tk

namespace skin {

class AppButton;
class AppMenu;
class AppMenuItem;
class FormController;
class RibbonPage;
class SkinHint;
class SkinPopupMenu;

class Ribbon : public SkinControl {
public:
    // The application button's place at the left end of the tab row.
    static constexpr int appButtonTop = 1;
    static constexpr int appButtonHeight = 24;

    explicit Ribbon(tk::Component* owner = nullptr);
    ~Ribbon() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Tabs (RibbonTabs.cpp). Adding or inserting a tab makes its page and selects it;
    // deleting a tab or clearing them frees their pages.
    int tabCount() const { return m_tabs.count(); }
    RibbonTab& tab(int index) const { return m_tabs.at(index); }
    RibbonTab& addTab();
    RibbonTab& insertTab(int index);
    void deleteTab(int index);
    void clearTabs();
    // Hiding the selected tab selects the next visible one, else the nearest one before it.
    void setTabVisible(int index, bool visible);
    // Gives the tab another page; a page already on this ribbon is selected with it.
    void setTabPage(int index, RibbonPage* page);
    // The selected tab, -1 for none; after the selected tab was deleted it may lie beyond the
    // last tab.
    int tabIndex() const { return m_tabIndex; }
    // An index outside the tabs is ignored; an invisible tab becomes visible.
    void setTabIndex(int index);
    // The selected tab's page, null when none.
    RibbonPage* activePage() const;
    // Selects the tab holding the page; a page no tab holds changes nothing.
    void setActivePage(RibbonPage* page);
    // The tab holding the page, -1 for none.
    int pageTabIndex(const RibbonPage* page) const;
    // The first visible tab under the point, -1 for none.
    int tabAt(int x, int y) const;
    void selectFirstTab();
    void selectLastTab();
    void selectNextTab();
    // The nearest visible tab before the selected one; before the first tab lies the
    // application button, which takes the focus there when focusAppButton is set.
    void selectPriorTab(bool focusAppButton = false);
    // Alt plus a key: the first tab whose page caption has it as accelerator is selected.
    bool selectTabByAccelerator(wchar_t key);

    // Quick buttons, laid out and painted only with an image list.
    int buttonCount() const { return m_buttons.count(); }
    RibbonButton& button(int index) const { return m_buttons.at(index); }
    RibbonButton& addButton();
    void deleteButton(int index);
    int mdiButtonCount() const { return m_mdiButtons.count(); }
    RibbonButton& mdiButton(int index) const { return m_mdiButtons.at(index); }
    tk::ImageListComponent* buttonsImageList() const { return m_buttonsImageList.get(); }
    void setButtonsImageList(tk::ImageListComponent* images);
    bool buttonsShowHint() const { return m_buttonsShowHint; }
    void setButtonsShowHint(bool show) { m_buttonsShowHint = show; }
    SkinHint* skinHint() const { return m_skinHint.get(); }
    void setSkinHint(SkinHint* hint);
    // The hovered and pressed quick buttons and the one whose popup menu is open, -1 for none.
    int activeButton() const { return m_activeButton; }
    int popupButton() const { return m_popupButton; }

    bool tabBoldStyle() const { return m_tabBoldStyle; }
    void setTabBoldStyle(bool bold);
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }
    // The room kept at the left of the tabs for the application button, and the button's
    // width; values below 35 are ignored.
    int appButtonWidth() const { return m_appButtonWidth; }
    void setAppButtonWidth(int width);
    // The application button in its slot at the left end of the tab row. The AppButton*
    // settings pass through to it.
    AppButton* appButton() const { return m_appButton.get(); }
    std::wstring appButtonCaption() const;
    void setAppButtonCaption(const std::wstring& caption);
    int appButtonMargin() const;
    void setAppButtonMargin(int margin);
    int appButtonSpacing() const;
    void setAppButtonSpacing(int spacing);
    tk::ImageListComponent* appButtonImageList() const { return m_appButtonImageList.get(); }
    void setAppButtonImageList(tk::ImageListComponent* images);
    // Negative values become 0.
    int appButtonImageIndex() const { return m_appButtonImageIndex; }
    void setAppButtonImageIndex(int index);
    // Dropped down by the button while the ribbon has no application menu.
    SkinPopupMenu* appButtonPopupMenu() const { return m_appButtonPopupMenu.get(); }
    void setAppButtonPopupMenu(SkinPopupMenu* menu);

    // The form controller that forwards MDI notifications and tab accelerators; linking
    // replaces the controller's ribbon with this one, and destroying the ribbon unlinks it.
    FormController* skinForm() const { return m_skinForm.get(); }
    void setSkinForm(FormController* controller);
    // An MDI child of the main form was maximized: its three buttons are added (once). A
    // restore that leaves no child maximized removes them.
    void mdiChildMaximize();
    void mdiChildRestore();

    // The application menu the button opens; setting one hides it until it is shown, and
    // hides a shown one first.
    AppMenu* appMenu() const { return m_appMenu.get(); }
    void setAppMenu(AppMenu* menu);
    // The application button takes the ribbon's skin data store too.
    void setSkinData(SkinData* skinData) override;
    // The application menu's shown state and the key hook that goes with it: while shown,
    // Escape on the active form hides it. Showing lays the menu over the form's client area
    // below the button (over all of it when the skin gives the menu a back button), selects
    // the item of its shown page (else the first) and focuses it. Hiding removes the hook,
    // hides the menu, lets the form repaint, then fires onMenuClose and the menu's
    // onHideMenu and runs the item's onClick, each skipped when the ribbon, the menu or the
    // item went meanwhile.
    bool appMenuShown() const { return m_appMenuHook != 0; }
    void showAppMenu();
    void hideAppMenu(AppMenuItem* item = nullptr);

    // The skin's look of the ribbon, none for the default look (no skin, or a section that is
    // not a tab control's or names no picture).
    std::optional<RibbonSkin> ribbonSkin() const;
    // Geometry: the tab row's height and the page area in ribbon coordinates.
    int tabsHeight() const;
    tk::Rect pageRect() const;
    // The tabs were narrowed in the last layout.
    bool showDivider() const { return m_showDivider; }
    // Paints a page's background from the skin; false leaves the page its default fill.
    bool paintPageBackground(RibbonPage& page, HDC dc);

    tk::NotifyEvent onChangingPage;
    tk::NotifyEvent onChangePage;
    tk::NotifyEvent onMenuClose;

    // The ribbon's own application button is part of it, never a child a layout stores.
    void getChildren(const std::function<void(tk::Component*)>& proc, tk::Component* root) override;

protected:
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    bool mouseWheel(tk::ShiftState shift, int delta, POINT screenPoint) override;
    void keyDown(WORD& key, tk::ShiftState shift) override;
    void cmMouseLeave(tk::Message& message) override;
    void wmGetDlgCode(tk::Message& message) override;
    void wmSetFocus(tk::Message& message) override;
    void wmKillFocus(tk::Message& message) override;
    void wmSize(tk::Message& message) override;
    void changeSkinData() override;
    void wndProc(tk::Message& message) override;
    void loaded() override;

private:
    // A tab or quick button changed: the ribbon repaints, once it is loaded.
    void itemsChanged();

    // Tabs (RibbonTabs.cpp).
    void createTabPage(int index);
    void showSelectedPage(int index);
    // Where the tab stands in the list, -1 when it is not there.
    int tabIndexOf(const RibbonTab* tab) const;
    std::vector<bool> visibleTabs() const;
    // Each tab's page in the page area, repainted.
    void placePages();

    // The tab row's layout (RibbonTabRow.cpp).
    void calcTabRects(tk::Canvas& canvas, const RibbonSkin* skin);

    // Painting (RibbonPaint.cpp).
    void drawDefaultTab(tk::Canvas& canvas, int index);
    RibbonQuickButtonLook quickButtonLook(int index) const;
    void drawDefaultQuickButton(tk::Canvas& canvas, int index);
    void drawDefaultMdiButton(tk::Canvas& canvas, const RibbonButton& button);
    bool quickButtonsShown() const;

    // Mouse (RibbonMouse.cpp).
    void testActive(int x, int y);
    void trackButtons(ItemCollection<RibbonButton>& buttons, int& activeIndex, int x, int y,
        bool enabledOnly);
    void pressButton(ItemCollection<RibbonButton>& buttons, int index);
    void popupButtonMenu(int index);
    void closeSkinMenu();
    void releaseButtons(ItemCollection<RibbonButton>& buttons, int hovered, int captured, int keepDown);
    void hideHint();

    // The application button and menu (RibbonAppMenu.cpp).
    void createAppButton();
    void placeAppMenu();
    void removeAppMenuHook();

    // The MDI buttons' commands on the maximized child.
    void addMdiButtons();
    void unlinkSkinForm();

    // A layout stores the tabs and the quick buttons; the MDI buttons come and go with a
    // maximized child.
    ItemCollection<RibbonTab> m_tabs;
    ItemCollection<RibbonButton> m_buttons;
    ItemCollection<RibbonButton> m_mdiButtons;
    int m_tabIndex { -1 };
    int m_tabActive { -1 };
    int m_activeButton { -1 };
    int m_mdiActiveButton { -1 };
    int m_captureButton { -1 };
    int m_captureMdiButton { -1 };
    int m_popupButton { -1 };
    bool m_stopCheckTabIndex { false };
    bool m_showDivider { false };
    bool m_tabBoldStyle { false };
    bool m_useSkinFont { true };
    bool m_buttonsShowHint { false };
    int m_appButtonWidth { 54 };
    int m_appMenuHook { 0 };
    // Owned by the ribbon as a component.
    tk::ComponentWatch<AppButton> m_appButton;
    tk::ComponentWatch<AppMenu> m_appMenu;
    tk::ComponentWatch<tk::ImageListComponent> m_appButtonImageList;
    tk::ComponentWatch<SkinPopupMenu> m_appButtonPopupMenu;
    int m_appButtonImageIndex { 0 };
    tk::ComponentWatch<tk::ImageListComponent> m_buttonsImageList;
    tk::ComponentWatch<SkinHint> m_skinHint;
    tk::ComponentWatch<FormController> m_skinForm;
};

} // namespace skin
