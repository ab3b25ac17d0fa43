/*
 * Ties one hint component to the application: while it is alive and its functions are in place,
 * the application's hint windows are skinned ones, and a skinned control's title and image are
 * stored here for the window to read back. Hints asked for directly use the component's own
 * window. The timed ones pass through one timer used twice, for the pause before showing and then
 * for the pause before hiding, with m_showing telling the two phases apart.
 */
#include "skin/forms/hints/SkinHint.h"

#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/CursorMaskMargin.h"
#include "skin/forms/FormsNames.h"
#include "skin/forms/hints/SkinHintWindow.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Timer.h"

#include <vector>

namespace skin {

namespace {

// What a hint component installs in the application: each knows its component weakly and
// carries what it replaced, so that one left behind by a component that has gone (given back
// by a later component that had saved it) serves what was there before, and an installer can
// tell whether the value in place is still its own.
struct HintShowHandler {
    std::shared_ptr<tk::ComponentWatch<SkinHint>> hint;
    tk::Application::ShowHintEvent previous;
    void operator()(std::wstring& text, bool& canShow, tk::Control& control) const
    {
        if (hint && *hint)
            (*hint)->showHintHandler(text, canShow, control);
        else if (previous)
            previous(text, canShow, control);
    }
};

struct HintWindowMaker {
    std::shared_ptr<tk::ComponentWatch<SkinHint>> hint;
    tk::Application::HintWindowFactory previous;
    std::unique_ptr<tk::HintWindow> operator()() const
    {
        if (hint && *hint)
            return std::make_unique<SkinHintWindow>();
        if (previous)
            return previous();
        return std::make_unique<tk::HintWindow>();
    }
};

bool designing(const tk::Component& component)
{
    return component.hasState(tk::ComponentState::Designing);
}

// target() gives a pointer just when the function holds exactly that type, and the component
// behind it is then compared by address. A function put in by another SkinHint therefore does not
// count as this one's.
template <typename T>
bool installedBy(const std::function<T>& function, const SkinHint& hint)
{
    if (const auto* handler = function.template target<HintShowHandler>())
        return handler->hint && handler->hint->get() == &hint;
    if (const auto* maker = function.template target<HintWindowMaker>())
        return maker->hint && maker->hint->get() == &hint;
    return false;
}

// Bits of a 1-bit bitmap as a bottom-up DIB, 32-bit aligned rows; empty when unreadable.
std::vector<std::uint8_t> maskBits(HBITMAP bitmap, BITMAPINFOHEADER& header)
{
    struct MonochromeInfo {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    HDC dc = GetDC(nullptr);
    std::vector<std::uint8_t> bits;
    // With no buffer and a zero bit count, GetDIBits fills in the header alone. Anything but a
    // 1-bit bitmap with positive sides is turned down, and bits stays empty.
    if (GetDIBits(dc, bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS)
        && info.header.biBitCount == 1 && info.header.biWidth > 0 && info.header.biHeight > 0) {
        header = info.header;
        header.biCompression = BI_RGB;
        info.header = header;
        // Rows are rounded up to 32 bits: a width of 33 gives (33 + 31) & ~31 = 64 bits or 8
        // bytes, a width of 32 gives 4 bytes.
        const size_t rowBytes = ((static_cast<size_t>(header.biWidth) + 31) & ~size_t(31)) / 8;
        bits.resize(rowBytes * static_cast<size_t>(header.biHeight));
        if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(header.biHeight), bits.data(),
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS))
            bits.clear();
    }
    ReleaseDC(nullptr, dc);
    return bits;
}

} // namespace

