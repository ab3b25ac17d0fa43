/*
 * Plain records that carry the settings of a skin's control sections from its ini text to the code
 * that draws the controls. Each class passes itself and its direct ancestor to SectionKind and
 * supplies a fieldTable() of its own, which is how its keys join the inherited ones. The member
 * initialisers give the state of a description before anything is read into it. controlKinds()
 * ties a keyword to a factory and a type; createControlData uses it to go from keyword to object
 * and controlKindOf to go back.
 */
#pragma once
// The control sections of a skin: one class per kind of control description, each adding its
// keys to those of its ancestors. A skinned control finds its description by section name
// (idName). Picture indexes, rectangles and counts are kept as read; their users check them
// against the pictures before drawing.

#include "skin/data/SectionData.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace skin {

// What every control section holds: the numbered picture it is cut from (-1 for none), its
// mask picture and its normal image in that picture.
class ControlData : public SectionKind<ControlData, SectionData> {
public:
    // Inside the initialiser idName means the parameter, which hides the member, so the argument
    // is moved into the field. The derived classes inherit this constructor.
    explicit ControlData(std::string idName = {}) : idName(std::move(idName)) { }
    // The span does not own its entries, so the table behind it has to outlive its users. A
    // derived class that declared no fieldTable() would silently resolve to its ancestor's, so a
    // new kind with keys of its own needs this declaration.
    static std::span<const SectionField> fieldTable();
    std::string sectionName() const override { return idName; }

    // Doubles as the section name through sectionName(), so changing it changes the section this
    // description stands for.
    std::string idName;
    // Starts at -1 because 0 is already a usable picture index. The same holds for the other
    // picture indexes below.
    int pictureIndex = -1;
    int maskPictureIndex = -1;
    tk::Rect skinRect {};
};

// The nine-part geometry shared by most kinds: corner points and client rectangle relative to
// the top-left corner of skinRect, and whether sides stretch or tile.
struct CustomControlData : SectionKind<CustomControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    // With skinRect starting at (100, 40) in the picture, a leftTopPoint of (5, 6) is the picture
    // position (105, 46). Code that cuts out parts has to add the origin of skinRect first; the
    // same goes for clientRect.
    tk::Point leftTopPoint {};
    tk::Point rightTopPoint {};
    tk::Point leftBottomPoint {};
    tk::Point rightBottomPoint {};
    tk::Rect clientRect {};
    // The four sides are set independently, so one may stretch while the opposite one tiles.
    bool leftStretch = false;
    bool topStretch = false;
    bool rightStretch = false;
    bool bottomStretch = false;
    bool stretchEffect = false;
    // Starts at Full even though stretchEffect starts at false, so this value alone does not tell
    // whether the effect is wanted.
    StretchType stretchType = StretchType::Full;
};

// Adds images for further button states to the inherited skinRect, which remains the normal one.
// These rectangles start out as zero, so drawing code has to expect states for which the skin
// gives no image.
struct ButtonControlData : SectionKind<ButtonControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Color downFontColor = 0;
    tk::Color disabledFontColor = 0;
    tk::Rect activeSkinRect {};
    tk::Rect downSkinRect {};
    tk::Rect focusedSkinRect {};
    tk::Rect disabledSkinRect {};
    bool morphing = false;
    MorphKind morphKind = MorphKind::Default;
    tk::Rect animateSkinRect {};
    // Starts at 0, so code that divides by the number of frames, for instance to get the width of
    // one, has to deal with zero first.
    int frameCount = 0;
    // Starts at a non-zero interval, unlike the timer intervals in GaugeControlData, which start
    // at 0.
    int animateInterval = 25;
    bool showFocus = false;
    tk::Rect menuMarkerFlatRect {};
    tk::Rect menuMarkerRect {};
    tk::Rect menuMarkerActiveRect {};
    tk::Rect menuMarkerDownRect {};
    tk::Color menuMarkerTransparentColor = 0;
    // The glow layer has its own picture and mask indexes, separate from the inherited
    // pictureIndex and maskPictureIndex, and both start at none.
    int glowLayerPictureIndex = -1;
    int glowLayerMaskPictureIndex = -1;
    int glowLayerOffsetLeft = 0;
    int glowLayerOffsetTop = 0;
    int glowLayerOffsetRight = 0;
    int glowLayerOffsetBottom = 0;
    int glowLayerShowOffsetX = 0;
    int glowLayerShowOffsetY = 0;
    // Starts at 255, the top of an 8-bit alpha range, while the offsets before it start at 0. The
    // field is an int and can hold numbers outside 0 to 255.
    int glowLayerAlphaBlendValue = 255;
};

