#pragma once
// How an images menu's grid draws its cells, header rows and button texts. A skinned grid
// draws its cells from the skin's "menuitembutton" section (else its "resizebutton") and its
// button texts in that section's font and colours over the colour of the skin's menu item;
// a header row takes the skin's "label" section whenever the menu has a skin. Without those
// sections the default look is drawn.

#include "toolkit/base/Rect.h"

#include <string>

namespace tk {
class Canvas;
class Font;
} // namespace tk

namespace skin {

struct ButtonControlData;
struct LabelControlData;
struct MenuItemObjectData;
class SkinData;
class SkinImagesMenu;

class ImagesMenuLook {
public:
    // skin: the menu's store when it is not empty, else null; skinned: the grid draws from the
    // skin's popup window; windowFont: the grid window's own font, for headers without a skin.
    ImagesMenuLook(const SkinImagesMenu& menu, const SkinData* skin, bool skinned, const tk::Font& windowFont);

    void drawCell(tk::Canvas& canvas, const tk::Rect& r, bool pressed) const;
    void drawHeader(tk::Canvas& canvas, const tk::Rect& r, const std::wstring& text) const;
    // Single-line, centred, or from the left edge when the text is wider than r.
    void drawButtonText(tk::Canvas& canvas, const std::wstring& text, const tk::Rect& r, bool down, bool hot) const;

private:
    const SkinImagesMenu& m_menu;
    const SkinData* m_skin;
    const tk::Font& m_windowFont;
    const ButtonControlData* m_button { nullptr };
    const MenuItemObjectData* m_item { nullptr };
    const LabelControlData* m_label { nullptr };
};

} // namespace skin
