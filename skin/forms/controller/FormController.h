#pragma once
// A non-visual component that a form owns and that takes over the form's frame: it replaces
// the form's window procedure, gives the form a 3-pixel border and a caption band of its own,
// paints them with the caption text and the caption buttons, answers the hit tests, keeps
// the frame within its size limits and runs the buttons' commands (close, maximize,
// minimize, roll-up). Without a skin it paints the default frame.
//
// With a skin data store it follows the store's change messages; a store that holds no skin
// (or none at all) gives the default frame. Switched off (skinnableForm() false) the form
// has the system's frame again while the controller still paints its background.
//
// The controller keeps the published properties and the one window-procedure hook; the work
// is done by its parts, one each for the frame's objects, painting, hit testing, placement,
// effects, the skin relay and the menu input, which reaches the skinned menus. Messages reach the parts through a table by
// message group.
//
// The controller lets go of the form, giving back its window procedure and its short-cut
// handler and taking its window region away, when it is deleted or when the form goes,
// whichever comes first.
//
// Where it is written:
// - FormController.cpp: construction and letting go of the form, applying the skin data,
//   the frame's activity, style and border icons, the inactive client's effect, the shadow;
// - FormControllerProperties.cpp: the setters that keep component references (skin data,
//   hint, main menu bar, system menu, tray icon, status bar, quick images, window states,
//   ribbon) and the options that decide the buttons and the translucency;
// - FormControllerStates.cpp: the window states, rolling up, the minimized slots and bounds;
// - FormControllerMdi.cpp: the MDI tabs bar and the children's arrangement (MdiChildren.cpp
//   does it), MdiArea.cpp: the MDI area and the children's refit;
// - FormControllerMessages.cpp: the window procedure and the message table's routes;
// - FormControllerClass.cpp: the class and its published properties;
// - the parts, each in the file of its class's name: FrameObjectHost (the frame's objects),
//   FramePainter, FrameHitTest, FramePlacement, FrameStateMachine, FrameEffects,
//   FrameLayering, SkinChangeRelay, FrameMenuRelay and FrameMenus (the menus), FrameTray (the
//   tray round trip), LayeredBorder, MdiClient, MdiChildren, QuickButtons; FrameWindow holds
//   what they ask of the form's window.

#include "skin/forms/controller/DefaultFrame.h"
#include "skin/forms/controller/FormMessageTable.h"
#include "skin/forms/controller/FormRibbon.h"
#include "skin/forms/controller/FormWindowStates.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/forms/menus/MenuSettings.h"
#include "skin/forms/objects/SkinObject.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/Control.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Form.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <windows.h>

namespace tk {
class Canvas;
class ImageListComponent;
class PopupMenu;
} // namespace tk

namespace skin {

class FrameEffects;
class FrameLayering;
class LayeredBorder;
class MdiClient;
class MdiChildren;
class MdiTabsBar;
class SkinMainMenuBar;
class QuickButtonItems;
class FrameHitTest;
class FrameMenuRelay;
class FrameMenus;
class FrameObjectHost;
class FramePainter;
class FramePlacement;
class FrameStateMachine;
class SkinChangeRelay;
class SkinData;
class SkinHint;
class SkinStatusBar;
class TrayIcon;

// Where the form is placed when it first shows: where it is, centred on its monitor, or
// centred in the monitor's work area.
enum class PositionInMonitor { Default, ScreenCenter, DesktopCenter };
enum class ClientInactiveEffect { SemiTransparent, Blur };

// Canvas, the caption's text rectangle on it, whether the frame is active.
using CaptionPaintEvent = tk::Event<tk::Canvas&, tk::Rect, bool>;
// The events of the frame's objects, named by their IDName; rectangles in window coordinates.
using ObjectPaintEvent = tk::Event<const std::string&, tk::Canvas&, tk::Rect>;
using ObjectEvent = tk::Event<const std::string&>;
using ObjectMouseEvent = tk::Event<const std::string&, int, int, tk::Rect, tk::MouseButton>;
using ObjectMouseMoveEvent = tk::Event<const std::string&, int, int, tk::Rect>;
// IDName and whether the object shows (false on entry).
using ActivateCustomObjectEvent = tk::Event<const std::string&, bool&>;
using AcceptEvent = tk::Event<bool&>;

class FormController : public tk::Component {
public:
    // The owner must be a form.
    explicit FormController(tk::Component* owner);
    ~FormController() override;
    // Deleting a controller closes its open skin menu while the controller is whole, then
    // destroys and frees it. The menu's handlers may delete the controller again, or its form
    // with it: that deletion is left to the one under way.
    void operator delete(FormController* controller, std::destroying_delete_t);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The form, or null once it has gone.
    tk::Form* form() const { return m_form; }
    // The controller a form owns, or null.
    static FormController* ofForm(const tk::Form* form);

