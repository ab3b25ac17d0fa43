/*
 * Builds and throws the reader's exceptions, copying the message text into each one.
 */
#include "engine/formats3ds/reader/Error3DS.h"

namespace engine {

void raiseError3DS(std::string_view message)
{
    throw Error3DS(std::string(message));
}

void raiseInvalidIndex3DS(int index)
{
    throw Error3DS("Invalid index " + std::to_string(index) + ".");
}

} // namespace engine
