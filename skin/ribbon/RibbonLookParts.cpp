/*
 * Works straight on the caller's canvas and leaves its brush, and for a button's text its font
 * colour, changed. Captions are measured and drawn with whatever font the canvas holds, so a look
 * selects it first. A quick button's image and text are separate calls, which lets a look switch
 * fonts between them.
 */
#include "skin/ribbon/RibbonLookParts.h"

#include "skin/graphics/DefaultLook.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"

namespace skin {

void fillSolid(tk::Canvas& canvas, const tk::Rect& rect, tk::Color color)
{
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(color);
    canvas.fillRect(rect);
}

int ribbonCaptionWidth(tk::Canvas& canvas, std::wstring_view caption)
{
    tk::Rect rect { 0, 0, 10, 10 };
    drawWideText(canvas, caption, rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.width();
}

void drawRibbonTabCaption(tk::Canvas& canvas, std::wstring_view caption, const tk::Rect& rect, int tabWidth)
{
    if (caption.empty())
        return;
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    if (tabWidth - 6 < ribbonCaptionWidth(canvas, caption))
        drawSingleLineText(canvas, caption, rect);
    else
        drawCaptionTextCentered(canvas, caption, rect);
}

void drawRibbonQuickButtonImage(tk::Canvas& canvas, const RibbonQuickButtonLook& button)
{
    if (!button.images)
        return;
    const tk::Rect& r = button.rect;
    const int imageWidth = button.images->width();
    // A 16-pixel image in a button from 0 to 40 starts at 20 - 8 = 12, or at 9 with a popup arrow;
    // a caption overrides both and puts it at 3.
    int x = r.left + r.width() / 2 - imageWidth / 2;
    if (!button.caption.empty())
        x = r.left + 3;
    else if (button.hasPopup)
        x -= 3;
    const int y = r.top + r.height() / 2 - button.images->height() / 2 + 1;
    button.images->draw(canvas, x, y, button.imageIndex, button.enabled);
}

void drawRibbonQuickButtonText(tk::Canvas& canvas, const RibbonQuickButtonLook& button, RibbonArrowInsets arrow,
    tk::Color color)
{
    const tk::Rect& r = button.rect;
    if (button.hasPopup)
        drawSmallArrowImage(canvas, { r.right - arrow.left, r.top, r.right - arrow.right, r.bottom }, color, ArrowKind::Down);
    if (button.caption.empty())
        return;
    // Room is kept for the list's image width even when the index shows no image: 16 pixels put
    // the text at 22, no list at 6.
    const int imageWidth = button.images ? button.images->width() : 0;
    canvas.font().setColor(color);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    drawSingleLineText(canvas, button.caption, { r.left + imageWidth + 6, r.top, r.right, r.bottom });
}

} // namespace skin
