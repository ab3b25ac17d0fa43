/*
 * Keeps one shared lookup function and answers through it which skin data and resource strings a
 * form has; a null form, an empty lookup or missing skin data each give null.
 */
#include "skin/controls/FormSkin.h"

#include "skin/data/SkinData.h"

namespace skin {

namespace {

FormSkinLookup& installedLookup()
{
    static FormSkinLookup lookup;
    return lookup;
}

} // namespace

void setFormSkinLookup(FormSkinLookup lookup)
{
    installedLookup() = std::move(lookup);
}

SkinData* formSkinData(const tk::Form* form)
{
    return form && installedLookup() ? installedLookup()(*form) : nullptr;
}

const ResourceStrings* formResourceStrings(const tk::Form* form)
{
    const SkinData* store = formSkinData(form);
    return store ? store->resourceStrData() : nullptr;
}

} // namespace skin
