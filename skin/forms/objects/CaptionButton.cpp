/*
 * Draws and runs the buttons of a form's caption, either from looks cut out of the skin's picture
 * or in a plain default look. Skinned painting first works out the looks in use from the stored
 * ones, because the host's caption style may have changed, then picks one by command, window
 * state, press and mouse. A left press opens the system menu at once, while other commands wait
 * for a release over the button and go through runCaptionCommand, which AnimateObject shares.
 * Commands and handlers may delete the button, so the code checks for that before it goes on.
 */
#include "skin/forms/objects/CaptionButton.h"

#include "skin/data/ObjectData.h"
#include "skin/graphics/Bitmap.h"

namespace skin {

namespace {

// The hot and pressed looks of the default buttons: a frame with a light or a deeper tint
// inside (colours as 0xRRGGBB).
constexpr Color hotFrameColor = 0xFF3B6BB7;
constexpr Color hotFillColor = 0xFFC1D4F3;
constexpr Color downFillColor = 0xFFA2BCE4;

// An empty rectangle means the skin gives no such look, and the current one stays. A skin with
// just a normal office look therefore keeps its usual hot and pressed looks.
void replaceWhereGiven(tk::Rect& rect, const tk::Rect& office)
{
    if (!office.isEmpty())
        rect = office;
}

} // namespace

// m_stored and m_storedRestore hold the looks as loaded, and chooseLooks starts from them, so
// replacing the looks in use loses nothing.
CaptionButton::CaptionButton(ObjectHost& host, const StdButtonObjectData& data)
    : SkinButtonObject(host, &data)
    , m_skinSupport(true)
    , m_restoreHint(data.restoreHint)
    , m_ownHint(data.hint)
    , m_restore { data.restoreRect, data.restoreActiveRect, data.restoreDownRect, data.restoreInactiveRect }
    , m_stored { data.skinRect, data.activeSkinRect, data.downRect, data.inactiveSkinRect }
    , m_storedRestore(m_restore)
    , m_office { data.officeRect, data.officeActiveRect, data.officeDownRect, data.officeInactiveRect }
    , m_officeRestore { data.officeRestoreRect, data.officeRestoreActiveRect, data.officeRestoreDownRect,
        data.officeRestoreInactiveRect }
{
    frame().command = data.command;
    // The hot look is kept empty when the skin lacks the picture of the states.
    m_stored.active = m_activeSkinRect;
    // Both arrays are indexed by the ButtonState value, the same index alphaImage reads them with.
    for (size_t i = 0; i < m_alphaImages.size(); ++i) {
        m_alphaImages[i] = data.alphaImage(static_cast<ButtonState>(i));
        m_restoreAlphaImages[i] = data.restoreAlphaImage(static_cast<ButtonState>(i));
    }
}

CaptionButton::CaptionButton(ObjectHost& host, FrameButton button)
    : SkinButtonObject(host, nullptr)
{
    frame() = std::move(button);
    // Without a picture the looks are the default look's; the one-pixel rectangles only mark
    // that the button has a hot and a pressed state.
    m_skinRect = m_activeSkinRect = m_downRect = { 0, 0, 1, 1 };
    // The inactive look is left empty, which the drawing code takes as having none.
    m_stored = { m_skinRect, m_activeSkinRect, m_downRect, {} };
}

void CaptionButton::setHints(std::string hint, std::string restoreHint)
{
    // Copies the text before the move below empties it.
    setHint(hint);
    m_ownHint = std::move(hint);
    m_restoreHint = std::move(restoreHint);
}

bool CaptionButton::isIconButton() const
{
    // Such a button shows the form's small icon in place of the skin's picture, and so takes no
    // pressed look, glow or morph.
    return command() == StdCommand::SysMenu && host().showIcon() && skinRectInActivePicture();
}

// Differs from commandInRestoreState in one case: a minimized main form does not count as being in
// the restore state here. Painting uses this test, while the hint and the animated objects use the
// other.
bool CaptionButton::inRestoreState() const
{
    switch (command()) {
    case StdCommand::Maximize:
        return host().windowState() == FormWindowState::Maximized;
    case StdCommand::Minimize:
        return host().windowState() == FormWindowState::Minimized && !host().isMainForm();
    case StdCommand::RollUp:
        return host().rolledUp();
    default:
        return false;
    }
}

CaptionGlyph CaptionButton::glyph() const
{
    switch (command()) {
    case StdCommand::Close:
        return CaptionGlyph::Close;
    case StdCommand::Maximize:
        // The glyph shows what a click would do, so a maximized form gets the restore sign.
        return host().windowState() == FormWindowState::Maximized ? CaptionGlyph::Restore : CaptionGlyph::Maximize;
    case StdCommand::Minimize:
        return host().windowState() == FormWindowState::Minimized ? CaptionGlyph::Restore : CaptionGlyph::Minimize;
    case StdCommand::SysMenu:
        return CaptionGlyph::SysMenu;
    case StdCommand::RollUp:
        return host().rolledUp() ? CaptionGlyph::RollDown : CaptionGlyph::RollUp;
    case StdCommand::MinimizeToTray:
        return CaptionGlyph::Tray;
    case StdCommand::Default:
        break;
    }
    return CaptionGlyph::None;
}

void CaptionButton::reset()
{
    setMouseIn(false);
    setHot(false);
    setDown(false);
    setMorphFactor(0);
}

// Rebuilds the looks from the stored ones on each call, so office looks vanish again once the host
// leaves that caption style. It must run before anything reads m_restore or the four rectangles
// for painting.
void CaptionButton::chooseLooks()
{
    Looks looks = m_stored;
    m_restore = m_storedRestore;
    if (host().officeCaption() && !host().canDrawAppMenuCaption()) {
        replaceWhereGiven(looks.normal, m_office.normal);
        replaceWhereGiven(looks.active, m_office.active);
        replaceWhereGiven(looks.down, m_office.down);
        replaceWhereGiven(looks.inactive, m_office.inactive);
        replaceWhereGiven(m_restore.normal, m_officeRestore.normal);
        replaceWhereGiven(m_restore.active, m_officeRestore.active);
        replaceWhereGiven(m_restore.down, m_officeRestore.down);
        replaceWhereGiven(m_restore.inactive, m_officeRestore.inactive);
    }
    m_skinRect = looks.normal;
    m_activeSkinRect = looks.active;
    m_downRect = looks.down;
    m_inactiveSkinRect = looks.inactive;
}

void CaptionButton::defaultDraw(Bitmap& target, int dx, int dy)
{
    const tk::Rect place = placed(dx, dy);
    if (command() == StdCommand::SysMenu && host().showIcon()) {
        host().drawSmallIcon(target, place.left, place.top);
        return;
    }
    // Checked before a bitmap of this size is created; a place that does not fit is not drawn.
    if (!fitsObjectBitmap(place))
        return;
    Bitmap look;
    look.setSize(place.width(), place.height());
    const tk::Rect whole { 0, 0, place.width(), place.height() };
    // The system-menu button stays pressed while its menu is open, wherever the mouse is.
    const bool pressed = isDown() && (isMouseIn() || command() == StdCommand::SysMenu);
    if (pressed || isHot()) {
        // The whole area takes the frame colour and the fill leaves one pixel at each side: a 20
        // by 18 button is filled from 1, 1 to 19, 17.
        look.clear(hotFrameColor);
        look.fillRect({ 1, 1, whole.right - 1, whole.bottom - 1 }, pressed ? downFillColor : hotFillColor);
    } else {
        look.clear(toolkitColorToColor(tk::colors::BtnFace, 255));
    }
    const tk::Color glyphColor = isEnabled() ? tk::colors::BtnText : tk::colors::BtnShadow;
    // The offsets place the glyph around the middle: in a 20 by 18 button it starts at 20 / 2 - 5
    // = 5 and 18 / 2 - 4 = 5.
    if (const CaptionGlyph shown = glyph(); shown != CaptionGlyph::None)
        host().drawCaptionGlyph(look, shown, whole.right / 2 - 5, whole.bottom / 2 - 4, glyphColor);
    look.draw(target, place.left, place.top);
}

// Tries the cases from the most special to the plainest: default look, no skin, hidden by the
// application menu, icon, disabled or inactive, normal state, restore state. The first that fits
// ends the paint.
void CaptionButton::draw(Bitmap& target, bool update, int dx, int dy)
{
    if (!m_skinSupport) {
        defaultDraw(target, dx, dy);
        return;
    }
    chooseLooks();
    if (!skin())
        return;
    // The buttons that start left of the offset give way to the application menu's caption.
    if (host().canDrawAppMenuCaption() && rect().left < host().appMenuCaptionOffset())
        return;
    if (isIconButton()) {
        host().drawSmallIcon(target, placed(dx, dy).left, placed(dx, dy).top);
        setMorphFactor(0);
        return;
    }
    const bool restore = inRestoreState();
    // An inactive form sends the button to the base class only if the skin has an inactive look
    // and the button is not in its restore state, which has an inactive look of its own below.
    if (!isEnabled() || !(host().formActive() || m_inactiveSkinRect.isEmpty() || restore)) {
        SkinButtonObject::draw(target, update, dx, dy);
        return;
    }
    if (!restore || m_restore.normal.isEmpty()) {
        // The system-menu button keeps its pressed look while down, even with the mouse elsewhere,
        // because its menu may still be open.
        if (isDown() && !m_downRect.isEmpty() && command() == StdCommand::SysMenu)
            copyLook(target, activePicture(), m_downRect, dx, dy);
        else
            SkinButtonObject::draw(target, update, dx, dy);
        return;
    }
    // The inactive look wins over the pressed one, and a missing look falls through to the next
    // case. The last one hands the normal and hot restore looks to drawLooks.
    if (!host().formActive() && !m_restore.inactive.isEmpty())
        copyLook(target, activePicture(), m_restore.inactive, dx, dy);
    else if (isDown() && isMouseIn() && !m_restore.down.isEmpty())
        copyLook(target, activePicture(), m_restore.down, dx, dy);
    else
        drawLooks(target, update, dx, dy, m_restore.normal, true, m_restore.active, {});
}

// Expects chooseLooks to have run, since it tests the rectangles in use. The result may be null,
// and drawAlpha then draws nothing.
const Bitmap* CaptionButton::alphaImage() const
{
    const bool restore = inRestoreState();
    const auto pick = [&](ButtonState state) {
        const size_t i = static_cast<size_t>(state);
        // Falls back state by state: a skin with a restore image for the normal state alone still
        // shows its usual pressed image on a maximized form.
        return restore && m_restoreAlphaImages[i] ? m_restoreAlphaImages[i] : m_alphaImages[i];
    };
    if (host().formActive() || m_inactiveSkinRect.isEmpty()) {
        // In contrast to draw, an inactive look is needed here before the inactive image is
        // picked; without one an inactive form's button shows press and hover as usual.
        if (isDown() && !m_downRect.isEmpty() && (isMouseIn() || command() == StdCommand::SysMenu))
            return pick(ButtonState::Down);
        if (isMouseIn() && !m_activeSkinRect.isEmpty())
            return pick(ButtonState::Active);
        return pick(ButtonState::Normal);
    }
    return pick(ButtonState::Inactive);
}

void CaptionButton::drawAlpha(Bitmap& target, int dx, int dy)
{
    const tk::Rect place = placed(dx, dy);
    const int x = place.left;
    const int y = place.top;
    if (command() == StdCommand::SysMenu && host().showIcon()) {
        if (host().isAlphaIcon()) {
            host().drawSmallIcon(target, x, y);
            return;
        }
        // An icon without alpha is drawn on the key colour, which stays out of the image;
        // what the icon covers becomes opaque.
        const tk::Size size = host().smallIconSize();
        // The icon's size comes from the host, so it is checked before a bitmap is made from it.
        if (!fitsObjectBitmap({ 0, 0, size.width, size.height }))
            return;
        Bitmap icon;
        icon.setSize(size.width, size.height);
        icon.clear(KeyColor);
        host().drawSmallIcon(icon, 0, 0);
        icon.setAlpha(255);
        icon.setTransparent(true);
        icon.draw(target, x, y);
        return;
    }
    // The images belong to the skin's descriptions: none once the store is emptied.
    if (!skin())
        return;
    // alphaImage reads the rectangles this sets, so the order matters.
    chooseLooks();
    if (const Bitmap* image = alphaImage())
        image->draw(target, place, { 0, 0, image->width(), image->height() });
}

// The whole rectangle of an icon button takes the mouse, as the skin's mask describes a picture
// that is not shown.
bool CaptionButton::ptInMask(int x, int y) const
{
    if (m_skinSupport && isIconButton())
        return true;
    return SkinButtonObject::ptInMask(x, y);
}

void CaptionButton::showLayer()
{
    if (!isIconButton())
        SkinButtonObject::showLayer();
}

void CaptionButton::hideLayer()
{
    if (!isIconButton())
        SkinButtonObject::hideLayer();
}

bool CaptionButton::canMorph() const
{
    return !isIconButton() && SkinButtonObject::canMorph();
}

void CaptionButton::mouseEnter()
{
    // Chosen on entry because the window state may have changed since the last time. An empty
    // restore hint falls back to the button's own, and icon buttons get a hint too.
    if (command() != StdCommand::Default) {
        const bool restore = commandInRestoreState(host(), command());
        setHint(restore && !m_restoreHint.empty() ? m_restoreHint : m_ownHint);
    }
    if (!isIconButton())
        SkinButtonObject::mouseEnter();
}

void CaptionButton::mouseLeave()
{
    if (!isIconButton())
        SkinButtonObject::mouseLeave();
}

void CaptionButton::mouseDown(int, int, MouseButton button)
{
    // A second press while the button is down is ignored, so an open menu is not opened again by
    // it.
    if (!isEnabled() || button != MouseButton::Left || isDown())
        return;
    const tk::ComponentWatch<SkinObject> alive(this);
    // The press may repaint and raise events, hence the check of the watch right after it.
    if (!isIconButton())
        setDownState(true);
    if (!alive || command() != StdCommand::SysMenu)
        return;
    // The menu opens on the press, under the button.
    setMenuItem(host().systemMenuItems());
    // The host's own menu is preferred; without one the system menu is opened and its answer
    // recorded, unless the button was deleted meanwhile.
    if (menuItem()) {
        popupObjectMenu();
        return;
    }
    const bool open = host().popupSystemMenu(screenRect());
    if (alive)
        setMenuOpen(open);
}

void CaptionButton::mouseUp(int x, int y, MouseButton button)
{
    // Only a press on the button runs its command, when released over it.
    const bool runs = isEnabled() && isHot() && isDown() && button == MouseButton::Left;
    // The release's and the command's handlers may delete the button with its form.
    const tk::ComponentWatch<SkinObject> alive(this);
    if (command() == StdCommand::Close) {
        // The button comes up before the command, which may close the form and delete it.
        SkinButtonObject::mouseUp(x, y, button);
        // runs was worked out before the release, which changes the state it depends on.
        if (alive && runs)
            doCommand();
        return;
    }
    // Here the command comes first and the button is released after it, if it still exists.
    if (runs)
        doCommand();
    if (alive && !isIconButton())
        SkinButtonObject::mouseUp(x, y, button);
}

void CaptionButton::doubleClick()
{
    if (command() == StdCommand::SysMenu)
        host().closeForm();
}

void CaptionButton::doCommand()
{
    // The system menu opened on the press; a button without a standard command raises only
    // the object events.
    runCaptionCommand(*this, command(), true);
}

// Compares the plain window state, so a minimized main form counts as well. Commands without a
// second state give false.
bool commandInRestoreState(const ObjectHost& host, StdCommand command)
{
    switch (command) {
    case StdCommand::Maximize:
        return host.windowState() == FormWindowState::Maximized;
    case StdCommand::Minimize:
        return host.windowState() == FormWindowState::Minimized;
    case StdCommand::RollUp:
        return host.rolledUp();
    default:
        return false;
    }
}

// Runs a standard command for any skin object; hideGlow says whether the button's layer is hidden
// before the window changes its state. System menu and default do nothing here, because their
// callers handle them.
void runCaptionCommand(SkinObject& button, StdCommand command, bool hideGlow)
{
    // Taken while the button surely exists. Once the watch is empty the host may be gone too, so
    // this reference must not be used then.
    ObjectHost& owner = button.host();
    // The hot object lets the mouse go first, and its leave handler may delete the button and
    // its host (a new skin, or the form with its controller).
    const tk::ComponentWatch<SkinObject> alive(&button);
    // Rolling up keeps the hot object, while closing, resizing and minimizing release it first.
    if (command != StdCommand::RollUp && command != StdCommand::SysMenu && command != StdCommand::Default)
        owner.releaseActiveObject();
    if (!alive)
        return;
    const auto hide = [&] {
        if (hideGlow)
            button.hideLayer();
    };
    switch (command) {
    case StdCommand::Close:
        owner.closeForm();
        break;
    case StdCommand::Maximize:
        // Done before the state change, which may delete the button; nothing touches the button
        // after the command.
        hide();
        // Toggles: a maximized form returns to normal, and a form in another state, minimized
        // included, is maximized.
        owner.setWindowState(owner.windowState() == FormWindowState::Maximized ? FormWindowState::Normal
                                                                                : FormWindowState::Maximized);
        break;
    case StdCommand::Minimize:
        // With this option the form goes to the tray and its window state is not set here.
        if (owner.alwaysMinimizeToTray()) {
            owner.minimizeToTray();
        } else {
            hide();
            owner.setWindowState(owner.windowState() == FormWindowState::Minimized ? FormWindowState::Normal
                                                                                    : FormWindowState::Minimized);
        }
        break;
    case StdCommand::RollUp:
        owner.setRolledUp(!owner.rolledUp());
        break;
    case StdCommand::MinimizeToTray:
        owner.minimizeToTray();
        break;
    case StdCommand::SysMenu:
    case StdCommand::Default:
        break;
    }
}

} // namespace skin
