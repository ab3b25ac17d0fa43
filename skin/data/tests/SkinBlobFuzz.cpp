#include "skin/data/CompressedStoredSkin.h"
#include "skin/data/SkinData.h"
#include "skin/data/ZlibStream.h"
#include "skin/graphics/StreamString.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Compressed skins from anywhere. An input starting with 'C' is a whole container; any other
// is the decompressed content of a blob after its first byte, compressed here, so that the
// blob reader sees more than what survives inflate. Loading either gives a skin or raises a
// toolkit error over an empty store that has finished its change, and a loaded skin stored
// again loads to as many pictures and descriptions.
namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Small enough that the fuzzer never spends long on one output.
constexpr std::int64_t Cap = 4 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    skin::CompressedStoredSkin stored;
    try {
        if (data[0] == 'C') {
            tk::MemoryStream container(rest);
            container.setName("fuzz");
            stored.loadFromCompressStream(container);
            check(stored.empty() || stored.blob().name() == "fuzz");
        } else {
            tk::MemoryStream content(rest);
            tk::MemoryStream packed;
            skin::packStream(content, packed);
            packed.setPosition(0);
            tk::MemoryStream container;
            skin::writeStreamInt(container, skin::CompressedStoredSkin::FormatVersion);
            skin::writeStreamInt(container, static_cast<std::int32_t>(packed.size()));
            container.copyFrom(packed, 0);
            stored.loadFromCompressStream(container);
        }
    } catch (const tk::Exception&) {
        check(stored.empty());
        return 0;
    }

    skin::SkinData store;
    store.setMessageSink([](unsigned) { });
    try {
        tk::MemoryStream decompressed;
        stored.decompressToStream(decompressed, Cap);
        store.loadCompressedStoredSkin(stored);
    } catch (const tk::Exception&) {
        check(store.empty() && !store.changeSkinDataProcess() && store.controls().empty() && store.pictures().empty());
        return 0;
    }
    check(store.pictures().size() == store.pictureNames().size());
    if (store.empty())
        return 0;
    skin::CompressedStoredSkin again;
    again.loadFromSkinData(store);
    skin::SkinData reloaded;
    reloaded.setMessageSink([](unsigned) { });
    reloaded.loadCompressedStoredSkin(again);
    check(reloaded.pictures().size() == store.pictures().size());
    check(reloaded.controls().size() == store.controls().size());
    check(reloaded.objects().size() == store.objects().size());
    return 0;
}
