/*
 * Implements a rendering context on WGL, for a window or memory DC and for an off-screen pbuffer.
 * Creating one picks a pixel format, first by attribute lists and then by the classic descriptor,
 * makes the GL context and readies the entry points. The attribute and pbuffer functions need a
 * current context to be looked up, so a temporary one on a helper window is created first, and it
 * borrows the same m_rc and m_dc fields. A window can be drawn directly or through GDI: then GL
 * renders to a hidden surface window and swapBuffers copies each frame to the real one.
 */
#include "engine/core/gl/Win32Context.h"

#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/GlLibrary.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/gl/WindowWatchList.h"
#include "engine/core/system/Logger.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {

namespace {

constexpr int contextMajorVersion = 0x2091;
constexpr int contextMinorVersion = 0x2092;
constexpr int contextLayerPlane = 0x2093;
constexpr int contextFlags = 0x2094;
constexpr int contextDebugBit = 0x0001;
constexpr int contextEs2Flags = 0x0004;

constexpr const wchar_t* helperClassName = L"GL3DUtilWindow";
constexpr const wchar_t* surfaceClassName = L"GL3DSurfaceWindow";

Logger& log()
{
    return globalLogger();
}

// "<text>: <code in hex>, <system message>" of the last OS error.
std::string lastErrorText(const char* format)
{
    // The format must take the code as %X and then the message as %s, in that order. Text beyond
    // 511 characters is cut off.
    const std::uint32_t code = tk::lastSystemError();
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(code), tk::systemErrorMessage(code).c_str());
    return buffer;
}

[[noreturn]] void raiseLastOsError(const std::string& what)
{
    const std::uint32_t code = tk::lastSystemError();
    throw tk::OsError(what + ": " + tk::systemErrorMessage(code), code);
}

bool isMemoryOrMetafile(HDC dc)
{
    const DWORD type = GetObjectType(dc);
    if (type == 0)
        raiseLastOsError("Cannot read the device context's type");
    return type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
}

int layerIndex(ContextLayer layer)
{
    return static_cast<int>(layer);
}

// The tables below are indexed by layerIndex, from the second underlay at 0 through the main plane
// at 2 to the second overlay at 4. They must keep the order of ContextLayer: index 0 gives plane
// -2 and WGL_SWAP_UNDERLAY2, index 3 gives plane 1 and WGL_SWAP_OVERLAY1.
constexpr BYTE underlayPlane = static_cast<BYTE>(PFD_UNDERLAY_PLANE);
constexpr std::array<BYTE, 5> layerTypes { underlayPlane, underlayPlane, PFD_MAIN_PLANE, PFD_OVERLAY_PLANE,
    PFD_OVERLAY_PLANE };
constexpr std::array<BYTE, 5> layerReserved { 0x20, 0x10, 0, 1, 2 };
constexpr std::array<int, 5> layerPlanes { -2, -1, 0, 1, 2 };
constexpr std::array<UINT, 5> layerSwapPlanes { WGL_SWAP_UNDERLAY2, WGL_SWAP_UNDERLAY1, WGL_SWAP_MAIN_PLANE,
    WGL_SWAP_OVERLAY1, WGL_SWAP_OVERLAY2 };
// A pbuffer with n buffers draws to the first n entries, so n must not exceed 4.
constexpr std::array<GLenum, 4> pbufferDrawBuffers { GL_FRONT_LEFT, GL_AUX0, GL_AUX1, GL_AUX2 };

bool isHighQuality(AntiAliasing level)
{
    return level == AntiAliasing::X2HQ || level == AntiAliasing::X4HQ || level == AntiAliasing::Csa8xHQ
        || level == AntiAliasing::Csa16xHQ;
}

bool isFastLevel(AntiAliasing level)
{
    return level == AntiAliasing::X2 || level == AntiAliasing::X4 || level == AntiAliasing::Csa8x
        || level == AntiAliasing::Csa16x;
}

// The class is registered on first use and stays registered, so its style is the one of the first
// call. The window is a popup without WS_VISIBLE and stays hidden until shown; the caller has to
// destroy it.
HWND createWindowOfClass(const wchar_t* className, UINT classStyle, int width, int height)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW existing {};
    if (!GetClassInfoW(instance, className, &existing)) {
        WNDCLASSW windowClass {};
        windowClass.style = classStyle;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
    }
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
        instance, nullptr);
    if (!window)
        raiseLastOsError("Cannot create a helper window");
    return window;
}

