#pragma once
// The lookups every skinned control makes in the skin store it is attached to: its section by
// name and index, a section of a given kind, and a picture by its number. A missing store, an
// empty one, an unknown name, an index out of range and a section of another kind all give
// "none" (-1 or null), so that the caller falls back to its default look.

#include <string_view>

namespace skin {

class Bitmap;
class ControlData;
class SkinData;

// The index of the section named `name`, -1 without a store, in an empty one or without it.
int findSection(const SkinData* store, std::string_view name);
// The section at `index`, null for -1 or an index past the store's list.
const ControlData* sectionAt(const SkinData* store, int index);
// The same as the kind of section T, null when the section is of another kind.
template <typename T>
const T* sectionAt(const SkinData* store, int index)
{
    return dynamic_cast<const T*>(sectionAt(store, index));
}
// The section named `name` as the kind T, null when there is none or it is of another kind.
const ControlData* namedSection(const SkinData& store, std::string_view name);
template <typename T>
const T* namedSectionAs(const SkinData& store, std::string_view name)
{
    return dynamic_cast<const T*>(namedSection(store, name));
}
// The store's picture number `index`, null when there is none or it is empty.
const Bitmap* pictureAt(const SkinData& store, int index);
// Whether a store holds a skin: attached and not empty.
bool holdsSkin(const SkinData* store);
// Whether the controls animate with a store: it holds a skin and its skin effects are on.
bool skinEffectsOn(const SkinData* store);

} // namespace skin
