/*
 * Shares blocks of outline-font display lists between users that ask for the same face, styles,
 * extrusion, deviation and character range. getFontBase() finds or creates an entry, counts the
 * reference and has prepare() build the lists for the current context; release() gives the
 * reference back, and the last one destroys the block. Clients registered with an entry are told
 * when it goes. A GL context must be current for getFontBase(), since the lists are generated
 * there.
 */
#include "engine/scene/FontManager.h"

#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Font.h"

#include <algorithm>
#include <cwchar>

namespace engine {

namespace {

// A screen-compatible memory device context with a font of the entry's face and styles
// selected, released in every case.
class OutlineDevice {
public:
    OutlineDevice(const std::wstring& name, tk::FontStyles styles) : m_dc(CreateCompatibleDC(nullptr))
    {
        m_font.setName(name);
        m_font.setStyle(styles);
        // Without a device context nothing is selected; prepare() then sees a null dc() and
        // reports the failure.
        if (m_dc)
            m_previous = SelectObject(m_dc, m_font.handle());
    }
    ~OutlineDevice()
    {
        if (m_dc) {
            // GDI wants the original object back before the context is deleted. It also frees the
            // font, which m_font destroys only after this body has run.
            SelectObject(m_dc, m_previous);
            DeleteDC(m_dc);
        }
    }
    OutlineDevice(const OutlineDevice&) = delete;
    OutlineDevice& operator=(const OutlineDevice&) = delete;

