// The images menu, whose grid the skinned forms show: it opens; an image is chosen with the
// mouse (the entry's click, a collection item's event the registry walk does not reach, listed
// with the events code assigns; the menu's item click and change); and the grid closes by
// Escape, by a click on another window and by the choice; the form's paint handled as the grid
// fades in.

#include "FormsWays.h"

#include "SkinnedScene.h"
#include "SweepSteps.h"

#include "skin/controls/SkinImagesMenu.h"

#include "GuiTestSupport.h"
#include "ImageStrips.h"

#include <stdexcept>

namespace skin::sweep {

namespace {

SkinImagesMenu& menuOf(const Scene& scene)
{
    return scene.raiserAs<SkinImagesMenu>();
}

// An images menu of two images on the case's form, linked to the case's store.
SkinImagesMenu& addImagesMenu(Scene& scene)
{
    tk::Form& form = *scene.form();
    auto* menu = new SkinImagesMenu(&form);
    menu->setImages(tk::test::blueImageList(&form));
    menu->setColumnsCount(2);
    for (int i = 0; i < 2; ++i)
        menu->items().addItem().imageIndex = i;
    linkStore(scene, *menu);
    return *menu;
}

void placeImagesMenu(Scene& scene, const tk::ClassInfo&)
{
    scene.makeForm();
    scene.setRaiser(&addImagesMenu(scene), nullptr);
}

SkinImagesMenu& formsImagesMenu(const Scene& scene)
{
    for (tk::Component* component : scene.form()->components())
        if (auto* menu = dynamic_cast<SkinImagesMenu*>(component))
            return *menu;
    throw std::logic_error("the case's form has no images menu");
}

// An images menu on the case's form whose grid fades in, and the form's paint left waiting, so
// that the grid's fade handles it.
void fadingMenuAndPaintWaiting(Scene& scene)
{
    SkinImagesMenu& menu = addImagesMenu(scene);
    menu.alphaBlend = true;
    menu.alphaBlendAnimation = true;
    settleInput();
    scene.form()->invalidate();
}

// The screen rectangle the grid drops from.
tk::Rect dropRect(const Scene& scene)
{
    POINT at { 200, 60 };
    ClientToScreen(scene.form()->handle(), &at);
    return { at.x, at.y, at.x + 40, at.y + 20 };
}

void showGrid(Scene& scene)
{
    menuOf(scene).popupFromRect(dropRect(scene));
}

void gridOpen(Scene& scene)
{
    showGrid(scene);
    tk::test::pumpUntil([&] { return menuOf(scene).isOpen(); }, 1000);
    settleInput();
}

// The first image of the open grid, found on the screen below the rectangle it dropped from.
void chooseFirstImage(Scene& scene)
{
    const tk::Rect drop = dropRect(scene);
    RECT grid {};
    GetWindowRect(WindowFromPoint({ drop.left + 3, drop.bottom + 3 }), &grid);
    hoverAndClick({ grid.left + 15, grid.top + 15 });
}

void gridClosed(Scene& scene)
{
    if (auto* menu = dynamic_cast<SkinImagesMenu*>(scene.raiser()))
        menu->hide();
}

void formsGridClosed(Scene& scene)
{
    if (scene.form())
        formsImagesMenu(scene).hide();
}

} // namespace

void addImagesMenuWays(Sweep& sweep)
{
    const std::string& menu = SkinImagesMenu::staticClassInfo().name();
    sweep.addPlacement(menu, placeImagesMenu);
    const Way choice { "ChooseImage", chooseFirstImage, gridOpen, gridClosed };
    sweep.addWays(menu, "OnMenuPopup", { { "Shown", showGrid, {}, gridClosed } });
    sweep.addWays(menu, "OnMenuClose", {
        { "Escape", [](Scene&) { pressKey(VK_ESCAPE); }, gridOpen },
        { "ClickAnotherWindow", clickHost, gridOpen },
        choice,
    });
    sweep.addWays(menu, "OnItemClick", { choice });
    sweep.addWays(menu, "OnChange", { choice });
    sweep.addCodeEvent(SkinImagesMenu::staticClassInfo(), "ItemOnClick",
        [](tk::Component& raiser, std::function<void()> call) {
            dynamic_cast<SkinImagesMenu&>(raiser).items().at(0).onClick = [call](tk::Persistent*) { call(); };
        });
    sweep.addWays(menu, "ItemOnClick", { choice });
    // The grid fading in handles the messages waiting, the form's paint among them.
    sweep.addWays("TForm", "OnPaint", {
        { "ImagesMenuFadesIn", [](Scene& s) { formsImagesMenu(s).popupFromRect(dropRect(s)); },
            fadingMenuAndPaintWaiting, formsGridClosed },
    });
}

} // namespace skin::sweep
