// The menu button and the menu speed button on a form on the screen, pressed with the mouse
// and keys as a user does; the popup menu behind the form services is a stand-in that records
// what it was asked to show.

#include "ButtonSkinLook.h"
#include "ControlTestSupport.h"
#include "ScreenInput.h"

#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinMenuButton.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/controls/SkinMenusSeam.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/data/ControlData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/Color.h"
#include "skin/graphics/ColorHsv.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using skin::SkinMenuSpeedButton;
using tk::test::pumpUntil;

constexpr const char* MenuFormLayout = R"(object MenuForm: TForm
  Left = 40
  Top = 40
  Caption = 'Кнопки с меню'
  ClientWidth = 300
  ClientHeight = 120
  object Menu: TbsSkinMenuSpeedButton
    Left = 10
    Top = 10
    Width = 75
    Height = 25
    Caption = 'Меню'
    OnClick = Clicked
    OnShowTrackMenu = Shown
    OnHideTrackMenu = Hidden
  end
  object Track: TbsSkinMenuSpeedButton
    Left = 100
    Top = 10
    Width = 75
    Height = 25
    Caption = 'Ёж'
    TrackButtonMode = True
    OnClick = Clicked
    OnShowTrackMenu = Shown
    OnHideTrackMenu = Hidden
  end
  object Drop: TbsSkinMenuButton
    Left = 190
    Top = 10
    Width = 100
    Height = 25
    Caption = 'Выбор'
    OnClick = Clicked
    OnShowTrackMenu = Shown
    OnHideTrackMenu = Hidden
  end
  object Other: TEdit
    Left = 10
    Top = 60
    TabOrder = 0
  end
end
)";

// A popup the menus were asked to show.
struct MenuCall {
    tk::WinControl* control;
    tk::Rect screenRect;
    bool popupUp;
};

// Menus that show every popup at once and record where.
class RecordingMenus : public skin::SkinMenus {
public:
    explicit RecordingMenus(std::vector<MenuCall>& calls) : m_calls(calls) {}
    bool popupFromRect(tk::Form*, const tk::MenuItem&, tk::WinControl* control, const tk::Rect& rect, bool up) override
    {
        m_calls.push_back({ control, rect, up });
        return true;
    }

private:
    std::vector<MenuCall>& m_calls;
};

class MenuForm : public tk::Form {
public:
    MenuForm()
    {
        tk::registerGuiClasses();
        skin::registerSkinControlsClasses();
        for (const char* event : { "Clicked", "Shown", "Hidden" })
            publishHandler(event, tk::NotifyEvent::Function([this, event](tk::Persistent* sender) {
                events.push_back(dynamic_cast<tk::Component*>(sender)->name() + " " + event);
            }));
        skin::setSkinMenus(std::make_unique<RecordingMenus>(calls));
        tk::MemoryStream stream(MenuFormLayout);
        stream.setName("menu button layout");
        loadLayout(stream);
        show();
        testsupport::bringToFront(handle());
        testsupport::moveMouseTo(handle(), { 280, 110 });
        tk::test::pumpFor(150);
    }
    ~MenuForm() override { skin::setSkinMenus(nullptr); }

    SkinMenuSpeedButton& button(const char* name) { return *dynamic_cast<SkinMenuSpeedButton*>(findComponent(name)); }
    skin::SkinMenuButton& drop() { return *dynamic_cast<skin::SkinMenuButton*>(findComponent("Drop")); }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
    void clickAt(tk::Control& b, int x, int y) { testsupport::clickAt(handle(), { b.left() + x, b.top() + y }); }

    std::vector<std::string> events;
    std::vector<MenuCall> calls;
};

