#pragma once
// An animated object of a skinned frame: a strip of frames side by side in one of the skin's
// pictures, played forwards while the mouse is over it and backwards when it leaves, or
// cycled on demand (start, stop). As a button (buttonStyle) it runs a caption command like a
// caption button, with looks of its own for the restore state, and may pop up a menu. The
// controller's 25-ms animation timer steps it (changeFrame) while it plays. A skin that gives
// it no frames (a frame count of 0 or less) shows its first look and never plays.

#include "skin/forms/objects/SkinObject.h"

#include <functional>
#include <string>

namespace skin {

struct AnimateObjectData;

class AnimateObject : public SkinObject {
public:
    AnimateObject(ObjectHost& host, const AnimateObjectData& data);

    StdCommand command() const { return frame().command; }
    bool buttonStyle() const { return m_buttonStyle; }
    bool cycle() const { return m_cycle; }
    int countFrames() const { return m_countFrames; }
    int timerInterval() const { return m_timerInterval; }
    // The frame shown, 1 to countFrames().
    int currentFrame() const { return m_frame; }
    bool playsForwards() const { return m_increment; }
    bool isDown() const { return m_down; }
    bool menuTracking() const { return m_menuTracking; }
    tk::MenuItem* menuItem() const { return m_menuItem; }
    void setMenuItem(tk::MenuItem* item) { m_menuItem = item; }
    void setPopupUp(bool up) { m_popupUp = up; }
    const tk::Rect& downSkinRect() const { return m_downSkinRect; }
    const std::string& restoreHint() const { return m_restoreHint; }
    // The hint of the object and the one it shows in the restore state.
    void setHints(std::string hint, std::string restoreHint);

    // Whether the object has frames to play.
    bool animates() const { return m_countFrames > 0; }
    // Whether the timer steps it now: playing and not held in its pressed look.
    bool steps() const { return isHot() && !(m_down && !m_downSkinRect.isEmpty()); }
    // One tick of 25 ms: the next frame once the interval has gathered.
    void changeFrame();
    // Plays from the first frame; stops on the first frame.
    void start();
    void stop();
    void goToFrame(int frame);
    void doCommand();
    void popupObjectMenu();
    // The menu the object opened has closed: the frames play back to the first.
    void menuClosed();
    // No longer under the mouse, on the first frame.
    void reset();

    void draw(Bitmap& target, bool update, int dx = 0, int dy = 0) override;
    void doubleClick() override;
    void mouseDown(int x, int y, MouseButton button) override;
    void mouseUp(int x, int y, MouseButton button) override;
    void mouseEnter() override;
    void mouseLeave() override;

protected:
    bool glowInMenuLayer() const override { return m_menuItem != nullptr; }

private:
    // Plays (or repaints, while held in the pressed look) after the mouse came or went.
    void play(bool forwards);
    // Opens a menu by popup, which answers whether it opened, and tracks it while it shows.
    void trackMenu(const std::function<bool()>& popup);

    int m_frame { 1 };
    int m_inc { 25 };
    int m_timerInterval { 25 };
    int m_countFrames { 1 };
    bool m_cycle { false };
    bool m_buttonStyle { false };
    bool m_increment { true };
    bool m_down { false };
    bool m_menuTracking { false };
    bool m_popupUp { false };
    tk::MenuItem* m_menuItem { nullptr };
    tk::Rect m_downSkinRect;
    tk::Rect m_restoreRect;
    tk::Rect m_restoreActiveRect;
    tk::Rect m_restoreInactiveRect;
    tk::Rect m_restoreDownRect;
    std::string m_restoreHint;
    std::string m_ownHint;
};

} // namespace skin
