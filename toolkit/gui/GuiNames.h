#pragma once
// The names the toolkit's controls store in layouts: the enumeration values of their
// published properties and the identifiers of standard font character sets. Class names
// are defined beside their classes; the classes a layout may create are listed in
// GuiClasses.cpp.

#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

namespace tk {

struct GuiNames {
    EnumNames align;
    EnumNames anchor;
    EnumNames cursor;
    EnumNames borderStyle;
    EnumNames borderIcon;
    EnumNames formPosition;
    EnumNames formStyle;
    EnumNames windowState;
    EnumNames alignment;
    EnumNames textLayout;
    EnumNames bevel;
    EnumNames comboStyle;
    EnumNames charCase;
    EnumNames scrollStyle;
    EnumNames staticBorder;
    EnumNames buttonLayout;
    EnumNames fontStyle;
    IntegerIdents charset;
};

const GuiNames& guiNames();

} // namespace tk