    // The skin of the frame, or null. Setting it applies it at once, even null.
    SkinData* skinData() const { return m_skinData; }
    void setSkinData(SkinData* skinData);
    // The skin of the menus when set, else skinData().
    SkinData* menusSkinData() const { return m_menusSkinData; }
    void setMenusSkinData(SkinData* skinData);
    // Whether the controller paints the frame; false gives the form the system's frame.
    bool skinnableForm() const { return m_skinnableForm; }
    void setSkinnableForm(bool skinnable);
    // Whether the frame is drawn from a loaded skin (else the default frame).
    bool skinSupport() const { return m_skinSupport; }
    // Brings the form's frame, size and buttons in line with the skin data (or its absence).
    void applySkinData();

    BorderIcons borderIcons() const { return m_borderIcons; }
    void setBorderIcons(BorderIcons icons);
    bool showIcon() const { return m_showIcon; }
    void setShowIcon(bool show);
    bool hideCaptionButtons() const { return m_hideCaptionButtons; }
    void setHideCaptionButtons(bool hide);
    bool hideCloseButton() const { return m_hideCloseButton; }
    void setHideCloseButton(bool hide);
    bool disableSystemMenu() const { return m_disableSystemMenu; }
    void setDisableSystemMenu(bool disable);
    // The frame can be sized whatever the form's border style.
    bool alwaysResize() const { return m_alwaysResize; }
    void setAlwaysResize(bool always) { m_alwaysResize = always; }

    const SizeLimits& sizeLimits() const { return m_limits; }
    void setSizeLimits(const SizeLimits& limits) { m_limits = limits; }
    int minWidth() const { return m_limits.minWidth; }
    void setMinWidth(int value) { m_limits.minWidth = value; }
    int minHeight() const { return m_limits.minHeight; }
    void setMinHeight(int value) { m_limits.minHeight = value; }
    int maxWidth() const { return m_limits.maxWidth; }
    void setMaxWidth(int value) { m_limits.maxWidth = value; }
    int maxHeight() const { return m_limits.maxHeight; }
    void setMaxHeight(int value) { m_limits.maxHeight = value; }
    int minClientWidth() const { return m_limits.minClientWidth; }
    void setMinClientWidth(int value) { m_limits.minClientWidth = value; }
    int minClientHeight() const { return m_limits.minClientHeight; }
    void setMinClientHeight(int value) { m_limits.minClientHeight = value; }
    int maxClientWidth() const { return m_limits.maxClientWidth; }
    void setMaxClientWidth(int value) { m_limits.maxClientWidth = value; }
    int maxClientHeight() const { return m_limits.maxClientHeight; }
    void setMaxClientHeight(int value) { m_limits.maxClientHeight = value; }

    // Caption text of the active and of the inactive frame.
    tk::ControlFont& captionFont() { return m_captionFont; }
    const tk::ControlFont& captionFont() const { return m_captionFont; }
    tk::ControlFont& inactiveCaptionFont() { return m_inactiveCaptionFont; }
    const tk::ControlFont& inactiveCaptionFont() const { return m_inactiveCaptionFont; }
    bool useSkinFontInCaption() const { return m_useSkinFontInCaption; }
    void setUseSkinFontInCaption(bool use) { m_useSkinFontInCaption = use; }
    // The form's cursor over the caption and the buttons, instead of the arrow.
    bool useFormCursorInNcArea() const { return m_useFormCursorInNcArea; }
    void setUseFormCursorInNcArea(bool use) { m_useFormCursorInNcArea = use; }

