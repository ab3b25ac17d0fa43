// Message dialogs on the screen: laid out by the text their label measures, read back from the
// screen's pixels, and ended as a user ends them, with keys and clicks sent to the screen.

#include "FormScreen.h"
#include "MessageDialogScreen.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/data/ControlData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/FormsClasses.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/dialog/MessageDialog.h"
#include "RussianAlphabet.h"
#include "TestSkin.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/Image.h"
#include "toolkit/gui/ImageListComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace skin {
namespace {

using test::windowRect;
using testsupport::russianAlphabet;

// The component as a layout stores it, with the fonts the application gives it.
constexpr const char* hostLayout = R"(object HostForm: TForm
  Caption = 'Host'
  ClientWidth = 300
  ClientHeight = 200
  object Messages: TbsSkinMessage
    DefaultFont.Height = -16
    DefaultFont.Color = clBlue
    DefaultFont.Style = [fsBold]
    DefaultButtonFont.Height = -16
    DefaultButtonFont.Color = clBlue
    DefaultButtonFont.Style = [fsBold]
  end
end
)";

// Turns position and size into left, top, right and bottom, in the parent's coordinates: a control
// at 50, 15 that is 100 by 16 gives { 50, 15, 150, 31 }. The expected rectangles and the areas
// read from the screen use the same form.
tk::Rect boundsOf(const tk::Control& control)
{
    return { control.left(), control.top(), control.left() + control.width(), control.top() + control.height() };
}

// Gives null when the component found is not a SkinButton. The tests dereference the result at
// once, so the name has to belong to a button of the set the dialog was asked for.
SkinButton* buttonNamed(MessageForm& dialog, const char* name)
{
    return dynamic_cast<SkinButton*>(dialog.findComponent(name));
}

// Keeps the order of the dialog's controls, and the tests index into it: buttons[i] is compared
// with the i-th expected name and place. Controls of other types drop out at the cast. The
// pointers are borrowed and are good while the dialog lives.
std::vector<SkinButton*> buttonsOf(MessageForm& dialog)
{
    std::vector<SkinButton*> buttons;
    for (tk::Control* control : dialog.controls())
        if (auto* button = dynamic_cast<SkinButton*>(control))
            buttons.push_back(button);
    return buttons;
}

// Clicks the caption's close button, a point of the frame.
void clickCloseButton(MessageForm& dialog)
{
    // The button's rectangle counts from the corner of the whole window, frame included, so the
    // window's screen position is added and not that of the client area.
    const RECT bounds = windowRect(dialog.handle());
    const CaptionButton* close = dialog.controller().objects().findButton(StdCommand::Close);
    // The returned rectangle is not used. The call stands before the reads of close->rect(), as it
    // does in the layout test below; keep that order.
    dialog.controller().objects().captionRect();
    POINT point { bounds.left + (close->rect().left + close->rect().right) / 2,
        bounds.top + (close->rect().top + close->rect().bottom) / 2 };
    // The click is given in client coordinates, and the button lies above the client area, so y
    // comes out negative. With the button from 4 to 21 and the client area starting 22 below the
    // window's top, the middle is 12 and y is 12 - 22 = -10.
    ScreenToClient(dialog.handle(), &point);
    testsupport::clickAt(dialog.handle(), point);
}

