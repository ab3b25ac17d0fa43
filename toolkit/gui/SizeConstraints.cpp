/*
 * Holds size limits and fits extents into them. The setters go through setLimit(), which reports
 * real changes by onChange; fitWidth() and fitHeight() use fit().
 */
#include "toolkit/gui/SizeConstraints.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>

namespace tk {

const ClassInfo& SizeConstraints::staticClassInfo()
{
    static const ClassInfo info("TSizeConstraints", &Persistent::staticClassInfo(),
        {
            property<SizeConstraints>("MaxHeight", &SizeConstraints::maxHeight, &SizeConstraints::setMaxHeight).defaultValue(0),
            property<SizeConstraints>("MaxWidth", &SizeConstraints::maxWidth, &SizeConstraints::setMaxWidth).defaultValue(0),
            property<SizeConstraints>("MinHeight", &SizeConstraints::minHeight, &SizeConstraints::setMinHeight).defaultValue(0),
            property<SizeConstraints>("MinWidth", &SizeConstraints::minWidth, &SizeConstraints::setMinWidth).defaultValue(0),
        });
    return info;
}

int SizeConstraints::fit(int extent, int minimum, int maximum)
{
    // The minimum is applied last and wins over a smaller maximum: 100 with minimum 80 and maximum
    // 60 becomes 60, then 80.
    if (maximum > 0)
        extent = std::min(extent, maximum);
    return std::max(extent, minimum);
}

void SizeConstraints::setLimit(int& limit, int value)
{
    // A negative limit becomes 0, which is open.
    value = std::max(value, 0);
    if (value == limit)
        return;
    limit = value;
    if (onChange)
        onChange();
}

void SizeConstraints::assign(const Persistent& source)
{
    if (const auto* other = dynamic_cast<const SizeConstraints*>(&source)) {
        m_minWidth = other->m_minWidth;
        m_minHeight = other->m_minHeight;
        m_maxWidth = other->m_maxWidth;
        m_maxHeight = other->m_maxHeight;
        // Told once, after all four limits are set, so the listener does not see a half-copied
        // state. It runs even if the values were the same.
        if (onChange)
            onChange();
        return;
    }
    Persistent::assign(source);
}

} // namespace tk