    // The client size the form gets again after the skin changes, when above 0.
    int clientWidth() const { return m_clientWidth; }
    void setClientWidth(int width) { m_clientWidth = width; }
    int clientHeight() const { return m_clientHeight; }
    void setClientHeight(int height) { m_clientHeight = height; }

    PositionInMonitor positionInMonitor() const { return m_positionInMonitor; }
    void setPositionInMonitor(PositionInMonitor position) { m_positionInMonitor = position; }
    // Maximized, the form covers its whole monitor instead of the work area.
    bool maximizeOnFullScreen() const { return m_maximizeOnFullScreen; }
    void setMaximizeOnFullScreen(bool full) { m_maximizeOnFullScreen = full; }
    // While dragged, the form's edges stick to the work area's edges within magneticSize pixels.
    bool magnetic() const { return m_magnetic; }
    void setMagnetic(bool magnetic) { m_magnetic = magnetic; }
    int magneticSize() const { return m_magneticSize; }
    void setMagneticSize(int size) { m_magneticSize = std::clamp(size, 0, 255); }

    // The whole form translucent at alphaBlendValue (0 to 255).
    bool alphaBlend() const { return m_alphaBlend; }
    void setAlphaBlend(bool blend);
    int alphaBlendValue() const { return m_alphaBlendValue; }
    void setAlphaBlendValue(int value);
    // The form fades in when it shows.
    bool alphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void setAlphaBlendAnimation(bool animate) { m_alphaBlendAnimation = animate; }
    // A veil or blur over the client area while the form is inactive.
    bool clientInactiveEffect() const { return m_clientInactiveEffect; }
    void setClientInactiveEffect(bool effect) { m_clientInactiveEffect = effect; }
    ClientInactiveEffect clientInactiveEffectType() const { return m_clientInactiveEffectType; }
    void setClientInactiveEffectType(ClientInactiveEffect type) { m_clientInactiveEffectType = type; }
    // Covers the client area with its picture in the effect's look, or uncovers it.
    void showClientInactiveEffect();
    void hideClientInactiveEffect();
    // Gives the form's window class the system's drop shadow or takes it away (the class's
    // every window follows); hideFormBefore hides the form around the change.
    void enableShadow(bool showShadow, bool hideFormBefore);
    // The skin's layered border is never shown around this form.
    bool alwaysDisableLayeredFrames() const { return m_alwaysDisableLayeredFrames; }
    void setAlwaysDisableLayeredFrames(bool disable) { m_alwaysDisableLayeredFrames = disable; }
    // Tells this library's controls placed directly on the form that its background changed.
    void sendParentBackgroundChanged();

    // Tray and minimizing, carried out by the window-state library.
    bool minimizeApplication() const { return m_minimizeApplication; }
    void setMinimizeApplication(bool minimize) { m_minimizeApplication = minimize; }
    bool alwaysMinimizeToTray() const { return m_alwaysMinimizeToTray; }
    void setAlwaysMinimizeToTray(bool always) { m_alwaysMinimizeToTray = always; }
    bool alwaysShowInTray() const { return m_alwaysShowInTray; }
    void setAlwaysShowInTray(bool always) { m_alwaysShowInTray = always; }
    // The icon the form goes to the tray by. Assigned, it hides (unless alwaysShowInTray()),
    // stops sending the main form to the tray by itself, and at run time gets the form's
    // tray menu and a double click that restores from the tray when it has none of its own.
    TrayIcon* trayIcon() const { return m_trayIcon; }
    void setTrayIcon(TrayIcon* trayIcon);
    // The tray round trip (windowStates()): the application minimizes and the tray icon
    // shows; the main form comes back and the icon hides. onMinimizeToTray and
    // onRestoreFromTray follow. Nothing without a tray icon.
    void minimizeToTray() { m_windowStates->minimizeToTray(); }
    void restoreFromTray() { m_windowStates->restoreFromTray(); }

