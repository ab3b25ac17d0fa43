/*
 * Runs the popup grid of an images menu, from layout to the choice of an entry. sizeAndSkin turns
 * the menu's items and skin into m_entries, m_cells and m_skin, which painting, mouse tracking and
 * the arrow keys share. show must lay out before it places the window, and it then adds the
 * application hook for keys and closing messages and takes the mouse capture. A choice is written
 * to the menu's itemIndex before hide asks the menu to close. dispose ends the window's use, and
 * handlers test m_closed because a call they make may have closed the grid.
 */
#include "skin/forms/imagesmenu/ImagesMenuWindow.h"

#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/imagesmenu/ImagesMenuLook.h"
#include "skin/forms/menus/PopupWindowCut.h"
#include "skin/forms/menus/PopupWindows.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/controls/SkinSection.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"

#include <algorithm>

namespace skin {

namespace {

// The grid's cut: the picture's items area stretched with the window.
SkinCut gridCut(const PopupWindowData& data, tk::Size picture, tk::Size window)
{
    const tk::Rect& items = data.itemsRect;
    return movedPopupWindowCut(data, picture, window,
        { items.left, items.top, items.right + window.width - picture.width, items.bottom + window.height - picture.height });
}

// The grid closes on the messages that close popups, except a left click (it may choose an
// entry), and on the system keys.
bool closesTheGrid(UINT msg)
{
    return (isPopupCloseMessage(msg) && msg != WM_LBUTTONDOWN) || msg == WM_SYSKEYDOWN || msg == WM_SYSCHAR;
}

} // namespace

ImagesMenuWindow::ImagesMenuWindow(SkinImagesMenu& menu)
    : tk::CustomControl(nullptr)
    , m_menu(&menu)
    , m_retired(std::make_shared<RetiredWindows>())
{
    setVisible(false);
}

ImagesMenuWindow::~ImagesMenuWindow()
{
    // The hook's lambda holds this, so it must not stay registered after the window is gone.
    if (m_hookId)
        tk::application().removeMessageHook(m_hookId);
}

void ImagesMenuWindow::createParams(tk::CreateParams& params)
{
    tk::CustomControl::createParams(params);
    setPopupWindowParams(params);
}

const Bitmap* ImagesMenuWindow::picture(int index) const
{
    SkinData* skin = m_menu ? m_menu->skinData() : nullptr;
    return skin ? pictureAt(*skin, index) : nullptr;
}

// Rebuilds everything derived from the menu and its skin, then resizes and reshapes the window
// around m_origin. It runs when the grid opens and again when the skin changes while it is open.
void ImagesMenuWindow::sizeAndSkin()
{
    SkinImagesMenu& menu = *m_menu;
    SkinData* skin = menu.skinData();
    // The store and its change count are recorded before anything else. SetWindowRgn below sends
    // messages that return through wndProc to followSkin, which must find no change by then or it
    // would start this method again.
    m_store.reset(skin);
    m_skinChange = skin ? skin->changeCount() : -1;
    // m_skin is set only when the window picture exists, so paint can dereference that picture. It
    // points into the skin's own data and is renewed here after each skin change.
    m_skin = skin && !skin->empty() && picture(skin->popupWindow.windowPictureIndex) ? &skin->popupWindow : nullptr;
    m_entries.clear();
    for (int i = 0; i < menu.items().count(); ++i) {
        const ImagesMenuItem& item = menu.items().at(i);
        // Header is tested first, so an item marked as both header and button is a header.
        m_entries.push_back(item.header ? ImagesMenuEntry::Header
                : item.button           ? ImagesMenuEntry::Button
                                        : ImagesMenuEntry::Image);
    }
    const tk::ImageList* images = menu.imageList();
    // Without an image list the images count as 0 by 0, which still gives cells of 10 by 10.
    m_grid.image = images ? tk::Size { images->width(), images->height() } : tk::Size {};
    m_grid.columns = menu.columnsCount();
    m_grid.start = m_skin ? tk::Point { m_skin->itemsRect.left, m_skin->itemsRect.top } : tk::Point { 5, 5 };
    // The label sets the header height even if the skin has no popup picture, just as header
    // drawing uses the label without one.
    const ControlData* label = skin && !skin->empty() ? skin->control("label") : nullptr;
    m_grid.headerHeight = label ? label->skinRect.height() : 0;
    m_cells = imagesMenuCells(m_entries, m_grid);
    ImagesMenuFrame frame;
    if (m_skin) {
        const Bitmap& window = *picture(m_skin->windowPictureIndex);
        m_picture = { window.width(), window.height() };
        frame = { m_picture, m_skin->itemsRect, true };
    }
    const tk::Size size = imagesMenuWindowSize(m_cells, m_grid, frame);
    // m_origin is the corner chosen by the last show, so a new layout while the grid is open
    // leaves it in place.
    setBounds(m_origin.x, m_origin.y, size.width, size.height);
    const Bitmap* mask = m_skin ? picture(m_skin->maskPictureIndex) : nullptr;
    HRGN region = mask
        ? createSkinRegion(*mask, popupWindowCut(*m_skin), gridCut(*m_skin, m_picture, size), size.width)
        : nullptr;
    // The window owns the region once SetWindowRgn took it; only a refused one is ours to
    // delete. Without a mask the window is a rectangle again.
    if (!SetWindowRgn(handle(), region, TRUE) && region)
        DeleteObject(region);
}

// The count catches a skin reloaded into the same store, where the pointer alone would look
// unchanged. Having no skin counts as -1 on both sides, so a menu that stays without one reports
// no change.
bool ImagesMenuWindow::skinChanged() const
{
    const SkinData* skin = m_menu ? m_menu->skinData() : nullptr;
    return skin != m_store.get() || (skin ? skin->changeCount() : -1) != m_skinChange;
}

// Called before each message is handled, so a paint or mouse message works with cells and pictures
// of the current skin.
void ImagesMenuWindow::followSkin()
{
    if (m_closed || !m_menu || !skinChanged())
        return;
    sizeAndSkin();
    invalidate();
}

tk::Point ImagesMenuWindow::adjustPosition(const tk::Rect& popupRect) const
{
    // The monitor of the active form, else of the shown main form, else of the menu's owner.
    HWND reference = GetActiveWindow();
    tk::Form* mainForm = tk::application().mainForm();
    if (!reference && mainForm && mainForm->visible())
        reference = mainForm->handle();
    auto* owner = dynamic_cast<tk::WinControl*>(m_menu->owner());
    if (!reference && owner && owner->handleAllocated())
        reference = owner->handle();
    tk::Rect workArea;
    if (!reference || !monitorRectFromWindow(reference, true, workArea))
        workArea = desktopArea(true);
    // Uses the window's present size, so sizeAndSkin must have run first.
    return placeImagesMenu(popupRect, { width(), height() }, workArea);
}

// Lays out, places and shows the grid without activating it. Since the active window keeps the
// keyboard, the grid gets its keys through the application hook.
void ImagesMenuWindow::show(const tk::Rect& popupRect)
{
    RetiredWindows::Scope scope(m_retired);
    sizeAndSkin();
    const tk::Point at = adjustPosition(popupRect);
    // Stored for later calls of sizeAndSkin, which would otherwise move the window back to an
    // older corner.
    m_origin = at;
    SkinImagesMenu& menu = *m_menu;
    const bool fade = menu.alphaBlend && menu.alphaBlendAnimation;
    if (menu.alphaBlend) {
        // The layered style has to be set before the alpha, and both come before the window is
        // shown; a fading grid starts at alpha 0 and so does not flash up opaque.
        SetWindowLongW(handle(), GWL_EXSTYLE, GetWindowLongW(handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
        setLayeredAlpha(handle(), static_cast<BYTE>(fade ? 0 : std::clamp(menu.alphaBlendValue, 0, 255)));
    }
    SetWindowPos(handle(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    setVisible(true);
    if (fade) {
        // The messages waiting may close the grid.
        tk::application().processMessages();
        if (m_closed)
            return;
        fadeIn();
    }
    // Hook and capture come last, after the test of m_closed, so a grid closed while messages were
    // processed does not take them again.
    m_hookId = tk::application().addMessageHook([this](MSG& msg) { return appMessageHook(msg); });
    SetCapture(handle());
}

// Raises the alpha by 10 whenever more than 5 ms have passed, ending exactly on the target: for
// 255 that is 25 steps to 250 and one more of 5. No messages are processed meanwhile, so the
// thread is held until the fade ends.
void ImagesMenuWindow::fadeIn()
{
    const int target = std::clamp(m_menu->alphaBlendValue, 0, 255);
    // Starting 6 ms in the past makes the first step run at once. The unsigned difference stays
    // right when the tick count wraps.
    DWORD last = GetTickCount() - 6;
    for (int alpha = 0; alpha < target;) {
        if (GetTickCount() - last <= 5) {
            Sleep(1);
            continue;
        }
        last = GetTickCount();
        alpha = std::min(alpha + 10, target);
        setLayeredAlpha(handle(), static_cast<BYTE>(alpha));
    }
}

// Only passes the request to the menu; m_closed is set in dispose. processEvents is true after an
// entry was clicked or Enter or Space pressed, and false when the grid is dismissed.
void ImagesMenuWindow::hide(bool processEvents)
{
    RetiredWindows::Scope scope(m_retired);
    if (m_closed)
        return;
    if (m_menu)
        m_menu->closePopup(processEvents);
}

void ImagesMenuWindow::dispose(std::unique_ptr<ImagesMenuPopup> self)
{
    // Set first, because hiding the window sends messages back to it and its handlers must already
    // see it as closed.
    m_closed = true;
    hideHint();
    if (handleAllocated())
        SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    setVisible(false);
    if (m_hookId) {
        tk::application().removeMessageHook(m_hookId);
        m_hookId = 0;
    }
    // The capture is given up only if it is still this window's, so another window's capture is
    // not disturbed.
    if (handleAllocated() && GetCapture() == handle())
        ReleaseCapture();
    // self owns this very object. It is released before the same pointer goes to m_retired, so
    // there is one owner at a time; the window is not deleted here because one of its own handlers
    // may still be running.
    self.release();
    m_retired->retire(std::unique_ptr<tk::Control>(this));
}

bool ImagesMenuWindow::appMessageHook(MSG& msg)
{
    RetiredWindows::Scope scope(m_retired);
    if (m_closed)
        return false;
    // A closing message gets false after the grid is hidden, while key presses and the mouse wheel
    // get true, including keys the grid has no use for.
    if (closesTheGrid(msg.message)) {
        hide(false);
        return false;
    }
    if (msg.message == WM_KEYDOWN) {
        gridKeyDown(static_cast<int>(msg.wParam));
        return true;
    }
    return msg.message == WM_MOUSEWHEEL;
}

void ImagesMenuWindow::gridKeyDown(int key)
{
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        // The index is stored before hide, so the menu has it when closePopup runs. With nothing
        // focused, itemIndex keeps its old value and the grid still closes with true.
        if (m_focused != -1)
            m_menu->itemIndex = m_focused;
        hide(true);
        return;
    case VK_ESCAPE:
        hide(false);
        return;
    case VK_LEFT:
        setFocused(imagesMenuKey(GridKey::Left, m_focused, m_entries, m_cells));
        return;
    case VK_RIGHT:
        setFocused(imagesMenuKey(GridKey::Right, m_focused, m_entries, m_cells));
        return;
    case VK_UP:
        setFocused(imagesMenuKey(GridKey::Up, m_focused, m_entries, m_cells));
        return;
    case VK_DOWN:
        setFocused(imagesMenuKey(GridKey::Down, m_focused, m_entries, m_cells));
        return;
    default:
        return;
    }
}

void ImagesMenuWindow::setFocused(int index)
{
    if (index == m_focused)
        return;
    m_focused = index;
    invalidate();
}

void ImagesMenuWindow::wndProc(tk::Message& message)
{
    RetiredWindows::Scope scope(m_retired);
    followSkin();
    switch (message.msg) {
    case WM_MOUSEACTIVATE:
        // A click on the grid must not take activation from the window that has it.
        message.result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        // Background erasing is skipped because paint covers the whole window from a buffer;
        // erasing first would flicker.
        message.result = 1;
        return;
    default:
        break;
    }
    tk::CustomControl::wndProc(message);
    // The base class has dispatched the click to mouseDown by now, and that may have closed the
    // grid.
    if (m_closed || (message.msg != WM_LBUTTONDOWN && message.msg != WM_LBUTTONDBLCLK))
        return;
    // Holding the capture, the grid hears clicks anywhere: one outside it closes it.
    POINT cursor {};
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) != handle())
        hide(false);
}

// Found regardless of showHints; hint() adds that condition.
SkinHint* ImagesMenuWindow::hintComponent() const
{
    return m_menu ? dynamic_cast<SkinHint*>(m_menu->skinHint()) : nullptr;
}

SkinHint* ImagesMenuWindow::hint() const
{
    return m_menu && m_menu->showHints ? hintComponent() : nullptr;
}

void ImagesMenuWindow::hideHint()
{
    if (SkinHint* skinHint = hint())
        skinHint->hideHint();
}

void ImagesMenuWindow::mouseMove(tk::ShiftState shift, int x, int y)
{
    tk::CustomControl::mouseMove(shift, x, y);
    // Under capture, moves arrive from outside the window too, so leaving is noticed here by
    // coordinates. mouseLeft runs only if the pointer had been inside, so moves elsewhere do not
    // clear a focus set by the arrow keys.
    const bool inside = x >= 0 && y >= 0 && x < width() && y < height();
    if (!inside) {
        if (m_mouseInside)
            mouseLeft();
        return;
    }
    m_mouseInside = true;
    trackMouse({ x, y });
}

void ImagesMenuWindow::trackMouse(tk::Point point)
{
    const int found = imagesMenuEntryAt(m_entries, m_cells, point);
    if (SkinHint* component = hintComponent(); component && found == -1)
        component->hideHint();
    // Moving within one cell stops here, so its hint is not hidden and shown again at each move.
    if (found == m_focused)
        return;
    setFocused(found);
    SkinHint* skinHint = hint();
    if (found == -1 || !skinHint)
        return;
    skinHint->hideHint();
    // The caller may have changed the entries since the grid was laid out.
    if (found >= m_menu->items().count())
        return;
    const std::wstring& text = m_menu->items().at(found).hint;
    if (!text.empty())
        skinHint->activateHint2(text);
}

void ImagesMenuWindow::mouseLeft()
{
    m_mouseInside = false;
    hideHint();
    setFocused(-1);
}

void ImagesMenuWindow::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::CustomControl::mouseDown(button, shift, x, y);
    if (m_closed)
        return;
    hideHint();
    // m_down records any press that reached the grid, m_itemDown only one on an entry; the latter
    // makes drawItems show the entry under the pointer as pressed.
    m_down = true;
    m_itemDown = imagesMenuEntryAt(m_entries, m_cells, { x, y }) != -1;
    invalidate();
}

void ImagesMenuWindow::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::CustomControl::mouseUp(button, shift, x, y);
    if (m_closed || !m_menu)
        return;
    const int entry = imagesMenuEntryAt(m_entries, m_cells, { x, y });
    // The entry under the release is chosen, not the one pressed: pressing on entry 2 and
    // releasing on entry 5 chooses 5. A release without an earlier press here chooses nothing.
    if (m_down && entry != -1) {
        m_menu->itemIndex = entry;
        hide(true);
        return;
    }
    m_down = m_itemDown = false;
    if (GetCapture() == handle())
        ReleaseCapture();
    // The capture is taken again after each release that chose nothing, since noticing clicks
    // outside the grid depends on it.
    SetCapture(handle());
    invalidate();
}

