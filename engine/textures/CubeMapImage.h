#pragma once
// An image source made of six pictures, the faces +X, -X, +Y, -Y, +Z, -Z of a cube map.

#include "engine/textures/TextureImage.h"
#include "engine/textures/TextureImageFiles.h"

namespace tk {
class Picture;
}

namespace engine {

enum class CubeMapTarget { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

class CubeMapImage : public TextureImage {
public:
    explicit CubeMapImage(tk::Persistent* owner = nullptr);
    ~CubeMapImage() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Picture& picture(CubeMapTarget face) const { return *m_pictures[static_cast<int>(face)]; }
    void setPicture(CubeMapTarget face, const tk::Picture& value);

    void beginUpdate();
    void endUpdate();

    TextureTarget nativeTextureTarget() override { return TextureTarget::TextureCube; }
    int width() const override;
    int height() const override;
    // Assembles the six faces. Every face must have the size and pixel format of the first;
    // a face that differs (or a missing one) gives the error picture instead of a cube.
    Image* getBitmap32() override;
    void releaseBitmap32() override;
    void saveToFile(const std::string& fileName) override;
    void loadFromFile(const std::string& fileName) override;
    std::string friendlyName() const override { return "CubeMap Image"; }
    std::string friendlyDescription() const override { return "Image data is contain 6 pictures of cubemap faces."; }

    void assign(const tk::Persistent& source) override;

private:
    void attachPictures();
    void detachPictures();
    bool assembleFaces();

    std::unique_ptr<Image> m_image;
    int m_updateCounter { 0 };
    std::array<std::unique_ptr<tk::Picture>, cubeMapFaceCount> m_pictures;
};

} // namespace engine
