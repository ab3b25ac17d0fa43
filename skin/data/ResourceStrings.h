#pragma once

#include "toolkit/base/Component.h"
#include "toolkit/base/StringList.h"

#include <string>
#include <string_view>

namespace skin {

// The user-interface texts of the control library as "NAME=text" lines, so that a program
// can translate them without touching the controls. Created with the library's English
// texts; controls ask for a text by name and use their own when there is none.
class ResourceStrings : public tk::Component {
public:
    explicit ResourceStrings(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const tk::StringList& resStrings() const { return m_resStrings; }
    // Copies the lines.
    void setResStrings(const tk::StringList& lines);
    // The character set users of the texts may give their fonts (1, the default set).
    int charset() const { return m_charset; }
    void setCharset(int charset) { m_charset = charset; }

    // The text after the first "=" of the first line whose name (the text before it) is
    // name without regard to case; empty when there is none or name is empty. Lines without
    // "=" have no name.
    std::string resStr(std::string_view name) const;

private:
    tk::StringList m_resStrings;
    int m_charset = 1;
};

} // namespace skin
