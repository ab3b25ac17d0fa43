/*
 * Checks how the descriptions of controls, objects and windows in a skin move between their fields
 * and ini sections, and how buttons and the layer frame build alpha images from loaded pictures.
 * The section tests parse a short text or fill the fields, call loadFromFile or saveToFile on an
 * in-memory ini, and compare the result field by field. The image tests set picture numbers and
 * rectangles by hand, call initAlphaImages with a picture list, and then look at single pixels.
 * That call has to come before the images are asked for, and again after a field changes. Each
 * test builds its own data, so the tests can run in any order.
 */
#include "TestSkin.h"

#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/IniFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace skin {
namespace {

using skin::test::fillFields;

// One entry for the tests that loop over all sections. The keyword serves only as trace text, and
// create takes the section name, so that controls, objects and windows can be made by the same
// call.
struct Kind {
    std::string keyword;
    std::function<std::unique_ptr<SectionData>(std::string)> create;
};

// Every kind of section: the 29 control kinds, the 8 object kinds and the 4 windows.
std::vector<Kind> allKinds()
{
    std::vector<Kind> kinds;
    for (const ControlKind& kind : controlKinds())
        kinds.push_back({ "control " + std::string(kind.keyword), kind.create });
    for (const ObjectKind& kind : objectKinds())
        kinds.push_back({ "object " + std::string(kind.keyword), kind.create });
    // The windows are constructed without a section name, so their factories ignore the argument.
    // Tests must therefore ask sectionName() for the section instead of relying on the name they
    // passed in.
    kinds.push_back({ "POPUPWINDOW", [](std::string) { return std::make_unique<PopupWindowData>(); } });
    kinds.push_back({ "LAYERFRAME", [](std::string) { return std::make_unique<LayerFrameData>(); } });
    kinds.push_back({ "HINTWINDOW", [](std::string) { return std::make_unique<HintWindowData>(); } });
    kinds.push_back({ "SKINCOLORS", [](std::string) { return std::make_unique<SkinColorsData>(); } });
    return kinds;
}

TEST(SkinSectionsTest, TheKindTablesNameEveryKindOnce)
{
    EXPECT_EQ(controlKinds().size(), 29u);
    EXPECT_EQ(objectKinds().size(), 8u);
    // A set drops duplicates, so two control kinds with the same keyword would leave fewer than 29
    // entries at the end.
    std::set<std::string_view> controls;
    for (const ControlKind& kind : controlKinds()) {
        controls.insert(kind.keyword);
        const auto data = createControlData(kind.keyword, "id");
        // The pointer is used in the next lines, so a missing kind has to end the test here.
        ASSERT_TRUE(data);
        EXPECT_EQ(data->idName, "id");
        EXPECT_EQ(controlKindOf(*data), kind.keyword);
    }
    EXPECT_EQ(controls.size(), 29u);
    for (const ObjectKind& kind : objectKinds()) {
        const auto data = createObjectData(kind.keyword, "id");
        ASSERT_TRUE(data);
        EXPECT_EQ(objectKindOf(*data), kind.keyword);
    }
    // A keyword that is not in the table gives an empty result instead of an exception.
    EXPECT_FALSE(createControlData("Button", "id"));
    EXPECT_FALSE(createObjectData("button:x", "id"));
    // The plain base class has no entry of its own, and its keyword comes back empty.
    EXPECT_EQ(controlKindOf(CustomControlData()), "");
}

// Each section written and read again is field-equal; a later read of a file without the
// section gives the defaults again.
TEST(SkinSectionsTest, EveryKindRoundTripsAndReadsDefaultsWhenMissing)
{
    for (const Kind& kind : allKinds()) {
        SCOPED_TRACE(kind.keyword);
        auto written = kind.create("section");
        fillFields(*written);
        // AnimateObjectData reads morphing as false whatever the ini holds, so false is the one
        // value that can survive the round trip.
        if (auto* animate = dynamic_cast<AnimateObjectData*>(written.get()))
            animate->morphing = false;
        tk::MemIniFile ini;
        written->saveToFile(ini);

        // The name differs from the written one in case only, so for kinds that take a name this
        // also checks that the section is found regardless of case.
        auto read = kind.create("SECTION");
        read->loadFromFile(ini);
        EXPECT_TRUE(read->sameFields(*written));
        // Guards the check above: if fillFields had left the defaults in place, a reader that did
        // nothing would pass as well. The object named x can be compared because sameFields does
        // not look at the section name.
        EXPECT_FALSE(read->sameFields(*kind.create("x")));

        // The same object is read again while it still holds the filled values. A loader that
        // merely skipped missing keys would keep them and fail here.
        tk::MemIniFile empty;
        read->loadFromFile(empty);
        EXPECT_TRUE(read->sameFields(*kind.create("x")));
    }
}

// Every key of a kind is written once, so no two fields share a key.
TEST(SkinSectionsTest, TheWriterWritesEveryKeyOfTheTable)
{
    for (const Kind& kind : allKinds()) {
        SCOPED_TRACE(kind.keyword);
        auto data = kind.create("section");
        tk::MemIniFile ini;
        // Planted in the section before saving, to show that saveToFile replaces the whole section
        // and does not merge into it.
        ini.writeString(data->sectionName(), "foreign", "dropped");
        data->saveToFile(ini);
        tk::StringList keys;
        ini.readSection(data->sectionName(), keys);
        // Two fields sharing a key would make the count too low, and the leftover foreign key
        // would make it too high.
        EXPECT_EQ(keys.count(), static_cast<int>(data->fields().size()));
        EXPECT_FALSE(ini.valueExists(data->sectionName(), "foreign"));
    }
}

// An in-memory ini of the given text.
struct IniOfText : tk::MemIniFile {
    // Goes through setStrings, so the text is parsed as the lines of an ini file would be.
    explicit IniOfText(const std::string& text)
    {
        tk::StringList lines;
        lines.setText(text);
        setStrings(lines);
    }
};

TEST(SkinSectionsTest, AButtonSectionNeedsOnlyTheKeysThatDiffer)
{
    const IniOfText ini("[btn]\npictureindex=0\nskinrect=0,0,75,25\n");
    ButtonControlData button("btn");
    button.loadFromFile(ini);
    EXPECT_EQ(button.pictureIndex, 0);
    EXPECT_EQ(button.maskPictureIndex, -1);
    EXPECT_EQ(button.skinRect, (tk::Rect { 0, 0, 75, 25 }));
    EXPECT_EQ(button.font.name, "Tahoma");
    EXPECT_EQ(button.font.height, 13);
    EXPECT_EQ(button.activeSkinRect, tk::Rect {});
    EXPECT_EQ(button.downSkinRect, tk::Rect {});
    EXPECT_EQ(button.animateInterval, 25);
    EXPECT_EQ(button.glowLayerAlphaBlendValue, 255);
    EXPECT_EQ(button.stretchType, StretchType::Full);
}

TEST(SkinSectionsTest, DefaultsThatAreNotZero)
{
    const tk::MemIniFile empty;
    StdLabelControlData label("l");
    label.loadFromFile(empty);
    EXPECT_EQ(label.activeFontColor, 0xFF0000);
    EXPECT_EQ(label.font.color, 0);

    ListBoxControlData list("l");
    list.loadFromFile(empty);
    EXPECT_EQ(list.vScrollBarName, "vscrollbar");
    EXPECT_EQ(list.hScrollBarName, "hscrollbar");
    EXPECT_EQ(list.bothScrollBarName, "bothhscrollbar");

    AppMenuControlData menu("m");
    menu.loadFromFile(empty);
    EXPECT_EQ(menu.itemOffset1, 3);
    EXPECT_EQ(menu.pageItemOffset2, 10);
    EXPECT_EQ(menu.fontPageHeight, 16);

    AnimateObjectData animate("a");
    animate.loadFromFile(empty);
    EXPECT_EQ(animate.countFrames, 1);
    EXPECT_EQ(animate.timerInterval, 50);
    EXPECT_EQ(animate.command, StdCommand::Default);

    SkinColorsData colors;
    colors.loadFromFile(empty);
    EXPECT_EQ(colors.btnFace, tk::colors::BtnFace);
    EXPECT_EQ(colors.btnShadow, tk::colors::BtnShadow);
    tk::MemIniFile written;
    colors.saveToFile(written);
    // Colours are stored as signed decimal numbers. The system colour 0xFF00000F has its top bit
    // set, so it is written as -16777216 + 15 = -16777201.
    EXPECT_EQ(written.readString("SKINCOLORS", "cbtnface", ""), "-16777201");
}

TEST(SkinSectionsTest, UpDownSectionsAlwaysHaveZeroGeometry)
{
    // The section holds values for all three keys, yet clientrect and lefttoppoint come back as
    // zero and only upbuttonrect is kept.
    const IniOfText ini("[ud]\nclientrect=2,2,10,10\nlefttoppoint=3,3\nupbuttonrect=1,1,5,5\n");
    UpDownControlData upDown("ud");
    upDown.loadFromFile(ini);
    EXPECT_EQ(upDown.clientRect, tk::Rect {});
    EXPECT_EQ(upDown.leftTopPoint, tk::Point {});
    EXPECT_EQ(upDown.upButtonRect, (tk::Rect { 1, 1, 5, 5 }));

    // Set after loading, to show that the writer puts out zeros as well and does not depend on the
    // reader having cleared the field.
    upDown.clientRect = { 2, 2, 10, 10 };
    tk::MemIniFile written;
    upDown.saveToFile(written);
    EXPECT_EQ(written.readString("ud", "clientrect", ""), "0,0,0,0");
}

TEST(SkinSectionsTest, InheritedKindsReadTheirAncestorsKeys)
{
    const IniOfText ini("[m]\nfontheight=20\nbuttonrect=1,2,3,4\nbgcolor=255\nclientrect=-1,-1,4,4\n");
    MemoControlData memo("m");
    memo.loadFromFile(ini);
    EXPECT_EQ(memo.font.height, 20);
    EXPECT_EQ(memo.buttonRect, (tk::Rect { 1, 2, 3, 4 }));
    EXPECT_EQ(memo.bgColor, 255);
    EXPECT_EQ(memo.clientRect, (tk::Rect { -1, -1, 4, 4 }));
}

TEST(SkinSectionsTest, RestoreHintsOfCaptionButtons)
{
    struct Case {
        const char* section;
        const char* restoreHint;
        StdCommand command;
    };
    // The restore hint is filled in only when hint and command belong together, as in Maximize
    // with cmmaximize; Minimize with cmmaximize leaves it empty. A restorehint in the section
    // wins. Command words are matched with their case: cmMaximize is not recognised and gives
    // MinimizeToTray, while a missing command gives Default.
    const Case cases[] {
        { "hint=Maximize\ncommand=cmmaximize", "Restore", StdCommand::Maximize },
        { "hint=Maximize\ncommand=cmMaximize", "", StdCommand::MinimizeToTray },
        { "hint=Minimize\ncommand=cmminimize", "Restore", StdCommand::Minimize },
        { "hint=Roll Up\ncommand=cmrollup", "Restore", StdCommand::RollUp },
        { "hint=RollUp\ncommand=cmrollup\nrestorehint=Down", "Down", StdCommand::RollUp },
        { "hint=Minimize\ncommand=cmmaximize", "", StdCommand::Maximize },
        { "hint=Close", "", StdCommand::Default },
    };
    // Three kinds read the same section, so the rule has to hold for each of them and not just for
    // the standard button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const IniOfText ini(std::string("[b]\n") + c.section + "\n");
        StdButtonObjectData button("b");
        button.loadFromFile(ini);
        EXPECT_EQ(button.restoreHint, c.restoreHint);
        EXPECT_EQ(button.command, c.command);
        MainMenuBarButtonObjectData barButton("b");
        barButton.loadFromFile(ini);
        EXPECT_EQ(barButton.restoreHint, c.restoreHint);
        AnimateObjectData animate("b");
        animate.loadFromFile(ini);
        EXPECT_EQ(animate.restoreHint, c.restoreHint);
    }
}

