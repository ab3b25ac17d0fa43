#include "engine/textures/MaterialLibrary.h"

namespace engine {

void MaterialLibrary::saveToStream(tk::Stream&)
{
    throw tk::Exception("Material library streams are not available yet");
}

void MaterialLibrary::readFromStream(tk::Stream&, bool)
{
    throw tk::Exception("Material library streams are not available yet");
}

} // namespace engine
