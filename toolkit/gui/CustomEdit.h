#pragma once
// The single-line text box the edit controls share, over the system's EDIT window.
// onChange runs once for every change of the text, typed or set by code.

#include "toolkit/gui/WinControl.h"

namespace tk {

enum class CharCase { Normal, Upper, Lower };

class CustomEdit : public WinControl {
public:
    explicit CustomEdit(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    wchar_t passwordChar() const { return m_passwordChar; }
    void setPasswordChar(wchar_t character);
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }
    CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase charCase);

    int selStart();
    void setSelStart(int start);
    int selLength();
    void setSelLength(int length);
    std::wstring selText();
    void selectAll();
    void clearSelection();
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    bool canUndo();
    void undo();

    NotifyEvent onChange;

protected:
    Color defaultColor() const override { return colors::Window; }
    void createParams(CreateParams& params) override;
    void createHandle() override;
    virtual void change();
    void cnCommand(Message& message) override;
    void cmTextChanged(Message& message) override;
    void focusReceived() override;
    // Extra window styles of the kind of edit (multi-line, scroll bars).
    virtual DWORD editStyle() const { return ES_AUTOHSCROLL; }

private:
    bool m_readOnly { false };
    int m_maxLength { 0 };
    wchar_t m_passwordChar { 0 };
    bool m_autoSelect { true };
    CharCase m_charCase { CharCase::Normal };
    // Set when the window told of a change of its text.
    bool m_changeNotified { false };
};

class Edit : public CustomEdit {
public:
    using CustomEdit::CustomEdit;
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
};

} // namespace tk