// Is a ButtonControlData as well, so code that looks for a button description by dynamic_cast also
// accepts this one. controlKindOf still tells them apart, because it compares exact types.
struct MenuButtonControlData : SectionKind<MenuButtonControlData, ButtonControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect trackButtonRect {};
};

struct PanelControlData : SectionKind<PanelControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    // Separate from the inherited pictureIndex, from which skinRect is cut.
    int bgPictureIndex = -1;
    tk::Rect captionRect {};
    tk::Alignment alignment = tk::Alignment::Center;
    SkinFont font;
    tk::Rect checkImageRect {};
    tk::Rect uncheckImageRect {};
    tk::Rect markFrameRect {};
    tk::Rect frameRect {};
    tk::Rect frameTextRect {};
    int frameLeftOffset = 0;
    int frameRightOffset = 0;
    tk::Rect gripperRect {};
    // The colour starts at 0 and may also be read as 0, so its value cannot show whether
    // transparency is wanted; the flag has to say so. The other flag and colour pairs in these
    // classes follow the same pattern.
    bool gripperTransparent = false;
    tk::Color gripperTransparentColor = 0;
    tk::Rect buttonRect {};
    tk::Rect buttonActiveRect {};
    tk::Rect buttonDownRect {};
    bool buttonTransparent = false;
    tk::Color buttonTransparentColor = 0;
};

// Has its own caption, font and button fields although PanelControlData has similar ones. The two
// are siblings below CustomControlData, so code written for one does not accept the other.
struct ExPanelControlData : SectionKind<ExPanelControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect rollHSkinRect {};
    tk::Rect rollVSkinRect {};
    int rollLeftOffset = 0;
    int rollRightOffset = 0;
    int rollTopOffset = 0;
    int rollBottomOffset = 0;
    tk::Rect rollVCaptionRect {};
    tk::Rect rollHCaptionRect {};
    tk::Rect closeButtonRect {};
    tk::Rect closeButtonActiveRect {};
    tk::Rect closeButtonDownRect {};
    // The h and v groups mirror each other, with a roll and a restore button in normal, active and
    // down form. A change to one group usually needs the same change in the other.
    tk::Rect hRollButtonRect {};
    tk::Rect hRollButtonActiveRect {};
    tk::Rect hRollButtonDownRect {};
    tk::Rect hRestoreButtonRect {};
    tk::Rect hRestoreButtonActiveRect {};
    tk::Rect hRestoreButtonDownRect {};
    tk::Rect vRollButtonRect {};
    tk::Rect vRollButtonActiveRect {};
    tk::Rect vRollButtonDownRect {};
    tk::Rect vRestoreButtonRect {};
    tk::Rect vRestoreButtonActiveRect {};
    tk::Rect vRestoreButtonDownRect {};
    tk::Rect captionRect {};
    SkinFont font;
    // One flag and one colour for the whole class, not a pair for each button.
    bool buttonsTransparent = false;
    tk::Color buttonsTransparentColor = 0;
};

