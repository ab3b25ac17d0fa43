// A form controller with the frame test skin, on the screen under Wine: the frame shows what
// the skinned frame's strips hold, the window takes the mask's shape, hit tests go through
// the mask, the caption shows the form's text, the caption buttons react to real input and
// the frame turns grey when the form is inactive.

#include "ScreenPixels.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FormRibbon.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/forms/controller/SkinFramePicture.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/PopupMenu.h"

#include "FormScreen.h"
#include "FrameTestSkin.h"
#include "FreedPageHeap.h"
#include "GuiTestSupport.h"
#include "HandlerDeletions.h"
#include "ImageStrips.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace skin {
namespace {

namespace fs = test::frameskin;
using test::gdiObjectsInUse;
using test::mouseAt;
using test::windowRect;
using tk::test::pumpFor;
using tk::test::pumpUntil;

class SkinnedFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSkinFormsClasses();
        fs::loadFrameTestSkin(store);
        form = std::make_unique<tk::Form>();
        form->setBounds(40, 40, 300, 150);
        form->setText(L"");
        controller = new FormController(form.get());
        controller->setSkinData(&store);
    }
    void TearDown() override
    {
        mouseAt({ 2, 2 });
        form.reset();
        other.reset();
        pumpFor(50);
    }
    void show()
    {
        form->show();
        window = form->handle();
        testsupport::bringToFront(window);
        ASSERT_TRUE(pumpUntil([&] { return controller->isFormActive(); }, 2000));
        pumpFor(150);
    }
    tk::Size size() const
    {
        const RECT bounds = windowRect(window);
        return { bounds.right - bounds.left, bounds.bottom - bounds.top };
    }
    // The window as the screen shows it.
    std::unique_ptr<Bitmap> screenCopy()
    {
        const RECT bounds = windowRect(window);
        auto shown = std::make_unique<Bitmap>();
        shown->setSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
        testsupport::copyScreen(bounds.left, bounds.top, shown->width(), shown->height(), shown->dc());
        return shown;
    }
    int hitTestAt(tk::Point framePoint)
    {
        const RECT bounds = windowRect(window);
        return static_cast<int>(SendMessageW(window, WM_NCHITTEST, 0,
            MAKELPARAM(bounds.left + framePoint.x, bounds.top + framePoint.y)));
    }
    POINT onScreen(tk::Point framePoint)
    {
        const RECT bounds = windowRect(window);
        return { bounds.left + framePoint.x, bounds.top + framePoint.y };
    }
    static tk::Point centreOf(const tk::Rect& rect) { return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 }; }
    tk::Point centreOf(StdCommand command)
    {
        controller->objects().arrangeSkin();
        return centreOf(controller->objects().findButton(command)->rect());
    }
    // A quick button with a blue 16 x 16 image, on the left of the caption.
    QuickButtonItem& addQuickButton()
    {
        auto* images = tk::test::blueImageList(form.get());
        controller->setQuickImageList(images);
        QuickButtonItem& item = *controller->quickButtons().addItem();
        item.setImageIndex(0);
        return item;
    }

    SkinData store;
    std::unique_ptr<tk::Form> form;
    std::unique_ptr<tk::Form> other;
    FormController* controller { nullptr };
    HWND window { nullptr };
};

TEST_F(SkinnedFrame, FrameOnTheScreenIsTheSkinnedFramesPicture)
{
    show();
    ASSERT_TRUE(controller->skinSupport());
    // The client area lies where the skin's client rectangle does.
    POINT origin {};
    ClientToScreen(window, &origin);
    const RECT bounds = windowRect(window);
    EXPECT_EQ(origin.x - bounds.left, fs::client.left);
    EXPECT_EQ(origin.y - bounds.top, fs::client.top);

    // The same routines draw the frame into a picture, here, for the window's size.
    const tk::Size frame = size();
    std::vector<SkinObject*> objects;
    for (const auto& object : controller->objects().list())
        objects.push_back(object.get());
    const SkinFrameLayout& layout = controller->objects().arrangeSkin();
    SkinFrameImages images;
    paintSkinFrameImages(images, store, layout, frame, true, objects);
    Bitmap expected;
    expected.setSize(frame.width, frame.height);
    composeSkinFrame(expected, images, frame);

    const std::unique_ptr<Bitmap> copy = screenCopy();
    const Bitmap& shown = *copy;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    int compared = 0;
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (layout.client.contains({ x, y }) || !PtInRegion(region, x, y))
                continue;
            ++compared;
            const Color want = expected.pixel(x, y) & 0xFFFFFF;
            const Color got = shown.pixel(x, y) & 0xFFFFFF;
            if (want != got && differing++ == 0)
                first << "(" << x << ", " << y << "): " << std::hex << got << " instead of " << want;
        }
    DeleteObject(region);
    EXPECT_GT(compared, 8000);
    EXPECT_EQ(differing, 0) << first.str();
    // The buttons stand at the caption's right end in their normal looks.
    const tk::Point close = centreOf(StdCommand::Close);
    EXPECT_EQ(shown.pixel(close.x, close.y) & 0xFFFFFF, fs::closeColor & 0xFFFFFF);
    EXPECT_EQ(close, (tk::Point { frame.width - 4 - 7, 11 }));
}