// Where the host draws GL into child windows off screen: under Wine, whose ntdll exports
// its version function.
bool hostHidesChildWindowGl()
{
    static const bool hides = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return hides;
}

// Where one class derives from another, the derived one has to be tested first, or it would be
// reported under its base's name.
std::string exceptionClassName(const std::exception& error)
{
    if (dynamic_cast<const tk::OsError*>(&error))
        return "OsError";
    if (dynamic_cast<const PBufferError*>(&error))
        return "PBufferError";
    if (dynamic_cast<const ContextError*>(&error))
        return "ContextError";
    if (dynamic_cast<const tk::Exception*>(&error))
        return "Exception";
    return "std::exception";
}

} // namespace

HWND createHelperWindow()
{
    return createWindowOfClass(helperClassName, 0, 0, 0);
}

// Only a child window on a host that hides child GL gives false. A null window and a top-level
// window give true without asking the host.
bool directPresentationShows(HWND window)
{
    if (!window || !(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        return true;
    return !hostHidesChildWindowGl();
}

void registerWin32ContextClass()
{
    // The static's initializer runs once, so calling this again does not add the class twice.
    static const bool registered = [] {
        contextManager().addContextClass([] { return std::make_unique<Win32Context>(); });
        return true;
    }();
    (void)registered;
}

Win32Context::Win32Context() = default;

Win32Context::~Win32Context()
{
    // Done here because an override in this class can no longer be reached once a base destructor
    // runs. The forget below also drops a watch when there was no valid context to destroy.
    if (isValid())
        destroyContext();
    windowWatchList().forget(this);
}

void Win32Context::setPresentationWish(Presentation wish)
{
    if (active())
        throw ContextError("Cannot alter an active context");
    m_presentationWish = wish;
}

FormatRequest Win32Context::formatRequest(int bufferCount)
{
    FormatRequest request;
    request.colorBits = colorBits();
    request.alphaBits = alphaBits();
    request.depthBits = depthBits();
    request.stencilBits = stencilBits();
    request.accumBits = accumBits();
    request.auxBuffers = auxBuffers();
    request.antiAliasing = antiAliasing();
    request.acceleration = acceleration();
    request.bufferCount = bufferCount;
    // These answers come from the extensions loaded by a temporary context, so call this while one
    // is alive.
    request.multisampleSupported = gl().has(WglExtension::ARB_multisample);
    request.atiFloatSupported = gl().has(WglExtension::ATI_pixel_format_float);
    return request;
}

FormatChooser Win32Context::chooserFor(HDC dc)
{
    // The function keeps this and dc, so it must not outlive either of them.
    return [this, dc](const AttributeList& list) {
        std::vector<int> formats(32);
        UINT count = 0;
        const float noFloats[] { 0.0f };
        auto choose = gl().wgl.choosePixelFormatARB;
        if (!choose || !choose(dc, list.data(), noFloats, static_cast<UINT>(formats.size()), formats.data(), &count))
            count = 0;
        // The driver may report more matches than fit: with 40 matches and room for 32, 32 are
        // kept. A failed call or a missing entry point gives an empty list.
        formats.resize(std::min<std::size_t>(count, formats.size()));
        return formats;
    };
}

void Win32Context::createTemporaryContext(HDC dc)
{
    // The flag steers doCreateContext to its short path: no window watch, no attribute choice, no
    // GDI surface, no sharing. It has to be reset on failure too, or the real context would be
    // made the same way.
    m_legacyContextsOnly = true;
    try {
        doCreateContext(dc);
    } catch (const std::exception& error) {
        m_legacyContextsOnly = false;
        throw ContextError("Unable to create legacy context\r\n" + exceptionClassName(error) + ": " + error.what());
    }
    m_legacyContextsOnly = false;
}

Win32Context::TemporaryContext::TemporaryContext(Win32Context& owner)
    : m_owner(owner), m_window(createHelperWindow()), m_dc(GetDC(m_window))
{
    try {
        m_owner.createTemporaryContext(m_dc);
        m_owner.gl().clearError();
    } catch (...) {
        // A destructor does not run for an object whose constructor threw, so the cleanup is
        // called by hand.
        close();
        throw;
    }
}

Win32Context::TemporaryContext::~TemporaryContext()
{
    close();
}

void Win32Context::TemporaryContext::close()
{
    // The context goes before its DC, and the DC before the window it belongs to.
    m_owner.releaseTemporaryContext();
    ReleaseDC(m_window, m_dc);
    DestroyWindow(m_window);
}

void Win32Context::releaseTemporaryContext()
{
    wglMakeCurrent(nullptr, nullptr);
    if (m_rc && !wglDeleteContext(m_rc))
        log().logError("Delete context failed");
    log().logInfo("Temporary rendering context destroyed");
    // The temporary context used the owner's own fields; they must be empty again before the real
    // handles are stored.
    m_rc = nullptr;
    m_dc = nullptr;
}

void Win32Context::startGdiPresentation(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    // An empty client area of 0 x 0 gives a surface of 1 x 1.
    m_surfaceSize = { std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1) };
    m_surfaceWindow = createWindowOfClass(surfaceClassName, CS_OWNDC, m_surfaceSize.cx, m_surfaceSize.cy);
    m_presentWindow = window;
}

// Can run nested: the outer call makes the real context, and choosePixelFormatByAttributes enters
// it again through TemporaryContext with m_legacyContextsOnly set. The inner call must leave the
// window watch, the presentation fields and the surface of the outer one alone, which is why those
// steps test the flag.
void Win32Context::doCreateContext(DeviceHandle device)
{
    const HDC windowDc = static_cast<HDC>(device);
    const bool memoryDc = isMemoryOrMetafile(windowDc);
    HDC dc = windowDc;
    if (!m_legacyContextsOnly) {
        const HWND window = WindowFromDC(windowDc);
        // The callback holds this, so the watch has to be dropped with forget before the object
        // goes away.
        if (window && IsWindow(window))
            windowWatchList().watch(window, this, [this] {
                if (isValid())
                    destroyContext();
            });
        m_presentation = Presentation::Direct;
        if (window && !memoryDc) {
            // An Automatic wish for a child window under Wine goes through GDI; the same window on
            // Windows is drawn directly.
            const bool gdi = m_presentationWish == Presentation::ThroughGdi
                || (m_presentationWish == Presentation::Automatic && !directPresentationShows(window));
            if (gdi) {
                startGdiPresentation(window);
                // The caller's DC becomes the target of the copied frames, while GL gets the DC of
                // the hidden surface.
                m_presentDc = windowDc;
                dc = GetDC(m_surfaceWindow);
                m_presentation = Presentation::ThroughGdi;
            }
        }
    }
    try {
        if (!loadOpenGlLibraries())
            raiseLastOsError("Cannot load the OpenGL libraries");

        // 0 means that no format is chosen yet and lets setClassicPixelFormat search for one.
        m_pixelFormat = 0;
        if (!isMesaImplementation() && !m_legacyContextsOnly && !memoryDc)
            choosePixelFormatByAttributes(dc);
        setClassicPixelFormat(dc, memoryDc);

        // PFD_GENERIC_FORMAT marks a format of the GDI software implementation. Recording Software
        // here also sends the code below to createOldContext, since createNewContext is kept for
        // hardware.
        if (!m_legacyContextsOnly && acceleration() == ContextAcceleration::Hardware) {
            PIXELFORMATDESCRIPTOR chosen {};
            DescribePixelFormat(dc, m_pixelFormat, sizeof(chosen), &chosen);
            if (chosen.dwFlags & PFD_GENERIC_FORMAT) {
                setAcceleration(ContextAcceleration::Software);
                log().logWarning("Unable to create rendering context with hardware acceleration - down to software");
            }
        }
        if (!m_legacyContextsOnly && gl().has(WglExtension::ARB_create_context)
            && acceleration() == ContextAcceleration::Hardware)
            createNewContext(dc);
        else
            createOldContext(dc);
    } catch (...) {
        // Only the outer call cleans up here: a failed temporary context is deleted by
        // TemporaryContext::close, and the surface window and the watch belong to the outer call.
        if (!m_legacyContextsOnly) {
            if (m_rc) {
                wglMakeCurrent(nullptr, nullptr);
                wglDeleteContext(m_rc);
                m_rc = nullptr;
            }
            m_dc = nullptr;
            windowWatchList().forget(this);
            if (m_surfaceWindow) {
                DestroyWindow(m_surfaceWindow);
                m_surfaceWindow = nullptr;
            }
            m_presentWindow = nullptr;
            m_presentDc = nullptr;
        }
        throw;
    }
}

void Win32Context::choosePixelFormatByAttributes(HDC dc)
{
    // Stays alive to the end of the function: the extension flags and the WGL entry points used
    // below come from it. Its destructor clears m_rc and m_dc before the real context is made.
    const TemporaryContext temporary(*this);
    if (!gl().has(WglExtension::ARB_pixel_format))
        return;
    m_iAttribs.clear();
    m_iAttribs.add(wglattr::DrawToWindow, 1);
    m_iAttribs.add(wglattr::Stereo, options().contains(ContextOption::Stereo) ? 1 : 0);
    m_iAttribs.add(wglattr::DoubleBuffer, options().contains(ContextOption::DoubleBuffered) ? 1 : 0);
    const FormatRequest request = formatRequest(1);
    const FormatChoice choice = chooseFormats(m_iAttribs, request, chooserFor(dc));
    // The search may settle for another level than the one asked for; storing it makes the test
    // below and the multisample hint follow what was obtained.
    if (request.multisampleSupported && request.antiAliasing != AntiAliasing::Default)
        setAntiAliasing(choice.antiAliasing);
    if (choice.formats.empty())
        return;
    int format = choice.formats.front();
    if (request.multisampleSupported && antiAliasing() <= AntiAliasing::None) {
        // The first format without sample buffers (the last one looked at when all have them).
        const int key = wglattr::SampleBuffers;
        // With candidates 7, 9 and 12, where 7 has sample buffers and 9 has none, the loop stops
        // at 9.
        for (int candidate : choice.formats) {
            int sampleBuffers = 0;
            format = candidate;
            if (gl().wgl.getPixelFormatAttribivARB
                && gl().wgl.getPixelFormatAttribivARB(dc, candidate, 0, 1, &key, &sampleBuffers) && sampleBuffers == 0)
                break;
        }
    }
    // Windows lets a window's pixel format be set only once, so a format already in place is not
    // set again.
    if (GetPixelFormat(dc) != format) {
        PIXELFORMATDESCRIPTOR descriptor {};
        DescribePixelFormat(dc, format, sizeof(descriptor), &descriptor);
        if (!SetPixelFormat(dc, format, &descriptor))
            raiseLastOsError("Cannot set the pixel format");
    }
    m_pixelFormat = format;
}

// With m_pixelFormat already set, by the attribute choice or by the temporary context's own pass,
// this skips the search and only applies and describes that format.
void Win32Context::setClassicPixelFormat(HDC dc, bool memoryDc)
{
    PIXELFORMATDESCRIPTOR descriptor {};
    descriptor.nSize = sizeof(descriptor);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_SUPPORT_OPENGL | (memoryDc ? PFD_DRAW_TO_BITMAP : PFD_DRAW_TO_WINDOW);
    if (options().contains(ContextOption::DoubleBuffered))
        descriptor.dwFlags |= PFD_DOUBLEBUFFER;
    if (options().contains(ContextOption::Stereo))
        descriptor.dwFlags |= PFD_STEREO;
    if (layer() != ContextLayer::MainPlane)
        descriptor.dwFlags |= PFD_SWAP_LAYER_BUFFERS;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = static_cast<BYTE>(colorBits());
    descriptor.cAlphaBits = static_cast<BYTE>(alphaBits());
    descriptor.cDepthBits = static_cast<BYTE>(depthBits());
    descriptor.cStencilBits = static_cast<BYTE>(stencilBits());
    descriptor.cAccumBits = static_cast<BYTE>(accumBits());
    descriptor.cAuxBuffers = static_cast<BYTE>(auxBuffers());
    descriptor.iLayerType = layerTypes[layerIndex(layer())];
    descriptor.bReserved = layerReserved[layerIndex(layer())];

    int format = m_pixelFormat;
    if (format == 0) {
        const auto isHardware = [&](int candidate) {
            PIXELFORMATDESCRIPTOR described {};
            return candidate != 0 && DescribePixelFormat(dc, candidate, sizeof(described), &described)
                && !(described.dwFlags & PFD_GENERIC_FORMAT);
        };
        format = ChoosePixelFormat(dc, &descriptor);
        int fallback = 0;
        // A software format for a window is kept only as a last resort. The search goes on with 16
        // depth bits and then also 16 color bits, accepting only hardware formats. If a request
        // for 32 color and 24 depth bits finds software formats alone, the first one found is used
        // in the end. A memory DC takes its first nonzero match as it is.
        if (!memoryDc && !isHardware(format)) {
            fallback = format;
            format = 0;
        }
        if (format == 0) {
            descriptor.cDepthBits = 16;
            format = ChoosePixelFormat(dc, &descriptor);
            if (!isHardware(format))
                format = 0;
        }
        if (format == 0) {
            descriptor.cColorBits = 16;
            format = ChoosePixelFormat(dc, &descriptor);
            if (!isHardware(format))
                format = memoryDc ? 0 : fallback;
        }
        if (format == 0)
            raiseLastOsError("No pixel format matches the request");
    }
    if (GetPixelFormat(dc) != format && !SetPixelFormat(dc, format, &descriptor))
        raiseLastOsError("Cannot set the pixel format");
    // Overwrites the request with what the format really has; the palette, swap and layer tests
    // below read these values.
    DescribePixelFormat(dc, format, sizeof(descriptor), &descriptor);
    m_pixelFormat = format;

    if (descriptor.dwFlags & PFD_NEED_PALETTE) {
        const int entries = 1 << descriptor.cColorBits;
        std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(entries));
        auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
        palette->palVersion = 0x300;
        palette->palNumEntries = static_cast<WORD>(entries);
        const auto component = [](int index, int shift, int bits) {
            // Scales a bit field to 0..255. With 3 bits at shift 0, index 5 gives 5 * 255 / 7 =
            // 182. A component of no bits has mask 0 and gives 0, without a division by zero.
            const int mask = (1 << bits) - 1;
            return static_cast<BYTE>(mask ? ((index >> shift) & mask) * 255 / mask : 0);
        };
        for (int i = 0; i < entries; ++i) {
            palette->palPalEntry[i].peRed = component(i, descriptor.cRedShift, descriptor.cRedBits);
            palette->palPalEntry[i].peGreen = component(i, descriptor.cGreenShift, descriptor.cGreenBits);
            palette->palPalEntry[i].peBlue = component(i, descriptor.cBlueShift, descriptor.cBlueBits);
            palette->palPalEntry[i].peFlags = 0;
        }
        HPALETTE handle = CreatePalette(palette);
        if (!handle)
            raiseLastOsError("Cannot create the palette");
        SelectPalette(dc, handle, FALSE);
        RealizePalette(dc);
    }

    m_swapBufferSupported = (descriptor.dwFlags & PFD_SWAP_LAYER_BUFFERS) != 0;
    // bReserved 0 means that the format has no overlay or underlay planes, so a context for such a
    // layer falls back to the main plane.
    if (descriptor.bReserved == 0 && layer() != ContextLayer::MainPlane && !active())
        setLayer(ContextLayer::MainPlane);
}