struct CheckRadioControlData : SectionKind<CheckRadioControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Color unenabledFontColor = 0;
    tk::Color frameFontColor = 0;
    tk::Rect activeSkinRect {};
    tk::Rect checkImageArea {};
    tk::Rect textArea {};
    // Checked, unchecked and grayed images exist in normal and active form, but the unenabled form
    // covers checked and unchecked only. Code that draws an unenabled grayed box has to pick one
    // of the other images.
    tk::Rect checkImageRect {};
    tk::Rect uncheckImageRect {};
    tk::Rect activeCheckImageRect {};
    tk::Rect activeUncheckImageRect {};
    tk::Rect unenabledCheckImageRect {};
    tk::Rect unenabledUncheckImageRect {};
    tk::Rect grayedCheckImageRect {};
    tk::Rect activeGrayedCheckImageRect {};
    // The same two fields as in ButtonControlData, but declared separately. No common base holds
    // them, so code that handles morphing for both kinds has to treat each type by itself.
    bool morphing = false;
    MorphKind morphKind = MorphKind::Default;
};

// Derives from ControlData directly and so has no corner points, client rectangle or stretch
// flags, unlike LabelControlData.
struct StdLabelControlData : SectionKind<StdLabelControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    SkinFont font;
    // Starts at blue, where the active font colours of the other kinds start at 0.
    tk::Color activeFontColor = tk::colors::Blue;
};

struct LabelControlData : SectionKind<LabelControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    SkinFont font;
};

struct ScrollBarControlData : SectionKind<ScrollBarControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect trackArea {};
    tk::Rect upButtonRect {};
    tk::Rect activeUpButtonRect {};
    tk::Rect downUpButtonRect {};
    tk::Rect downButtonRect {};
    tk::Rect activeDownButtonRect {};
    tk::Rect downDownButtonRect {};
    tk::Rect thumbRect {};
    tk::Rect activeThumbRect {};
    tk::Rect downThumbRect {};
    int thumbOffset1 = 0;
    int thumbOffset2 = 0;
    // Thumb and glyph each have their own flag and colour, so either can be transparent without
    // the other.
    bool thumbTransparent = false;
    tk::Color thumbTransparentColor = 0;
    bool thumbStretchEffect = false;
    int thumbMinSize = 0;
    int thumbMinPageSize = 0;
    tk::Rect glyphRect {};
    tk::Rect activeGlyphRect {};
    tk::Rect downGlyphRect {};
    bool glyphTransparent = false;
    tk::Color glyphTransparentColor = 0;
};

// Holds the horizontal and vertical images side by side, so a single section serves both
// directions. TrackBarControlData instead describes one direction and says which in its vertical
// field.
struct SliderControlData : SectionKind<SliderControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Color bgColor = 0;
    tk::Rect hRulerRect {};
    tk::Rect hThumbRect {};
    tk::Rect vRulerRect {};
    tk::Rect vThumbRect {};
    int edgeSize = 0;
    tk::Color pointsColor = 0;
};

struct TrackBarControlData : SectionKind<TrackBarControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect activeSkinRect {};
    tk::Rect trackArea {};
    tk::Rect buttonRect {};
    tk::Rect activeButtonRect {};
    bool vertical = false;
    bool buttonTransparent = false;
    tk::Color buttonTransparentColor = 0;
};

struct GaugeControlData : SectionKind<GaugeControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect progressArea {};
    tk::Rect progressRect {};
    int beginOffset = 0;
    int endOffset = 0;
    bool vertical = false;
    SkinFont font;
    bool progressTransparent = false;
    tk::Color progressTransparentColor = 0;
    bool progressStretch = false;
    // Describes a second image sequence next to the progressAnimation fields further down, each
    // with its own rectangle, frame count and interval. Counts and intervals start at 0, so both
    // must be checked before a timer is started or a width is divided by them.
    tk::Rect animationSkinRect {};
    int animationCountFrames = 0;
    int animationTimerInterval = 0;
    tk::Rect progressAnimationSkinRect {};
    int progressAnimationCountFrames = 0;
    int progressAnimationTimerInterval = 0;
    // Independent of beginOffset and endOffset above, so changing one pair does not move the
    // other.
    int animationBeginOffset = 0;
    int animationEndOffset = 0;
};

struct SplitterControlData : SectionKind<SplitterControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect gripperRect {};
    bool gripperTransparent = false;
    tk::Color gripperTransparentColor = 0;
};

