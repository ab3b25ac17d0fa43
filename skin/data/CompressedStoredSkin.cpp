/*
 * Packs a skin's pictures and ini text into one compressed blob and moves that blob between ini
 * files, loaded skin stores, layouts and container files. Both builders, from an ini file and from
 * a store, gather bitmaps and text, lay them out with writeSkinBlob and hand the result to
 * setBlob, which compresses it into m_blob. Layout and container input and output carry the
 * compressed bytes as they are, without unpacking them. The way back is decompressToStream
 * followed by readSkinBlob. A source name travels with the bytes through these steps, so that an
 * error raised late can still say where the data came from.
 */
#include "skin/data/CompressedStoredSkin.h"

#include "skin/data/IniValues.h"
#include "skin/data/SkinData.h"
#include "skin/data/SkinNames.h"
#include "skin/data/ZlibStream.h"
#include "skin/graphics/StreamString.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/FileStream.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/StringUtils.h"

#include <algorithm>
#include <span>

namespace skin {

namespace {

// The two picture pairs that format 2 carried after the mask, read and dropped.
constexpr int Format2ExtraPictures = 2;

[[noreturn]] void blobError(const tk::Stream& source, const std::string& what)
{
    throw tk::ReadError("Compressed skin damaged: " + what + source.nameSuffix());
}

// Reads one BMP file at the stream's position, leaving it just behind the file.
std::unique_ptr<tk::Bitmap> readBlobPicture(tk::MemoryStream& source)
{
    // Position and size are compared before the subtraction below. Both are unsigned there, so
    // position 10 in 8 bytes would otherwise wrap round to a huge length.
    const auto at = static_cast<std::size_t>(source.position());
    if (at >= static_cast<std::size_t>(source.size()))
        blobError(source, "a picture is missing");
    auto bitmap = std::make_unique<tk::Bitmap>();
    // The blob stores no picture lengths, so the loader is given everything that is left and
    // reports how much of it the picture took.
    const std::span<const std::uint8_t> rest(source.data() + at, static_cast<std::size_t>(source.size()) - at);
    const std::size_t used = bitmap->loadFromBytes(rest, source.name().empty() ? "compressed skin" : source.name());
    // Moves past this picture alone: one that starts at 5 and takes 70 bytes leaves the position
    // at 75, where the next flag, picture or count begins.
    source.setPosition(static_cast<std::int64_t>(at + used));
    return bitmap;
}

// A missing byte raises an error instead of returning the initial 0, which would mean that a
// picture follows.
std::uint8_t readFlag(tk::MemoryStream& source)
{
    std::uint8_t flag = 0;
    if (source.read(&flag, 1) != 1)
        blobError(source, "a picture flag is missing");
    return flag;
}

// A picture behind its flag: 0 means the picture follows, anything else that there is none.
std::unique_ptr<tk::Bitmap> readFlaggedPicture(tk::MemoryStream& source)
{
    return readFlag(source) == 0 ? readBlobPicture(source) : nullptr;
}

void writePicture(tk::Stream& target, const tk::Bitmap& bitmap)
{
    const std::vector<std::uint8_t> bytes = bitmap.saveToBytes();
    target.writeBuffer(bytes.data(), bytes.size());
}

// A skin bitmap as the BMP file the blob holds.
std::unique_ptr<tk::Bitmap> fileBitmap(const Bitmap& bitmap)
{
    // The caller owns the copy and must keep it alive while writeSkinBlob uses a raw pointer to
    // it.
    auto file = std::make_unique<tk::Bitmap>();
    bitmap.copyTo(*file);
    return file;
}

} // namespace

// Layout: the format number, three main pictures each behind a flag byte, the count of numbered
// pictures, those pictures without flags, then the ini text. A skin with a form picture only gets
// the flags 0, 1, 1, with the picture between the first two. readSkinBlob reads in the same order,
// so the two must change together.
void writeSkinBlob(tk::Stream& target, const std::array<const tk::Bitmap*, 3>& mainPictures,
                   const std::vector<const tk::Bitmap*>& pictures, const tk::StringList& iniText)
{
    writeStreamInt(target, CompressedStoredSkin::FormatVersion);
    for (const tk::Bitmap* picture : mainPictures) {
        const bool none = !picture || picture->empty();
        // The flag marks absence, so 1 stands for no picture and 0 for a picture that follows.
        const std::uint8_t flag = none ? 1 : 0;
        target.writeBuffer(&flag, 1);
        if (!none)
            writePicture(target, *picture);
    }
    writeStreamInt(target, static_cast<std::int32_t>(pictures.size()));
    // Numbered pictures must not be null. They are written in list order with none left out,
    // because control sections refer to them by index and a gap would shift the later ones.
    for (const tk::Bitmap* picture : pictures)
        writePicture(target, *picture);
    iniText.saveToStream(target);
}

// The counterpart of writeSkinBlob, which also reads earlier formats. Expects a fresh content:
// numbered pictures are appended to those already in it, and an error halfway leaves it partly
// filled.
void readSkinBlob(const tk::MemoryStream& blob, SkinBlobContent& content)
{
    // A view of the caller's bytes with a position of its own.
    tk::MemoryStream source(std::string_view(reinterpret_cast<const char*>(blob.data()),
                                             blob.bytes().size()));
    source.setName(blob.name());
    if (source.size() < 4)
        blobError(source, "the format number is missing");
    content.version = readStreamInt(source);
    // The layout of a later format is unknown, so nothing behind the number is read. Callers have
    // to look at the version to tell this case from a skin without pictures.
    if (content.version > CompressedStoredSkin::FormatVersion)
        return;
    for (auto& picture : content.mainPictures)
        picture = readFlaggedPicture(source);
    // Dropping these pictures still has to read them, since only that moves the position to the
    // picture count. Without it the count would be taken from the bytes of a flag and a picture.
    if (content.version == 2)
        for (int i = 0; i < Format2ExtraPictures; ++i)
            readFlaggedPicture(source);
    if (source.remaining() < 4)
        blobError(source, "the picture count is missing");
    const std::int32_t count = readStreamInt(source);
    // A negative count would merely skip the loop below, and the following bytes would then be
    // taken for ini text.
    if (count < 0)
        blobError(source, "a picture count of " + std::to_string(count));
    // Every picture takes bytes, so the data bounds the loop whatever the count says.
    for (std::int32_t i = 0; i < count; ++i)
        content.pictures.push_back(readBlobPicture(source));
    // The text has no length in front of it, so it has to remain the last part of the blob.
    content.iniText.loadFromStream(source);
}

CompressedStoredSkin::CompressedStoredSkin(tk::Component* owner)
    : tk::Component(owner)
{
}

const tk::ClassInfo& CompressedStoredSkin::staticClassInfo()
{
    using S = CompressedStoredSkin;
    // The properties are written through the setters, so the designedNotRead check applies to them
    // too and reading a layout does not build a skin from a file name.
    static const tk::ClassInfo info("TbsCompressedStoredSkin", &tk::Component::staticClassInfo(),
        {
            tk::property<S>("FileName", &S::fileName, &S::setFileName),
            tk::property<S>("CompressedFileName", &S::compressedFileName, &S::setCompressedFileName),
            tk::property<S>("Description", &S::description, &S::setDescription),
        },
        [](tk::Component* owner) -> tk::Persistent* { return new CompressedStoredSkin(owner); });
    return info;
}

void CompressedStoredSkin::defineProperties(tk::Filer& filer)
{
    tk::Component::defineProperties(filer);
    // The raw blob, without the container; written also when empty.
    filer.defineBinaryProperty(
        "CompressedData",
        [this](tk::Stream& stream) {
            // The old blob goes first, then the property's bytes are taken from their start. The
            // stream's name is kept for the error messages of a later decompressToStream.
            m_blob.clear();
            stream.setPosition(0);
            m_blob.loadFromStream(stream);
            m_blob.setName(stream.name());
        },
        [this](tk::Stream& stream) { m_blob.saveToStream(stream); }, true);
}

// A source of another type is left to the base class. The blob's bytes are written into this
// object's own stream, so the two stored skins do not share them.
void CompressedStoredSkin::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const CompressedStoredSkin*>(&source);
    if (!other) {
        tk::Component::assign(source);
        return;
    }
    m_fileName = other->m_fileName;
    m_compressedFileName = other->m_compressedFileName;
    m_description = other->m_description;
    m_blob.clear();
    m_blob.writeBuffer(other->m_blob.data(), other->m_blob.bytes().size());
    // Writing left the position behind the last byte.
    m_blob.setPosition(0);
    m_blob.setName(other->m_blob.name());
}

