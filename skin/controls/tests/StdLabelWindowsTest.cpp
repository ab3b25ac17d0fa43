// The skinned label on a form on the screen: its auto-size, its engraved disabled text, its
// prefix and ellipsis handling and its skin font, read back from the screen.

#include "ControlTestSupport.h"
#include "RussianAlphabet.h"
#include "ScreenInput.h"

#include "skin/controls/SkinControlsClasses.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/data/ControlData.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/GuiClasses.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using skin::SkinStdLabel;
using skin::test::colorRef;
using testsupport::russianAlphabet;

// Message and Empty give no Width or Height, so whatever size they end up with comes from
// auto-sizing. Named refers to NameEdit before that object appears in the text, so the reference
// has to be resolved across objects. Other has TabOrder 0 and NameEdit 1.
constexpr const char* LabelFormLayout = R"(object LabelForm: TForm
  Left = 40
  Top = 40
  Caption = 'Надписи'
  ClientWidth = 600
  ClientHeight = 160
  object Message: TbsSkinStdLabel
    Left = 50
    Top = 15
    Caption = 'АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя'
  end
  object Empty: TbsSkinStdLabel
    Left = 50
    Top = 60
    Caption = ''
  end
  object Named: TbsSkinStdLabel
    Left = 50
    Top = 100
    Caption = '&Name: Имя'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 200
    Top = 100
    TabOrder = 1
  end
  object Other: TEdit
    Left = 400
    Top = 100
    TabOrder = 0
  end
end
)";

// Loads the layout and shows it, so that a test starts with a form whose pixels can already be
// read from the screen.
class LabelForm : public tk::Form {
public:
    LabelForm()
    {
        // Both class sets are registered before the load, because the layout names its classes as
        // text: TEdit as well as TbsSkinStdLabel.
        tk::registerGuiClasses();
        skin::registerSkinControlsClasses();
        tk::MemoryStream stream(LabelFormLayout);
        stream.setName("label layout");
        loadLayout(stream);
        show();
        // The pixels are read from the screen itself, so a window lying over the form would be
        // read in its place. The pumping gives the first paint time to arrive.
        testsupport::bringToFront(handle());
        tk::test::pumpFor(100);
    }

    // The result is dereferenced unchecked, so the name must be that of a SkinStdLabel in the
    // layout.
    SkinStdLabel& label(const char* name) { return *dynamic_cast<SkinStdLabel*>(findComponent(name)); }
    // The label's area of the form's client area, as its pixels lie on the screen.
    COLORREF pixel(SkinStdLabel& label, int x, int y) { return testsupport::clientPixel(handle(), label.left() + x, label.top() + y); }
};

// The text is taken by value because DrawTextExW wants a writable buffer, to which it may add up
// to four characters when its flags ask for the string to be modified.
void drawCaption(tk::Canvas& canvas, std::wstring text, RECT& rect, UINT flags)
{
    // Room for those four characters. The length of -1 below ends the text at the first null, so
    // the padding is not drawn.
    text.append(4, L'\0');
    DrawTextExW(canvas.handle(), text.data(), -1, &rect, flags, nullptr);
}

// The caption as the label draws it over the form's colour: once in colour, or engraved.
std::unique_ptr<skin::Bitmap> labelLook(SkinStdLabel& label, bool engraved, tk::Color color, UINT flags = DT_EXPANDTABS)
{
    auto picture = std::make_unique<skin::Bitmap>();
    picture->setSize(label.width(), label.height());
    tk::Canvas canvas(picture->dc());
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, label.width(), label.height() });
    // The font's own colour comes along here, but each branch below sets the colour again before
    // drawing.
    canvas.font().assign(label.defaultFont());
    // Cleared only after the fill, which needs the solid brush; the text must then leave the
    // background around its letters alone.
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    RECT r { 0, 0, label.width(), label.height() };
    if (engraved) {
        // All four edges move by one, so the rectangle keeps the label's size and an ellipsis
        // would fall at the same place in both copies.
        RECT moved { 1, 1, label.width() + 1, label.height() + 1 };
        canvas.font().setColor(tk::colors::BtnHighlight);
        drawCaption(canvas, label.text(), moved, flags);
        // The shadow text is drawn last, at the origin, and so covers the highlight where the two
        // overlap. The color argument plays no part when engraved.
        canvas.font().setColor(tk::colors::BtnShadow);
    } else {
        canvas.font().setColor(color);
    }
    drawCaption(canvas, label.text(), r, flags);
    // GDI may batch its calls, so they are finished before the caller reads the bitmap's pixels.
    GdiFlush();
    return picture;
}

// Compares pixel by pixel in rows from the top and returns the number that differ. When nothing
// differs, first keeps its earlier content.
int labelDifferences(LabelForm& form, SkinStdLabel& label, const skin::Bitmap& reference, std::string& first)
{
    int count = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const COLORREF shown = form.pixel(label, x, y);
            const COLORREF expected = skin::test::colorRefOf(reference.pixel(x, y));
            // The count grows only for a differing pixel, and its old value is tested, so just the
            // first mismatch is described.
            if (shown != expected && count++ == 0)
                first = "at " + std::to_string(x) + "," + std::to_string(y);
        }
    return count;
}

