#include "engine/meshes/ObjMaterialNameReadings.h"

namespace engine {

namespace {

// Blanks and control characters around a reading are no part of it.
bool isTrimmedFromReading(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::size_t readingStart(std::string_view written)
{
    std::size_t at = 0;
    while (at < written.size() && isTrimmedFromReading(written[at]))
        ++at;
    return at;
}

} // namespace

ObjMaterialNameReadings::ObjMaterialNameReadings(std::string_view written)
    : m_written(written), m_start(readingStart(written)), m_nextCut(cutBefore(written.size())),
      m_current(trimmedBefore(written.size()))
{
}

void ObjMaterialNameReadings::advance()
{
    const std::size_t cut = m_nextCut;
    m_current = trimmedBefore(cut);
    m_nextCut = cutBefore(cut);
}

std::string_view ObjMaterialNameReadings::trimmedBefore(std::size_t end) const
{
    if (end <= m_start)
        return {};
    // The character at m_start ends the walk: it is no blank.
    while (isTrimmedFromReading(m_written[end - 1]))
        --end;
    return m_written.substr(m_start, end - m_start);
}

std::size_t ObjMaterialNameReadings::cutBefore(std::size_t end) const
{
    return end == 0 ? std::string_view::npos : m_written.rfind(" #", end - 1);
}

} // namespace engine
