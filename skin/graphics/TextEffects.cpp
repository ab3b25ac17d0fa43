/*
 * Draws text over an effect made from its own shape. Each effect prepares an off-screen bitmap,
 * draws the text there in red, and blurs or fades it. The red channel then becomes the alpha of
 * the effect colour, and the bitmap is blended onto the canvas. The plain text comes last, so it
 * lies on top of its effect and supplies the returned value.
 */
#include "skin/graphics/TextEffects.h"

#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/Filters.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace skin {

namespace {

// A bitmap of width x height (transparent black) with the canvas's font in pure red, so
// that the red channel of each pixel is the text's coverage.
void prepareCoverage(Bitmap& coverage, tk::Canvas& canvas, int width, int height)
{
    // An empty rectangle still gives one pixel, so the later steps have a row to work on.
    coverage.setSize(std::max(width, 1), std::max(height, 1));
    tk::Canvas& target = coverage.canvas();
    target.font().assign(canvas.font());
    target.font().setColor(tk::colors::Red);
    target.brush().setStyle(tk::BrushStyle::Clear);
}

void drawCoverageText(Bitmap& coverage, std::wstring_view text, tk::Rect rect, UINT flags)
{
    drawWideText(coverage.canvas(), text, rect, flags);
}

// Every pixel becomes color with its red channel as alpha, drawn blended at (x, y).
void compositeCoverage(Bitmap& coverage, tk::Canvas& canvas, int x, int y, EffectColor color)
{
    // The mask clears the top byte, which the loop fills with alpha: a red value of 128 gives 0x80
    // there. The coverage is overwritten, so it serves for one composite.
    const Color rgb = colorRefToColor(static_cast<std::uint32_t>(color.rgb)) & 0xFFFFFF;
    for (int row = 0; row < coverage.height(); ++row) {
        Color* pixels = coverage.scanLine(row);
        for (int column = 0; column < coverage.width(); ++column)
            pixels[column] = rgb | Color(redOf(pixels[column])) << 24;
    }
    coverage.setAlphaBlend(true);
    coverage.draw(canvas, x, y);
}

int drawPlainText(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, TextFlags flags)
{
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    // Works on a copy, because drawWideText may change the rectangle it is given, as the measuring
    // calls with DT_CALCRECT rely on.
    tk::Rect target = rect;
    return drawWideText(canvas, text, target, flags.bits);
}

int drawGlow(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, EffectColor color, TextFlags flags,
             bool wide)
{
    // The margin is the room the blur spreads into on each side of the text.
    const int margin = wide ? 12 : 10;
    Bitmap coverage;
    prepareCoverage(coverage, canvas, rect.width() + 2 * margin, rect.height() + 2 * margin);
    const tk::Rect inner { margin, margin, coverage.width() - margin, coverage.height() - margin };
    // A solid block behind the letters keeps the glow dense between them. For a 100 x 20 rectangle
    // the normal glow fills 13,13 to 107,27 of a 120 x 40 bitmap; the wide one fills 9,14 to
    // 115,30 of 124 x 44.
    const tk::Rect core = wide ? inner.inflated(3, -2) : inner.inflated(-3, -3);
    coverage.fillRect(core, 0xFFFF0000);
    // Drawing the text at nine shifts of up to 2 pixels thickens its strokes, so that thin letters
    // keep enough coverage after the blur.
    const std::pair<int, int> shifts[] = { { -1, -1 }, { -2, -2 }, { -1, 0 }, { -2, 0 }, { 1, 0 },
                                           { 2, 0 },   { 1, 1 },   { 2, 2 },  { 0, 0 } };
    for (const auto& [dx, dy] : shifts)
        drawCoverageText(coverage, text, inner.translated(dx, dy), flags.bits);
    // Two passes at half the margin spread about as far as one at the whole margin, but fall off
    // more softly.
    stackBlur(coverage, margin / 2);
    stackBlur(coverage, margin / 2);
    // Moving back by the margin puts the inner rectangle exactly over rect.
    compositeCoverage(coverage, canvas, rect.left - margin, rect.top - margin, color);
    return drawPlainText(canvas, rect, text, flags);
}

} // namespace

