#pragma once
// The skin bitmaps that own pixels, so that drawing can tell when a target device context
// belongs to one of them and blend in memory instead of going through GDI.

#include <vector>

namespace skin {

class Bitmap;

// Adds the bitmap unless it is listed already.
void registerBitmap(Bitmap* bitmap);
void unregisterBitmap(Bitmap* bitmap);
// In the order they were first sized.
const std::vector<Bitmap*>& registeredBitmaps();

} // namespace skin
