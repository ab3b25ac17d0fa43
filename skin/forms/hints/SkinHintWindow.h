#pragma once
// The window that shows a hint in the look of the application's active hint component (the
// first active SkinHint among the main form's components): the default look (tooltip colours
// and a one-pixel frame) or the skin's hint picture stretched to the text, a bold title and an
// image beside the text, the line separator turned into line breaks, layered alpha with an
// optional fade-in. Without an active hint component it shows nothing. The text is UTF-16
// from the caller to the screen.

#include "skin/forms/hints/HintLayout.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/HintWindow.h"

#include <string>

namespace tk {
class ImageListComponent;
}

namespace skin {

class Bitmap;
class SkinHint;
struct HintWindowData;

class SkinHintWindow : public tk::HintWindow {
public:
    explicit SkinHintWindow(tk::Component* owner = nullptr);
    ~SkinHintWindow() override;

    // The plain hint with its top-left corner at the screen point; the title-and-image hint
    // when the active component holds a title or an image list.
    void activateHint(const std::wstring& text, POINT topLeft) override;
    void activateHintEx(tk::Point topLeft, const std::wstring& title, const std::wstring& text, int imageIndex,
        tk::ImageListComponent* images);
    // The plain hint centred on a screen rectangle, above it when top, else below it.
    void activateHintFromRect(const tk::Rect& rect, const std::wstring& text, bool top);

    // The component found at the last activation, or null.
    SkinHint* hintComponent() const { return m_hint.get(); }
    bool extendedStyle() const { return m_extended; }
    // The size and the skin picture's moved points of the last activation.
    const HintFrame& frame() const { return m_frame; }
    bool skinned() const { return m_skin != nullptr; }

protected:
    void createParams(tk::CreateParams& params) override;
    void wndProc(tk::Message& message) override;
    void paint() override;

private:
    enum class Anchor { TopLeft, Above, Below };
    struct Content {
        std::wstring title;
        std::wstring text;
        int imageIndex = -1;
        tk::ImageListComponent* images = nullptr;
    };
    void activate(const tk::Rect& at, Anchor anchor, Content content, bool extended);
    // The skin's hint description when it has a window picture; else null (default look).
    const HintWindowData* chooseSkin() const;
    const Bitmap* picture(int index) const;
    void setMeasureFont(tk::Canvas& canvas, bool bold) const;
    HintContent measure(const Content& content);
    tk::Rect screenLimit() const;
    void applyRegion();
    void fadeIn();
    bool hasImage() const;
    void paintBackground(tk::Canvas& canvas);
    void paintPlain(tk::Canvas& canvas);
    void paintExtended(tk::Canvas& canvas);

    tk::ComponentWatch<SkinHint> m_hint;
    tk::ComponentWatch<tk::ImageListComponent> m_images;
    const HintWindowData* m_skin { nullptr };
    HintPicture m_picture;
    HintFrame m_frame;
    std::wstring m_title;
    int m_imageIndex { -1 };
    bool m_extended { false };
    bool m_oldAlphaBlend { false };
    bool m_hasRegion { false };
};

} // namespace skin