TEST(MenuSpeedButtonWindows, TheDefaultLookDrawsTheArrowInTheRightmost15Pixels)
{
    MenuForm form;
    SkinMenuSpeedButton& b = form.button("Menu");
    EXPECT_EQ(b.skinDataName(), "toolmenubutton");
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);

    auto reference = std::make_unique<skin::Bitmap>();
    reference->setSize(75, 25);
    tk::Canvas canvas(reference->dc());
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, 75, 25 });
    canvas.brush().setColor(skin::darkerColor(tk::colors::BtnFace, 15));
    canvas.frameRect({ 0, 0, 75, 25 });
    canvas.font().assign(b.defaultFont());
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    skin::ButtonFace face;
    face.spacing = b.spacing();
    skin::drawGlyphAndText(canvas, { 0, 0, 60, 25 }, face, b.text(), &b.glyph(), 1, 1);
    skin::drawDropDownArrow(canvas, { 60, 0, 75, 25 }, tk::colors::BtnText);
    GdiFlush();

    int differences = 0;
    int arrowPixels = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 75; ++x) {
            const COLORREF shown = testsupport::clientPixel(form.handle(), b.left() + x, b.top() + y);
            differences += shown != skin::test::colorRefOf(reference->pixel(x, y)) ? 1 : 0;
            if (shown == skin::test::colorRef(tk::colors::BtnText) && x >= 60)
                ++arrowPixels;
        }
    EXPECT_EQ(differences, 0);
    // The arrow is there, within the track part.
    EXPECT_GE(arrowPixels, 5);
}

TEST(MenuSpeedButtonWindows, APressOpensTheMenuAndTheButtonStaysDownUntilItCloses)
{
    MenuForm form;
    SkinMenuSpeedButton& b = form.button("Menu");
    // Without a menu a press is an ordinary click.
    form.clickAt(b, 20, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Menu Clicked" }));
    EXPECT_TRUE(form.calls.empty());

    skin::SkinPopupMenu menu;
    auto* pike = new tk::MenuItem(&menu);
    pike->setCaption(L"Щука");
    menu.items().add(pike);
    b.setSkinPopupMenu(&menu);
    form.clickAt(b, 20, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.calls.empty(); }));
    tk::test::pumpFor(150);
    EXPECT_TRUE(b.down());
    EXPECT_TRUE(b.menuTracked());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Menu Shown" }));
    // The menu gets the button's screen rectangle, below it.
    const POINT origin = b.clientToScreen({ 0, 0 });
    EXPECT_EQ(form.calls[0].screenRect, (tk::Rect { origin.x, origin.y, origin.x + 75, origin.y + 25 }));
    EXPECT_FALSE(form.calls[0].popupUp);
    // Down with the pressed face while the menu is open.
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
    EXPECT_EQ(testsupport::clientPixel(form.handle(), b.left() + 3, b.top() + 3), skin::test::colorRef(0xE4BCA2));

    // The menu closes: its control gets the close message, and the button comes up.
    form.calls[0].control->perform(skin::msg::CloseSkinMenu);
    EXPECT_FALSE(b.down());
    EXPECT_FALSE(b.menuTracked());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Menu Hidden" }));
    b.setSkinPopupMenu(nullptr);
}

