#include "skin/controls/CustomEdit.h"

#include "skin/controls/FormSkin.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/data/ResourceStrings.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/FlagScope.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Clipboard.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MenuItem.h"

#include <algorithm>

#include <windowsx.h>

namespace skin {

namespace {

// Restores the caret and the flags of a buffered repaint however it ends.
class BufferedPaint {
public:
    BufferedPaint(HDC target, tk::Point size)
        : m_target(target)
        , m_memory(CreateCompatibleDC(target))
        , m_bitmap(CreateCompatibleBitmap(target, std::max(1, size.x), std::max(1, size.y)))
        , m_old(SelectObject(m_memory, m_bitmap))
    {
    }
    ~BufferedPaint()
    {
        SelectObject(m_memory, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_memory);
    }
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    HDC memory() const { return m_memory; }
    void copyTo(int width, int height) const { BitBlt(m_target, 0, 0, width, height, m_memory, 0, 0, SRCCOPY); }

private:
    HDC m_target;
    HDC m_memory;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

std::wstring withoutLineBreaks(std::wstring text)
{
    std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
    return text;
}

} // namespace

std::vector<std::wstring> editMenuCaptions(const ResourceStrings* strings)
{
    const auto& keys = controlNames::editMenuKeys;
    std::vector<std::wstring> captions;
    for (const auto& key : keys) {
        if (key.key.empty())
            captions.push_back(L"-");
        else if (strings)
            captions.push_back(tk::toWide(strings->resStr(key.key)));
        else
            captions.push_back(std::wstring(key.caption));
    }
    return captions;
}

const tk::ClassInfo& CustomEdit::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::customEditClass), &tk::CustomMaskEdit::staticClassInfo(),
        {
            tk::property<CustomEdit>("ReadOnly", &CustomEdit::readOnly, &CustomEdit::setReadOnly).defaultValue(false),
        });
    return info;
}

CustomEdit::CustomEdit(tk::Component* owner)
    : tk::CustomMaskEdit(owner)
{
    setStyle(tk::ControlStyle::Opaque, true);
}

CustomEdit::~CustomEdit() = default;

void CustomEdit::setEditTransparent(bool transparent)
{
    m_editTransparent = transparent;
    recreateWnd();
}

DWORD CustomEdit::editStyle() const
{
    // One line that scrolls sideways, in a multi-line control so that a formatting rectangle
    // can keep the text clear of what a descendant draws beside it.
    return passwordChar() ? ES_AUTOHSCROLL : ES_AUTOHSCROLL | ES_MULTILINE;
}