const tk::ClassInfo& SkinHint::staticClassInfo()
{
    using H = SkinHint;
    // The default values repeat the member initialisers in the header; change both together, or a
    // fresh component no longer matches its declared defaults.
    static const tk::ClassInfo info(std::string(skinHintClass), &tk::Component::staticClassInfo(),
        {
            tk::property<H>("Active", &H::active, &H::setActive).defaultValue(true),
            tk::componentProperty<H>("SkinData", &H::skinData, &H::setSkinData),
            tk::property<H>("AlphaBlend", &H::alphaBlend, &H::setAlphaBlend).defaultValue(false),
            tk::property<H>("AlphaBlendValue", &H::alphaBlendValue, &H::setAlphaBlendValue).defaultValue(0),
            tk::property<H>("AlphaBlendAnimation", &H::alphaBlendAnimation, &H::setAlphaBlendAnimation).defaultValue(false),
            tk::property<H>("UseSkinFont", &H::useSkinFont, &H::setUseSkinFont).defaultValue(true),
            tk::property<H>(
                "LineSeparator", [](const H& h) { return tk::fromWide(h.lineSeparator()); },
                [](H& h, const std::string& separator) { h.setLineSeparator(tk::toWide(separator)); })
                .defaultValue(std::string("@")),
        },
        [](tk::Component* owner) { return new SkinHint(owner); });
    return info;
}

SkinHint::SkinHint(tk::Component* owner)
    : tk::Component(owner)
    , m_window(std::make_unique<SkinHintWindow>())
{
    m_defaultFont.setName(L"Tahoma");
    m_defaultFont.setHeight(13);
    m_timer = new tk::Timer(this);
    m_timer->setEnabled(false);
    m_timer->onTimer = [this](tk::Persistent*) { timerTick(); };
    if (!designing(*this))
        install();
}

SkinHint::~SkinHint()
{
    uninstall();
}

// Can be called again, as setActive does: where its own function is already in place it is left
// alone, since saving it as the previous one would lose what must be given back. If another
// component has installed itself meanwhile, that one's function is saved and this one goes on top.
void SkinHint::install()
{
    auto self = std::make_shared<tk::ComponentWatch<SkinHint>>(this);
    tk::Application& application = tk::application();
    if (!installedBy(application.hintWindowFactory(), *this)) {
        m_previousFactory = application.hintWindowFactory();
        application.setHintWindowFactory(HintWindowMaker { self, m_previousFactory });
    }
    if (!installedBy(application.onShowHint, *this)) {
        m_previousShowHint = application.onShowHint;
        application.onShowHint = HintShowHandler { self, m_previousShowHint };
    }
    m_installed = true;
}

// The two functions are checked separately, as a later installer may have replaced just one. One
// that a later component has saved is not reached from here; it passes calls on to its own
// predecessor once its watch has cleared.
void SkinHint::uninstall()
{
    if (!m_installed)
        return;
    tk::Application& application = tk::application();
    if (installedBy(application.onShowHint, *this))
        application.onShowHint = std::move(m_previousShowHint);
    if (installedBy(application.hintWindowFactory(), *this))
        application.setHintWindowFactory(std::move(m_previousFactory));
    m_installed = false;
}

// Switching off changes the flag alone and leaves the installed functions in place; the hint
// window looks at the flag when it opens. The early return also ends the recursion when the others
// are switched off below.
void SkinHint::setActive(bool active)
{
    m_active = active;
    if (!active)
        return;
    if (tk::Form* mainForm = tk::application().mainForm()) {
        for (tk::Component* component : mainForm->components()) {
            auto* other = dynamic_cast<SkinHint*>(component);
            if (other && other != this && other->active())
                other->setActive(false);
        }
    }
    if (!designing(*this))
        install();
}

void SkinHint::showHintHandler(std::wstring& text, bool& canShow, tk::Control& control)
{
    // Cleared first, so that a control of neither skinned kind does not show the title or image of
    // the hint before it.
    clearTitleAndImage();
    if (auto* skinControl = dynamic_cast<SkinControl*>(&control))
        setTitleAndImage(skinControl->hintTitle(), skinControl->hintImageIndex(), skinControl->hintImageList());
    else if (auto* graphicControl = dynamic_cast<GraphicSkinControl*>(&control))
        setTitleAndImage(graphicControl->hintTitle(), graphicControl->hintImageIndex(), graphicControl->hintImageList());
    if (onShowHint)
        onShowHint(text, canShow, control);
}

void SkinHint::clearTitleAndImage() { setTitleAndImage({}, 0, nullptr); }

void SkinHint::setTitleAndImage(const std::wstring& title, int imageIndex, tk::ImageListComponent* images)
{
    m_title = title;
    m_imageIndex = imageIndex;
    m_images.reset(images);
}