// Derives from CustomControlData for its common fields, yet its nine-part geometry carries no
// information: the two overrides below reset it.
struct UpDownControlData : SectionKind<UpDownControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect upButtonRect {};
    tk::Rect activeUpButtonRect {};
    tk::Rect downUpButtonRect {};
    tk::Rect downButtonRect {};
    tk::Rect activeDownButtonRect {};
    tk::Rect downDownButtonRect {};

protected:
    // An up-down section always has zero corner points and client rectangle.
    void afterRead() override;
    // Repeats the reset because the fields are public and may have been changed since the section
    // was read.
    void beforeWrite() override;
};

// Repeats the six button rectangles of UpDownControlData without being related to it, and unlike
// that class it keeps its corner points and client rectangle as read.
struct SpinEditControlData : SectionKind<SpinEditControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect activeSkinRect {};
    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Color disabledFontColor = 0;
    tk::Rect upButtonRect {};
    tk::Rect activeUpButtonRect {};
    tk::Rect downUpButtonRect {};
    tk::Rect downButtonRect {};
    tk::Rect activeDownButtonRect {};
    tk::Rect downDownButtonRect {};
};

// Also the base of MemoControlData, so a field added here becomes part of memo descriptions too.
struct EditControlData : SectionKind<EditControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect activeSkinRect {};
    SkinFont font;
    tk::Color disabledFontColor = 0;
    tk::Color activeFontColor = 0;
    tk::Rect buttonRect {};
    tk::Rect activeButtonRect {};
    tk::Rect downButtonRect {};
    tk::Rect unenabledButtonRect {};
};

// Adds two background colours to the edit fields. The button rectangles of an edit are inherited
// as well, whether a memo uses them or not.
struct MemoControlData : SectionKind<MemoControlData, EditControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Color bgColor = 0;
    tk::Color activeBgColor = 0;
};

struct ListBoxControlData : SectionKind<ListBoxControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect itemRect {};
    tk::Rect activeItemRect {};
    tk::Rect focusItemRect {};
    int itemLeftOffset = 0;
    int itemRightOffset = 0;
    tk::Rect itemTextRect {};
    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Color focusFontColor = 0;
    tk::Rect captionRect {};
    SkinFont captionFont;
    tk::Rect upButtonRect {};
    tk::Rect activeUpButtonRect {};
    tk::Rect downUpButtonRect {};
    tk::Rect downButtonRect {};
    tk::Rect activeDownButtonRect {};
    tk::Rect downDownButtonRect {};
    tk::Rect checkButtonRect {};
    tk::Rect activeCheckButtonRect {};
    tk::Rect downCheckButtonRect {};
    // These refer to other sections by name, so they have to equal the idName of a scroll bar
    // section to be found. The initial names apply as long as nothing else is assigned.
    std::string vScrollBarName = "vscrollbar";
    std::string hScrollBarName = "hscrollbar";
    std::string bothScrollBarName = "bothhscrollbar";
    bool showFocus = false;
    tk::Rect disabledButtonsRect {};
    tk::Rect buttonsArea {};
};

// Extends the list box description with the check images of the items. itemCheckRect is a field
// apart from the inherited checkButtonRect, which belongs to the button rectangles of the list
// box.
struct CheckListBoxControlData : SectionKind<CheckListBoxControlData, ListBoxControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect itemCheckRect {};
    tk::Rect checkImageRect {};
    tk::Rect uncheckImageRect {};
};

struct ComboBoxControlData : SectionKind<ComboBoxControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect activeSkinRect {};
    tk::Rect itemRect {};
    tk::Rect activeItemRect {};
    tk::Rect focusItemRect {};
    int itemLeftOffset = 0;
    int itemRightOffset = 0;
    tk::Rect itemTextRect {};
    SkinFont font;
    tk::Color focusFontColor = 0;
    tk::Color activeFontColor = 0;
    // Starts empty, unlike the scroll bar names in ListBoxControlData, so users have to allow for
    // a combo box that names no list box section.
    std::string listBoxName;
    tk::Rect buttonRect {};
    tk::Rect activeButtonRect {};
    tk::Rect downButtonRect {};
    tk::Rect unenabledButtonRect {};
    // Items and the focused item have their own flags, separate from the inherited stretchEffect.
    bool itemStretchEffect = false;
    bool focusItemStretchEffect = false;
    bool showFocus = false;
};

