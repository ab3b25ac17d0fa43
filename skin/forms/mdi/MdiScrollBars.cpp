/*
 * Shows, places and ranges two skinned scroll bars from the bounds of an MDI form's visible
 * children, and moves those children when a bar is scrolled. check() runs one way, from children
 * to bars: it measures the children, decides which bars are needed, aligns them and sets their
 * ranges. scrolled() runs the other way, turning a bar's change of position into an offset for the
 * children. The remembered old positions link the two, and m_movingChildren keeps the moves made
 * by scrolling from starting a fresh measurement halfway.
 */
#include "skin/forms/mdi/MdiScrollBars.h"

#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/mdi/MdiArea.h"
#include "skin/forms/mdi/MdiChildren.h"
#include "skin/forms/mdi/MdiScrollBarsLayout.h"
#include "toolkit/gui/Form.h"

#include <algorithm>
#include <string>
#include <vector>

namespace skin {

namespace {

constexpr int barThickness = 17;
constexpr int arrowStep = 10;

// The bounds of the form's visible MDI children in its client window's coordinates, but for
// the one leaving.
std::vector<tk::Rect> visibleChildren(const tk::Form& form, HWND leaving)
{
    std::vector<tk::Rect> bounds;
    for (tk::Form* child : form.mdiChildren()) {
        HWND window = child->handle();
        // A child that is being hidden or destroyed can still be visible when it reports, so
        // visibility alone would count it.
        if (window == leaving || !IsWindowVisible(window))
            continue;
        RECT rect {};
        GetWindowRect(window, &rect);
        // Mapping two points treats the rectangle as its top left and bottom right corners,
        // turning screen coordinates into the client window's.
        MapWindowPoints(nullptr, form.clientHandle(), reinterpret_cast<POINT*>(&rect), 2);
        bounds.push_back({ rect.left, rect.top, rect.right, rect.bottom });
    }
    return bounds;
}

void applyRange(SkinScrollBar& bar, const MdiScrollRange& range)
{
    bar.setRange(0, range.maxValue, range.position, range.pageSize);
}

} // namespace

MdiScrollBars::MdiScrollBars(FormController& controller)
    : m_controller(controller)
{
}

MdiScrollBars::~MdiScrollBars()
{
    // The watch gives null for a bar that was deleted earlier, and deleting null does nothing.
    delete m_horizontal.get();
    delete m_vertical.get();
}

SkinScrollBar* MdiScrollBars::makeBar(bool horizontal)
{
    auto* bar = new SkinScrollBar(&m_controller);
    bar->setVisible(false);
    bar->setKind(horizontal ? ScrollBarKind::Horizontal : ScrollBarKind::Vertical);
    bar->setSkinDataName(std::string(horizontal ? controlNames::sections::hScrollBar : controlNames::sections::vScrollBar));
    bar->setSkinData(m_controller.skinData());
    if (horizontal)
        bar->setBounds(0, 0, 200, barThickness);
    else
        bar->setBounds(0, 0, barThickness, 200);
    bar->onUpButtonClick = [this, horizontal](tk::Persistent*) { step(horizontal, arrowStep); };
    bar->onDownButtonClick = [this, horizontal](tk::Persistent*) { step(horizontal, -arrowStep); };
    // Paging and thumb moves need no step of their own: scrolled() reads the bar's position and
    // works out the change.
    const auto changed = [this, horizontal](tk::Persistent*) { scrolled(horizontal); };
    bar->onPageUp = changed;
    bar->onPageDown = changed;
    bar->onLastChange = changed;
    bar->setParent(m_controller.form());
    return bar;
}

void MdiScrollBars::create()
{
    if (m_controller.hasState(tk::ComponentState::Designing) || !m_controller.form())
        return;
    // Each bar is tested by itself, so repeated calls are harmless and a bar that has gone is made
    // anew, its remembered position starting from zero.
    if (!m_horizontal) {
        m_horizontal.reset(makeBar(true));
        m_oldHorizontalPosition = 0;
    }
    if (!m_vertical) {
        m_vertical.reset(makeBar(false));
        m_oldVerticalPosition = 0;
    }
}

void MdiScrollBars::setSkinData(SkinData* store)
{
    for (SkinScrollBar* bar : { m_horizontal.get(), m_vertical.get() }) {
        if (bar)
            bar->setSkinData(store);
    }
}

void MdiScrollBars::setBarVisible(SkinScrollBar& bar, bool visible)
{
    if (bar.visible() == visible)
        return;
    bar.setVisible(visible);
    // Over the client window, which was made before the bar.
    if (visible && bar.handleAllocated())
        SetWindowPos(bar.handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MdiScrollBars::check(bool updateRange)
{
    SkinScrollBar* horizontal = m_horizontal.get();
    SkinScrollBar* vertical = m_vertical.get();
    const tk::Form* form = m_controller.form();
    if (!horizontal || !vertical || !form || !form->clientHandle())
        return;
    if (m_controller.mdiChildMaximized() || !m_controller.showMdiScrollBars()) {
        setBarVisible(*horizontal, false);
        setBarVisible(*vertical, false);
        return;
    }
    const tk::Rect area = mdiAreaOfForm(*form);
    const std::vector<tk::Rect> children = visibleChildren(*form, m_leavingChild);
    const ChildrenExtent extent = childrenExtent(children);
    const MdiScrollNeeds needs
        = mdiScrollNeeds(extent, { area.width(), area.height() }, vertical->width(), horizontal->height());
    // Visibility is settled before align() and the ranges, because both read visible() to learn
    // how much room the other bar takes.
    setBarVisible(*horizontal, needs.horizontal);
    setBarVisible(*vertical, needs.vertical);
    align();
    if (horizontal->visible()) {
        if (updateRange)
            applyRange(*horizontal,
                mdiScrollRange(extent.minLeft, extent.maxRight, area.width(), vertical->visible() ? vertical->width() : 0));
        // Remembering the position now makes the next scrolled() measure only what the user
        // changes after this, not the shift that came from measuring the children.
        m_oldHorizontalPosition = horizontal->position();
        horizontal->setLargeChange(horizontal->pageSize());
    }
    if (vertical->visible()) {
        if (updateRange)
            applyRange(*vertical, mdiScrollRange(extent.minTop, extent.maxBottom, area.height(),
                                      horizontal->visible() ? horizontal->height() : 0));
        m_oldVerticalPosition = vertical->position();
        vertical->setLargeChange(vertical->pageSize());
    }
}

void MdiScrollBars::align()
{
    SkinScrollBar* horizontal = m_horizontal.get();
    SkinScrollBar* vertical = m_vertical.get();
    const tk::Form* form = m_controller.form();
    if (!horizontal || !vertical || !form)
        return;
    const tk::Rect area = mdiAreaOfForm(*form);
    if (horizontal->visible()) {
        horizontal->setBoth(vertical->visible());
        horizontal->setBounds(area.left, area.bottom - horizontal->height(), std::max(area.width(), 0), horizontal->height());
    }
    if (vertical->visible()) {
        // The horizontal bar keeps the full width and the vertical one stops above it: in an area
        // 600 high with a horizontal bar of 17, the vertical bar is 583 high.
        const int height = area.height() - (horizontal->visible() ? horizontal->height() : 0);
        vertical->setBounds(area.right - vertical->width(), area.top, vertical->width(), std::max(height, 0));
    }
}

void MdiScrollBars::childMoved(HWND leaving)
{
    if (m_movingChildren)
        return;
    m_leavingChild = leaving;
    // The leaving child is remembered only for this one check; later checks go by visibility
    // alone.
    check(true);
    m_leavingChild = nullptr;
}

void MdiScrollBars::step(bool horizontal, int delta)
{
    SkinScrollBar* bar = horizontal ? m_horizontal.get() : m_vertical.get();
    if (!bar)
        return;
    bar->setPosition(bar->position() + delta);
    // The position is read back from the bar, so the children move by what the bar accepted. If
    // setting it already led to scrolled(), this second call finds no change and returns.
    scrolled(horizontal);
}

void MdiScrollBars::scrolled(bool horizontal)
{
    SkinScrollBar* bar = horizontal ? m_horizontal.get() : m_vertical.get();
    if (!bar)
        return;
    int& old = horizontal ? m_oldHorizontalPosition : m_oldVerticalPosition;
    const int position = bar->position();
    // Children move against the bar: going from position 0 to 10 gives -10, which shifts them 10
    // pixels left or up.
    const int delta = old - position;
    // Stored before the children move, because their handlers may scroll again or delete this
    // object, after which the reference must not be touched.
    old = position;
    if (delta == 0)
        return;
    if (horizontal)
        offsetChildren(delta, 0);
    else
        offsetChildren(0, delta);
}

void MdiScrollBars::offsetChildren(int dx, int dy)
{
    const tk::Form* form = m_controller.form();
    if (!form)
        return;
    // The children's handlers may delete other children, the form or the controller meanwhile.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    // Moving a child can make it report to the main form and so reach childMoved(). Without this
    // flag each report would recompute the range while some children have moved and others have
    // not.
    m_movingChildren = true;
    forEachLiveChild(m_controller, form->mdiChildren(), [form, dx, dy](tk::Form& child, size_t) {
        HWND window = child.handle();
        if (!IsWindowVisible(window))
            return;
        RECT rect {};
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, form->clientHandle(), reinterpret_cast<POINT*>(&rect), 2);
        SetWindowPos(window, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    // The flag and the bars belong to the controller's part, so nothing of this object may be
    // touched once the controller is gone.
    if (!alive)
        return;
    m_movingChildren = false;
    // Passing false keeps the range and position the user is scrolling with; only the need for
    // bars and their placement are worked out again.
    check(false);
}

} // namespace skin
