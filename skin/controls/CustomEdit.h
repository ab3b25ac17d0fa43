#pragma once
// The single-line edit the framed and numeric edits are built on. Over the toolkit's mask
// edit it decides five things: the window has no border of its own (a descendant draws the
// frame); a non-password edit is a multi-line EDIT control (one line shown, a settable
// formatting rectangle); it can paint itself over its parent's background through one
// off-screen copy; it keeps its own read-only flag (the EDIT control stays editable, so its
// caret and colours are those of an editable field); and Esc and Enter go to the form as
// dialog keys. It also builds its own context menu (Undo .. Select All), shown through the
// skinned popup menu, when no popup menu is assigned.
//
// Being a multi-line EDIT control, it would take a typed Ctrl+Enter (LF) or a pasted line
// break as a hidden second line: a non-password edit drops LF and pastes text with its line
// breaks removed.

#include "skin/controls/SkinPopupMenu.h"
#include "toolkit/gui/MaskEdit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skin {

class ResourceStrings;

class CustomEdit : public tk::CustomMaskEdit {
public:
    explicit CustomEdit(tk::Component* owner = nullptr);
    ~CustomEdit() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Blocks typing, Delete, cut, paste, clear and undo; copying and selecting still work.
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool editTransparent() const { return m_editTransparent; }
    void setEditTransparent(bool transparent);
    // Left button held down in the edit.
    bool isDown() const { return m_down; }

    // Repaints the whole control now: the parent's background and the text, in one copy.
    virtual void rePaintBuffered();
    // The same into a device context of the caller's.
    virtual void paintBufferedTo(HDC dc);

    // The context menu built on the last right click, or null.
    const SkinPopupMenu* sysPopupMenu() const { return m_sysPopupMenu.get(); }

    // Called with the control named by a cancel-mode message.
    std::function<void(tk::Control* control)> onEditCancelMode;

    void wndProc(tk::Message& message) override;

protected:
    DWORD editStyle() const override;
    void createParams(tk::CreateParams& params) override;
    void change() override;
    void cnCommand(tk::Message& message) override;
    void cmTextChanged(tk::Message& message) override;
    void cnCtlColor(tk::Message& message) override;
    void wmPaint(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;
    void wmSetFocus(tk::Message& message) override;
    void wmKillFocus(tk::Message& message) override;
    void wmContextMenu(tk::Message& message) override;
    void cmCancelMode(tk::Message& message) override;
    // Paints the client background into the DC of a buffered repaint: the parent's
    // background here; the framed edit paints its own.
    virtual void paintClientBackground(HDC dc);
    // The size of the off-screen copy of a buffered repaint.
    virtual tk::Point bufferSize() const;
    // While a buffered repaint runs, WM_PAINT and WM_ERASEBKGND paint into its memory DC.
    bool stopDraw() const { return m_stopDraw; }
    bool designing() const { return hasState(tk::ComponentState::Designing); }

private:
    void handleChar(tk::Message& message);
    void pasteSingleLine();
    void createSysPopupMenu();
    void showContextMenu(tk::Message& message);

    bool m_down { false };
    bool m_readOnly { false };
    bool m_editTransparent { false };
    bool m_stopDraw { false };
    bool m_changeReported { false };
    std::unique_ptr<SkinPopupMenu> m_sysPopupMenu;
};

// The captions of the edit's context menu, in order; "-" are separators. With a skin's
// resource strings each caption is the string of its key (empty when the key is absent),
// without them the English caption.
std::vector<std::wstring> editMenuCaptions(const ResourceStrings* strings);

} // namespace skin