    // A picture centred in the client area.
    tk::Bitmap& logoBitmap() { return m_logoBitmap; }
    const tk::Bitmap& logoBitmap() const { return m_logoBitmap; }
    bool logoBitmapTransparent() const { return m_logoBitmapTransparent; }
    void setLogoBitmapTransparent(bool transparent) { m_logoBitmapTransparent = transparent; }

    // Hints of the caption buttons.
    bool showObjectHint() const { return m_showObjectHint; }
    void setShowObjectHint(bool show) { m_showObjectHint = show; }
    // The hint component the frame's objects show their hints through.
    SkinHint* skinHint() const { return m_skinHint.get(); }
    void setSkinHint(SkinHint* hint);
    // The hint component when the objects show hints (showObjectHint), else null.
    SkinHint* objectHint() const { return m_showObjectHint ? m_skinHint.get() : nullptr; }
    bool useDefaultObjectHint() const { return m_useDefaultObjectHint; }
    void setUseDefaultObjectHint(bool use) { m_useDefaultObjectHint = use; }

    // A menu of the user's shown as the system menu, or null for the standard one.
    tk::PopupMenu* systemMenu() const { return m_systemMenu; }
    void setSystemMenu(tk::PopupMenu* menu);
    // The standard items are put into systemMenu().
    bool useDefaultSysMenu() const { return m_useDefaultSysMenu; }
    void setUseDefaultSysMenu(bool use) { m_useDefaultSysMenu = use; }
    MenuSettings& menuSettings() { return m_menuSettings; }
    const MenuSettings& menuSettings() const { return m_menuSettings; }
    tk::ControlFont& menuItemFont() { return m_menuItemFont; }
    const tk::ControlFont& menuItemFont() const { return m_menuItemFont; }

    // The skinned bar that shows the form's main menu and takes the menu keys, or null.
    SkinMainMenuBar* mainMenuBar() const { return m_mainMenuBar.get(); }
    void setMainMenuBar(SkinMainMenuBar* bar);

    // An MDI main form's tabs bar, with a tab for every shown child, or null.
    MdiTabsBar* mdiTabsBar() const;
    void setMdiTabsBar(MdiTabsBar* bar);
    // An MDI main form's children, arranged by its controller (MdiChildren.h): tiled as
    // tileMode() says, cascaded, and all minimized, maximized, closed or restored.
    TileMode tileMode() const;
    void setTileMode(TileMode mode);
    void tile();
    void cascade();
    void minimizeAll();
    void maximizeAll();
    void closeAll();
    void restoreAll();
    void restoreAllExcept(HWND form);
    // The part that lists an MDI child in its main form's window menu and tabs bar, and
    // arranges an MDI main form's children.
    MdiChildren& mdiChildren() { return *m_mdiChildren; }

    bool showMdiScrollBars() const { return m_showMdiScrollBars; }
    void setShowMdiScrollBars(bool show) { m_showMdiScrollBars = show; }
    // The MDI area of the application's main form: the part of its client area its visible
    // edge-aligned controls leave free, in its client coordinates; empty without a main form.
    tk::Rect mdiAreaRect() const;
    // For an MDI form: every child, in child order, refits itself to the MDI area (a maximized
    // one fills it) before this returns; without the MDI scroll bars the minimized children
    // then go back to their slots.
    void resizeMdiChildren();
    // The form's status bar, whose size grip hides while the form is maximized.
    SkinStatusBar* statusBar() const { return m_statusBar; }
    void setStatusBar(SkinStatusBar* statusBar);
    // With a ribbon the controller leaves the frame to the system.
    bool useRibbon() const { return m_useRibbon; }
    void setUseRibbon(bool use);