// Fixed cells and ordinary cells each have their own rectangle, offsets, text rectangle, font and
// stretch flag. Being derived from ControlData, the class has no nine-part geometry.
struct GridControlData : SectionKind<GridControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect fixedCellRect {};
    tk::Rect selectCellRect {};
    tk::Rect focusCellRect {};
    int fixedCellLeftOffset = 0;
    int fixedCellRightOffset = 0;
    tk::Rect fixedCellTextRect {};
    int cellLeftOffset = 0;
    int cellRightOffset = 0;
    tk::Rect cellTextRect {};
    int bgPictureIndex = -1;
    tk::Color linesColor = 0;
    tk::Color bgColor = 0;
    SkinFont font;
    tk::Color selectFontColor = 0;
    tk::Color focusFontColor = 0;
    SkinFont fixedFont;
    bool cellStretchEffect = false;
    bool fixedCellStretchEffect = false;
    bool showFocus = false;
};

// Derives from ControlData, not from CustomControlData, but declares the same corner points,
// client rectangle and stretch fields itself. A function that takes a CustomControlData does not
// accept it, so a change to the nine-part geometry has to be made in both places.
struct TabControlData : SectionKind<TabControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect tabRect {};
    tk::Rect activeTabRect {};
    tk::Rect focusTabRect {};
    tk::Rect mouseInTabRect {};
    tk::Rect clientRect {};
    int bgPictureIndex = -1;
    tk::Point leftTopPoint {};
    tk::Point rightTopPoint {};
    tk::Point leftBottomPoint {};
    tk::Point rightBottomPoint {};
    int tabLeftOffset = 0;
    int tabRightOffset = 0;
    tk::Rect tabsBgRect {};
    bool tabStretchEffect = false;
    bool leftStretch = false;
    bool topStretch = false;
    bool rightStretch = false;
    bool bottomStretch = false;
    bool stretchEffect = false;
    StretchType stretchType = StretchType::Full;
    SkinFont font;
    tk::Color activeFontColor = 0;
    tk::Color focusFontColor = 0;
    tk::Color mouseInFontColor = 0;
    std::string upDown;
    bool showFocus = false;
    int focusOffsetX = 0;
    int focusOffsetY = 0;
    tk::Rect closeButtonRect {};
    tk::Rect closeButtonActiveRect {};
    tk::Rect closeButtonDownRect {};
    bool buttonTransparent = false;
    tk::Color buttonTransparentColor = 0;
    tk::Rect dividerRect {};
    bool dividerTransparent = false;
    tk::Color dividerTransparentColor = 0;
    // Close, restore and min buttons each have a normal, active and down rectangle, and the one
    // flag and colour after them are shared by the group.
    tk::Rect mdiCloseRect {};
    tk::Rect mdiCloseActiveRect {};
    tk::Rect mdiCloseDownRect {};
    tk::Rect mdiRestoreRect {};
    tk::Rect mdiRestoreActiveRect {};
    tk::Rect mdiRestoreDownRect {};
    tk::Rect mdiMinRect {};
    tk::Rect mdiMinActiveRect {};
    tk::Rect mdiMinDownRect {};
    bool mdiButtonsTransparent = false;
    tk::Color mdiButtonsTransparentColor = 0;
    tk::Rect tabLeftBottomActiveRect {};
    tk::Rect tabLeftBottomFocusRect {};
};

// Describes the items area by a rectangle but its item and buttons by strings, which start empty;
// users have to expect that any of them is not given. stretchEffect is declared here because
// ControlData has none.
struct MainMenuBarControlData : SectionKind<MainMenuBarControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect itemsRect {};
    std::string menuBarItem;
    std::string closeButton;
    std::string minButton;
    std::string maxButton;
    std::string sysMenuButton;
    tk::Color trackMarkColor = 0;
    tk::Color trackMarkActiveColor = 0;
    bool stretchEffect = false;
    bool itemTransparent = false;
};

