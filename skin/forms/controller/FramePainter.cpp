#include "skin/forms/controller/FramePainter.h"

#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/mdi/ClientBackground.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameEffects.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/controller/SkinChangeRelay.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/graphics/WindowsVersion.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <vector>

namespace skin {

FramePainter::FramePainter(FormController& controller)
    : m_controller(controller)
{
}

std::wstring FramePainter::captionText() const
{
    HWND window = m_controller.form()->handle();
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    if (m_controller.mdiChildMaximized()) {
        tk::Form* child = m_controller.form()->activeMdiChild();
        if (child && child->handleAllocated())
            text += L" - [" + child->text() + L"]";
    }
    return text;
}

// The text is centred in the caption rectangle, between the system-menu button and the first
// button at the right, and cut with an ellipsis where it does not fit; the caption paint
// event draws instead when it is set.
bool FramePainter::paintCaptionText(tk::Canvas& canvas, const tk::Rect& caption, int captionHeight)
{
    const bool active = m_controller.isFormActive();
    canvas.font().assign(active ? m_controller.captionFont() : m_controller.inactiveCaptionFont());
    const int left = caption.left - defaultBorderWidth;
    const int room = caption.width();
    if (m_controller.onCaptionPaint) {
        const tk::ComponentWatch<FormController> alive(&m_controller);
        m_controller.onCaptionPaint(canvas, { left, 0, left + room, captionHeight }, active);
        return bool(alive);
    }
    std::wstring text = captionText();
    if (text.empty() || room <= 0)
        return true;
    text = fitTextToWidth(canvas, text, room);
    const tk::Size extent = canvas.textExtent(text);
    const int x = left + (room - extent.width) / 2;
    const int y = captionHeight / 2 - extent.height / 2;
    canvas.textRect({ left, 0, left + room, captionHeight }, x, y, text);
    return true;
}

void FramePainter::paint(HDC dc)
{
    tk::Form* form = m_controller.form();
    const FrameStyle style = m_controller.frameStyle();
    if (!form || style == FrameStyle::None)
        return;
    // Nothing while the store changes its skin: the frame follows once it is done.
    const SkinData* store = m_controller.skinData();
    if (m_controller.skinRelay().stopPainting() || (store && store->changeSkinDataProcess()))
        return;
    if (m_controller.skinSupport())
        paintSkin(dc);
    else
        paintDefault(dc);
}

void FramePainter::paintSkin(HDC dc)
{
    const tk::Size size = windowSize(m_controller.form());
    const tk::Size minimum = m_controller.placement().minimumSize();
    if (size.width < minimum.width || size.height < minimum.height)
        return;
    FrameObjectHost& objects = m_controller.objects();
    const SkinFrameLayout& layout = objects.arrangeSkin();
    std::vector<SkinObject*> list;
    for (const auto& object : objects.list())
        list.push_back(object.get());
    SkinFrameImages images;
    // A shown application menu draws its caption picture over the left of the top strip; else
    // under a ribbon the caption's Office background fills the strip within its outer pixel.
    const auto topExtras = [this, &objects](Bitmap& top) {
        FormRibbon& ribbon = m_controller.ribbon();
        if (objects.canDrawAppMenuCaption()) {
            ribbon.drawAppMenuCaption(top, { 0, 0, ribbon.appMenuItemWidth(), top.height() });
        } else if (objects.officeCaption()) {
            const CaptionObject& caption = *objects.findCaption();
            if (const Bitmap* picture = caption.picture())
                picture->draw(top, { 1, 1, top.width() - 1, top.height() }, caption.officeBgRect());
        }
    };
    if (!paintSkinFrameImages(images, *m_controller.skinData(), layout, size, m_controller.isFormActive(), list,
            topExtras))
        return;
    const int saved = SaveDC(dc);
    if (layout.client.height() > 0)
        ExcludeClipRect(dc, layout.client.left, layout.client.top, layout.client.right, layout.client.bottom);
    forEachStrip(images, size, [dc](const Bitmap& strip, tk::Point at) { strip.draw(dc, at.x, at.y); });
    RestoreDC(dc, saved);
}

void FramePainter::paintDefault(HDC dc)
{
    tk::Form* form = m_controller.form();
    const FrameStyle style = m_controller.frameStyle();
    const tk::Size size = windowSize(form);
    const int captionHeight = defaultCaptionHeight(style);
    FrameObjectHost& objects = m_controller.objects();
    const tk::Rect caption = objects.captionRect();
    if (size.width <= 2 * defaultBorderWidth)
        return;

    // The caption band, from the left border to the right one, in band coordinates.
    Bitmap band;
    band.setSize(size.width - 2 * defaultBorderWidth, captionHeight);
    tk::Canvas& canvas = band.canvas();
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, band.width(), band.height() });
    if (!paintCaptionText(canvas, caption, captionHeight))
        return;
    for (const auto& button : objects.list()) {
        if (button->isVisible())
            button->draw(band, true, -defaultBorderWidth, -defaultBorderWidth);
    }

    tk::Canvas target(dc);
    const int saved = SaveDC(dc);
    const tk::Rect client = defaultClientRect(size.width, size.height, style);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    band.draw(target, defaultBorderWidth, defaultBorderWidth);
    // Three one-pixel rings inwards: a dark outline and two in the face colour.
    const tk::Color rings[] = { tk::colors::DarkShadow3D, tk::colors::BtnFace, tk::colors::BtnFace };
    for (int i = 0; i < 3; ++i) {
        target.brush().setColor(rings[i]);
        target.frameRect({ i, i, size.width - i, size.height - i });
    }
    target.setHandle(nullptr);
    RestoreDC(dc, saved);
}