// Gives each test a host form on the screen with a message component loaded from the layout text.
// A test shows its dialog through run(), which hands the open dialog to a callback and returns the
// dialog's result.
class ShownMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both registrations come before loadLayout, which has to make objects from the class
        // names in the text, TForm and TbsSkinMessage.
        tk::registerGuiClasses();
        registerSkinFormsClasses();
        host = std::make_unique<tk::Form>();
        tk::MemoryStream stream(hostLayout);
        stream.setName("host layout");
        host->loadLayout(stream);
        host->show();
        messages = dynamic_cast<MessageDialog*>(host->findComponent("Messages"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use messages
        // without checking it again.
        ASSERT_NE(messages, nullptr);
    }
    void TearDown() override
    {
        // Destroys the form and the message component with it, then lets the message loop run for
        // a moment, so that what the closing windows left in the queue is handled before the next
        // test starts.
        host.reset();
        tk::test::pumpFor(50);
    }

    // Shows a dialog and acts on it once it is on the screen; fails when none showed.
    int run(const std::function<int()>& show, const std::function<void(MessageForm&)>& act)
    {
        // Guards against an empty pass: if no dialog came up, the checks inside act would not run
        // and nothing in them could fail.
        bool acted = false;
        // The show call returns after the dialog has ended, so act has to finish with the key or
        // click that closes it. An ASSERT inside act returns from that callback, not from the
        // test.
        const int result = test::whileShown(show, act, acted);
        EXPECT_TRUE(acted) << "no message dialog showed";
        return result;
    }

    // Owns the component that messages points to; messages must not be used once this is reset.
    std::unique_ptr<tk::Form> host;
    MessageDialog* messages { nullptr };
};

