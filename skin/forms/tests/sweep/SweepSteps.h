#pragma once
// Steps that the forms' ways share: another window taking the activation by a click or from the
// system, the case's form coming back to the front, a modal form shown over it and closed, the
// store loaded again and telling every form.

#include "SkinnedScene.h"

namespace skin::sweep {

// The program's main form comes to the front, as the system brings it (the pointer stays).
void activateHost(Scene& scene);
// A click on the program's main form.
void clickHost(Scene& scene);
// The case's form comes to the front again and waits until it is active.
void activateForm(Scene& scene);
// A modal form shows over the case's form and closes after the milliseconds given.
void showModalForm(Scene& scene, int closeAfter);
// The store loads its skin again and tells every form (before, during and after the change).
void reloadStore(Scene& scene);

} // namespace skin::sweep
