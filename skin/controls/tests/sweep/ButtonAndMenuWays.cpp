// The ways the buttons, the check box and the menus raise their events: a button clicks when
// released over itself, at the press in checked mode or in a group, on each tick while held in
// repeat mode, by Space, Enter and its accelerator, and as the form's default or cancel button;
// a check box clicks as it is checked, and as the program checks another box of its group;
// a menu button drops its menus down at a press, by Space, its accelerator or a program's call,
// and comes up when they close or have nothing to show; a popup menu shows at a program's call,
// a right click or a menu button's press and closes at a click elsewhere or when another menu
// shows; an images menu's grid opens the same ways and closes with a choice, dismissed, hidden
// by the program or opened again.

#include "SkinSweep.h"
#include "SweepMenus.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinMenuButton.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SkinSpeedButton.h"

#include "GuiTestSupport.h"
#include "ScreenInput.h"

namespace skin::sweep {

namespace {

void pressKey(WORD key) { testsupport::pressKey(key); }
void clickRaiser(Scene& scene) { clickAt(raiserPoint(scene)); }
// The same before the handler is bound: the click is handled before it is.
void clickRaiserFirst(Scene& scene)
{
    clickRaiser(scene);
    settleInput();
}
void closeMenus(Scene&)
{
    sweepMenus().closePopupMenu();
    sweepMenus().closeImagesMenu(-1);
}

// The press paths of a button of either kind (ButtonPress): released over it, pressed in
// checked mode or in a group, held in repeat mode, and its accelerator.
template <typename B>
std::vector<Way> pressWays()
{
    const auto as = [](Scene& scene) -> B& { return scene.raiserAs<B>(); };
    return {
        { "CheckedPress", clickRaiser, [as](Scene& scene) { as(scene).setCheckedMode(true); } },
        { "GroupPress", clickRaiser, [as](Scene& scene) { as(scene).setGroupIndex(1); } },
        { "HeldRepeating", [](Scene&) {},
            [as](Scene& scene) {
                as(scene).setRepeatMode(true);
                as(scene).setRepeatInterval(20);
                pressAt(raiserPoint(scene));
                settleInput();
            },
            [](Scene&) { testsupport::leftButton(false); } },
        { "Accelerator", [](Scene&) { testsupport::pressKey('G', { VK_MENU }); } },
    };
}

// The mouse leaving a pressed button while held, and coming back: the button tells itself.
std::vector<Way> heldMouseWays(const std::string& event)
{
    const auto pressHere = [](Scene& scene) {
        pressAt(raiserPoint(scene));
        settleInput();
    };
    const auto release = [](Scene&) { testsupport::leftButton(false); };
    if (event == "OnMouseLeave")
        return { { "HeldMoveOff", [](Scene& scene) { moveTo(panelSpot(scene)); }, pressHere, release } };
    return { { "HeldMoveBack", [](Scene& scene) { moveTo(raiserPoint(scene)); },
        [pressHere](Scene& scene) {
            pressHere(scene);
            moveAndSettle(panelSpot(scene));
        },
        release } };
}

void addButtonWays(Sweep& sweep)
{
    for (const tk::ClassInfo* held : { &SkinButton::staticClassInfo(), &SkinSpeedButton::staticClassInfo(),
             &SkinCheckRadioBox::staticClassInfo() })
        for (const char* event : { "OnMouseLeave", "OnMouseEnter" })
            ownWays(sweep, *held, event, {}, heldMouseWays(event));

    std::vector<Way> clicks = pressWays<SkinButton>();
    const auto button = [](Scene& scene) -> SkinButton& { return scene.raiserAs<SkinButton>(); };
    clicks.insert(clicks.end(), {
        { "SpaceKey", [](Scene&) { pressKey(VK_SPACE); }, focusRaiser },
        { "EnterKey", [](Scene&) { pressKey(VK_RETURN); }, focusRaiser },
        { "DefaultButtonEnter", [](Scene&) { pressKey(VK_RETURN); },
            [button](Scene& scene) {
                button(scene).setDefault(true);
                scene.sibling().setFocus();
            } },
        { "CancelButtonEscape", [](Scene&) { pressKey(VK_ESCAPE); },
            [button](Scene& scene) {
                button(scene).setCancel(true);
                scene.sibling().setFocus();
            } },
    });
    ownWays(sweep, SkinButton::staticClassInfo(), "OnClick", {}, clicks);
    // Enter clicks a focused button, which takes the key: no key event comes of it.
    for (const char* event : { "OnKeyDown", "OnKeyPress" })
        ownWays(sweep, SkinButton::staticClassInfo(), event, { "Enter" }, {});
    ownWays(sweep, SkinSpeedButton::staticClassInfo(), "OnClick", {}, pressWays<SkinSpeedButton>());
    const auto box = [](Scene& scene) -> SkinCheckRadioBox& { return scene.raiserAs<SkinCheckRadioBox>(); };
    ownWays(sweep, SkinCheckRadioBox::staticClassInfo(), "OnClick", {}, {
        { "SpaceKey", [](Scene&) { pressKey(VK_SPACE); }, focusRaiser },
        { "Accelerator", [](Scene&) { testsupport::pressKey('G', { VK_MENU }); } },
        { "SetChecked", [box](Scene& scene) { box(scene).setChecked(true); } },
        { "SetState", [box](Scene& scene) { box(scene).setState(CheckState::Grayed); } },
        // The raiser, checked, is unchecked as the program checks another box of its group.
        inSuite({ "GroupSiblingChecked", [](Scene& scene) { partOf<SkinCheckRadioBox>(scene, groupSibling).setChecked(true); },
            [box](Scene& scene) {
                addGroupSibling<SkinCheckRadioBox>(scene);
                box(scene).setChecked(true);
            } }),
    });
    // A flat box repaints as its window moves.
    ownWays(sweep, SkinCheckRadioBox::staticClassInfo(), "OnResize", {}, { moveAndSizeWindow() });
}

// Menu buttons --------------------------------------------------------------------------------

// The menu the button drops down: the popup menu placed beside it, or the images menu (with its
// entries, or none, so that it has nothing to show).
template <typename B>
void dropDownPopupMenu(Scene& scene)
{
    scene.raiserAs<B>().setSkinPopupMenu(&partOf<SkinPopupMenu>(scene, "PopupMenu"));
}

template <typename B>
void dropDownImagesMenu(Scene& scene, bool withEntries)
{
    auto& menu = partOf<SkinImagesMenu>(scene, "ImagesMenu");
    if (!withEntries)
        menu.items().clear();
    scene.raiserAs<B>().setSkinImagesMenu(&menu);
}

// The hidden window a windowless menu button makes in its parent, at its press, to hear its
// menu's close: the one control there that nothing owns. A handler that deletes its parent's
// other controls takes it while the button stays.
void addCloseReceiverTarget(Scene& scene)
{
    auto* standIn = new tk::Component(scene.form());
    scene.addTarget("CloseReceiver", standIn, [&scene, standIn] {
        const std::vector<tk::Control*> controls = scene.panel().controls();
        for (tk::Control* control : controls)
            if (!control->owner())
                delete control;
        delete standIn;
    });
}

template <typename B>
void addMenuDropDownWays(Sweep& sweep, const tk::ClassInfo& info, std::vector<Way> moreShows)
{
    std::vector<Way> shows { { "Press", clickRaiser, {}, closeMenus } };
    shows.insert(shows.end(), moreShows.begin(), moreShows.end());
    shows = preparedFirst(shows, dropDownPopupMenu<B>);
    shows.push_back({ "PressForImagesMenu", clickRaiser, [](Scene& scene) { dropDownImagesMenu<B>(scene, true); }, closeMenus });
    sweep.addWays(info.name(), "OnShowTrackMenu", shows);
    sweep.addWays(info.name(), "OnHideTrackMenu", {
        { "MenuClosed", [](Scene&) { sweepMenus().closePopupMenu(); },
            [](Scene& scene) {
                dropDownPopupMenu<B>(scene);
                clickRaiserFirst(scene);
            } },
        { "ImagesMenuClosed", [](Scene&) { sweepMenus().closeImagesMenu(-1); },
            [](Scene& scene) {
                dropDownImagesMenu<B>(scene, true);
                clickRaiserFirst(scene);
            } },
        { "NothingToShow", clickRaiser, [](Scene& scene) { dropDownImagesMenu<B>(scene, false); } },
    });
}

// A menu button paints its face through the paint handler only in a push button's look from a
// store: without one, or transparent and idle, it draws its own face. It also paints as a press
// drops its menu down. The space key is a menu button's own (the menu buttons' click ways take it).
template <typename B>
void addMenuButtonPaintWays(Sweep& sweep, const tk::ClassInfo& info)
{
    const auto pushButtonLook = [](Scene& scene) { scene.raiserAs<B>().setSkinDataName(std::string(controlNames::sections::button)); };
    std::vector<Way> paints = *sweep.waysFor(*info.parent(), "OnPaint");
    std::erase_if(paints, [](const Way& way) {
        return way.name == "DefaultLook" || way.name == "DefaultButtonFocusElsewhere" || way.name == "Transparent"
            || way.name == "SpaceRelease" || way.name == "SpaceKeyRepeating" || way.name == "PointerLeaves"
            || way.name == "TransparentIdle";
    });
    paints.push_back({ "PressDropsMenu", clickRaiser, dropDownPopupMenu<B>, closeMenus });
    // The pointer rests on the button first, so that the press's own paint as it goes down is
    // the first to run the handler.
    paints.push_back({ "PressUnderPointerDropsMenu", [](Scene& scene) { pressAt(raiserPoint(scene)); },
        [](Scene& scene) {
            dropDownPopupMenu<B>(scene);
            moveAndSettle(raiserPoint(scene));
        },
        [](Scene& scene) {
            testsupport::leftButton(false);
            closeMenus(scene);
        } });
    // The dropped menu closes: the button comes up and paints.
    paints.push_back({ "MenuCloses", [](Scene&) { sweepMenus().closePopupMenu(); },
        [](Scene& scene) {
            dropDownPopupMenu<B>(scene);
            clickRaiserFirst(scene);
        } });
    sweep.addWays(info.name(), "OnPaint", preparedFirst(paints, pushButtonLook));
}

void addMenuButtonWays(Sweep& sweep)
{
    const auto menuButton = [](Scene& scene) -> SkinMenuButton& { return scene.raiserAs<SkinMenuButton>(); };
    // Space clicks a focused menu button only where a press on its body does not drop its menu
    // (track-button mode); one with a menu clicks at Enter itself, and drops the menu at its
    // accelerator.
    ownWays(sweep, SkinMenuButton::staticClassInfo(), "OnClick", { "SpaceKey" }, {
        { "SpaceKeyTrackMode", [](Scene&) { pressKey(VK_SPACE); },
            [menuButton](Scene& scene) {
                dropDownPopupMenu<SkinMenuButton>(scene);
                menuButton(scene).setTrackButtonMode(true);
                focusRaiser(scene);
            } },
        { "EnterKeyWithMenu", [](Scene&) { pressKey(VK_RETURN); },
            [](Scene& scene) {
                dropDownPopupMenu<SkinMenuButton>(scene);
                focusRaiser(scene);
            } },
        // The key-down's click came before the handler: the key-up's is the one it sees.
        { "EnterKeyUpWithMenu", [menuButton](Scene& scene) { SendMessageW(menuButton(scene).handle(), WM_KEYUP, VK_RETURN, 0); },
            [menuButton](Scene& scene) {
                dropDownPopupMenu<SkinMenuButton>(scene);
                focusRaiser(scene);
                SendMessageW(menuButton(scene).handle(), WM_KEYDOWN, VK_RETURN, 0);
                settleInput();
            } },
    });
    ownWays(sweep, SkinMenuButton::staticClassInfo(), "OnEnter", {}, {
        { "AcceleratorWithMenu", [](Scene&) { testsupport::pressKey('G', { VK_MENU }); },
            [](Scene& scene) {
                dropDownPopupMenu<SkinMenuButton>(scene);
                focusSibling(scene);
            },
            closeMenus },
    });
    addMenuButtonPaintWays<SkinMenuButton>(sweep, SkinMenuButton::staticClassInfo());
    sweep.addWays("TbsSkinMenuButton", "OnPaint", {
        { "DropDown", [menuButton](Scene& scene) { menuButton(scene).dropDown(); },
            [menuButton](Scene& scene) {
                menuButton(scene).setSkinDataName(std::string(controlNames::sections::button));
                dropDownPopupMenu<SkinMenuButton>(scene);
            },
            closeMenus },
    });
    // With a menu, the space key's press takes the button down and drops the menu.
    sweep.addWays("TbsSkinMenuButton", "OnPaint", {
        { "SpaceKeyWithMenu", [menuButton](Scene& scene) { SendMessageW(menuButton(scene).handle(), WM_KEYDOWN, VK_SPACE, 0); },
            [menuButton](Scene& scene) {
                menuButton(scene).setSkinDataName(std::string(controlNames::sections::button));
                dropDownPopupMenu<SkinMenuButton>(scene);
                focusRaiser(scene);
            },
            closeMenus },
        // Focused already, at its accelerator it goes down and paints before its menu drops.
        { "AcceleratorWithMenu", [](Scene&) { testsupport::pressKey('G', { VK_MENU }); },
            [menuButton](Scene& scene) {
                menuButton(scene).setSkinDataName(std::string(controlNames::sections::button));
                dropDownPopupMenu<SkinMenuButton>(scene);
                focusRaiser(scene);
            },
            closeMenus },
        // Focused already and under the pointer, a press takes no focus: its first paint is the
        // button going down, before its menu drops.
        { "FocusedPressDropsMenu", [](Scene& scene) { pressAt(raiserPoint(scene)); },
            [menuButton](Scene& scene) {
                menuButton(scene).setSkinDataName(std::string(controlNames::sections::button));
                dropDownPopupMenu<SkinMenuButton>(scene);
                focusRaiser(scene);
                moveAndSettle(raiserPoint(scene));
            },
            [](Scene& scene) {
                testsupport::leftButton(false);
                closeMenus(scene);
            } },
        // In track-button mode it takes the space key as a push button does: let up, it paints,
        // then clicks.
        { "SpaceReleaseTrackMode", [menuButton](Scene& scene) { SendMessageW(menuButton(scene).handle(), WM_KEYUP, VK_SPACE, 0); },
            [menuButton](Scene& scene) {
                menuButton(scene).setSkinDataName(std::string(controlNames::sections::button));
                dropDownPopupMenu<SkinMenuButton>(scene);
                menuButton(scene).setTrackButtonMode(true);
                focusRaiser(scene);
                SendMessageW(menuButton(scene).handle(), WM_KEYDOWN, VK_SPACE, 0);
                settleInput();
            } },
    });
    addMenuButtonPaintWays<SkinMenuSpeedButton>(sweep, SkinMenuSpeedButton::staticClassInfo());
    addMenuDropDownWays<SkinMenuButton>(sweep, SkinMenuButton::staticClassInfo(), {
        { "SpaceKey", [](Scene&) { pressKey(VK_SPACE); }, focusRaiser, closeMenus },
        { "Accelerator", [](Scene&) { testsupport::pressKey('G', { VK_MENU }); }, {}, closeMenus },
        { "DropDown", [](Scene& scene) { scene.raiserAs<SkinMenuButton>().dropDown(); }, {}, closeMenus },
    });
    addMenuDropDownWays<SkinMenuSpeedButton>(sweep, SkinMenuSpeedButton::staticClassInfo(), {
        withTargets({ "PressReceiverGoes", clickRaiser, {}, closeMenus }, addCloseReceiverTarget),
    });
}

// Popup and images menus -----------------------------------------------------------------------

// A menu button in the panel beside the raiser, for a menu to drop down from.
SkinMenuButton& menuButtonBeside(Scene& scene)
{
    auto* button = new SkinMenuButton(scene.form());
    button->setName("MenuButton");
    button->setParent(&scene.panel());
    button->setBounds(240, 120, 90, 30);
    button->handleNeeded();
    settleInput();
    return *button;
}

SkinPopupMenu& popupMenu(Scene& scene) { return scene.raiserAs<SkinPopupMenu>(); }
SkinImagesMenu& imagesMenu(Scene& scene) { return scene.raiserAs<SkinImagesMenu>(); }
void clickMenuButton(Scene& scene)
{
    clickControl(partOf<SkinMenuButton>(scene, "MenuButton"));
}
void showPopupMenu(Scene& scene) { popupMenu(scene).popup(100, 100); }
void showImagesMenu(Scene& scene) { imagesMenu(scene).popup({ 100, 100 }); }

void addPopupMenuWays(Sweep& sweep)
{
    ownWays(sweep, SkinPopupMenu::staticClassInfo(), "OnPopup", {}, {
        { "MenuButtonPress", clickMenuButton,
            [](Scene& scene) { menuButtonBeside(scene).setSkinPopupMenu(&popupMenu(scene)); }, closeMenus },
    });
    // The close handler is handed to the menu as it shows: the way shows it, then closes it.
    sweep.addWays("TbsSkinPopupMenu", "OnMenuClose", {
        { "ClickElsewhere", [](Scene& scene) {
            showPopupMenu(scene);
            sweepMenus().closePopupMenu();
        } },
        { "AnotherMenuShows", [](Scene& scene) {
            SkinPopupMenu& other = partOf<SkinPopupMenu>(scene, "Other");
            showPopupMenu(scene);
            other.popup(120, 120);
        },
            [](Scene& scene) { (new SkinPopupMenu(scene.form()))->setName("Other"); }, closeMenus },
    });
}

void addImagesMenuWays(Sweep& sweep)
{
    const Way choice { "Choice", [](Scene&) { sweepMenus().closeImagesMenu(1); }, showImagesMenu };
    sweep.addWays("TbsSkinImagesMenu", "OnMenuPopup", {
        { "Popup", showImagesMenu, {}, closeMenus },
        { "MenuButtonPress", clickMenuButton,
            [](Scene& scene) { menuButtonBeside(scene).setSkinImagesMenu(&imagesMenu(scene)); }, closeMenus },
    });
    sweep.addWays("TbsSkinImagesMenu", "OnMenuClose", {
        choice,
        { "Dismissed", [](Scene&) { sweepMenus().closeImagesMenu(-1); }, showImagesMenu },
        { "Hide", [](Scene& scene) { imagesMenu(scene).hide(); }, showImagesMenu },
        { "PopupAgain", showImagesMenu, showImagesMenu, closeMenus },
    });
    sweep.addWays("TbsSkinImagesMenu", "OnItemClick", { choice });
    sweep.addWays("TbsSkinImagesMenu", "OnChange", { choice });
}

} // namespace

void addButtonAndMenuWays(Sweep& sweep)
{
    addButtonWays(sweep);
    addMenuButtonWays(sweep);
    addPopupMenuWays(sweep);
    addImagesMenuWays(sweep);
}

} // namespace skin::sweep
