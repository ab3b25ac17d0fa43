// Every event of every class the skinned forms register, of the form they skin, and of the
// skinned popup menu and images menu they show, raised in every way the sweep knows on a skinned form (a form
// controller with a skin data store), with a handler that deletes what raised it, its parent,
// its form, the form's controller or the store. The program's main form is an MDI form, whose
// children some cases place.

#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/SkinDataClasses.h"
#include "skin/forms/FormsClasses.h"
#include "toolkit/gui/Form.h"

#include "FormsWays.h"
#include "SkinnedScene.h"
#include "ToolkitWays.h"

int main(int argc, char** argv)
{
    using namespace skin::sweep;
    skin::registerSkinDataClasses();
    std::vector<const tk::ClassInfo*> classes = tk::sweep::classesRegisteredBy(skin::registerSkinFormsClasses);
    classes.push_back(&tk::Form::staticClassInfo());
    classes.push_back(&skin::SkinPopupMenu::staticClassInfo());
    classes.push_back(&skin::SkinImagesMenu::staticClassInfo());

    Sweep sweep;
    tk::sweep::addToolkitWays(sweep);
    sweep.setHostFormStyle(tk::FormStyle::MdiForm);
    sweep.addFurnishing(furnishSkinnedForm);
    sweep.addCheck(expectStoreLetGo);
    addControllerFrameWays(sweep);
    addControllerObjectWays(sweep);
    addControllerActivationWays(sweep);
    addControllerMenuWays(sweep);
    addControllerStateWays(sweep);
    addQuickButtonWays(sweep);
    addSkinnedFormWays(sweep);
    addTrayWays(sweep);
    addMdiTabsBarWays(sweep);
    addHintAndDialogWays(sweep);
    addSkinMenuWays(sweep);
    addImagesMenuWays(sweep);
    return sweep.run(argc, argv, classes);
}