void Win32Context::createOldContext(HDC dc)
{
    HGLRC rc = nullptr;
    if (m_legacyContextsOnly || layer() == ContextLayer::MainPlane)
        rc = wglCreateContext(dc);
    else
        rc = wglCreateLayerContext(dc, layerPlanes[layerIndex(layer())]);
    if (!rc)
        raiseLastOsError("Cannot create the rendering context");
    // Stored before the activation, so that the cleanup after a failure finds the context and
    // deletes it.
    m_rc = rc;
    m_dc = dc;
    if (!wglMakeCurrent(dc, rc))
        throw ContextError(lastErrorText("Context activation failed: %X, %s"));
    if (m_legacyContextsOnly) {
        gl().initialize(true);
        log().logInfo("Temporary rendering context created");
        return;
    }
    // wglShareLists wants a receiving context with no objects of its own, so it comes straight
    // after creation.
    shareWithPartner();
    gl().setDebugMode(false);
    gl().initialize();
    makeGlCurrent();
    applyMultisampleHint(false);
    if (options().contains(ContextOption::Debug))
        log().logWarning("Driver not support creating of debug context");
    if (options().contains(ContextOption::OpenGlEs))
        log().logWarning("Driver not support creating of OpenGL ES 2.0 context");
}

// Has a side effect: a wanted debug context also switches gl() to debug mode, and createNewContext
// calls this ahead of gl().initialize(). A layer other than the main plane adds its plane number,
// such as -1 for the first underlay.
std::vector<int> Win32Context::contextAttributes()
{
    AttributeList list;
    if (options().contains(ContextOption::OpenGlEs)) {
        if (gl().has(WglExtension::EXT_create_context_es2_profile)) {
            list.add(contextMajorVersion, 2);
            list.add(contextMinorVersion, 0);
            list.add(contextFlags, contextEs2Flags);
        } else {
            log().logError("Driver not support creating of OpenGL ES 2.0 context");
        }
    }
    if (options().contains(ContextOption::Debug)) {
        list.add(contextFlags, contextDebugBit);
        gl().setDebugMode(true);
    }
    if (layer() != ContextLayer::MainPlane)
        list.add(contextLayerPlane, layerPlanes[layerIndex(layer())]);
    return list.values();
}

