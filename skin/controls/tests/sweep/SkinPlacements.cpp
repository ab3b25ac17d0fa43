// How the skinned controls go into a scene: in its panel (a component: owned by its form),
// attached to the scene's skin data store, and set up so that every event of theirs has a path
// to it (a focusable scroll bar, a panel with a caption that checks and folds, an edit with an
// end button and side images, menu buttons with a menu to drop down).

#include "SkinSweep.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinCustomEdit.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSlider.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinUpDown.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"

#include "TestSkin.h"

#include <functional>

namespace skin::sweep {

namespace {

// The project's test skin, made once: writing its ini and pictures costs far more than loading
// them into each case's store.
struct MadeSkin {
    tk::MemIniFile ini;
    skin::test::MemorySkinFiles files;
};

const MadeSkin& testSkin()
{
    static MadeSkin skin;
    static const bool made = (skin::test::makeTestSkin(skin.ini, skin.files), true);
    (void)made;
    return skin;
}

template <typename T>
bool linkAs(tk::Component& component, SkinData* store)
{
    auto* linked = dynamic_cast<T*>(&component);
    if (linked)
        linked->setSkinData(store);
    return linked != nullptr;
}

// A list of two 16 x 16 images in two colours, owned by the form.
tk::ImageListComponent& addImages(tk::Form& form)
{
    auto* images = new tk::ImageListComponent(&form);
    images->setName("Images");
    images->setWidth(16);
    images->setHeight(16);
    tk::Bitmap strip(32, 16);
    strip.canvas().brush().setColor(tk::rgb(0, 160, 0));
    strip.canvas().fillRect({ 0, 0, 16, 16 });
    strip.canvas().brush().setColor(tk::rgb(0, 0, 160));
    strip.canvas().fillRect({ 16, 0, 32, 16 });
    images->setStrip(strip);
    return *images;
}

// An images menu of two entries over the form's images, attached to the store.
SkinImagesMenu& addImagesMenu(tk::Form& form, SkinData* store)
{
    auto* menu = new SkinImagesMenu(&form);
    menu->setName("ImagesMenu");
    menu->setImages(&addImages(form));
    for (int i = 0; i < 2; ++i)
        menu->items().addItem().imageIndex = i;
    menu->setSkinData(store);
    return *menu;
}

// A skinned popup menu of one item, owned by the form and attached to the store.
SkinPopupMenu& addPopupMenu(tk::Form& form, SkinData* store)
{
    auto* menu = new SkinPopupMenu(&form);
    menu->setName("PopupMenu");
    auto* item = new tk::MenuItem(menu);
    item->setCaption(L"Item");
    menu->items().add(item);
    menu->setSkinData(store);
    return *menu;
}

// Makes the class's instance in a plain form, in its panel when it is a control, attached to
// the store, then readies it.
void placeLinked(Scene& scene, const tk::ClassInfo& info, const std::function<void(Scene&)>& ready = {})
{
    tk::Form& form = scene.makeForm();
    tk::Persistent* made = info.create(&form);
    if (auto* control = dynamic_cast<tk::Control*>(made))
        scene.placeInPanel(control);
    else
        scene.setRaiser(dynamic_cast<tk::Component*>(made), nullptr);
    linkStore(*scene.raiser(), storeOf(scene));
    if (ready)
        ready(scene);
}

tk::sweep::Placement readiedBy(std::function<void(Scene&)> ready)
{
    return [ready = std::move(ready)](Scene& scene, const tk::ClassInfo& info) { placeLinked(scene, info, ready); };
}

template <typename T>
tk::sweep::Placement readied(std::function<void(T&, Scene&)> ready)
{
    return readiedBy([ready = std::move(ready)](Scene& scene) { ready(scene.raiserAs<T>(), scene); });
}

// A panel with a caption that checks and folds it.
void readyPanel(SkinPanel& panel, Scene&)
{
    panel.setCaptionMode(true);
    panel.setCheckedMode(true);
    panel.setRollUpMode(true);
    panel.setCaption(L"Panel");
}

// A menu button with a caption and, beside it on the form, the menus that its menu events' ways
// link to it (unlinked, it clicks as a push button).
void readyMenuButton(Scene& scene)
{
    scene.raiserAs<tk::Control>().setCaption(L"&Go");
    addImagesMenu(*scene.form(), storeOf(scene));
    addPopupMenu(*scene.form(), storeOf(scene));
}

} // namespace

void loadTestSkin(SkinData& store)
{
    const MadeSkin& made = testSkin();
    skin::test::loadSkin(store, made.ini, made.files, "the test skin");
}

SkinData* storeOf(const Scene& scene)
{
    tk::Form* form = scene.form();
    return form ? dynamic_cast<SkinData*>(form->findComponent("Store")) : nullptr;
}

bool linkStore(tk::Component& component, SkinData* store)
{
    return linkAs<SkinControl>(component, store) || linkAs<GraphicSkinControl>(component, store)
        || linkAs<SkinCustomEdit>(component, store) || linkAs<SkinStdLabel>(component, store)
        || linkAs<SkinPopupMenu>(component, store) || linkAs<SkinImagesMenu>(component, store);
}

void addSkinPlacements(Sweep& sweep)
{
    // Every case's store, on its form, loaded with the test skin; a store that is itself under
    // test is the raiser and no second target.
    sweep.addFurnishing([](Scene& scene) {
        auto* store = new SkinData(scene.form());
        store->setName("Store");
        loadTestSkin(*store);
        scene.addTarget("Store", store);
    });
    for (const char* base : { "TbsSkinControl", "TbsGraphicSkinControl", "TbsSkinCustomEdit", "TbsSkinStdLabel" })
        sweep.addPlacement(base, readiedBy({}));
    // A popup menu is the panel's context menu, which is what it belongs to.
    sweep.addPlacement("TbsSkinPopupMenu", [](Scene& scene, const tk::ClassInfo&) {
        tk::Form& form = scene.makeForm();
        SkinPopupMenu& menu = addPopupMenu(form, storeOf(scene));
        scene.panel().setPopupMenu(&menu);
        scene.setRaiser(&menu, &scene.panel());
    });
    sweep.addPlacement("TbsSkinData", [](Scene& scene, const tk::ClassInfo&) {
        scene.makeForm();
        SkinData* store = storeOf(scene);
        scene.setRaiser(store, nullptr);
    });
    sweep.addPlacement("TbsSkinImagesMenu", [](Scene& scene, const tk::ClassInfo&) {
        tk::Form& form = scene.makeForm();
        scene.setRaiser(&addImagesMenu(form, storeOf(scene)), nullptr);
    });
    sweep.addPlacement("TbsSkinScrollBar", readied<SkinScrollBar>([](SkinScrollBar& bar, Scene&) {
        bar.setCanFocused(true);
        bar.setRange(0, 100, 50, 0);
        bar.setLargeChange(10);
    }));
    sweep.addPlacement("TbsSkinSlider", readied<SkinSlider>([](SkinSlider& slider, Scene&) {
        slider.setValueRange(0, 100);
        slider.setValue(50);
    }));
    sweep.addPlacement("TbsSkinUpDown", readied<SkinUpDown>([](SkinUpDown& upDown, Scene&) {
        upDown.setMaxValue(100);
        upDown.setPosition(50);
    }));
    sweep.addPlacement("TbsSkinPanel", readied<SkinPanel>(readyPanel));
    // A status bar lies where the others do, not along its parent's bottom.
    sweep.addPlacement("TbsSkinStatusBar", readied<SkinPanel>([](SkinPanel& bar, Scene& scene) {
        readyPanel(bar, scene);
        bar.setAlign(tk::Align::None);
        bar.setBounds(Scene::raiserBounds.left, Scene::raiserBounds.top, Scene::raiserBounds.right - Scene::raiserBounds.left,
            Scene::raiserBounds.bottom - Scene::raiserBounds.top);
    }));
    sweep.addPlacement("TbsSkinCustomEdit", readied<SkinCustomEdit>([](SkinCustomEdit& edit, Scene& scene) {
        edit.setButtonMode(true);
        edit.setImages(&addImages(*scene.form()));
        edit.setLeftImageIndex(0);
        edit.setRightImageIndex(1);
    }));
    sweep.addPlacement("TbsSkinButton", readied<tk::Control>([](tk::Control& button, Scene&) { button.setCaption(L"&Go"); }));
    sweep.addPlacement("TbsSkinCheckRadioBox", readied<tk::Control>([](tk::Control& box, Scene&) { box.setCaption(L"&Go"); }));
    sweep.addPlacement("TbsSkinSpeedButton", readied<tk::Control>([](tk::Control& button, Scene&) { button.setCaption(L"&Go"); }));
    sweep.addPlacement("TbsSkinMenuButton", readiedBy(readyMenuButton));
    sweep.addPlacement("TbsSkinMenuSpeedButton", readiedBy(readyMenuButton));
}

} // namespace skin::sweep
