#pragma once
// A whole skin, its pictures and its ini text, as one zlib-compressed blob in memory, which a
// layout keeps under "CompressedData" and skin stores load from. Compressed skin files and
// streams hold the blob in a container: a format number, the blob's size, the blob.

#include "skin/data/ZlibStream.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/StringList.h"
#include "toolkit/graphics/Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skin {

// What a blob holds once decompressed: its format number, the form picture, the inactive form
// picture and the mask (each null when the skin has none), the numbered pictures and the
// skin's ini text.
struct SkinBlobContent {
    std::int32_t version = 0;
    std::array<std::unique_ptr<tk::Bitmap>, 3> mainPictures;
    std::vector<std::unique_ptr<tk::Bitmap>> pictures;
    tk::StringList iniText;
};

// Writes the decompressed form of a blob (format 3). Empty main pictures are left out.
void writeSkinBlob(tk::Stream& target, const std::array<const tk::Bitmap*, 3>& mainPictures,
                   const std::vector<const tk::Bitmap*>& pictures, const tk::StringList& iniText);
// Reads a decompressed blob from the start of source into content. A blob of a later format
// gives only its version; damaged content raises tk::ReadError naming the source.
void readSkinBlob(const tk::MemoryStream& source, SkinBlobContent& content);

class SkinData;
class SkinFiles;

// Sets a property naming the file a skin came from. In a designer (designed and not being
// read) the skin is built from the full path first and only the bare file name is kept;
// elsewhere the value is kept as it is.
void setSkinSourceName(std::string& property, const std::string& value, bool designed,
                       const std::function<void(const std::string&)>& build);

class CompressedStoredSkin : public tk::Component {
public:
    // The format number of the blob and of the container that this library writes; readers
    // take this one and the earlier ones.
    static constexpr std::int32_t FormatVersion = 3;

    explicit CompressedStoredSkin(tk::Component* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
    void defineProperties(tk::Filer& filer) override;
    // From another stored skin: its blob, file names and description.
    void assign(const tk::Persistent& source) override;

    // The skin ini file and the compressed skin file the blob came from, as bare file names.
    // While designed, setting either builds the blob from the full path given.
    const std::string& fileName() const { return m_fileName; }
    void setFileName(const std::string& value);
    const std::string& compressedFileName() const { return m_compressedFileName; }
    void setCompressedFileName(const std::string& value);
    const std::string& description() const { return m_description; }
    void setDescription(std::string value) { m_description = std::move(value); }

    bool empty() const { return m_blob.bytes().empty(); }
    const tk::MemoryStream& blob() const { return m_blob; }

    // Builds the blob from a skin ini file and its pictures; a file that is no skin keeps the
    // previous blob and gives false.
    bool loadFromIniFile(const std::string& fileName);
    bool loadFromIniFile(const std::string& fileName, const SkinFiles& files);
    // Builds the blob from a loaded store.
    void loadFromSkinData(SkinData& skinData);

    // The container from a file or from the start of a stream. A later format leaves the
    // stored skin empty; a size that the data does not hold raises tk::ReadError naming the
    // stream.
    void loadFromCompressFile(const std::string& fileName);
    void loadFromCompressStream(tk::Stream& stream);
    // The container to a file (none is made for an empty stored skin) or at a stream's position.
    void saveToCompressFile(const std::string& fileName) const;
    void saveToCompressStream(tk::Stream& stream) const;

    // The decompressed blob into target; damaged data or an output over the limit raises
    // DecompressionError.
    void decompressToStream(tk::MemoryStream& target,
                            std::int64_t outputLimit = DecompressionStream::DefaultOutputLimit) const;

private:
    bool designedNotRead() const;
    void setBlob(tk::MemoryStream& content);

    std::string m_fileName;
    std::string m_compressedFileName;
    std::string m_description;
    tk::MemoryStream m_blob;
};

} // namespace skin
