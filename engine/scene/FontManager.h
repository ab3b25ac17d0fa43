#pragma once
// The process-wide cache of outline fonts for 3D text: one entry per distinct font setting
// (face name in any letter case, styles, extrusion, deviation and character block) holds a
// block of display lists, one per character, built by the platform's outline-font routine
// in each context (or sharing group) that draws it, and the glyph metrics of the block.
// The texts that use one setting share its entry; the entry and its lists go with the last.
// Windows only.

#include "engine/core/gl/VirtualHandle.h"
#include "toolkit/graphics/TextStyle.h"

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

namespace engine {

// The first character past the single-byte block: blocks that reach it are built and drawn
// from UTF-16 code units.
constexpr int wideBlockStart = 256;

// A user of a font entry: told when the entry it holds is gone.
class FontClient {
public:
    virtual ~FontClient() = default;
    virtual void fontEntryReleased() = 0;
};

struct FontEntry {
    std::wstring name;
    // Its Tag is the number of lists in the block.
    VirtualHandleTransf handle;
    tk::FontStyles styles;
    float extrusion { 0 };
    float allowedDeviation { 0 };
    int firstChar { 0 };
    int lastChar { 0 };
    int refCount { 0 };
    // One per character of the block: black-box size, glyph origin and cell increments.
    std::vector<GLYPHMETRICSFLOAT> glyphMetrics;
    std::vector<FontClient*> clients;
};

class FontManager {
public:
    FontManager();
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    FontEntry* findFont(const std::wstring& name, tk::FontStyles styles, float extrusion, float allowedDeviation,
        int firstChar, int lastChar) const;
    // The entry of that setting with one more reference for the client, its lists built in
    // the current context when they are not there yet. Throws tk::Exception "FontManager: no
    // more display lists available" or "FontManager: font creation failed"; the client
    // then holds no reference (and an entry made for it is gone again).
    FontEntry& getFontBase(const std::wstring& name, tk::FontStyles styles, float extrusion, float allowedDeviation,
        int firstChar, int lastChar, FontClient* client);
    // Builds the entry's lists in the current context when they are not there yet.
    void prepare(FontEntry& entry);
    // One reference fewer; the client is told and forgotten. The last reference deletes the
    // lists in every context that has them and tells every remaining client.
    void release(FontEntry* entry, FontClient* client);

    int entryCount() const { return static_cast<int>(m_entries.size()); }

private:
    // One reference and the client fewer; the last reference takes the entry along.
    void unreference(FontEntry& entry, FontClient* client);


    std::vector<std::unique_ptr<FontEntry>> m_entries;
    GLuint m_currentBase { 0 };
};

// Made on first use, after the context manager (which outlives it).
FontManager& fontManager();

} // namespace engine
