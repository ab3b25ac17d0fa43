/*
 * Places aligned controls by cutting strips off a client rectangle. alignRects() makes one pass
 * per alignment, sorts that pass's items with edgeOrder() and gives them one at a time to place(),
 * which returns the strip and shrinks the shared rectangle for the next item.
 */
#include "toolkit/gui/AlignLayout.h"

#include <algorithm>
#include <numeric>

namespace tk {

namespace {

// Sort key along the edge a control is aligned to: the nearest one to the edge first.
int edgeOrder(Align align, const RECT& r)
{
    switch (align) {
    case Align::Top:
        return r.top;
    case Align::Bottom:
        // Negated so that the control nearest the bottom edge sorts first: bottoms of 300 and 200
        // give -300 and -200.
        return -r.bottom;
    case Align::Left:
        return r.left;
    case Align::Right:
        return -r.right;
    default:
        return 0;
    }
}

RECT place(Align align, const RECT& bounds, RECT& client)
{
    // Only the extent across the edge survives from the old bounds: a top control 30 high keeps
    // its height but takes the client's full width.
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    RECT r {};
    switch (align) {
    case Align::Top:
        r = { client.left, client.top, client.right, client.top + height };
        client.top += height;
        break;
    case Align::Bottom:
        r = { client.left, client.bottom - height, client.right, client.bottom };
        client.bottom -= height;
        break;
    case Align::Left:
        r = { client.left, client.top, client.left + width, client.bottom };
        client.left += width;
        break;
    case Align::Right:
        r = { client.right - width, client.top, client.right, client.bottom };
        client.right -= width;
        break;
    default:
        // The client rectangle is not reduced here, so several client-aligned controls all get the
        // same area.
        r = client;
        break;
    }
    // Never negative: a control squeezed out of the client area keeps zero extent.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    // A strip larger than the space left pushes one edge past the other: a height of 30 in a
    // client from 0 to 20 moves its top to 30, and the bottom follows to 30, leaving later strips
    // no height.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return r;
}

} // namespace

std::vector<RECT> alignRects(RECT& client, const std::vector<AlignItem>& items)
{
    std::vector<RECT> result;
    result.reserve(items.size());
    // Starting from the old bounds leaves unaligned items as they were, since no pass below picks
    // them.
    for (const AlignItem& item : items)
        result.push_back(item.bounds);
    for (Align align : { Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client }) {
        std::vector<size_t> order;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].align == align)
                order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return edgeOrder(align, items[a].bounds) < edgeOrder(align, items[b].bounds);
        });
        for (size_t i : order)
            result[i] = place(align, items[i].bounds, client);
    }
    return result;
}

} // namespace tk
