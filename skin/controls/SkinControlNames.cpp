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

const tk::EnumNames& upDownOrientationNames()
{
    static const tk::EnumNames names { "udHorizontal", "udVertical" };
    return names;
}

const tk::EnumNames& scrollBarKindNames()
{
    static const tk::EnumNames names { "sbHorizontal", "sbVertical" };
    return names;
}

} // namespace skin::controlNames
