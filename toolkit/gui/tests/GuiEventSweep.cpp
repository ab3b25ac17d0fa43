// Every event of every class the toolkit's windows register, and the events the toolkit raises
// towards code that assigns them, raised in every way the sweep knows with a handler that
// deletes what raised it, its parent or its form.

#include "toolkit/gui/GuiClasses.h"

#include "ToolkitWays.h"

int main(int argc, char** argv)
{
    tk::sweep::Sweep sweep;
    tk::sweep::addToolkitWays(sweep);
    tk::sweep::addSystemFrameWays(sweep);
    tk::sweep::addToolkitCodeEvents(sweep);
    return sweep.run(argc, argv, tk::sweep::classesRegisteredBy(tk::registerGuiClasses));
}
