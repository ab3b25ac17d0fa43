#pragma once
// The object sections of a skin (the caption, its buttons, animations, menu items and user
// objects of a skinned form) and its four window sections (popup menu window, layered frame,
// hint window and skin colours).

#include "skin/data/SectionData.h"
#include "skin/data/SkinNames.h"
#include "skin/graphics/Bitmap.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace skin {

struct LayerFrameData;

// The numbered pictures of a skin; a null entry is a picture that did not load.
using SkinPictures = std::span<const Bitmap* const>;

// The states of a button that have alpha images for a layered frame.
enum class ButtonState { Normal, Active, Down, Inactive };

// What every object section holds except a user object: its hint, its normal, hot and
// inactive images, the transition between them and the glow shown around it.
class ObjectData : public SectionKind<ObjectData, SectionData> {
public:
    explicit ObjectData(std::string idName = {}) : idName(std::move(idName)) { }
    static std::span<const SectionField> fieldTable();
    std::string sectionName() const override { return idName; }
    // Builds the images a kind draws on a layered frame; nothing for most kinds.
    virtual void initAlphaImages(SkinPictures pictures, const LayerFrameData& layerFrame);

    std::string idName;
    std::string hint;
    int activePictureIndex = -1;
    int activeMaskPictureIndex = -1;
    bool skinRectInAPicture = false;
    tk::Rect skinRect {};
    tk::Rect activeSkinRect {};
    tk::Rect inactiveSkinRect {};
    bool morphing = false;
    MorphKind morphKind = MorphKind::Default;
    int glowLayerPictureIndex = -1;
    int glowLayerMaskPictureIndex = -1;
    int glowLayerOffsetX = 0;
    int glowLayerOffsetY = 0;
    int glowLayerAlphaBlendValue = 255;
};

struct ButtonObjectData : SectionKind<ButtonObjectData, ObjectData> {
    using SectionKind::SectionKind;
    ButtonObjectData(const ButtonObjectData&) = delete;
    ButtonObjectData& operator=(const ButtonObjectData&) = delete;
    ~ButtonObjectData() override;
    static std::span<const SectionField> fieldTable();

    // With a layer frame that has a picture and a full border: the normal, active, down and
    // inactive images cut from picture activePictureIndex with their masks; otherwise none.
    void initAlphaImages(SkinPictures pictures, const LayerFrameData& layerFrame) override;
    // Null until built, and for a state whose rectangle is empty or outside the picture.
    const Bitmap* alphaImage(ButtonState state) const { return m_alphaImages[static_cast<size_t>(state)].get(); }

    tk::Rect downRect {};
    tk::Rect disableSkinRect {};
    int alphaMaskPictureIndex = -1;
    int alphaMaskActivePictureIndex = -1;
    int alphaMaskInactivePictureIndex = -1;

protected:
    // The images of the four states from their rectangles, or none when build is false.
    void buildStateImages(SkinPictures pictures, bool build, std::array<std::unique_ptr<Bitmap>, 4>& images,
        const std::array<tk::Rect, 4>& rects) const;
    static bool framesButtons(const LayerFrameData& layerFrame);

private:
    std::array<std::unique_ptr<Bitmap>, 4> m_alphaImages;
};

struct StdButtonObjectData : SectionKind<StdButtonObjectData, ButtonObjectData> {
    using SectionKind::SectionKind;
    ~StdButtonObjectData() override;
    static std::span<const SectionField> fieldTable();

    // The button's images and those of its restore state, from the restore rectangles.
    void initAlphaImages(SkinPictures pictures, const LayerFrameData& layerFrame) override;
    const Bitmap* restoreAlphaImage(ButtonState state) const
    {
        return m_restoreAlphaImages[static_cast<size_t>(state)].get();
    }

    StdCommand command = StdCommand::Default;
    tk::Rect restoreRect {};
    tk::Rect restoreActiveRect {};
    tk::Rect restoreDownRect {};
    tk::Rect restoreInactiveRect {};
    std::string restoreHint;
    tk::Rect officeRect {};
    tk::Rect officeActiveRect {};
    tk::Rect officeDownRect {};
    tk::Rect officeInactiveRect {};
    tk::Rect officeRestoreRect {};
    tk::Rect officeRestoreActiveRect {};
    tk::Rect officeRestoreDownRect {};
    tk::Rect officeRestoreInactiveRect {};

private:
    std::array<std::unique_ptr<Bitmap>, 4> m_restoreAlphaImages;

protected:
    void afterRead() override;
};

