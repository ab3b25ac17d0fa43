#pragma once
// What the skinned controls' sweep shares between its files: the scene's skin data store, the
// parts of the sweep each file adds, and how a library's ways extend those of a base class.

#include "Input.h"
#include "Sweep.h"
#include "WayHelpers.h"

#include "skin/data/SkinData.h"

#include <string>
#include <vector>

namespace skin::sweep {

// The toolkit's sweep and its helpers for ways (where the mouse goes, the focus, the raiser).
using namespace tk::sweep;

// Loads the project's test skin into a store, made once for the whole sweep.
void loadTestSkin(SkinData& store);
// The store on the scene's form that its raiser draws from, null once it was deleted.
SkinData* storeOf(const Scene& scene);
// Attaches the store to a component that draws from one; false for one that does not.
bool linkStore(tk::Component& component, SkinData* store);
// A component the placement made beside the raiser, owned by the form and found by its name.
template <typename T>
T& partOf(const Scene& scene, const char* name)
{
    return dynamic_cast<T&>(*scene.form()->findComponent(name));
}

// A second member of the raiser's group (index 1) beside it in the panel, owned by the form and
// named groupSibling: a program's call on it walks the group, and the raiser's handlers run from
// within the walk.
inline constexpr const char* groupSibling = "GroupSibling";
template <typename T>
T& addGroupSibling(Scene& scene)
{
    scene.raiserAs<T>().setGroupIndex(1);
    auto* other = new T(scene.form());
    other->setName(groupSibling);
    other->setParent(&scene.panel());
    other->setBounds(240, 120, 90, 30);
    other->setGroupIndex(1);
    other->handleNeeded();
    return *other;
}

// The ways the class's base has for the event (the toolkit's and those added before) but those
// named in `dropped` (paths the class does not take: Enter clicks a focused button and raises no
// key event), then `more`, as the class's own ways for it.
void ownWays(Sweep& sweep, const tk::ClassInfo& info, const std::string& event, const std::vector<std::string>& dropped,
    std::vector<Way> more);

// Every way and placement of the skinned controls' sweep, added after the toolkit's.
void addSkinControlsWays(Sweep& sweep);

// The parts of it, in the order they are added.
void addSkinPlacements(Sweep& sweep);
void addSkinFocusWays(Sweep& sweep);
void addValueControlWays(Sweep& sweep);
void addSkinCodeEvents(Sweep& sweep);
void addButtonAndMenuWays(Sweep& sweep);
void addPanelEditAndStoreWays(Sweep& sweep);

} // namespace skin::sweep
