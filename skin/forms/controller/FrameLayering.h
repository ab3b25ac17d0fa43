#pragma once
// The form controller's part for its skin's layered border: whether the form may show it now,
// whether it fades in in place of the form, the form's bounds kept across a skin change or a
// change of the border (the outer bounds while a full border shows) and the form's place once
// the change is done, the store's switches of its layered borders and their blur, and the
// smart effects, during which the border waits.

#include "skin/forms/border/LayeredFrameRules.h"
#include "toolkit/gui/Control.h"

namespace skin {

class FormController;

class FrameLayering {
public:
    explicit FrameLayering(FormController& controller);

    // Whether the form may show the skin's layered border now.
    bool canUseLayeredBorder() const;
    // Whether the border fades in while the form itself shows at once.
    bool isLayerFrameFadeIn() const;
    bool smartEffectsShow() const { return m_smartEffects; }
    // The form is visible, or on its way back from the tray: its border shows with it.
    bool formShowing() const;

    // Keeps the form's bounds before a change of its skin or border.
    void saveBounds();
    // Puts the form where the kept bounds say, once; nothing when none were kept.
    void restoreBoundsAfterLayer();

    // The form was shown: a border that does not fade in with it shows now.
    void formShown();

    // The frame's store turned its layered borders on or off, or their blur.
    void layeredBordersChanged();
    void aeroBlurChanged();

    // The smart effects' start and end.
    bool handleMessage(tk::Message& message);

private:
    FormController& m_controller;
    SavedFormBounds m_saved;
    bool m_smartEffects { false };
};

} // namespace skin
