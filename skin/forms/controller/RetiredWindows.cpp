#include "skin/forms/controller/RetiredWindows.h"

namespace skin {

RetiredWindows::Scope::Scope(std::shared_ptr<RetiredWindows> retired)
    : m_retired(std::move(retired))
{
    ++m_retired->m_depth;
}

RetiredWindows::Scope::~Scope()
{
    if (--m_retired->m_depth == 0) {
        // Deleting a window may run handlers again (a window being destroyed), so take the
        // list first.
        const auto windows = std::move(m_retired->m_windows);
        m_retired->m_windows.clear();
    }
}

void RetiredWindows::retire(std::unique_ptr<tk::Control> window)
{
    if (m_depth > 0)
        m_windows.push_back(std::move(window));
}

} // namespace skin
