/*
 * Screen drawing and snapshots share one routine: createSnapshotBitmap() points the control's
 * canvas at a bitmap and runs paint() there, so whatever paint() draws shows up in both.
 */
#include "app/controls/SceneViewer.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/Rect.h"

namespace app {

const tk::ClassInfo& SceneViewer::staticClassInfo()
{
    static const tk::ClassInfo info("TGL3DSceneViewer", &tk::CustomControl::staticClassInfo(), {},
        [](tk::Component* owner) { return new SceneViewer(owner); });
    return info;
}

SceneViewer::SceneViewer(tk::Component* owner)
    : tk::CustomControl(owner)
{
    setColor(tk::colors::Black);
    setBounds(0, 0, 100, 100);
}

SceneViewer::~SceneViewer() = default;

void SceneViewer::setBackground(const tk::Graphic* picture)
{
    // The clone lets the caller destroy its picture afterwards. Assigning releases the previous
    // copy, and a null picture leaves none, which sends paint() to the plain fill.
    m_background = picture ? picture->clone() : nullptr;
    invalidate();
}

void SceneViewer::paint()
{
    const tk::Rect all { 0, 0, width(), height() };
    if (m_background)
        canvas().stretchDraw(all, *m_background);
    else
        canvas().fillRect(all);
}

std::unique_ptr<tk::Bitmap> SceneViewer::createSnapshotBitmap()
{
    auto bitmap = std::make_unique<tk::Bitmap>(clientWidth(), clientHeight(), tk::PixelFormat::Bit24);
    canvas().paintOn(bitmap->canvas().handle(), [this] { paint(); });
    return bitmap;
}

} // namespace app