bool FramePainter::update()
{
    const tk::ComponentWatch<FormController> alive(&m_controller);
    // A full layered border shows the frame's objects itself.
    if (m_controller.objects().showsFullLayeredBorder()) {
        m_controller.layeredBorder().updateBorder();
        return bool(alive);
    }
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated() || !IsWindowVisible(form->handle()))
        return true;
    HWND window = form->handle();
    HDC dc = GetWindowDC(window);
    paint(dc);
    ReleaseDC(window, dc);
    return bool(alive);
}

void FramePainter::drawObject(SkinObject& object)
{
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated() || !object.isVisible() || m_controller.frameStyle() == FrameStyle::None)
        return;
    if (m_controller.objects().showsFullLayeredBorder()) {
        m_controller.layeredBorder().updateBorder();
        return;
    }
    // The object paints onto a picture of its rectangle's part within the window, which then
    // goes onto the frame.
    const tk::Size size = windowSize(form);
    const tk::Rect shown = object.rect().intersected({ 0, 0, size.width, size.height });
    if (shown.isEmpty())
        return;
    if (m_controller.skinSupport()) {
        // An object of a skinned frame may leave the frame picture showing through (a
        // caption's text, a look in the picture itself): the frame is painted again within
        // the object's rectangle.
        HWND window = form->handle();
        HDC dc = GetWindowDC(window);
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
        paint(dc);
        RestoreDC(dc, saved);
        ReleaseDC(window, dc);
        return;
    }
    Bitmap look;
    look.setSize(shown.width(), shown.height());
    object.draw(look, true, -shown.left, -shown.top);
    HDC dc = GetWindowDC(form->handle());
    look.draw(dc, shown.left, shown.top);
    ReleaseDC(form->handle(), dc);
}

bool FramePainter::paintInto(HDC dc)
{
    if (!dc || !m_controller.form() || !m_controller.skinnableForm() || m_controller.frameStyle() == FrameStyle::None)
        return false;
    paint(dc);
    return true;
}

HRGN FramePainter::frameRegion(tk::Size size)
{
    for (Bitmap* strip : { &m_maskStrips.top, &m_maskStrips.left, &m_maskStrips.right, &m_maskStrips.bottom })
        strip->release();
    const SkinData* store = m_controller.skinData();
    if (m_controller.skinSupport() && store && store->layerFrame.fullBorder
        && m_controller.layering().canUseLayeredBorder())
        return fullBorderRegion(size);
    const bool maximizedChild = m_controller.form()->formStyle() == tk::FormStyle::MdiChild
        && m_controller.windowState() == FormWindowState::Maximized;
    if (!m_controller.skinSupport() || !store || store->mask().empty() || maximizedChild)
        return CreateRectRgn(0, 0, size.width, size.height);
    const FormFrame& f = store->frame;
    const tk::Size picture { store->picture().width(), store->picture().height() };
    const SkinFrameLayout layout = skinFrameLayout(f, picture, size);
    // A mask the skin's points do not fit gives no shape: the window stays a rectangle.
    if (!skinCutFits(f, f.maskRectArea, { store->mask().width(), store->mask().height() }, layout, layout.maskRectArea,
            size))
        return CreateRectRgn(0, 0, size.width, size.height);
    const SkinCut cut { f.leftTopPoint, f.rightTopPoint, f.leftBottomPoint, f.rightBottomPoint, f.maskRectArea };
    const SkinCut newCut { layout.leftTop, layout.rightTop, layout.leftBottom, layout.rightBottom, layout.maskRectArea };
    createMaskBorderImages({ m_maskStrips.left, m_maskStrips.top, m_maskStrips.right, m_maskStrips.bottom },
        store->mask(), cut, newCut, size.width);
    if (HRGN region = createSkinRegion(store->mask(), cut, newCut, size.width))
        return region;
    // The mask cannot be cut for this size (its corners cross, as in a form rolled up below the
    // mask's corner points): the window is a rectangle, which the hit test follows too.
    for (Bitmap* strip : { &m_maskStrips.top, &m_maskStrips.left, &m_maskStrips.right, &m_maskStrips.bottom })
        strip->release();
    return CreateRectRgn(0, 0, size.width, size.height);
}

