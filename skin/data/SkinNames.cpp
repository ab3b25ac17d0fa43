/*
 * Ties the text of a skin description to C++ data: a fieldTable lists the keys that one type of
 * section understands and the member each key fills, while controlKinds and objectKinds map a
 * section's keyword to its data class. A keyword leads to a factory, the factory makes a data
 * object, and the table of that object's class tells which members the section's keys reach.
 * Tables of derived classes build on those of their bases, so a key added to a base table reaches
 * the tables built on it. The tables are made on first use, then stay constant and shared, and
 * callers get spans that view them.
 */
#include "skin/data/SkinNames.h"

#include "skin/data/ControlData.h"
#include "skin/data/ObjectData.h"

// The keys of every kind of skin section, in reading order, with the fields they fill.

namespace skin {

// Root of the control tables. Its three keys belong to all 29 kinds in controlKinds, either
// directly or by way of CustomControlData, so a key added here becomes a key of each of those
// kinds. Before adding one, look through the derived tables for the same text, or one table would
// hold two entries for one key.
std::span<const SectionField> ControlData::fieldTable()
{
    // A function-local static is built on the first call, and the language makes concurrent first
    // callers wait for it. This also frees the tables from the initialization order of source
    // files: a derived table that asks for its base's table while being built finds it finished.
    // The vector type is spelled out because a braced list alone would make auto deduce an
    // initializer_list.
    static const auto table = std::vector<SectionField> {
        sectionField<&ControlData::pictureIndex>("pictureindex"),
        sectionField<&ControlData::maskPictureIndex>("maskpictureindex"),
        sectionField<&ControlData::skinRect>("skinrect"),
    };
    // The vector converts to a span that points into it, without a copy. That is valid only
    // because the table is static; a span over an ordinary local would dangle on return. The same
    // holds for the other tables in this file.
    return table;
}

// Adds 11 keys for corner points, client rectangle and stretching to the 3 of ControlData, 14 in
// all. Seventeen tables build directly on this one, and those of MenuButtonControlData,
// MemoControlData and CheckListBoxControlData reach it one step further on. A change here
// therefore touches 20 of the 29 control kinds; the other 9 start from ControlData and do not see
// it.
std::span<const SectionField> CustomControlData::fieldTable()
{
    // fieldsAfter takes the finished base table and then the class's own entries. Evaluating the
    // first argument runs ControlData::fieldTable, which builds that table if nobody has asked for
    // it yet. The base table itself is const and does not grow, so spans handed out earlier keep
    // their size and stay valid.
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&CustomControlData::leftTopPoint>("lefttoppoint"),
        sectionField<&CustomControlData::rightTopPoint>("righttoppoint"),
        sectionField<&CustomControlData::leftBottomPoint>("leftbottompoint"),
        sectionField<&CustomControlData::rightBottomPoint>("rightbottompoint"),
        sectionField<&CustomControlData::clientRect>("clientrect"),
        sectionField<&CustomControlData::leftStretch>("leftstretch"),
        sectionField<&CustomControlData::topStretch>("topstretch"),
        sectionField<&CustomControlData::rightStretch>("rightstretch"),
        sectionField<&CustomControlData::bottomStretch>("bottomstretch"),
        sectionField<&CustomControlData::stretchEffect>("stretcheffect"),
        sectionField<&CustomControlData::stretchType>("stretchtype"),
    });
    return table;
}

// Adds 31 keys to the 14 of CustomControlData, 45 in all. The active, down, focused and disabled
// states each have a picture rectangle, but only active, down and disabled have a font color of
// their own. A focused button therefore has no font color key, and the plain state uses "skinrect"
// from the root table together with "fontcolor".
std::span<const SectionField> ButtonControlData::fieldTable()
{
    // An entry with two member pointers goes one level deeper: the first picks the SkinFont inside
    // the data, the second a member of that font. So "fontheight" fills font.height, and four flat
    // keys describe one nested object. The compiler checks the member pointers, so renaming a
    // field breaks the build here, but the key is plain text that it cannot compare with the field
    // beside it.
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&ButtonControlData::font, &SkinFont::name>("fontname"),
        sectionField<&ButtonControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&ButtonControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&ButtonControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&ButtonControlData::activeFontColor>("activefontcolor"),
        sectionField<&ButtonControlData::downFontColor>("downfontcolor"),
        sectionField<&ButtonControlData::disabledFontColor>("disabledfontcolor"),
        sectionField<&ButtonControlData::activeSkinRect>("activeskinrect"),
        sectionField<&ButtonControlData::downSkinRect>("downskinrect"),
        sectionField<&ButtonControlData::focusedSkinRect>("focusedskinrect"),
        sectionField<&ButtonControlData::disabledSkinRect>("disabledskinrect"),
        sectionField<&ButtonControlData::morphing>("morphing"),
        sectionField<&ButtonControlData::morphKind>("morphkind"),
        sectionField<&ButtonControlData::animateSkinRect>("animateskinrect"),
        sectionField<&ButtonControlData::frameCount>("framecount"),
        sectionField<&ButtonControlData::animateInterval>("animateinterval"),
        sectionField<&ButtonControlData::showFocus>("showfocus"),
        sectionField<&ButtonControlData::menuMarkerFlatRect>("menumarkerflatrect"),
        sectionField<&ButtonControlData::menuMarkerRect>("menumarkerrect"),
        sectionField<&ButtonControlData::menuMarkerActiveRect>("menumarkeractiverect"),
        sectionField<&ButtonControlData::menuMarkerDownRect>("menumarkerdownrect"),
        sectionField<&ButtonControlData::menuMarkerTransparentColor>("menumarkertransparentcolor"),
        sectionField<&ButtonControlData::glowLayerPictureIndex>("glowlayerpictureindex"),
        sectionField<&ButtonControlData::glowLayerMaskPictureIndex>("glowlayermaskpictureindex"),
        sectionField<&ButtonControlData::glowLayerOffsetLeft>("glowlayeroffsetleft"),
        sectionField<&ButtonControlData::glowLayerOffsetTop>("glowlayeroffsettop"),
        sectionField<&ButtonControlData::glowLayerOffsetRight>("glowlayeroffsetright"),
        sectionField<&ButtonControlData::glowLayerOffsetBottom>("glowlayeroffsetbottom"),
        sectionField<&ButtonControlData::glowLayerShowOffsetX>("glowlayershowoffsetx"),
        sectionField<&ButtonControlData::glowLayerShowOffsetY>("glowlayershowoffsety"),
        sectionField<&ButtonControlData::glowLayerAlphaBlendValue>("glowlayeralphablendvalue"),
    });
    return table;
}

// One key on top of the button's 45 makes 46. The chain is four tables long: a first call here
// builds those of ControlData, CustomControlData and ButtonControlData, as far as they are not
// there yet, and then its own. A key meant for plain buttons as well belongs in ButtonControlData,
// from where it arrives here by itself.
std::span<const SectionField> MenuButtonControlData::fieldTable()
{
    static const auto table = fieldsAfter(ButtonControlData::fieldTable(), {
        sectionField<&MenuButtonControlData::trackButtonRect>("trackbuttonrect"),
    });
    return table;
}

// Adds 22 keys to the shared 14, 36 in all. The gripper and the button each have a transparency
// setting and a color whose key is the same text with "color" at the end. "grippertransparent" is
// thus the beginning of "grippertransparentcolor", so such keys can be told apart only when they
// are compared whole, not by their start.
std::span<const SectionField> PanelControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&PanelControlData::bgPictureIndex>("bgpictureindex"),
        sectionField<&PanelControlData::captionRect>("captionrect"),
        sectionField<&PanelControlData::alignment>("alignment"),
        sectionField<&PanelControlData::font, &SkinFont::name>("fontname"),
        sectionField<&PanelControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&PanelControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&PanelControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&PanelControlData::checkImageRect>("checkimagerect"),
        sectionField<&PanelControlData::uncheckImageRect>("uncheckimagerect"),
        sectionField<&PanelControlData::markFrameRect>("markframerect"),
        sectionField<&PanelControlData::frameRect>("framerect"),
        sectionField<&PanelControlData::frameTextRect>("frametextrect"),
        sectionField<&PanelControlData::frameLeftOffset>("frameleftoffset"),
        sectionField<&PanelControlData::frameRightOffset>("framerightoffset"),
        sectionField<&PanelControlData::gripperRect>("gripperrect"),
        sectionField<&PanelControlData::gripperTransparent>("grippertransparent"),
        sectionField<&PanelControlData::gripperTransparentColor>("grippertransparentcolor"),
        sectionField<&PanelControlData::buttonRect>("buttonrect"),
        sectionField<&PanelControlData::buttonActiveRect>("buttonactiverect"),
        sectionField<&PanelControlData::buttonDownRect>("buttondownrect"),
        sectionField<&PanelControlData::buttonTransparent>("buttontransparent"),
        sectionField<&PanelControlData::buttonTransparentColor>("buttontransparentcolor"),
    });
    return table;
}