    // The images of the caption's quick buttons, and how they show.
    tk::ImageListComponent* quickImageList() const { return m_quickImageList; }
    void setQuickImageList(tk::ImageListComponent* images);
    bool quickButtonsShowHint() const { return m_quickButtonsShowHint; }
    void setQuickButtonsShowHint(bool show) { m_quickButtonsShowHint = show; }
    bool quickButtonsShowDivider() const { return m_quickButtonsShowDivider; }
    void setQuickButtonsShowDivider(bool show) { m_quickButtonsShowDivider = show; }
    // The caption's quick buttons; a change repaints the frame.
    QuickButtonItems& quickButtons() { return *m_quickButtons; }
    const QuickButtonItems& quickButtons() const { return *m_quickButtons; }

    // The window states and ribbon the controller calls into; null ones until set. The menus
    // it shows go through the skinned menus' seam (skinMenus()).
    FormWindowStates& windowStates() { return *m_windowStates; }
    void setWindowStates(std::unique_ptr<FormWindowStates> states);
    FormRibbon& ribbon() { return *m_ribbon; }
    void setRibbon(std::unique_ptr<FormRibbon> ribbon);

    // The window state in force. A skinnable form's minimize, maximize and restore are
    // carried out by the controller itself (it moves and sizes the form and keeps the bounds
    // to restore); a form that is not skinnable uses the system's window states.
    FormWindowState windowState() const;
    // The WindowState property: the state asked for, applied at once unless a layout is
    // being read (then when it is loaded).
    void setWindowState(FormWindowState state);
    // Moves the form into `state` now; nothing when it is the state in force. Minimizing the
    // application's main form, a form with minimizeApplication() or with minimizeDefault()
    // leaves the state in force as it was (the application or the system minimizes it).
    void changeWindowState(FormWindowState state);
    // The steps changeWindowState takes, for callers that drive one directly (an MDI main
    // menu's child buttons): minimize into the first free slot at the bottom-left of the work
    // area (the MDI area for an MDI child), maximize into the monitor's work area or whole
    // monitor, restore to the saved bounds. Each keeps the layered border with the form.
    void doMinimize();
    void doMaximize();
    void doRestore();
    // Rolled up to the caption band.
    bool rolledUp() const;
    void setRolledUp(bool rolledUp);
    // Rolls the form up to its caption band (the frame's minimum height) or down to its
    // former height, or to clientHeight() when set. Needs the roll-up button; never while
    // minimized.
    void applyRollUp(bool rollUp);
    // The form's height when rolled down: the height before rolling up while rolled up.
    int rollUpRealHeight() const;
    // Minimizing a form that is not the main form goes through the system's own window
    // state instead of into a slot.
    bool minimizeDefault() const { return m_minimizeDefault; }
    void setMinimizeDefault(bool minimizeDefault) { m_minimizeDefault = minimizeDefault; }
    // The top-left corner the form takes minimized: the first slot of the minimum frame size
    // that no other minimized form holds, rows from the bottom-left of the work area (of the
    // MDI area for an MDI child) upwards.
    tk::Point minimizedPosition() const;
    // Every minimized MDI child of this MDI form goes to its minimizedPosition().
    void arrangeMinimizedMdiChildren();
    // The bounds the form is restored to, or its bounds when none are saved.
    tk::Rect normalBoundsRect() const;
    // Moves or places the form; with a layered border shown around it the given rectangle
    // is the border's outer one.
    void moveForm(int left, int top);
    void setFormBounds(const tk::Rect& bounds);
    // For the application's main form with a skin that shows layered borders: every other
    // visible plain form is shown again, then the main form, so that each form's layered
    // border is stacked with it (after the application comes back from minimized or the tray).
    void checkAppLayeredBorders();

    // The frame's own activity, as the last WM_NCACTIVATE gave it.
    bool isFormActive() const { return m_active; }
    // An MDI child of this MDI form is maximized.
    bool mdiChildMaximized() const { return m_mdiChildMaximized; }
    // The form's border style as the frame takes it.
    FrameStyle frameStyle() const;
    // Sets the form's border style and lets its skinned controls follow.
    void setFormBorderStyle(tk::BorderStyle style);
    // Sets the form's style; only the normal and the stay-on-top styles are taken.
    void setFormStyle(tk::FormStyle style);

