/*
 * Runs zlib's deflate and inflate behind the stream interface, passing compressed bytes through
 * one 8192-byte buffer between the caller and the other stream. Writing sends that buffer on when
 * it is full, and finish() sends what is left with the end of the data; reading refills the buffer
 * when zlib has used it up. Both directions note where they left the other stream after a block
 * and go back there when the next call starts. packStream and unpackStream take a whole memory
 * stream through in one call.
 */
#include "skin/data/ZlibStream.h"

#include "toolkit/base/MemoryStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace skin {

namespace {

const char* const InvalidOperation = "Invalid stream operation";

// zlib reports errors as negative numbers; Z_OK (0), Z_STREAM_END (1) and Z_NEED_DICT (2) pass
// through, so callers can still tell them apart.
int checkCompression(int result)
{
    if (result < 0)
        throw CompressionError("error");
    return result;
}

// Decompression errors name the source stream when it has a name.
int checkDecompression(int result, const tk::Stream& source)
{
    if (result < 0)
        throw DecompressionError("compression error" + source.nameSuffix());
    return result;
}

int zlibLevel(CompressionLevel level)
{
    switch (level) {
    case CompressionLevel::None: return Z_NO_COMPRESSION;
    case CompressionLevel::Fastest: return Z_BEST_SPEED;
    case CompressionLevel::Default: return Z_DEFAULT_COMPRESSION;
    case CompressionLevel::Max: return Z_BEST_COMPRESSION;
    }
    return Z_DEFAULT_COMPRESSION;
}

// zlib counts in 32-bit units; larger requests go in parts of this size.
constexpr std::size_t MaxPart = std::size_t(1) << 30;

} // namespace

// zlib's internal state points back at its z_stream, whose own pointers lead into the buffer, so
// neither may move while a stream is open; one heap object keeps both in place. Null allocator
// hooks in the zeroed z_stream select zlib's default allocator.
struct ZlibStream::State {
    z_stream zlib {};
    std::array<Bytef, BlockSize> buffer {};
};

ZlibStream::ZlibStream(tk::Stream& other)
    : m_other(other)
    , m_start(other.position())
    , m_otherPosition(m_start)
    , m_state(std::make_unique<State>())
{
}

// Defined here because unique_ptr can delete State only where the type is complete.
ZlibStream::~ZlibStream() = default;

void ZlibStream::restorePosition()
{
    if (m_other.position() != m_otherPosition)
        m_other.setPosition(m_otherPosition);
}

// The position is recorded before onProgress runs. restorePosition acts only at the start of a
// call, so a handler must leave the other stream in place while a longer read or write is under
// way.
void ZlibStream::blockDone()
{
    m_otherPosition = m_other.position();
    if (onProgress)
        onProgress();
}

// ---- Compression ----

CompressionStream::CompressionStream(CompressionLevel level, tk::Stream& target)
    : ZlibStream(target)
{
    checkCompression(deflateInit(&m_state->zlib, zlibLevel(level)));
    m_state->zlib.next_out = m_state->buffer.data();
    m_state->zlib.avail_out = BlockSize;
}

CompressionStream::~CompressionStream()
{
    try {
        finish();
    } catch (const std::exception&) {
        // A destructor cannot report; callers that care call finish() themselves.
    }
    deflateEnd(&m_state->zlib);
}

// m_out grows only here, so it counts bytes handed to the target and not those still waiting in
// the buffer or inside zlib.
void CompressionStream::writeBlock(std::size_t bytes)
{
    m_other.writeBuffer(m_state->buffer.data(), bytes);
    m_out += static_cast<std::int64_t>(bytes);
    m_state->zlib.next_out = m_state->buffer.data();
    m_state->zlib.avail_out = BlockSize;
    blockDone();
}

std::size_t CompressionStream::write(const void* buffer, std::size_t count)
{
    if (m_finished)
        throw CompressionError(InvalidOperation);
    restorePosition();
    z_stream& zlib = m_state->zlib;
    const auto* input = static_cast<const Bytef*>(buffer);
    for (std::size_t done = 0; done < count;) {
        const std::size_t part = std::min(count - done, MaxPart);
        zlib.next_in = const_cast<Bytef*>(input + done);
        zlib.avail_in = static_cast<uInt>(part);
        while (zlib.avail_in > 0) {
            checkCompression(deflate(&zlib, Z_NO_FLUSH));
            // Sending a full buffer at once gives deflate room in the next round. Small inputs may
            // stay inside zlib and send nothing until finish().
            if (zlib.avail_out == 0)
                writeBlock(BlockSize);
        }
        done += part;
    }
    m_in += static_cast<std::int64_t>(count);
    return count;
}

void CompressionStream::finish()
{
    if (m_finished)
        return;
    // Set before any output, so that when the target fails here the destructor does not try again.
    m_finished = true;
    restorePosition();
    z_stream& zlib = m_state->zlib;
    zlib.next_in = nullptr;
    zlib.avail_in = 0;
    // deflate returns Z_STREAM_END once everything is out. With 20000 bytes of output left and an
    // empty buffer, the loop writes 8192 twice and the code after it the last 3616.
    while (checkCompression(deflate(&zlib, Z_FINISH)) != Z_STREAM_END && zlib.avail_out == 0)
        writeBlock(BlockSize);
    if (zlib.avail_out < BlockSize)
        writeBlock(BlockSize - zlib.avail_out);
}