TEST(SkinSectionsTest, RulesOfSingleObjectKinds)
{
    // An active image rectangle that is missing or empty takes the plain one. The check image has
    // no active key and gets 1,2,3,4; the radio image keeps its own 0,0,2,2; the arrow's 3,0,3,9
    // has equal left and right, so zero width, and becomes 0,0,4,4.
    const IniOfText ini("[o]\nhint=tip\nmorphing=1\nskinrect=1,1,9,9\ncheckimagerect=1,2,3,4\n"
                             "radioimagerect=5,6,7,8\nactiveradioimagerect=0,0,2,2\narrowimagerect=0,0,4,4\n"
                             "activearrowimagerect=3,0,3,9\n");
    MenuItemObjectData item("o");
    item.loadFromFile(ini);
    EXPECT_EQ(item.activeCheckImageRect, (tk::Rect { 1, 2, 3, 4 }));
    EXPECT_EQ(item.activeRadioImageRect, (tk::Rect { 0, 0, 2, 2 }));
    EXPECT_EQ(item.activeArrowImageRect, (tk::Rect { 0, 0, 4, 4 }));

    AnimateObjectData animate("o");
    animate.loadFromFile(ini);
    EXPECT_FALSE(animate.morphing);
    ButtonObjectData button("o");
    button.loadFromFile(ini);
    EXPECT_TRUE(button.morphing);

    // This kind reads and writes skinrect alone. The hint and morphing keys are passed over, and a
    // hint set in code is not saved either.
    UserObjectData user("o");
    user.loadFromFile(ini);
    EXPECT_EQ(user.skinRect, (tk::Rect { 1, 1, 9, 9 }));
    EXPECT_EQ(user.hint, "");
    EXPECT_FALSE(user.morphing);
    user.hint = "unused";
    tk::MemIniFile written;
    user.saveToFile(written);
    tk::StringList keys;
    written.readSection("o", keys);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0], "skinrect");
}