// While a layout is being read or loaded, the file name in it is a bare one and the blob comes
// from the layout itself, so the setters must not try to open the file.
bool CompressedStoredSkin::designedNotRead() const
{
    return hasState(tk::ComponentState::Designing) && !hasState(tk::ComponentState::Reading)
           && !hasState(tk::ComponentState::Loading);
}

void setSkinSourceName(std::string& property, const std::string& value, bool designed,
                       const std::function<void(const std::string&)>& build)
{
    if (designed) {
        // Building comes first, so that an exception from it leaves the property unchanged. With
        // the value "skins/blue/skin.ini" the file is read from that path and "skin.ini" is
        // stored.
        build(value);
        property = tk::extractFileName(value);
    } else {
        property = value;
    }
}

void CompressedStoredSkin::setFileName(const std::string& value)
{
    setSkinSourceName(m_fileName, value, designedNotRead(), [this](const std::string& path) { loadFromIniFile(path); });
}

void CompressedStoredSkin::setCompressedFileName(const std::string& value)
{
    setSkinSourceName(m_compressedFileName, value, designedNotRead(),
                      [this](const std::string& path) { loadFromCompressFile(path); });
}

// Compresses into a temporary stream first, so a failure there leaves the previous blob in place.
// The name is cleared because the new blob did not come from a container or layout;
// decompressToStream then falls back to the component's name.
void CompressedStoredSkin::setBlob(tk::MemoryStream& content)
{
    tk::MemoryStream packed;
    packStream(content, packed);
    m_blob.clear();
    m_blob.setName({});
    m_blob.loadFromStream(packed);
}