    HDC dc() const { return m_dc; }

private:
    tk::Font m_font;
    HDC m_dc;
    HGDIOBJ m_previous { nullptr };
};

void tellClients(const std::vector<FontClient*>& clients)
{
    // A client may release other entries while it is told.
    const std::vector<FontClient*> copy = clients;
    for (FontClient* client : copy)
        client->fontEntryReleased();
}

} // namespace

FontManager::FontManager() = default;

FontManager::~FontManager()
{
    for (auto& entry : m_entries) {
        entry->handle.destroyHandle();
        tellClients(entry->clients);
    }
}

FontEntry* FontManager::findFont(const std::wstring& name, tk::FontStyles styles, float extrusion,
    float allowedDeviation, int firstChar, int lastChar) const
{
    for (const auto& entry : m_entries) {
        // Face names are compared without regard to case, everything else exactly, so a slightly
        // different deviation makes an entry of its own.
        if (_wcsicmp(entry->name.c_str(), name.c_str()) == 0 && entry->styles == styles
            && entry->extrusion == extrusion && entry->allowedDeviation == allowedDeviation
            && entry->firstChar == firstChar && entry->lastChar == lastChar)
            return entry.get();
    }
    return nullptr;
}

FontEntry& FontManager::getFontBase(const std::wstring& name, tk::FontStyles styles, float extrusion,
    float allowedDeviation, int firstChar, int lastChar, FontClient* client)
{
    FontEntry* entry = findFont(name, styles, extrusion, allowedDeviation, firstChar, lastChar);
    if (entry) {
        // Every call counts, even by a client that is already listed; the client itself is listed
        // only once, so it is told once.
        ++entry->refCount;
        if (client && std::find(entry->clients.begin(), entry->clients.end(), client) == entry->clients.end())
            entry->clients.push_back(client);
    } else {
        auto created = std::make_unique<FontEntry>();
        entry = created.get();
        entry->name = name;
        entry->styles = styles;
        entry->extrusion = extrusion;
        entry->allowedDeviation = allowedDeviation;
        entry->firstChar = firstChar;
        entry->lastChar = lastChar;
        entry->refCount = 1;
        // Both ends belong to the range: 32 to 127 makes 96 characters, with as many lists and
        // metrics.
        const int count = lastChar - firstChar + 1;
        entry->glyphMetrics.resize(static_cast<std::size_t>(count));
        // The tag carries the list count to onDestroy, which receives only the handle and the
        // base.
        entry->handle.setTag(count);
        // The handle does not generate lists itself: it takes over the base that prepare() has
        // just put into m_currentBase.
        entry->handle.onAllocate = [this](VirtualHandle&, GLuint& base) { base = m_currentBase; };
        entry->handle.onDestroy = [](VirtualHandle& handle, GLuint& base) {
            currentGl().deleteLists(base, handle.tag());
        };
        if (client)
            entry->clients.push_back(client);
        // The entry is owned through a pointer, so its address, and the reference returned below,
        // survive growth of the vector.
        m_entries.push_back(std::move(created));
    }
    try {
        prepare(*entry);
    } catch (...) {
        // The caller holds no entry after a failure: the reference goes again, and with it
        // an entry that nobody else uses.
        unreference(*entry, client);
        throw;
    }
    return *entry;
}

void FontManager::prepare(FontEntry& entry)
{
    // Lists that this context can already use are not built again.
    if (entry.handle.isAllocatedForContext())
        return;
    const int count = entry.lastChar - entry.firstChar + 1;
    EntryPoints& gl = currentGl();
    const OutlineDevice device(entry.name, entry.styles);
    // Must be set before allocateHandle(), whose onAllocate callback reads it.
    m_currentBase = gl.genLists(count);
    if (m_currentBase == 0)
        throw tk::Exception("FontManager: no more display lists available");
    // A context that shares lists with one that built the block takes that block instead.
    if (entry.handle.allocateHandle() != m_currentBase) {
        // The handle already had a base, so the block just generated is surplus and is given back
        // at once.
        gl.deleteLists(m_currentBase, count);
        return;
    }
    BOOL built = FALSE;
    if (device.dc()) {
        const auto first = static_cast<DWORD>(entry.firstChar);
        // The last character decides for the whole block: one that reaches wideBlockStart needs
        // the wide-character call. Both calls fill glyphMetrics, which must hold count elements.
        if (entry.lastChar >= wideBlockStart)
            built = wglUseFontOutlinesW(device.dc(), first, static_cast<DWORD>(count), m_currentBase,
                entry.allowedDeviation, entry.extrusion, WGL_FONT_POLYGONS, entry.glyphMetrics.data());
        else
            built = wglUseFontOutlinesA(device.dc(), first, static_cast<DWORD>(count), m_currentBase,
                entry.allowedDeviation, entry.extrusion, WGL_FONT_POLYGONS, entry.glyphMetrics.data());
    }
    if (!built)
        throw tk::Exception("FontManager: font creation failed");
}

void FontManager::release(FontEntry* entry, FontClient* client)
{
    if (!entry)
        return;
    // The releasing client is told here, even if others keep the entry alive; unreference() then
    // takes it off the list, so it is not told again.
    if (client)
        client->fontEntryReleased();
    unreference(*entry, client);
}

void FontManager::unreference(FontEntry& entry, FontClient* client)
{
    --entry.refCount;
    // Done before the early return, so a client that has left is not told when the entry goes
    // later. A null client matches nothing.
    entry.clients.erase(std::remove(entry.clients.begin(), entry.clients.end(), client), entry.clients.end());
    if (entry.refCount > 0)
        return;
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.get() == &entry; });
    if (it == m_entries.end())
        return;
    // The entry is taken out of the vector before anything is called, so a client that releases
    // other entries while being told can change m_entries without disturbing this one, which lives
    // until the end of the method.
    std::unique_ptr<FontEntry> owned = std::move(*it);
    m_entries.erase(it);
    owned->handle.destroyHandle();
    tellClients(owned->clients);
}

FontManager& fontManager()
{
    // Called first so that a static object created by that call is older than the manager below
    // and, as statics are destroyed in reverse order, is still there when ~FontManager() destroys
    // its handles.
    contextManager();
    static FontManager manager;
    return manager;
}

} // namespace engine