struct MainMenuBarButtonObjectData : SectionKind<MainMenuBarButtonObjectData, StdButtonObjectData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();
};

struct CaptionObjectData : SectionKind<CaptionObjectData, ObjectData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect textRect {};
    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Alignment alignment = tk::Alignment::Center;
    bool light = false;
    tk::Color lightColor = 0;
    tk::Color activeLightColor = 0;
    bool shadow = false;
    tk::Color shadowColor = 0;
    tk::Color activeShadowColor = 0;
    tk::Rect frameRect {};
    tk::Rect activeFrameRect {};
    tk::Rect frameTextRect {};
    int frameLeftOffset = 0;
    int frameRightOffset = 0;
    bool stretchEffect = false;
    tk::Rect animateSkinRect {};
    int frameCount = 0;
    int animateInterval = 25;
    bool inactiveAnimation = false;
    bool fullFrame = false;
    bool vistaGlowEffect = false;
    bool vistaGlowInactiveEffect = false;
    bool glowEffect = false;
    bool glowInactiveEffect = false;
    int glowSize = 3;
    tk::Color glowColor = 0;
    tk::Color glowActiveColor = 0;
    int glowOffset = 0;
    bool reflectionEffect = false;
    tk::Color reflectionColor = 0;
    tk::Color reflectionActiveColor = 0;
    int reflectionOffset = 0;
    tk::Rect dividerRect {};
    tk::Rect inactiveDividerRect {};
    bool dividerTransparent = false;
    tk::Color dividerTransparentColor = 0;
    int quickButtonAlphaMaskPictureIndex = -1;
    tk::Rect officeBgRect {};
    tk::Color officeFontColor = 0;
    tk::Color officeActiveFontColor = 0;
};

struct AnimateObjectData : SectionKind<AnimateObjectData, ObjectData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    int countFrames = 1;
    bool cycle = false;
    bool buttonStyle = false;
    int timerInterval = 50;
    StdCommand command = StdCommand::Default;
    tk::Rect downSkinRect {};
    tk::Rect restoreRect {};
    tk::Rect restoreActiveRect {};
    tk::Rect restoreDownRect {};
    tk::Rect restoreInactiveRect {};
    std::string restoreHint;

protected:
    // Animations never morph, whatever the section says; the writer keeps the held value.
    void afterRead() override;
};

struct MenuItemObjectData : SectionKind<MenuItemObjectData, ObjectData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    int itemLeftOffset = 0;
    int itemRightOffset = 0;
    tk::Rect dividerRect {};
    int dividerLeftOffset = 0;
    int dividerRightOffset = 0;
    tk::Rect textRect {};
    tk::Rect imageRect {};
    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Color unenabledFontColor = 0;
    bool stretchEffect = false;
    bool inactiveStretchEffect = false;
    bool dividerStretchEffect = false;
    tk::Rect animateSkinRect {};
    int frameCount = 0;
    int animateInterval = 25;
    bool inactiveAnimation = false;
    bool useImageColor = false;
    tk::Color imageColor = 0;
    tk::Color activeImageColor = 0;
    bool inactiveTransparent = false;
    tk::Rect checkImageRect {};
    tk::Rect activeCheckImageRect {};
    tk::Rect radioImageRect {};
    tk::Rect activeRadioImageRect {};
    tk::Rect arrowImageRect {};
    tk::Rect activeArrowImageRect {};

protected:
    // An empty active check, radio or arrow image takes the normal one.
    void afterRead() override;
};

struct MainMenuBarItemObjectData : SectionKind<MainMenuBarItemObjectData, ObjectData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    int itemLeftOffset = 0;
    int itemRightOffset = 0;
    tk::Rect downRect {};
    tk::Rect textRect {};
    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Color downFontColor = 0;
    tk::Color unenabledFontColor = 0;
    bool stretchEffect = false;
    tk::Rect animateSkinRect {};
    int frameCount = 0;
    int animateInterval = 25;
    bool inactiveAnimation = false;
};

struct UserObjectData : SectionKind<UserObjectData, ObjectData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();
};

// A caption button's restore hint, when the section has none: "Restore" for the hint and
// command of a maximize, minimize or roll-up button.
std::string defaultRestoreHint(const std::string& hint, StdCommand command);

