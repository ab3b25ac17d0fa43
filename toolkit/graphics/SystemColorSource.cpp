/*
 * Holds the one source that may redirect system colours and answers colour queries through it,
 * falling back to the system's value. The pointer is borrowed, so a source must be removed before
 * it is destroyed.
 */
#include "toolkit/graphics/SystemColorSource.h"

namespace tk {

namespace {

SystemColorSource* servingSource = nullptr;

} // namespace

bool installSystemColorSource(SystemColorSource* source)
{
    if (!source || (servingSource && servingSource != source))
        return false;
    servingSource = source;
    return true;
}

void removeSystemColorSource(const SystemColorSource* source)
{
    if (!source || source != servingSource)
        return;
    servingSource = nullptr;
    releaseSystemColorBrushes();
}

SystemColorSource* systemColorSource()
{
    return servingSource;
}

// A redirected answer that is itself a system reference goes to realSystemColor, not back to the
// source, so references cannot loop.
Color systemColor(int index)
{
    if (servingSource)
        if (const std::optional<Color> color = servingSource->systemColor(index))
            return isSystemColor(*color) ? realSystemColor(*color & 0xFF) : (*color & 0xFFFFFF);
    return realSystemColor(index);
}

} // namespace tk
