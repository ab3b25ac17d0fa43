/*
 * Lays out, paints and hit-tests a status bar whose size grip takes a strip of the client area.
 * Both grip flags must be true; otherwise the client area, the picture and the hit tests are the
 * panel's own. With the grip shown, gripRect serves both the drawing and the hit test, so the spot
 * that sizes is the spot that is drawn. The hit test's HTBOTTOMRIGHT makes Windows report a press
 * there as a non-client one, which wmNcMouse turns into a sizing command for the top-level window.
 */
#include "skin/controls/SkinStatusBar.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/data/SkinData.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"

#include <windowsx.h>

namespace skin {

const tk::ClassInfo& SkinStatusBar::staticClassInfo()
{
    using C = SkinStatusBar;
    static const tk::ClassInfo info(std::string(controlNames::statusBarClass), &SkinPanel::staticClassInfo(),
        {
            tk::property<C>("SizeGrip", &C::sizeGrip, &C::setSizeGrip).defaultValue(false),
        },
        [](tk::Component* owner) { return new SkinStatusBar(owner); });
    return info;
}

SkinStatusBar::SkinStatusBar(tk::Component* owner)
    : SkinPanel(owner)
{
    setSkinDataName(std::string(controlNames::sections::statusBar));
    setAlign(tk::Align::Bottom);
    setHeight(21);
    setBorderStyle(PanelBorder::None);
    setForceBackground(false);
}

void SkinStatusBar::setSizeGrip(bool sizeGrip)
{
    m_sizeGrip = sizeGrip;
    repaint();
    // The grip changes the client rectangle too, so a repaint alone would leave aligned children
    // where the old one put them.
    realign();
}

void SkinStatusBar::setShowGrip(bool showGrip)
{
    m_showGrip = showGrip;
    repaint();
    realign();
}

void SkinStatusBar::setSkinData(SkinData* skinData)
{
    // The new look of the bar and of each child runs handlers (OnResize) that may delete the bar,
    // a child or the store.
    const tk::ComponentWatch<SkinStatusBar> alive(this);
    // With a null skinData the watch's pointer equals it as well, so the loop still runs and the
    // children are detached along with the bar.
    const tk::ComponentWatch<SkinData> store(skinData);
    SkinPanel::setSkinData(skinData);
    if (!alive)
        return;
    // The handlers can change the child list during the walk, so it runs over a watched copy. A
    // null entry fails both casts and is passed over.
    const tk::ComponentWatchList<tk::Control> children(controls());
    for (size_t i = 0; i < children.size() && alive && store.get() == skinData; ++i) {
        if (auto* skinned = dynamic_cast<SkinControl*>(children[i]))
            skinned->setSkinData(skinData);
        else if (auto* graphic = dynamic_cast<GraphicSkinControl*>(children[i]))
            graphic->setSkinData(skinData);
    }
}

tk::Rect SkinStatusBar::skinGripper() const { return sectionInUse() ? sectionGripperRect() : tk::Rect {}; }

void SkinStatusBar::adjustClientRect(RECT& rect) const
{
    // The panel's own insets come off first; the grip strip is then cut from what remains.
    SkinPanel::adjustClientRect(rect);
    if (!gripShown())
        return;
    const tk::Rect r = statusBarClientRect({ rect.left, rect.top, rect.right, rect.bottom }, skinGripper());
    rect = { r.left, r.top, r.right, r.bottom };
}

tk::Rect SkinStatusBar::gripRect() const
{
    if (!gripShown())
        return {};
    return statusBarGripRect(skinClientRect(), skinGripper());
}

void SkinStatusBar::drawGrip(Bitmap& bitmap, bool skinned)
{
    if (!gripShown())
        return;
    const tk::Rect grip = gripRect();
    const tk::Rect gripper = skinned ? skinGripper() : tk::Rect {};
    // The unkeyed image is clipped to the picture: a gripper 20 wide at the left of a picture 16
    // wide draws 16 columns. A skin without a gripper falls through to the lines, in the skin's
    // colours.
    if (!gripper.isEmpty()) {
        if (sectionGripperTransparent())
            drawKeyed(bitmap, gripper, grip.left, grip.top, sectionGripperTransparentColor());
        else if (m_picture)
            m_picture->draw(bitmap, grip.left, grip.top, gripper.intersected({ 0, 0, m_picture->width(), m_picture->height() }));
        return;
    }
    tk::Canvas canvas(bitmap.dc());
    const tk::Color first = skinned ? skinData()->skinColors.btnShadow : tk::colors::BtnShadow;
    const tk::Color second = skinned ? skinData()->skinColors.btnHighlight : tk::colors::BtnFace;
    canvas.pen().setWidth(1);
    for (const GripLine& line : gripLines(grip)) {
        canvas.pen().setColor(line.second ? second : first);
        canvas.moveTo(line.from.x, line.from.y);
        canvas.lineTo(line.to.x, line.to.y);
    }
}

void SkinStatusBar::paintDefault(Bitmap& bitmap)
{
    SkinPanel::paintDefault(bitmap);
    drawGrip(bitmap, false);
}

void SkinStatusBar::paintSkinned(Bitmap& bitmap)
{
    SkinPanel::paintSkinned(bitmap);
    drawGrip(bitmap, true);
}

void SkinStatusBar::lookDrawn(Bitmap& bitmap) { drawGrip(bitmap, true); }

void SkinStatusBar::wmNcHitTest(tk::Message& message)
{
    if (!gripShown() || hasState(tk::ComponentState::Designing)) {
        SkinPanel::wmNcHitTest(message);
        return;
    }
    // Screen coordinates are signed: left of the primary monitor, x = -10 arrives as 0xFFF6, which
    // an unsigned read would take for 65526.
    POINT point { GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam) };
    ScreenToClient(handle(), &point);
    message.result = gripRect().contains({ point.x, point.y }) ? HTBOTTOMRIGHT : HTCLIENT;
}

void SkinStatusBar::wmNcMouse(tk::Message& message)
{
    // The grip sizes the window the bar sits in, not the bar within it.
    if (message.msg == WM_NCLBUTTONDOWN && message.wParam == HTBOTTOMRIGHT) {
        const HWND top = GetAncestor(handle(), GA_ROOT);
        // Only a window with a sizing frame gets the command; on any other the press is swallowed.
        if (top && (GetWindowLongPtrW(top, GWL_STYLE) & WS_THICKFRAME))
            SendMessageW(top, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, message.lParam);
        // SendMessageW returns only after the sizing loop has ended, and from here on only the
        // message is touched, not the bar.
        message.result = 0;
        return;
    }
    SkinPanel::wmNcMouse(message);
}

} // namespace skin
