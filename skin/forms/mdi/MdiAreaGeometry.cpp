#include "skin/forms/mdi/MdiAreaGeometry.h"

#include <algorithm>

namespace skin {

tk::Rect mdiAreaRect(std::span<const EdgeControl> controls, tk::Size client)
{
    tk::Rect area { 0, 0, client.width, client.height };
    for (const EdgeControl& control : controls) {
        switch (control.edge) {
        case MdiAreaEdge::Left:
            area.left = std::max(area.left, control.bounds.right);
            break;
        case MdiAreaEdge::Top:
            area.top = std::max(area.top, control.bounds.bottom);
            break;
        case MdiAreaEdge::Right:
            area.right = std::min(area.right, control.bounds.left);
            break;
        case MdiAreaEdge::Bottom:
            area.bottom = std::min(area.bottom, control.bounds.top);
            break;
        }
    }
    // Edges beyond the client area (from controls lying outside it) are held to it: the area
    // is empty then, and its width and height stay within the client's.
    area.left = std::min(area.left, client.width);
    area.top = std::min(area.top, client.height);
    area.right = std::max(area.right, 0);
    area.bottom = std::max(area.bottom, 0);
    return area;
}

} // namespace skin
