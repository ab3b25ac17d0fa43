#include "FreedPageHeap.h"
#include "GuiTestSupport.h"
#include "ScreenInput.h"

#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Dialogs.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/Memo.h"
#include "toolkit/gui/PageControl.h"
#include "toolkit/gui/Panel.h"
#include "toolkit/gui/RadioGroup.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

using namespace tk;

// A form read from the text form of its layout, with Cyrillic captions.
class TextLayoutForm : public Form {
public:
    TextLayoutForm()
    {
        publishHandler("KindClick", NotifyEvent::Function([this](Persistent*) { ++kindClicks; }));
        publishHandler("SheetShow", NotifyEvent::Function([this](Persistent* sender) { shown.push_back(sender); }));
        publishHandler("ValueChange", NotifyEvent::Function([this](Persistent*) { ++changes; }));
    }
    int kindClicks { 0 };
    int changes { 0 };
    std::vector<Persistent*> shown;
};

constexpr const char* layoutText = R"(object Splash: TSplash
  Left = 0
  Top = 0
  BorderStyle = bsNone
  Caption = 'Splash'
  ClientHeight = 240
  ClientWidth = 400
  Color = clWhite
  Position = poDesktopCenter
  object Title: TLabel
    Left = 0
    Top = 0
    Width = 400
    Height = 40
    Align = alTop
    Alignment = taCenter
    AutoSize = False
    Caption = #1056#1072#1089#1095#1105#1090' '#1086#1087#1086#1088
    Font.Color = clRed
    Font.Height = -21
    Font.Name = 'Tahoma'
    Font.Style = [fsBold]
    ParentFont = False
    WordWrap = True
  end
  object Kind: TRadioGroup
    Left = 8
    Top = 48
    Width = 180
    Height = 80
    Caption = 'Kind'
    Items.Strings = (
      'Front'
      'Rear')
    ItemIndex = 1
    OnClick = KindClick
  end
  object Value: TComboBox
    Left = 200
    Top = 48
    Width = 120
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'one'
      'two')
    OnChange = ValueChange
  end
  object Pages: TPageControl
    Left = 8
    Top = 136
    Width = 380
    Height = 96
    ActivePage = Second
    object First: TTabSheet
      Caption = 'First'
      OnShow = SheetShow
    end
    object Second: TTabSheet
      Caption = 'Second'
      OnShow = SheetShow
    end
  end
end
)";

