/*
 * Changes the page's orientation and margins, checking each margin alone and not whether the
 * margins together leave room for text.
 */
#include "toolkit/document/PageSetup.h"

#include "toolkit/base/Exception.h"

#include <utility>

namespace tk::doc {

namespace {

// Margins up to 22 inches, as word processors accept them.
double checkedMargin(double points)
{
    // The negated test also refuses NaN, which would pass a plain comparison against each limit.
    if (!(points >= 0.0 && points <= 1584.0))
        throw Exception("Page margin " + std::to_string(points) + " is outside 0 to 1584 points");
    return points;
}

} // namespace

void PageSetup::setOrientation(Orientation orientation)
{
    // Without this return, setting the same orientation twice would swap the sides back: 841.9 by
    // 595.3 would become portrait again under a landscape label.
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    std::swap(m_pageWidth, m_pageHeight);
}

void PageSetup::setTopMargin(double points)
{
    m_topMargin = checkedMargin(points);
}

void PageSetup::setBottomMargin(double points)
{
    m_bottomMargin = checkedMargin(points);
}

void PageSetup::setLeftMargin(double points)
{
    m_leftMargin = checkedMargin(points);
}

void PageSetup::setRightMargin(double points)
{
    m_rightMargin = checkedMargin(points);
}

} // namespace tk::doc