// Adds 30 keys to the shared 14, 44 in all. Half of them form a regular grid: the close, hRoll,
// hRestore, vRoll and vRestore buttons, each plain, active and down, 5 times 3 being 15. One
// transparency setting with one color covers these buttons together. Its key is
// "buttonstransparent" in the plural, while PanelControlData uses the singular
// "buttontransparent", so the two are not interchangeable between sections.
std::span<const SectionField> ExPanelControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&ExPanelControlData::rollHSkinRect>("rollhskinrect"),
        sectionField<&ExPanelControlData::rollVSkinRect>("rollvskinrect"),
        sectionField<&ExPanelControlData::rollLeftOffset>("rollleftoffset"),
        sectionField<&ExPanelControlData::rollRightOffset>("rollrightoffset"),
        sectionField<&ExPanelControlData::rollTopOffset>("rolltopoffset"),
        sectionField<&ExPanelControlData::rollBottomOffset>("rollbottomoffset"),
        sectionField<&ExPanelControlData::rollVCaptionRect>("rollvcaptionrect"),
        sectionField<&ExPanelControlData::rollHCaptionRect>("rollhcaptionrect"),
        sectionField<&ExPanelControlData::closeButtonRect>("closebuttonrect"),
        sectionField<&ExPanelControlData::closeButtonActiveRect>("closebuttonactiverect"),
        sectionField<&ExPanelControlData::closeButtonDownRect>("closebuttondownrect"),
        sectionField<&ExPanelControlData::hRollButtonRect>("hrollbuttonrect"),
        sectionField<&ExPanelControlData::hRollButtonActiveRect>("hrollbuttonactiverect"),
        sectionField<&ExPanelControlData::hRollButtonDownRect>("hrollbuttondownrect"),
        sectionField<&ExPanelControlData::hRestoreButtonRect>("hrestorebuttonrect"),
        sectionField<&ExPanelControlData::hRestoreButtonActiveRect>("hrestorebuttonactiverect"),
        sectionField<&ExPanelControlData::hRestoreButtonDownRect>("hrestorebuttondownrect"),
        sectionField<&ExPanelControlData::vRollButtonRect>("vrollbuttonrect"),
        sectionField<&ExPanelControlData::vRollButtonActiveRect>("vrollbuttonactiverect"),
        sectionField<&ExPanelControlData::vRollButtonDownRect>("vrollbuttondownrect"),
        sectionField<&ExPanelControlData::vRestoreButtonRect>("vrestorebuttonrect"),
        sectionField<&ExPanelControlData::vRestoreButtonActiveRect>("vrestorebuttonactiverect"),
        sectionField<&ExPanelControlData::vRestoreButtonDownRect>("vrestorebuttondownrect"),
        sectionField<&ExPanelControlData::captionRect>("captionrect"),
        sectionField<&ExPanelControlData::font, &SkinFont::name>("fontname"),
        sectionField<&ExPanelControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&ExPanelControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&ExPanelControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&ExPanelControlData::buttonsTransparent>("buttonstransparent"),
        sectionField<&ExPanelControlData::buttonsTransparentColor>("buttonstransparentcolor"),
    });
    return table;
}

// Adds 20 keys to the shared 14, 34 in all. Checked and unchecked images each come plain, active
// and unenabled, which makes six rectangles; the grayed image comes plain and active only, which
// makes eight. There is no key for a grayed image in the unenabled state. Mind the endings:
// "checkimagearea" and "checkimagerect" fill two different members.
std::span<const SectionField> CheckRadioControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&CheckRadioControlData::font, &SkinFont::name>("fontname"),
        sectionField<&CheckRadioControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&CheckRadioControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&CheckRadioControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&CheckRadioControlData::activeFontColor>("activefontcolor"),
        sectionField<&CheckRadioControlData::unenabledFontColor>("unenabledfontcolor"),
        sectionField<&CheckRadioControlData::frameFontColor>("framefontcolor"),
        sectionField<&CheckRadioControlData::activeSkinRect>("activeskinrect"),
        sectionField<&CheckRadioControlData::checkImageArea>("checkimagearea"),
        sectionField<&CheckRadioControlData::textArea>("textarea"),
        sectionField<&CheckRadioControlData::checkImageRect>("checkimagerect"),
        sectionField<&CheckRadioControlData::uncheckImageRect>("uncheckimagerect"),
        sectionField<&CheckRadioControlData::activeCheckImageRect>("activecheckimagerect"),
        sectionField<&CheckRadioControlData::activeUncheckImageRect>("activeuncheckimagerect"),
        sectionField<&CheckRadioControlData::unenabledCheckImageRect>("unenabledcheckimagerect"),
        sectionField<&CheckRadioControlData::unenabledUncheckImageRect>("unenableduncheckimagerect"),
        sectionField<&CheckRadioControlData::grayedCheckImageRect>("grayedcheckimagerect"),
        sectionField<&CheckRadioControlData::activeGrayedCheckImageRect>("activegrayedcheckimagerect"),
        sectionField<&CheckRadioControlData::morphing>("morphing"),
        sectionField<&CheckRadioControlData::morphKind>("morphkind"),
    });
    return table;
}

// Builds on ControlData and not on CustomControlData, so it has 3 plus 5 keys, 8 in all, and a
// section of this kind has no keys for corner points, client rectangle or stretching. It does have
// "activefontcolor", which LabelControlData lacks.
std::span<const SectionField> StdLabelControlData::fieldTable()
{
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&StdLabelControlData::font, &SkinFont::name>("fontname"),
        sectionField<&StdLabelControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&StdLabelControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&StdLabelControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&StdLabelControlData::activeFontColor>("activefontcolor"),
    });
    return table;
}

// The four font keys follow the 14 of CustomControlData, 18 in all. Despite the similar names,
// this table and the one of StdLabelControlData are siblings with ControlData as their nearest
// common base, so a label key wanted in both has to be entered twice.
std::span<const SectionField> LabelControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&LabelControlData::font, &SkinFont::name>("fontname"),
        sectionField<&LabelControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&LabelControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&LabelControlData::font, &SkinFont::color>("fontcolor"),
    });
    return table;
}

// Adds 22 keys to the shared 14, 36 in all. Twelve of them are the up button, down button, thumb
// and glyph, each plain, active and down. The state comes first in the key and the part after it,
// so "downupbuttonrect" is the up button in its down state, "downbuttonrect" the down button at
// rest and "downdownbuttonrect" the down button in its down state. Swapping two of these entries'
// members would still compile.
std::span<const SectionField> ScrollBarControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&ScrollBarControlData::trackArea>("trackarea"),
        sectionField<&ScrollBarControlData::upButtonRect>("upbuttonrect"),
        sectionField<&ScrollBarControlData::activeUpButtonRect>("activeupbuttonrect"),
        sectionField<&ScrollBarControlData::downUpButtonRect>("downupbuttonrect"),
        sectionField<&ScrollBarControlData::downButtonRect>("downbuttonrect"),
        sectionField<&ScrollBarControlData::activeDownButtonRect>("activedownbuttonrect"),
        sectionField<&ScrollBarControlData::downDownButtonRect>("downdownbuttonrect"),
        sectionField<&ScrollBarControlData::thumbRect>("thumbrect"),
        sectionField<&ScrollBarControlData::activeThumbRect>("activethumbrect"),
        sectionField<&ScrollBarControlData::downThumbRect>("downthumbrect"),
        sectionField<&ScrollBarControlData::thumbOffset1>("thumboffset1"),
        sectionField<&ScrollBarControlData::thumbOffset2>("thumboffset2"),
        sectionField<&ScrollBarControlData::thumbTransparent>("thumbtransparent"),
        sectionField<&ScrollBarControlData::thumbTransparentColor>("thumbtransparentcolor"),
        sectionField<&ScrollBarControlData::thumbStretchEffect>("thumbstretcheffect"),
        sectionField<&ScrollBarControlData::thumbMinSize>("thumbminsize"),
        sectionField<&ScrollBarControlData::thumbMinPageSize>("thumbminpagesize"),
        sectionField<&ScrollBarControlData::glyphRect>("glyphrect"),
        sectionField<&ScrollBarControlData::activeGlyphRect>("activeglyphrect"),
        sectionField<&ScrollBarControlData::downGlyphRect>("downglyphrect"),
        sectionField<&ScrollBarControlData::glyphTransparent>("glyphtransparent"),
        sectionField<&ScrollBarControlData::glyphTransparentColor>("glyphtransparentcolor"),
    });
    return table;
}

// Adds 7 keys to the 3 of ControlData, 10 in all. The ruler and the thumb are described once with
// the prefix "h" and once with "v", so one section can carry both orientations side by side.
// TrackBarControlData and GaugeControlData go the other way, with a single set of rectangles and a
// "vertical" key.
std::span<const SectionField> SliderControlData::fieldTable()
{
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&SliderControlData::bgColor>("bgcolor"),
        sectionField<&SliderControlData::hRulerRect>("hrulerrect"),
        sectionField<&SliderControlData::hThumbRect>("hthumbrect"),
        sectionField<&SliderControlData::vRulerRect>("vrulerrect"),
        sectionField<&SliderControlData::vThumbRect>("vthumbrect"),
        sectionField<&SliderControlData::edgeSize>("edgesize"),
        sectionField<&SliderControlData::pointsColor>("pointscolor"),
    });
    return table;
}

// Adds 7 keys to the shared 14, 21 in all. The button has a plain and an active rectangle but no
// down one, so a section cannot give a separate picture for that state. Note the word order
// "activebuttonrect"; PanelControlData writes the same idea as "buttonactiverect", and neither
// table knows the other's form.
std::span<const SectionField> TrackBarControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&TrackBarControlData::activeSkinRect>("activeskinrect"),
        sectionField<&TrackBarControlData::trackArea>("trackarea"),
        sectionField<&TrackBarControlData::buttonRect>("buttonrect"),
        sectionField<&TrackBarControlData::activeButtonRect>("activebuttonrect"),
        sectionField<&TrackBarControlData::vertical>("vertical"),
        sectionField<&TrackBarControlData::buttonTransparent>("buttontransparent"),
        sectionField<&TrackBarControlData::buttonTransparentColor>("buttontransparentcolor"),
    });
    return table;
}

