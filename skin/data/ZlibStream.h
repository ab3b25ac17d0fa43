#pragma once

#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tk {
class MemoryStream;
}

namespace skin {

class ZlibError : public tk::Exception {
    using tk::Exception::Exception;
};

class CompressionError : public ZlibError {
    using ZlibError::ZlibError;
};

class DecompressionError : public ZlibError {
    using ZlibError::ZlibError;
};

enum class CompressionLevel { None, Fastest, Default, Max };

// A stream that compresses into, or decompresses from, another stream (not owned) as a zlib
// stream: header, deflate data and checksum. The other stream may be moved by someone else
// between calls; each call first puts it back where this stream left it.
class ZlibStream : public tk::Stream {
public:
    // Bytes in transit between this stream and the other one, per block.
    static constexpr std::size_t BlockSize = 8192;

    ~ZlibStream() override;

    // Fired after every block that goes to or comes from the other stream.
    std::function<void()> onProgress;

protected:
    struct State;

    explicit ZlibStream(tk::Stream& other);
    void restorePosition();
    void blockDone();

    tk::Stream& m_other;
    std::int64_t m_start = 0;
    std::int64_t m_otherPosition = 0;
    std::unique_ptr<State> m_state;
};

// Write-only: compresses what is written. The data is complete once finish() has run, which
// the destructor does when nobody did (a failure there is then lost).
class CompressionStream : public ZlibStream {
public:
    CompressionStream(CompressionLevel level, tk::Stream& target);
    ~CompressionStream() override;

    std::size_t write(const void* buffer, std::size_t count) override;
    // Throws CompressionError.
    std::size_t read(void* buffer, std::size_t count) override;
    // Seeking 0 from the current position gives the bytes taken in; anything else throws.
    std::int64_t seek(std::int64_t offset, tk::SeekOrigin origin) override;

    // Writes the end of the data; later writes throw.
    void finish();
    // Percent saved: 0 before any input, else (1 - out / in) x 100.
    float compressionRate() const;

private:
    void writeBlock(std::size_t bytes);

    std::int64_t m_in = 0;
    std::int64_t m_out = 0;
    bool m_finished = false;
};

// Read-only, seeking forwards only: decompresses from the source. Reading stops at the end
// marker, leaving the source just behind it; a source that ends before the marker, damaged
// data, or more output than the limit throws DecompressionError.
class DecompressionStream : public ZlibStream {
public:
    static constexpr std::int64_t DefaultOutputLimit = std::int64_t(256) << 20;

    explicit DecompressionStream(tk::Stream& source, std::int64_t outputLimit = DefaultOutputLimit);
    ~DecompressionStream() override;

    std::size_t read(void* buffer, std::size_t count) override;
    // Throws DecompressionError.
    std::size_t write(const void* buffer, std::size_t count) override;
    // 0 from the beginning restarts where the stream began in the source; forward seeks
    // read and discard; backwards or from the end throws. Returns the decompressed position.
    std::int64_t seek(std::int64_t offset, tk::SeekOrigin origin) override;

    bool atEnd() const { return m_ended; }

private:
    void skip(std::int64_t count);

    std::int64_t m_limit;
    std::int64_t m_out = 0;
    bool m_ended = false;
};

// Compresses the whole of source, from its start, into target at the maximum level.
void packStream(tk::MemoryStream& source, tk::Stream& target);
// Decompresses the whole of source, from its start, into target; more than outputLimit
// bytes throws DecompressionError.
void unpackStream(tk::Stream& target, tk::MemoryStream& source,
                  std::int64_t outputLimit = DecompressionStream::DefaultOutputLimit);

} // namespace skin
