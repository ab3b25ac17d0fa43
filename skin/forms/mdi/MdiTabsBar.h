#pragma once
// The MDI tabs bar: a skinned control on an MDI main form with one tab per MDI child that
// the form controller announces. A click on a tab shows its child, the close button on a tab
// closes it, a drag reorders the tabs, the right button opens the child's system menu, the
// list button at the left drops down all tabs and the one at the right the tabs that did not
// fit, and the add button only raises its event. It paints a default look without a skin and
// the skin's "tab" section with one.
//
// A release of the left button over any tab's close button closes that tab's child, even when
// the press began elsewhere (on another tab, say): kept as the bar has always behaved.
//
// The bar holds the children weakly: a child that is destroyed loses its tab.
//
// Its handlers (the hover's, the press's, the draw parameters' as it paints) may delete the
// bar, or close children and so take their tabs away: the bar stops where it went, and names
// tabs by their children across a handler.

#include "skin/controls/SkinControl.h"
#include "skin/data/ControlData.h"
#include "skin/forms/mdi/MdiTabsLayout.h"
#include "toolkit/base/Event.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Types.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tk {
class Form;
} // namespace tk

namespace skin {

class FormController;
class MdiTabsBar;
class SkinMenuSpeedButton;
class SkinPopupMenu;

inline constexpr std::string_view mdiTabsBarClass = "TbsSkinMDITabsBar";

// One child's tab and its hover and press states.
struct MdiTab {
    tk::Form* child { nullptr };
    // The child is the main form's active MDI child.
    bool active { false };
    bool mouseIn { false };
    // The tab was laid out (false for one that did not fit).
    bool visible { false };
    // In the bar's client coordinates.
    tk::Rect objectRect {};
    // The close button, in the tab's own coordinates, as last drawn.
    tk::Rect buttonRect {};
    bool buttonMouseIn { false };
    bool buttonMouseDown { false };
};

using MdiTabEvent = tk::Event<MdiTab&>;
using MdiTabMouseEvent = tk::Event<tk::MouseButton, tk::ShiftState, MdiTab&>;
using MdiTabDrawEvent = tk::Event<MdiTab&, tk::Canvas&>;

class MdiTabsBar : public SkinControl {
public:
    explicit MdiTabsBar(tk::Component* owner = nullptr);
    ~MdiTabsBar() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The tabs in display order.
    const std::vector<std::unique_ptr<MdiTab>>& tabs() const { return m_tabs; }
    // Appends a tab for child.
    void addTab(tk::Form* child);
    // Removes child's first tab; the hovered tab hears that the mouse left it, unless its child
    // is being destroyed.
    void deleteTab(tk::Form* child);
    // Marks the tab of the main form's active MDI child active (nothing without one).
    void updateTabs();
    // The first visible tab whose rectangle holds the point, edges included; -1 or null.
    int tabIndexAt(int x, int y) const;
    MdiTab* tabAt(int x, int y) const;
    // Closes the tab's child (the controller removes the tab when the child hides).
    void closeTab(MdiTab& tab);
    // Draws one tab on the bar at once.
    void drawTab(MdiTab& tab);

    MdiTabKind tabKind() const { return m_tabKind; }
    void setTabKind(MdiTabKind kind);
    bool showCloseButtons() const { return m_showCloseButtons; }
    void setShowCloseButtons(bool show);
    bool showAddButton() const { return m_showAddButton; }
    void setShowAddButton(bool show);
    bool showChildIcon() const { return m_showChildIcon; }
    void setShowChildIcon(bool show);
    bool moveTabs() const { return m_moveTabs; }
    void setMoveTabs(bool move) { m_moveTabs = move; }
    // A double click on a tab moves its normal child to the MDI area's top-left corner.
    bool dblClickChildMove() const { return m_dblClickChildMove; }
    void setDblClickChildMove(bool move) { m_dblClickChildMove = move; }
    bool supportChildMenus() const { return m_supportChildMenus; }
    void setSupportChildMenus(bool support) { m_supportChildMenus = support; }
    bool useSkinSize() const { return m_useSkinSize; }
    void setUseSkinSize(bool use) { m_useSkinSize = use; }
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }
    int defaultHeight() const { return m_defaultHeight; }
    void setDefaultHeight(int height);
    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    void setDefaultFont(const tk::Font& font);
    int defaultTabWidth() const { return m_defaultTabWidth; }
    void setDefaultTabWidth(int width) { m_defaultTabWidth = width; }
    // 0 for no minimum.
    int minTabWidth() const { return m_minTabWidth; }
    void setMinTabWidth(int width) { m_minTabWidth = width; }
    // The main form's controller: the list items show its children, and its skin menu shows
    // a child's system menu.
    FormController* skinForm() const { return m_skinForm; }
    void setSkinForm(FormController* controller);

    // The list buttons and their menus while they exist.
    SkinMenuSpeedButton* listButton() const { return m_listButton; }
    SkinMenuSpeedButton* hideListButton() const { return m_hideListButton; }
    SkinPopupMenu& listMenu() const { return *m_listMenu; }
    SkinPopupMenu& hideListMenu() const { return *m_hideListMenu; }
    // The add button and the hidden tabs of the last layout.
    const tk::Rect& addButtonRect() const { return m_addButtonRect; }
    int hiddenCount() const { return m_hiddenCount; }
    // 14, or the width of the skin's close button.
    int closeSize() const;

