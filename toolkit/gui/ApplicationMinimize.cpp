// The application minimized and restored as a whole, and its icon.

#include "toolkit/gui/Application.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <algorithm>

namespace tk {

void Application::minimize()
{
    if (m_minimized)
        return;
    m_minimized = true;
    // Hiding a form runs handlers (its deactivation) that may delete forms: the walk goes over
    // the forms as they were, skipping those deleted since.
    const ComponentWatchList<Form> forms(m_forms);
    for (size_t i = 0; i < forms.size(); ++i) {
        Form* form = forms[i];
        if (!form || form == m_mainForm || !form->handleAllocated() || !IsWindowVisible(form->handle()))
            continue;
        if (form->formStyle() == FormStyle::MdiChild)
            continue;
        m_hiddenByMinimize.push_back(form);
        ShowWindow(form->handle(), SW_HIDE);
    }
    if (m_mainForm && m_mainForm->handleAllocated() && IsWindowVisible(m_mainForm->handle()))
        ShowWindow(m_mainForm->handle(), SW_MINIMIZE);
    if (onMinimize)
        onMinimize();
}

void Application::restore()
{
    if (!m_minimized)
        return;
    // The main form's size change reports the restore (mainFormSized) when it happens.
    if (m_mainForm && m_mainForm->handleAllocated() && IsIconic(m_mainForm->handle()))
        ShowWindow(m_mainForm->handle(), SW_RESTORE);
    notifyRestored();
}

void Application::mainFormSized(WPARAM sizeKind)
{
    if (sizeKind == SIZE_MINIMIZED) {
        if (!m_minimized) {
            m_minimized = true;
            if (onMinimize)
                onMinimize();
        }
    } else if (sizeKind == SIZE_RESTORED || sizeKind == SIZE_MAXIMIZED) {
        notifyRestored();
    }
}

void Application::notifyRestored()
{
    if (!m_minimized)
        return;
    m_minimized = false;
    const std::vector<Form*> hidden = std::move(m_hiddenByMinimize);
    m_hiddenByMinimize.clear();
    for (Form* form : hidden) {
        if (std::find(m_forms.begin(), m_forms.end(), form) != m_forms.end() && form->handleAllocated())
            ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
    }
    if (onRestore)
        onRestore();
    // A snapshot, so that listeners may add or remove listeners while they run.
    const auto listeners = m_restoreListeners;
    for (const auto& [id, listener] : listeners) {
        const bool registered = std::any_of(m_restoreListeners.begin(), m_restoreListeners.end(),
            [id](const auto& entry) { return entry.first == id; });
        if (registered)
            listener();
    }
}

int Application::addRestoreListener(std::function<void()> listener)
{
    const int id = m_nextRestoreListenerId++;
    m_restoreListeners.emplace_back(id, std::move(listener));
    return id;
}

void Application::removeRestoreListener(int id)
{
    std::erase_if(m_restoreListeners, [id](const auto& entry) { return entry.first == id; });
}

void Application::setIcon(HICON icon, bool owned)
{
    m_icon.setHandle(icon, owned);
    if (m_handle)
        applyIcon();
}

void Application::applyIcon()
{
    const auto icon = reinterpret_cast<LPARAM>(m_icon.handle());
    SendMessageW(m_handle, WM_SETICON, ICON_BIG, icon);
    SendMessageW(m_handle, WM_SETICON, ICON_SMALL, icon);
}

HICON Application::iconHandle() const
{
    return m_icon.handle() ? m_icon.handle() : LoadIconW(nullptr, IDI_APPLICATION);
}

} // namespace tk
