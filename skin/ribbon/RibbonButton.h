#pragma once
// A button of the ribbon's tab row: a quick button, stored in the ribbon's button collection,
// or one of a maximized MDI child's buttons, which the ribbon makes itself. Changing what it
// shows repaints the ribbon.

#include "toolkit/base/Collection.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"

#include <string>

namespace skin {

class Ribbon;
class SkinPopupMenu;

// What an MDI button does; quick buttons have none.
enum class RibbonButtonCode { None = 0, Close = 1, Restore = 2, Minimize = 3 };

class RibbonButton : public tk::CollectionItem {
public:
    explicit RibbonButton(tk::Collection* collection, RibbonButtonCode code = RibbonButtonCode::None);
    ~RibbonButton() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    const std::wstring& caption() const { return m_caption; }
    void setCaption(const std::wstring& caption);
    // Shown below the button while it is pressed; forgotten when it goes.
    SkinPopupMenu* popupMenu() const { return m_popupMenu.get(); }
    void setPopupMenu(SkinPopupMenu* menu);
    std::wstring hint;
    // Called with the ribbon as sender.
    tk::NotifyEvent onClick;
    // Copies everything a layout stores but the click handler.
    void assign(const tk::Persistent& source) override;

    RibbonButtonCode code() const { return m_code; }
    // From the last layout, in ribbon coordinates.
    tk::Rect itemRect {};
    bool active { false };
    bool down { false };

private:
    RibbonButtonCode m_code;
    int m_imageIndex { -1 };
    bool m_enabled { true };
    bool m_visible { true };
    std::wstring m_caption;
    tk::ComponentWatch<SkinPopupMenu> m_popupMenu;
};

} // namespace skin