struct ControlBarControlData : SectionKind<ControlBarControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Rect itemRect {};
    int bgPictureIndex = -1;
    tk::Rect hGripRect {};
    tk::Rect vGripRect {};
    int gripOffset1 = 0;
    int gripOffset2 = 0;
    bool itemStretchEffect = false;
    // Both offsets start at 3, whereas gripOffset1 and gripOffset2 start at 0.
    int itemOffset1 = 3;
    int itemOffset2 = 3;
    bool itemTransparent = false;
    tk::Color itemTransparentColor = 0;
    bool gripTransparent = false;
    tk::Color gripTransparentColor = 0;
};

struct AppMenuControlData : SectionKind<AppMenuControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    int bgPictureIndex = -1;
    bool bgStretchEffect = false;
    // The page has its own background picture and stretch flag beside those of the menu, so one
    // may be present while the other is -1.
    int bgPagePictureIndex = -1;
    bool bgPageStretchEffect = false;
    tk::Rect itemRect {};
    tk::Rect pageItemRect {};
    tk::Rect pageItemActiveRect {};
    int itemOffset1 = 3;
    int itemOffset2 = 3;
    int pageItemOffset1 = 10;
    int pageItemOffset2 = 10;
    int pageOffset = 0;
    SkinFont font;
    // Page items have no SkinFont of their own; only the height and the two page colours are kept
    // apart from font.
    int fontPageHeight = 16;
    tk::Color disabledFontColor = 0;
    tk::Color activeFontColor = 0;
    tk::Color fontPageColor = 0;
    tk::Color activeFontPageColor = 0;
    tk::Rect gripperRect {};
    // No flag accompanies this colour, unlike the gripper in PanelControlData, so the description
    // itself does not say whether the gripper is transparent.
    tk::Color gripperTransparentColor = 0;
    tk::Rect topLineRect {};
    int topLineOffset1 = 0;
    int topLineOffset2 = 0;
    tk::Rect backButtonRect {};
    tk::Rect backButtonActiveRect {};
    tk::Rect captionRect {};
    int captionLeftOffset = 0;
    int captionTopOffset = 0;
    tk::Rect formCaptionRect {};
};

struct ScrollBoxControlData : SectionKind<ScrollBoxControlData, CustomControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    int bgPictureIndex = -1;
};

struct TreeViewControlData : SectionKind<TreeViewControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    SkinFont font;
    tk::Color bgColor = 0;
    tk::Rect expandImageRect {};
    tk::Rect noExpandImageRect {};
};

// Has the same fields as RichEditControlData. They remain separate types because controlKindOf
// finds a keyword by exact type, and a shared class could give back only the first of two
// keywords.
struct ListViewControlData : SectionKind<ListViewControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    SkinFont font;
    tk::Color bgColor = 0;
};

struct RichEditControlData : SectionKind<RichEditControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    SkinFont font;
    tk::Color bgColor = 0;
};

struct BevelControlData : SectionKind<BevelControlData, ControlData> {
    using SectionKind::SectionKind;
    static std::span<const SectionField> fieldTable();

    tk::Color lightColor = 0;
    tk::Color darkColor = 0;
};

// The kind keywords of control sections and the classes they name.
struct ControlKind {
    // Only a view, so the text must live as long as the table; string literals do.
    std::string_view keyword;
    // A plain function pointer, so a lambda used here cannot capture anything. It takes the name
    // by value so that the caller's string can be moved all the way into idName.
    std::unique_ptr<ControlData> (*create)(std::string idName);
    // A pointer because type_info cannot be copied. The objects last until the program ends, and
    // they have to be compared by value, as controlKindOf does, not by address.
    const std::type_info* type;
};
std::span<const ControlKind> controlKinds();
// A new description of the kind named by keyword (compared case-sensitively), or null.
std::unique_ptr<ControlData> createControlData(std::string_view keyword, std::string idName);
// The keyword of a description's kind; empty for the two base classes.
std::string_view controlKindOf(const ControlData& data);

} // namespace skin