// Takes one dialog through its whole geometry. The expected numbers are worked out from the text
// size measured here with the label's own font, so they hold whatever width the machine's fonts
// give the text.
TEST_F(ShownMessage, InformationIsLaidOutByTheTextItMeasures)
{
    const int result = run([&] { return messages->messageDlg(russianAlphabet, MessageType::Information, MessageButton::Yes, 0); },
        [&](MessageForm& dialog) {
            EXPECT_EQ(dialog.caption(), L"Information");
            // The frame is the controller's: no system caption buttons, only its close button.
            EXPECT_TRUE(dialog.borderIcons().empty());
            EXPECT_TRUE(dialog.controller().borderIcons().empty());
            // Compares two truths for each frame button: the close button has to be visible and
            // the others hidden. A wrong one is reported by its idName.
            for (const auto& button : dialog.controller().objects().list())
                EXPECT_EQ(button->isVisible(), button->frame().command == StdCommand::Close) << button->frame().idName;
            const RECT bounds = windowRect(dialog.handle());
            const int width = bounds.right - bounds.left;
            POINT origin {};
            // Maps the client area's corner to the screen. Its distance from the window's corner
            // is the frame's thickness at the left and the top. GetClientRect starts at 0, so
            // origin plus client.right is the right edge on the screen.
            ClientToScreen(dialog.handle(), &origin);
            RECT client {};
            GetClientRect(dialog.handle(), &client);
            EXPECT_EQ(origin.x - bounds.left, 3);
            EXPECT_EQ(origin.y - bounds.top, 22);
            EXPECT_EQ(bounds.right - (origin.x + client.right), 3);
            EXPECT_EQ(bounds.bottom - (origin.y + client.bottom), 3);
            dialog.controller().objects().captionRect();
            // In window coordinates: 17 by 17, 3 pixels from the right edge, and ending at 21, one
            // pixel above the client area that starts at 22.
            EXPECT_EQ(dialog.controller().objects().findButton(StdCommand::Close)->rect(), (tk::Rect { width - 20, 4, width - 3, 21 }));

            // The label holds the text as given, at its measured size in the stored font.
            SkinStdLabel& label = *dialog.message();
            EXPECT_EQ(label.caption(), russianAlphabet);
            EXPECT_EQ(label.font().height(), -16);
            EXPECT_EQ(label.font().color(), tk::colors::Blue);
            // A bitmap of one pixel is enough, since its canvas is used for measuring and not for
            // drawing. The label's font has to be assigned first, or the size would be that of
            // another font.
            tk::Bitmap measure;
            measure.setSize(1, 1);
            measure.canvas().font().assign(label.font());
            const tk::Size text = measure.canvas().textExtent(russianAlphabet);
            const int h = text.height;
            EXPECT_EQ(boundsOf(label), (tk::Rect { 50, 15, 50 + text.width, 15 + h }));

            // The shared information icon, at the label's middle but not above 10.
            tk::Image* image = dialog.image();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->name(), "Image");
            // The icon is 32 high, so its top is the label's middle less 16. A text 16 high gives
            // 15 + 8 - 16 = 7, raised to 10; one 80 high gives 15 + 40 - 16 = 39.
            EXPECT_EQ(boundsOf(*image), (tk::Rect { 5, std::max(10, 15 + h / 2 - 16), 37, std::max(10, 15 + h / 2 - 16) + 32 }));
            auto* icon = dynamic_cast<tk::Icon*>(image->picture().graphic());
            ASSERT_NE(icon, nullptr);
            // For a system icon LoadIconW returns a shared handle, so a second call gives the same
            // one and the handles can be compared. A shared icon must not be destroyed by its
            // users, hence the check that the Icon does not own it.
            EXPECT_EQ(icon->handle(), LoadIconW(nullptr, IDI_INFORMATION));
            EXPECT_FALSE(icon->ownsHandle());

            // One default "&Yes" button, centred 10 above the bottom.
            const std::vector<SkinButton*> buttons = buttonsOf(dialog);
            ASSERT_EQ(buttons.size(), 1u);
            SkinButton& yes = *buttons[0];
            EXPECT_EQ(yes.name(), "Yes");
            EXPECT_EQ(yes.caption(), L"&Yes");
            EXPECT_TRUE(yes.isDefault());
            EXPECT_FALSE(yes.cancel());
            // The wider of the label's right edge and the 70-pixel button, plus 40. A text 100
            // wide gives 150 + 40 = 190.
            EXPECT_EQ(client.right, std::max(50 + text.width, 70) + 40);
            // The button starts at h + 40 and is 25 high, and 10 pixels stay free below it:
            // together h + 75.
            EXPECT_EQ(client.bottom, h + 75);
            EXPECT_EQ(boundsOf(yes), (tk::Rect { (client.right - 70) / 2, h + 40, (client.right - 70) / 2 + 70, h + 65 }));

            // Centred on the work area.
            RECT area {};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
            // A tolerance of one pixel, because halving an odd width or height rounds.
            EXPECT_NEAR((bounds.left + bounds.right) / 2, (area.left + area.right) / 2, 1);
            EXPECT_NEAR((bounds.top + bounds.bottom) / 2, (area.top + area.bottom) / 2, 1);

            // What the screen shows: the text with every letter, the icon, the caption.
            const test::TextComparison shown = test::compareLabelWithText(dialog, russianAlphabet);
            // Two empty pictures would not differ either, so a minimum of drawn pixels is asked
            // for before the count of differences means anything.
            EXPECT_GT(shown.ink, 100);
            EXPECT_EQ(shown.differing, 0);
            tk::Bitmap iconPixels;
            test::screenPixels(dialog.handle(), boundsOf(*image), iconPixels);
            int iconInk = 0;
            // Counts the pixels that are not the dialog's face colour. BtnFace is a system colour,
            // so it is turned into its RGB value before it is compared with a pixel.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    iconInk += iconPixels.canvas().pixel(x, y) != tk::colorToRgb(tk::colors::BtnFace);
            EXPECT_GT(iconInk, 100);

            testsupport::pressKey(VK_RETURN);
        });
    // 6 is IDYES, the modal result of the button that Enter pressed.
    EXPECT_EQ(result, 6);
    EXPECT_EQ(test::shownMessageForm(), nullptr);
    // The shared icon is still the system's.
    ICONINFO info {};
    // Fails if closing the dialog destroyed the shared icon. GetIconInfo makes copies of the
    // icon's two bitmaps, and the caller has to delete them.
    EXPECT_TRUE(GetIconInfo(LoadIconW(nullptr, IDI_INFORMATION), &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

// Opens a new dialog for each way of ending it. The ways that press the button give 6, IDYES; the
// close button gives 2, IDCANCEL, although the set has no cancel button.
TEST_F(ShownMessage, KeysClicksAndTheCloseButtonEndIt)
{
    struct Case {
        const char* what;
        std::function<void(MessageForm&)> act;
        int result;
    } cases[] = {
        { "Enter", [](MessageForm&) { testsupport::pressKey(VK_RETURN); }, 6 },
        { "Space", [](MessageForm&) { testsupport::pressKey(VK_SPACE); }, 6 },
        { "a click on the button", [](MessageForm& dialog) { testsupport::click(buttonNamed(dialog, "Yes")->handle()); }, 6 },
        { "the caption's close button", clickCloseButton, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run([&] { return messages->messageDlg(L"Удалено.", MessageType::Information, MessageButton::Yes, 0); },
                      c.act),
            c.result);
        EXPECT_EQ(test::shownMessageForm(), nullptr);
    }
}

// Checks for three sets which button is the default, which one answers Escape, and how the row is
// placed. In the last set the default is Retry while the first button has the focus, and Enter
// gives 3, IDABORT: focus wins over the default.
TEST_F(ShownMessage, ButtonSetsTakeTheirDefaultAndCancelButtons)
{
    using B = MessageButton;
    struct Case {
        MessageButtons buttons;
        std::vector<std::string> names;
        const char* defaultButton;
        const char* cancelButton;
        WORD key;
        int result;
    } cases[] = {
        { { B::Ok, B::Cancel }, { "OK", "Cancel" }, "OK", "Cancel", VK_ESCAPE, 2 },
        { { B::Yes, B::No, B::Cancel }, { "Yes", "No", "Cancel" }, "Yes", "Cancel", VK_ESCAPE, 2 },
        // No cancel button: Escape does nothing, Enter presses the focused first button.
        { { B::Abort, B::Retry, B::Ignore }, { "Abort", "Retry", "Ignore" }, "Retry", nullptr, VK_RETURN, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.front());
        const int result = run([&] { return messages->messageDlg(L"Продолжить?", MessageType::Confirmation, c.buttons, 0); },
            [&](MessageForm& dialog) {
                EXPECT_EQ(dialog.caption(), L"Confirm");
                const std::vector<SkinButton*> buttons = buttonsOf(dialog);
                // Must stop here on a mismatch, since the loop below indexes c.names by the
                // button's position.
                ASSERT_EQ(buttons.size(), c.names.size());
                RECT client {};
                GetClientRect(dialog.handle(), &client);
                // Buttons are 70 wide and start 80 apart, so the row has no gap after its last
                // one: two take 150 pixels, three take 230.
                const int row = static_cast<int>(buttons.size()) * 80 - 10;
                for (size_t i = 0; i < buttons.size(); ++i) {
                    EXPECT_EQ(buttons[i]->name(), c.names[i]);
                    EXPECT_EQ(buttons[i]->left(), (client.right - row) / 2 + static_cast<int>(i) * 80);
                    EXPECT_EQ(buttons[i]->width(), 70);
                    EXPECT_EQ(buttons[i]->isDefault(), c.names[i] == c.defaultButton) << c.names[i];
                    // The null test comes first because a std::string must not be compared with a
                    // null pointer.
                    EXPECT_EQ(buttons[i]->cancel(), c.cancelButton && c.names[i] == c.cancelButton) << c.names[i];
                }
                // Accepts 1 or anything from 3 up, which rules out 0 and 2 for the first button.
                // The three sets start with 1 (OK), 6 (Yes) and 3 (Abort).
                EXPECT_EQ(buttons.front()->modalResult() == 1 || buttons.front()->modalResult() >= 3, true);
                if (!c.cancelButton) {
                    testsupport::pressKey(VK_ESCAPE);
                    // Gives the key time to take effect; a check made at once could find the
                    // dialog still visible merely because Escape had not been handled yet.
                    tk::test::pumpFor(150);
                    EXPECT_TRUE(IsWindowVisible(dialog.handle())) << "Escape without a cancel button";
                }
                testsupport::pressKey(c.key);
            });
        EXPECT_EQ(result, c.result);
    }
}

// The box says "do not display" while the flag's value says "show again", so the two are
// opposites: false starts the box checked, and unchecking it has to leave true.
TEST_F(ShownMessage, TheCheckBoxAsksWhetherToShowTheMessageAgain)
{
    messages->setShowAgainFlag(true);
    messages->setShowAgainFlagValue(false);
    // Filled by the wide dialog, which shows the same text without a check box, and used below as
    // the base to which the box adds 40. The wide dialog therefore has to run first.
    int plainHeight = 0;
    run([&] { return messages->wideMessageDlg(L"Сохранено.", MessageType::Information, MessageButton::Yes, 0); },
        [&](MessageForm& dialog) {
            EXPECT_EQ(dialog.checkBox(), nullptr) << "the wide dialog has no check box";
            plainHeight = dialog.clientHeight();
            testsupport::pressKey(VK_RETURN);
        });
    const int result = run([&] { return messages->messageDlg(L"Сохранено.", MessageType::Information, MessageButton::Yes, 0); },
        [&](MessageForm& dialog) {
            SkinCheckRadioBox* box = dialog.checkBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->name(), "checkbox");
            EXPECT_EQ(box->caption(), L"Do not display this message again");
            EXPECT_TRUE(box->checked()) << "starts checked while the flag's value is false";
            EXPECT_EQ(dialog.clientHeight(), plainHeight + 40);
            tk::Bitmap measure;
            measure.setSize(1, 1);
            measure.canvas().font().assign(messages->defaultFont());
            // Measured in the component's default font. The width is checked with "at least", as
            // the label or the button row may ask for more than the box.
            const int textWidth = measure.canvas().textWidth(box->caption());
            EXPECT_GE(dialog.clientWidth(), textWidth + 60);
            // The box is its text plus 55 wide and 30 high, and starts 25 below the label: a label
            // 16 high ends at 31, and the box reaches from 56 to 86.
            EXPECT_EQ(boundsOf(*box), (tk::Rect { 5, dialog.message()->height() + 40, 5 + textWidth + 55,
                                          dialog.message()->height() + 70 }));
            testsupport::click(box->handle());
            // Waits until the click has changed the box. Without the wait, Enter could close the
            // dialog while the box is still checked, and the flag would be read too early.
            ASSERT_TRUE(tk::test::pumpUntil([&] { return !box->checked(); }, 2000));
            testsupport::pressKey(VK_RETURN);
        });
    EXPECT_EQ(result, 6);
    EXPECT_TRUE(messages->showAgainFlagValue()) << "unchecked: show it again";
}

TEST_F(ShownMessage, TheHelpButtonAsksForTheTopicAndStaysOpen)
{
    std::vector<std::pair<int, std::wstring>> asked;
    // The handler belongs to the application and refers to the local list, so it has to be removed
    // before this test returns.
    tk::application().onHelp = [&](int context, const std::wstring& file) { asked.emplace_back(context, file); };
    const int result = run(
        [&] {
            return messages->messageDlgHelp(L"Справка", MessageType::Warning, { MessageButton::Ok, MessageButton::Help },
                77, L"mounts.chm");
        },
        [&](MessageForm& dialog) {
            EXPECT_EQ(dialog.caption(), L"Warning");
            testsupport::click(buttonNamed(dialog, "Help")->handle());
            // Waits for the request itself, then a little longer, so that a dialog wrongly closed
            // by the Help button would have gone before its visibility is checked.
            ASSERT_TRUE(tk::test::pumpUntil([&] { return !asked.empty(); }, 2000));
            tk::test::pumpFor(100);
            EXPECT_TRUE(IsWindowVisible(dialog.handle()));
            testsupport::click(buttonNamed(dialog, "OK")->handle());
        });
    tk::application().onHelp = nullptr;
    EXPECT_EQ(result, 1);
    // Exactly one request: closing with OK must not ask again, and the read of asked[0] below
    // needs an entry.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(77, std::wstring(L"mounts.chm")));
}

// The handler gets the position by reference and the dialog's size by value. It moves 100, 50 to
// 110, 70, and it stays set for the wide dialog, whose unchanged 100, 50 shows that the handler
// has no effect there.
TEST_F(ShownMessage, APositionedDialogMayBeMovedBeforeItShows)
{
    messages->onSetShowPos = [](int& x, int& y, int width, int height) {
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        x += 10;
        y += 20;
    };
    run([&] { return messages->messageDlgPos(L"Здесь", MessageType::Error, MessageButton::Ok, 0, 100, 50); },
        [&](MessageForm& dialog) {
            EXPECT_EQ(dialog.caption(), L"Error");
            EXPECT_EQ(windowRect(dialog.handle()).left, 110);
            EXPECT_EQ(windowRect(dialog.handle()).top, 70);
            testsupport::pressKey(VK_RETURN);
        });
    // The wide variant is not moved.
    run([&] { return messages->wideMessageDlgPos(L"Здесь", MessageType::Error, MessageButton::Ok, 0, 100, 50); },
        [&](MessageForm& dialog) {
            EXPECT_EQ(windowRect(dialog.handle()).left, 100);
            EXPECT_EQ(windowRect(dialog.handle()).top, 50);
            testsupport::pressKey(VK_RETURN);
        });
}

// Calls the component directly and not through run(), because the throw comes before there is a
// dialog to act on. The application's count of forms shows whether the half-made dialog was left
// behind.
TEST_F(ShownMessage, AnExceptionBeforeShowingFreesTheDialogAndReachesTheCaller)
{
    messages->onSetShowPos = [](int&, int&, int, int) { throw std::runtime_error("no place"); };
    const size_t forms = tk::application().forms().size();
    EXPECT_THROW(messages->messageDlgPos(L"Здесь", MessageType::Error, MessageButton::Ok, 0, 100, 50),
        std::runtime_error);
    EXPECT_EQ(tk::application().forms().size(), forms);
}

TEST_F(ShownMessage, CustomDialogsTakeTheirCaptionAndImage)
{
    tk::application().setTitle(L"Опоры");
    // A custom dialog takes the application's title as its caption. It still has an image control,
    // but with an empty graphic.
    run([&] { return messages->messageDlg(L"Без значка", MessageType::Custom, MessageButton::Ok, 0); },
        [&](MessageForm& dialog) {
            EXPECT_EQ(dialog.caption(), L"Опоры");
            ASSERT_NE(dialog.image(), nullptr);
            EXPECT_TRUE(dialog.image()->picture().graphic()->empty());
            testsupport::pressKey(VK_RETURN);
        });

    // A local whose owner is the host form. It goes at the end of this body, before TearDown frees
    // the host.
    tk::ImageListComponent images(host.get());
    images.setWidth(24);
    images.setHeight(24);
    tk::Bitmap strip;
    // Two images of 24 by 24 side by side, which is why count() has to be 2.
    strip.setSize(48, 24);
    // White at the corner: the list's transparent colour around a red square.
    strip.canvas().brush().setColor(tk::colors::White);
    strip.canvas().fillRect({ 0, 0, 48, 24 });
    strip.canvas().brush().setColor(tk::colors::Red);
    // The red crosses the border between the images at x = 24, so image 1 is red from 0 to 20
    // across and 4 to 20 down. Its pixel 12, 12 is red, and 1, 1 is above the red and therefore
    // transparent.
    strip.canvas().fillRect({ 4, 4, 44, 20 });
    images.setStrip(strip);
    ASSERT_EQ(images.count(), 2);
    run([&] { return messages->customMessageDlg(L"Со значком", L"Свой", &images, 1, MessageButton::Ok, 0); },
        [&](MessageForm& dialog) {
            EXPECT_EQ(dialog.caption(), L"Свой");
            ASSERT_NE(dialog.image(), nullptr);
            EXPECT_EQ(dialog.image()->width(), 24);
            auto* icon = dynamic_cast<tk::Icon*>(dialog.image()->picture().graphic());
            ASSERT_NE(icon, nullptr);
            // Unlike the shared system icon, this one was made from the list's image, so the Icon
            // owns the handle.
            EXPECT_TRUE(icon->ownsHandle());
            EXPECT_EQ(icon->width(), 24);
            tk::Bitmap shown;
            test::screenPixels(dialog.handle(), boundsOf(*dialog.image()), shown);
            EXPECT_EQ(shown.canvas().pixel(12, 12), tk::colors::Red);
            EXPECT_EQ(shown.canvas().pixel(1, 1), tk::colorToRgb(tk::colors::BtnFace)) << "the transparent corner";
            testsupport::pressKey(VK_RETURN);
        });
    // Index 2 is one past the last image, and the dialog then has no image control at all, unlike
    // the custom dialog without a list above.
    run([&] { return messages->customMessageDlg(L"Без значка", L"Свой", &images, 2, MessageButton::Ok, 0); },
        [&](MessageForm& dialog) {
            EXPECT_EQ(dialog.image(), nullptr) << "an index outside the list";
            testsupport::pressKey(VK_RETURN);
        });
}

// Whole alphabets are added until there are at least 400 characters, without a line break. The
// window then has to be exactly as wide as the work area, with its button centred in the width
// that is left.
TEST_F(ShownMessage, AnOverLongMessageIsCutToTheWorkArea)
{
    std::wstring text;
    while (text.size() < 400)
        text += russianAlphabet;
    run([&] { return messages->messageDlg(text, MessageType::Information, MessageButton::Yes, 0); },
        [&](MessageForm& dialog) {
            RECT area {};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
            const RECT bounds = windowRect(dialog.handle());
            EXPECT_EQ(bounds.right - bounds.left, area.right - area.left);
            SkinButton& yes = *buttonNamed(dialog, "Yes");
            EXPECT_EQ(yes.left(), (dialog.clientWidth() - 70) / 2);
            testsupport::pressKey(VK_RETURN);
        });
}

// Built and not shown: a skin for the controls gives the buttons its button section's height
// and the texts its resource strings, a missing one leaving a text empty.
TEST(MessageForm, AControlSkinGivesButtonHeightsAndTexts)
{
    registerSkinFormsClasses();
    SkinData skin;
    skin::test::loadTestSkin(skin);
    // Looks up the keyword by the type of its data, so the test doesn't depend on how a button
    // section is spelled. With several of that type the last one is used.
    std::string buttonSection;
    for (const ControlKind& kind : controlKinds())
        if (*kind.type == typeid(ButtonControlData))
            buttonSection = kind.keyword;
    const auto* section = dynamic_cast<const ButtonControlData*>(skin.control(buttonSection));
    ASSERT_NE(section, nullptr);
    const int height = section->skinRect.height();
    ASSERT_GT(height, 0);
    // Two texts are given, the caption's and that of Yes. No has none on purpose, for the check of
    // an empty caption.
    ResourceStrings strings;
    tk::StringList lines;
    lines.add("MSG_CAP_CONFIRM=Вопрос");
    lines.add("MSG_BTN_YES=&Да");
    strings.setResStrings(lines);
    skin.setResourceStrData(&strings);

    MessageDialog settings;
    settings.setButtonSkinDataName(buttonSection);
    settings.setCtrlSkinData(&skin);
    const auto form = buildMessageForm(settings,
        { .text = L"Удалить?", .type = MessageType::Confirmation, .buttons = { MessageButton::Yes, MessageButton::No } });
    EXPECT_EQ(form->caption(), L"Вопрос");
    const std::vector<SkinButton*> buttons = buttonsOf(*form);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->caption(), L"&Да");
    EXPECT_EQ(buttons[1]->caption(), L"") << "no resource string for No";
    for (SkinButton* button : buttons)
        EXPECT_EQ(button->height(), height);
    // The fixed 50 plus the button's height: with the plain 25-pixel button this is the label's
    // height + 75, as in the dialog shown above.
    EXPECT_EQ(form->clientHeight(), height + form->message()->height() + 50);
    // The skin was given a pointer to strings, which is declared later and so destroyed first. The
    // pointer is taken back before that happens.
    skin.setResourceStrData(nullptr);
}