TEST(SkinSectionsTest, AMalformedPointEndsTheReadWhileOtherValuesFallBack)
{
    // A point needs two numbers. With 5 alone the second part is empty text, which is what the
    // error message quotes. The bad font height in the same section raises nothing.
    const IniOfText ini("[b]\nfontheight=big\nmorphkind=mkPush\nalignment=left\nlefttoppoint=5\n");
    PanelControlData panel("b");
    try {
        panel.loadFromFile(ini);
        ADD_FAILURE() << "no error";
    } catch (const tk::ConvertError& error) {
        EXPECT_EQ(error.message(), "'' is not a valid integer value");
    }
    // Without the point the read completes. The height falls back to 13, and the unrecognised
    // words give Right and Horz. An unrecognised stretch type thus differs from a missing one,
    // which gave Full for the button section above.
    const IniOfText lenient("[b]\nfontheight=big\nalignment=left\nstretchtype=stFull\n");
    panel.loadFromFile(lenient);
    EXPECT_EQ(panel.font.height, 13);
    EXPECT_EQ(panel.alignment, tk::Alignment::Right);
    EXPECT_EQ(panel.stretchType, StretchType::Horz);
}

// Sections are found without regard to case, and the keys with odd spellings are the ones
// stored skins hold.
TEST(SkinSectionsTest, StoredSpellingsOfKeys)
{
    // Correcting one of these spellings in the key tables would make existing skins silently lose
    // the value.
    const IniOfText ini("[CloseButton]\ndisableskinrsect=1,2,3,4\n[Cap]\nreflactioncolor=7\n"
                             "reflactionactivecolor=8\n[Item]\nunenabledfontColor=9\n");
    ButtonObjectData button("closebutton");
    button.loadFromFile(ini);
    EXPECT_EQ(button.disableSkinRect, (tk::Rect { 1, 2, 3, 4 }));
    CaptionObjectData caption("cap");
    caption.loadFromFile(ini);
    EXPECT_EQ(caption.reflectionColor, 7);
    EXPECT_EQ(caption.reflectionActiveColor, 8);
    MainMenuBarItemObjectData item("item");
    item.loadFromFile(ini);
    EXPECT_EQ(item.unenabledFontColor, 9);
}