TEST_F(SkinnedFrame, WindowTakesTheMasksShapeAndHitTestsGoThroughIt)
{
    show();
    const tk::Size frame = size();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    // The corners are cut off; the notch runs down the left side below row 28.
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 2, 1));
    EXPECT_FALSE(PtInRegion(region, frame.width - 1, 0));
    EXPECT_TRUE(PtInRegion(region, frame.width - 4, 0));
    EXPECT_FALSE(PtInRegion(region, 0, frame.height - 1));
    EXPECT_TRUE(PtInRegion(region, 1, 26));
    EXPECT_FALSE(PtInRegion(region, 1, 60));
    EXPECT_TRUE(PtInRegion(region, 2, 60));
    DeleteObject(region);

    struct Case {
        tk::Point point;
        int code;
    } cases[] = {
        { { 2, 2 }, HTTOPLEFT },
        { { 100, 1 }, HTTOP },
        { { 1, 80 }, HTLEFT },
        // Three pixels left of (3, 60) lies the notch: the sizing edge reaches further in
        // there than above it.
        { { 3, 60 }, HTLEFT },
        { { 3, 26 }, 19 },
        { { frame.width - 2, frame.height - 2 }, HTBOTTOMRIGHT },
        { { 10, 10 }, HTCAPTION },
        { centreOf(StdCommand::Maximize), 19 },
        { { 100, 80 }, HTCLIENT },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitTestAt(c.point), c.code) << c.point;
}

TEST_F(SkinnedFrame, ShapeFollowsEverySize)
{
    show();
    for (const tk::Size frame : { tk::Size { 400, 200 }, tk::Size { 120, 90 }, tk::Size { 64, 48 } }) {
        SetWindowPos(window, nullptr, 0, 0, frame.width, frame.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpFor(50);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(window, region), ERROR) << frame;
        RECT box {};
        GetRgnBox(region, &box);
        EXPECT_EQ(box, (RECT { 0, 0, frame.width, frame.height })) << frame;
        EXPECT_FALSE(PtInRegion(region, frame.width - 1, 0)) << frame;
        EXPECT_TRUE(PtInRegion(region, frame.width - 4, 0)) << frame;
        EXPECT_FALSE(PtInRegion(region, 1, fs::notchTop + 2)) << frame;
        DeleteObject(region);
    }
}

// Rolled up to its caption band, the form is lower than the mask's corner points: the mask
// cannot be cut for it, and the window is its plain rectangle until it rolls down again.
TEST_F(SkinnedFrame, WindowTooLowForTheMasksCornersIsARectangle)
{
    show();
    controller->applyRollUp(true);
    pumpFor(50);
    const tk::Size rolled = size();
    // The mask's bottom corners, moved up with the form's foot, lie above its top corners.
    ASSERT_LT(store.frame.leftBottomPoint.y + rolled.height - fs::picture.height, store.frame.leftTopPoint.y);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    HRGN rectangle = CreateRectRgn(0, 0, rolled.width, rolled.height);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    EXPECT_TRUE(EqualRgn(region, rectangle));
    controller->applyRollUp(false);
    pumpFor(50);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 1, fs::notchTop + 2));
    DeleteObject(rectangle);
    DeleteObject(region);
}

