/*
 * Fills a sweep with the toolkit's eight families of ways, from the mouse's to the components'.
 */
#include "ToolkitWays.h"

#include "WayHelpers.h"

namespace tk::sweep {

void addToolkitWays(Sweep& sweep)
{
    addMouseWays(sweep);
    addFocusWays(sweep);
    addKeyWays(sweep);
    addFormWays(sweep);
    addMenuWays(sweep);
    addListWays(sweep);
    addEditWays(sweep);
    addComponentWays(sweep);
}

} // namespace tk::sweep
