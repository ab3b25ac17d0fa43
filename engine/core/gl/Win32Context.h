#pragma once
// The rendering context on Windows (WGL). It turns the context's wishes into a pixel format
// of a window's device context (through the pixel-format extension when the driver offers it,
// relaxing a refused request step by step, else the classic way), creates the WGL context
// (the attribute-list way when the driver offers it and hardware is wanted), makes it
// current, swaps, shares lists with other WGL contexts and makes off-screen contexts on
// pbuffers. A context made for a window is watched: destroying an ancestor window destroys
// it first.
//
// Frames reach a window in one of two ways. Directly: the context draws into the window and
// swaps. Through GDI, where GL drawn into the window would not show (a child window on a
// host that does not compose GL into child windows): the context draws into a hidden
// top-level window of its own, and each swap reads the frame back and draws it into the
// window with GDI. The way is chosen at creation (presentation()).
//
// User-interface thread only.

#include "engine/core/gl/Context.h"
#include "engine/core/gl/PixelFormatAttributes.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace engine {

enum class Presentation { Automatic, Direct, ThroughGdi };

// One frame read back from a context: 32-bit BGRA pixels, rows from the bottom one up.
struct FramePixels {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> bgra;
};

class Win32Context : public Context {
public:
    Win32Context();
    ~Win32Context() override;

    bool isValid() const override { return m_rc != nullptr; }
    // Shows the frame: swaps a double-buffered context's buffers (per layer plane), or draws
    // the read-back frame into the window through GDI. Reads the frame back first when asked
    // to (captureNextFrame) or when presenting through GDI.
    void swapBuffers() override;
    DeviceHandle renderOutputDevice() const override { return m_dc; }

    // How frames are to reach the window; read when the context is created.
    Presentation presentationWish() const { return m_presentationWish; }
    void setPresentationWish(Presentation wish);
    // How they do reach it: Direct or ThroughGdi once created.
    Presentation presentation() const { return m_presentation; }

    // The next swap reads the frame back before swapping and keeps it as lastFrame().
    void captureNextFrame() { m_captureNext = true; }
    // The last frame read back; empty when none was.
    const FramePixels& lastFrame() const { return m_lastFrame; }

    HGLRC handle() const { return m_rc; }
    HANDLE pbuffer() const { return m_pbuffer; }
    // The attribute list of the last pixel-format choice.
    const AttributeList& formatAttributes() const { return m_iAttribs; }

protected:
    void doCreateContext(DeviceHandle device) override;
    void doCreateMemoryContext(DeviceHandle device, int width, int height, int bufferCount) override;
    bool doShareLists(Context& other) override;
    void doDestroyContext() override;
    void doActivate() override;
    void doDeactivate() override;

    // The classic way (wglCreateContext, or wglCreateLayerContext for a layer plane).
    virtual void createOldContext(HDC dc);
    // The attribute-list way.
    virtual void createNewContext(HDC dc);

private:
    // A temporary classic context on a hidden helper window, current while the object lives:
    // it reads the driver's pixel-format and pbuffer functions before the real context exists.
    class TemporaryContext {
    public:
        explicit TemporaryContext(Win32Context& owner);
        ~TemporaryContext();
        TemporaryContext(const TemporaryContext&) = delete;
        TemporaryContext& operator=(const TemporaryContext&) = delete;
        HDC dc() const { return m_dc; }

    private:
        void close();

        Win32Context& m_owner;
        HWND m_window;
        HDC m_dc;
    };

    struct PbufferParts {
        HANDLE pbuffer { nullptr };
        HDC dc { nullptr };
        HGLRC rc { nullptr };
    };

    void createTemporaryContext(HDC dc);
    // A pbuffer of the context's wishes with its device and rendering contexts.
    PbufferParts makePbuffer(int width, int height, int bufferCount);
    void releaseTemporaryContext();
    void choosePixelFormatByAttributes(HDC dc);
    void setClassicPixelFormat(HDC dc, bool memoryDc);
    FormatRequest formatRequest(int bufferCount);
    FormatChooser chooserFor(HDC dc);
    std::vector<int> contextAttributes();
    void applyMultisampleHint(bool fastestAllowed);
    void shareWithPartner();
    void startGdiPresentation(HWND window);
    void growPresentationSurface();
    SIZE frameSize() const;
    void readFrame();
    void presentFrame();

    HDC m_dc { nullptr };
    HGLRC m_rc { nullptr };
    Win32Context* m_shareContext { nullptr };
    HANDLE m_pbuffer { nullptr };
    SIZE m_pbufferSize {};
    AttributeList m_iAttribs;
    bool m_legacyContextsOnly { false };
    bool m_swapBufferSupported { false };
    int m_pixelFormat { 0 };

    Presentation m_presentationWish { Presentation::Automatic };
    Presentation m_presentation { Presentation::Automatic };
    // Through GDI: the window shown and its device context, and the hidden window GL draws to.
    HWND m_presentWindow { nullptr };
    HDC m_presentDc { nullptr };
    HWND m_surfaceWindow { nullptr };
    SIZE m_surfaceSize {};
    bool m_captureNext { false };
    FramePixels m_lastFrame;
};

// Whether GL drawn into the window shows on screen. It does for top-level windows; for a
// child window, not on a host that draws GL into child windows off screen (Wine).
bool directPresentationShows(HWND window);

// Registers the WGL context as the class the context manager makes; safe to call again.
void registerWin32ContextClass();

// A hidden window of the engine's utility class, for a temporary context's device.
HWND createHelperWindow();

} // namespace engine