TEST_F(SkinnedFrame, ObjectsAreFoundByNameAndTakeMenus)
{
    show();
    FrameObjectHost& objects = controller->objects();
    EXPECT_EQ(objects.objectIndex("closebutton"), 0);
    EXPECT_EQ(objects.objectIndex("caption"), 3);
    EXPECT_EQ(objects.objectIndex("Caption"), -1);
    objects.setObjectEnabled("maxbutton", false);
    EXPECT_FALSE(objects.findButton(StdCommand::Maximize)->isEnabled());
    objects.setObjectEnabled("nothing", false);

    tk::PopupMenu menu(form.get());
    objects.linkMenu("nothing", &menu.items(), true);
    objects.linkMenu("minbutton", &menu.items(), true);
    EXPECT_EQ(objects.findButton(StdCommand::Minimize)->menuItem(), &menu.items());
    EXPECT_TRUE(objects.findButton(StdCommand::Minimize)->popupUp());
    // The caption takes no menu.
    objects.linkMenu("caption", &menu.items(), false);
    objects.linkMenu("minbutton", nullptr, false);
}

// A store that goes gives the form the default frame back, whose painting and new client area
// run the controller's and the form's handlers; one deletes the store, through a watch taken
// before the controller took the store and so told after it. The store goes once.
TEST_F(SkinnedFrame, AStoreThatAHandlerItsGoingRunsDeletesAgainGoesOnce)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    auto* own = new SkinData;
    const tk::ComponentWatch<SkinData> ownAlive(own);
    fs::loadFrameTestSkin(*own);
    controller->setSkinData(own);
    show();
    ASSERT_TRUE(controller->skinSupport());
    int calls = 0;
    const auto deleteStore = [&] {
        ++calls;
        delete ownAlive.get();
    };
    test::onLettingGo(*form, *controller, deleteStore);

    delete own;

    EXPECT_GE(calls, 1);
    EXPECT_FALSE(ownAlive);
    EXPECT_EQ(controller->skinData(), nullptr);
    form->onResize = tk::NotifyEvent();
    controller->onCaptionPaint = CaptionPaintEvent();
    pumpFor(50);
}

TEST_F(SkinnedFrame, StoreThatGoesLeavesTheDefaultFrame)
{
    auto own = std::make_unique<SkinData>();
    fs::loadFrameTestSkin(*own);
    controller->setSkinData(own.get());
    show();
    ASSERT_TRUE(controller->skinSupport());
    own.reset();
    pumpFor(100);
    EXPECT_EQ(controller->skinData(), nullptr);
    EXPECT_FALSE(controller->skinSupport());
    // The default buttons and frame, painted and hit-tested without the skin's objects.
    EXPECT_NE(controller->objects().findButton(StdCommand::SysMenu), nullptr);
    EXPECT_EQ(controller->objects().findCaption(), nullptr);
    POINT origin {};
    ClientToScreen(window, &origin);
    const RECT bounds = windowRect(window);
    EXPECT_EQ(origin.x - bounds.left, defaultBorderWidth);
    EXPECT_EQ(hitTestAt({ 100, 10 }), HTCAPTION);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    pumpFor(50);
}

TEST(SkinnedFrameLayout, QuickButtonsAreStoredWithTheController)
{
    tk::registerGuiClasses();
    registerSkinFormsClasses();
    constexpr const char* layout = R"(object QuickForm: TForm
  Left = 40
  Top = 40
  Width = 400
  Height = 250
  Caption = 'Быстрые кнопки'
  object Controller: TbsSkinForm
    QuickButtons = <
      item
        GroupIndex = 1
        ImageIndex = 2
        Hint = 'Печать'
        Caption = 'Два'
        OnClick = Printed
        Position = bsqbpRight
      end
      item
        Enabled = False
      end>
  end
end
)";
    tk::Form form;
    int printed = 0;
    form.publishHandler("Printed", tk::NotifyEvent::Function([&](tk::Persistent*) { ++printed; }));
    tk::MemoryStream stream(layout);
    stream.setName("quick buttons layout");
    form.loadLayout(stream);
    FormController* controller = FormController::ofForm(&form);
    ASSERT_NE(controller, nullptr);
    QuickButtonItems& items = controller->quickButtons();
    ASSERT_EQ(items.count(), 2);
    const QuickButtonItem& first = *items.at(0);
    EXPECT_EQ(first.groupIndex(), 1);
    EXPECT_EQ(first.imageIndex(), 2);
    EXPECT_EQ(first.hint(), "Печать");
    EXPECT_EQ(first.caption(), "Два");
    EXPECT_EQ(first.position(), QuickButtonPosition::Right);
    items.at(0)->onClick(controller);
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(items.at(1)->enabled());
    EXPECT_EQ(items.at(1)->imageIndex(), -1);
    // Written again with the stored names, the defaults left out.
    const std::string text = tk::componentToText(form);
    EXPECT_NE(text.find("Position = bsqbpRight"), std::string::npos);
    EXPECT_EQ(text.find("ImageIndex = -1"), std::string::npos);
}