TEST(Controls, TextLayoutBuildsRadioGroupComboAndPages)
{
    TextLayoutForm form;
    MemoryStream stream(layoutText);
    form.loadLayout(stream);
    auto* title = dynamic_cast<Label*>(form.findComponent("Title"));
    auto* kind = dynamic_cast<RadioGroup*>(form.findComponent("Kind"));
    auto* value = dynamic_cast<ComboBox*>(form.findComponent("Value"));
    auto* pages = dynamic_cast<PageControl*>(form.findComponent("Pages"));
    auto* first = dynamic_cast<TabSheet*>(form.findComponent("First"));
    auto* second = dynamic_cast<TabSheet*>(form.findComponent("Second"));
    ASSERT_TRUE(title && kind && value && pages && first && second);
    EXPECT_EQ(title->caption(), L"Расчёт опор");
    EXPECT_EQ(title->font().color(), 0x0000FF);
    EXPECT_EQ(form.color(), 0xFFFFFF);
    EXPECT_EQ(form.borderStyle(), BorderStyle::None);
    form.show();
    test::pumpFor(30);

    ASSERT_EQ(kind->buttons().size(), 2u);
    EXPECT_EQ(kind->itemIndex(), 1);
    EXPECT_EQ(SendMessageW(kind->buttons()[1]->handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(kind->handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(kind->buttons()[0]->handle()));
    EXPECT_EQ(kind->itemIndex(), 0);
    EXPECT_EQ(form.kindClicks, 1);
    EXPECT_EQ(SendMessageW(kind->buttons()[1]->handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Set by code: checked, and no click.
    kind->setItemIndex(1);
    EXPECT_EQ(SendMessageW(kind->buttons()[1]->handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(form.kindClicks, 1);

    // Picked by the user: one change; set by code: none.
    test::pickItem(*value, 1);
    EXPECT_EQ(value->itemIndex(), 1);
    EXPECT_EQ(value->text(), L"two");
    EXPECT_EQ(form.changes, 1);
    value->setItemIndex(0);
    EXPECT_EQ(form.changes, 1);
    EXPECT_EQ(SendMessageW(value->handle(), CB_GETCURSEL, 0, 0), 0);

    EXPECT_EQ(pages->activePage(), second);
    EXPECT_TRUE(second->visible());
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(TabCtrl_GetItemCount(pages->handle()), 2);
    EXPECT_EQ(TabCtrl_GetCurSel(pages->handle()), 1);
    form.shown.clear();
    TabCtrl_SetCurSel(pages->handle(), 0);
    NMHDR header { pages->handle(), 0, static_cast<UINT>(TCN_SELCHANGE) };
    SendMessageW(form.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(pages->activePage(), first);
    EXPECT_EQ(form.shown, (std::vector<Persistent*> { first }));
}

TEST(Controls, RadioGroupItemIsChosenByAMouseClickOrTheSpaceKey)
{
    TextLayoutForm form;
    MemoryStream stream(layoutText);
    form.loadLayout(stream);
    auto* kind = dynamic_cast<RadioGroup*>(form.findComponent("Kind"));
    ASSERT_TRUE(kind);
    form.show();
    testsupport::bringToFront(form.handle());
    test::pumpFor(30);
    const auto checked = [&](int index) {
        return SendMessageW(kind->buttons()[static_cast<size_t>(index)]->handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };

    // A click on the caption of the item that is not chosen chooses it, once.
    for (int index : { 0, 1, 0 }) {
        SCOPED_TRACE(index);
        const int clicks = form.kindClicks;
        testsupport::click(kind->buttons()[static_cast<size_t>(index)]->handle());
        EXPECT_TRUE(test::pumpUntil([&] { return kind->itemIndex() == index; }));
        EXPECT_TRUE(checked(index));
        EXPECT_FALSE(checked(1 - index));
        EXPECT_EQ(form.kindClicks, clicks + 1);
    }
    // A click on the chosen item changes nothing.
    testsupport::click(kind->buttons()[0]->handle());
    test::pumpUntil([&] { return GetCapture() == nullptr && GetFocus() == kind->buttons()[0]->handle(); });
    test::pumpFor(50);
    EXPECT_EQ(kind->itemIndex(), 0);

    // Space on the focused item chooses it.
    kind->buttons()[1]->setFocus();
    testsupport::pressKey(VK_SPACE);
    EXPECT_TRUE(test::pumpUntil([&] { return kind->itemIndex() == 1; }));
    EXPECT_TRUE(checked(1));
}

// A radio button's handler deletes the button: the group goes on with the buttons left as it
// lays them out again, checks an item and makes its buttons anew for new items.
TEST(Controls, ARadioGroupGoesOnWithoutTheButtonAHandlerDeleted)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    Form form;
    form.setBounds(60, 60, 300, 200);
    auto* group = test::place<RadioGroup>(form, 10, 10, 200, 120);
    group->items().setText("One\nTwo\nThree");
    form.show();
    test::pumpFor(20);
    RadioButton* pressed = group->buttons()[1];
    const ComponentWatch<RadioButton> watch(pressed);
    pressed->onMouseDown = [&watch](Persistent*, MouseButton, ShiftState, int, int) { delete watch.get(); };
    SendMessageW(pressed->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(group->handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_FALSE(watch);
    EXPECT_EQ(group->buttons().size(), 2u);

    group->setBounds(10, 10, 220, 140);
    group->setItemIndex(2);
    EXPECT_EQ(group->itemIndex(), 2);
    EXPECT_EQ(SendMessageW(group->buttons().back()->handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    group->items().setText("Four\nFive\nSix");
    ASSERT_EQ(group->buttons().size(), 3u);
    const std::wstring captions[] { L"Four", L"Five", L"Six" };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(group->buttons()[i]->caption(), captions[i]);
    test::pumpFor(20);
}

// Deleting the page shown shows another in its place, whose OnShow deletes the page control or
// the form that owns the pages: the page being deleted goes once, not a second time with the
// page control's children or the form's components.
TEST(Controls, APageDeletedWhileAnotherPageShowingDeletesItsContainersGoesOnce)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    for (const bool deleteForm : { false, true }) {
        SCOPED_TRACE(deleteForm ? "the form" : "the page control");
        auto* form = new Form;
        form->setBounds(60, 60, 300, 200);
        auto* pages = test::place<PageControl>(*form, 10, 10, 260, 150);
        auto* shown = new TabSheet(form);
        shown->setPageControl(pages);
        auto* next = new TabSheet(form);
        next->setPageControl(pages);
        form->show();
        test::pumpFor(20);
        ASSERT_EQ(pages->activePage(), shown);
        const ComponentWatch<Form> formAlive(form);
        const ComponentWatch<PageControl> pagesAlive(pages);
        const ComponentWatch<TabSheet> nextAlive(next);
        next->onShow = [&, deleteForm](Persistent*) {
            if (deleteForm)
                delete formAlive.get();
            else
                delete pagesAlive.get();
        };

        delete shown;

        EXPECT_FALSE(pagesAlive);
        EXPECT_FALSE(nextAlive);
        EXPECT_EQ(static_cast<bool>(formAlive), !deleteForm);
        delete formAlive.get();
        test::pumpFor(20);
    }
}

// Deleting the page shown shows another in its place, whose OnShow deletes the page being
// deleted, as its watch still sees it: the page goes once.
TEST(Controls, APageDeletedWhileShownGoesOnceWhenThePageShownInItsPlaceDeletesIt)
{
    const testsupport::GuardEveryBlock guardEveryBlock;
    Form form;
    form.setBounds(60, 60, 300, 200);
    auto* pages = test::place<PageControl>(form, 10, 10, 260, 150);
    auto* shown = new TabSheet(&form);
    shown->setPageControl(pages);
    auto* next = new TabSheet(&form);
    next->setPageControl(pages);
    form.show();
    test::pumpFor(20);
    const ComponentWatch<TabSheet> shownAlive(shown);
    next->onShow = [&shownAlive](Persistent*) {
        if (shownAlive)
            delete shownAlive.get();
    };
    delete shown;
    EXPECT_FALSE(shownAlive);
    test::pumpFor(20);
}

TEST(Controls, CyrillicCaptionIsDrawnAsItsGlyphs)
{
    Form form;
    form.setBorderStyle(BorderStyle::None);
    form.setBounds(0, 0, 300, 40);
    form.setColor(0xFFFFFF);
    auto* label = new Label(&form);
    label->setParent(&form);
    label->setAutoSize(false);
    label->setBounds(0, 0, 300, 40);
    label->setCaption(L"Расчёт опор");
    form.show();

    // The form painted into a bitmap against the caption drawn by a plain canvas with the
    // label's font: the same glyph pixels, and not those of a mangled or missing caption.
    auto render = [&](const std::function<void(Canvas&)>& paint) {
        Bitmap bitmap(300, 40);
        paint(bitmap.canvas());
        std::vector<Color> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 300; ++x)
                pixels.push_back(bitmap.pixel(x, y));
        return pixels;
    };
    auto direct = [&](const std::wstring& text) {
        return render([&](Canvas& canvas) {
            canvas.brush().setColor(colors::White);
            canvas.fillRect({ 0, 0, 300, 40 });
            canvas.font().assign(static_cast<const Font&>(label->font()));
            canvas.brush().setStyle(BrushStyle::Clear);
            canvas.textOut(0, 0, text);
        });
    };
    const auto shown = render([&](Canvas& canvas) { form.paintTo(canvas.handle(), 0, 0); });
    EXPECT_EQ(shown, direct(L"Расчёт опор"));
    // What the window shows on the screen, once it has been painted there.
    test::pumpFor(100);
    UpdateWindow(form.handle());
    const auto onScreen = render([&](Canvas& canvas) {
        HDC window = GetDC(form.handle());
        BitBlt(canvas.handle(), 0, 0, 300, 40, window, 0, 0, SRCCOPY);
        ReleaseDC(form.handle(), window);
    });
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        differing += onScreen[i] != shown[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(shown, direct(L"?????? ????"));
    EXPECT_NE(shown, direct(L""));
}

TEST(Controls, EditChangeRunsOncePerChangeTypedOrSet)
{
    Form form;
    auto* edit = new Edit(&form);
    edit->setParent(&form);
    int changes = 0;
    edit->onChange = [&](Persistent*) { ++changes; };
    edit->setText(L"1,5");
    EXPECT_EQ(changes, 1);
    form.show();
    edit->setText(L"2,5");
    EXPECT_EQ(changes, 2);
    SetWindowTextW(edit->handle(), L"3");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(edit->text(), L"3");
    edit->setText(L"3");
    EXPECT_EQ(changes, 3);

    auto* memo = new Memo(&form);
    memo->setParent(&form);
    memo->setReadOnly(true);
    memo->lines().add("первая");
    memo->lines().add("second");
    EXPECT_EQ(memo->text(), L"первая\r\nsecond");
}

TEST(Controls, SaveDialogFilterBecomesTheSystemForm)
{
    const std::wstring filter = SaveDialog::systemFilter(L"Word (*.docx)|*.docx|All (*.*)|*.*");
    EXPECT_EQ(filter, std::wstring(L"Word (*.docx)\0*.docx\0All (*.*)\0*.*\0\0", 36));
}

} // namespace

namespace {

// A wheel notch over a control that does not use the wheel reaches the form's handler once,
// however deep the control sits: the windows it is passed up through do not offer it again.
TEST(Controls, WheelNotchReachesTheFormsHandlerOnce)
{
    Form form;
    form.setBounds(50, 50, 300, 200);
    auto* outer = test::place<Panel>(form, 10, 10, 250, 150);
    auto* inner = test::place<Panel>(*outer, 10, 10, 200, 100);
    int wheels = 0;
    int delta = 0;
    form.onMouseWheel = [&](Persistent*, ShiftState, int wheelDelta, POINT, bool&) {
        ++wheels;
        delta = wheelDelta;
    };
    form.show();
    POINT centre = testsupport::clientCentre(inner->handle());
    ClientToScreen(inner->handle(), &centre);
    SendMessageW(inner->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(delta, -WHEEL_DELTA);
    // A second notch is a message of its own.
    SendMessageW(inner->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(wheels, 2);
}

// A wheel notch is offered to the controls under the pointer from the innermost outwards; a
// panel's handler moves the control the notch is over onto the form and deletes itself: the notch
// ends there, handled, and the panel that went is not asked for its parent.
// A parent's wheel handler deletes a control on the wheel's way up: the notch ends there, and
// the controls further up hear nothing.
TEST(Controls, AWheelHandlerThatDeletesAControlOnTheWheelsWayEndsTheNotch)
{
    enum class Deleted { MiddleAfterMovingInnerOut, Inner };
    for (const Deleted deleted : { Deleted::MiddleAfterMovingInnerOut, Deleted::Inner }) {
        SCOPED_TRACE(deleted == Deleted::Inner ? "the inner panel" : "the middle panel");
        const testsupport::GuardEveryBlock guardEveryBlock;
        Form form;
        form.setBounds(50, 50, 300, 200);
        auto* outer = test::place<Panel>(form, 10, 10, 250, 150);
        auto* middle = test::place<Panel>(*outer, 5, 5, 240, 140);
        // The form owns the inner panel: it outlives the panel it sits on.
        auto* inner = new Panel(&form);
        inner->setParent(middle);
        inner->setBounds(10, 10, 200, 100);
        const ComponentWatch<Panel> middleAlive(middle);
        const ComponentWatch<Panel> innerAlive(inner);
        int outerWheels = 0;
        outer->onMouseWheel = [&](Persistent*, ShiftState, int, POINT, bool&) { ++outerWheels; };
        middle->onMouseWheel = [inner, middle, &form, deleted](Persistent*, ShiftState, int, POINT, bool&) {
            if (deleted == Deleted::Inner) {
                delete inner;
                return;
            }
            inner->setParent(&form);
            delete middle;
        };
        form.show();
        POINT centre = testsupport::clientCentre(inner->handle());
        ClientToScreen(inner->handle(), &centre);
        const LRESULT handled = SendMessageW(inner->handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(!middleAlive, deleted == Deleted::MiddleAfterMovingInnerOut);
        EXPECT_EQ(!innerAlive, deleted == Deleted::Inner);
        if (innerAlive) {
            EXPECT_EQ(handled, 1);
            EXPECT_EQ(inner->parent(), &form);
        }
        EXPECT_EQ(outerWheels, 0);
    }
}

} // namespace
