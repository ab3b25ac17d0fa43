#pragma once
// What the windowed and the windowless skinned bases share, laid over their toolkit base: the
// skin data store a control is attached to, the name of its section and the section's index
// looked up there, the hint texts and mouse events they publish, and a paint that renders
// the default look without a section and the skinned one with it through the base's buffer.
// Instantiated for tk::CustomControl and tk::GraphicControl only.

#include "skin/graphics/Bitmap.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/gui/Messages.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {
class ImageListComponent;
} // namespace tk

namespace skin {

class SkinData;
class ControlData;

template <typename Base>
class SkinLinkedControl : public Base {
public:
    SkinData* skinData() const { return m_skinData; }
    // Attaching a store that holds a skin re-reads the section and repaints; nil only
    // detaches (the next paint shows the default look).
    virtual void setSkinData(SkinData* skinData);
    const std::string& skinDataName() const { return m_skinDataName; }
    // Takes effect at the next section lookup (the next paint or skin change).
    virtual void setSkinDataName(const std::string& name) { m_skinDataName = name; }
    const std::wstring& hintTitle() const { return m_hintTitle; }
    void setHintTitle(const std::wstring& title) { m_hintTitle = title; }
    int hintImageIndex() const { return m_hintImageIndex; }
    void setHintImageIndex(int index) { m_hintImageIndex = index; }
    // The images of the skinned hint; forgotten when the list goes.
    tk::ImageListComponent* hintImageList() const { return m_hintImageList; }
    void setHintImageList(tk::ImageListComponent* list);

    // The section's index in the store's control list, -1 for the default look.
    int sectionIndex() const { return m_index; }

    // The steps of a skin change, in this order.
    virtual void beforeChangeSkinData() { m_index = -1; }
    virtual void changeSkinData();
    virtual void afterChangeSkinData() {}

    tk::NotifyEvent onMouseEnter;
    tk::NotifyEvent onMouseLeave;

protected:
    explicit SkinLinkedControl(tk::Component* owner)
        : Base(owner)
    {
    }

    // The published properties above, for the class description of each base.
    template <typename C>
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> linkProperties();

    // Looks the section up again.
    virtual void getSkinData();
    // The data of the section the last lookup found, null for the default look.
    const ControlData* section() const;
    // The same as the kind of section T, null when the section is of another kind.
    template <typename T>
    const T* sectionAs() const
    {
        return dynamic_cast<const T*>(section());
    }
    virtual void paintDefault(Bitmap&) {}
    virtual void paintSkinned(Bitmap&) {}
    // Renders the control into a buffer of its size (or of the size the render gives it) and
    // copies that to the control.
    virtual void paintBuffered(const std::function<void(Bitmap&)>& render) = 0;

    void paint() override;
    void notification(tk::Component* component, tk::Operation operation) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;

    int m_index { -1 };

private:
    SkinData* m_skinData { nullptr };
    std::string m_skinDataName;
    std::wstring m_hintTitle;
    int m_hintImageIndex { 0 };
    tk::ImageListComponent* m_hintImageList { nullptr };
};

} // namespace skin