TEST(MenuSpeedButtonWindows, InTrackButtonModeOnlyTheTrackPartOpensTheMenu)
{
    MenuForm form;
    SkinMenuSpeedButton& b = form.button("Track");
    skin::SkinPopupMenu menu;
    b.setSkinPopupMenu(&menu);
    form.clickAt(b, 30, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty(); }));
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Track Clicked" }));
    EXPECT_TRUE(form.calls.empty());
    EXPECT_FALSE(b.down());

    form.clickAt(b, 68, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.calls.empty(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Track Shown" }));
    EXPECT_TRUE(b.down());
    form.calls[0].control->perform(skin::msg::CloseSkinMenu);
    EXPECT_FALSE(b.down());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Track Hidden" }));
    b.setSkinPopupMenu(nullptr);
}

TEST(MenuSpeedButtonWindows, WithBothMenusLinkedBothOpenAndTheShowEventFiresTwice)
{
    MenuForm form;
    SkinMenuSpeedButton& b = form.button("Menu");
    skin::SkinPopupMenu menu;
    skin::SkinImagesMenu images;
    int imagesOpened = 0;
    images.onMenuPopup = [&](tk::Persistent*) { ++imagesOpened; };
    b.setSkinPopupMenu(&menu);
    b.setSkinImagesMenu(&images);
    form.clickAt(b, 20, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.calls.empty(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(imagesOpened, 1);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Menu Shown", "Menu Shown" }));
    // The images menu reports its close through its callback.
    ASSERT_TRUE(images.onInternalMenuClose);
    images.onInternalMenuClose();
    EXPECT_FALSE(b.down());
    EXPECT_FALSE(b.menuTracked());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Menu Hidden" }));
    b.setSkinPopupMenu(nullptr);
    b.setSkinImagesMenu(nullptr);
}

// Without a form that can show the menu (the null menus) nothing opens and nothing would
// ever report a close: the buttons come straight up again.
TEST(MenuSpeedButtonWindows, AMenuThatCannotShowLeavesNoButtonDown)
{
    MenuForm form;
    skin::setSkinMenus(nullptr);
    skin::SkinPopupMenu menu;
    SkinMenuSpeedButton& speed = form.button("Menu");
    skin::SkinMenuButton& drop = form.drop();
    speed.setSkinPopupMenu(&menu);
    drop.setSkinPopupMenu(&menu);
    form.clickAt(speed, 20, 12);
    ASSERT_TRUE(pumpUntil([&] { return form.events.size() >= 2; }));
    form.clickAt(drop, 30, 12);
    ASSERT_TRUE(pumpUntil([&] { return form.events.size() >= 4; })) << ::testing::PrintToString(form.events);
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Menu Shown", "Menu Hidden", "Drop Shown", "Drop Hidden" }));
    EXPECT_FALSE(speed.down());
    EXPECT_FALSE(speed.menuTracked());
    EXPECT_FALSE(drop.down());
    EXPECT_FALSE(drop.menuTracked());
    speed.setSkinPopupMenu(nullptr);
    drop.setSkinPopupMenu(nullptr);
}

// When its menu closes, either drop-down button takes its hover from where the pointer is:
// still over the button it stays hot, moved off while the menu was open it is not (the enter
// and leave messages went by while the menu held the pointer).
TEST(MenuButtonsWindows, AfterTheMenuClosesTheHoverFollowsThePointer)
{
    struct Case {
        const char* button;
        bool pointerStays;
    };
    for (const Case c : { Case { "Menu", true }, Case { "Menu", false }, Case { "Drop", true }, Case { "Drop", false } }) {
        SCOPED_TRACE(std::string(c.button) + (c.pointerStays ? ", pointer stays" : ", pointer moves off"));
        MenuForm form;
        skin::SkinPopupMenu menu;
        SkinMenuSpeedButton& speed = form.button("Menu");
        skin::SkinMenuButton& drop = form.drop();
        const bool isSpeed = std::string_view(c.button) == "Menu";
        tk::Control& button = isSpeed ? static_cast<tk::Control&>(speed) : drop;
        const auto mouseIn = [&] { return isSpeed ? speed.mouseIn() : drop.mouseIn(); };
        if (isSpeed)
            speed.setSkinPopupMenu(&menu);
        else
            drop.setSkinPopupMenu(&menu);

        form.clickAt(button, 20, 12);
        ASSERT_TRUE(pumpUntil([&] { return !form.calls.empty(); }));
        tk::test::pumpFor(150);
        if (!c.pointerStays) {
            testsupport::moveMouseTo(form.handle(), { 280, 110 });
            tk::test::pumpFor(100);
        }
        form.calls[0].control->perform(skin::msg::CloseSkinMenu);
        EXPECT_FALSE(isSpeed ? speed.menuTracked() : drop.menuTracked());
        EXPECT_EQ(mouseIn(), c.pointerStays);

        speed.setSkinPopupMenu(nullptr);
        drop.setSkinPopupMenu(nullptr);
    }
}

// The new style draws the store's resizable tool-button section over the whole button and
// the drop-down arrow in its right strip, in the section's font colour.
TEST(MenuSpeedButtonWindows, TheNewStyleDrawsTheResizableToolButtonSection)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    auto* section = dynamic_cast<skin::ButtonControlData*>(store.control("button"));
    ASSERT_NE(section, nullptr);
    section->idName = "resizetoolbutton";
    skin::test::setTestGeometry(*section);
    section->leftStretch = section->rightStretch = section->topStretch = section->bottomStretch = true;
    section->activeSkinRect = { 0, 8, 16, 16 };
    section->menuMarkerRect = {};
    section->font.color = tk::rgb(250, 250, 250);
    section->font.name = "Tahoma";
    section->font.height = 13;

    MenuForm form;
    SkinMenuSpeedButton& b = form.button("Menu");
    b.setNewStyle(true);
    EXPECT_EQ(b.skinDataName(), "resizetoolbutton");
    b.setSkinData(&store);
    ASSERT_NE(b.sectionIndex(), -1);
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
    const skin::Bitmap& picture = *store.pictures()[0];
    const auto shown = [&](int x, int y) { return testsupport::clientPixel(form.handle(), b.left() + x, b.top() + y); };
    EXPECT_EQ(shown(0, 0), skin::test::picturePixel(picture, 0, 0));
    EXPECT_EQ(shown(74, 24), skin::test::picturePixel(picture, 15, 7));
    int arrow = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 60; x < 75; ++x)
            arrow += shown(x, y) == RGB(250, 250, 250) ? 1 : 0;
    EXPECT_GE(arrow, 5);
}

// A tool-button section in track-button mode: the body and the track part are each a whole
// stretched image, so both show the picture's left edge at their left.
// A skin's marker part may lie partly or far outside its picture: only the pixels the picture
// holds are drawn, at once, however large the part.
TEST(MenuSpeedButtonWindows, AMarkerPartOutsideItsPictureDrawsOnlyThePixelsThePictureHolds)
{
    const skin::Color marker = skin::colorRefToColor(static_cast<std::uint32_t>(tk::rgb(0, 0, 200)));
    const skin::Color background = skin::colorRefToColor(static_cast<std::uint32_t>(tk::rgb(10, 10, 10)));
    skin::Bitmap picture;
    picture.setSize(4, 4);
    picture.fillRect({ 0, 0, 4, 4 }, marker);
    skin::Bitmap target;
    target.setSize(8, 8);

    target.fillRect({ 0, 0, 8, 8 }, background);
    skin::drawMarkerImage(target, { 0, 0, 8, 8 }, picture, { -2, -2, 6, 6 }, tk::rgb(255, 0, 255));
    // The part is centred (its corner at 0, 0); the picture's pixels land 2 in from it.
    EXPECT_EQ(target.pixel(2, 2) & 0xFFFFFF, marker & 0xFFFFFF);
    EXPECT_EQ(target.pixel(5, 5) & 0xFFFFFF, marker & 0xFFFFFF);
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFF, background & 0xFFFFFF);
    EXPECT_EQ(target.pixel(6, 6) & 0xFFFFFF, background & 0xFFFFFF);

    target.fillRect({ 0, 0, 8, 8 }, background);
    // Centred, this part puts the picture far outside the target.
    skin::drawMarkerImage(target, { 0, 0, 8, 8 }, picture, { 0, 0, 1 << 30, 1 << 30 }, tk::rgb(255, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(target.pixel(x, y) & 0xFFFFFF, background & 0xFFFFFF) << x << ", " << y;
    // The widest part a skin can give: whatever lands in the target is the picture's.
    skin::drawMarkerImage(target, { 0, 0, 8, 8 }, picture, { INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX },
        tk::rgb(255, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const skin::Color pixel = target.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == (background & 0xFFFFFF) || pixel == (marker & 0xFFFFFF)) << x << ", " << y;
        }
}

TEST(MenuButtonWindows, AToolButtonSectionDrawsTheBodyAndTheTrackPartAsTwoImages)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    auto* section = dynamic_cast<skin::ButtonControlData*>(store.control("button"));
    ASSERT_NE(section, nullptr);
    section->idName = "toolbutton";
    skin::test::setTestGeometry(*section);
    section->maskPictureIndex = -1;
    section->activeSkinRect = {};
    section->downSkinRect = {};
    section->menuMarkerRect = {};

    MenuForm form;
    skin::SkinMenuButton& b = form.drop();
    b.setSkinDataName("toolbutton");
    b.setTrackButtonMode(true);
    b.setSkinData(&store);
    ASSERT_NE(b.sectionIndex(), -1);
    b.setBounds(b.left(), b.top(), 100, 25);
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
    const skin::Bitmap& picture = *store.pictures()[0];
    const auto shown = [&](int x, int y) { return testsupport::clientPixel(b.handle(), x, y); };
    EXPECT_EQ(shown(0, 0), skin::test::picturePixel(picture, 0, 0));
    EXPECT_EQ(shown(84, 0), skin::test::picturePixel(picture, 15, 0));
    EXPECT_EQ(shown(85, 0), skin::test::picturePixel(picture, 0, 0));
    EXPECT_EQ(shown(99, 24), skin::test::picturePixel(picture, 15, 7));
}

TEST(MenuButtonWindows, APressOrSpaceOpensTheMenuForTheButtonWhichStaysDownUntilTheCloseMessage)
{
    MenuForm form;
    skin::SkinMenuButton& b = form.drop();
    EXPECT_EQ(b.skinDataName(), "toolmenubutton");
    EXPECT_FALSE(b.spaceSupport());
    // The default look: the drop-down arrow in the rightmost 15 pixels, none left of them.
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
    const COLORREF arrow = skin::test::colorRef(tk::colors::BtnText);
    EXPECT_GE(skin::test::countColor(b.handle(), { 85, 0, 100, 25 }, arrow), 5);
    EXPECT_EQ(testsupport::clientPixel(b.handle(), 0, 0), skin::test::colorRef(tk::colors::BtnShadow));

    skin::SkinPopupMenu menu;
    b.setSkinPopupMenu(&menu);
    form.clickAt(b, 30, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.calls.empty(); }));
    tk::test::pumpFor(150);
    EXPECT_EQ(form.calls[0].control, &b);
    EXPECT_TRUE(b.down());
    EXPECT_TRUE(b.menuTracked());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Drop Shown" }));
    // The pressed face shows while the menu is open, with the mouse still over the button.
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
    EXPECT_EQ(testsupport::clientPixel(b.handle(), 3, 3), skin::test::colorRef(0xE4BCA2));

    // The mouse moves off; the menu closes: the button is up and not active.
    testsupport::moveMouseTo(form.handle(), { 280, 110 });
    tk::test::pumpFor(100);
    b.perform(skin::msg::CloseSkinMenu);
    EXPECT_FALSE(b.down());
    EXPECT_FALSE(b.menuTracked());
    EXPECT_FALSE(b.mouseIn());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Drop Hidden" }));

    // With the focus, space opens the menu the same way; no click is fired.
    b.setFocus();
    tk::test::pumpFor(100);
    form.calls.clear();
    testsupport::pressKey(VK_SPACE);
    ASSERT_TRUE(pumpUntil([&] { return !form.calls.empty(); }));
    tk::test::pumpFor(100);
    EXPECT_TRUE(b.down());
    b.perform(skin::msg::CloseSkinMenu);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Drop Shown", "Drop Hidden" }));
    b.setSkinPopupMenu(nullptr);
}