    tk::NotifyEvent onAddButtonClick;
    MdiTabEvent onTabMouseEnter;
    MdiTabEvent onTabMouseLeave;
    MdiTabMouseEvent onTabMouseDown;
    MdiTabMouseEvent onTabMouseUp;
    // Just before a tab's caption is drawn on the canvas.
    MdiTabDrawEvent onTabGetDrawParams;

    void changeSkinData() override;

protected:
    void paint() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void getSkinData() override;
    void adjustClientRect(RECT& rect) const override;
    void notification(tk::Component* component, tk::Operation operation) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void cmMouseLeave(tk::Message& message) override;
    void wndProc(tk::Message& message) override;
    void checkParentBackground() override;

private:
    // The skin's "tab" section in use, with its state rectangles' fallbacks filled in.
    struct TabSkin {
        TabControlData data;
        const Bitmap* picture { nullptr };
        int bottomOffset { 0 };
        int activeTabOffset { 0 };
    };
    const TabSkin* tabSkin() const { return m_skin ? &*m_skin : nullptr; }
    int tabIndex(const tk::Form* child) const;

    // Layout.
    std::vector<MdiTabPlace> places() const;
    void calcTabsRects();
    int dropIndex() const;

    // Painting (MdiTabsBarPaint.cpp).
    void paintTabs(Bitmap& bitmap);
    // False once the parent's paint handlers deleted the bar or its store.
    bool paintSkinnedBackground(Bitmap& bitmap);
    void drawDropMarker(tk::Canvas& canvas);
    // False when the draw-parameters handler deleted the bar (nothing then goes onto canvas).
    bool drawTabOn(MdiTab& tab, tk::Canvas& canvas);
    void drawDefaultTab(MdiTab& tab, Bitmap& image);
    void drawThreePartTab(MdiTab& tab, Bitmap& image);
    void drawResizedTab(MdiTab& tab, Bitmap& image);
    void drawButtonTab(MdiTab& tab, Bitmap& image);
    void drawCaption(MdiTab& tab, tk::Canvas& canvas, tk::Rect text, bool drawParams);
    void drawCloseButton(MdiTab& tab, Bitmap& image, const tk::Rect& area);
    void drawChildIcon(MdiTab& tab, tk::Canvas& canvas, const tk::Rect& area);
    void drawAddButton(Bitmap& bitmap);
    void selectTabFont(tk::Canvas& canvas) const;

    // Mouse (MdiTabsBarMouse.cpp).
    // The tabs and buttons under the pointer turn hot, the others cold; the last step that
    // can raise a handler is the add button's repaint, so nothing follows it.
    void trackHover(int x, int y);
    // False when a handler deleted the bar.
    bool trackCloseButton(int x, int y, bool hoverChanged);
    // The child of a visible tab, or null.
    tk::Form* visibleTabChild(int index) const;
    // The child's tab turns hot or not, repaints and tells the hover handlers.
    bool hoverTab(tk::Form* child, bool in);
    void trackAddButton(int x, int y);
    bool inCloseButton(const MdiTab& tab, int x, int y) const;
    bool leftDownOnTab(MdiTab& tab, tk::ShiftState shift, int x);
    void showChildMenu(MdiTab& tab, int x, int y);
    void endDrag();
    void releaseOnCloseButton(int x, int y);

    // The list buttons and menus (MdiTabsBarLists.cpp).
    SkinMenuSpeedButton* createListButton(tk::Align align, int arrow, SkinPopupMenu& menu, bool hidden);
    void deleteListButton(SkinMenuSpeedButton*& button);
    void fillListMenu(SkinPopupMenu& menu, bool hiddenOnly);
    void listItemClick(tk::Form* child);
    // A child chosen from the bar: restored when its controller has it minimized, then shown.
    static void bringChildUp(tk::Form& child);

    std::vector<std::unique_ptr<MdiTab>> m_tabs;
    MdiTabKind m_tabKind { MdiTabKind::Tab };
    bool m_showCloseButtons { false };
    bool m_showAddButton { false };
    bool m_showChildIcon { false };
    bool m_moveTabs { true };
    bool m_dblClickChildMove { false };
    bool m_supportChildMenus { true };
    bool m_useSkinSize { true };
    bool m_useSkinFont { true };
    int m_defaultHeight { 21 };
    std::unique_ptr<tk::ControlFont> m_defaultFont;
    int m_defaultTabWidth { 100 };
    int m_minTabWidth { 0 };
    FormController* m_skinForm { nullptr };

    SkinMenuSpeedButton* m_listButton { nullptr };
    SkinMenuSpeedButton* m_hideListButton { nullptr };
    std::unique_ptr<SkinPopupMenu> m_listMenu;
    std::unique_ptr<SkinPopupMenu> m_hideListMenu;

    std::optional<TabSkin> m_skin;
    int m_closeSize { 14 };
    tk::Rect m_addButtonRect {};
    int m_hiddenCount { 0 };
    int m_dragLimit { 0 };

    int m_activeTabIndex { -1 };
    int m_oldTabIndex { -1 };
    bool m_addButtonActive { false };
    bool m_addButtonDown { false };
    bool m_down { false };
    int m_dragIndex { -1 };
    bool m_isDrag { false };
    int m_dx { 0 };
    int m_tabDx { 0 };
};

} // namespace skin