// Built and not shown: every button in its order, and bits of a set that name no button left out.
TEST(MessageForm, EveryButtonStandsInItsOrder)
{
    registerSkinFormsClasses();
    MessageDialog settings;
    // All 16 bits are set, but twelve buttons are expected; the other four bits must not produce a
    // control or a gap in the row.
    const auto form = buildMessageForm(settings, { .text = L"Все кнопки", .buttons = MessageButtons::fromBits(0xFFFF) });
    const std::vector<SkinButton*> buttons = buttonsOf(*form);
    const char* names[] = { "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll",
        "Help", "Close" };
    // The modal results in the same order as the names. Help has 0, which doesn't end a modal
    // dialog, so that button can leave it open.
    const int results[] = { 6, 7, 1, 2, 3, 4, 5, 12, 13, 14, 0, 8 };
    ASSERT_EQ(buttons.size(), std::size(names));
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(buttons[i]->name(), names[i]);
        EXPECT_EQ(buttons[i]->modalResult(), results[i]);
        EXPECT_EQ(buttons[i]->left() - buttons[0]->left(), static_cast<int>(i) * 80);
        EXPECT_EQ(buttons[i]->isDefault(), std::string(names[i]) == "OK");
        EXPECT_EQ(buttons[i]->cancel(), std::string(names[i]) == "Cancel");
    }
    // Twelve buttons take 12 * 80 - 10 = 950 pixels, more than the short text needs, and 40 are
    // added: 990.
    EXPECT_EQ(form->clientWidth(), 12 * 80 - 10 + 40);
}