std::size_t CompressionStream::read(void*, std::size_t)
{
    throw CompressionError(InvalidOperation);
}

std::int64_t CompressionStream::seek(std::int64_t offset, tk::SeekOrigin origin)
{
    if (offset == 0 && origin == tk::SeekOrigin::Current)
        return m_in;
    throw CompressionError(InvalidOperation);
}

float CompressionStream::compressionRate() const
{
    if (m_in == 0)
        return 0;
    // 1000 bytes in and 250 out give 75; data that grows gives a negative rate. Output still
    // pending before finish() is not counted.
    return static_cast<float>((1.0 - double(m_out) / double(m_in)) * 100.0);
}

// ---- Decompression ----

DecompressionStream::DecompressionStream(tk::Stream& source, std::int64_t outputLimit)
    : ZlibStream(source)
    , m_limit(outputLimit)
{
    m_state->zlib.next_in = m_state->buffer.data();
    m_state->zlib.avail_in = 0;
    checkDecompression(inflateInit(&m_state->zlib), source);
}

DecompressionStream::~DecompressionStream()
{
    inflateEnd(&m_state->zlib);
}

std::size_t DecompressionStream::read(void* buffer, std::size_t count)
{
    if (m_ended || count == 0)
        return 0;
    restorePosition();
    z_stream& zlib = m_state->zlib;
    auto* output = static_cast<Bytef*>(buffer);
    std::size_t produced = 0;
    while (produced < count && !m_ended) {
        if (zlib.avail_in == 0) {
            const std::size_t got = m_other.read(m_state->buffer.data(), BlockSize);
            if (got == 0)
                throw DecompressionError("compression error: the data ends before its end marker" + m_other.nameSuffix());
            zlib.next_in = m_state->buffer.data();
            zlib.avail_in = static_cast<uInt>(got);
            blockDone();
        }
        const std::size_t room = std::min(count - produced, MaxPart);
        zlib.next_out = output + produced;
        zlib.avail_out = static_cast<uInt>(room);
        const int result = checkDecompression(inflate(&zlib, Z_NO_FLUSH), m_other);
        // Data that wants a preset dictionary can make no progress: it is not ours.
        if (result == Z_NEED_DICT)
            throw DecompressionError("compression error" + m_other.nameSuffix());
        const std::size_t made = room - zlib.avail_out;
        produced += made;
        m_out += static_cast<std::int64_t>(made);
        // Checked after each part, so bytes beyond the limit may already be in the caller's
        // buffer. Exactly m_limit bytes are accepted.
        if (m_out > m_limit)
            throw DecompressionError("compression error: the data decompresses to more than "
                                     + std::to_string(m_limit) + " bytes" + m_other.nameSuffix());
        if (result == Z_STREAM_END) {
            m_ended = true;
            // Leave the source just behind the end marker.
            if (zlib.avail_in > 0) {
                // The source was read in blocks, past the marker. If 192 of the bytes read lie
                // behind the marker, the source goes back by 192.
                m_other.seek(-static_cast<std::int64_t>(zlib.avail_in), tk::SeekOrigin::Current);
                zlib.avail_in = 0;
                m_otherPosition = m_other.position();
            }
        }
    }
    return produced;
}

std::size_t DecompressionStream::write(const void*, std::size_t)
{
    throw DecompressionError(InvalidOperation);
}

void DecompressionStream::skip(std::int64_t count)
{
    std::vector<char> discard(static_cast<std::size_t>(std::min<std::int64_t>(count, BlockSize)));
    while (count > 0) {
        const auto part = static_cast<std::size_t>(std::min<std::int64_t>(count, BlockSize));
        readBuffer(discard.data(), part);
        count -= static_cast<std::int64_t>(part);
    }
}

std::int64_t DecompressionStream::seek(std::int64_t offset, tk::SeekOrigin origin)
{
    if (offset == 0 && origin == tk::SeekOrigin::Begin) {
        // The restart keeps zlib's allocations but drops the buffered input, which would otherwise
        // be fed in ahead of the stream's header.
        checkDecompression(inflateReset(&m_state->zlib), m_other);
        m_state->zlib.next_in = m_state->buffer.data();
        m_state->zlib.avail_in = 0;
        m_other.setPosition(m_start);
        m_otherPosition = m_start;
        m_out = 0;
        m_ended = false;
    } else if (offset >= 0 && origin == tk::SeekOrigin::Current) {
        skip(offset);
    } else if (origin == tk::SeekOrigin::Begin && offset >= m_out) {
        // With 100 bytes already out, a seek to 150 discards 50.
        skip(offset - m_out);
    } else {
        throw DecompressionError(InvalidOperation);
    }
    return m_out;
}

// ---- Whole streams ----

void packStream(tk::MemoryStream& source, tk::Stream& target)
{
    CompressionStream compression(CompressionLevel::Max, target);
    source.setPosition(0);
    compression.writeBuffer(source.data(), static_cast<std::size_t>(source.size()));
    source.setPosition(source.size());
    // Called here rather than left to the destructor, so that a failure of the target reaches the
    // caller.
    compression.finish();
}

void unpackStream(tk::Stream& target, tk::MemoryStream& source, std::int64_t outputLimit)
{
    source.setPosition(0);
    DecompressionStream decompression(source, outputLimit);
    std::array<char, 4096> block;
    while (const std::size_t got = decompression.read(block.data(), block.size()))
        target.writeBuffer(block.data(), got);
}

} // namespace skin