TEST(MenuButtonWindows, InTrackButtonModeTheBodyClicksAndTheTrackPartOpensBothMenus)
{
    MenuForm form;
    skin::SkinMenuButton& b = form.drop();
    skin::SkinPopupMenu menu;
    skin::SkinImagesMenu images;
    b.setSkinPopupMenu(&menu);
    b.setSkinImagesMenu(&images);
    b.setTrackButtonMode(true);
    form.clickAt(b, 40, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.events.empty(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Drop Clicked" }));
    EXPECT_TRUE(form.calls.empty());

    // Just inside the split at 85: both menus open, the show event fires for each.
    form.clickAt(b, 86, 12);
    ASSERT_TRUE(pumpUntil([&] { return !form.calls.empty(); }));
    tk::test::pumpFor(100);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Drop Shown", "Drop Shown" }));
    // In track-button mode the open menu shows the track part pressed and the body active.
    b.repaint();
    GdiFlush();
    tk::test::pumpFor(100);
    EXPECT_EQ(testsupport::clientPixel(b.handle(), 90, 5), skin::test::colorRef(0xE4BCA2));
    EXPECT_EQ(testsupport::clientPixel(b.handle(), 5, 5), skin::test::colorRef(0xF3D4C1));
    ASSERT_TRUE(images.onInternalMenuClose);
    images.onInternalMenuClose();
    EXPECT_FALSE(b.down());
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "Drop Hidden" }));
    b.setSkinPopupMenu(nullptr);
    b.setSkinImagesMenu(nullptr);
}