void Win32Context::createNewContext(HDC dc)
{
    // Its destructor turns matrix loading on at each way out of the function, a thrown error
    // included.
    struct LoadMatricesAtEnd {
        Transformation& transformation;
        ~LoadMatricesAtEnd() { transformation.setLoadMatricesEnabled(true); }
    } loadAtEnd { pipelineTransformation() };

    const std::vector<int> attributes = contextAttributes();
    auto create = gl().wgl.createContextAttribsARB;
    // Sharing is asked for at creation here, unlike in createOldContext. If it fails, m_rc stays
    // null and the next step makes an unshared context instead of giving up.
    if (m_shareContext && m_shareContext->m_rc) {
        m_rc = create(dc, m_shareContext->m_rc, attributes.data());
        if (!m_rc)
            log().logError("DoCreateContext - Failed to share contexts");
    }
    if (!m_rc) {
        m_rc = create(dc, nullptr, attributes.data());
        if (!m_rc) {
            log().logError(lastErrorText("Can not create backward compatible context: #%X, %s"));
            throw tk::Abort();
        }
    }
    m_dc = dc;
    if (!wglMakeCurrent(dc, m_rc)) {
        log().logError(lastErrorText("Context activation failed: %X, %s"));
        throw tk::Abort();
    }
    gl().initialize();
    makeGlCurrent();
    applyMultisampleHint(false);
}

