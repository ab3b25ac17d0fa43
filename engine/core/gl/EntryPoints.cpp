/*
 * Fills a table of GL entry points and records which versions and extensions the driver offers.
 * initialize first resolves the few functions needed to question the driver, then reads the
 * version, and unless the set is temporary goes on to the extension flags, the full load and debug
 * output. close stops debug output, clears the flags and resets the table. checkError and
 * clearError empty the driver's error queue with a bounded number of reads.
 */
#include "engine/core/gl/EntryPoints.h"

#include "engine/core/gl/EntryResolver.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/system/Logger.h"

#include <atomic>

namespace engine {

namespace {

// Indexed by GlVersion, so the order must follow that enumeration; the assertion below checks the
// length but not the order.
constexpr GlVersionNumber versionNumbers[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 0}, {2, 1},
                                              {3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2}};
static_assert(std::size(versionNumbers) == static_cast<size_t>(GlVersion::Count));

// The renderer is logged by the first initialisation of the run only.
std::atomic<bool> contextInformationPending { true };

// A GL error queue is drained with at most this many further reads, so that a driver that
// keeps reporting errors cannot hold the caller forever.
constexpr int maximumErrorReads = 7;

void ENGINE_GLAPI ignoreDebugMessage(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*, const void*)
{
}

void ENGINE_GLAPI logDebugMessage(GLuint, GLenum, GLenum, GLsizei length, const GLchar* message, void*)
{
    // Called from inside the driver: nothing may propagate out of here.
    try {
        if (length > 0 && message)
            globalLogger().logDebug(std::string(message, static_cast<size_t>(length)));
    } catch (...) {
    }
}

const char* errorText(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM:
        return "Invalid enum";
    case GL_INVALID_VALUE:
        return "Invalid value";
    case GL_INVALID_OPERATION:
        return "Invalid Operation";
    case GL_OUT_OF_MEMORY:
        return "Out of memory";
    default:
        return nullptr;
    }
}

} // namespace

void EntryPoints::initialize(const EntryResolver& resolver, bool temporary)
{
    globalLogger().logNotice("Getting OpenGL entry points and extension");
    readWindowsExtensions();
    // Resolved one by one because the version, information and extension queries below run before
    // load(), which a temporary set does not reach.
    getString = resolver.resolve(&GlFunctions::getString, "GetString");
    getStringi = resolver.resolve(&GlFunctions::getStringi, "GetStringi");
    getIntegerv = resolver.resolve(&GlFunctions::getIntegerv, "GetIntegerv");
    getError = resolver.resolve(&GlFunctions::getError, "GetError");
    readVersion();
    // exchange returns the old value in one atomic step, so of several initialisations just one
    // sees true.
    if (contextInformationPending.exchange(false))
        logContextInformation();
    if (!temporary) {
        const std::string list = glExtensionList();
        // A mask set by maskExtension before this call wins over the driver's list.
        for (int i = 0; i < static_cast<int>(GlExtension::Count); ++i)
            m_extensions[i] = !m_maskedExtensions[i] && containsExtension(list, extensionName(static_cast<GlExtension>(i)));
        load(resolver);
        if (m_debugMode)
            startDebugOutput();
    }
    m_initialized = true;
}

void EntryPoints::maskExtension(GlExtension extension)
{
    m_maskedExtensions[static_cast<int>(extension)] = true;
    m_extensions[static_cast<int>(extension)] = false;
}

void EntryPoints::close()
{
    // Has to come first, because it reads the extension flags and calls entry points that are
    // cleared below.
    if (m_debugMode)
        stopDebugOutput();
    m_version = {};
    m_versions.fill(false);
    m_extensions.fill(false);
    reset();
    m_initialized = false;
}

void EntryPoints::checkError()
{
    if (!m_initialized)
        return;
    GLenum error = GL_NO_ERROR;
    try {
        error = getError();
    } catch (...) {
        globalLogger().logFormat(LogLevel::Error, "OpenGL error - %s", "Exception in glGetError");
        return;
    }
    if (error == GL_NO_ERROR)
        return;
    try {
        // Keeps the first error and throws away up to 7 more, so that a later check does not
        // report leftovers.
        for (int i = 0; i < maximumErrorReads && getError() != GL_NO_ERROR; ++i) {
        }
    } catch (...) {
        // A failing read ends the draining; the first error is still reported below.
    }
    if (m_debugMode && has(GlExtension::ARB_debug_output))
        return;
    if (const char* text = errorText(error))
        globalLogger().logFormat(LogLevel::Error, "OpenGL error - %s", text);
}

