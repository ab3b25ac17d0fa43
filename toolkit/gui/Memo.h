#pragma once
// A multi-line text box whose text is also offered as lines.

#include "toolkit/base/StringList.h"
#include "toolkit/gui/CustomEdit.h"

namespace tk {

enum class ScrollStyle { None, Horizontal, Vertical, Both };

class Memo : public CustomEdit {
public:
    explicit Memo(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The text split into lines (UTF-8, as string lists hold text); changing it changes the text.
    StringList& lines() { return m_lines; }
    const StringList& lines() const { return m_lines; }
    ScrollStyle scrollBars() const { return m_scrollBars; }
    void setScrollBars(ScrollStyle style);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);

protected:
    DWORD editStyle() const override;
    void change() override;
    void cmWantSpecialKey(Message& message) override;

private:
    StringList m_lines;
    ScrollStyle m_scrollBars { ScrollStyle::None };
    bool m_wordWrap { true };
    bool m_syncing { false };
};

} // namespace tk
