// Every event of every class the toolkit's windows register, and the events the toolkit raises
// towards code that assigns them, and the classes only its code makes, raised in every way the
// sweep knows with a handler that deletes what raised it, its parent or its form.

#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/HintWindow.h"
#include "toolkit/gui/RadioGroup.h"

#include "ToolkitWays.h"

int main(int argc, char** argv)
{
    tk::sweep::Sweep sweep;
    tk::sweep::addToolkitWays(sweep);
    tk::sweep::addSystemFrameWays(sweep);
    tk::sweep::addToolkitCodeEvents(sweep);
    // Beside the classes a layout makes, those only the toolkit's code makes: a radio group's
    // buttons and the application's hint window.
    std::vector<const tk::ClassInfo*> classes = tk::sweep::classesRegisteredBy(tk::registerGuiClasses);
    classes.push_back(&tk::RadioButton::staticClassInfo());
    classes.push_back(&tk::HintWindow::staticClassInfo());
    return sweep.run(argc, argv, classes);
}
