#pragma once
// A transparent text label that takes its font and colour from the skin section "stdlabel"
// when a skin store is attached, and otherwise draws with its own default font. It can end a
// caption that does not fit in an ellipsis, and shows its text engraved while disabled.

#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Label.h"

#include <memory>
#include <string>

namespace skin {

class SkinData;

enum class EllipsisType { None, End, Path };

class SkinStdLabel : public tk::Label {
public:
    explicit SkinStdLabel(tk::Component* owner = nullptr);
    ~SkinStdLabel() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    EllipsisType ellipsisType() const { return m_ellipsisType; }
    void setEllipsisType(EllipsisType type);
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }
    bool useSkinColor() const { return m_useSkinColor; }
    void setUseSkinColor(bool use) { m_useSkinColor = use; }
    tk::ControlFont& defaultFont() const { return *m_defaultFont; }
    // Copies the font; the label is not repainted.
    void setDefaultFont(const tk::Font& font) { m_defaultFont->assign(font); }
    SkinData* skinData() const { return m_skinData; }
    void setSkinData(SkinData* skinData);
    const std::string& skinDataName() const { return m_skinDataName; }
    void setSkinDataName(const std::string& name) { m_skinDataName = name; }

    // The section's index in the store, -1 without one.
    int sectionIndex() const { return m_index; }
    void getSkinData();
    // Looks the section up again, sizes the label to its text when auto-sized, repaints.
    void changeSkinData();
    // Draws text as the label draws its caption onto another canvas at (x, y).
    void paintSkinTo(tk::Canvas& canvas, int x, int y, const std::wstring& text);

protected:
    void doDrawText(RECT& rect, UINT flags) override;
    void notification(tk::Component* component, tk::Operation operation) override;

private:
    void drawOn(tk::Canvas& canvas, const std::wstring& text, RECT& rect, UINT flags);

    EllipsisType m_ellipsisType { EllipsisType::None };
    int m_index { -1 };
    SkinData* m_skinData { nullptr };
    std::string m_skinDataName;
    std::unique_ptr<tk::ControlFont> m_defaultFont;
    bool m_useSkinFont { true };
    bool m_useSkinColor { true };
};

} // namespace skin
