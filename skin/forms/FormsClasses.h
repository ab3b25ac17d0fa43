#pragma once

namespace skin {

// Registers the classes of the skinned forms that layouts may name, once.
void registerSkinFormsClasses();

} // namespace skin