bool CompressedStoredSkin::loadFromIniFile(const std::string& fileName)
{
    return loadFromIniFile(fileName, SkinFiles());
}

// The previous blob is replaced only in the last step, so a picture that raises an error on the
// way leaves it untouched.
bool CompressedStoredSkin::loadFromIniFile(const std::string& fileName, const SkinFiles& files)
{
    const tk::IniFile ini(fileName);
    if (!SkinData::isSkinIni(ini))
        return false;
    // The file's own text, in the encoding it was written in.
    tk::StringList text;
    text.loadFromFile(fileName);
    // Picture names are relative to the ini file. They are appended directly, so the folder has to
    // keep its trailing separator.
    const std::string folder = tk::extractFilePath(fileName);
    std::array<std::unique_ptr<tk::Bitmap>, 3> main;
    // The order must match mainPictures in SkinBlobContent: form picture, inactive picture, mask.
    const std::string_view mainKeys[] = { names::pictureKey, names::inactivePictureKey, names::maskKey };
    for (std::size_t i = 0; i < main.size(); ++i) {
        const std::string name = ini.readString(names::picturesSection, mainKeys[i], "");
        // The entry stays null, which writeSkinBlob stores as flag 1.
        if (name.empty())
            continue;
        main[i] = std::make_unique<tk::Bitmap>();
        files.readPicture(folder + name, *main[i]);
    }
    tk::StringList pictureNames;
    readIniStrings(ini, names::picturesSection, names::activePicturesList, pictureNames);
    std::vector<std::unique_ptr<tk::Bitmap>> pictures;
    for (int i = 0; i < pictureNames.count(); ++i) {
        pictures.push_back(std::make_unique<tk::Bitmap>());
        files.readPicture(folder + pictureNames[i], *pictures.back());
    }
    // Borrowed pointers for writeSkinBlob; the pictures vector keeps the ownership until the blob
    // is written.
    std::vector<const tk::Bitmap*> picturePointers;
    for (const auto& picture : pictures)
        picturePointers.push_back(picture.get());
    tk::MemoryStream content;
    writeSkinBlob(content, { main[0].get(), main[1].get(), main[2].get() }, picturePointers, text);
    setBlob(content);
    return true;
}

