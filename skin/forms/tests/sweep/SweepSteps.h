#pragma once
// Steps that the forms' ways share: another window taking the activation by a click or from the
// system, the case's form coming back to the front, a modal form shown over it and closed, the
// store loaded again and telling every form, a key pressed and the left button let go, and the
// caption's quick buttons.

#include "SkinnedScene.h"

#include <functional>
#include <initializer_list>

namespace skin {
class QuickButtonItem;
} // namespace skin

namespace skin::sweep {

// The program's main form comes to the front, as the system brings it (the pointer stays).
void bringHostForward(Scene& scene);
// A click into the program's main form (its MDI client window).
void clickHost(Scene& scene);
// The case's form comes to the front again and waits until it is active.
void activateForm(Scene& scene);
// A modal form shows over the case's form and closes after the milliseconds given.
void showModalForm(Scene& scene, int closeAfter);
// The controller draws the frame, or leaves it to the system (a new window for the form); the
// second keeps the form active with the system's frame, as a way starts from it.
void setSkinnable(Scene& scene, bool skinnable);
void systemFrameActive(Scene& scene);
// The controller maximizes the form, and what that causes is handled.
void maximized(Scene& scene);
// The controller leaves the minimizing to the system, which minimizes the form.
void systemMinimized(Scene& scene);
// The pointer rests on the point, then clicks there (twice for a double click): the skinned
// frame's objects, the menu bar's items and the menus' levels follow the pointer before they
// take a press.
void hoverAndClick(POINT screen, int clicks = 1);
// The pointer off every object of the frame (in the form's client area), once the frame knows.
void pointerOffObjects(Scene& scene);
// A way's raising step: a click (or a double click) on the frame object named idName.
std::function<void(Scene&)> clickObject(const char* idName, int clicks = 1);
// The store loads its skin again and tells every form (before, during and after the change).
void reloadStore(Scene& scene);
// The store takes a skin whose objects repaint the frame of their own: the user object ("pad")
// as the pointer comes and goes, the animation ("lamp") as a button pressed and released, and
// the caption as it animates; its minimize button opens the system menu; telling every form.
void loadLivelyObjectsSkin(Scene& scene);
// In the lively skin, the pointer rests on the animation acting as a button until the frames it
// played as the pointer came have run out, so that nothing paints until the way acts.
void pointerOnPlayedButtonAnimation(Scene& scene);
// The store takes a skin whose layer frame is a full border, telling every form: the frame, its
// caption among its objects, shows in the border's windows around the form; the second waits
// until it shows.
void loadFullBorderSkin(Scene& scene);
void fullLayeredBorder(Scene& scene);
// The form under a full layered border, and then the store's layered borders switched off.
void layeredBordersOff(Scene& scene);
// A click on the middle of the full border's top window, its caption.
void clickBorderCaption(Scene& scene);
// A key pressed (with the modifiers held), and the left button let go, each with what it causes
// handled.
void pressKey(WORD key, std::initializer_list<WORD> modifiers = {});
void releaseButton(Scene& scene);
// A quick button added to the caption, drawn from the controller's image strip, and laid out on
// the frame; the middle of the quick button of that index on the screen.
QuickButtonItem& addQuickButton(Scene& scene);
POINT quickButtonCentre(const Scene& scene, int index = 0);
// A point of the caption on the screen that no other object covers, away from its quick buttons.
POINT captionAwayFromQuickButtons(const Scene& scene);

} // namespace skin::sweep
