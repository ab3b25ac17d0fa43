#include "SweepSteps.h"

#include "skin/data/SkinData.h"
#include "toolkit/gui/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include "GuiTestSupport.h"
#include "Input.h"
#include "ObjectsFrameSkin.h"
#include "ScreenInput.h"

#include <memory>

namespace skin::sweep {

void activateHost(Scene& scene)
{
    testsupport::bringToFront(scene.host().handle());
}

void clickHost(Scene& scene)
{
    tk::sweep::clickControl(scene.host());
}

void activateForm(Scene& scene)
{
    HWND top = GetAncestor(scene.form()->handle(), GA_ROOT);
    testsupport::bringToFront(top);
    tk::test::pumpUntil([top] { return GetForegroundWindow() == top; }, 1000);
    tk::test::pumpFor(30);
}

void showModalForm(Scene& scene, int closeAfter)
{
    auto modal = std::make_unique<tk::Form>();
    modal->setCaption(L"Модальное окно");
    RECT bounds {};
    GetWindowRect(scene.form()->handle(), &bounds);
    modal->setBounds(bounds.left + 40, bounds.top + 40, 200, 120);
    Scene::later(closeAfter, [watch = std::make_shared<tk::ComponentWatch<tk::Form>>(modal.get())] {
        if (*watch)
            (*watch)->setModalResult(tk::modal::Cancel);
    });
    modal->showModal();
}

void reloadStore(Scene& scene)
{
    test::loadObjectsFrameSkin(*storeOf(scene), test::Telling::Forms);
}

} // namespace skin::sweep
