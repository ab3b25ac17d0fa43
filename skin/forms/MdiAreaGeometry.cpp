/*
 * Works out what is left of a client area once the controls along its edges are taken off, keeping
 * for each side the innermost edge met, whatever the order of the controls.
 */
#include "skin/forms/MdiAreaGeometry.h"

#include <algorithm>

namespace skin {

tk::Rect mdiAreaRect(std::span<const EdgeControl> controls, tk::Size client)
{
    tk::Rect area { 0, 0, client.width, client.height };
    for (const EdgeControl& control : controls) {
        switch (control.edge) {
        case MdiAreaEdge::Left:
            // Bars ending at 40 and 60 give 60: the larger wins, they are not added up.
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
    return area;
}

} // namespace skin
