// Every event of every class the skinned controls register (with the skin data and skin graphics
// classes under them), raised in every way the sweep knows with a handler that deletes what raised
// it, its parent, its form or the skin data store it draws from.

#include "skin/controls/SkinControlsClasses.h"

#include "ToolkitWays.h"
#include "sweep/SkinSweep.h"

int main(int argc, char** argv)
{
    tk::sweep::Sweep sweep;
    tk::sweep::addToolkitWays(sweep);
    skin::sweep::addSkinControlsWays(sweep);
    return sweep.run(argc, argv, tk::sweep::classesRegisteredBy(skin::registerSkinControlsClasses));
}