// Adds 20 keys to the shared 14, 34 in all. Two animations are set up independently: keys starting
// with "animation" fill one, keys starting with "progressanimation" the other, each with a
// rectangle, a number of frames and a timer interval. Only the first has begin and end offsets.
// The number of frames is "animationcountframes" here and "framecount" for a button, so a key
// copied between the two kinds would find no entry.
std::span<const SectionField> GaugeControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&GaugeControlData::progressArea>("progressarea"),
        sectionField<&GaugeControlData::progressRect>("progressrect"),
        sectionField<&GaugeControlData::beginOffset>("beginoffset"),
        sectionField<&GaugeControlData::endOffset>("endoffset"),
        sectionField<&GaugeControlData::vertical>("vertical"),
        sectionField<&GaugeControlData::font, &SkinFont::name>("fontname"),
        sectionField<&GaugeControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&GaugeControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&GaugeControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&GaugeControlData::progressTransparent>("progresstransparent"),
        sectionField<&GaugeControlData::progressTransparentColor>("progresstransparentcolor"),
        sectionField<&GaugeControlData::progressStretch>("progressstretch"),
        sectionField<&GaugeControlData::animationSkinRect>("animationskinrect"),
        sectionField<&GaugeControlData::animationCountFrames>("animationcountframes"),
        sectionField<&GaugeControlData::animationTimerInterval>("animationtimerinterval"),
        sectionField<&GaugeControlData::progressAnimationSkinRect>("progressanimationskinrect"),
        sectionField<&GaugeControlData::progressAnimationCountFrames>("progressanimationcountframes"),
        sectionField<&GaugeControlData::progressAnimationTimerInterval>("progressanimationtimerinterval"),
        sectionField<&GaugeControlData::animationBeginOffset>("animationbeginoffset"),
        sectionField<&GaugeControlData::animationEndOffset>("animationendoffset"),
    });
    return table;
}

// Three gripper keys after the shared 14 make 17. Their text equals that of the gripper keys in
// PanelControlData, but the entries point at members of this class. A key has a meaning only
// within one table, which is why equal keys in unrelated tables do not get in each other's way.
std::span<const SectionField> SplitterControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&SplitterControlData::gripperRect>("gripperrect"),
        sectionField<&SplitterControlData::gripperTransparent>("grippertransparent"),
        sectionField<&SplitterControlData::gripperTransparentColor>("grippertransparentcolor"),
    });
    return table;
}

// Six button rectangles after the shared 14 make 20. The same six keys stand again in the tables
// of ScrollBarControlData, SpinEditControlData and ListBoxControlData, each time bound to that
// class's own members. None of the four builds on another, so a change to this group has to be
// made in four places to keep them alike.
std::span<const SectionField> UpDownControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&UpDownControlData::upButtonRect>("upbuttonrect"),
        sectionField<&UpDownControlData::activeUpButtonRect>("activeupbuttonrect"),
        sectionField<&UpDownControlData::downUpButtonRect>("downupbuttonrect"),
        sectionField<&UpDownControlData::downButtonRect>("downbuttonrect"),
        sectionField<&UpDownControlData::activeDownButtonRect>("activedownbuttonrect"),
        sectionField<&UpDownControlData::downDownButtonRect>("downdownbuttonrect"),
    });
    return table;
}

// Adds 13 keys to the shared 14, 27 in all: the six button rectangles known from
// UpDownControlData, the font with an active and a disabled color, and the active picture
// rectangle. It builds on CustomControlData and on neither UpDownControlData nor EditControlData,
// so keys added to those two do not arrive here.
std::span<const SectionField> SpinEditControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&SpinEditControlData::activeSkinRect>("activeskinrect"),
        sectionField<&SpinEditControlData::font, &SkinFont::name>("fontname"),
        sectionField<&SpinEditControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&SpinEditControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&SpinEditControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&SpinEditControlData::activeFontColor>("activefontcolor"),
        sectionField<&SpinEditControlData::disabledFontColor>("disabledfontcolor"),
        sectionField<&SpinEditControlData::upButtonRect>("upbuttonrect"),
        sectionField<&SpinEditControlData::activeUpButtonRect>("activeupbuttonrect"),
        sectionField<&SpinEditControlData::downUpButtonRect>("downupbuttonrect"),
        sectionField<&SpinEditControlData::downButtonRect>("downbuttonrect"),
        sectionField<&SpinEditControlData::activeDownButtonRect>("activedownbuttonrect"),
        sectionField<&SpinEditControlData::downDownButtonRect>("downdownbuttonrect"),
    });
    return table;
}

// Adds 11 keys to the shared 14, 25 in all, and serves as the base for MemoControlData. The one
// button has four rectangles: plain, active, down and unenabled. "downbuttonrect" therefore means
// this button in its down state, whereas in UpDownControlData the same key means the down button
// at rest. Check which reading applies before copying entries between tables.
std::span<const SectionField> EditControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&EditControlData::activeSkinRect>("activeskinrect"),
        sectionField<&EditControlData::font, &SkinFont::name>("fontname"),
        sectionField<&EditControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&EditControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&EditControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&EditControlData::disabledFontColor>("disabledfontcolor"),
        sectionField<&EditControlData::activeFontColor>("activefontcolor"),
        sectionField<&EditControlData::buttonRect>("buttonrect"),
        sectionField<&EditControlData::activeButtonRect>("activebuttonrect"),
        sectionField<&EditControlData::downButtonRect>("downbuttonrect"),
        sectionField<&EditControlData::unenabledButtonRect>("unenabledbuttonrect"),
    });
    return table;
}

// Two background colors after the 25 keys of EditControlData make 27. Since the whole edit table
// comes first, the button rectangles are keys of a memo section too, and a key added for edits
// turns up here without further work.
std::span<const SectionField> MemoControlData::fieldTable()
{
    static const auto table = fieldsAfter(EditControlData::fieldTable(), {
        sectionField<&MemoControlData::bgColor>("bgcolor"),
        sectionField<&MemoControlData::activeBgColor>("activebgcolor"),
    });
    return table;
}

// Adds 32 keys to the shared 14, 46 in all, and serves as the base for CheckListBoxControlData.
// Nine of them are the up, down and check buttons, each plain, active and down.
// "disabledbuttonsrect" is a single rectangle and not one for each button, so the disabled state
// does not follow that three by three pattern.
std::span<const SectionField> ListBoxControlData::fieldTable()
{
    // Two SkinFont members are filled here, and only the first member pointer tells them apart:
    // "fontname" goes to font.name and "captionfontname" to captionFont.name. An entry copied from
    // one group to the other needs both its key and that first pointer changed; with the key alone
    // changed, the code still compiles and fills the wrong font.
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&ListBoxControlData::itemRect>("itemrect"),
        sectionField<&ListBoxControlData::activeItemRect>("activeitemrect"),
        sectionField<&ListBoxControlData::focusItemRect>("focusitemrect"),
        sectionField<&ListBoxControlData::itemLeftOffset>("itemleftoffset"),
        sectionField<&ListBoxControlData::itemRightOffset>("itemrightoffset"),
        sectionField<&ListBoxControlData::itemTextRect>("itemtextrect"),
        sectionField<&ListBoxControlData::font, &SkinFont::name>("fontname"),
        sectionField<&ListBoxControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&ListBoxControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&ListBoxControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&ListBoxControlData::activeFontColor>("activefontcolor"),
        sectionField<&ListBoxControlData::focusFontColor>("focusfontcolor"),
        sectionField<&ListBoxControlData::captionRect>("captionrect"),
        sectionField<&ListBoxControlData::captionFont, &SkinFont::name>("captionfontname"),
        sectionField<&ListBoxControlData::captionFont, &SkinFont::height>("captionfontheight"),
        sectionField<&ListBoxControlData::captionFont, &SkinFont::style>("captionfontstyle"),
        sectionField<&ListBoxControlData::captionFont, &SkinFont::color>("captionfontcolor"),
        sectionField<&ListBoxControlData::upButtonRect>("upbuttonrect"),
        sectionField<&ListBoxControlData::activeUpButtonRect>("activeupbuttonrect"),
        sectionField<&ListBoxControlData::downUpButtonRect>("downupbuttonrect"),
        sectionField<&ListBoxControlData::downButtonRect>("downbuttonrect"),
        sectionField<&ListBoxControlData::activeDownButtonRect>("activedownbuttonrect"),
        sectionField<&ListBoxControlData::downDownButtonRect>("downdownbuttonrect"),
        sectionField<&ListBoxControlData::checkButtonRect>("checkbuttonrect"),
        sectionField<&ListBoxControlData::activeCheckButtonRect>("activecheckbuttonrect"),
        sectionField<&ListBoxControlData::downCheckButtonRect>("downcheckbuttonrect"),
        sectionField<&ListBoxControlData::vScrollBarName>("vscrollbarname"),
        sectionField<&ListBoxControlData::hScrollBarName>("hscrollbarname"),
        sectionField<&ListBoxControlData::bothScrollBarName>("bothhscrollbarname"),
        sectionField<&ListBoxControlData::showFocus>("showfocus"),
        sectionField<&ListBoxControlData::disabledButtonsRect>("disabledbuttonsrect"),
        sectionField<&ListBoxControlData::buttonsArea>("buttonsarea"),
    });
    return table;
}

// Three keys after the 46 of ListBoxControlData make 49. "itemcheckrect" is separate from the pair
// "checkimagerect" and "uncheckimagerect", which appears with the same text in PanelControlData
// and CheckRadioControlData. The keys of the list box's check button, such as "checkbuttonrect",
// are inherited and fill other members than these three.
std::span<const SectionField> CheckListBoxControlData::fieldTable()
{
    static const auto table = fieldsAfter(ListBoxControlData::fieldTable(), {
        sectionField<&CheckListBoxControlData::itemCheckRect>("itemcheckrect"),
        sectionField<&CheckListBoxControlData::checkImageRect>("checkimagerect"),
        sectionField<&CheckListBoxControlData::uncheckImageRect>("uncheckimagerect"),
    });
    return table;
}

