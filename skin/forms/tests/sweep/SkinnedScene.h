#pragma once
// What the forms' sweep gives every case: its form is a skinned form, with a form controller and
// a skin data store of its own, loaded with the frame objects' skin (a frame with caption buttons,
// a user object and a button of no command, and menus), linked to the controller and to a raiser
// that draws from a store. The controller and the store are targets a handler may delete; after
// a case, a controller or raiser left behind a deleted store holds no skin data.

#include "Scene.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Rect.h"

#include <string>

#include <windows.h>

namespace skin {
class FormController;
class SkinData;
} // namespace skin

namespace skin::sweep {

using tk::sweep::Scene;

// The furnishing: the controller on the case's form and the store linked to it.
void furnishSkinnedForm(Scene& scene);
// The check: what was left behind a deleted store holds no skin data.
void expectStoreLetGo(Scene& scene);

// Placements on an MDI child of the program's main form: its controller as the raiser, or the
// child itself.
void placeMdiChildController(Scene& scene, const tk::ClassInfo& info);
void placeMdiChildForm(Scene& scene, const tk::ClassInfo& info);
// A controller for the program's main form (its buttons of the system kept), which the case
// deletes; the second also makes it a target of the case (named MainController).
FormController& addMainController(Scene& scene);
FormController& addMainControllerTarget(Scene& scene);
// A controller for the program's main form skinned from the case's store; the second adds it as a
// target of its own (named MainController).
FormController& addSkinnedMainController(Scene& scene);
void addSkinnedMainControllerTarget(Scene& scene);
// Placements of an MDI child with a controller beside a controller of the program's main form,
// skinned from the case's store: the main form's controller as the raiser; or the controller of a
// second MDI child, which is the raiser's parent, the main form's controller a target too.
void placeMainControllerOverMdiChild(Scene& scene, const tk::ClassInfo& info);
void placeOtherMdiChildController(Scene& scene, const tk::ClassInfo& info);
// The MDI child's controller as the raiser under a controller of the program's main form, a
// target (MainController).
void placeMdiChildUnderMainController(Scene& scene, const tk::ClassInfo& info);

// The controller of the case's form; null once it went.
FormController* controllerOf(const Scene& scene);
// The store the furnishing made; null once it went.
SkinData* storeOf(const Scene& scene);
// The store, linked to a raiser that draws from one.
void linkStore(Scene& scene, tk::Component& raiser);

// A point of the case's form's window (window coordinates) on the screen.
POINT screenOfFrame(const Scene& scene, tk::Point windowPoint);
// The middle of the frame object named idName (a caption button's name, "caption", "pad") on
// the screen.
POINT objectCentre(const Scene& scene, const std::string& idName);
// The same on a full layered border, whose top window carries the frame's objects.
POINT borderObjectCentre(const Scene& scene, const std::string& idName);
// The middle of the case's form's client area on the screen.
POINT clientCentre(const Scene& scene);

} // namespace skin::sweep
