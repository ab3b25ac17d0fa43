/*
 * Answers system colours and brushes from Windows, with a cache of own brushes for redirected
 * indexes. Only brushes made by CreateSolidBrush enter the cache, so deleting its entries never
 * touches a brush the system owns.
 */
#include "toolkit/graphics/SystemColorSource.h"

#include <windows.h>

#include <array>

namespace tk {

namespace {

struct CachedBrush {
    HBRUSH brush = nullptr;
    Color color = 0;
};

// Indexes 0 .. 30 are the system colours there are.
std::array<CachedBrush, 31> cachedBrushes;

} // namespace

Color realSystemColor(int index)
{
    return static_cast<Color>(GetSysColor(index) & 0xFFFFFF);
}

HBRUSH systemColorBrush(int index)
{
    SystemColorSource* source = systemColorSource();
    // The source is asked directly because systemColor() would hide whether the index is
    // redirected.
    if (!source || index < 0 || index >= static_cast<int>(cachedBrushes.size()) || !source->systemColor(index))
        return GetSysColorBrush(index);
    const Color color = systemColor(index);
    CachedBrush& cached = cachedBrushes[static_cast<size_t>(index)];
    // A changed colour deletes the old brush, so a handle from an earlier call is valid only until
    // then.
    if (cached.brush && cached.color != color) {
        DeleteObject(cached.brush);
        cached.brush = nullptr;
    }
    if (!cached.brush) {
        cached.brush = CreateSolidBrush(static_cast<COLORREF>(color));
        cached.color = color;
    }
    return cached.brush;
}

void releaseSystemColorBrushes()
{
    for (CachedBrush& cached : cachedBrushes) {
        if (cached.brush)
            DeleteObject(cached.brush);
        cached = {};
    }
}

} // namespace tk
