#pragma once
// The skin data of a form's form-skinning component, as the controls on the form look it up.
// The form library installs the lookup (setFormSkinLookup); until then no form is skinned.

#include <functional>

namespace tk {
class Form;
}

namespace skin {

class ResourceStrings;
class SkinData;

using FormSkinLookup = std::function<SkinData*(const tk::Form& form)>;

void setFormSkinLookup(FormSkinLookup lookup);
// The skin data of the form's form-skinning component, or null.
SkinData* formSkinData(const tk::Form* form);
// That skin data's resource strings, or null when it has none.
const ResourceStrings* formResourceStrings(const tk::Form* form);

} // namespace skin
