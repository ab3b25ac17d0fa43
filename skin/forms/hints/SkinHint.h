#pragma once
// The hint service of the skinned forms. Created outside design mode it makes the
// application's hint windows skinned ones and fills in the title and image of a skinned
// control's hint; when it goes it gives back what it replaced, but only where its own is still
// in place (one installed later stays).
// The form controller's frame objects, its caption buttons and the images menu show their
// item hints through activateHint2 (after the application's hint pause, hidden after its hint
// hide pause) and hide them with hideHint.

#include "toolkit/base/Component.h"
#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"

#include <memory>
#include <string>

namespace tk {
class ImageListComponent;
class Timer;
} // namespace tk

namespace skin {

class SkinData;
class SkinHintWindow;

class SkinHint : public tk::Component {
public:
    explicit SkinHint(tk::Component* owner = nullptr);
    ~SkinHint() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Serves the application's hints; making one active makes the main form's others inactive.
    bool active() const { return m_active; }
    void setActive(bool active);
    SkinData* skinData() const { return m_skinData.get(); }
    void setSkinData(SkinData* skinData) { m_skinData.reset(skinData); }
    bool alphaBlend() const { return m_alphaBlend; }
    void setAlphaBlend(bool on) { m_alphaBlend = on; }
    int alphaBlendValue() const { return m_alphaBlendValue; }
    void setAlphaBlendValue(int value) { m_alphaBlendValue = value; }
    bool alphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void setAlphaBlendAnimation(bool on) { m_alphaBlendAnimation = on; }
    const tk::Font& defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const tk::Font& font) { m_defaultFont.assign(font); }
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }
    // The string that stands for a line break in hint texts.
    const std::wstring& lineSeparator() const { return m_lineSeparator; }
    void setLineSeparator(const std::wstring& separator) { m_lineSeparator = separator; }
    // Called for an application hint after the title and image were filled in.
    tk::Application::ShowHintEvent onShowHint;

    // Timed hints at the mouse: shown after the application's hint pause, hidden after its
    // hint hide pause; a new one replaces one still waiting.
    void activateHint2(const std::wstring& text);
    // Centred on a screen rectangle, above it when top.
    void activateHint3(const tk::Rect& rect, const std::wstring& text, bool top);
    void activateHintEx2(const std::wstring& title, const std::wstring& text, int imageIndex,
        tk::ImageListComponent* images);
    // At once, with the hint's top-left corner at the screen point.
    void activateHint(tk::Point point, const std::wstring& text);
    void activateHintEx(tk::Point point, const std::wstring& title, const std::wstring& text, int imageIndex,
        tk::ImageListComponent* images);
    bool isVisible() const;
    // Stops a waiting hint and hides the shown one.
    void hideHint();
    // How far below the hot spot the current cursor's lowest visible row lies.
    static int cursorHeightMargin();

    SkinHintWindow& window() { return *m_window; }
    // The title and image of the hint being shown.
    const std::wstring& hintTitle() const { return m_title; }
    int hintImageIndex() const { return m_imageIndex; }
    tk::ImageListComponent* hintImages() const { return m_images.get(); }

    // Fills in the title and image of an application hint for a skinned control.
    void showHintHandler(std::wstring& text, bool& canShow, tk::Control& control);

private:
    enum class Timed { AtMouse, FromRect, Extended };
    void startTimer(Timed timed);
    void timerTick();
    void showTimed();
    void clearTitleAndImage();
    void setTitleAndImage(const std::wstring& title, int imageIndex, tk::ImageListComponent* images);
    void install();
    void uninstall();

    bool m_active { true };
    tk::ComponentWatch<SkinData> m_skinData;
    bool m_alphaBlend { false };
    int m_alphaBlendValue { 0 };
    bool m_alphaBlendAnimation { false };
    tk::Font m_defaultFont;
    bool m_useSkinFont { true };
    std::wstring m_lineSeparator { L"@" };

    std::unique_ptr<SkinHintWindow> m_window;
    tk::Timer* m_timer { nullptr };
    bool m_showing { false };
    Timed m_timed { Timed::AtMouse };
    std::wstring m_text;
    tk::Rect m_fromRect {};
    bool m_top { false };
    std::wstring m_title;
    int m_imageIndex { 0 };
    tk::ComponentWatch<tk::ImageListComponent> m_images;
    bool m_installed { false };
    tk::Application::HintWindowFactory m_previousFactory;
    tk::Application::ShowHintEvent m_previousShowHint;
};

} // namespace skin