void CustomEdit::createParams(tk::CreateParams& params)
{
    tk::CustomMaskEdit::createParams(params);
    params.style &= ~static_cast<DWORD>(WS_BORDER);
    params.exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

void CustomEdit::wndProc(tk::Message& message)
{
    // The mouse's handlers (OnMouseDown, OnEnter at a click, OnMouseUp, OnClick) may delete the
    // edit: its own handling of the button ends there.
    const tk::ComponentWatch<CustomEdit> alive(this);
    switch (message.msg) {
    case WM_CHAR:
        handleChar(message);
        return;
    case WM_KEYDOWN:
        if (message.wParam == VK_DELETE && m_readOnly)
            return;
        break;
    case WM_GETDLGCODE:
        // The multi-line control wants every key; Tab still moves the focus. It never sees
        // the message of a dialog loop, so it does not act on Enter and Esc as dialog
        // controls do: those reach the form through handleChar.
        message.result = CallWindowProcW(defaultWindowProc(), handle(), WM_GETDLGCODE, message.wParam, 0);
        if (message.wParam == VK_TAB)
            message.result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        return;
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
        if (m_readOnly)
            return;
        break;
    case WM_PASTE:
        if (m_readOnly)
            return;
        if (!passwordChar()) {
            pasteSingleLine();
            return;
        }
        break;
    case WM_SETFONT:
        tk::CustomMaskEdit::wndProc(message);
        SendMessageW(handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(2, 0));
        return;
    case WM_LBUTTONDOWN:
        tk::CustomMaskEdit::wndProc(message);
        if (!alive)
            return;
        m_down = true;
        if (m_editTransparent)
            rePaintBuffered();
        return;
    case WM_LBUTTONUP:
        tk::CustomMaskEdit::wndProc(message);
        if (alive)
            m_down = false;
        return;
    case msg::AfterSkinMenuCommand:
        m_sysPopupMenu.reset();
        return;
    default:
        break;
    }
    tk::CustomMaskEdit::wndProc(message);
}

void CustomEdit::handleChar(tk::Message& message)
{
    // OnKeyPress and the OnChange of the typed character may delete the edit.
    const tk::ComponentWatch<CustomEdit> alive(this);
    const auto character = static_cast<wchar_t>(message.wParam);
    if (character == VK_ESCAPE || character == VK_RETURN) {
        // Never a line break: the key goes to the form's default or cancel button, whatever
        // the key-press event makes of it.
        wchar_t key = character;
        onKeyPress(this, key);
        if (!alive)
            return;
        if (tk::Form* form = parentForm())
            form->perform(tk::cm::DialogKey, character, message.lParam);
        return;
    }
    if (character == L'\n' && !passwordChar())
        return;
    if (m_readOnly && character != 3)
        return;
    tk::CustomMaskEdit::wndProc(message);
    if (alive && m_editTransparent)
        rePaintBuffered();
}

void CustomEdit::pasteSingleLine()
{
    if (!tk::clipboard().hasText())
        return;
    const std::wstring text = withoutLineBreaks(tk::clipboard().text());
    SendMessageW(handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void CustomEdit::change()
{
    const tk::ComponentWatch<CustomEdit> alive(this);
    tk::CustomMaskEdit::change();
    if (alive && m_editTransparent)
        rePaintBuffered();
}

void CustomEdit::cnCommand(tk::Message& message)
{
    if (HIWORD(message.wParam) == EN_CHANGE)
        m_changeReported = true;
    tk::CustomMaskEdit::cnCommand(message);
}

void CustomEdit::cmTextChanged(tk::Message& message)
{
    if (!handleAllocated()) {
        tk::CustomMaskEdit::cmTextChanged(message);
        return;
    }
    // A multi-line EDIT control does not report a text set by code: the change is told here
    // unless the control did report it.
    m_changeReported = false;
    // The control's own report of the change runs OnChange, which may delete the edit.
    const tk::ComponentWatch<CustomEdit> alive(this);
    SetWindowTextW(handle(), text().c_str());
    message.result = 0;
    if (alive && !m_changeReported)
        change();
}

void CustomEdit::cnCtlColor(tk::Message& message)
{
    if (message.msg != tk::cn::CtlColorEdit && message.msg != tk::cn::CtlColorStatic) {
        tk::CustomMaskEdit::cnCtlColor(message);
        return;
    }
    if (!m_editTransparent || designing()) {
        tk::CustomMaskEdit::cnCtlColor(message);
        return;
    }
    HDC dc = reinterpret_cast<HDC>(message.wParam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(tk::colorToRgb(font().color())));
    message.result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

tk::Point CustomEdit::bufferSize() const { return { width(), height() }; }

void CustomEdit::rePaintBuffered()
{
    if (!handleAllocated())
        return;
    HWND window = handle();
    HideCaret(window);
    HDC dc = GetDC(window);
    try {
        paintBufferedTo(dc);
    } catch (...) {
        ReleaseDC(window, dc);
        ShowCaret(window);
        throw;
    }
    ReleaseDC(window, dc);
    ShowCaret(window);
}

void CustomEdit::paintBufferedTo(HDC dc)
{
    if (!handleAllocated() || !dc)
        return;
    const tk::Point size = bufferSize();
    tk::FlagScope stopDraw(*this, m_stopDraw);
    BufferedPaint buffer(dc, { size.x + 1, size.y + 1 });
    // The background is the parent's paint, whose handlers may delete the edit.
    const tk::ComponentWatch<CustomEdit> alive(this);
    SendMessageW(handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(buffer.memory()), 0);
    if (!alive)
        return;
    SendMessageW(handle(), WM_PAINT, reinterpret_cast<WPARAM>(buffer.memory()), 0);
    buffer.copyTo(size.x, size.y);
}

void CustomEdit::wmPaint(tk::Message& message)
{
    if (designing() || m_stopDraw || !m_editTransparent) {
        tk::CustomMaskEdit::wmPaint(message);
        return;
    }
    HDC dc = reinterpret_cast<HDC>(message.wParam);
    const HWND window = handle();
    PAINTSTRUCT paint {};
    // Beginning the paint erases the background first, through the parent's paint, whose
    // handlers may delete the edit.
    const tk::ComponentWatch<CustomEdit> alive(this);
    if (!dc)
        dc = BeginPaint(window, &paint);
    try {
        if (alive)
            paintBufferedTo(dc);
    } catch (...) {
        if (!message.wParam)
            EndPaint(window, &paint);
        throw;
    }
    // The paint's handlers may have deleted the edit: its window's paint still ends.
    ShowCaret(window);
    if (!message.wParam)
        EndPaint(window, &paint);
}

void CustomEdit::wmEraseBackground(tk::Message& message)
{
    if (designing() || !m_editTransparent) {
        tk::CustomMaskEdit::wmEraseBackground(message);
        return;
    }
    message.result = 1;
    if (m_stopDraw)
        paintClientBackground(reinterpret_cast<HDC>(message.wParam));
    else
        rePaintBuffered();
}

void CustomEdit::paintClientBackground(HDC dc)
{
    tk::Bitmap background;
    background.setSize(width(), height());
    if (!paintParentBackground(*this, background.canvas()))
        return;
    tk::Canvas canvas(dc);
    canvas.draw(0, 0, background);
}

void CustomEdit::wmSetFocus(tk::Message& message)
{
    // OnEnter may delete the edit.
    const tk::ComponentWatch<CustomEdit> alive(this);
    tk::CustomMaskEdit::wmSetFocus(message);
    // The toolkit has selected the whole text already (unless a click places the caret).
    if (alive && m_editTransparent)
        rePaintBuffered();
}

void CustomEdit::wmKillFocus(tk::Message& message)
{
    // OnExit may delete the edit.
    const tk::ComponentWatch<CustomEdit> alive(this);
    tk::CustomMaskEdit::wmKillFocus(message);
    if (alive && m_editTransparent && handleAllocated())
        rePaintBuffered();
}

void CustomEdit::cmCancelMode(tk::Message& message)
{
    tk::CustomMaskEdit::cmCancelMode(message);
    if (onEditCancelMode)
        onEditCancelMode(reinterpret_cast<tk::Control*>(message.lParam));
}

void CustomEdit::wmContextMenu(tk::Message& message)
{
    if (popupMenu()) {
        tk::CustomMaskEdit::wmContextMenu(message);
        return;
    }
    showContextMenu(message);
}

void CustomEdit::showContextMenu(tk::Message& message)
{
    createSysPopupMenu();
    tk::Point at { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
    if (at.x < 0 || at.y < 0) {
        // The menu key or Shift+F10: at the middle of the control.
        POINT origin {};
        ClientToScreen(handle(), &origin);
        at = { origin.x + width() / 2, origin.y + height() / 2 };
    }
    m_sysPopupMenu->popup(*this, at);
    message.result = 0;
}

void CustomEdit::createSysPopupMenu()
{
    m_sysPopupMenu.reset();
    auto menu = std::make_unique<SkinPopupMenu>();
    tk::Form* form = parentForm();
    menu->setComponentForm(
        form && form->formStyle() == tk::FormStyle::MdiChild ? tk::application().mainForm() : form);
    const std::vector<std::wstring> captions = editMenuCaptions(formResourceStrings(form));

    const std::wstring content = text();
    const int start = selStart();
    const int end = start + selLength();
    const bool selection = start < end;
    const bool everything = start == 0 && end == static_cast<int>(content.size());
    const bool canUndoNow = canUndo();
    const struct {
        bool enabled;
        std::function<void()> action;
    } actions[] = {
        { canUndoNow, [this] { undo(); } },
        { true, nullptr },
        { selection && !m_readOnly, [this] { cutToClipboard(); } },
        { selection, [this] { copyToClipboard(); } },
        { tk::clipboard().hasText() && !m_readOnly, [this] { pasteFromClipboard(); } },
        { selection && !m_readOnly, [this] { clearSelection(); } },
        { true, nullptr },
        { !everything, [this] { selectAll(); } },
    };
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* item = new tk::MenuItem(menu.get());
        item->setCaption(captions[i]);
        item->setEnabled(actions[i].enabled);
        if (actions[i].action)
            item->onClick = [action = actions[i].action](tk::Persistent*) { action(); };
        menu->items().add(item);
    }
    m_sysPopupMenu = std::move(menu);
}

} // namespace skin