// Restarts the wait from zero, whichever phase the timer was in, and m_showing marks the next tick
// as the one that shows. A hint already on the screen is not hidden here.
void SkinHint::startTimer(Timed timed)
{
    m_timer->setEnabled(false);
    m_timed = timed;
    m_showing = true;
    m_timer->setInterval(tk::application().hintPause());
    m_timer->setEnabled(true);
}

void SkinHint::activateHint2(const std::wstring& text)
{
    m_text = text;
    clearTitleAndImage();
    startTimer(Timed::AtMouse);
}

void SkinHint::activateHint3(const tk::Rect& rect, const std::wstring& text, bool top)
{
    m_fromRect = rect;
    m_top = top;
    m_text = text;
    clearTitleAndImage();
    startTimer(Timed::FromRect);
}

void SkinHint::activateHintEx2(const std::wstring& title, const std::wstring& text, int imageIndex,
    tk::ImageListComponent* images)
{
    m_text = text;
    setTitleAndImage(title, imageIndex, images);
    startTimer(Timed::Extended);
}

// The first tick shows the hint and sets the timer to the hide pause; the second finds m_showing
// false and hides it. With pauses of 500 and 2500 ms the hint opens after about 500 ms and goes
// after about 3000.
void SkinHint::timerTick()
{
    if (!m_showing) {
        hideHint();
        return;
    }
    // Off while the hint is being shown, so the pause before hiding is counted from the end of a
    // fade.
    m_timer->setEnabled(false);
    // The window's OnResize as it shows may delete this component, and the window with it.
    const tk::ComponentWatch<SkinHint> alive(this);
    showTimed();
    if (!alive)
        return;
    m_showing = false;
    m_timer->setInterval(tk::application().hintHidePause());
    m_timer->setEnabled(true);
}

void SkinHint::showTimed()
{
    POINT cursor {};
    // The pointer is read when the pause is over, so the hint opens where it is now rather than
    // where it was at the request.
    GetCursorPos(&cursor);
    const POINT below { cursor.x, cursor.y + cursorHeightMargin() };
    switch (m_timed) {
    case Timed::AtMouse:
        m_window->activateHint(m_text, below);
        break;
    case Timed::FromRect:
        m_window->activateHintFromRect(m_fromRect, m_text, m_top);
        break;
    case Timed::Extended:
        m_window->activateHintEx({ below.x, below.y }, m_title, m_text, m_imageIndex, m_images.get());
        break;
    }
}

void SkinHint::activateHint(tk::Point point, const std::wstring& text)
{
    clearTitleAndImage();
    m_window->activateHint(text, { point.x, point.y });
}

void SkinHint::activateHintEx(tk::Point point, const std::wstring& title, const std::wstring& text, int imageIndex,
    tk::ImageListComponent* images)
{
    setTitleAndImage(title, imageIndex, images);
    m_window->activateHintEx(point, title, text, imageIndex, images);
}

bool SkinHint::isVisible() const { return m_window->active(); }

void SkinHint::hideHint()
{
    // Done before the visibility test, so that a hint still waiting is dropped too.
    m_timer->setEnabled(false);
    m_showing = false;
    if (!isVisible())
        return;
    m_window->setVisible(false);
    SetWindowPos(m_window->handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    clearTitleAndImage();
}

int SkinHint::cursorHeightMargin()
{
    const int fallback = GetSystemMetrics(SM_CYCURSOR);
    ICONINFO info {};
    // GetIconInfo makes copies of the cursor's bitmaps that belong to the caller, hence the two
    // deletions at the end. When it fails there is nothing to delete, and the system cursor height
    // serves instead.
    if (!GetIconInfo(GetCursor(), &info))
        return fallback;
    BITMAPINFOHEADER header {};
    const std::vector<std::uint8_t> bits = info.hbmMask ? maskBits(info.hbmMask, header) : std::vector<std::uint8_t>();
    int margin = fallback;
    if (!bits.empty())
        margin = skin::cursorHeightMargin({ bits, header.biWidth, header.biHeight, static_cast<int>(info.yHotspot) }, fallback);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return margin;
}

} // namespace skin
