#pragma once
// The frame test skin with three objects more: a user object in the strip under the caption
// ("pad"), a plain button beside it in the same strip ("knob"), and a button of no standard
// command ("custom"), which shows when the controller's handler says so. Made once (its pictures cost some time to write), loaded into a store that
// tells no form unless told to.

#include "skin/data/IniValues.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinNames.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/StringList.h"

#include "FrameTestSkin.h"
#include "TestSkin.h"

#include <string>

namespace skin::test {

struct ObjectsFrameSkin {
    ObjectsFrameSkin()
    {
        namespace fs = frameskin;
        fs::makeFrameTestSkin(ini, files);
        tk::StringList list;
        readIniStrings(ini, names::skinObjectsSection, names::skinEntryList, list);
        UserObjectData pad("pad");
        pad.skinRect = { 14, 20, 34, 24 };
        ButtonObjectData knob("knob");
        knob.skinRect = { 38, 20, 50, 24 };
        StdButtonObjectData custom("custom");
        custom.command = StdCommand::Default;
        custom.activePictureIndex = 0;
        custom.skinRectInAPicture = true;
        custom.skinRect = { 0, 0, fs::buttonSize, fs::buttonSize };
        for (ObjectData* object : { static_cast<ObjectData*>(&pad), static_cast<ObjectData*>(&knob), static_cast<ObjectData*>(&custom) }) {
            list.add(object->idName + names::skinEntrySeparator + std::string(objectKindOf(*object)));
            object->saveToFile(ini);
        }
        writeIniStrings(ini, names::skinObjectsSection, names::skinEntryList, list);
    }

    tk::MemIniFile ini;
    MemorySkinFiles files;
};

inline void loadObjectsFrameSkin(SkinData& store, Telling telling = Telling::NoForm)
{
    static const ObjectsFrameSkin skin;
    loadSkin(store, skin.ini, skin.files, "the objects' frame skin", telling);
}

} // namespace skin::test
