#pragma once

#include "engine/core/gl/DriverStrings.h"
#include "engine/core/gl/GlFeatures.h"
#include "engine/core/gl/GlFunctions.h"

#ifdef _WIN32
#include "engine/core/gl/WglFunctions.h"
// The engine's draw state enumeration shares its name with a macro of the Windows headers.
#undef DrawState
#endif

#include <array>
#include <string>

namespace engine {

class EntryResolver;

// The GL entry points, version and extension flags of one rendering context. Each context owns
// one set and fills it once its platform context is current; every GL call of the engine goes
// through the set of the current context (see CurrentGl.h).
//
// A new set has every flag false and every entry null and must not be called through. After
// initialize() or close() every GL entry is callable: the driver's function, or a stub that
// raises the silent abort. close() turns every GL entry into that stub, so a call made after the
// context is gone ends the operation quietly instead of reaching a dead driver.
class EntryPoints : public GlFunctions {
public:
    EntryPoints() = default;
    EntryPoints(const EntryPoints&) = delete;
    EntryPoints& operator=(const EntryPoints&) = delete;

    // Fills the set from the context current on this thread. A temporary fill (for a context
    // that exists only to query pixel formats) reads the WGL part, the version and the four
    // base entries getString, getStringi, getIntegerv and getError, and nothing else.
    void initialize(const EntryResolver& resolver, bool temporary = false);
#ifdef _WIN32
    // Looks functions up through wglGetProcAddress and the loaded GL library.
    void initialize(bool temporary = false);
#endif
    // Turns debug output off if it was on, clears every GL flag and stubs every GL entry.
    // The WGL flags and entries and the debug mode keep their values.
    void close();

    // Reads the GL error state: drains the queue and logs the first error. Never raises.
    void checkError();
    // Empties the GL error queue.
    void clearError();

    bool isInitialized() const { return m_initialized; }
    bool debugMode() const { return m_debugMode; }
    // Asks for debug output at the next initialize(); set by contexts created with debugging.
    void setDebugMode(bool debugMode) { m_debugMode = debugMode; }

    GlVersionNumber version() const { return m_version; }
    bool supports(GlVersion version) const { return m_versions[static_cast<int>(version)]; }
    bool has(GlExtension extension) const { return m_extensions[static_cast<int>(extension)]; }
    bool has(WglExtension extension) const { return m_wglExtensions[static_cast<int>(extension)]; }
    // For tests: the extension reads as absent from now on, whatever the driver offers, so that
    // the path taken without it (power-of-two textures, RGB instead of BGR uploads, mipmaps
    // built on the CPU, bind-to-edit) can be tested on a driver that has it.
    void maskExtension(GlExtension extension);

#ifdef _WIN32
    // The WGL extension functions; null where the driver lacks them.
    WglFunctions wgl;
#endif

private:
    void readWindowsExtensions();
    void readVersion();
    void logContextInformation();
    std::string glExtensionList() const;
    void startDebugOutput();
    void stopDebugOutput();
    const char* driverString(GLenum name) const;

    bool m_initialized { false };
    bool m_debugMode { false };
    GLuint m_debugIds { 0 };
    GlVersionNumber m_version;
    std::array<bool, static_cast<int>(GlVersion::Count)> m_versions {};
    std::array<bool, static_cast<int>(GlExtension::Count)> m_extensions {};
    std::array<bool, static_cast<int>(GlExtension::Count)> m_maskedExtensions {};
    std::array<bool, static_cast<int>(WglExtension::Count)> m_wglExtensions {};
};

} // namespace engine