float reflectionFactor(int row, int textHeight)
{
    if (textHeight <= 0 || row < 0 || row > textHeight)
        return 0;
    // For a height of 10, row 10 gives 0.7, row 5 gives 0.7 - 0.5 = 0.2, and row 2 would give
    // -0.1, which is raised to 0.
    const float factor = 0.7f - static_cast<float>(textHeight - row) / static_cast<float>(textHeight);
    return std::max(factor, 0.0f);
}

int drawTextWithShadow(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, BlurRadius radius,
                       EffectColor color, EffectOffset offset, TextFlags flags)
{
    // A negative radius counts as 0. The bitmap grows by r on each side to hold the blur, and r is
    // taken off again when it is placed.
    const int r = std::max(radius.pixels, 0);
    Bitmap coverage;
    prepareCoverage(coverage, canvas, rect.width() + 2 * r, rect.height() + 2 * r);
    drawCoverageText(coverage, text, { r, r, coverage.width() - r, coverage.height() - r }, flags.bits);
    stackBlur(coverage, r);
    compositeCoverage(coverage, canvas, rect.left + offset.pixels - r, rect.top + offset.pixels - r, color);
    return drawPlainText(canvas, rect, text, flags);
}

int drawTextWithGlow(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, EffectColor color,
                     TextFlags flags)
{
    return drawGlow(canvas, rect, text, color, flags, false);
}

int drawTextWithWideGlow(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, EffectColor color,
                         TextFlags flags)
{
    return drawGlow(canvas, rect, text, color, flags, true);
}

int drawTextWithReflection(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view text, EffectColor color,
                           EffectOffset offset, TextFlags flags)
{
    if (!text.empty() && !rect.isEmpty()) {
        Bitmap coverage;
        prepareCoverage(coverage, canvas, rect.width(), rect.height());
        drawCoverageText(coverage, text, { 0, 0, coverage.width(), coverage.height() }, flags.bits);
        tk::Rect extent { 0, 0, coverage.width(), coverage.height() };
        // DT_CALCRECT measures without drawing. This rectangle starts at 0, so its bottom is the
        // text's height; the second measurement starts at rect and gives the text's bottom on the
        // canvas.
        drawWideText(coverage.canvas(), text, extent, flags.bits | DT_CALCRECT);
        const int textHeight = extent.bottom;
        tk::Rect onCanvas = rect;
        drawWideText(canvas, text, onCanvas, flags.bits | DT_CALCRECT);
        // Without rows there is nothing to mirror (and no factor to compute).
        if (textHeight > 0) {
            const Color rgb = colorRefToColor(static_cast<std::uint32_t>(color.rgb)) & 0xFFFFFF;
            for (int row = 0; row < coverage.height(); ++row) {
                Color* pixels = coverage.scanLine(row);
                const float factor = reflectionFactor(row, textHeight);
                // Rows with factor 0, including those below the text, become fully transparent, so
                // they leave the canvas as it is.
                for (int column = 0; column < coverage.width(); ++column)
                    pixels[column] = factor > 0 ? rgb | Color(static_cast<std::uint8_t>(redOf(pixels[column]) * factor)) << 24 : 0;
            }
            coverage.flipVertical();
            coverage.setAlphaBlend(true);
            // The flip moves the text's last row to row height - textHeight, which must land
            // offset pixels below the text. With a bitmap 30 high, text 20 high, bottom 120 and
            // offset 1, the bitmap goes to 120 + 20 + 1 - 30 = 111; text row 19 is now row 10 and
            // lands on 121.
            coverage.draw(canvas, rect.left, onCanvas.bottom + textHeight + offset.pixels - coverage.height());
        }
    }
    return drawPlainText(canvas, rect, text, flags);
}

} // namespace skin