void Win32Context::shareWithPartner()
{
    // A failure is only logged: the context stays usable, but without the partner's objects.
    if (m_shareContext && m_shareContext->m_rc && !wglShareLists(m_shareContext->m_rc, m_rc))
        log().logError("DoCreateContext - Failed to share contexts");
}

void Win32Context::applyMultisampleHint(bool fastestAllowed)
{
    if (!gl().has(GlExtension::NV_multisample_filter_hint))
        return;
    // X4HQ gives Nicest in either case. X4 gives Fastest for a pbuffer, which passes true, and
    // DontCare for a window, which passes false.
    HintType hint = HintType::DontCare;
    if (isHighQuality(antiAliasing()))
        hint = HintType::Nicest;
    else if (fastestAllowed && isFastLevel(antiAliasing()))
        hint = HintType::Fastest;
    glStates().rasterization().setMultisampleFilterHint(hint);
}

// Returns handles that the caller takes over. They are collected in a local structure and not in
// the members, because the temporary context occupies m_rc and m_dc until this function returns
// and then clears them.
Win32Context::PbufferParts Win32Context::makePbuffer(int width, int height, int bufferCount)
{
    const TemporaryContext temporary(*this);
    PbufferParts made;
    try {
        if (!gl().has(WglExtension::ARB_pixel_format) || !gl().has(WglExtension::ARB_pbuffer))
            throw PBufferError("WGL_ARB_pbuffer support required.");
        m_iAttribs.clear();
        m_iAttribs.add(wglattr::DrawToPbuffer, 1);
        const FormatChoice choice = chooseFormats(m_iAttribs, formatRequest(bufferCount), chooserFor(temporary.dc()));
        if (choice.formats.empty())
            throw PBufferError("Format not supported for pbuffer operation.");
        const int noAttributes[] { 0 };
        made.pbuffer = gl().wgl.createPbufferARB(temporary.dc(), choice.formats.front(), width, height, noAttributes);
        if (!made.pbuffer)
            throw PBufferError("Unabled to create pbuffer.");
        made.dc = gl().wgl.getPbufferDCARB(made.pbuffer);
        if (!made.dc)
            throw PBufferError("Unabled to create pbuffer's DC.");
        if (gl().has(WglExtension::ARB_create_context)) {
            const std::vector<int> attributes = contextAttributes();
            made.rc = gl().wgl.createContextAttribsARB(made.dc, nullptr, attributes.data());
            if (!made.rc)
                throw PBufferError("Unabled to create pbuffer's RC.");
        } else {
            made.rc = wglCreateContext(made.dc);
            if (!made.rc) {
                log().logError(lastErrorText("Can not create backward compatible context: #%X, %s"));
                throw tk::Abort();
            }
        }
        gl().checkError();
    } catch (...) {
        // The DC has to be released while its pbuffer still exists.
        if (made.dc && gl().wgl.releasePbufferDCARB)
            gl().wgl.releasePbufferDCARB(made.pbuffer, made.dc);
        if (made.pbuffer && gl().wgl.destroyPbufferARB)
            gl().wgl.destroyPbufferARB(made.pbuffer);
        throw;
    }
    return made;
}

