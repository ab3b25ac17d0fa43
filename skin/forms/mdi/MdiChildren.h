#pragma once
// The form controller's part that keeps an MDI application's children in view and arranges
// them.
//
// On a child's controller: while the child shows, the main form's window menu holds an item
// for it (named after the child with windowMenuItemSuffix, captioned with its caption, checked
// while it is the active child; a click restores a minimized child and shows it) and the main
// form's MDI tabs bar a tab, unless onAcceptToMdiTabsBar refuses it. A caption change renames
// the item and redraws the tab at once. A child shown while its siblings are maximized is
// maximized too.
//
// On the main form's controller: tiling, cascading, and minimizing, maximizing, restoring and
// closing all children. When one child is maximized all are; when a maximized one is restored
// all are, and when one is minimized all others are restored.

#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Control.h"

#include <functional>
#include <vector>

#include <windows.h>

namespace tk {
class Form;
class MenuItem;
} // namespace tk

namespace skin {

class FormController;
class MdiTabsBar;

enum class TileMode { Horizontal, Vertical };

// Runs act on each of the children with its index, from the first or, backwards, from the
// last. The calls run handlers, which may delete children, the controller or its form: a child
// deleted before its turn is skipped, and the walk ends once the controller is gone.
// The form controller of the application's main form's first maximized MDI child, or null.
FormController* maximizedMdiChildController();

void forEachLiveChild(FormController& controller, const std::vector<tk::Form*>& children,
    const std::function<void(tk::Form& child, size_t index)>& act, bool backwards = false);

class MdiChildren {
public:
    explicit MdiChildren(FormController& controller);
    ~MdiChildren();
    MdiChildren(const MdiChildren&) = delete;
    MdiChildren& operator=(const MdiChildren&) = delete;

    // The child's side, for the controller's own form as a child of the application's main
    // form; nothing without a controller on the main form or without its window menu or bar.
    void addChildToMenu();
    void updateChildCaptionInMenu();
    void updateChildActiveInMenu();
    void deleteChildFromMenu();
    // The child's item was clicked: a minimized child is restored, then shown.
    void menuItemClick();
    void addChildToBar();
    void deleteChildFromBar();
    void refreshMdiBarTab();
    // The child's item in the main form's window menu, while the child shows.
    tk::MenuItem* windowMenuItem() const { return m_item.get(); }

    // The main form's side; each does nothing unless the controller's form is an MDI form.
    MdiTabsBar* tabsBar() const { return m_tabsBar.get(); }
    void setTabsBar(MdiTabsBar* bar);
    TileMode tileMode() const { return m_tileMode; }
    void setTileMode(TileMode mode) { m_tileMode = mode; }
    void tile();
    void cascade();
    void minimizeAll();
    void maximizeAll();
    void closeAll();
    void restoreAll();
    // Every child but the one whose window is `except`.
    void restoreAllExcept(HWND except);
    // Some child of the MDI form, shown or not, is maximized.
    bool anyChildMaximized() const;

    // The main form hears that a child was maximized (all are maximized, and the message goes
    // on to the controller's own answer), is asked whether one is (which it answers once it
    // has noticed that the maximized ones are gone) or asked to restore all children, or all
    // but one.
    bool handleMessage(tk::Message& message);
    // After the controller's window procedure: the child was shown or hidden, its caption
    // changed or it became the active child.
    void messageHandled(const tk::Message& message);

private:
    // The main form's controller and its form, when the controller's form is one of its
    // children (null otherwise).
    FormController* mainController() const;
    tk::MenuItem* mainWindowMenu() const;
    MdiTabsBar* mainTabsBar() const;
    bool isMdiForm() const;
    // Before tiling or cascading: restores every child of an MDI form that has some; false when
    // there is nothing to arrange or a restore handler deleted the controller.
    bool restoreAllToArrange();
    bool isMdiChild() const;
    void childShown();
    void childHidden();
    // Checks the item of the active child and unchecks the others.
    void checkActiveItem(const tk::Form* active);
    // Sets every child, but `except`, with a controller back to normal and rolled down.
    void restoreChildren(HWND except);
    // Gives each child still there the bounds of the same index.
    void setChildBounds(const std::vector<tk::Form*>& children, const std::vector<tk::Rect>& bounds);

    FormController& m_controller;
    tk::ComponentWatch<tk::MenuItem> m_item;
    tk::ComponentWatch<MdiTabsBar> m_tabsBar;
    TileMode m_tileMode { TileMode::Horizontal };
    bool m_maximizingAll { false };
    bool m_restoringAll { false };
};

} // namespace skin
