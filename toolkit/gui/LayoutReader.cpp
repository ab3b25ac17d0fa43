/*
 * Forwards to readComponentStream, passing the caller's root as the component to fill.
 */
#include "toolkit/gui/LayoutReader.h"

#include "toolkit/base/ObjectText.h"

namespace tk {

void readLayout(Stream& stream, Component& root)
{
    readComponentStream(stream, &root);
}

} // namespace tk
