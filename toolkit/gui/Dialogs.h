#pragma once
// The plain message box, a Yes/No confirmation and the save-file dialog.

#include "toolkit/base/Component.h"

#include <string>

namespace tk {

// Shows the text with an OK button, titled with the application's title.
void showMessage(const std::wstring& text);
// Asks a Yes/No question; true for Yes.
bool confirm(const std::wstring& text, const std::wstring& caption = {});

class SaveDialog : public Component {
public:
    using Component::Component;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    // "Text (*.txt)|*.txt|All files (*.*)|*.*"
    const std::wstring& filter() const { return m_filter; }
    void setFilter(const std::wstring& filter) { m_filter = filter; }
    int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    const std::wstring& initialDir() const { return m_initialDir; }
    void setInitialDir(const std::wstring& directory) { m_initialDir = directory; }
    const std::wstring& title() const { return m_title; }
    void setTitle(const std::wstring& title) { m_title = title; }
    const std::wstring& defaultExt() const { return m_defaultExt; }
    void setDefaultExt(const std::wstring& extension) { m_defaultExt = extension; }
    const std::wstring& fileName() const { return m_fileName; }
    void setFileName(const std::wstring& name) { m_fileName = name; }
    bool overwritePrompt() const { return m_overwritePrompt; }
    void setOverwritePrompt(bool prompt) { m_overwritePrompt = prompt; }

    // Shows the dialog; true when the user chose a file (fileName() then holds it).
    bool execute();

    // The filter in the form the system dialog takes: pairs separated by NULs, ending in two.
    static std::wstring systemFilter(const std::wstring& filter);

private:
    std::wstring m_filter;
    int m_filterIndex { 1 };
    std::wstring m_initialDir;
    std::wstring m_title;
    std::wstring m_defaultExt;
    std::wstring m_fileName;
    bool m_overwritePrompt { true };
};

} // namespace tk
