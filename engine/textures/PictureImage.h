#pragma once
// Image sources over a toolkit picture: the picture kept with the form (the default source of
// a texture) and the picture read lazily from a file.

#include "engine/textures/TextureImage.h"

namespace tk {
class Picture;
}

namespace engine {

// The common base: the buffer is made from the picture, or is the error picture when the
// picture holds no graphic. Any change of the picture invalidates the image.
class PictureImage : public TextureImage {
public:
    explicit PictureImage(tk::Persistent* owner = nullptr);
    ~PictureImage() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    tk::Picture& picture() const { return *m_picture; }
    void setPicture(const tk::Picture& value);

    // While updating, changes of the picture do not invalidate; the outermost endUpdate()
    // invalidates once. An unbalanced endUpdate() throws tk::AssertionFailed.
    void beginUpdate();
    void endUpdate();

    TextureTarget nativeTextureTarget() override { return TextureTarget::Texture2D; }
    int width() const override;
    int height() const override;
    Image* getBitmap32() override;
    void releaseBitmap32() override;

    void assign(const tk::Persistent& source) override;

protected:
    void attachPicture();
    void detachPicture();
    bool hasBitmap() const { return m_bitmap != nullptr; }

private:
    std::unique_ptr<Image> m_bitmap;
    std::unique_ptr<tk::Picture> m_picture;
    int m_updateCounter { 0 };
};

class PersistentImage : public PictureImage {
public:
    explicit PersistentImage(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    void saveToFile(const std::string& fileName) override;
    // A file that cannot be read leaves the picture empty and throws tk::Exception
    // "Could not open file: <name>".
    void loadFromFile(const std::string& fileName) override;
    std::string friendlyName() const override { return "Persistent Image"; }
    std::string friendlyDescription() const override;
};

class PicFileImage : public PictureImage {
public:
    explicit PicFileImage(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::string& pictureFileName() const { return m_pictureFileName; }
    void setPictureFileName(const std::string& value);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    // Reads the file whenever there is no buffer (at first use, and after the texture
    // released the buffer it uploaded); a missing file shows one message per file name
    // (showTextureMessage) and gives the error picture. The pixels are kept in the buffer only.
    Image* getBitmap32() override;
    void invalidate() override;
    // A file holding the picture file's name.
    void saveToFile(const std::string& fileName) override;
    // A short file without NUL bytes names the picture file; any other file is the picture.
    void loadFromFile(const std::string& fileName) override;
    std::string friendlyName() const override { return "PicFile Image"; }
    std::string friendlyDescription() const override { return "Image data is retrieved from a file."; }

    void assign(const tk::Persistent& source) override;

private:
    std::string m_pictureFileName;
    bool m_alreadyWarned { false };
    int m_width { 0 };
    int m_height { 0 };
};

} // namespace engine