void Win32Context::doCreateMemoryContext(DeviceHandle, int width, int height, int bufferCount)
{
    checkPBufferBufferCount(bufferCount);
    const PbufferParts made = makePbuffer(width, height, bufferCount);
    m_pbuffer = made.pbuffer;
    m_pbufferSize = { width, height };
    m_dc = made.dc;
    m_rc = made.rc;
    m_presentation = Presentation::Direct;

    PIXELFORMATDESCRIPTOR described {};
    if (DescribePixelFormat(m_dc, GetPixelFormat(m_dc), sizeof(described), &described)
        && (described.dwFlags & PFD_GENERIC_FORMAT) && acceleration() == ContextAcceleration::Hardware) {
        setAcceleration(ContextAcceleration::Software);
        log().logWarning("Unable to create rendering context with hardware acceleration - down to software");
    }

    // Initialization, hint, draw buffers and sharing work on the current context. Success and
    // failure both deactivate it again.
    activate();
    try {
        gl().initialize();
        applyMultisampleHint(true);
        if (bufferCount > 1)
            gl().drawBuffers(bufferCount, pbufferDrawBuffers.data());
        shareWithPartner();
    } catch (...) {
        deactivate();
        throw;
    }
    deactivate();
}

bool Win32Context::doShareLists(Context& other)
{
    auto* partner = dynamic_cast<Win32Context*>(&other);
    if (!partner)
        throw ContextError("Incompatible contexts");
    // Remembered even when the partner has no context yet, so that a later creation of this
    // context can share with it.
    m_shareContext = partner;
    if (!partner->m_rc)
        return false;
    return wglShareLists(partner->m_rc, m_rc) != FALSE;
}