TEST_F(SkinnedFrame, CaptionShowsTheFormsTextInTheActiveColour)
{
    form->setBounds(40, 40, 900, 150);
    form->setText(testsupport::russianAlphabet);
    show();
    const std::unique_ptr<Bitmap> shown = screenCopy();
    const tk::Rect caption = controller->objects().findCaption()->rect();
    // The text is white on the hot look, whose red is low.
    int text = 0;
    int rightmost = 0;
    for (int y = caption.top; y < caption.bottom; ++y)
        for (int x = caption.left; x < caption.right; ++x) {
            if (redOf(shown->pixel(x, y)) > 0xA0) {
                ++text;
                rightmost = std::max(rightmost, x);
            }
        }
    // Every letter drawn: the text reaches far along the caption, not cut short.
    EXPECT_GT(text, 300);
    EXPECT_GT(rightmost, 350);
}

// A ribbon on the form, and a skin whose caption has an Office background: the caption band
// is filled from that background within its outer pixel, the caption text takes the Office
// colour and the buttons their Office looks.
TEST_F(SkinnedFrame, UnderARibbonTheCaptionTakesItsOfficeLook)
{
    auto* caption = dynamic_cast<CaptionObjectData*>(store.object("caption"));
    auto* close = dynamic_cast<StdButtonObjectData*>(store.object("closebutton"));
    ASSERT_TRUE(caption && close);
    const tk::Point background { 30, 26 };
    caption->officeBgRect = tk::Rect::sized(background.x, background.y, 1, 1);
    caption->officeActiveFontColor = 0x00FF00;
    close->officeRect = close->skinRect.translated(3 * fs::buttonSize, 0);
    struct OfficeRibbon : FormRibbon {
        bool present() const override { return true; }
    };
    controller->setRibbon(std::make_unique<OfficeRibbon>());
    // The objects are made anew from the changed descriptions.
    controller->applySkinData();
    form->setText(testsupport::russianAlphabet);
    show();
    const std::unique_ptr<Bitmap> shown = screenCopy();
    const Color band = fs::framePixel(background.x, background.y);
    EXPECT_EQ(shown->pixel(2, 2) & 0xFFFFFF, band & 0xFFFFFF);
    EXPECT_EQ(shown->pixel(size().width - 3, 2) & 0xFFFFFF, band & 0xFFFFFF);
    const tk::Point closeAt = centreOf(StdCommand::Close);
    EXPECT_EQ(shown->pixel(closeAt.x, closeAt.y) & 0xFFFFFF, fs::maxColor & 0xFFFFFF);
    const tk::Rect text = controller->objects().findCaption()->rect();
    int green = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x) {
            const Color c = shown->pixel(x, y);
            green += greenOf(c) > 200 && redOf(c) < 60 && blueOf(c) < 60 ? 1 : 0;
        }
    EXPECT_GT(green, 100);
}

TEST_F(SkinnedFrame, CaptionButtonsAnswerTheMouse)
{
    show();
    const tk::Point close = centreOf(StdCommand::Close);
    mouseAt(onScreen(close));
    ASSERT_TRUE(pumpUntil([&] { return controller->objects().findButton(StdCommand::Close)->isHot(); }, 2000));
    pumpFor(100);
    EXPECT_EQ(screenCopy()->pixel(close.x, close.y) & 0xFFFFFF, fs::closeHotColor & 0xFFFFFF);

    const tk::Point maximize = centreOf(StdCommand::Maximize);
    mouseAt(onScreen(maximize));
    pumpFor(150);
    testsupport::leftButton(true);
    pumpFor(50);
    testsupport::leftButton(false);
    EXPECT_TRUE(pumpUntil([&] { return controller->windowState() == FormWindowState::Maximized; }, 2000));
}

