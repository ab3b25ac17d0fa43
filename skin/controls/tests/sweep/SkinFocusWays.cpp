// The focus coming into the skinned controls and leaving them. The toolkit's ways reach them;
// the controls that take the focus at a press (the buttons, the check box, a focusable scroll
// bar, the slider) add the press, and the framed edit adds its window made again for the skin
// while it has the focus. Each of these classes has focus code of its own, so each runs every
// way of its own.

#include "SkinSweep.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSlider.h"

#include "ScreenInput.h"

#include <utility>

namespace skin::sweep {

void addSkinFocusWays(Sweep& sweep)
{
    const Way press { "Click", [](Scene& scene) { clickAt(raiserPoint(scene)); }, focusSibling };
    const Way accelerator { "Accelerator", [](Scene&) { testsupport::pressKey('G', { VK_MENU }); }, focusSibling };
    for (const tk::ClassInfo* pressed : { &SkinButton::staticClassInfo(), &SkinCheckRadioBox::staticClassInfo() }) {
        ownWays(sweep, *pressed, "OnEnter", {}, { press, accelerator });
        ownWays(sweep, *pressed, "OnExit", {}, {});
    }
    for (const tk::ClassInfo* pressed : { &SkinScrollBar::staticClassInfo(), &SkinSlider::staticClassInfo() })
        ownWays(sweep, *pressed, "OnExit", {}, {});
    // The focus a press gives the bar runs OnEnter in the window procedure of the focus change,
    // where a failing handler's exception ends: the press goes on only while the bar is there.
    ownWays(sweep, SkinScrollBar::staticClassInfo(), "OnEnter", {}, { press, withFailingHandler(press) });
    // The slider's thumb takes the focus at a press of its own, before it is held.
    const auto thumbPoint = [](Scene& scene) {
        const auto& slider = scene.raiserAs<SkinSlider>();
        const tk::Rect thumb = slider.thumbRect();
        return screenPoint(slider, { (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2 });
    };
    const auto pressThumb = [thumbPoint](Scene& scene) { clickAt(thumbPoint(scene)); };
    // The sibling the focus leaves takes it back the first time: the press's focus does not
    // stick, and the thumb's own, which follows, runs OnEnter.
    const auto siblingTakesFocusBackOnce = [](Scene& scene) {
        focusSibling(scene);
        tk::WinControl* sibling = &scene.sibling();
        sibling->onExit = [sibling, takenBack = false](tk::Persistent*) mutable {
            if (!std::exchange(takenBack, true))
                sibling->setFocus();
        };
    };
    ownWays(sweep, SkinSlider::staticClassInfo(), "OnEnter", {}, {
        press,
        { "PressThumb", pressThumb, focusSibling },
        { "PressThumbFocusTakenBackOnce", pressThumb, siblingTakesFocusBackOnce },
    });
    const auto edit = [](Scene& scene) -> SkinCustomEdit& { return scene.raiserAs<SkinCustomEdit>(); };
    const auto attachStore = [edit](Scene& scene) { edit(scene).setSkinData(storeOf(scene)); };
    ownWays(sweep, SkinCustomEdit::staticClassInfo(), "OnEnter", {}, {});
    ownWays(sweep, SkinCustomEdit::staticClassInfo(), "OnExit", {}, { { "SetSkinData", attachStore, focusRaiser } });
    const auto detachStore = [edit](Scene& scene) { edit(scene).setSkinData(nullptr); };
    const auto fillHeight = [edit](Scene& scene) { edit(scene).setAlign(tk::Align::Left); };
    ownWays(sweep, SkinCustomEdit::staticClassInfo(), "OnResize", {}, {
        { "SetSkinData", attachStore, detachStore },
        // Detached, the edit takes its default font, whose change sizes it to that font.
        { "DetachSkinData", detachStore },
        // One that fills its parent's height keeps it through the font's change; its default
        // width, else the height of its default look, sizes it after the change.
        { "DetachSkinDataFillingHeight", detachStore, fillHeight },
        { "DetachSkinDataToDefaultWidth", detachStore,
            [edit, fillHeight](Scene& scene) {
                fillHeight(scene);
                edit(scene).setDefaultWidth(150);
            } },
    });
}

} // namespace skin::sweep