void EntryPoints::clearError()
{
    // Unlike checkError, this lets an exception from getError reach the caller.
    for (int i = 0; i < maximumErrorReads && getError() != GL_NO_ERROR; ++i) {
    }
}

void EntryPoints::readVersion()
{
    m_version = parseGlVersion(driverString(GL_VERSION));
    // Version 1.0 is taken for granted, even when the version text was unreadable and parsed as
    // 0.0.
    m_versions[0] = true;
    // Versions are cumulative: a 3.2 driver sets each flag up to 3.2 and leaves 3.3 and later
    // false.
    for (size_t i = 1; i < m_versions.size(); ++i)
        m_versions[i] = m_version.atLeast(versionNumbers[i].major, versionNumbers[i].minor);
}

void EntryPoints::logContextInformation()
{
    Logger& log = globalLogger();
    log.logEmptyLine();
    log.logInfo("OpenGL rendering context information:");
    log.logFormat(LogLevel::Info, "Renderer     : %s", driverString(GL_RENDERER));
    log.logFormat(LogLevel::Info, "Vendor       : %s", driverString(GL_VENDOR));
    log.logFormat(LogLevel::Info, "Version      : %s", driverString(GL_VERSION));
    if (supports(GlVersion::V2_0))
        log.logFormat(LogLevel::Info, "GLSL version : %s", driverString(GL_SHADING_LANGUAGE_VERSION));
    else
        log.logWarning("GLSL version : not supported");
    log.logEmptyLine();
}

std::string EntryPoints::glExtensionList() const
{
    // Core profiles from 3.1 on reject the single-string query, and the indexed one exists since
    // 3.0.
    if (!supports(GlVersion::V3_0))
        return driverString(GL_EXTENSIONS);
    // Stays 0 if the driver does not answer, which gives an empty list.
    GLint count = 0;
    getIntegerv(GL_NUM_EXTENSIONS, &count);
    std::string list;
    for (GLint i = 0; i < count; ++i) {
        if (const GLubyte* name = getStringi(GL_EXTENSIONS, static_cast<GLuint>(i)))
            list += reinterpret_cast<const char*>(name);
        list += ' ';
    }
    return list;
}

void EntryPoints::startDebugOutput()
{
    if (has(GlExtension::ARB_debug_output)) {
        debugMessageCallback(&ignoreDebugMessage, nullptr);
        // A count of 0 with no filters selects all messages, and the id list is then not read.
        debugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, &m_debugIds, GL_TRUE);
        // Makes the driver call back inside the GL call concerned, on the same thread.
        enable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    } else if (has(GlExtension::AMDX_debug_output)) {
        debugMessageCallbackAMDX(&logDebugMessage, nullptr);
        debugMessageEnableAMDX(0, 0, 0, &m_debugIds, GL_TRUE);
    } else {
        // With neither extension, debug mode is dropped, so close() will not try to stop output
        // that was not started.
        m_debugMode = false;
    }
}

void EntryPoints::stopDebugOutput()
{
    if (has(GlExtension::ARB_debug_output)) {
        debugMessageCallback(nullptr, nullptr);
        debugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, &m_debugIds, GL_FALSE);
    } else if (has(GlExtension::AMDX_debug_output)) {
        debugMessageCallbackAMDX(nullptr, nullptr);
        debugMessageEnableAMDX(0, 0, 0, &m_debugIds, GL_FALSE);
    }
}

const char* EntryPoints::driverString(GLenum name) const
{
    // A driver may answer null (no current context, unknown name); that reads as empty.
    const GLubyte* text = getString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

#ifndef _WIN32
void EntryPoints::readWindowsExtensions()
{
    // There is no WGL here: every WGL flag stays false.
}
#endif

} // namespace engine
