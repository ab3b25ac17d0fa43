// The objects' frame skin with objects whose own looks repaint the frame: the user object with
// a hot look, the animation acting as a button with a pressed look, and the caption with an
// animation strip of two frames; its minimize button opens the system menu instead.

#include "SweepSteps.h"

#include "skin/data/ObjectData.h"
#include "skin/forms/controller/FormController.h"

#include "ObjectsFrameSkin.h"

namespace skin::sweep {

namespace {

struct LivelyObjectsSkin : test::ObjectsFrameSkin {
    LivelyObjectsSkin()
    {
        namespace fs = test::frameskin;
        UserObjectData pad("pad");
        pad.loadFromFile(ini);
        pad.activeSkinRect = pad.skinRect;
        pad.saveToFile(ini);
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

} // namespace

void loadLivelyObjectsSkin(Scene& scene)
{
    static const LivelyObjectsSkin skin;
    // A button of no standard command shows only where the controller's handler says so.
    controllerOf(scene)->onActivateCustomObject = [](const std::string& idName, bool& shows) { shows = idName == "lamp"; };
    test::loadSkin(*storeOf(scene), skin.ini, skin.files, "the lively objects' skin", test::Telling::Forms);
    activateForm(scene);
}

} // namespace skin::sweep
