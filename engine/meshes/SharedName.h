#pragma once
// A name that its copies share: a file that names many face groups alike keeps each text once,
// and a group holds a pointer where a string of its own would take four.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SharedName {
public:
    SharedName() = default;
    explicit SharedName(std::string_view text)
        : m_text(text.empty() ? nullptr : std::make_shared<const std::string>(text))
    {
    }

    // Empty for none.
    const std::string& text() const { return m_text ? *m_text : emptyText(); }

private:
    static const std::string& emptyText();

    std::shared_ptr<const std::string> m_text;
};

} // namespace engine