// Adds 21 keys to the shared 14, 35 in all. The item rectangles and offsets use the same keys as
// ListBoxControlData, and the four button rectangles the same as EditControlData, but this table
// builds on neither. A new item key for list boxes, or a new button key for edits, has to be added
// here as well if combo boxes are to have it.
std::span<const SectionField> ComboBoxControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&ComboBoxControlData::activeSkinRect>("activeskinrect"),
        sectionField<&ComboBoxControlData::itemRect>("itemrect"),
        sectionField<&ComboBoxControlData::activeItemRect>("activeitemrect"),
        sectionField<&ComboBoxControlData::focusItemRect>("focusitemrect"),
        sectionField<&ComboBoxControlData::itemLeftOffset>("itemleftoffset"),
        sectionField<&ComboBoxControlData::itemRightOffset>("itemrightoffset"),
        sectionField<&ComboBoxControlData::itemTextRect>("itemtextrect"),
        sectionField<&ComboBoxControlData::font, &SkinFont::name>("fontname"),
        sectionField<&ComboBoxControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&ComboBoxControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&ComboBoxControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&ComboBoxControlData::focusFontColor>("focusfontcolor"),
        sectionField<&ComboBoxControlData::activeFontColor>("activefontcolor"),
        sectionField<&ComboBoxControlData::listBoxName>("listboxname"),
        sectionField<&ComboBoxControlData::buttonRect>("buttonrect"),
        sectionField<&ComboBoxControlData::activeButtonRect>("activebuttonrect"),
        sectionField<&ComboBoxControlData::downButtonRect>("downbuttonrect"),
        sectionField<&ComboBoxControlData::unenabledButtonRect>("unenabledbuttonrect"),
        sectionField<&ComboBoxControlData::itemStretchEffect>("itemstretcheffect"),
        sectionField<&ComboBoxControlData::focusItemStretchEffect>("focusitemstretcheffect"),
        sectionField<&ComboBoxControlData::showFocus>("showfocus"),
    });
    return table;
}

// Adds 25 keys to the 3 of ControlData, 28 in all. Ordinary and fixed cells have parallel groups
// for offsets, text rectangle and stretching, the latter with "fixed" in front. Selected and
// focused cells each have a rectangle and a font color; there is no "cellrect" key for an ordinary
// cell.
std::span<const SectionField> GridControlData::fieldTable()
{
    // The fixed cells have a SkinFont of their own, filled through the four "fixedfont" keys. The
    // select and focus colors are members of GridControlData and not of a SkinFont, so those
    // entries need only one member pointer. They vary the color alone: a selected cell has no key
    // for another font name, height or style.
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&GridControlData::fixedCellRect>("fixedcellrect"),
        sectionField<&GridControlData::selectCellRect>("selectcellrect"),
        sectionField<&GridControlData::focusCellRect>("focuscellrect"),
        sectionField<&GridControlData::fixedCellLeftOffset>("fixedcellleftoffset"),
        sectionField<&GridControlData::fixedCellRightOffset>("fixedcellrightoffset"),
        sectionField<&GridControlData::fixedCellTextRect>("fixedcelltextrect"),
        sectionField<&GridControlData::cellLeftOffset>("cellleftoffset"),
        sectionField<&GridControlData::cellRightOffset>("cellrightoffset"),
        sectionField<&GridControlData::cellTextRect>("celltextrect"),
        sectionField<&GridControlData::bgPictureIndex>("bgpictureindex"),
        sectionField<&GridControlData::linesColor>("linescolor"),
        sectionField<&GridControlData::bgColor>("bgcolor"),
        sectionField<&GridControlData::font, &SkinFont::name>("fontname"),
        sectionField<&GridControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&GridControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&GridControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&GridControlData::selectFontColor>("selectfontcolor"),
        sectionField<&GridControlData::focusFontColor>("focusfontcolor"),
        sectionField<&GridControlData::fixedFont, &SkinFont::name>("fixedfontname"),
        sectionField<&GridControlData::fixedFont, &SkinFont::height>("fixedfontheight"),
        sectionField<&GridControlData::fixedFont, &SkinFont::style>("fixedfontstyle"),
        sectionField<&GridControlData::fixedFont, &SkinFont::color>("fixedfontcolor"),
        sectionField<&GridControlData::cellStretchEffect>("cellstretcheffect"),
        sectionField<&GridControlData::fixedCellStretchEffect>("fixedcellstretcheffect"),
        sectionField<&GridControlData::showFocus>("showfocus"),
    });
    return table;
}

// Adds 52 keys to the 3 of ControlData, 55 in all, the longest of the control tables. It does not
// build on CustomControlData, yet it lists all 11 of that table's own keys again, bound to its own
// members. A key later added to CustomControlData therefore does not reach tab sections unless it
// is entered here too.
std::span<const SectionField> TabControlData::fieldTable()
{
    // The state names differ between groups. A tab itself comes plain, active, focus and mouse-in,
    // while the close button and the three mdi buttons come plain, active and down. The mdi group
    // covers close, restore and min, nine rectangles with one shared transparency setting and
    // color. The tab's own close button uses the separate "buttontransparent" pair, so changing
    // one pair leaves the other group alone.
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&TabControlData::tabRect>("tabrect"),
        sectionField<&TabControlData::activeTabRect>("activetabrect"),
        sectionField<&TabControlData::focusTabRect>("focustabrect"),
        sectionField<&TabControlData::mouseInTabRect>("mouseintabrect"),
        sectionField<&TabControlData::clientRect>("clientrect"),
        sectionField<&TabControlData::bgPictureIndex>("bgpictureindex"),
        sectionField<&TabControlData::leftTopPoint>("lefttoppoint"),
        sectionField<&TabControlData::rightTopPoint>("righttoppoint"),
        sectionField<&TabControlData::leftBottomPoint>("leftbottompoint"),
        sectionField<&TabControlData::rightBottomPoint>("rightbottompoint"),
        sectionField<&TabControlData::tabLeftOffset>("tableftoffset"),
        sectionField<&TabControlData::tabRightOffset>("tabrightoffset"),
        sectionField<&TabControlData::tabsBgRect>("tabsbgrect"),
        sectionField<&TabControlData::tabStretchEffect>("tabstretcheffect"),
        sectionField<&TabControlData::leftStretch>("leftstretch"),
        sectionField<&TabControlData::topStretch>("topstretch"),
        sectionField<&TabControlData::rightStretch>("rightstretch"),
        sectionField<&TabControlData::bottomStretch>("bottomstretch"),
        sectionField<&TabControlData::stretchEffect>("stretcheffect"),
        sectionField<&TabControlData::stretchType>("stretchtype"),
        sectionField<&TabControlData::font, &SkinFont::name>("fontname"),
        sectionField<&TabControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&TabControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&TabControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&TabControlData::activeFontColor>("activefontcolor"),
        sectionField<&TabControlData::focusFontColor>("focusfontcolor"),
        sectionField<&TabControlData::mouseInFontColor>("mouseinfontcolor"),
        sectionField<&TabControlData::upDown>("updown"),
        sectionField<&TabControlData::showFocus>("showfocus"),
        sectionField<&TabControlData::focusOffsetX>("focusoffsetx"),
        sectionField<&TabControlData::focusOffsetY>("focusoffsety"),
        sectionField<&TabControlData::closeButtonRect>("closebuttonrect"),
        sectionField<&TabControlData::closeButtonActiveRect>("closebuttonactiverect"),
        sectionField<&TabControlData::closeButtonDownRect>("closebuttondownrect"),
        sectionField<&TabControlData::buttonTransparent>("buttontransparent"),
        sectionField<&TabControlData::buttonTransparentColor>("buttontransparentcolor"),
        sectionField<&TabControlData::dividerRect>("dividerrect"),
        sectionField<&TabControlData::dividerTransparent>("dividertransparent"),
        sectionField<&TabControlData::dividerTransparentColor>("dividertransparentcolor"),
        sectionField<&TabControlData::mdiCloseRect>("mdicloserect"),
        sectionField<&TabControlData::mdiCloseActiveRect>("mdicloseactiverect"),
        sectionField<&TabControlData::mdiCloseDownRect>("mdiclosedownrect"),
        sectionField<&TabControlData::mdiRestoreRect>("mdirestorerect"),
        sectionField<&TabControlData::mdiRestoreActiveRect>("mdirestoreactiverect"),
        sectionField<&TabControlData::mdiRestoreDownRect>("mdirestoredownrect"),
        sectionField<&TabControlData::mdiMinRect>("mdiminrect"),
        sectionField<&TabControlData::mdiMinActiveRect>("mdiminactiverect"),
        sectionField<&TabControlData::mdiMinDownRect>("mdimindownrect"),
        sectionField<&TabControlData::mdiButtonsTransparent>("mdibuttonstransparent"),
        sectionField<&TabControlData::mdiButtonsTransparentColor>("mdibuttonstransparentcolor"),
        sectionField<&TabControlData::tabLeftBottomActiveRect>("tableftbottomactiverect"),
        sectionField<&TabControlData::tabLeftBottomFocusRect>("tableftbottomfocusrect"),
    });
    return table;
}

