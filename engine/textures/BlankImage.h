#pragma once
// An image source of a given size and colour format with no pixels of its own: render
// targets and the error image use it.

#include "engine/textures/TextureImage.h"
#include "engine/textures/TextureImageFiles.h"

namespace engine {

class BlankImage : public TextureImage {
public:
    explicit BlankImage(tk::Persistent* owner = nullptr);
    ~BlankImage() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Sizes go through limitBlankImageExtent: width and height at least 1, depth at least 0.
    void setWidth(int value);
    void setHeight(int value);
    void setDepth(int value);
    bool cubeMap() const { return m_cubeMap; }
    void setCubeMap(bool value);
    bool textureArray() const { return m_array; }
    void setTextureArray(bool value);
    GLenum colorFormat() const { return m_colorFormat; }
    void setColorFormat(GLenum value) { m_colorFormat = value; }

    TextureTarget nativeTextureTarget() override;
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int depth() const override { return m_depth; }
    // The four-line blank-image file.
    void saveToFile(const std::string& fileName) override;
    // Sets the sizes from the file directly, without notification. A missing file throws
    // tk::AssertionFailed "Could not open file: <name>".
    void loadFromFile(const std::string& fileName) override;
    std::string friendlyName() const override { return "Blank Image"; }
    std::string friendlyDescription() const override;
    Image* getBitmap32() override;
    void releaseBitmap32() override;

    void assign(const tk::Persistent& source) override;

private:
    void setExtent(int& field, int value, int lowest);

    std::unique_ptr<Image> m_bitmap;
    int m_width { 256 };
    int m_height { 256 };
    int m_depth { 0 };
    GLenum m_colorFormat { 0x1908 }; // GL_RGBA
    bool m_cubeMap { false };
    bool m_array { false };
};

} // namespace engine