// An images menu of one 16 x 16 image in a colour of its own, its only item chosen.
class ColourImages {
public:
    explicit ColourImages(tk::Component* owner = nullptr)
        : menu(new skin::SkinImagesMenu(owner))
    {
        tk::Bitmap strip(16, 16);
        strip.canvas().brush().setColor(colour);
        strip.canvas().fillRect({ 0, 0, 16, 16 });
        list->list().add(strip);
        menu->setImages(list.get());
        skin::ImagesMenuItem& item = menu->items().addItem();
        item.caption = L"Ёлка";
        item.imageIndex = 0;
        menu->itemIndex = 0;
    }

    static constexpr tk::Color colour = 0x20C040;
    std::unique_ptr<tk::ImageListComponent> list { std::make_unique<tk::ImageListComponent>() };
    skin::SkinImagesMenu* menu;
};

// The images menu and the popup menu of both menu buttons are free-notified links: a button
// that goes while its images menu is open leaves the menu no callback into it, and a menu
// that goes is forgotten, after which a press is a plain press.
TEST(MenuButtonWindows, LinksToMenusEndWithTheButtonOrTheMenu)
{
    MenuForm form;
    // Menus that open every images menu as well.
    class OpeningMenus : public RecordingMenus {
    public:
        using RecordingMenus::RecordingMenus;
        bool popupImagesMenu(skin::SkinImagesMenu&, const tk::Rect&) override { return true; }
    };
    skin::setSkinMenus(std::make_unique<OpeningMenus>(form.calls));

    struct Case {
        const char* name;
        std::function<void(tk::Component*, skin::SkinPopupMenu*)> linkPopup;
        std::function<void(tk::Component*, skin::SkinImagesMenu*)> linkImages;
    };
    const auto menuButton = [](tk::Component* c) { return dynamic_cast<skin::SkinMenuButton*>(c); };
    const auto speedButton = [](tk::Component* c) { return dynamic_cast<SkinMenuSpeedButton*>(c); };
    const Case cases[] {
        { "Drop", [&](tk::Component* c, skin::SkinPopupMenu* m) { menuButton(c)->setSkinPopupMenu(m); },
          [&](tk::Component* c, skin::SkinImagesMenu* m) { menuButton(c)->setSkinImagesMenu(m); } },
        { "Menu", [&](tk::Component* c, skin::SkinPopupMenu* m) { speedButton(c)->setSkinPopupMenu(m); },
          [&](tk::Component* c, skin::SkinImagesMenu* m) { speedButton(c)->setSkinImagesMenu(m); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = dynamic_cast<tk::Control*>(form.findComponent(c.name));
        ASSERT_NE(button, nullptr);
        ColourImages images;
        c.linkImages(button, images.menu);
        EXPECT_TRUE(images.menu->onInternalChange);
        form.clickAt(*button, 20, 12);
        ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(images.menu->onInternalMenuClose); }));
        delete button;
        EXPECT_FALSE(images.menu->onInternalMenuClose);
        EXPECT_FALSE(images.menu->onInternalChange);
        images.menu->onInternalMenuClose();
        delete images.menu;
    }

    // Menus owned by the form go while linked to a new button of each kind.
    auto* drop = tk::test::place<skin::SkinMenuButton>(form, 190, 10, 100, 25);
    auto* speed = tk::test::place<SkinMenuSpeedButton>(form, 10, 10, 75, 25);
    // The window before the first click, which would otherwise reach the form.
    drop->handle();
    drop->onClick = [&](tk::Persistent*) { form.events.push_back("new drop clicked"); };
    speed->onClick = [&](tk::Persistent*) { form.events.push_back("new menu clicked"); };
    for (tk::Control* button : std::initializer_list<tk::Control*> { drop, speed }) {
        const Case& c = button == drop ? cases[0] : cases[1];
        auto* popup = new skin::SkinPopupMenu(&form);
        ColourImages images(&form);
        c.linkPopup(button, popup);
        c.linkImages(button, images.menu);
        delete popup;
        delete images.menu;
    }
    EXPECT_EQ(drop->skinPopupMenu(), nullptr);
    EXPECT_EQ(drop->skinImagesMenu(), nullptr);
    EXPECT_EQ(speed->skinPopupMenu(), nullptr);
    EXPECT_EQ(speed->skinImagesMenu(), nullptr);
    form.takeEvents();
    form.calls.clear();
    form.clickAt(*drop, 20, 12);
    ASSERT_TRUE(pumpUntil([&] { return form.events.size() == 1; }));
    form.clickAt(*speed, 20, 12);
    ASSERT_TRUE(pumpUntil([&] { return form.events.size() == 2; })) << testing::PrintToString(form.events);
    EXPECT_EQ(form.takeEvents(), (std::vector<std::string> { "new drop clicked", "new menu clicked" }));
    EXPECT_TRUE(form.calls.empty());
}

