/*
 * Opens a hint window in the look of the active hint component's skin, or in a plain default look,
 * and paints it. Each way of opening first finds that component and does nothing without one; then
 * a shared step stores the content, picks the skin, measures, places, shapes and shows the window,
 * fading it in when asked. Painting relies on the layout stored then, but chooses the skin afresh.
 * The skin entry is a bare pointer into the skin store, so it holds just as long as the store
 * does.
 */
#include "skin/forms/hints/SkinHintWindow.h"

#include "skin/controls/SkinSection.h"
#include "skin/data/ObjectData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinData.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>

namespace skin {

namespace {

// No wrapping is asked for, so lines end at the text's own breaks alone, and an ampersand is
// measured as a character, as it is when drawn.
constexpr UINT measureFormat = DT_CALCRECT | DT_NOPREFIX;

// The first active hint component among the main form's components.
SkinHint* findActiveSkinHint()
{
    tk::Form* mainForm = tk::application().mainForm();
    if (!mainForm)
        return nullptr;
    for (tk::Component* component : mainForm->components()) {
        auto* hint = dynamic_cast<SkinHint*>(component);
        if (hint && hint->active())
            return hint;
    }
    return nullptr;
}

tk::Size measureText(tk::Canvas& canvas, const std::wstring& text)
{
    tk::Rect r;
    drawWideText(canvas, text, r, measureFormat);
    return { r.width(), r.height() };
}

SkinCut hintCut(const HintPicture& picture)
{
    return { picture.leftTop, picture.rightTop, picture.leftBottom, picture.rightBottom, picture.clientRect };
}

SkinCut hintCut(const HintFrame& frame)
{
    return { frame.leftTop, frame.rightTop, frame.leftBottom, frame.rightBottom, frame.clientRect };
}

} // namespace

SkinHintWindow::SkinHintWindow(tk::Component* owner)
    : tk::HintWindow(owner)
{
}

SkinHintWindow::~SkinHintWindow() = default;

// The base class fills in the style first; the border bit is then cleared because the painting
// covers the whole window and draws its own edge.
void SkinHintWindow::createParams(tk::CreateParams& params)
{
    tk::HintWindow::createParams(params);
    params.style &= ~static_cast<DWORD>(WS_BORDER);
}

void SkinHintWindow::wndProc(tk::Message& message)
{
    switch (message.msg) {
    case WM_NCPAINT:
        message.result = 0;
        return;
    // Claiming the erase as done avoids a flash of empty background before the buffered picture
    // arrives.
    case WM_ERASEBKGND:
        message.result = 1;
        return;
    default:
        tk::HintWindow::wndProc(message);
    }
}

// The title and image are not parameters: they are read from the hint component, where its
// show-hint handler stores them. An image list alone is enough for the title-and-image layout,
// even if the index names no image in it.
void SkinHintWindow::activateHint(const std::wstring& text, POINT topLeft)
{
    m_hint.reset(findActiveSkinHint());
    if (!m_hint)
        return;
    const tk::Rect at { topLeft.x, topLeft.y, topLeft.x, topLeft.y };
    if (!m_hint->hintTitle().empty() || m_hint->hintImages()) {
        activate(at, Anchor::TopLeft,
            { m_hint->hintTitle(), text, m_hint->hintImageIndex(), m_hint->hintImages() }, true);
        return;
    }
    activate(at, Anchor::TopLeft, { {}, text }, false);
}

void SkinHintWindow::activateHintEx(tk::Point topLeft, const std::wstring& title, const std::wstring& text,
    int imageIndex, tk::ImageListComponent* images)
{
    m_hint.reset(findActiveSkinHint());
    if (m_hint)
        activate({ topLeft.x, topLeft.y, topLeft.x, topLeft.y }, Anchor::TopLeft, { title, text, imageIndex, images },
            true);
}

void SkinHintWindow::activateHintFromRect(const tk::Rect& rect, const std::wstring& text, bool top)
{
    m_hint.reset(findActiveSkinHint());
    if (m_hint)
        activate(rect, top ? Anchor::Above : Anchor::Below, { {}, text }, false);
}

const Bitmap* SkinHintWindow::picture(int index) const
{
    SkinData* skin = m_hint ? m_hint->skinData() : nullptr;
    return skin ? pictureAt(*skin, index) : nullptr;
}

// The result points into the skin data and must not outlive it. When it is not null its window
// picture exists, which the callers count on when they dereference picture().
const HintWindowData* SkinHintWindow::chooseSkin() const
{
    SkinData* skin = m_hint ? m_hint->skinData() : nullptr;
    if (!skin || skin->empty() || skin->hintWindow.windowPictureIndex == -1)
        return nullptr;
    // A picture index that names no picture gives the default look.
    return picture(skin->hintWindow.windowPictureIndex) ? &skin->hintWindow : nullptr;
}

// Needs m_hint set. It starts again from the default font at each call, so the title's bold does
// not carry over to the text. paint sets up the same name, height, style and charset by itself; a
// change here must be made there too, or the text may no longer fit the window measured for it.
void SkinHintWindow::setMeasureFont(tk::Canvas& canvas, bool bold) const
{
    const SkinHint& hint = *m_hint;
    canvas.font().assign(hint.defaultFont());
    const HintWindowData* skin = chooseSkin();
    if (skin && hint.useSkinFont()) {
        canvas.font().setName(tk::toWide(skin->font.name));
        canvas.font().setHeight(skin->font.height);
        canvas.font().setStyle(skin->font.style);
    }
    SkinData* data = hint.skinData();
    if (data && data->resourceStrData())
        canvas.font().setCharset(data->resourceStrData()->charset());
    if (bold)
        canvas.font().setStyle(canvas.font().style() | tk::FontStyles { tk::FontStyle::Bold });
}

// Reads m_extended, the image members and the window text, so activate must store these first. The
// 1 by 1 bitmap is there just to provide a canvas.
HintContent SkinHintWindow::measure(const Content& content)
{
    Bitmap scratch;
    scratch.setSize(1, 1);
    tk::Canvas& canvas = scratch.canvas();
    HintContent measured;
    measured.titleAndImage = m_extended;
    if (m_extended && !content.title.empty()) {
        setMeasureFont(canvas, true);
        measured.hasTitle = true;
        measured.title = measureText(canvas, content.title);
    }
    setMeasureFont(canvas, false);
    measured.text = measureText(canvas, text());
    if (m_extended && hasImage()) {
        measured.hasImage = true;
        measured.image = { m_images->width(), m_images->height() };
    }
    return measured;
}

// Guards against an image list that has gone and an index outside it: with 3 images, 0 to 2 pass,
// -1 and 3 do not.
bool SkinHintWindow::hasImage() const
{
    return m_images && m_imageIndex >= 0 && m_imageIndex < m_images->count();
}

// Takes the monitor of the thread's active window, or of the visible main form when no window is
// active, and falls back to the primary screen when that gives no rectangle.
tk::Rect SkinHintWindow::screenLimit() const
{
    tk::Rect limit;
    HWND reference = GetActiveWindow();
    tk::Form* mainForm = tk::application().mainForm();
    if (!reference && mainForm && mainForm->visible())
        reference = mainForm->handle();
    if (reference && monitorRectFromWindow(reference, true, limit))
        return limit;
    return { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

void SkinHintWindow::activate(const tk::Rect& at, Anchor anchor, Content content, bool extended)
{
    SkinHint& hint = *m_hint;
    m_extended = extended;
    m_title = extended ? content.title : std::wstring();
    m_imageIndex = content.imageIndex;
    m_images.reset(extended ? content.images : nullptr);
    // The layered style is taken off here and put back further down, so an earlier alpha does not
    // stay; testing the old setting as well covers blending that was switched off since the last
    // hint. Without a handle there is no style to change yet.
    const bool alphaBlend = hint.alphaBlend();
    if ((alphaBlend || m_oldAlphaBlend) && handleAllocated())
        SetWindowLongW(handle(), GWL_EXSTYLE, GetWindowLongW(handle(), GWL_EXSTYLE) & ~WS_EX_LAYERED);
    m_oldAlphaBlend = alphaBlend;

    m_skin = chooseSkin();
    if (m_skin) {
        const Bitmap& window = *picture(m_skin->windowPictureIndex);
        m_picture = { { window.width(), window.height() }, m_skin->clientRect, m_skin->leftTopPoint,
            m_skin->rightTopPoint, m_skin->leftBottomPoint, m_skin->rightBottomPoint };
    }
    // Must come before measure, which reads the window text with its line breaks already in.
    setText(replaceLineSeparators(content.text, hint.lineSeparator()));
    m_frame = measureHint(measure(content), m_skin ? &m_picture : nullptr);
    const tk::Size size = m_frame.size;
    tk::Point topLeft { at.left, at.top };
    if (anchor != Anchor::TopLeft)
        topLeft = hintPositionAtRect(at, size, anchor == Anchor::Above);
    const tk::Rect kept = keepHintOnScreen(tk::Rect::sized(topLeft.x, topLeft.y, size.width, size.height), screenLimit());
    // Its OnResize may delete it, with the hint component that holds it, or the store whose skin
    // it measured: nothing shows then.
    const tk::ComponentWatch<SkinHintWindow> alive(this);
    const tk::ComponentWatch<SkinData> store(m_skin ? hint.skinData() : nullptr);
    setBounds(kept.left, kept.top, size.width, size.height);
    if (!alive)
        return;
    if (m_skin && !store) {
        m_skin = nullptr;
        return;
    }

    const bool fade = alphaBlend && hint.alphaBlendAnimation();
    // The layered style has to be on before an alpha can be set. A fade starts at 0; otherwise the
    // value is clamped, so 300 becomes 255.
    if (alphaBlend) {
        SetWindowLongW(handle(), GWL_EXSTYLE, GetWindowLongW(handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
        setLayeredAlpha(handle(), static_cast<BYTE>(fade ? 0 : std::clamp(hint.alphaBlendValue(), 0, 255)));
    }
    // Comes after setBounds, because the region is built for the window's new width.
    applyRegion();
    SetWindowPos(handle(), HWND_TOPMOST, kept.left, kept.top, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    setVisible(true);
    invalidate();
    // Paints at once instead of waiting for the message loop, which does not run during the fade.
    UpdateWindow(handle());
    if (fade)
        fadeIn();
}

void SkinHintWindow::applyRegion()
{
    const Bitmap* mask = m_skin ? picture(m_skin->maskPictureIndex) : nullptr;
    HRGN region = mask ? createSkinRegion(*mask, hintCut(m_picture), hintCut(m_frame), width()) : nullptr;
    // Without a mask, or when no region comes back, a region left from an earlier hint is removed,
    // or it would cut the new window to the old shape.
    if (!region) {
        if (m_hasRegion)
            SetWindowRgn(handle(), nullptr, FALSE);
        m_hasRegion = false;
        return;
    }
    // The window owns the region once SetWindowRgn took it; only a refused one is ours to
    // delete.
    m_hasRegion = SetWindowRgn(handle(), region, FALSE) != 0;
    if (!m_hasRegion)
        DeleteObject(region);
}

void SkinHintWindow::fadeIn()
{
    // Holds the thread, as the fade of a popup does: no message runs until it ends.
    DWORD last = GetTickCount() - 4;
    // last starts 4 ms back, so the first alpha goes in without waiting and each later one at
    // least 4 ms after the one before. The unsigned difference stays right when the tick count
    // wraps to 0. A target of 200 goes 20, 40 and so on up to 200.
    for (const int alpha : hintFadeAlphas(m_hint->alphaBlendValue())) {
        while (GetTickCount() - last <= 3)
            Sleep(1);
        last = GetTickCount();
        invalidate();
        UpdateWindow(handle());
        setLayeredAlpha(handle(), static_cast<BYTE>(alpha));
    }
}

void SkinHintWindow::paint()
{
    if (!m_hint)
        return;
    // Chosen again, as the skin may have changed or gone since the hint opened, and the pointer
    // with it.
    m_skin = chooseSkin();
    Bitmap buffer;
    buffer.setSize(std::max(width(), 1), std::max(height(), 1));
    tk::Canvas& canvas = buffer.canvas();
    paintBackground(canvas);
    const SkinHint& hint = *m_hint;
    canvas.font().assign(hint.defaultFont());
    if (m_skin && hint.useSkinFont()) {
        canvas.font().setName(tk::toWide(m_skin->font.name));
        canvas.font().setHeight(m_skin->font.height);
        canvas.font().setStyle(m_skin->font.style);
    }
    if (SkinData* data = hint.skinData(); data && data->resourceStrData())
        canvas.font().setCharset(data->resourceStrData()->charset());
    canvas.font().setColor(m_skin ? m_skin->font.color : tk::colors::InfoText);
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    if (m_extended)
        paintExtended(canvas);
    else
        paintPlain(canvas);
    buffer.draw(this->canvas(), 0, 0);
}

void SkinHintWindow::paintBackground(tk::Canvas& canvas)
{
    const tk::Size size { width(), height() };
    if (m_skin) {
        const Bitmap& window = *picture(m_skin->windowPictureIndex);
        const SkinStretch stretch { m_skin->leftStretch, m_skin->topStretch, m_skin->rightStretch,
            m_skin->bottomStretch, m_skin->stretchEffect, m_skin->stretchType };
        Bitmap image;
        // The picture's cut tells how the source is divided and the frame's cut where the parts
        // land. applyRegion uses the same pair, so the picture and the window's outline agree.
        createSkinImage(image, window, { 0, 0, window.width(), window.height() }, hintCut(m_picture), hintCut(m_frame),
            size.width, size.height, true, stretch);
        image.draw(canvas, 0, 0);
        return;
    }
    canvas.brush().setStyle(tk::BrushStyle::Solid);
    canvas.brush().setColor(tk::colors::InfoBk);
    canvas.fillRect({ 0, 0, size.width, size.height });
    tk::Rect frame { 0, 0, size.width, size.height };
    canvas.frame3D(frame, tk::colors::BtnShadow, tk::colors::BtnShadow, 1);
}

void SkinHintWindow::paintPlain(tk::Canvas& canvas)
{
    if (!m_skin) {
        tk::Rect r { 2, 2, width() - 2, height() - 2 };
        drawWideText(canvas, text(), r, DT_NOPREFIX);
        return;
    }
    const tk::Size measured = measureText(canvas, text());
    const tk::Rect& client = m_frame.clientRect;
    // Centres the text in the moved client rectangle: a left of 10, a width of 100 and a text 60
    // wide give 10 + 50 - 30 = 30.
    const int x = client.left + client.width() / 2 - measured.width / 2;
    const int y = client.top + client.height() / 2 - measured.height / 2;
    tk::Rect r = tk::Rect::sized(x, y, measured.width, measured.height);
    drawWideText(canvas, text(), r, DT_NOPREFIX);
}

void SkinHintWindow::paintExtended(tk::Canvas& canvas)
{
    const tk::Rect& client = m_frame.clientRect;
    const tk::Point origin = m_skin ? tk::Point { client.left + 5, client.top } : tk::Point { 2, 2 };
    int below = 0;
    if (!m_title.empty()) {
        canvas.font().setStyle(tk::FontStyles { tk::FontStyle::Bold });
        const tk::Size title = measureText(canvas, m_title);
        tk::Rect r = tk::Rect::sized(origin.x, origin.y, title.width, title.height);
        drawWideText(canvas, m_title, r, DT_NOPREFIX);
        // The text below the title is drawn without any style.
        canvas.font().setStyle(tk::FontStyles {});
        below = title.height + 5;
    }
    int imageRight = 0;
    if (hasImage()) {
        const int listHeight = m_images->height();
        int y = 0;
        // Under a title the image starts at the offset kept in below; without one it is centred.
        // In the default look a height of 40 and images 16 high then give 2 + 18 - 8 = 12.
        if (m_skin)
            y = !m_title.empty() ? client.top + below : client.top + client.height() / 2 - listHeight / 2;
        else
            y = !m_title.empty() ? below : 2 + (height() - 4) / 2 - listHeight / 2;
        m_images->list().draw(canvas, origin.x, y, m_imageIndex, true);
        // With a skin and a client left of 10, the origin is 15, and images 16 wide put the text
        // at 15 + 16 + 5 = 36.
        imageRight = origin.x + m_images->width() + 5;
    }
    if (!m_skin) {
        tk::Rect r { 2 + imageRight, 2 + below, width() - 2, height() - 2 };
        drawWideText(canvas, text(), r, DT_NOPREFIX);
        return;
    }
    const tk::Size measured = measureText(canvas, text());
    const int x = hasImage() ? imageRight : client.left + 5;
    const int y = !m_title.empty() ? client.top + below : client.top + client.height() / 2 - measured.height / 2;
    tk::Rect r = tk::Rect::sized(x, y, measured.width, measured.height);
    drawWideText(canvas, text(), r, DT_NOPREFIX);
}

} // namespace skin
