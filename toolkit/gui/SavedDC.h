#pragma once
// Saves a device context's state (origin, clipping, selected objects) and restores it
// when the scope ends, also when painting code throws.

#include <windows.h>

namespace tk {

class SavedDC {
public:
    explicit SavedDC(HDC dc) : m_dc(dc), m_saved(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(m_dc, m_saved); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

} // namespace tk
