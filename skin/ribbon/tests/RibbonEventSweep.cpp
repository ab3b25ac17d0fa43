// Every event of every class the ribbon registers, and the clicks of its quick buttons and menu
// items, raised in every way the sweep knows with a handler that deletes what raised it, the
// ribbon or menu it belongs to, its form, the form controller or the skin data store.

#include "skin/controls/SkinControlsClasses.h"
#include "skin/forms/FormsClasses.h"
#include "skin/ribbon/RibbonClasses.h"

#include "RibbonScene.h"
#include "RibbonWays.h"
#include "ToolkitWays.h"

int main(int argc, char** argv)
{
    skin::registerSkinControlsClasses();
    skin::registerSkinFormsClasses();
    tk::sweep::Sweep sweep;
    tk::sweep::addToolkitWays(sweep);
    skin::sweep::addRibbonScenes(sweep);
    skin::sweep::addRibbonChecks(sweep);
    skin::sweep::addRibbonWays(sweep);
    skin::sweep::addRibbonPageWays(sweep);
    skin::sweep::addAppButtonWays(sweep);
    skin::sweep::addAppMenuWays(sweep);
    skin::sweep::addAppMenuPageWays(sweep);
    skin::sweep::addPageScrollWays(sweep);
    skin::sweep::addMenuFramePaintWays(sweep);
    skin::sweep::addItemWays(sweep);
    return sweep.run(argc, argv, tk::sweep::classesRegisteredBy(skin::registerRibbonClasses));
}
