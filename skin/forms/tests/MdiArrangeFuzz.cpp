// Random counts, area sizes, steps and child sizes through the MDI children's tiling and
// cascading: one rectangle per child, never inverted; tiled children inside the area; no
// division by zero and no overflow for any input.

#include "skin/forms/mdi/MdiArrange.h"

#include "FuzzInput.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

bool wellFormed(const tk::Rect& rect) { return rect.left <= rect.right && rect.top <= rect.bottom; }

bool insideArea(const tk::Rect& rect, tk::Size area)
{
    return rect.left >= 0 && rect.top >= 0 && rect.right <= std::max(area.width, 0)
        && rect.bottom <= std::max(area.height, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    testsupport::fuzz::Input input(data, size);
    const bool wide = input.byte() & 1;
    // Counts beyond a few thousand only make the run slower, not the arithmetic different.
    const int count = input.int16() % 3000;
    const tk::Size area { input.number(wide), input.number(wide) };

    for (auto tile : { skin::tileHorizontally, skin::tileVertically }) {
        const std::vector<tk::Rect> bounds = tile(count, area);
        check(bounds.size() == size_t(std::max(count, 0)));
        for (const tk::Rect& rect : bounds)
            check(wellFormed(rect) && insideArea(rect, area));
    }

    const int step = skin::cascadeStep(input.byte() & 1, input.number(wide), input.number(wide));
    check(step >= 1);
    const tk::Size minimum { input.number(wide), input.number(wide) };
    std::vector<skin::CascadedChild> children(size_t(std::max(count, 0)));
    for (skin::CascadedChild& child : children)
        child = { { input.number(wide), input.number(wide) }, bool(input.byte() & 1) };
    const std::vector<tk::Rect> bounds = skin::cascade(children, area, step, minimum);
    check(bounds.size() == children.size());
    for (const tk::Rect& rect : bounds)
        check(rect.left == rect.top && rect.left >= 0);
    return 0;
}
