#pragma once
// The windowless skinned controls: they look up their skin section and paint through one
// off-screen buffer as the windowed ones do, but on their parent's canvas, so they have no
// window region and no background message of their own. GraphicSkinCustomControl adds the
// nine-part geometry of the section (resize modes, a fixed section keeping its size) and the
// default size and font used without a section.

#include "skin/controls/SkinGeometry.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/Event.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/GraphicControl.h"

#include <memory>
#include <string>

namespace skin {

class SkinData;

class GraphicSkinControl : public tk::GraphicControl {
public:
    explicit GraphicSkinControl(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    SkinData* skinData() const { return m_skinData; }
    // Attaching a store that holds a skin re-reads the section and repaints.
    virtual void setSkinData(SkinData* skinData);
    const std::string& skinDataName() const { return m_skinDataName; }
    // Takes effect at the next section lookup (the next paint or skin change).
    void setSkinDataName(const std::string& name) { m_skinDataName = name; }
    const std::wstring& hintTitle() const { return m_hintTitle; }
    void setHintTitle(const std::wstring& title) { m_hintTitle = title; }
    int hintImageIndex() const { return m_hintImageIndex; }
    void setHintImageIndex(int index) { m_hintImageIndex = index; }

    // The section's index in the store's control list, -1 for the default look.
    int sectionIndex() const { return m_index; }

    virtual void beforeChangeSkinData() { m_index = -1; }
    virtual void changeSkinData();

    tk::NotifyEvent onMouseEnter;
    tk::NotifyEvent onMouseLeave;

protected:
    virtual void getSkinData();
    virtual void paintDefault(Bitmap&) {}
    virtual void paintSkinned(Bitmap&) {}

    void paint() override;
    // Renders into a buffer of the control's size and draws it at the control's origin.
    void paintBuffered(const std::function<void(Bitmap&)>& render);
    void notification(tk::Component* component, tk::Operation operation) override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;

    int m_index { -1 };

private:
    SkinData* m_skinData { nullptr };
    std::string m_skinDataName;
    std::wstring m_hintTitle;
    int m_hintImageIndex { 0 };
};

class GraphicSkinCustomControl : public GraphicSkinControl {
public:
    explicit GraphicSkinCustomControl(tk::Component* owner = nullptr);
    ~GraphicSkinCustomControl() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(int width);
    int defaultHeight() const { return m_defaultHeight; }
    void setDefaultHeight(int height);
    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    void setDefaultFont(const tk::Font& font);
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }

    ResizeMode resizeMode() const { return m_resizeMode; }
    // The section's client rectangle at the control's size.
    tk::Rect realClientRect() const { return m_sized.clientRect; }

    void setBounds(int left, int top, int width, int height) override;
    void changeSkinData() override;

protected:
    void getSkinData() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    virtual void defaultFontChanged() {}
    // The geometry for a proposed size, and the size the section allows.
    virtual void calcSize(int& width, int& height);
    // Draws part `rect` of the picture into the bitmap at the control's size.
    void createControlImage(Bitmap& bitmap, const Bitmap* picture, const tk::Rect& rect);

    SectionGeometry m_section;
    SizedGeometry m_sized;
    SkinStretch m_stretch;
    ResizeMode m_resizeMode { ResizeMode::None };
    const Bitmap* m_picture { nullptr };

private:
    int m_defaultWidth { 0 };
    int m_defaultHeight { 0 };
    bool m_useSkinFont { true };
    std::unique_ptr<tk::ControlFont> m_defaultFont;
};

} // namespace skin