    // The controller's parts, and the form's previous window procedure, which they call
    // where a message should reach it too. The form's own handlers run there and may delete
    // the form with the controller: it answers whether the controller is still alive.
    FrameObjectHost& objects() { return *m_objects; }
    const FrameObjectHost& objects() const { return *m_objects; }
    FramePainter& painter() { return *m_painter; }
    FramePlacement& placement() { return *m_placement; }
    const FramePlacement& placement() const { return *m_placement; }
    FrameStateMachine& states() { return *m_states; }
    const FrameStateMachine& states() const { return *m_states; }
    SkinChangeRelay& skinRelay() { return *m_skinRelay; }
    FrameEffects& effects() { return *m_effects; }
    const FrameEffects& effects() const { return *m_effects; }
    FrameLayering& layering() { return *m_layering; }
    const FrameLayering& layering() const { return *m_layering; }
    // The layered border drawn around the form from the skin's layer frame.
    LayeredBorder& layeredBorder() { return *m_layeredBorder; }
    const LayeredBorder& layeredBorder() const { return *m_layeredBorder; }
    // The form's menus: its skin menu, system and tray menus and their keys.
    FrameMenus& menus() { return *m_menus; }
    const FrameMenus& menus() const { return *m_menus; }
    // An MDI form's client window: its frame, background and scroll bars.
    MdiClient& mdiClient() { return *m_mdiClient; }
    bool callOldWindowProc(tk::Message& message);
    // The frame's own store starts to change its skin: the frame drops its skin and objects.
    void skinChangeStarts();

    // Runs first when the form is offered a short cut; set handled to stop it there.
    tk::ShortCutEvent onShortCut;
    // Draws the caption instead of the default text.
    CaptionPaintEvent onCaptionPaint;
    ObjectPaintEvent onPaintEvent;
    ObjectEvent onMouseEnterEvent;
    ObjectEvent onMouseLeaveEvent;
    ObjectMouseEvent onMouseDownEvent;
    ObjectMouseEvent onMouseUpEvent;
    ObjectMouseMoveEvent onMouseMoveEvent;
    // Whether each button without a standard command shows.
    ActivateCustomObjectEvent onActivateCustomObject;
    // After the frame turned active or inactive.
    tk::NotifyEvent onActivate;
    tk::NotifyEvent onDeactivate;
    // The skin change: before the store changes, once the frame follows it, after all forms did.
    tk::NotifyEvent onChangeSkinData;
    tk::NotifyEvent onBeforeChangeSkinData;
    tk::NotifyEvent onAfterChangeSkinData;
    tk::NotifyEvent onSkinMenuOpen;
    tk::NotifyEvent onSkinMenuClose;
    tk::NotifyEvent onMainMenuEnter;
    tk::NotifyEvent onMainMenuExit;
    tk::NotifyEvent onChangeRollUpState;
    tk::NotifyEvent onMinimize;
    tk::NotifyEvent onRestore;
    tk::NotifyEvent onMaximize;
    tk::NotifyEvent onMinimizeToTray;
    tk::NotifyEvent onRestoreFromTray;
    AcceptEvent onAcceptToMdiTabsBar;

    void notification(tk::Component* component, tk::Operation operation) override;
    void loaded() override;

private:
    void windowProc(tk::Message& message);
    // The message groups and the parts that answer them.
    void routeMessages();
    bool windowDestroyed(tk::Message& message);
    bool showWindow(tk::Message& message);
    bool activation(tk::Message& message);
    bool query(tk::Message& message);
    // The form's own icons follow the controller's when the system draws the frame.
    void updateFormBorderIcons();
    // The form grows to the frame's minimum size, and otherwise has its frame computed again.
    void fitFrameSize();
    // Keeps a component reference, asking to hear when the component goes.
    template <typename T>
    void setReference(T*& member, T* value);
    // The frame's activity; the caption animates into its new look unless told not to.
    void setFrameActive(bool active, bool animate = true);
    // An MDI child maximized by the controller, which shows no frame of its own.
    bool maximizedMdiChild() const;
    // The frame's activity as the system gives it.
    void activateFrame(bool active);
    // Gives the form back its window procedure, short-cut handler and frame.
    void detach();
    // Sets an option that decides which buttons show, and shows them.
    void setButtonOption(bool& option, bool value);

