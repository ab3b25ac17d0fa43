// Menus: an item chosen by its short cut, by the mouse on the menu bar, by Alt and its letter,
// by F10 or Alt alone and the arrow keys, and from a popup menu; a popup menu shown by a right
// click, by the menu key, by Shift+F10 and by a program.

#include "Input.h"
#include "WayHelpers.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/PopupMenu.h"

namespace tk::sweep {

namespace {

constexpr ShortCut itemShortCut = shortcut::Ctrl | 'M';

MenuItem& raiserItem(Scene& scene)
{
    return scene.raiserAs<MenuItem>();
}

PopupMenu& raiserPopup(Scene& scene)
{
    return scene.raiserAs<PopupMenu>();
}

// The popup menu the system shows now, or null.
HWND shownMenuWindow()
{
    HWND window = FindWindowW(L"#32768", nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

// Clicks the item with the command number in the popup menu that shows, if one does.
void clickShownItem(UINT command)
{
    HWND window = shownMenuWindow();
    if (!window)
        return;
    auto* menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        RECT item {};
        if (GetMenuItemID(menu, i) == command && GetMenuItemRect(window, menu, static_cast<UINT>(i), &item))
            clickAt({ (item.left + item.right) / 2, (item.top + item.bottom) / 2 });
    }
}

// Clicks the raiser in the popup menu that shows a while from now.
void clickItemLater(Scene& scene)
{
    Scene::later(150, [command = raiserItem(scene).command()] { clickShownItem(command); });
    endMenuLater(1500);
}

void keysLater(std::vector<WORD> keys)
{
    Scene::later(150, [keys = std::move(keys)] {
        for (WORD key : keys)
            testsupport::pressKey(key);
    });
    endMenuLater(1500);
}

// A menu item under "File" in the form's main menu, with a short cut.
void placeItem(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    auto* menu = new MainMenu(&form);
    auto* file = new MenuItem(&form);
    file->setCaption(L"&File");
    menu->items().add(file);
    auto* item = dynamic_cast<MenuItem*>(info.create(&form));
    item->setCaption(L"&Item");
    item->setShortCut(itemShortCut);
    file->add(item);
    form.setMenu(menu);
    scene.setRaiser(item, menu);
}

// The item moved into a popup menu of the panel, which it now belongs to.
void moveItemToPopup(Scene& scene)
{
    auto* popup = new PopupMenu(scene.form());
    popup->items().add(&raiserItem(scene));
    scene.panel().setPopupMenu(popup);
    scene.retarget("Parent", popup);
}

// A popup menu with one item, the context menu of the panel, which is what it belongs to.
void placePopup(Scene& scene, const ClassInfo& info)
{
    Form& form = scene.makeForm();
    auto* popup = dynamic_cast<PopupMenu*>(info.create(&form));
    auto* item = new MenuItem(&form);
    item->setCaption(L"&Item");
    popup->items().add(item);
    scene.panel().setPopupMenu(popup);
    scene.setRaiser(popup, &scene.panel());
}

void focusPanel(Scene& scene)
{
    scene.panel().setFocus();
    settleInput();
}

} // namespace

void addMenuWays(Sweep& sweep)
{
    sweep.addPlacement("TMenuItem", placeItem);
    sweep.addWays("TMenuItem", "OnClick", {
        { "ShortCut", [](Scene&) { testsupport::pressKey('M', { VK_CONTROL }); }, focusSibling },
        { "MenuBarMouse", [](Scene& scene) {
             RECT file {};
             GetMenuItemRect(scene.form()->handle(), scene.form()->menu()->handle(), 0, &file);
             clickItemLater(scene);
             clickAt({ (file.left + file.right) / 2, (file.top + file.bottom) / 2 });
         } },
        { "AltLetter", [](Scene&) {
             keysLater({ 'I' });
             testsupport::pressKey('F', { VK_MENU });
         }, focusSibling },
        { "F10", [](Scene&) {
             keysLater({ VK_DOWN, VK_RETURN });
             testsupport::pressKey(VK_F10);
         }, focusSibling },
        { "Alt", [](Scene&) {
             keysLater({ VK_DOWN, VK_RETURN });
             testsupport::pressKey(VK_MENU);
         }, focusSibling },
        { "PopupMouse", [](Scene& scene) {
             clickItemLater(scene);
             rightClickAt(panelSpot(scene));
         }, moveItemToPopup },
    });

    sweep.addPlacement("TPopupMenu", placePopup);
    sweep.addWays("TPopupMenu", "OnPopup", {
        { "RightClick", [](Scene& scene) { rightClickAt(panelSpot(scene)); }, [](Scene&) { endMenuLater(300); } },
        { "MenuKey", [](Scene&) { testsupport::pressKey(VK_APPS); }, [](Scene& scene) { focusPanel(scene); endMenuLater(300); } },
        { "ShiftF10", [](Scene&) { testsupport::pressKey(VK_F10, { VK_SHIFT }); },
            [](Scene& scene) { focusPanel(scene); endMenuLater(300); } },
        { "Popup", [](Scene& scene) {
             const POINT at = panelSpot(scene);
             raiserPopup(scene).popup(at.x, at.y);
         }, [](Scene&) { endMenuLater(300); } },
    });
}

} // namespace tk::sweep