void Win32Context::doDestroyContext()
{
    windowWatchList().forget(this);
    if (m_pbuffer) {
        if (gl().wgl.releasePbufferDCARB)
            gl().wgl.releasePbufferDCARB(m_pbuffer, m_dc);
        if (gl().wgl.destroyPbufferARB)
            gl().wgl.destroyPbufferARB(m_pbuffer);
        m_pbuffer = nullptr;
    }
    if (m_rc && !wglDeleteContext(m_rc))
        log().logError("Delete context failed");
    if (m_surfaceWindow) {
        // With a surface window, m_dc is the surface's DC and is released here. Otherwise the DC
        // of a window came from the caller and is left alone.
        ReleaseDC(m_surfaceWindow, m_dc);
        DestroyWindow(m_surfaceWindow);
        m_surfaceWindow = nullptr;
    }
    m_presentWindow = nullptr;
    m_presentDc = nullptr;
    m_rc = nullptr;
    m_dc = nullptr;
    m_shareContext = nullptr;
    m_presentation = Presentation::Automatic;
    m_lastFrame = {};
}

void Win32Context::growPresentationSurface()
{
    RECT client {};
    if (!m_surfaceWindow || !GetClientRect(m_presentWindow, &client))
        return;
    // The surface only grows, each side on its own: 800 x 600 with a client area of 640 x 700
    // becomes 800 x 700.
    if (client.right <= m_surfaceSize.cx && client.bottom <= m_surfaceSize.cy)
        return;
    m_surfaceSize = { std::max(m_surfaceSize.cx, client.right), std::max(m_surfaceSize.cy, client.bottom) };
    SetWindowPos(m_surfaceWindow, nullptr, 0, 0, m_surfaceSize.cx, m_surfaceSize.cy,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The driver takes the new size of a window's buffers at a swap.
    ::SwapBuffers(m_dc);
}

void Win32Context::doActivate()
{
    if (!wglMakeCurrent(m_dc, m_rc)) {
        log().logError(lastErrorText("Context activation failed: %X, %s"));
        throw tk::Abort();
    }
    if (!gl().isInitialized())
        gl().initialize();
    growPresentationSurface();
}

void Win32Context::doDeactivate()
{
    if (!wglMakeCurrent(nullptr, nullptr)) {
        log().logError("Context deactivation failed");
        throw tk::Abort();
    }
}

SIZE Win32Context::frameSize() const
{
    if (m_pbuffer)
        return m_pbufferSize;
    RECT client {};
    // Through GDI the size is that of the real window, not of the surface, which may be larger. A
    // DC without a window gives an empty size.
    const HWND window = m_presentWindow ? m_presentWindow : WindowFromDC(m_dc);
    if (!window || !GetClientRect(window, &client))
        return {};
    return { client.right, client.bottom };
}

void Win32Context::readFrame()
{
    const SIZE size = frameSize();
    m_lastFrame.width = std::max<LONG>(size.cx, 0);
    m_lastFrame.height = std::max<LONG>(size.cy, 0);
    // Four bytes per pixel: 800 x 600 takes 1,920,000. The zero fill leaves a black frame of the
    // right size if the context is not current and nothing can be read.
    m_lastFrame.bgra.assign(static_cast<std::size_t>(m_lastFrame.width) * m_lastFrame.height * 4, 0);
    if (m_lastFrame.bgra.empty() || wglGetCurrentContext() != m_rc)
        return;
    gl().readBuffer(options().contains(ContextOption::DoubleBuffered) ? GL_BACK : GL_FRONT);
    gl().readPixels(0, 0, m_lastFrame.width, m_lastFrame.height, GL_BGRA, GL_UNSIGNED_BYTE, m_lastFrame.bgra.data());
}

void Win32Context::presentFrame()
{
    if (m_lastFrame.bgra.empty())
        return;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_lastFrame.width;
    info.bmiHeader.biHeight = m_lastFrame.height; // bottom-up, as GL reads
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(m_presentDc, 0, 0, static_cast<DWORD>(m_lastFrame.width), static_cast<DWORD>(m_lastFrame.height),
        0, 0, 0, static_cast<UINT>(m_lastFrame.height), m_lastFrame.bgra.data(), &info, DIB_RGB_COLORS);
    // GDI batches drawing calls; flushing sends the frame out now and not when the batch fills up.
    GdiFlush();
}

void Win32Context::swapBuffers()
{
    if (!m_dc)
        return;
    const bool doubleBuffered = options().contains(ContextOption::DoubleBuffered);
    const bool throughGdi = m_presentation == Presentation::ThroughGdi;
    // The frame is read before the swap, because the back buffer's contents are undefined after
    // it. A capture request counts for one frame; GDI presentation reads each frame.
    if (m_captureNext || throughGdi)
        readFrame();
    m_captureNext = false;
    if (throughGdi) {
        presentFrame();
        if (doubleBuffered)
            ::SwapBuffers(m_dc);
        return;
    }
    if (!doubleBuffered)
        return;
    // Layer planes are swapped on their own only if the format reported PFD_SWAP_LAYER_BUFFERS;
    // otherwise SwapBuffers does the work.
    if (m_swapBufferSupported && layer() != ContextLayer::MainPlane)
        wglSwapLayerBuffers(m_dc, layerSwapPlanes[layerIndex(layer())]);
    else
        ::SwapBuffers(m_dc);
}

} // namespace engine
