#pragma once
// Where a texture's pixels come from: the base of the image sources (blank image, picture
// kept with the form, picture file, cube map), the registry that finds a source class by its
// stored name, and the picture-file extensions the sources read before the toolkit's own.

#include "engine/core/gl/TextureFormat.h"
#include "engine/core/objects/Lifetime.h"
#include "engine/core/objects/UpdatableObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tk {
class Graphic;
}

namespace engine {

class Image;
class TextureImage;

// What an image source needs of the texture that owns it.
class TextureImageOwner {
public:
    // The image's data changed: the texture must upload again and resend its parameters.
    virtual void textureImageChanged(TextureImage& image) = 0;
    virtual InternalFormat textureInternalFormat() const = 0;

protected:
    ~TextureImageOwner() = default;
};

// Lets the owner of a texture redirect a file name before it is opened.
using TextureNeededEvent = std::function<void(tk::Persistent& sender, std::string& fileName)>;

class TextureImage : public UpdatableObject {
public:
    // An owner that is not a texture throws tk::InvalidCast.
    explicit TextureImage(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    TextureImageOwner* ownerTexture() const { return m_ownerTexture; }

    virtual bool isSelfLoading() const { return false; }
    virtual void uploadSelf(InternalFormat) {}
    // Non-const: a blank image refreshes its size from its buffer when asked.
    virtual TextureTarget nativeTextureTarget() { return TextureTarget::NoShape; }
    virtual int width() const { return 0; }
    virtual int height() const { return 0; }
    virtual int depth() const { return 0; }
    virtual void saveToFile(const std::string&) {}
    // The base only passes the name through onTextureNeeded.
    virtual void loadFromFile(const std::string& fileName);
    virtual std::string friendlyName() const { return {}; }
    virtual std::string friendlyDescription() const { return friendlyName(); }
    // Releases the buffer and tells the texture to upload again.
    virtual void invalidate();
    // The pixels as an image buffer, made on demand; null when the source has none.
    virtual Image* getBitmap32() { return nullptr; }
    virtual void releaseBitmap32() {}

    // Tells the owner texture (not the generic owner chain) that the image changed.
    void notifyChange(tk::Persistent* sender) override;

    const std::string& resourceName() const { return m_resourceName; }
    void setResourceName(std::string name) { m_resourceName = std::move(name); }

    TextureNeededEvent onTextureNeeded;

protected:
    // A copy of the name, passed through onTextureNeeded when it is set. Nothing when the
    // handler deleted this image: by deleting the component that owns it (a material library,
    // its form), or the texture, or by giving the texture another image.
    std::optional<std::string> neededFileName(const std::string& fileName);

private:
    TextureImageOwner* m_ownerTexture { nullptr };
    std::string m_resourceName;
    Lifetime m_lifetime;
};

// A registered image-source class: its stored name and how to make one for a texture.
struct TextureImageClass {
    const tk::ClassInfo* info { nullptr };
    std::unique_ptr<TextureImage> (*create)(tk::Persistent* owner) { nullptr };
};

template <typename T>
TextureImageClass textureImageClassOf()
{
    return { &T::staticClassInfo(), [](tk::Persistent* owner) -> std::unique_ptr<TextureImage> {
                return std::make_unique<T>(owner);
            } };
}

// Appends a class; registering the same class again changes nothing.
void registerTextureImageClass(const TextureImageClass& imageClass);
// The first registered class whose stored name equals the text exactly; null when none.
const TextureImageClass* findTextureImageClass(std::string_view name);

// Picture files are read by the graphic class registered here for their extension (with its
// dot, compared in lower case) before the toolkit's picture formats are asked.
void registerPictureExtension(std::string_view extension, const tk::ClassInfo& graphicClass);
// A new graphic read from the file; null when the file is missing or no class reads its
// extension. A damaged file throws what the graphic's reader throws.
std::unique_ptr<tk::Graphic> createPictureFromFile(const std::string& fileName);

// How the image sources tell the user something (a missing picture file); replaceable so
// that a host or a test decides where the message goes. The default shows a message box on
// Windows and writes to the error stream elsewhere.
using TextureMessageFunction = std::function<void(const std::string& text, const std::string& caption)>;
void setTextureMessageFunction(TextureMessageFunction function);
void showTextureMessage(const std::string& text, const std::string& caption);

} // namespace engine
