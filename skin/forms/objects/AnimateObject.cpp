/*
 * Plays a strip of equally wide frames, steered by a frame number, a direction, the hot flag, a
 * pressed flag and a menu flag. Mouse enter and leave set the direction and ask the host for its
 * timer; the ticks come back through changeFrame, which repaints by goToFrame until an end of the
 * strip clears the hot flag. While a menu is tracked, enter and leave do not touch the animation,
 * and menuClosed winds the strip back afterwards. Calls into the host can run handlers that delete
 * the object, so several methods hold a watch and stop once it is empty.
 */
#include "skin/forms/objects/AnimateObject.h"

#include "skin/data/ObjectData.h"
#include "skin/forms/objects/CaptionButton.h"

#include <algorithm>
#include <cstdint>

namespace skin {

// The interval is raised to at least one timer tick, since changeFrame cannot step faster than it
// is called.
AnimateObject::AnimateObject(ObjectHost& host, const AnimateObjectData& data)
    : SkinObject(host, &data)
    , m_timerInterval(std::max(data.timerInterval, animationTick))
    , m_countFrames(data.countFrames)
    , m_cycle(data.cycle)
    , m_buttonStyle(data.buttonStyle)
    , m_downSkinRect(data.downSkinRect)
    , m_restoreRect(data.restoreRect)
    , m_restoreActiveRect(data.restoreActiveRect)
    , m_restoreInactiveRect(data.restoreInactiveRect)
    , m_restoreDownRect(data.restoreDownRect)
    , m_restoreHint(data.restoreHint)
    , m_ownHint(data.hint)
{
    frame().command = data.command;
}

void AnimateObject::setHints(std::string hint, std::string restoreHint)
{
    // Copies the text before the move below empties it; the restore hint is picked later, in
    // mouseEnter.
    setHint(hint);
    m_ownHint = std::move(hint);
    m_restoreHint = std::move(restoreHint);
}

void AnimateObject::changeFrame()
{
    // Clearing the hot flag makes steps() false, so a strip without frames asks for no more ticks.
    if (!animates()) {
        setHot(false);
        return;
    }
    // With an interval of 100 and a tick of 25, three ticks raise m_inc from 25 to 100 and the
    // fourth shows the next frame.
    if (m_inc < m_timerInterval) {
        m_inc += animationTick;
        return;
    }
    // The frame's repaint may run handlers that delete this object.
    const tk::ComponentWatch<SkinObject> alive(this);
    if (m_increment) {
        // Past the last frame is the first; a frame count at the end of the int range has no
        // frame after its last.
        goToFrame(m_frame >= m_countFrames ? 1 : m_frame + 1);
        // Tested after the step, so a one-shot strip of 3 frames goes 1, 2, 3 and rests on 3.
        if (alive && !m_cycle && m_frame == m_countFrames)
            setHot(false);
    } else {
        // From frame 1 this passes 0, which goToFrame turns into the last frame. Playing backwards
        // ends at frame 1 even for a cycling strip.
        goToFrame(m_frame - 1);
        if (alive && m_frame == 1)
            setHot(false);
    }
    if (alive)
        m_inc = animationTick;
}

void AnimateObject::goToFrame(int frame)
{
    // The direction decides which end wraps: forwards a number past the last frame gives 1,
    // backwards 0 or less gives the last frame.
    if (m_increment)
        m_frame = frame > m_countFrames ? 1 : frame;
    else
        m_frame = frame <= 0 ? std::max(m_countFrames, 1) : frame;
    host().drawSkinObject(*this);
}

void AnimateObject::start()
{
    m_inc = animationTick;
    m_frame = 1;
    if (!animates())
        return;
    setHot(true);
    host().startAnimateTimer();
}

void AnimateObject::stop()
{
    // The repaint in goToFrame may delete the object before the flags are set.
    const tk::ComponentWatch<SkinObject> alive(this);
    goToFrame(1);
    if (!alive)
        return;
    setHot(false);
    m_inc = animationTick;
}

void AnimateObject::reset()
{
    setMouseIn(false);
    setHot(false);
    m_frame = 1;
}

void AnimateObject::draw(Bitmap& target, bool, int dx, int dy)
{
    if (!skin())
        return;
    // The restore looks replace the normal ones as a set, but only when the skin gives a restore
    // strip.
    const bool restore = commandInRestoreState(host(), command()) && !m_restoreRect.isEmpty();
    const tk::Rect& first = restore ? m_restoreRect : skinRect();
    const tk::Rect& down = restore ? m_restoreDownRect : m_downSkinRect;
    const tk::Rect& inactive = restore ? m_restoreInactiveRect : inactiveSkinRect();
    const auto frameRect = [&](int frame) {
        // Computed in 64 bits so that a long strip cannot overflow int. A first frame at left 10
        // and 20 wide puts frame 3 at 10 + 20 * 2 = 50.
        const std::int64_t width = first.wideWidth();
        return tk::Rect::sized(first.left + width * (std::clamp(frame, 1, std::max(m_countFrames, 1)) - 1), first.top,
            width, first.wideHeight());
    };
    tk::Rect look;
    if (m_menuTracking) {
        if (!down.isEmpty()) {
            look = down;
        } else {
            // Without a pressed look the open menu is shown by the last frame, which is stored as
            // the current one.
            m_frame = std::max(m_countFrames, 1);
            look = frameRect(m_frame);
        }
    } else if (!host().formActive() && !inactive.isEmpty()) {
        look = inactive;
    } else if (m_down && isMouseIn() && !down.isEmpty()) {
        look = down;
    } else {
        look = frameRect(m_frame);
    }
    copyLook(target, activePicture(), look, dx, dy);
}

void AnimateObject::play(bool forwards)
{
    // The hot flag is set for leaving too, because the backward run also needs the timer to step
    // it.
    setHot(animates());
    m_increment = forwards;
    // A held pressed look or a strip without frames will not be stepped, so one repaint has to
    // show the change.
    if ((m_down && !m_downSkinRect.isEmpty()) || !animates())
        host().drawSkinObject(*this);
    else
        host().startAnimateTimer();
}

void AnimateObject::mouseEnter()
{
    if (command() != StdCommand::Default) {
        const bool restore = commandInRestoreState(host(), command());
        setHint(restore && !m_restoreHint.empty() ? m_restoreHint : m_ownHint);
    }
    setMouseIn(true);
    if (m_menuTracking)
        return;
    const tk::ComponentWatch<SkinObject> alive(this);
    if (m_buttonStyle)
        play(true);
    if (alive)
        host().objectMouseEnter(idName());
    if (alive)
        showLayer();
}

void AnimateObject::mouseLeave()
{
    // A leave without a matching enter is dropped, so the leave event is not raised twice.
    if (!isMouseIn())
        return;
    setMouseIn(false);
    if (m_menuTracking)
        return;
    const tk::ComponentWatch<SkinObject> alive(this);
    if (m_buttonStyle)
        play(false);
    if (alive)
        host().objectMouseLeave(idName());
    if (alive)
        hideLayer();
}

void AnimateObject::mouseDown(int x, int y, MouseButton button)
{
    // The handlers of the press and of the repaint may delete this object.
    const tk::ComponentWatch<SkinObject> alive(this);
    SkinObject::mouseDown(x, y, button);
    if (!alive || button != MouseButton::Left)
        return;
    if (!m_downSkinRect.isEmpty()) {
        // Moves to the last frame under the pressed look, so a later backward run starts from the
        // end of the strip.
        m_frame = std::max(m_countFrames, 1);
        m_down = true;
        host().drawSkinObject(*this);
    }
    if (alive && m_buttonStyle && command() == StdCommand::SysMenu && isMouseIn())
        doCommand();
}

void AnimateObject::mouseUp(int x, int y, MouseButton button)
{
    const tk::ComponentWatch<SkinObject> alive(this);
    SkinObject::mouseUp(x, y, button);
    // While a menu is tracked the pressed flag stays set; menuClosed clears it.
    if (!alive || m_menuTracking || button != MouseButton::Left)
        return;
    if (!m_downSkinRect.isEmpty()) {
        m_down = false;
        host().drawSkinObject(*this);
        if (!alive)
            return;
        // steps() was false while the pressed look was held, so the timer is asked for again.
        host().startAnimateTimer();
    }
    // Last: the command may close the form, and the object with it.
    if (m_buttonStyle && command() != StdCommand::SysMenu && isMouseIn())
        doCommand();
}

void AnimateObject::doubleClick()
{
    if (command() == StdCommand::SysMenu)
        host().closeForm();
}

void AnimateObject::doCommand()
{
    switch (command()) {
    case StdCommand::SysMenu:
        // Fetched anew on each press; null means the host has no item of its own and the system
        // menu is shown instead.
        m_menuItem = host().systemMenuItems();
        if (m_menuItem) {
            popupObjectMenu();
        } else {
            trackMenu([this] { return host().popupSystemMenu(screenRect()); });
        }
        break;
    case StdCommand::Default:
        if (m_menuItem)
            popupObjectMenu();
        break;
    default:
        runCaptionCommand(*this, command(), false);
        break;
    }
}

void AnimateObject::popupObjectMenu()
{
    if (!m_menuItem || !host().menuHasItems(*m_menuItem))
        return;
    host().hideObjectLayer(false);
    host().hideObjectLayer(true);
    if (isMouseIn())
        showLayer();
    trackMenu([this] { return host().popupObjectMenu(*this, *m_menuItem, screenRect(), m_popupUp); });
}

void AnimateObject::trackMenu(const std::function<bool()>& popup)
{
    // Set before the menu opens, so that paints and mouse messages handled meanwhile already see
    // it; the popup's answer then replaces it.
    m_menuTracking = true;
    // The messages handled while the menu opens may delete this object.
    const tk::ComponentWatch<SkinObject> alive(this);
    const bool open = popup();
    if (alive)
        m_menuTracking = open;
}

void AnimateObject::menuClosed()
{
    setHot(animates());
    // Starts the backward run at the last frame, so 4 frames play 3, 2, 1 and stop.
    m_frame = std::max(m_countFrames, 1);
    m_down = false;
    m_menuTracking = false;
    m_increment = false;
    host().startAnimateTimer();
}

} // namespace skin