// A 4 x 4 colour picture, a 4 x 4 mask whose left half is white and right half black but for
// one grey pixel, and a 2 x 2 mask smaller than the parts cut from the first.
struct Pictures {
    // The list points at the members of this same object, so a copy would still refer to the
    // original's bitmaps. Valid numbers are 0 to 2; number 3 is a null entry, and 4 and above are
    // out of range.
    Bitmap picture, mask, smallMask;
    std::vector<const Bitmap*> list;
    Pictures()
    {
        picture.setSize(4, 4);
        // The alpha byte is zero on purpose: an opaque pixel in a built image then proves that the
        // builder set the alpha.
        picture.clear(0x00336699);
        picture.setPixel(1, 1, 0x00FF0000);
        mask.setSize(4, 4);
        mask.clear(0xFF000000);
        mask.fillRect({ 0, 0, 2, 4 }, 0xFFFFFFFF);
        mask.setPixel(2, 0, 0xFF808080);
        smallMask.setSize(2, 2);
        smallMask.clear(0xFFFFFFFF);
        list = { &picture, &mask, &smallMask, nullptr };
    }
};

TEST(SkinSectionsTest, ButtonAlphaImagesForALayeredFrame)
{
    Pictures p;
    LayerFrameData frame;
    frame.pictureIndex = 0;
    frame.fullBorder = true;
    StdButtonObjectData button("close");
    button.activePictureIndex = 0;
    // The part starts at 1,1, so the single red pixel of the picture lands at 0,0 of the normal
    // image.
    button.skinRect = { 1, 1, 3, 3 };
    button.activeSkinRect = { 0, 0, 4, 4 };
    button.downRect = { 0, 0, 3, 4 };
    button.inactiveSkinRect = { 2, 2, 6, 6 }; // reaches outside the picture
    button.restoreRect = { 0, 0, 2, 2 };
    button.alphaMaskActivePictureIndex = 1;
    button.alphaMaskInactivePictureIndex = 2;
    button.initAlphaImages(p.list, frame);

    // Without a mask: the part, opaque and marked for blending.
    const Bitmap* normal = button.alphaImage(ButtonState::Normal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->width(), 2);
    EXPECT_TRUE(normal->alphaBlend());
    EXPECT_EQ(normal->pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(normal->pixel(1, 1), 0xFF336699);
    // With a mask: alpha from its grey, colours premultiplied.
    const Bitmap* active = button.alphaImage(ButtonState::Active);
    ASSERT_TRUE(active);
    // The mask is white at 0,0, so the colour stays whole, and black at 3,0, so the alpha there is
    // 0.
    EXPECT_EQ(active->pixel(0, 0), 0xFF336699);
    EXPECT_EQ(alphaOf(active->pixel(3, 0)), 0);
    ASSERT_TRUE(button.alphaImage(ButtonState::Down));
    EXPECT_EQ(button.alphaImage(ButtonState::Down)->width(), 3);
    // The rectangle 2,2,6,6 passes the edge of the 4 x 4 picture; it is not clipped, and no image
    // is built.
    EXPECT_FALSE(button.alphaImage(ButtonState::Inactive));
    ASSERT_TRUE(button.restoreAlphaImage(ButtonState::Normal));
    // Only restoreRect was set, so the other states have no restore image.
    EXPECT_FALSE(button.restoreAlphaImage(ButtonState::Active));

    // A part larger than its mask is transparent where the mask does not reach.
    button.inactiveSkinRect = { 0, 0, 3, 3 };
    button.initAlphaImages(p.list, frame);
    const Bitmap* inactive = button.alphaImage(ButtonState::Inactive);
    ASSERT_TRUE(inactive);
    // The mask is 2 x 2, so 1,1 is its last covered pixel and 2,2 lies beyond it.
    EXPECT_EQ(alphaOf(inactive->pixel(1, 1)), 255);
    EXPECT_EQ(alphaOf(inactive->pixel(2, 2)), 0);

    // No full border, no picture, or a picture number out of range: no images at all.
    for (int variant = 0; variant < 4; ++variant) {
        // In turn: no frame picture, no full border, picture number 4 in a list of four, and the
        // null entry 3. The button still holds images from the call before the loop, so these
        // cases also check that old images are dropped.
        SCOPED_TRACE(variant);
        LayerFrameData other;
        other.pictureIndex = variant == 0 ? -1 : 0;
        other.fullBorder = variant != 1;
        button.activePictureIndex = variant == 2 ? 4 : variant == 3 ? 3 : 0;
        button.initAlphaImages(p.list, other);
        for (ButtonState state : { ButtonState::Normal, ButtonState::Active, ButtonState::Down, ButtonState::Inactive }) {
            EXPECT_FALSE(button.alphaImage(state));
            EXPECT_FALSE(button.restoreAlphaImage(state));
        }
    }
}

TEST(SkinSectionsTest, LayerFrameSourceBitmaps)
{
    Pictures p;
    LayerFrameData frame;
    frame.pictureIndex = 0;
    frame.maskPictureIndex = 1;
    frame.inactivePictureIndex = 0;
    // Out of range, so the inactive bitmap is not built, while the active one is built all the
    // same.
    frame.inactiveMaskPictureIndex = 7;
    frame.initAlphaImages(p.list);
    const Bitmap* source = frame.sourceBitmap();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->width(), 4);
    EXPECT_TRUE(source->alphaBlend());
    EXPECT_EQ(source->pixel(0, 3), 0xFF336699);
    EXPECT_EQ(alphaOf(source->pixel(3, 3)), 0);
    EXPECT_FALSE(frame.sourceInactiveBitmap());

    // The picture itself is still valid, but a mask that is asked for and absent gives no bitmap
    // at all, not an unmasked one, and the bitmap built earlier goes away.
    frame.maskPictureIndex = 3; // a picture that did not load
    frame.initAlphaImages(p.list);
    EXPECT_FALSE(frame.sourceBitmap());
}

} // namespace
} // namespace skin
