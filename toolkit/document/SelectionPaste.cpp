/*
 * Pastes the clipboard's picture, which is fetched before the selection is erased.
 */
#include "toolkit/document/ClipboardPicture.h"
#include "toolkit/document/Selection.h"

namespace tk::doc {

void Selection::paste()
{
    pastePicture(clipboardPicture());
}

} // namespace tk::doc
