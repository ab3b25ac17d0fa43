#pragma once
// The names that the text after "usemtl" may mean, the longest first: all of it, then the text
// before each " #" from the last to the first, each without the blanks and control characters
// around it. Modelling tools name materials "Material #1", and a comment may follow a name.
// Each reading is a view of the text, found when it is asked for, so that walking all the
// readings of a line costs its length however many " #" it holds.

#include <cstddef>
#include <string_view>

namespace engine {

class ObjMaterialNameReadings {
public:
    explicit ObjMaterialNameReadings(std::string_view written);

    // The reading at hand: all of the text at first.
    std::string_view current() const { return m_current; }
    // Whether the reading at hand is the last, the text before the first " #".
    bool atLast() const { return m_nextCut == std::string_view::npos; }
    // Moves to the next shorter reading; only while not at the last.
    void advance();

private:
    // The text before `end`, trimmed.
    std::string_view trimmedBefore(std::size_t end) const;
    // Where the " #" before `end` that cuts the next reading stands; npos when none.
    std::size_t cutBefore(std::size_t end) const;

    std::string_view m_written;
    // Where the first character that is no blank or control character stands.
    std::size_t m_start;
    std::size_t m_nextCut;
    std::string_view m_current;
};

} // namespace engine
