#pragma once
// The form controller's part that follows the skin data stores' change messages and relays
// them to the skinned controls on the form: before a store changes its skin they prepare, and
// the frame stops painting; once it changed they follow it, and the frame takes the store's
// skin (or none) again. Controls follow whichever store they use; the frame follows only its
// own.

#include "toolkit/gui/Control.h"

namespace skin {

class FormController;
class SkinData;

class SkinChangeRelay {
public:
    explicit SkinChangeRelay(FormController& controller);

    // The skinned controls on the form that use the store (every one for null) prepare for
    // its change, and follow it.
    void beforeChangeSkinControls(SkinData* store);
    void changeSkinControls(SkinData* store);
    // The frame waits between its store's before-change and change messages.
    bool stopPainting() const { return m_stopPainting; }
    // The store went during its change, whose end will not come: the frame paints again.
    void storeDeleted() { m_stopPainting = false; }

    // The stores' change messages.
    bool handleMessage(tk::Message& message);

private:
    void relay(UINT message, SkinData* store);

    FormController& m_controller;
    bool m_stopPainting { false };
};

} // namespace skin
