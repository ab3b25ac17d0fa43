#include "WindowTestSupport.h"

#include "skin/controls/SkinNumericEdit.h"

#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Label.h"
#include "toolkit/gui/PageControl.h"

#include <windows.h>

namespace app::test {
namespace {

// The widest number a field must show whole: angles within a quarter turn, stiffnesses up
// to ten million N/m, the torque up to 99 999 N·m, masses up to ten tonnes, lengths up to
// 99 m, forces and the other results up to 99 999,9 either way.
double widestValue(const skin::SkinNumericEdit& field)
{
    const std::string& name = field.name();
    if (name.starts_with("NEα"))
        return -90;
    if (name == "NEСпn" || name == "NEСпt" || name == "NEСзn" || name == "NEСзt")
        return 9999999.9;
    if (field.valueType() == skin::ValueType::Integer)
        return name == "NEМдв" ? 99999 : 9999999;
    switch (field.decimal()) {
    case 1:
        return -99999.9;
    case 2:
        return name == "NEКдин" ? 9.99 : 9999.99;
    case 3:
        return 9.999;
    default:
        return -99.9999;
    }
}

// The width the field's text takes in the field's font, and the width the field has for it.
struct TextFit {
    int text;
    int room;
};

TextFit measure(skin::SkinNumericEdit& field)
{
    HWND edit = field.handle();
    const std::wstring shown = field.text();
    HDC dc = GetDC(edit);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size {};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    RECT room {};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    return { size.cx, room.right - room.left };
}

// Every numeric field shows its widest number whole at the layout's font: nothing is cut
// off at either end, in the comma and the point locale. Fields 55 pixels wide held six
// characters: 1 500 000 read "150000".
TEST_F(ConnectedMainWindowTest, EveryNumericFieldShowsItsWidestNumberWhole)
{
    part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
    part<tk::Control>("GroupBoxРезульРасч").show();
    int fields = 0;
    for (tk::Component* component : window->components()) {
        auto* field = dynamic_cast<skin::SkinNumericEdit*>(component);
        if (!field)
            continue;
        ++fields;
        field->setValue(widestValue(*field));
        const TextFit fit = measure(*field);
        EXPECT_LE(fit.text, fit.room) << field->name() << " shows \"" << tk::fromWide(field->text()) << "\", " << fit.text << " pixels wide, in "
                                      << fit.room << " pixels";
    }
    EXPECT_EQ(fields, 74);
}

// Widened fields stay inside their group and clear of the windowed controls beside them.
TEST_F(ConnectedMainWindowTest, EveryNumericFieldLiesInsideItsGroupClearOfItsNeighbours)
{
    part<tk::PageControl>("Закладки").setActivePage(&part<tk::TabSheet>("Расчёт"));
    for (tk::Component* component : window->components()) {
        auto* field = dynamic_cast<skin::SkinNumericEdit*>(component);
        if (!field)
            continue;
        const RECT bounds = field->boundsRect();
        const RECT room = field->parent()->clientRect();
        EXPECT_TRUE(bounds.left >= room.left && bounds.top >= room.top && bounds.right <= room.right
                    && bounds.bottom <= room.bottom)
            << field->name() << " reaches beyond " << field->parent()->name();
        for (tk::Control* sibling : field->parent()->controls()) {
            if (sibling == field || !dynamic_cast<tk::WinControl*>(sibling))
                continue;
            RECT overlap {};
            const RECT other = sibling->boundsRect();
            EXPECT_FALSE(IntersectRect(&overlap, &bounds, &other)) << field->name() << " covers " << sibling->name();
        }
    }
}

// A label that leaves a gap of spaces for a field shows the text after the gap clear of it:
// "Кдин=" and the range "(0,5...0,75)" on either side of the field.
TEST_F(ConnectedMainWindowTest, TextAfterAFieldsGapInALabelShowsWhole)
{
    int gaps = 0;
    for (tk::Component* component : window->components()) {
        auto* label = dynamic_cast<tk::Label*>(component);
        if (!label)
            continue;
        const std::wstring caption = label->caption();
        const size_t gap = caption.find(L"   ");
        if (gap == std::wstring::npos)
            continue;
        ++gaps;
        const size_t after = caption.find_first_not_of(L' ', gap);
        HDC dc = GetDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, label->font().handle());
        SIZE before {};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(after), &before);
        SIZE prefix {};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(gap), &prefix);
        SelectObject(dc, previous);
        ReleaseDC(nullptr, dc);
        for (tk::Control* sibling : label->parent()->controls()) {
            auto* field = dynamic_cast<skin::SkinNumericEdit*>(sibling);
            if (!field || field->top() >= label->top() + label->height() || field->top() + field->height() <= label->top())
                continue;
            EXPECT_LE(label->left() + prefix.cx, field->left()) << tk::fromWide(caption);
            EXPECT_GE(label->left() + before.cx, field->left() + field->width() + 2) << tk::fromWide(caption);
        }
    }
    EXPECT_EQ(gaps, 1);
}

} // namespace
} // namespace app::test