// Adds 10 keys to the 3 of ControlData, 13 in all. "stretcheffect" is entered here because the
// table starts from ControlData; it is the only one of the CustomControlData keys that a menu bar
// section has. "itemtransparent" stands without a color key beside it, unlike the same key in
// ControlBarControlData.
std::span<const SectionField> MainMenuBarControlData::fieldTable()
{
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&MainMenuBarControlData::itemsRect>("itemsrect"),
        sectionField<&MainMenuBarControlData::menuBarItem>("menubaritem"),
        sectionField<&MainMenuBarControlData::closeButton>("closebutton"),
        sectionField<&MainMenuBarControlData::minButton>("minbutton"),
        sectionField<&MainMenuBarControlData::maxButton>("maxbutton"),
        sectionField<&MainMenuBarControlData::sysMenuButton>("sysmenubutton"),
        sectionField<&MainMenuBarControlData::trackMarkColor>("trackmarkcolor"),
        sectionField<&MainMenuBarControlData::trackMarkActiveColor>("trackmarkactivecolor"),
        sectionField<&MainMenuBarControlData::stretchEffect>("stretcheffect"),
        sectionField<&MainMenuBarControlData::itemTransparent>("itemtransparent"),
    });
    return table;
}

// Adds 13 keys to the shared 14, 27 in all. The grip has one rectangle for each orientation,
// "hgriprect" and "vgriprect", but both share the two grip offsets and the one transparency
// setting with its color. Item and grip are separate groups in that respect: each has its own
// offsets, setting and color.
std::span<const SectionField> ControlBarControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&ControlBarControlData::itemRect>("itemrect"),
        sectionField<&ControlBarControlData::bgPictureIndex>("bgpictureindex"),
        sectionField<&ControlBarControlData::hGripRect>("hgriprect"),
        sectionField<&ControlBarControlData::vGripRect>("vgriprect"),
        sectionField<&ControlBarControlData::gripOffset1>("gripoffset1"),
        sectionField<&ControlBarControlData::gripOffset2>("gripoffset2"),
        sectionField<&ControlBarControlData::itemStretchEffect>("itemstretcheffect"),
        sectionField<&ControlBarControlData::itemOffset1>("itemoffset1"),
        sectionField<&ControlBarControlData::itemOffset2>("itemoffset2"),
        sectionField<&ControlBarControlData::itemTransparent>("itemtransparent"),
        sectionField<&ControlBarControlData::itemTransparentColor>("itemtransparentcolor"),
        sectionField<&ControlBarControlData::gripTransparent>("griptransparent"),
        sectionField<&ControlBarControlData::gripTransparentColor>("griptransparentcolor"),
    });
    return table;
}

// Adds 32 keys to the shared 14, 46 in all. Items and page items are separate groups:
// "itemoffset1" and "pageitemoffset1" fill different members, and an active rectangle exists for
// page items only, under "pageitemactiverect". The background is likewise split into a plain and a
// page picture, each with its own stretch setting.
std::span<const SectionField> AppMenuControlData::fieldTable()
{
    // There is one SkinFont here. "fontpageheight", "fontpagecolor" and "activefontpagecolor" fill
    // members of AppMenuControlData itself, so the page text has its own height and colors but no
    // key for its own name or style. The first of them stands between the entries for the font's
    // height and style and is easily taken for a part of the nested font.
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&AppMenuControlData::bgPictureIndex>("bgpictureindex"),
        sectionField<&AppMenuControlData::bgStretchEffect>("bgstretcheffect"),
        sectionField<&AppMenuControlData::bgPagePictureIndex>("bgpagepictureindex"),
        sectionField<&AppMenuControlData::bgPageStretchEffect>("bgpagestretcheffect"),
        sectionField<&AppMenuControlData::itemRect>("itemrect"),
        sectionField<&AppMenuControlData::pageItemRect>("pageitemrect"),
        sectionField<&AppMenuControlData::pageItemActiveRect>("pageitemactiverect"),
        sectionField<&AppMenuControlData::itemOffset1>("itemoffset1"),
        sectionField<&AppMenuControlData::itemOffset2>("itemoffset2"),
        sectionField<&AppMenuControlData::pageItemOffset1>("pageitemoffset1"),
        sectionField<&AppMenuControlData::pageItemOffset2>("pageitemoffset2"),
        sectionField<&AppMenuControlData::pageOffset>("pageoffset"),
        sectionField<&AppMenuControlData::font, &SkinFont::name>("fontname"),
        sectionField<&AppMenuControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&AppMenuControlData::fontPageHeight>("fontpageheight"),
        sectionField<&AppMenuControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&AppMenuControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&AppMenuControlData::disabledFontColor>("disabledfontcolor"),
        sectionField<&AppMenuControlData::activeFontColor>("activefontcolor"),
        sectionField<&AppMenuControlData::fontPageColor>("fontpagecolor"),
        sectionField<&AppMenuControlData::activeFontPageColor>("activefontpagecolor"),
        sectionField<&AppMenuControlData::gripperRect>("gripperrect"),
        sectionField<&AppMenuControlData::gripperTransparentColor>("grippertransparentcolor"),
        sectionField<&AppMenuControlData::topLineRect>("toplinerect"),
        sectionField<&AppMenuControlData::topLineOffset1>("toplineoffset1"),
        sectionField<&AppMenuControlData::topLineOffset2>("toplineoffset2"),
        sectionField<&AppMenuControlData::backButtonRect>("backbuttonrect"),
        sectionField<&AppMenuControlData::backButtonActiveRect>("backbuttonactiverect"),
        sectionField<&AppMenuControlData::captionRect>("captionrect"),
        sectionField<&AppMenuControlData::captionLeftOffset>("captionleftoffset"),
        sectionField<&AppMenuControlData::captionTopOffset>("captiontopoffset"),
        sectionField<&AppMenuControlData::formCaptionRect>("formcaptionrect"),
    });
    return table;
}

// A single key follows the 14 of CustomControlData, 15 in all. The background picture is separate
// from "pictureindex", which is inherited from the root table.
std::span<const SectionField> ScrollBoxControlData::fieldTable()
{
    static const auto table = fieldsAfter(CustomControlData::fieldTable(), {
        sectionField<&ScrollBoxControlData::bgPictureIndex>("bgpictureindex"),
    });
    return table;
}

// Adds 7 keys to the 3 of ControlData, 10 in all. The four font keys and "bgcolor" are the whole
// of what ListViewControlData and RichEditControlData add; the two expand image rectangles are
// what sets a tree view section apart. There is no color for a selected or active entry.
std::span<const SectionField> TreeViewControlData::fieldTable()
{
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&TreeViewControlData::font, &SkinFont::name>("fontname"),
        sectionField<&TreeViewControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&TreeViewControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&TreeViewControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&TreeViewControlData::bgColor>("bgcolor"),
        sectionField<&TreeViewControlData::expandImageRect>("expandimagerect"),
        sectionField<&TreeViewControlData::noExpandImageRect>("noexpandimagerect"),
    });
    return table;
}

// Five keys after the 3 of ControlData make 8. No key for corner points, client rectangle or
// stretching is available, because CustomControlData is not among the bases of this table.
std::span<const SectionField> ListViewControlData::fieldTable()
{
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&ListViewControlData::font, &SkinFont::name>("fontname"),
        sectionField<&ListViewControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&ListViewControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&ListViewControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&ListViewControlData::bgColor>("bgcolor"),
    });
    return table;
}

// The keys are the same 8 as for ListViewControlData, but the table cannot simply be shared: the
// entries are made from pointers to members of this class, and those of the list view point at
// members of another. The two therefore have to be kept alike by hand where that is wanted.
std::span<const SectionField> RichEditControlData::fieldTable()
{
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&RichEditControlData::font, &SkinFont::name>("fontname"),
        sectionField<&RichEditControlData::font, &SkinFont::height>("fontheight"),
        sectionField<&RichEditControlData::font, &SkinFont::style>("fontstyle"),
        sectionField<&RichEditControlData::font, &SkinFont::color>("fontcolor"),
        sectionField<&RichEditControlData::bgColor>("bgcolor"),
    });
    return table;
}

// Two colors after the 3 keys of ControlData make 5, the shortest table of the 29 control kinds.
// The picture keys of the root table remain available to a bevel section, since derived tables can
// add keys but not take any away.
std::span<const SectionField> BevelControlData::fieldTable()
{
    static const auto table = fieldsAfter(ControlData::fieldTable(), {
        sectionField<&BevelControlData::lightColor>("lightcolor"),
        sectionField<&BevelControlData::darkColor>("darkcolor"),
    });
    return table;
}

// Root of the object tables, with 14 keys. Five tables build directly on it, and that of
// StdButtonObjectData reaches it through ButtonObjectData; UserObjectData stays outside. It is
// independent of ControlData: "skinrect" occurs in both roots, but there is no plain
// "pictureindex" or "maskpictureindex" here, only the active ones. The glow offsets are a single x
// and y pair, where a button control has one for each side.
std::span<const SectionField> ObjectData::fieldTable()
{
    static const auto table = std::vector<SectionField> {
        sectionField<&ObjectData::hint>("hint"),
        sectionField<&ObjectData::activePictureIndex>("activepictureindex"),
        sectionField<&ObjectData::activeMaskPictureIndex>("activemaskpictureindex"),
        sectionField<&ObjectData::skinRectInAPicture>("skinrectinapicture"),
        sectionField<&ObjectData::skinRect>("skinrect"),
        sectionField<&ObjectData::activeSkinRect>("activeskinrect"),
        sectionField<&ObjectData::inactiveSkinRect>("inactiveskinrect"),
        sectionField<&ObjectData::morphing>("morphing"),
        sectionField<&ObjectData::morphKind>("morphkind"),
        sectionField<&ObjectData::glowLayerPictureIndex>("glowlayerpictureindex"),
        sectionField<&ObjectData::glowLayerMaskPictureIndex>("glowlayermaskpictureindex"),
        sectionField<&ObjectData::glowLayerOffsetX>("glowlayeroffsetx"),
        sectionField<&ObjectData::glowLayerOffsetY>("glowlayeroffsety"),
        sectionField<&ObjectData::glowLayerAlphaBlendValue>("glowlayeralphablendvalue"),
    };
    return table;
}