// The images menu's image list deleted while a button shows the chosen image: the button
// draws nothing of the list that went.
TEST(MenuButtonWindows, ChosenImageGoesWithTheImagesMenusList)
{
    MenuForm form;
    ColourImages images(&form);
    skin::SkinMenuButton& drop = form.drop();
    drop.setSkinImagesMenu(images.menu);
    drop.setUseImagesMenuImage(true);
    skin::test::repaintOnScreen(drop);
    const RECT all { 0, 0, drop.width(), drop.height() };
    const COLORREF shown = skin::test::colorRef(ColourImages::colour);
    ASSERT_EQ(skin::test::countColor(drop.handle(), all, shown), 16 * 16);
    images.list.reset();
    EXPECT_EQ(images.menu->images(), nullptr);
    skin::test::repaintOnScreen(drop);
    EXPECT_EQ(skin::test::countColor(drop.handle(), all, shown), 0);
}

// A layout links both menu buttons to its menus and keeps whether they show the chosen image
// and its caption; the menu button shows the image only when asked to.
TEST(MenuButtonWindows, ALayoutKeepsTheMenuLinksAndTheImagesMenuSettings)
{
    MenuForm form;
    auto* popup = new skin::SkinPopupMenu(&form);
    popup->setName("Popup");
    ColourImages images(&form);
    images.menu->setName("Images");
    skin::SkinMenuButton& drop = form.drop();
    SkinMenuSpeedButton& menu = form.button("Menu");
    drop.setSkinImagesMenu(images.menu);
    skin::test::repaintOnScreen(drop);
    const RECT all { 0, 0, drop.width(), drop.height() };
    const COLORREF shown = skin::test::colorRef(ColourImages::colour);
    EXPECT_EQ(skin::test::countColor(drop.handle(), all, shown), 0);
    drop.setUseImagesMenuImage(true);
    skin::test::repaintOnScreen(drop);
    EXPECT_EQ(skin::test::countColor(drop.handle(), all, shown), 16 * 16);

    for (auto* button : std::initializer_list<skin::ButtonContent*> { &drop, &menu }) {
        button->setUseImagesMenuImage(true);
        button->setUseImagesMenuCaption(true);
    }
    drop.setSkinPopupMenu(popup);
    menu.setSkinPopupMenu(popup);
    menu.setSkinImagesMenu(images.menu);
    const std::string text = tk::componentToText(form);
    for (const char* property : { "SkinPopupMenu = Popup", "SkinImagesMenu = Images", "UseImagesMenuImage = True",
                                  "UseImagesMenuCaption = True", "object Popup: TbsSkinPopupMenu",
                                  "object Images: TbsSkinImagesMenu" })
        EXPECT_NE(text.find(property), std::string::npos) << property << "\n" << text;

    tk::MemoryStream stream(text);
    tk::Form read;
    for (const char* event : { "Clicked", "Shown", "Hidden" })
        read.publishHandler(event, tk::NotifyEvent::Function([](tk::Persistent*) {}));
    read.loadLayout(stream);
    for (const char* name : { "Drop", "Menu" }) {
        SCOPED_TRACE(name);
        tk::Component* button = read.findComponent(name);
        auto* content = dynamic_cast<skin::ButtonContent*>(button);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->skinImagesMenu(), read.findComponent("Images"));
        EXPECT_TRUE(content->useImagesMenuImage());
        EXPECT_TRUE(content->useImagesMenuCaption());
    }
    EXPECT_EQ(dynamic_cast<skin::SkinMenuButton*>(read.findComponent("Drop"))->skinPopupMenu(), read.findComponent("Popup"));
    EXPECT_EQ(dynamic_cast<SkinMenuSpeedButton*>(read.findComponent("Menu"))->skinPopupMenu(), read.findComponent("Popup"));
}

} // namespace
