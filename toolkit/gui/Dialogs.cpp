/*
 * Shows the system's message box and save dialog, owned by the window dialogOwner() picks. The
 * save dialog keeps its settings in members that execute() hands to the system in one structure;
 * the chosen name and filter index flow back only when the user confirms.
 */
#include "toolkit/gui/Dialogs.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"

#include <vector>

#include <commdlg.h>

namespace tk {

namespace {

// The active window of this thread is preferred, so the dialog blocks the window the user is
// working in; with none active the application's own window owns it.
HWND dialogOwner()
{
    HWND active = GetActiveWindow();
    return active ? active : application().handle();
}

// Adapts accessors that use wide strings to a property of narrow text, converting in both
// directions.
template <typename C>
auto wideProperty(std::string name, const std::wstring& (C::*getter)() const, void (C::*setter)(const std::wstring&))
{
    return property<C>(
        std::move(name), [getter](const C& c) { return fromWide((c.*getter)()); },
        [setter](C& c, std::string text) { (c.*setter)(toWide(text)); });
}

} // namespace

void showMessage(const std::wstring& text)
{
    MessageBoxW(dialogOwner(), text.c_str(), application().title().c_str(), MB_OK);
}

bool confirm(const std::wstring& text, const std::wstring& caption)
{
    const std::wstring& title = caption.empty() ? application().title() : caption;
    return MessageBoxW(dialogOwner(), text.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

const ClassInfo& SaveDialog::staticClassInfo()
{
    static const ClassInfo info("TSaveDialog", &Component::staticClassInfo(),
        {
            wideProperty<SaveDialog>("Filter", &SaveDialog::filter, &SaveDialog::setFilter),
            property<SaveDialog>("FilterIndex", &SaveDialog::filterIndex, &SaveDialog::setFilterIndex).defaultValue(1),
            wideProperty<SaveDialog>("InitialDir", &SaveDialog::initialDir, &SaveDialog::setInitialDir),
            wideProperty<SaveDialog>("Title", &SaveDialog::title, &SaveDialog::setTitle),
            wideProperty<SaveDialog>("DefaultExt", &SaveDialog::defaultExt, &SaveDialog::setDefaultExt),
            wideProperty<SaveDialog>("FileName", &SaveDialog::fileName, &SaveDialog::setFileName),
        },
        [](Component* owner) { return new SaveDialog(owner); });
    return info;
}

std::wstring SaveDialog::systemFilter(const std::wstring& filter)
{
    std::wstring result = filter;
    for (wchar_t& c : result)
        if (c == L'|')
            c = L'\0';
    // "Text|*.txt" becomes Text, NUL, *.txt, NUL, NUL: the first added NUL ends the last pattern
    // and the second ends the list.
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

bool SaveDialog::execute()
{
    std::vector<wchar_t> buffer(32768, L'\0');
    // At most 32767 characters are copied, so the last element keeps the NUL the buffer was filled
    // with; copy() writes none itself.
    m_fileName.copy(buffer.data(), std::min(m_fileName.size(), buffer.size() - 1));
    // Held in a local because the structure only points to it and the dialog reads it until it
    // closes.
    const std::wstring filter = systemFilter(m_filter);
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = dialogOwner();
    dialog.lpstrFilter = m_filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(m_filterIndex);
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = m_initialDir.empty() ? nullptr : m_initialDir.c_str();
    dialog.lpstrTitle = m_title.empty() ? nullptr : m_title.c_str();
    dialog.lpstrDefExt = m_defaultExt.empty() ? nullptr : m_defaultExt.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR
        | (m_overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
    if (!GetSaveFileNameW(&dialog)) {
        // A cancelled dialog reports error 0 and leaves the members as they were; other codes mean
        // that the dialog itself failed.
        if (const DWORD error = CommDlgExtendedError())
            throw Exception("The save dialog failed (error " + std::to_string(error) + ")");
        return false;
    }
    m_fileName = buffer.data();
    m_filterIndex = static_cast<int>(dialog.nFilterIndex);
    return true;
}

} // namespace tk