HRGN FramePainter::fullBorderRegion(tk::Size size) const
{
    // The full layered border draws the frame's shape around the form: the form is a
    // rectangle, as high as the frame's roll-up height while the border shows it collapsed
    // (without one, a row on Windows 7 and later, none before).
    int height = size.height;
    if (m_controller.layeredBorder().collapsed()) {
        const WindowsVersion version = windowsVersion();
        height = m_controller.skinData()->layerFrame.rollUpFormHeight;
        if (height == 0 && (isWindows7(version) || isWindows8OrLater(version)))
            height = 1;
    }
    return CreateRectRgn(0, 0, size.width, height);
}

MaskStrips FramePainter::maskStrips() const
{
    return { &m_maskStrips.top, &m_maskStrips.left, &m_maskStrips.right, &m_maskStrips.bottom };
}

void FramePainter::setRegion()
{
    tk::Form* form = m_controller.form();
    if (form && form->handleAllocated())
        setRegion(windowSize(form));
}

void FramePainter::setRegion(tk::Size size)
{
    tk::Form* form = m_controller.form();
    if (!form || !form->handleAllocated())
        return;
    if (!m_controller.skinnableForm() || m_controller.frameStyle() == FrameStyle::None) {
        removeRegion();
        return;
    }
    HWND window = form->handle();
    if (IsIconic(window))
        return;
    HRGN region = frameRegion(size);
    if (!region)
        return;
    // The system owns a region it took, and deletes it with the next one or with the window;
    // only a region it refused is deleted here.
    if (SetWindowRgn(window, region, IsWindowVisible(window)))
        m_region = region;
    else
        DeleteObject(region);
}

void FramePainter::removeRegion()
{
    if (!m_region)
        return;
    m_region = nullptr;
    tk::Form* form = m_controller.form();
    if (form && form->handleAllocated() && IsWindow(form->handle()))
        SetWindowRgn(form->handle(), nullptr, IsWindowVisible(form->handle()));
}

bool FramePainter::handleBackgroundMessage(tk::Message& message)
{
    // Whatever the frame, the controller paints the client background; an MDI form's client
    // window covers it and paints its own, unless the background is asked for the picture of
    // the inactive client area.
    tk::Form* form = m_controller.form();
    if (form->formStyle() != tk::FormStyle::MdiForm || m_controller.effects().clientInactiveDraw()) {
        RECT client {};
        GetClientRect(form->handle(), &client);
        paintFormBackground(m_controller, reinterpret_cast<HDC>(message.wParam), { client.right, client.bottom });
    }
    message.result = 1;
    return true;
}

bool FramePainter::handleFrameMessage(tk::Message& message)
{
    switch (message.msg) {
    case WM_NCPAINT:
        // A full layered border shows the frame; the form has none of its own.
        if (m_controller.skinSupport() && m_controller.objects().showsFullLayeredBorder()) {
            message.result = 1;
            return true;
        }
        if (m_controller.frameStyle() != FrameStyle::None) {
            HWND window = m_controller.form()->handle();
            HDC dc = GetWindowDC(window);
            paint(dc);
            ReleaseDC(window, dc);
        }
        message.result = 0;
        return true;
    case WM_SYNCPAINT:
        if (!m_controller.rolledUp())
            return false;
        update();
        message.result = 0;
        return true;
    case WM_SETTEXT:
        if (m_controller.callOldWindowProc(message))
            update();
        return true;
    case msg::PaintIntoDc:
        if (!paintInto(reinterpret_cast<HDC>(message.wParam)))
            return !message.wParam;
        message.result = msg::PaintedIntoDc;
        return true;
    case msg::PaintIntoDc2:
        if (message.lParam != msg::PaintIntoDc2Key || !paintInto(reinterpret_cast<HDC>(message.wParam)))
            return false;
        message.result = msg::PaintIntoDc2Key;
        return true;
    default:
        return false;
    }
}

} // namespace skin