// Copies the store's bitmaps into toolkit bitmaps and has the store write its settings to an ini
// file in memory, so no disk file is involved.
void CompressedStoredSkin::loadFromSkinData(SkinData& skinData)
{
    const auto picture = fileBitmap(skinData.picture());
    const auto inactivePicture = fileBitmap(skinData.inactivePicture());
    const auto mask = fileBitmap(skinData.mask());
    std::vector<std::unique_ptr<tk::Bitmap>> pictures;
    std::vector<const tk::Bitmap*> picturePointers;
    for (const auto& bitmap : skinData.pictures()) {
        pictures.push_back(fileBitmap(*bitmap));
        picturePointers.push_back(pictures.back().get());
    }
    tk::MemIniFile ini;
    skinData.writeSkinToIni(ini);
    tk::StringList text;
    ini.getStrings(text);
    // Text that the user's code page may not hold goes as UTF-8 with its signature, which
    // readers recognise; plain ASCII stays without one.
    const std::string all = text.text();
    // The cast matters where char is signed: byte 0xE9 would be -23 there and fail the comparison
    // with 0x80.
    if (std::any_of(all.begin(), all.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        text.setEncoding(tk::TextEncoding::Utf8);
    tk::MemoryStream content;
    writeSkinBlob(content, { picture.get(), inactivePicture.get(), mask.get() }, picturePointers, text);
    setBlob(content);
}

void CompressedStoredSkin::loadFromCompressFile(const std::string& fileName)
{
    // Emptied before the file is opened, so a file that cannot be opened leaves an empty stored
    // skin, unlike loadFromIniFile, which keeps the previous one.
    m_blob.clear();
    tk::FileStream file(fileName, tk::FileMode::OpenRead, tk::FileShare::DenyWrite);
    loadFromCompressStream(file);
}

// Clears the blob up front, so each early return or error before the copy leaves the stored skin
// empty. Bytes behind the announced size are not read.
void CompressedStoredSkin::loadFromCompressStream(tk::Stream& stream)
{
    m_blob.clear();
    m_blob.setName({});
    stream.setPosition(0);
    if (stream.remaining() < 4)
        throw tk::ReadError("Compressed skin damaged: the format number is missing" + stream.nameSuffix());
    if (readStreamInt(stream) > FormatVersion)
        return;
    if (stream.remaining() < 4)
        throw tk::ReadError("Compressed skin damaged: the size is missing" + stream.nameSuffix());
    const std::int32_t size = readStreamInt(stream);
    // A size of 0 is what saveToCompressStream writes for an empty stored skin.
    if (size <= 0)
        return;
    // Checked before copying: 500 bytes announced with 300 left raises the error and copies
    // nothing.
    if (size > stream.remaining())
        throw tk::ReadError("Compressed skin damaged: " + std::to_string(size) + " bytes announced, "
                            + std::to_string(stream.remaining()) + " present" + stream.nameSuffix());
    m_blob.copyFrom(stream, size);
    m_blob.setPosition(0);
    m_blob.setName(stream.name());
}

void CompressedStoredSkin::saveToCompressFile(const std::string& fileName) const
{
    // Has to come before the file is opened, since opening with Create already makes it.
    if (empty())
        return;
    tk::FileStream file(fileName, tk::FileMode::Create);
    saveToCompressStream(file);
}

// Unlike the file variant this also writes an empty stored skin, as the numbers 3 and 0, which
// load back as empty. A blob of 1000 bytes takes 1008.
void CompressedStoredSkin::saveToCompressStream(tk::Stream& stream) const
{
    writeStreamInt(stream, FormatVersion);
    writeStreamInt(stream, static_cast<std::int32_t>(m_blob.bytes().size()));
    stream.writeBuffer(m_blob.data(), m_blob.bytes().size());
}

void CompressedStoredSkin::decompressToStream(tk::MemoryStream& target, std::int64_t outputLimit) const
{
    // A separate stream over the same bytes has its own position and name, so m_blob is left
    // unchanged and the method can be const.
    tk::MemoryStream source(std::string_view(reinterpret_cast<const char*>(m_blob.data()),
                                             m_blob.bytes().size()));
    // Errors name the file or layout the blob came from, else the stored skin.
    const std::string sourceName = !m_blob.name().empty() ? m_blob.name()
                                   : name().empty()         ? std::string("compressed skin")
                                                            : "compressed skin " + name();
    // Set before unpacking so that its errors carry the name; the target takes it over below for
    // those of readSkinBlob.
    source.setName(sourceName);
    unpackStream(target, source, outputLimit);
    target.setName(sourceName);
}

} // namespace skin
