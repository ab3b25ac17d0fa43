#pragma once
// A name that its copies share: a file that names many face groups alike keeps each text once,
// and a group holds one pointer where a string of its own would take four. The text counts
// its holders itself, so that the pointer is all a holder keeps (a shared_ptr takes two).

#include <atomic>
#include <string>
#include <string_view>

namespace engine {

class SharedName {
public:
    SharedName() = default;
    explicit SharedName(std::string_view text);
    SharedName(const SharedName& other) noexcept;
    SharedName(SharedName&& other) noexcept;
    SharedName& operator=(SharedName other) noexcept;
    ~SharedName();

    // Empty for none.
    const std::string& text() const { return m_text ? m_text->text : emptyText(); }

private:
    struct Text {
        explicit Text(std::string_view text) : text(text) {}
        std::atomic<int> holders { 1 };
        const std::string text;
    };

    static const std::string& emptyText();

    // Null for the empty text.
    Text* m_text { nullptr };
};

} // namespace engine