    tk::Form* m_form { nullptr };
    bool m_deleting { false };
    SkinData* m_skinData { nullptr };
    SkinData* m_menusSkinData { nullptr };
    bool m_skinnableForm { true };
    bool m_skinSupport { false };
    bool m_active { false };
    bool m_mdiChildMaximized { false };
    tk::Control::WindowProc m_oldWindowProc;
    tk::ShortCutEvent m_oldShortCut;
    tk::ControlFont m_captionFont;
    tk::ControlFont m_inactiveCaptionFont;

    BorderIcons m_borderIcons { defaultBorderIcons };
    bool m_showIcon { false };
    bool m_hideCaptionButtons { false };
    bool m_hideCloseButton { false };
    bool m_disableSystemMenu { false };
    bool m_alwaysResize { false };
    SizeLimits m_limits;
    bool m_useSkinFontInCaption { true };
    bool m_useFormCursorInNcArea { false };
    int m_clientWidth { 0 };
    int m_clientHeight { 0 };
    PositionInMonitor m_positionInMonitor { PositionInMonitor::Default };
    bool m_maximizeOnFullScreen { false };
    bool m_magnetic { false };
    int m_magneticSize { 5 };
    bool m_alphaBlend { false };
    int m_alphaBlendValue { 200 };
    bool m_alphaBlendAnimation { false };
    bool m_clientInactiveEffect { false };
    ClientInactiveEffect m_clientInactiveEffectType { ClientInactiveEffect::SemiTransparent };
    bool m_alwaysDisableLayeredFrames { false };
    bool m_minimizeApplication { false };
    bool m_minimizeDefault { false };
    bool m_alwaysMinimizeToTray { false };
    bool m_alwaysShowInTray { false };
    TrayIcon* m_trayIcon { nullptr };
    tk::Bitmap m_logoBitmap;
    bool m_logoBitmapTransparent { false };
    bool m_showObjectHint { false };
    tk::ComponentWatch<SkinHint> m_skinHint;
    bool m_useDefaultObjectHint { true };
    tk::PopupMenu* m_systemMenu { nullptr };
    bool m_useDefaultSysMenu { true };
    MenuSettings m_menuSettings;
    tk::ControlFont m_menuItemFont;
    tk::ComponentWatch<SkinMainMenuBar> m_mainMenuBar;
    bool m_showMdiScrollBars { true };
    SkinStatusBar* m_statusBar { nullptr };
    bool m_useRibbon { false };
    tk::ImageListComponent* m_quickImageList { nullptr };
    bool m_quickButtonsShowHint { false };
    bool m_quickButtonsShowDivider { true };
    std::unique_ptr<FormWindowStates> m_windowStates;
    std::unique_ptr<FormRibbon> m_ribbon;
    std::unique_ptr<QuickButtonItems> m_quickButtons;

    std::unique_ptr<FramePainter> m_painter;
    std::unique_ptr<FramePlacement> m_placement;
    std::unique_ptr<FrameStateMachine> m_states;
    std::unique_ptr<FrameObjectHost> m_objects;
    std::unique_ptr<FrameHitTest> m_hitTest;
    std::unique_ptr<FrameEffects> m_effects;
    std::unique_ptr<FrameLayering> m_layering;
    std::unique_ptr<SkinChangeRelay> m_skinRelay;
    std::unique_ptr<FrameMenuRelay> m_menuRelay;
    std::unique_ptr<FrameMenus> m_menus;
    std::unique_ptr<LayeredBorder> m_layeredBorder;
    std::unique_ptr<MdiClient> m_mdiClient;
    std::unique_ptr<MdiChildren> m_mdiChildren;
    FormMessageTable m_messages;
};

} // namespace skin
