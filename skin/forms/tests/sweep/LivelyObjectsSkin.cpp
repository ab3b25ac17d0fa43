// The objects' frame skin with objects whose own looks repaint the frame: the user object with
// a hot look and the plain button morphing into one (given by the program as the skin loads),
// the animation acting as a button with a pressed look, and the caption with an animation strip
// of two frames; its minimize button opens the system menu instead.

#include "SweepSteps.h"

#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"

#include "ObjectsFrameSkin.h"

namespace skin::sweep {

namespace {

struct LivelyObjectsSkin : test::ObjectsFrameSkin {
    LivelyObjectsSkin()
    {
        namespace fs = test::frameskin;
        AnimateObjectData lamp("lamp");
        lamp.loadFromFile(ini);
        lamp.buttonStyle = true;
        lamp.downSkinRect = fs::animation;
        lamp.saveToFile(ini);
        CaptionObjectData caption("caption");
        caption.loadFromFile(ini);
        caption.animateSkinRect = fs::hotCaptionLook;
        caption.frameCount = 2;
        caption.saveToFile(ini);
        StdButtonObjectData systemMenu("minbutton");
        systemMenu.loadFromFile(ini);
        systemMenu.command = StdCommand::SysMenu;
        systemMenu.saveToFile(ini);
    }
};

// A piece of the caption's hot look (picture 1) as the object's hot look.
void giveHotLook(ObjectData& object)
{
    object.activePictureIndex = 1;
    object.activeSkinRect = { 0, 0, object.skinRect.width(), object.skinRect.height() };
}

// A user object's section gives it no hot look: the program gives it one as the skin loads, and
// the plain button one that it morphs into.
void giveHotLooks(SkinData& store)
{
    giveHotLook(*store.object("pad"));
    ObjectData& knob = *store.object("knob");
    giveHotLook(knob);
    knob.morphing = true;
}

} // namespace

void loadLivelyObjectsSkin(Scene& scene)
{
    static const LivelyObjectsSkin skin;
    // A button of no standard command shows only where the controller's handler says so.
    controllerOf(scene)->onActivateCustomObject = [](const std::string& idName, bool& shows) { shows = idName == "lamp"; };
    SkinData& store = *storeOf(scene);
    store.onLoadData = [](tk::Persistent* loaded) { giveHotLooks(dynamic_cast<SkinData&>(*loaded)); };
    test::loadSkin(store, skin.ini, skin.files, "the lively objects' skin", test::Telling::Forms);
    store.onLoadData = nullptr;
    activateForm(scene);
}

} // namespace skin::sweep
