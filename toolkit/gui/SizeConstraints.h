#pragma once
// The smallest and largest size a control may take; 0 leaves that limit open. A change
// tells onChange, which the control uses to fit its current size into the new limits.

#include "toolkit/base/Persistent.h"

#include <functional>

namespace tk {

class SizeConstraints : public Persistent {
public:
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    int minWidth() const { return m_minWidth; }
    void setMinWidth(int width) { setLimit(m_minWidth, width); }
    int minHeight() const { return m_minHeight; }
    void setMinHeight(int height) { setLimit(m_minHeight, height); }
    int maxWidth() const { return m_maxWidth; }
    void setMaxWidth(int width) { setLimit(m_maxWidth, width); }
    int maxHeight() const { return m_maxHeight; }
    void setMaxHeight(int height) { setLimit(m_maxHeight, height); }

    // The extent within [minimum, maximum] that is closest to `extent`.
    int fitWidth(int width) const { return fit(width, m_minWidth, m_maxWidth); }
    int fitHeight(int height) const { return fit(height, m_minHeight, m_maxHeight); }

    void assign(const Persistent& source) override;

    std::function<void()> onChange;

private:
    static int fit(int extent, int minimum, int maximum);
    void setLimit(int& limit, int value);

    int m_minWidth { 0 };
    int m_minHeight { 0 };
    int m_maxWidth { 0 };
    int m_maxHeight { 0 };
};

} // namespace tk