void ImagesMenuWindow::paint()
{
    if (!m_menu)
        return;
    const SkinImagesMenu& menu = *m_menu;
    const tk::Size size { width(), height() };
    Bitmap buffer;
    // At least 1 by 1, so there is a bitmap to draw on even for an empty window.
    buffer.setSize(std::max(size.width, 1), std::max(size.height, 1));
    tk::Canvas& canvas = buffer.canvas();
    if (m_skin) {
        const Bitmap& window = *picture(m_skin->windowPictureIndex);
        const SkinStretch stretch { m_skin->leftStretch, m_skin->topStretch, m_skin->rightStretch,
            m_skin->bottomStretch, m_skin->stretchEffect, m_skin->stretchType };
        Bitmap image;
        createSkinImage(image, window, { 0, 0, window.width(), window.height() }, popupWindowCut(*m_skin),
            gridCut(*m_skin, m_picture, size), size.width, size.height, true, stretch);
        image.draw(canvas, 0, 0);
    } else {
        canvas.pen().setColor(tk::colors::BtnShadow);
        canvas.pen().setWidth(1);
        canvas.brush().setStyle(tk::BrushStyle::Solid);
        canvas.brush().setColor(tk::colors::Window);
        canvas.rectangle({ 0, 0, size.width, size.height });
    }
    const SkinData* skin = menu.skinData();
    // Built anew for each paint, so its section pointers come from the skin as it is now.
    const ImagesMenuLook look(menu, skin && !skin->empty() ? skin : nullptr, m_skin != nullptr, font());
    drawItems(canvas, look, m_focused, menu.showSelectedItem ? menu.itemIndex : -1);
    buffer.draw(this->canvas(), 0, 0);
}

