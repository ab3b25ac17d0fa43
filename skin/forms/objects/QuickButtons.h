#pragma once
// The quick buttons of a skinned caption: small image buttons left or right of the caption
// text, each with an optional caption, hint, drop-down menu and toggle group. The form
// controller keeps them in a collection; the caption object lays them out, draws them and
// handles the mouse over them. Portable: the items, their group rule and their layout.

#include "toolkit/base/Collection.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"

#include <functional>
#include <string>

namespace tk {
class PopupMenu;
}

namespace skin {

enum class QuickButtonPosition { Left, Right };

class QuickButtonItem : public tk::CollectionItem {
public:
    explicit QuickButtonItem(tk::Collection* collection);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool allowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool allow) { m_allowAllUp = allow; }
    bool down() const { return m_down; }
    // Puts every other item of the same group up (the plain buttons, group 0, are a group too).
    void setDown(bool down);
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int index) { m_groupIndex = index; }
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    const std::string& hint() const { return m_hint; }
    void setHint(std::string hint) { m_hint = std::move(hint); }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    QuickButtonPosition position() const { return m_position; }
    void setPosition(QuickButtonPosition position);
    // The menu dropped down on a press; the controller forgets it when it goes.
    tk::PopupMenu* popupMenu() const { return m_popupMenu; }
    void setPopupMenu(tk::PopupMenu* menu);
    // Fired on a click, with the caption object's controller as sender.
    tk::NotifyEvent onClick;

    // Copies everything but the down state and the click handler.
    void assign(const tk::Persistent& source) override;

    // Where the button lies on the frame, set at each caption painting.
    tk::Rect itemRect;
    // The mouse is over it.
    bool active { false };
    // The press found the group button down already, with allowAllUp: it comes up on release.
    bool allowAllUpCheck { false };

private:
    bool m_allowAllUp { false };
    bool m_down { false };
    int m_groupIndex { 0 };
    int m_imageIndex { -1 };
    std::string m_hint;
    bool m_enabled { true };
    bool m_visible { true };
    std::string m_caption;
    QuickButtonPosition m_position { QuickButtonPosition::Left };
    tk::PopupMenu* m_popupMenu { nullptr };
};

class QuickButtonItems : public tk::Collection {
public:
    explicit QuickButtonItems(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    QuickButtonItem* at(int index) const { return itemAs<QuickButtonItem>(index); }
    QuickButtonItem* addItem() { return static_cast<QuickButtonItem*>(add()); }
    // The index of an item, or -1.
    int indexOf(const QuickButtonItem* item) const;

    // Called after an item or the list changed (the controller repaints its frame).
    std::function<void()> onChange;
    // Called when an item's menu changes, with the old and the new menu (the controller
    // watches the new one go).
    std::function<void(tk::PopupMenu*, tk::PopupMenu*)> onMenuChange;

protected:
    void update(tk::CollectionItem* item) override;
};

// What the layout needs besides the items: the caption object's rectangle O on the frame, the
// image size, the divider's width (0 without one) and how a caption is measured.
struct QuickButtonLayoutInput {
    tk::Rect caption;
    tk::Size image;
    int dividerWidth = 0;
    // A modern skin with a caption more than 29 pixels high pads the buttons more.
    bool modernTall = false;
    // The 32-bit image of a layered frame, laid out a little tighter.
    bool layered = false;
    std::function<int(const std::string&)> captionWidth;
};

// Sets each visible item's itemRect and narrows the text area (its left and right edges
// move by the room the buttons take); answers the items' inner margin P.
int layoutQuickButtons(QuickButtonItems& items, const QuickButtonLayoutInput& input, int& textLeft, int& textRight);

} // namespace skin
