#pragma once
// The frame objects a form controller makes for a loaded skin, one per object description,
// and the hints its caption buttons show.

#include "skin/forms/objects/SkinObject.h"

#include <memory>
#include <vector>

namespace skin {

class ResourceStrings;

// The object of a description: a caption button, a push button, a caption, an animation or a
// user object. Menu items and the main menu bar's buttons are made by the menus and the bar;
// for them, and without a description, null.
std::unique_ptr<SkinObject> createSkinObject(ObjectHost& host, const ObjectData* data);

// Gives each caption button with a standard command its hint, from the texts when they have
// it (else in English), and the restore hint; a button without a command keeps its own.
void updateObjectHints(const std::vector<SkinObject*>& objects, const ResourceStrings* strings);

} // namespace skin
