#pragma once
// The lines of an OBJ or MTL text stream, read a block at a time. CR, LF, CR LF and LF CR each
// end one line, so that line numbers agree with text editors; a TAB becomes a blank; the
// bytes are not decoded. A UTF-8 signature at the start is skipped. The end of the stream, or
// a read that gives no bytes, ends the text, so a stream that delivers less than its size
// announces cannot hold the reader.

#include <cstddef>
#include <string>
#include <vector>

namespace tk {
class Stream;
}

namespace engine {

class ObjLineReader {
public:
    explicit ObjLineReader(tk::Stream& stream);

    // Whether the text is used up; the last line may still have been given out before.
    bool atEnd() const { return m_atEnd; }
    // The next line (perhaps empty), and counts it.
    void fetch(std::string& line);
    // The number of the line given out last, from 1.
    int lineNo() const { return m_lineNo; }

private:
    // Reads the next block; false when the stream gives no more bytes.
    bool refill();

    static constexpr std::size_t BlockSize = 10240;

    tk::Stream& m_stream;
    std::vector<char> m_block;
    std::size_t m_position { 0 };
    std::size_t m_length { 0 };
    bool m_started { false };
    bool m_atEnd { false };
    int m_lineNo { 0 };
};

} // namespace engine