// Five keys after the 14 of ObjectData make 19. The alpha mask pictures come plain, active and
// inactive, but there is none for the down state. That state's rectangle is called "downrect" here
// and in MainMenuBarItemObjectData, and "downskinrect" in AnimateObjectData.
std::span<const SectionField> ButtonObjectData::fieldTable()
{
    static const auto table = fieldsAfter(ObjectData::fieldTable(), {
        sectionField<&ButtonObjectData::downRect>("downrect"),
        sectionField<&ButtonObjectData::disableSkinRect>("disableskinrsect"),
        sectionField<&ButtonObjectData::alphaMaskPictureIndex>("alphamaskpictureindex"),
        sectionField<&ButtonObjectData::alphaMaskActivePictureIndex>("alphamaskactivepictureindex"),
        sectionField<&ButtonObjectData::alphaMaskInactivePictureIndex>("alphamaskinactivepictureindex"),
    });
    return table;
}

// Adds 14 keys to the 19 of ButtonObjectData, 33 in all. Twelve are rectangles: the restore,
// office and office-restore variants, each plain, active, down and inactive. The basic variant
// needs no entries here, because its four rectangles are the inherited "skinrect",
// "activeskinrect", "downrect" and "inactiveskinrect". A further variant would need all four
// states to fit this pattern. MainMenuBarButtonObjectData returns this very table, so changes
// count for both classes.
std::span<const SectionField> StdButtonObjectData::fieldTable()
{
    static const auto table = fieldsAfter(ButtonObjectData::fieldTable(), {
        sectionField<&StdButtonObjectData::command>("command"),
        sectionField<&StdButtonObjectData::restoreRect>("restorerect"),
        sectionField<&StdButtonObjectData::restoreActiveRect>("restoreactiverect"),
        sectionField<&StdButtonObjectData::restoreDownRect>("restoredownrect"),
        sectionField<&StdButtonObjectData::restoreInactiveRect>("restoreinactiverect"),
        sectionField<&StdButtonObjectData::restoreHint>("restorehint"),
        sectionField<&StdButtonObjectData::officeRect>("officerect"),
        sectionField<&StdButtonObjectData::officeActiveRect>("officeactiverect"),
        sectionField<&StdButtonObjectData::officeDownRect>("officedownrect"),
        sectionField<&StdButtonObjectData::officeInactiveRect>("officeinactiverect"),
        sectionField<&StdButtonObjectData::officeRestoreRect>("officerestorerect"),
        sectionField<&StdButtonObjectData::officeRestoreActiveRect>("officerestoreactiverect"),
        sectionField<&StdButtonObjectData::officeRestoreDownRect>("officerestoredownrect"),
        sectionField<&StdButtonObjectData::officeRestoreInactiveRect>("officerestoreinactiverect"),
    });
    return table;
}

// Adds 44 keys to the 14 of ObjectData, 58 in all, the longest table in this file. Most groups
// give a plain value and one for the active state, as with the font color, the light and the
// shadow. The plain value stands for the caption when it is not active, so it has to be set even
// where only the active look matters.
std::span<const SectionField> CaptionObjectData::fieldTable()
{
    // The position of the state word is not uniform. Light and shadow put it first, as in
    // "activelightcolor", while the glow puts it in the middle, as in "glowactivecolor". Likewise
    // "vistagloweffect" and "gloweffect" are two settings with two members, each with an inactive
    // counterpart. Take the exact key from the entry instead of forming it by analogy.
    static const auto table = fieldsAfter(ObjectData::fieldTable(), {
        sectionField<&CaptionObjectData::textRect>("textrect"),
        sectionField<&CaptionObjectData::font, &SkinFont::name>("fontname"),
        sectionField<&CaptionObjectData::font, &SkinFont::height>("fontheight"),
        sectionField<&CaptionObjectData::font, &SkinFont::style>("fontstyle"),
        sectionField<&CaptionObjectData::font, &SkinFont::color>("fontcolor"),
        sectionField<&CaptionObjectData::activeFontColor>("activefontcolor"),
        sectionField<&CaptionObjectData::alignment>("alignment"),
        sectionField<&CaptionObjectData::light>("light"),
        sectionField<&CaptionObjectData::lightColor>("lightcolor"),
        sectionField<&CaptionObjectData::activeLightColor>("activelightcolor"),
        sectionField<&CaptionObjectData::shadow>("shadow"),
        sectionField<&CaptionObjectData::shadowColor>("shadowcolor"),
        sectionField<&CaptionObjectData::activeShadowColor>("activeshadowcolor"),
        sectionField<&CaptionObjectData::frameRect>("framerect"),
        sectionField<&CaptionObjectData::activeFrameRect>("activeframerect"),
        sectionField<&CaptionObjectData::frameTextRect>("frametextrect"),
        sectionField<&CaptionObjectData::frameLeftOffset>("frameleftoffset"),
        sectionField<&CaptionObjectData::frameRightOffset>("framerightoffset"),
        sectionField<&CaptionObjectData::stretchEffect>("stretcheffect"),
        sectionField<&CaptionObjectData::animateSkinRect>("animateskinrect"),
        sectionField<&CaptionObjectData::frameCount>("framecount"),
        sectionField<&CaptionObjectData::animateInterval>("animateinterval"),
        sectionField<&CaptionObjectData::inactiveAnimation>("inactiveanimation"),
        sectionField<&CaptionObjectData::fullFrame>("fullframe"),
        sectionField<&CaptionObjectData::vistaGlowEffect>("vistagloweffect"),
        sectionField<&CaptionObjectData::vistaGlowInactiveEffect>("vistaglowinactiveeffect"),
        sectionField<&CaptionObjectData::glowEffect>("gloweffect"),
        sectionField<&CaptionObjectData::glowInactiveEffect>("glowinactiveeffect"),
        sectionField<&CaptionObjectData::glowSize>("glowsize"),
        sectionField<&CaptionObjectData::glowColor>("glowcolor"),
        sectionField<&CaptionObjectData::glowActiveColor>("glowactivecolor"),
        sectionField<&CaptionObjectData::glowOffset>("glowoffset"),
        sectionField<&CaptionObjectData::reflectionEffect>("reflectioneffect"),
        sectionField<&CaptionObjectData::reflectionColor>("reflactioncolor"),
        sectionField<&CaptionObjectData::reflectionActiveColor>("reflactionactivecolor"),
        sectionField<&CaptionObjectData::reflectionOffset>("reflectionoffset"),
        sectionField<&CaptionObjectData::dividerRect>("dividerrect"),
        sectionField<&CaptionObjectData::inactiveDividerRect>("inactivedividerrect"),
        sectionField<&CaptionObjectData::dividerTransparent>("dividertransparent"),
        sectionField<&CaptionObjectData::dividerTransparentColor>("dividertransparentcolor"),
        sectionField<&CaptionObjectData::quickButtonAlphaMaskPictureIndex>("quickbuttonalphamaskpictureindex"),
        sectionField<&CaptionObjectData::officeBgRect>("officebgrect"),
        sectionField<&CaptionObjectData::officeFontColor>("officefontcolor"),
        sectionField<&CaptionObjectData::officeActiveFontColor>("officeactivefontcolor"),
    });
    return table;
}

// Adds 11 keys to the 14 of ObjectData, 25 in all. The restore rectangles, the restore hint and
// "command" have the same keys as in StdButtonObjectData, but this table does not build on any
// button table and so has its own entries for them. The animation is set by "countframes" and
// "timerinterval", where captions and menu items use "framecount" and "animateinterval".
std::span<const SectionField> AnimateObjectData::fieldTable()
{
    static const auto table = fieldsAfter(ObjectData::fieldTable(), {
        sectionField<&AnimateObjectData::countFrames>("countframes"),
        sectionField<&AnimateObjectData::cycle>("cycle"),
        sectionField<&AnimateObjectData::buttonStyle>("buttonstyle"),
        sectionField<&AnimateObjectData::timerInterval>("timerinterval"),
        sectionField<&AnimateObjectData::command>("command"),
        sectionField<&AnimateObjectData::downSkinRect>("downskinrect"),
        sectionField<&AnimateObjectData::restoreRect>("restorerect"),
        sectionField<&AnimateObjectData::restoreActiveRect>("restoreactiverect"),
        sectionField<&AnimateObjectData::restoreDownRect>("restoredownrect"),
        sectionField<&AnimateObjectData::restoreInactiveRect>("restoreinactiverect"),
        sectionField<&AnimateObjectData::restoreHint>("restorehint"),
    });
    return table;
}