// The dialog's frame skin, its control skin (for the menus) and its translucency reach the
// form's controller.
TEST(MessageForm, TheControllerTakesTheDialogsSkinsAndTranslucency)
{
    registerSkinFormsClasses();
    // Two separate stores, both left empty because just their addresses are compared. One store
    // for both roles would hide a mix-up between the frame's skin and the menus'.
    SkinData frameSkin;
    SkinData controlSkin;
    MessageDialog settings;
    settings.setSkinData(&frameSkin);
    settings.setCtrlSkinData(&controlSkin);
    settings.setAlphaBlend(true);
    settings.setAlphaBlendAnimation(true);
    settings.setAlphaBlendValue(150);
    const auto form = buildMessageForm(settings, { .text = L"Съешь же ещё этих мягких французских булок" });
    const FormController& controller = form->controller();
    EXPECT_EQ(controller.skinData(), &frameSkin);
    EXPECT_EQ(controller.menusSkinData(), &controlSkin);
    EXPECT_TRUE(controller.alphaBlend());
    EXPECT_TRUE(controller.alphaBlendAnimation());
    EXPECT_EQ(controller.alphaBlendValue(), 150);
}

// One store serves in both roles, is withdrawn from one while it keeps the other, and is then set
// again. Dropping one role must not lose the notice of the store's end that the other still needs,
// or a pointer to freed memory would stay.
TEST(MessageDialog, ForgetsASkinStoreThatGoesWhateverItServedAs)
{
    MessageDialog settings;
    // Made with new so that it can be deleted while settings is still alive.
    auto* store = new SkinData;
    settings.setSkinData(store);
    settings.setCtrlSkinData(store);
    settings.setSkinData(nullptr);
    settings.setSkinData(store);
    delete store;
    EXPECT_EQ(settings.skinData(), nullptr);
    EXPECT_EQ(settings.ctrlSkinData(), nullptr);
}

} // namespace
} // namespace skin
