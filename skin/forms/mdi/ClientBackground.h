#pragma once
// The client background of a form and of an MDI form's client window, which the form
// controller paints itself. Without a skin: the face colour (the workspace colour in an MDI
// client window) and the logo centred over it. With a skin: the skin's client picture, its
// background picture or its MDI background picture, tiled or stretched as the skin says (see
// ClientBackgroundTiles.h), then the logo. Each painter paints an area of the given size from
// the DC's origin, and nothing into DC 0.

#include "toolkit/base/Rect.h"

#include <windows.h>

namespace skin {

class FormController;

// What the form's erase message paints: with a skin the MDI background picture for a form
// with a ribbon (when the skin has one), else the client picture when the skin has no
// background picture, else the background picture; without a skin the default background.
void paintFormBackground(FormController& controller, HDC dc, tk::Size area);
// What the MDI client window's erase message paints: with a skin the MDI background picture
// when the skin has one, else as for the form but for the ribbon; without a skin the default
// background in the workspace colour.
void paintMdiClientBackground(FormController& controller, HDC dc, tk::Size area);

// Whether the MDI client window's background changes as a whole with its size: a centred
// logo, or a skin picture stretched over it.
bool mdiBackgroundFollowsSize(const FormController& controller);

// The face colour (a system colour index) and the logo.
void paintDefaultBackground(FormController& controller, HDC dc, tk::Size area, int systemColor);
// The client part of the skin's frame picture, by the skin's stretching; the face colour
// without the logo when the skin's client rectangle is empty.
void paintFrameClientBackground(FormController& controller, HDC dc, tk::Size area);
// The skin's background picture, by the skin's stretching.
void paintPictureBackground(FormController& controller, HDC dc, tk::Size area);
// The skin's MDI background picture, by the skin's MDI stretching.
void paintMdiPictureBackground(FormController& controller, HDC dc, tk::Size area);

} // namespace skin