// Adds 30 keys to the 14 of ObjectData, 44 in all. The check, radio and arrow images each have a
// plain and an active rectangle, six in all, and none for an unenabled item, which has only a font
// color of its own. The divider is a separate group with rectangle, offsets and stretch setting,
// independent of the item's own "itemleftoffset" and "stretcheffect".
std::span<const SectionField> MenuItemObjectData::fieldTable()
{
    // "useimagecolor" stands beside the plain and the active image color, so the colors can be
    // given in a section separately from the setting. "inactivestretcheffect" and "stretcheffect"
    // are two members as well; giving one of the keys leaves the other member as it was.
    static const auto table = fieldsAfter(ObjectData::fieldTable(), {
        sectionField<&MenuItemObjectData::itemLeftOffset>("itemleftoffset"),
        sectionField<&MenuItemObjectData::itemRightOffset>("itemrightoffset"),
        sectionField<&MenuItemObjectData::dividerRect>("dividerrect"),
        sectionField<&MenuItemObjectData::dividerLeftOffset>("dividerleftoffset"),
        sectionField<&MenuItemObjectData::dividerRightOffset>("dividerrightoffset"),
        sectionField<&MenuItemObjectData::textRect>("textrect"),
        sectionField<&MenuItemObjectData::imageRect>("imagerect"),
        sectionField<&MenuItemObjectData::font, &SkinFont::name>("fontname"),
        sectionField<&MenuItemObjectData::font, &SkinFont::height>("fontheight"),
        sectionField<&MenuItemObjectData::font, &SkinFont::style>("fontstyle"),
        sectionField<&MenuItemObjectData::font, &SkinFont::color>("fontcolor"),
        sectionField<&MenuItemObjectData::activeFontColor>("activefontcolor"),
        sectionField<&MenuItemObjectData::unenabledFontColor>("unenabledfontcolor"),
        sectionField<&MenuItemObjectData::stretchEffect>("stretcheffect"),
        sectionField<&MenuItemObjectData::inactiveStretchEffect>("inactivestretcheffect"),
        sectionField<&MenuItemObjectData::dividerStretchEffect>("dividerstretcheffect"),
        sectionField<&MenuItemObjectData::animateSkinRect>("animateskinrect"),
        sectionField<&MenuItemObjectData::frameCount>("framecount"),
        sectionField<&MenuItemObjectData::animateInterval>("animateinterval"),
        sectionField<&MenuItemObjectData::inactiveAnimation>("inactiveanimation"),
        sectionField<&MenuItemObjectData::useImageColor>("useimagecolor"),
        sectionField<&MenuItemObjectData::imageColor>("imagecolor"),
        sectionField<&MenuItemObjectData::activeImageColor>("activeimagecolor"),
        sectionField<&MenuItemObjectData::inactiveTransparent>("inactivetransparent"),
        sectionField<&MenuItemObjectData::checkImageRect>("checkimagerect"),
        sectionField<&MenuItemObjectData::activeCheckImageRect>("activecheckimagerect"),
        sectionField<&MenuItemObjectData::radioImageRect>("radioimagerect"),
        sectionField<&MenuItemObjectData::activeRadioImageRect>("activeradioimagerect"),
        sectionField<&MenuItemObjectData::arrowImageRect>("arrowimagerect"),
        sectionField<&MenuItemObjectData::activeArrowImageRect>("activearrowimagerect"),
    });
    return table;
}

// Adds 16 keys to the 14 of ObjectData, 30 in all. Much of it repeats MenuItemObjectData key for
// key, yet the two tables are siblings and share only the object root. This one has a down
// rectangle and a down font color, which menu items lack, and has no divider, image or check mark
// keys.
std::span<const SectionField> MainMenuBarItemObjectData::fieldTable()
{
    static const auto table = fieldsAfter(ObjectData::fieldTable(), {
        sectionField<&MainMenuBarItemObjectData::itemLeftOffset>("itemleftoffset"),
        sectionField<&MainMenuBarItemObjectData::itemRightOffset>("itemrightoffset"),
        sectionField<&MainMenuBarItemObjectData::downRect>("downrect"),
        sectionField<&MainMenuBarItemObjectData::textRect>("textrect"),
        sectionField<&MainMenuBarItemObjectData::font, &SkinFont::name>("fontname"),
        sectionField<&MainMenuBarItemObjectData::font, &SkinFont::height>("fontheight"),
        sectionField<&MainMenuBarItemObjectData::font, &SkinFont::style>("fontstyle"),
        sectionField<&MainMenuBarItemObjectData::font, &SkinFont::color>("fontcolor"),
        sectionField<&MainMenuBarItemObjectData::activeFontColor>("activefontcolor"),
        sectionField<&MainMenuBarItemObjectData::downFontColor>("downfontcolor"),
        sectionField<&MainMenuBarItemObjectData::unenabledFontColor>("unenabledfontColor"),
        sectionField<&MainMenuBarItemObjectData::stretchEffect>("stretcheffect"),
        sectionField<&MainMenuBarItemObjectData::animateSkinRect>("animateskinrect"),
        sectionField<&MainMenuBarItemObjectData::frameCount>("framecount"),
        sectionField<&MainMenuBarItemObjectData::animateInterval>("animateinterval"),
        sectionField<&MainMenuBarItemObjectData::inactiveAnimation>("inactiveanimation"),
    });
    return table;
}

// A user object reads only its image rectangle, none of the keys the other objects share.
std::span<const SectionField> UserObjectData::fieldTable()
{
    // Starting from a plain vector, and not from fieldsAfter with the object table, is what keeps
    // the 14 shared keys out. Keys such as "hint" or "morphing" have no entry here, and a key
    // added to ObjectData does not arrive either. The class still counts as an ObjectData for the
    // factory in objectKinds.
    static const auto table = std::vector<SectionField> {
        sectionField<&UserObjectData::skinRect>("skinrect"),
    };
    return table;
}

// Stands alone with 15 keys: there is no base table, and neither controlKinds nor objectKinds
// lists the class. The picture is "windowpictureindex" here, but the mask is plain
// "maskpictureindex" as for controls. The corner and stretch keys have the same text as in
// CustomControlData, so a section author can use them alike, though the entries are separate.
std::span<const SectionField> PopupWindowData::fieldTable()
{
    static const auto table = std::vector<SectionField> {
        sectionField<&PopupWindowData::windowPictureIndex>("windowpictureindex"),
        sectionField<&PopupWindowData::maskPictureIndex>("maskpictureindex"),
        sectionField<&PopupWindowData::leftTopPoint>("lefttoppoint"),
        sectionField<&PopupWindowData::rightTopPoint>("righttoppoint"),
        sectionField<&PopupWindowData::leftBottomPoint>("leftbottompoint"),
        sectionField<&PopupWindowData::rightBottomPoint>("rightbottompoint"),
        sectionField<&PopupWindowData::itemsRect>("itemsrect"),
        sectionField<&PopupWindowData::scrollMarkerColor>("scrollmarkercolor"),
        sectionField<&PopupWindowData::scrollMarkerActiveColor>("scrollmarkeractivecolor"),
        sectionField<&PopupWindowData::leftStretch>("leftstretch"),
        sectionField<&PopupWindowData::rightStretch>("rightstretch"),
        sectionField<&PopupWindowData::topStretch>("topstretch"),
        sectionField<&PopupWindowData::bottomStretch>("bottomstretch"),
        sectionField<&PopupWindowData::stretchEffect>("stretcheffect"),
        sectionField<&PopupWindowData::stretchType>("stretchtype"),
    };
    return table;
}

// Stands alone with 34 keys and is not listed under any keyword in this file. The value of
// "pictureindex" matters beyond drawing: SkinData::broadcast compares layerFrame.pictureIndex with
// -1, and when layered borders are shown and the index is something else, it messages the forms
// from last to first. Filling this one field can therefore change the order in which forms hear of
// the skin.
std::span<const SectionField> LayerFrameData::fieldTable()
{
    // Two sets of four corner points live side by side: "lefttoppoint" and its fellows for the
    // frame, and the same names with "hittest" in front for the hit test, which also has a
    // rectangle, a size and an enable setting. The sets fill different members, so moving the
    // frame's corners leaves the hit test's points as they were. Picture, mask and alpha value
    // each have an inactive counterpart.
    static const auto table = std::vector<SectionField> {
        sectionField<&LayerFrameData::pictureIndex>("pictureindex"),
        sectionField<&LayerFrameData::maskPictureIndex>("maskpictureindex"),
        sectionField<&LayerFrameData::inactivePictureIndex>("inactivepictureindex"),
        sectionField<&LayerFrameData::inactiveMaskPictureIndex>("inactivemaskpictureindex"),
        sectionField<&LayerFrameData::leftTopPoint>("lefttoppoint"),
        sectionField<&LayerFrameData::rightTopPoint>("righttoppoint"),
        sectionField<&LayerFrameData::leftBottomPoint>("leftbottompoint"),
        sectionField<&LayerFrameData::rightBottomPoint>("rightbottompoint"),
        sectionField<&LayerFrameData::clientRect>("clientrect"),
        sectionField<&LayerFrameData::alphaBlendValue>("alphablendvalue"),
        sectionField<&LayerFrameData::inactiveAlphaBlendValue>("inactivealphablendvalue"),
        sectionField<&LayerFrameData::borderRect>("borderrect"),
        sectionField<&LayerFrameData::hitTestRect>("hittestrect"),
        sectionField<&LayerFrameData::hitTestEnable>("hittestenable"),
        sectionField<&LayerFrameData::fullBorder>("fullborder"),
        sectionField<&LayerFrameData::hitTestSize>("hittestsize"),
        sectionField<&LayerFrameData::captionRect>("captionrect"),
        sectionField<&LayerFrameData::hitTestLeftTopPoint>("hittestlefttoppoint"),
        sectionField<&LayerFrameData::hitTestRightTopPoint>("hittestrighttoppoint"),
        sectionField<&LayerFrameData::hitTestLeftBottomPoint>("hittestleftbottompoint"),
        sectionField<&LayerFrameData::hitTestRightBottomPoint>("hittestrightbottompoint"),
        sectionField<&LayerFrameData::buttonsRect>("buttonsrect"),
        sectionField<&LayerFrameData::sysMenuButtonRect>("sysmenubuttonrect"),
        sectionField<&LayerFrameData::fullStretch>("fullstretch"),
        sectionField<&LayerFrameData::rollUpFormHeight>("rollupformheight"),
        sectionField<&LayerFrameData::buttonsTopOffset>("buttonstopoffset"),
        sectionField<&LayerFrameData::sysButtonTopOffset>("sysbuttontopoffset"),
        sectionField<&LayerFrameData::blurMaskPictureIndex>("blurmaskpictureindex"),
        sectionField<&LayerFrameData::intersectBlurMaskRect>("intersectblurmaskrect"),
        sectionField<&LayerFrameData::excludeBlurMaskRect>("excludeblurmaskrect"),
        sectionField<&LayerFrameData::leftOffset>("leftoffset"),
        sectionField<&LayerFrameData::topOffset>("topoffset"),
        sectionField<&LayerFrameData::widthOffset>("widthoffset"),
        sectionField<&LayerFrameData::heightOffset>("heightoffset"),
    };
    return table;
}