void ImagesMenuWindow::drawItems(tk::Canvas& canvas, const ImagesMenuLook& look, int hover, int selected)
{
    const SkinImagesMenu& menu = *m_menu;
    // Read at every paint: the list may have been deleted since the last one.
    const tk::ImageList* images = menu.imageList();
    // Items may have been added or removed since the layout; only those that have both an item and
    // a cell are drawn.
    const size_t count = std::min(static_cast<size_t>(menu.items().count()), m_cells.size());
    for (size_t i = 0; i < count; ++i) {
        const ImagesMenuItem& item = menu.items().at(static_cast<int>(i));
        const tk::Rect& r = m_cells[i];
        if (item.header) {
            look.drawHeader(canvas, r, item.caption);
            continue;
        }
        const bool isSelected = static_cast<int>(i) == selected;
        const bool isHover = static_cast<int>(i) == hover;
        // With entry 2 selected and the pointer on 4, 2 is drawn pressed and 4 hot. While the
        // mouse button is held on an entry, 2 loses its mark and the entry under the pointer is
        // drawn pressed.
        if (isSelected && !m_itemDown)
            look.drawCell(canvas, r, true);
        else if (isHover)
            look.drawCell(canvas, r, m_itemDown);
        int textOffset = 0;
        if (images && item.imageIndex >= 0 && item.imageIndex < images->count()) {
            images->draw(canvas, r.left + 5, r.top + 5, item.imageIndex, true);
            // The image starts 5 pixels in, so the text area begins right where it ends: 21 pixels
            // from the cell's left for a 16-pixel image.
            textOffset = images->width() + 5;
        }
        if (item.button && !item.caption.empty())
            look.drawButtonText(canvas, item.caption, { r.left + textOffset, r.top, r.right, r.bottom },
                (isSelected && !m_itemDown) || (isHover && m_itemDown), isHover && !m_itemDown);
    }
}

} // namespace skin