TEST_F(SkinnedFrame, InactiveFrameTurnsGrey)
{
    show();
    const tk::Point band { 150, 22 };
    const Color active = screenCopy()->pixel(band.x, band.y);
    EXPECT_NE(redOf(active), blueOf(active));
    other = std::make_unique<tk::Form>();
    other->setBounds(500, 400, 200, 100);
    other->show();
    testsupport::bringToFront(other->handle());
    ASSERT_TRUE(pumpUntil([&] { return !controller->isFormActive(); }, 2000));
    pumpFor(150);
    const Color inactive = screenCopy()->pixel(band.x, band.y);
    EXPECT_EQ(redOf(inactive), greenOf(inactive));
    EXPECT_EQ(greenOf(inactive), blueOf(inactive));
}

// Painting, sizing, activating and hovering the skinned frame, and taking its skin away and
// back, keep no region, DC, bitmap or font.
TEST_F(SkinnedFrame, FramePaintingKeepsNoGdiObjects)
{
    form->setText(testsupport::russianAlphabet);
    QuickButtonItem& quick = addQuickButton();
    quick.setCaption("Щ");
    quick.setHint("Подсказка");
    controller->setQuickButtonsShowHint(true);
    show();
    const unsigned long gdiBefore = gdiObjectsInUse();
    HRGN probe = CreateRectRgn(0, 0, 1, 1);
    ASSERT_EQ(gdiObjectsInUse(), gdiBefore + 1) << "the count sees every object";
    DeleteObject(probe);

    const tk::Size sizes[] = { { 400, 200 }, { 120, 90 }, { 64, 48 }, { 300, 150 }, { 30, 20 } };
    const auto exercise = [&](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            const tk::Size frame = sizes[i % 5];
            SetWindowPos(window, nullptr, 0, 0, frame.width, frame.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            if (CaptionObject* caption = controller->objects().findCaption())
                controller->objects().drawSkinObject(*caption);
            SendMessageW(window, WM_NCACTIVATE, i % 2, 0);
            pumpFor(5);
        }
        SetWindowPos(window, nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
        pumpFor(20);
        for (const tk::Point at : { centreOf(quick.itemRect), centreOf(StdCommand::Close), tk::Point { 200, 100 } }) {
            mouseAt(onScreen(at));
            pumpFor(80);
        }
        controller->setSkinData(nullptr);
        pumpFor(20);
        controller->setSkinData(&store);
        pumpFor(20);
    };
    exercise(10);
    const unsigned long settled = gdiObjectsInUse();
    exercise(40);
    EXPECT_EQ(gdiObjectsInUse(), settled);
}

// Quick buttons may be added to a form on the screen: the frame shows the new one at once.
TEST_F(SkinnedFrame, QuickButtonAddedWhileShownAppearsAtOnce)
{
    show();
    const QuickButtonItem& quick = addQuickButton();
    pumpFor(50);
    const tk::Point centre = centreOf(quick.itemRect);
    EXPECT_EQ(screenCopy()->pixel(centre.x, centre.y) & 0xFFFFFF, 0x0000FFu);
}

// A quick button pressed and dragged off the window comes up without a click, as when it is
// dragged off the caption, though the release happens elsewhere.
TEST_F(SkinnedFrame, QuickButtonDraggedOffTheWindowComesUpWithoutAClick)
{
    QuickButtonItem& quick = addQuickButton();
    int clicks = 0;
    quick.onClick = [&](tk::Persistent*) { ++clicks; };
    show();
    const tk::Rect button = quick.itemRect;
    ASSERT_FALSE(button.isEmpty());
    EXPECT_EQ(screenCopy()->pixel(centreOf(button).x, centreOf(button).y) & 0xFFFFFF, 0x0000FFu) << "its image shows";
    mouseAt(onScreen(centreOf(button)));
    pumpFor(150);
    testsupport::leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return quick.down(); }, 2000));
    const RECT bounds = windowRect(window);
    mouseAt({ bounds.right + 150, bounds.bottom + 150 });
    pumpFor(150);
    testsupport::leftButton(false);
    pumpFor(150);
    EXPECT_FALSE(quick.down());
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace skin