struct PopupWindowData : SectionKind<PopupWindowData, SectionData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();
    std::string sectionName() const override { return std::string(names::popupWindowSection); }

    int windowPictureIndex = -1;
    int maskPictureIndex = -1;
    tk::Point leftTopPoint {};
    tk::Point rightTopPoint {};
    tk::Point leftBottomPoint {};
    tk::Point rightBottomPoint {};
    tk::Rect itemsRect {};
    tk::Color scrollMarkerColor = 0;
    tk::Color scrollMarkerActiveColor = 0;
    bool leftStretch = false;
    bool rightStretch = false;
    bool topStretch = false;
    bool bottomStretch = false;
    bool stretchEffect = false;
    StretchType stretchType = StretchType::Full;
};

struct LayerFrameData : SectionKind<LayerFrameData, SectionData> {
    using SectionKind::SectionKind;
    LayerFrameData(const LayerFrameData&) = delete;
    LayerFrameData& operator=(const LayerFrameData&) = delete;
    ~LayerFrameData() override;
    static std::span<const SectionField> fieldTable();
    std::string sectionName() const override { return std::string(names::layerFrameSection); }

    // The frame pictures of the active and the inactive form as 32-bit copies whose alpha
    // comes from the grey of their masks; none without both a picture and a mask.
    void initAlphaImages(SkinPictures pictures);
    const Bitmap* sourceBitmap() const { return m_sourceBitmap.get(); }
    const Bitmap* sourceInactiveBitmap() const { return m_sourceInactiveBitmap.get(); }

    int pictureIndex = -1;
    int maskPictureIndex = -1;
    int inactivePictureIndex = -1;
    int inactiveMaskPictureIndex = -1;
    tk::Point leftTopPoint {};
    tk::Point rightTopPoint {};
    tk::Point leftBottomPoint {};
    tk::Point rightBottomPoint {};
    tk::Rect clientRect {};
    int alphaBlendValue = 255;
    int inactiveAlphaBlendValue = 255;
    tk::Rect borderRect {};
    tk::Rect hitTestRect {};
    bool hitTestEnable = false;
    bool fullBorder = false;
    int hitTestSize = 0;
    tk::Rect captionRect {};
    tk::Point hitTestLeftTopPoint {};
    tk::Point hitTestRightTopPoint {};
    tk::Point hitTestLeftBottomPoint {};
    tk::Point hitTestRightBottomPoint {};
    tk::Rect buttonsRect {};
    tk::Rect sysMenuButtonRect {};
    bool fullStretch = false;
    int rollUpFormHeight = 0;
    int buttonsTopOffset = 0;
    int sysButtonTopOffset = 0;
    int blurMaskPictureIndex = -1;
    tk::Rect intersectBlurMaskRect {};
    tk::Rect excludeBlurMaskRect {};
    int leftOffset = 0;
    int topOffset = 0;
    int widthOffset = 0;
    int heightOffset = 0;

private:
    std::unique_ptr<Bitmap> m_sourceBitmap;
    std::unique_ptr<Bitmap> m_sourceInactiveBitmap;
};

struct HintWindowData : SectionKind<HintWindowData, SectionData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();
    std::string sectionName() const override { return std::string(names::hintWindowSection); }

    int windowPictureIndex = -1;
    int maskPictureIndex = -1;
    tk::Point leftTopPoint {};
    tk::Point rightTopPoint {};
    tk::Point leftBottomPoint {};
    tk::Point rightBottomPoint {};
    tk::Rect clientRect {};
    SkinFont font;
    bool leftStretch = false;
    bool rightStretch = false;
    bool topStretch = false;
    bool bottomStretch = false;
    bool stretchEffect = false;
    StretchType stretchType = StretchType::Full;
};

struct SkinColorsData : SectionKind<SkinColorsData, SectionData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();
    std::string sectionName() const override { return std::string(names::skinColorsSection); }

    tk::Color btnFace = tk::colors::BtnFace;
    tk::Color btnText = tk::colors::BtnText;
    tk::Color window = tk::colors::Window;
    tk::Color windowText = tk::colors::WindowText;
    tk::Color highlight = tk::colors::Highlight;
    tk::Color highlightText = tk::colors::HighlightText;
    tk::Color btnHighlight = tk::colors::BtnHighlight;
    tk::Color btnShadow = tk::colors::BtnShadow;
};

// The kind keywords of object sections and the classes they name.
struct ObjectKind {
    std::string_view keyword;
    std::unique_ptr<ObjectData> (*create)(std::string idName);
    const std::type_info* type;
};
std::span<const ObjectKind> objectKinds();
// A new description of the kind named by keyword (compared case-sensitively), or null.
std::unique_ptr<ObjectData> createObjectData(std::string_view keyword, std::string idName);
std::string_view objectKindOf(const ObjectData& data);

} // namespace skin
