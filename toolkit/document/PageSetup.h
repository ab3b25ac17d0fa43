#pragma once

#include "toolkit/document/Formatting.h"

namespace tk::doc {

// The page of a document: its size and margins in points. A new document has an A4 page in
// portrait with margins of one inch.
class PageSetup {
public:
    Orientation orientation() const { return m_orientation; }
    // Turning the page swaps its width and height.
    void setOrientation(Orientation orientation);
    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }

    double topMargin() const { return m_topMargin; }
    void setTopMargin(double points);
    double bottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(double points);
    double leftMargin() const { return m_leftMargin; }
    void setLeftMargin(double points);
    double rightMargin() const { return m_rightMargin; }
    void setRightMargin(double points);

    // The part of the page between the margins.
    double textWidth() const { return m_pageWidth - m_leftMargin - m_rightMargin; }
    double textHeight() const { return m_pageHeight - m_topMargin - m_bottomMargin; }

private:
    Orientation m_orientation { Orientation::Portrait };
    double m_pageWidth { 595.3 };
    double m_pageHeight { 841.9 };
    double m_topMargin { 72.0 };
    double m_bottomMargin { 72.0 };
    double m_leftMargin { 72.0 };
    double m_rightMargin { 72.0 };
};

} // namespace tk::doc
