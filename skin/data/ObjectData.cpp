/*
 * Prepares the alpha images that layered frames need, completes values a section left out and
 * links kind keywords to classes. The images are cut from the skin's numbered pictures and take
 * their alpha from mask pictures; they are copies owned by the data objects, so the pictures are
 * needed only during the call. Buttons look at the picture index and border flag of the layer
 * frame, which must therefore be set before their images are built. Building again replaces the
 * earlier images.
 */
#include "skin/data/ObjectData.h"

#include "skin/graphics/Filters.h"

#include <algorithm>
#include <cstring>

namespace skin {

namespace {

// Picture number index, or null when there is none such.
const Bitmap* pictureAt(SkinPictures pictures, int index)
{
    // An index of -1, the default of the picture fields, means no picture. A null entry is
    // returned as it is, so callers have one test for both cases.
    if (index < 0 || index >= static_cast<int>(pictures.size()))
        return nullptr;
    return pictures[static_cast<size_t>(index)];
}

// A new bitmap of the part rect of picture, null when rect is empty or reaches outside it.
std::unique_ptr<Bitmap> copyPart(const Bitmap& picture, const tk::Rect& rect)
{
    // Right and bottom are exclusive: in a picture 100 pixels wide a part may end at 100 but not
    // at 101. This check keeps the row copies below inside the picture.
    if (rect.isEmpty() || rect.left < 0 || rect.top < 0 || rect.right > picture.width() || rect.bottom > picture.height())
        return nullptr;
    auto part = std::make_unique<Bitmap>();
    part->setSize(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(part->scanLine(y), picture.pixelPtr(rect.left, rect.top + y), sizeof(Color) * static_cast<size_t>(rect.width()));
    return part;
}

// The part rect of the picture with its alpha from the top-left part of the same size of
// the mask picture (premultiplied), or opaque and marked for blending without a mask.
std::unique_ptr<Bitmap> buildAlphaImage(const Bitmap* picture, const tk::Rect& rect, const Bitmap* mask)
{
    if (!picture)
        return nullptr;
    auto image = copyPart(*picture, rect);
    if (!image)
        return nullptr;
    if (!mask) {
        image->setAlphaBlend(true);
        image->setAlpha(255);
        return image;
    }
    // Where the mask picture is smaller than the part, the mask is black.
    Bitmap maskPart;
    // The mask is brought to the size of the part first. For a part of 30 by 20 and a mask of 20
    // by 20, the last 10 columns keep the black set here.
    maskPart.setSize(rect.width(), rect.height());
    maskPart.clear(0);
    // The smaller width and height keep the copy from running past either bitmap.
    const int width = std::min(rect.width(), mask->width());
    for (int y = 0; y < std::min(rect.height(), mask->height()); ++y)
        std::memcpy(maskPart.scanLine(y), mask->scanLine(y), sizeof(Color) * static_cast<size_t>(width));
    setAlphaFromMaskPremultiplied(*image, maskPart);
    return image;
}

// A 32-bit copy of the picture with its alpha from the grey of the mask.
std::unique_ptr<Bitmap> maskedCopy(const Bitmap* picture, const Bitmap* mask)
{
    // The test for an empty picture is needed: copyPart would return null for its empty rectangle,
    // and the result is used below without a check.
    if (!picture || !mask || picture->empty())
        return nullptr;
    auto copy = copyPart(*picture, { 0, 0, picture->width(), picture->height() });
    setAlphaFromMask(*copy, *mask);
    copy->checkAlphaBlend();
    return copy;
}

} // namespace

void ObjectData::initAlphaImages(SkinPictures, const LayerFrameData&)
{
}

ButtonObjectData::~ButtonObjectData() = default;

// Asked for both the normal and the restore images, so a button has the two sets built or dropped
// under the same condition.
bool ButtonObjectData::framesButtons(const LayerFrameData& layerFrame)
{
    return layerFrame.pictureIndex != -1 && layerFrame.fullBorder;
}

void ButtonObjectData::buildStateImages(SkinPictures pictures, bool build, std::array<std::unique_ptr<Bitmap>, 4>& images,
    const std::array<tk::Rect, 4>& rects) const
{
    // The four states are cut from this one picture; only their rectangles and masks differ.
    const Bitmap* picture = pictureAt(pictures, activePictureIndex);
    // In the order of ButtonState, as rects must be too, because alphaImage uses the state as
    // index. Down shares the mask of the active state.
    const int masks[4] { alphaMaskPictureIndex, alphaMaskActivePictureIndex, alphaMaskActivePictureIndex,
        alphaMaskInactivePictureIndex };
    // When build is false the images of an earlier call are released.
    for (size_t i = 0; i < images.size(); ++i)
        images[i] = build ? buildAlphaImage(picture, rects[i], pictureAt(pictures, masks[i])) : nullptr;
}

void ButtonObjectData::initAlphaImages(SkinPictures pictures, const LayerFrameData& layerFrame)
{
    buildStateImages(pictures, framesButtons(layerFrame), m_alphaImages,
        { skinRect, activeSkinRect, downRect, inactiveSkinRect });
}

StdButtonObjectData::~StdButtonObjectData() = default;

void StdButtonObjectData::initAlphaImages(SkinPictures pictures, const LayerFrameData& layerFrame)
{
    // The base call fills the normal set; the restore set then uses the same picture and masks
    // with its own rectangles.
    ButtonObjectData::initAlphaImages(pictures, layerFrame);
    buildStateImages(pictures, framesButtons(layerFrame), m_restoreAlphaImages,
        { restoreRect, restoreActiveRect, restoreDownRect, restoreInactiveRect });
}

LayerFrameData::~LayerFrameData() = default;

// The two pairs are independent: a missing inactive picture or mask leaves only the inactive
// bitmap null.
void LayerFrameData::initAlphaImages(SkinPictures pictures)
{
    m_sourceBitmap = maskedCopy(pictureAt(pictures, pictureIndex), pictureAt(pictures, maskPictureIndex));
    m_sourceInactiveBitmap =
        maskedCopy(pictureAt(pictures, inactivePictureIndex), pictureAt(pictures, inactiveMaskPictureIndex));
}

std::string defaultRestoreHint(const std::string& hint, StdCommand command)
{
    // Hint and command must agree, and the hint must match exactly. "Maximize" on a Minimize
    // button, or a hint in other words, gives an empty text.
    const bool restores = (hint == "Maximize" && command == StdCommand::Maximize)
        || (hint == "Minimize" && command == StdCommand::Minimize)
        || ((hint == "RollUp" || hint == "Roll Up") && command == StdCommand::RollUp);
    return restores ? "Restore" : "";
}

void StdButtonObjectData::afterRead()
{
    // A restore hint that is already set is kept.
    if (restoreHint.empty())
        restoreHint = defaultRestoreHint(hint, command);
}

void AnimateObjectData::afterRead()
{
    morphing = false;
    if (restoreHint.empty())
        restoreHint = defaultRestoreHint(hint, command);
}

void MenuItemObjectData::afterRead()
{
    // Check, radio and arrow are completed separately, so a section may give an active image for
    // just one of them. If the normal rectangle is empty too, the active one stays empty.
    if (activeCheckImageRect.isEmpty())
        activeCheckImageRect = checkImageRect;
    if (activeRadioImageRect.isEmpty())
        activeRadioImageRect = radioImageRect;
    if (activeArrowImageRect.isEmpty())
        activeArrowImageRect = arrowImageRect;
}

std::unique_ptr<ObjectData> createObjectData(std::string_view keyword, std::string idName)
{
    const auto kinds = objectKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const ObjectKind& kind) { return kind.keyword == keyword; });
    // An unknown keyword gives null, which callers must test for.
    return found == kinds.end() ? nullptr : found->create(std::move(idName));
}

std::string_view objectKindOf(const ObjectData& data)
{
    // typeid gives the object's actual class and the comparison is exact: a
    // MainMenuBarButtonObjectData is not taken for the StdButtonObjectData it derives from. A
    // class without a table entry gives an empty keyword.
    for (const ObjectKind& kind : objectKinds())
        if (*kind.type == typeid(data))
            return kind.keyword;
    return {};
}

} // namespace skin
