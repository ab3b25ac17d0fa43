/*
 * Supplies the spelling tables of the controls' enumerations, each built on the first call and
 * then shared by reference. A word's place in its list ties it to an enumerator, so a new word
 * must go in at its enumerator's place, and a reorder would give the values other names.
 */
#include "skin/controls/SkinControlNames.h"

namespace skin::controlNames {

const tk::EnumNames& sliderOrientationNames()
{
    static const tk::EnumNames names { "soHorizontal", "soVertical" };
    return names;
}

const tk::EnumNames& sliderOptionNames()
{
    static const tk::EnumNames names { "soShowFocus", "soShowPoints", "soSmooth", "soRulerOpaque", "soThumbOpaque" };
    return names;
}

const tk::EnumNames& buttonLayoutNames()
{
    static const tk::EnumNames names { "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom" };
    return names;
}

const tk::EnumNames& checkStateNames()
{
    static const tk::EnumNames names { "cbUnchecked", "cbChecked", "cbGrayed" };
    return names;
}

const tk::EnumNames& ellipsisTypeNames()
{
    static const tk::EnumNames names { "bsetNone", "bsetEndEllips", "bsetPathEllips" };
    return names;
}

const tk::EnumNames& upDownOrientationNames()
{
    static const tk::EnumNames names { "udHorizontal", "udVertical" };
    return names;
}

const tk::EnumNames& trackPositionNames()
{
    static const tk::EnumNames names { "bstpRight", "bstpBottom" };
    return names;
}

const tk::EnumNames& scrollBarKindNames()
{
    static const tk::EnumNames names { "sbHorizontal", "sbVertical" };
    return names;
}

// The absence of a border is the last word, not the first: index 0 spells bvFrame and index 3
// bvNone.
const tk::EnumNames& panelBorderNames()
{
    static const tk::EnumNames names { "bvFrame", "bvRaised", "bvLowered", "bvNone" };
    return names;
}

const tk::EnumNames& captionImagePositionNames()
{
    static const tk::EnumNames names { "bsipDefault", "bsipLeft" };
    return names;
}

} // namespace skin::controlNames
