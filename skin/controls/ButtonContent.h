#pragma once
// What a button shows beside its caption and where: a glyph strip or an image of a linked
// image list, the margin, spacing and layout that place it. The push button and the tool-bar
// button both take it as a base, so that the properties, their setters and the drawing are
// one piece; every change repaints the control given at construction. Beside it, the section
// font the buttons' faces share; their default face is the flat button's.

#include "skin/controls/FlatButton.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/data/SectionData.h"
#include "skin/graphics/DefaultLook.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Bitmap.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace tk {
class Canvas;
class Control;
class Font;
class ImageList;
class ImageListComponent;
} // namespace tk

namespace skin {

class SkinImagesMenu;

// Sets the font (or the canvas's) to the name, height and style of a section's font; the
// colour is left to the state being drawn.
void selectSectionFont(tk::Font& font, const SkinFont& section);
void selectSectionFont(tk::Canvas& canvas, const SkinFont& font);

class ButtonContent {
public:
    ButtonContent(const ButtonContent&) = delete;
    ButtonContent& operator=(const ButtonContent&) = delete;

    tk::Bitmap& glyph() const { return *m_glyph; }
    void setGlyph(const tk::Bitmap& glyph);
    int numGlyphs() const { return m_numGlyphs; }
    // Kept to the strip counts 1..4.
    void setNumGlyphs(int count);
    int margin() const { return m_margin; }
    // -1 centres the glyph; anything below is refused.
    void setMargin(int margin);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);
    ButtonLayout layout() const { return m_layout; }
    void setLayout(ButtonLayout layout);
    tk::ImageListComponent* imageList() const { return m_imageList; }
    void setImageList(tk::ImageListComponent* list);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // An images menu whose chosen image the button can show; the menu repaints the button
    // when the choice changes, until another menu is linked, the menu goes or the button does.
    SkinImagesMenu* skinImagesMenu() const { return m_imagesMenu; }
    void setSkinImagesMenu(SkinImagesMenu* menu);
    // Show the menu's chosen image, and its caption instead of the button's.
    bool useImagesMenuImage() const { return m_useImagesMenuImage; }
    void setUseImagesMenuImage(bool use);
    bool useImagesMenuCaption() const { return m_useImagesMenuCaption; }
    void setUseImagesMenuCaption(bool use);

protected:
    // Which of the two a button shows when it has both a glyph and an image of its list.
    enum class ImageFirst { ListImage, Glyph };

    // control repaints on every change and hears when the image list goes; a new button shows
    // image imageIndex of a list linked later.
    ButtonContent(tk::Control& control, int imageIndex);
    ~ButtonContent();

    // The glyph and placement properties, in the order a button stores them.
    template <typename B>
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> placementProperties()
    {
        return {
            tk::objectProperty<B>("Glyph", [](const B& b) { return &b.glyph(); }),
            tk::property<B>("NumGlyphs", &B::numGlyphs, &B::setNumGlyphs).defaultValue(1),
            tk::property<B>("Margin", &B::margin, &B::setMargin).defaultValue(-1),
            // A new button's spacing; the stored default is the same value, so that what
            // is not written reads back as it was.
            tk::property<B>("Spacing", &B::spacing, &B::setSpacing).defaultValue(1),
            tk::enumProperty<B>("Layout", &B::layout, &B::setLayout, controlNames::buttonLayoutNames()).defaultValue(0),
        };
    }

    // The images-menu properties, for the buttons that publish them.
    template <typename B>
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> imagesMenuProperties()
    {
        return {
            tk::componentProperty<B>("SkinImagesMenu", &B::skinImagesMenu, &B::setSkinImagesMenu),
            tk::property<B>("UseImagesMenuImage", &B::useImagesMenuImage, &B::setUseImagesMenuImage).defaultValue(false),
            tk::property<B>("UseImagesMenuCaption", &B::useImagesMenuCaption, &B::setUseImagesMenuCaption)
                .defaultValue(false),
        };
    }

    // Forgets the image list or images menu when it is freed; the control calls it from its
    // notification.
    void contentNotification(tk::Component* component, tk::Operation operation);
    // Has the linked images menu call closed when its popup closes (until the link ends).
    void whenImagesMenuCloses(std::function<void()> closed);
    // With useImagesMenuImage and a choice in the linked menu: the chosen image in rect with
    // the caption (the item's with useImagesMenuCaption) when captionShown, and true.
    bool drawImagesMenuChoice(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption,
        bool captionShown) const;

    // The caption in rect with the glyph strip's image for the state (down, active), or with
    // the list's image where its index is in the list and first (or the glyph is empty).
    void drawGlyphOrImage(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption, bool down, bool active,
        ImageFirst first) const;
    // The caption in rect with image index of images (no image when outside the list).
    void drawListImage(tk::Canvas& canvas, const tk::Rect& rect, std::wstring_view caption, int index,
        const tk::ImageList* images) const;

private:
    ButtonFace face() const;
    // Takes the button's callbacks back from the linked menu and lets it go.
    void unlinkImagesMenu();
    // Stores a changed value and repaints; an unchanged one is left alone.
    template <typename T>
    void change(T& member, T value);

    tk::Control& m_control;
    std::unique_ptr<tk::Bitmap> m_glyph;
    int m_numGlyphs { 1 };
    int m_margin { -1 };
    int m_spacing { 1 };
    ButtonLayout m_layout { ButtonLayout::GlyphLeft };
    tk::ImageListComponent* m_imageList { nullptr };
    int m_imageIndex;
    SkinImagesMenu* m_imagesMenu { nullptr };
    bool m_useImagesMenuImage { false };
    bool m_useImagesMenuCaption { false };
};

} // namespace skin