// Stands alone with 17 keys. It matches PopupWindowData except that the items rectangle and the
// two scroll marker colors are absent, while a client rectangle and the four font keys are added:
// 15 less 3 plus 5. The tables have no common base, so a key wanted for both windows has to be
// entered in both.
std::span<const SectionField> HintWindowData::fieldTable()
{
    static const auto table = std::vector<SectionField> {
        sectionField<&HintWindowData::windowPictureIndex>("windowpictureindex"),
        sectionField<&HintWindowData::maskPictureIndex>("maskpictureindex"),
        sectionField<&HintWindowData::leftTopPoint>("lefttoppoint"),
        sectionField<&HintWindowData::rightTopPoint>("righttoppoint"),
        sectionField<&HintWindowData::leftBottomPoint>("leftbottompoint"),
        sectionField<&HintWindowData::rightBottomPoint>("rightbottompoint"),
        sectionField<&HintWindowData::clientRect>("clientrect"),
        sectionField<&HintWindowData::font, &SkinFont::name>("fontname"),
        sectionField<&HintWindowData::font, &SkinFont::height>("fontheight"),
        sectionField<&HintWindowData::font, &SkinFont::style>("fontstyle"),
        sectionField<&HintWindowData::font, &SkinFont::color>("fontcolor"),
        sectionField<&HintWindowData::leftStretch>("leftstretch"),
        sectionField<&HintWindowData::rightStretch>("rightstretch"),
        sectionField<&HintWindowData::topStretch>("topstretch"),
        sectionField<&HintWindowData::bottomStretch>("bottomstretch"),
        sectionField<&HintWindowData::stretchEffect>("stretcheffect"),
        sectionField<&HintWindowData::stretchType>("stretchtype"),
    };
    return table;
}

// Eight colors without a base table. Elsewhere a key generally follows its field's name in
// lowercase; here it has a leading "c" that the field lacks, so "cbtnface" fills btnFace and
// "btnface" has no entry. Keep the prefix when adding a color, so that the section stays uniform.
std::span<const SectionField> SkinColorsData::fieldTable()
{
    static const auto table = std::vector<SectionField> {
        sectionField<&SkinColorsData::btnFace>("cbtnface"),
        sectionField<&SkinColorsData::btnText>("cbtntext"),
        sectionField<&SkinColorsData::window>("cwindow"),
        sectionField<&SkinColorsData::windowText>("cwindowtext"),
        sectionField<&SkinColorsData::highlight>("chighlight"),
        sectionField<&SkinColorsData::highlightText>("chighlighttext"),
        sectionField<&SkinColorsData::btnHighlight>("cbtnhighlight"),
        sectionField<&SkinColorsData::btnShadow>("cbtnshadow"),
    };
    return table;
}

// Both classes hand out a view of the same static table, so the 33 keys are stored once and a key
// added to StdButtonObjectData is at once a key here. The entries point at members of
// StdButtonObjectData, which this class therefore has to keep having. A key for menu bar buttons
// alone would need a separate table, built with fieldsAfter on the standard one.
std::span<const SectionField> MainMenuBarButtonObjectData::fieldTable()
{
    // The keys of a standard button, no more.
    return StdButtonObjectData::fieldTable();
}

namespace {

// Makes a Data and hands it out as a Base, so that the factories of different classes have one
// function type and fit into one array. The conversion compiles only if a Data pointer converts to
// a Base pointer, which catches a class listed under the wrong root at build time. The caller owns
// the result and deletes it through Base, so Base needs a virtual destructor.
template <class Base, class Data>
std::unique_ptr<Base> create(std::string idName)
{
    // The name arrived by value, so this function's copy can be moved on without touching the
    // caller's string; idName must not be read after this. If the constructor throws, make_unique
    // releases the memory and the exception goes on to the caller, so a null pointer is not a
    // result to expect.
    return std::make_unique<Data>(std::move(idName));
}

// Builds one row of a kind table. None of the three types occurs in the parameter list, so they
// cannot be deduced and have to be written out at each use. The keyword is a string_view and owns
// no characters: pass a literal, as the tables below do, or text that lives as long as the table.
template <class Kind, class Base, class Data>
Kind kind(std::string_view keyword)
{
    // Taking the address of create<Base, Data> instantiates the factory without calling it, so
    // filling a table makes no data objects. typeid applied to a type name needs no object either,
    // and type_info objects last until the program ends, so the pointer can be kept. The braces
    // fill Kind in the order of its members, so keyword, factory and type must stay in the order
    // both row types expect.
    return { keyword, &create<Base, Data>, &typeid(Data) };
}

} // namespace

// Lists the 29 kinds of control section by keyword. A new control class needs two things to take
// part: a fieldTable for its keys and a row here for its keyword. With the row missing, everything
// still compiles, but this list offers no way from a keyword to the class. ControlData and
// CustomControlData have tables but no rows, as they serve only as bases for the others.
std::span<const ControlKind> controlKinds()
{
    // The array takes its size from its rows, so no count has to be kept in step when one is added
    // or removed. Like the field tables, it is built once on the first call and then shared, and
    // the keywords are literals that outlive it.
    static const ControlKind kinds[] {
        // Traced for this row: the keyword is "button", the factory is create<ControlData,
        // ButtonControlData>, and the type is that of ButtonControlData. Calling the factory with
        // a name yields a new ButtonControlData with that name, held by a unique_ptr<ControlData>.
        // Its table then offers 45 keys.
        kind<ControlKind, ControlData, ButtonControlData>("button"),
        kind<ControlKind, ControlData, MenuButtonControlData>("menubutton"),
        kind<ControlKind, ControlData, PanelControlData>("panel"),
        kind<ControlKind, ControlData, ExPanelControlData>("expanel"),
        kind<ControlKind, ControlData, CheckRadioControlData>("checkradio"),
        kind<ControlKind, ControlData, StdLabelControlData>("stdlabel"),
        kind<ControlKind, ControlData, LabelControlData>("label"),
        kind<ControlKind, ControlData, ScrollBarControlData>("scrollbar"),
        kind<ControlKind, ControlData, SliderControlData>("slider"),
        kind<ControlKind, ControlData, TrackBarControlData>("trackbar"),
        kind<ControlKind, ControlData, GaugeControlData>("gauge"),
        kind<ControlKind, ControlData, SplitterControlData>("splitter"),
        kind<ControlKind, ControlData, UpDownControlData>("updown"),
        kind<ControlKind, ControlData, SpinEditControlData>("spinedit"),
        kind<ControlKind, ControlData, EditControlData>("edit"),
        kind<ControlKind, ControlData, MemoControlData>("memo"),
        kind<ControlKind, ControlData, ListBoxControlData>("listbox"),
        kind<ControlKind, ControlData, CheckListBoxControlData>("checklistbox"),
        kind<ControlKind, ControlData, ComboBoxControlData>("combobox"),
        kind<ControlKind, ControlData, GridControlData>("grid"),
        kind<ControlKind, ControlData, TabControlData>("tab"),
        kind<ControlKind, ControlData, MainMenuBarControlData>("mainmenubar"),
        kind<ControlKind, ControlData, ControlBarControlData>("controlbar"),
        kind<ControlKind, ControlData, AppMenuControlData>("appmenu"),
        kind<ControlKind, ControlData, ScrollBoxControlData>("scrollbox"),
        kind<ControlKind, ControlData, TreeViewControlData>("treeview"),
        kind<ControlKind, ControlData, ListViewControlData>("listview"),
        kind<ControlKind, ControlData, RichEditControlData>("richedit"),
        kind<ControlKind, ControlData, BevelControlData>("bevel"),
    };
    // The array converts to a span that takes its length, 29 at present, from the array's type. As
    // the array is static, the view outlives the call, and rows can be pointed to for later use.
    return kinds;
}

// Lists the 8 kinds of object section, in the same manner as controlKinds but with ObjectData as
// the common base. ObjectData itself has no row. "stdbutton" and "mainmenubarbutton" lead to
// different classes whose field tables are one and the same, so the two differ by type and not by
// the keys they accept.
std::span<const ObjectKind> objectKinds()
{
    // A separate array of another row type, because a factory here returns a
    // unique_ptr<ObjectData>. A control class entered by mistake would fail to compile in create
    // unless it also derived from ObjectData.
    static const ObjectKind kinds[] {
        // The keyword "button" is in both lists: here it stands for ButtonObjectData, in
        // controlKinds for ButtonControlData. A keyword is therefore unique only within its own
        // list, and whoever looks one up must know first whether the section describes an object
        // or a control.
        kind<ObjectKind, ObjectData, ButtonObjectData>("button"),
        kind<ObjectKind, ObjectData, StdButtonObjectData>("stdbutton"),
        kind<ObjectKind, ObjectData, MainMenuBarButtonObjectData>("mainmenubarbutton"),
        kind<ObjectKind, ObjectData, CaptionObjectData>("caption"),
        kind<ObjectKind, ObjectData, AnimateObjectData>("animate"),
        kind<ObjectKind, ObjectData, MenuItemObjectData>("menuitem"),
        kind<ObjectKind, ObjectData, MainMenuBarItemObjectData>("mainmenubaritem"),
        kind<ObjectKind, ObjectData, UserObjectData>("userobject"),
    };
    return kinds;
}

} // namespace skin
