/*
 * Keeps what the image sources share: the link back to the owning texture, a registry of source
 * classes by stored name, and a registry of graphic classes by file extension. A changed image
 * travels from invalidate() through notifyChange() to its texture, while a file name passes
 * through neededFileName(), where a handler may replace it or destroy the image. The registries
 * and the message function are function-local statics, built on first use, so registration may run
 * during static initialization but must precede the lookups that depend on it.
 */
#include "engine/textures/TextureImage.h"

#include "engine/core/objects/FileStreamHooks.h"
#include "engine/textures/PictureFormatList.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Graphic.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <vector>

#ifdef _WIN32
#include "engine/core/system/PlatformHelpers.h"
#include "toolkit/base/Unicode.h"
#endif

namespace engine {

namespace {

// A null owner is accepted and leaves the image without a texture; an owner of any other class
// throws, so m_ownerTexture is either null or a real TextureImageOwner.
TextureImageOwner* textureOf(tk::Persistent* owner)
{
    if (!owner)
        return nullptr;
    auto* texture = dynamic_cast<TextureImageOwner*>(owner);
    if (!texture)
        throw tk::InvalidCast();
    return texture;
}

std::vector<TextureImageClass>& imageClasses()
{
    static std::vector<TextureImageClass> classes;
    return classes;
}

struct PictureExtension {
    std::string extension;
    const tk::ClassInfo* graphicClass;
};

std::vector<PictureExtension>& pictureExtensions()
{
    static std::vector<PictureExtension> extensions;
    return extensions;
}

std::string lowerCase(std::string_view text)
{
    std::string result(text);
    // std::tolower is undefined for negative values, so each byte is passed as unsigned char.
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

void defaultMessage(const std::string& text, const std::string& caption)
{
#ifdef _WIN32
    showOkMessageBox(tk::toWide(text), tk::toWide(caption));
#else
    std::cerr << caption << ' ' << text << '\n';
#endif
}

TextureMessageFunction& messageFunction()
{
    static TextureMessageFunction function = defaultMessage;
    return function;
}

} // namespace

const tk::ClassInfo& TextureImage::staticClassInfo()
{
    static const tk::ClassInfo info("TGLTextureImage", &UpdatableObject::staticClassInfo(), {});
    return info;
}

TextureImage::TextureImage(tk::Persistent* owner) : UpdatableObject(owner), m_ownerTexture(textureOf(owner)) {}

void TextureImage::loadFromFile(const std::string& fileName)
{
    neededFileName(fileName);
}

void TextureImage::invalidate()
{
    // The buffer is dropped before the texture is told, so pixels read in response are not taken
    // from the old buffer.
    releaseBitmap32();
    notifyChange(this);
}

void TextureImage::notifyChange(tk::Persistent*)
{
    if (!m_ownerTexture)
        return;
    // Reading the target refreshes a blank image's size fields from its buffer.
    nativeTextureTarget();
    m_ownerTexture->textureImageChanged(*this);
}

std::optional<std::string> TextureImage::neededFileName(const std::string& fileName)
{
    std::string name = fileName;
    if (!onTextureNeeded)
        return name;
    // Whatever deletes this image ends its lifetime: the component that holds it (a material
    // library, an object, their form), a material or texture between, or the texture taking
    // another image. Nothing else of it is touched after the handler.
    const LifetimeWatch self(m_lifetime);
    // The handler edits the local copy, so the caller's string stays as it was.
    onTextureNeeded(*this, name);
    // The watch is a local object and can still be asked once the image is gone; members must not
    // be read past this point if it has ended.
    if (self.ended())
        return std::nullopt;
    return name;
}

void registerTextureImageClass(const TextureImageClass& imageClass)
{
    auto& classes = imageClasses();
    // Duplicates are recognised by the address of the class info, not by its name.
    if (std::none_of(classes.begin(), classes.end(),
            [&](const TextureImageClass& known) { return known.info == imageClass.info; }))
        classes.push_back(imageClass);
}

const TextureImageClass* findTextureImageClass(std::string_view name)
{
    // The result points into the vector, so it holds only until another class is registered, which
    // may move the elements.
    for (const TextureImageClass& imageClass : imageClasses())
        if (imageClass.info->name() == name)
            return &imageClass;
    return nullptr;
}

void registerPictureExtension(std::string_view extension, const tk::ClassInfo& graphicClass)
{
    pictureExtensions().push_back({ lowerCase(extension), &graphicClass });
}

std::unique_ptr<tk::Graphic> createPictureFromFile(const std::string& fileName)
{
    if (!checkFileExists(fileName))
        return nullptr;
    // "Wall.BMP" gives ".bmp", the form in which registerPictureExtension stores its keys.
    const std::string extension = lowerCase(std::filesystem::path(fileName).extension().string());
    const tk::ClassInfo* graphicClass = nullptr;
    // The first entry for an extension wins; registering the same extension again does not replace
    // it.
    for (const PictureExtension& known : pictureExtensions())
        if (known.extension == extension) {
            graphicClass = known.graphicClass;
            break;
        }
    if (!graphicClass)
        graphicClass = pictureClassForExtension(extension);
    if (!graphicClass)
        return nullptr;
    std::unique_ptr<tk::Persistent> made(graphicClass->create(nullptr));
    auto* graphic = dynamic_cast<tk::Graphic*>(made.get());
    if (!graphic)
        return nullptr;
    // Ownership moves to the tk::Graphic pointer only after the cast succeeded; until then the
    // first pointer frees an object of the wrong class.
    made.release();
    std::unique_ptr<tk::Graphic> result(graphic);
    const auto stream = openRequiredFileStream(fileName, FileOpenMode::Read);
    result->loadFromStream(*stream);
    return result;
}

void setTextureMessageFunction(TextureMessageFunction function)
{
    // An empty function restores the default, so showTextureMessage always has something to call.
    messageFunction() = function ? std::move(function) : TextureMessageFunction(defaultMessage);
}

void showTextureMessage(const std::string& text, const std::string& caption)
{
    messageFunction()(text, caption);
}

} // namespace engine