TEST(StdLabelWindows, AutoSizeMeasuresTheCaptionAndAnEmptyCaptionAsOneLine)
{
    LabelForm form;
    SkinStdLabel& message = form.label("Message");
    SkinStdLabel& empty = form.label("Empty");
    EXPECT_TRUE(message.transparent());
    EXPECT_TRUE(message.autoSize());
    // The expected sizes are measured on the screen's device context with the label's own font,
    // apart from the label's code.
    tk::Canvas canvas(GetDC(nullptr));
    canvas.font().assign(message.defaultFont());
    const tk::Size text = canvas.textExtent(russianAlphabet);
    const tk::Size space = canvas.textExtent(L" ");
    ReleaseDC(nullptr, canvas.handle());
    EXPECT_EQ(message.width(), text.width);
    EXPECT_EQ(message.height(), text.height);
    EXPECT_EQ(empty.height(), text.height);
    // An empty caption takes the extent of a single space, so the label keeps a line's height and
    // some width.
    EXPECT_EQ(empty.width(), space.width);
    EXPECT_GT(empty.height(), 0);

    std::string first;
    skin::test::repaintOnScreen(form);
    EXPECT_EQ(labelDifferences(form, message, *labelLook(message, false, message.defaultFont().color()), first), 0)
        << first;

    // Disabled: a highlight copy one pixel down and right under the shadow text.
    message.setEnabled(false);
    skin::test::repaintOnScreen(form);
    // The colour 0 is a filler, as an engraved look ignores it.
    EXPECT_EQ(labelDifferences(form, message, *labelLook(message, true, 0), first), 0) << first;
    EXPECT_GT(skin::test::countColor(form.handle(), { message.left(), message.top(), message.left() + message.width(),
        message.top() + message.height() }, colorRef(tk::colors::BtnHighlight)), 100);
}

TEST(StdLabelWindows, PrefixAndEllipsisAreHandledAsSet)
{
    LabelForm form;
    SkinStdLabel& message = form.label("Message");
    message.setCaption(L"&Да&Нет");
    // Here each "&" is a prefix and adds no width; the same caption must grow once they count as
    // characters.
    const int prefixed = message.width();
    message.setShowAccelChar(false);
    // The "&" characters are shown and measured.
    EXPECT_GT(message.width(), prefixed);

    // A caption too long for the label ends in an ellipsis instead of being cut off.
    message.setShowAccelChar(true);
    message.setCaption(russianAlphabet);
    // Switched off before the width is set, so that 120 holds instead of the width measured from
    // the caption.
    message.setAutoSize(false);
    message.setWidth(120);
    message.setEllipsisType(skin::EllipsisType::End);
    skin::test::repaintOnScreen(form);
    const tk::Color color = message.defaultFont().color();
    std::string first;
    EXPECT_EQ(labelDifferences(form, message, *labelLook(message, false, color, DT_EXPANDTABS | DT_END_ELLIPSIS), first), 0)
        << first;
    // The same pixels must differ from a look without the ellipsis, or the check above could pass
    // for a label that ignores the setting.
    EXPECT_GT(labelDifferences(form, message, *labelLook(message, false, color), first), 0);

    // The setting must survive a round trip: written as text under its layout name, then loaded
    // into a second form that is never shown.
    const std::string text = tk::componentToText(form);
    EXPECT_NE(text.find("EllipsType = bsetEndEllips"), std::string::npos) << text;
    tk::Form copy;
    tk::MemoryStream stream(text);
    copy.loadLayout(stream);
    EXPECT_EQ(dynamic_cast<SkinStdLabel*>(copy.findComponent("Message"))->ellipsisType(), skin::EllipsisType::End);
}

TEST(StdLabelWindows, TheAcceleratorFocusesTheLabelsControl)
{
    LabelForm form;
    auto* other = dynamic_cast<tk::WinControl*>(form.findComponent("Other"));
    auto* name = dynamic_cast<tk::WinControl*>(form.findComponent("NameEdit"));
    // The focus starts on the other edit, so that finding it on NameEdit can only come from the
    // key.
    other->setFocus();
    ASSERT_TRUE(tk::test::pumpUntil([&] { return GetFocus() == other->handle(); }));
    // Alt+N matches the "&N" in the caption of Named, whose FocusControl is NameEdit.
    testsupport::pressKey('N', { VK_MENU });
    EXPECT_TRUE(tk::test::pumpUntil([&] { return GetFocus() == name->handle(); }));
}

TEST(StdLabelWindows, WithTheTestSkinTheSectionGivesFontAndColour)
{
    skin::SkinData store;
    skin::test::loadTestSkin(store);
    auto* section = dynamic_cast<skin::StdLabelControlData*>(store.control("stdlabel"));
    ASSERT_NE(section, nullptr);
    // The section is changed before the label is given the store, so the label meets these values
    // when it takes the skin.
    section->font.name = "Tahoma";
    section->font.height = 20;
    section->font.style = {};
    section->font.color = tk::rgb(0, 150, 0);

    LabelForm form;
    SkinStdLabel& message = form.label("Message");
    const int plainHeight = message.height();
    message.setSkinData(&store);
    // An index of -1 means that no section was found, and the checks below would then say nothing
    // about the skin.
    ASSERT_NE(message.sectionIndex(), -1);
    // Auto-sized again to the larger section font.
    EXPECT_GT(message.height(), plainHeight);
    skin::test::repaintOnScreen(form);
    EXPECT_GT(skin::test::countColor(form.handle(), { message.left(), message.top(), message.left() + message.width(),
        message.top() + message.height() }, RGB(0, 150, 0)), 300);

    message.setUseSkinColor(false);
    skin::test::repaintOnScreen(form);
    // The section still applies, but its colour must be gone from the label down to the last
    // pixel.
    EXPECT_EQ(skin::test::countColor(form.handle(), { message.left(), message.top(), message.left() + message.width(),
        message.top() + message.height() }, RGB(0, 150, 0)), 0);
    // The label lets go of the store while both still exist.
    message.setSkinData(nullptr);
}

} // namespace
