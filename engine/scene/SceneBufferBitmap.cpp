// Rendering the buffer's scene into a bitmap through a context of its own on the bitmap's
// memory device, and saving such a picture to a file (Windows only).

#include "engine/scene/SceneBuffer.h"

#include "engine/core/ContextWatch.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/Color.h"
#include "engine/core/objects/OwnerWatch.h"
#include "engine/core/system/PlatformHelpers.h"
#include "engine/scene/ScopedFlag.h"
#include "engine/scene/UserPrompts.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/Format.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <windows.h>

#include <algorithm>

namespace engine {

void SceneBuffer::renderToBitmap(tk::Bitmap& bitmap, int dpi)
{
    if (m_rendering)
        throw tk::AssertionFailed("Already rendering", __FILE__, __LINE__);
    // GL draws into 32-bit bitmaps only on some hosts (on others a 24-bit one takes the
    // clear colour, with red and blue swapped, and nothing drawn): another format is drawn
    // into a 32-bit copy first.
    if (bitmap.pixelFormat() != tk::PixelFormat::Bit32) {
        tk::Bitmap drawn(bitmap.width(), bitmap.height(), tk::PixelFormat::Bit32);
        renderToBitmap(drawn, dpi);
        const tk::Rect whole { 0, 0, bitmap.width(), bitmap.height() };
        bitmap.canvas().copyRect(whole, drawn.canvas(), whole);
        GdiFlush();
        return;
    }
    // A handler of the frame may delete the viewer and this buffer with it (both contexts
    // too): then the print ends without touching either.
    const OwnerWatch owner(this->owner());
    {
        ScopedFlag rendering(m_rendering);
        // The buffer's own context is set aside and comes back whatever happens, unless the
        // buffer went: then it goes as well. A handler of the print may have the viewer let its
        // context go (it remakes its window for another pixel format or another parent): the
        // context set aside belonged to the window let go, and went with it; what the viewer
        // made since stays.
        struct SetAside {
            std::unique_ptr<Context>& slot;
            std::unique_ptr<Context>& aside;
            Viewport& viewPort;
            Viewport savedViewPort;
            const OwnerWatch& owner;
            ~SetAside()
            {
                if (owner.gone())
                    return;
                if (aside)
                    slot = std::move(aside);
                if (slot)
                    viewPort = savedViewPort;
            }
        } setAside { m_renderingContext, m_setAsideContext, m_viewPort, m_viewPort, owner };
        m_setAsideContext = std::move(m_renderingContext);

        std::unique_ptr<Context> context = contextManager().createContext();
        if (!context)
            throw tk::Exception("Failed to create RenderingContext.");
        copyOptionsToContext(*context);
        if (owner.gone()) {
            rendering.forget();
            return;
        }
        // The handler that prepared the print's context may have had the viewer remake its own:
        // the new one is set aside in place of the one that went.
        if (m_renderingContext)
            m_setAsideContext = std::move(m_renderingContext);
        context->setOptions({});
        context->setColorBits(std::max(pixelFormatToColorBits(bitmap.pixelFormat()), 8));
        context->setAntiAliasing(AntiAliasing::None);
        context->createContext(bitmap.canvas().handle());
        m_renderingContext = std::move(context);
        Context& ctx = *m_renderingContext;
        const ContextWatch drawing(this->owner(), &ctx.lifetime());
        ctx.activate();
        bool drawn = false;
        try {
            applyFrameStates();
            ctx.glStates().blending().setColorClearValue(colorToVector(m_backgroundColor, 1));
            m_viewPort = Viewport { 0, 0, bitmap.width(), bitmap.height() };
            ctx.glStates().rasterization().setViewPort(Vector4i { 0, 0, bitmap.width(), bitmap.height() });
            clearBuffers();
            m_renderDpi = dpi != 0 ? dpi : screenDpi();
            drawn = renderFramePass(m_viewPort, m_renderDpi, nullptr, DrawState::Printing, drawing);
            if (drawn)
                ctx.gl().finish();
        } catch (...) {
            if (drawing.viewerGone()) {
                rendering.forget();
                throw;
            }
            if (!drawing.contextGone()) {
                ctx.deactivate();
                m_renderingContext.reset();
            }
            throw;
        }
        if (!drawn) {
            if (drawing.viewerGone())
                rendering.forget();
            return;
        }
        ctx.deactivate();
        m_renderingContext.reset();
        GdiFlush();
    }
    if (ownerAllowsEvents())
        afterRender(this);
}

bool SceneBuffer::renderToFile(const std::wstring& fileName, int dpi)
{
    if (m_rendering)
        throw tk::AssertionFailed("Already rendering", __FILE__, __LINE__);
    tk::Bitmap bitmap(std::max(m_viewPort.width, 1), std::max(m_viewPort.height, 1), tk::PixelFormat::Bit24);
    return renderAndSave(bitmap, dpi, fileName);
}

bool SceneBuffer::renderToFile(const std::wstring& fileName, int bitmapWidth, int bitmapHeight)
{
    if (m_rendering)
        throw tk::AssertionFailed("Already rendering", __FILE__, __LINE__);
    tk::Bitmap bitmap(std::max(bitmapWidth, 1), std::max(bitmapHeight, 1), tk::PixelFormat::Bit24);
    const int dpi = std::max(bitmapWidth, 1) * screenDpi() / std::max(m_viewPort.width, 1);
    return renderAndSave(bitmap, dpi, fileName);
}

bool SceneBuffer::renderAndSave(tk::Bitmap& bitmap, int dpi, const std::wstring& fileName)
{
    // A handler of the frame, or of the file name question (or what ran while the dialog asked),
    // may delete the viewer and this buffer with it: nothing is saved then.
    const OwnerWatch owner(this->owner());
    renderToBitmap(bitmap, dpi);
    if (owner.gone())
        return false;
    std::wstring chosenName = fileName;
    if (chosenName.empty()) {
        const bool chosen = askFileName ? askFileName(chosenName) : askPictureFileName(chosenName, L"");
        if (owner.gone() || !chosen || chosenName.empty())
            return false;
    }
    const std::string name = tk::fromWide(chosenName);
    if (tk::fileExists(name)) {
        // The answer counts even where its handler deleted the viewer: saving the picture drawn
        // needs no more of the buffer.
        const std::wstring question = tk::toWide(tk::format("Overwrite file %s?", { name }));
        if (!(confirmOverwrite ? confirmOverwrite(question) : confirmYesNo(question)))
            return false;
    }
    bitmap.saveToFile(name);
    return true;
}

} // namespace engine
