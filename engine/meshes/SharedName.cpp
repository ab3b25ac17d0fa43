/*
 * Construction starts the holder count at one, a copy adds one, a move empties its source, and the
 * destructor that takes the last hold frees the text.
 */
#include "engine/meshes/SharedName.h"

#include <utility>

namespace engine {

SharedName::SharedName(std::string_view text) : m_text(text.empty() ? nullptr : new Text(text)) {}

SharedName::SharedName(const SharedName& other) noexcept : m_text(other.m_text)
{
    if (m_text)
        m_text->holders.fetch_add(1, std::memory_order_relaxed);
}

SharedName::SharedName(SharedName&& other) noexcept : m_text(std::exchange(other.m_text, nullptr)) {}

SharedName& SharedName::operator=(SharedName other) noexcept
{
    // The parameter already holds the new text, so self-assignment works, and its destructor
    // releases the old one.
    std::swap(m_text, other.m_text);
    return *this;
}

SharedName::~SharedName()
{
    // The last holder frees the text; the others' writes to it happen before.
    if (m_text && m_text->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_text;
}

const std::string& SharedName::emptyText()
{
    static const std::string empty;
    return empty;
}

} // namespace engine
