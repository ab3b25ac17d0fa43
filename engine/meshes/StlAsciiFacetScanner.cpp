#include "engine/meshes/StlAsciiFacetScanner.h"

#include "engine/core/text/NumberParsing.h"
#include "engine/core/text/PlainFloatParsing.h"

#include <emmintrin.h>

namespace engine {

namespace {

using LayoutPiece = StlAsciiFacetScanner::LayoutPiece;

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// A cursor over the facet's text; each step passes what it matched and says whether it did.
class FacetText {
public:
    FacetText(const char* begin, const char* end) : m_at(begin), m_end(end) {}

    const char* at() const { return m_at; }

    // A line holding the keyword and nothing else but spaces and tabs.
    bool line(std::string_view keyword) { return keywordAfterBlanks(keyword) && lineEnd(); }

    // The keyword (lower-case letters and single spaces) after spaces and tabs, in any case
    // of its letters.
    bool keywordAfterBlanks(std::string_view keyword)
    {
        skipBlanks();
        if (m_end - m_at < static_cast<std::ptrdiff_t>(keyword.size()))
            return false;
        for (std::size_t i = 0; i < keyword.size(); ++i) {
            const char c = m_at[i];
            if (keyword[i] == ' ' ? c != ' ' : (c | 0x20) != keyword[i])
                return false;
        }
        m_at += keyword.size();
        return true;
    }

    // Three numbers, each after spaces or tabs (the first may follow its keyword's own
    // space directly), then the line's end.
    bool pointThenLineEnd(Vector3f& point, bool blankBefore)
    {
        return (skipSomeBlanks() || blankBefore) && keptNumber(point.x) && skipSomeBlanks() && keptNumber(point.y)
            && skipSomeBlanks() && keptNumber(point.z) && lineEnd();
    }

    // A layout's piece after spaces and tabs: the same bytes, or for an empty piece at least
    // one blank; then, before a number, the blanks that follow it. The text must reach well
    // past the piece, so that it is compared 16 bytes at a time and a CR it ends with is
    // never the last byte at hand.
    bool piece(const LayoutPiece& piece, bool beforeNumber)
    {
        if (piece.size == 0)
            return skipSomeBlanks();
        skipBlanks();
        if (m_end - m_at < static_cast<std::ptrdiff_t>(piece.text.size()))
            return false;
        for (std::size_t done = 0; done < piece.size; done += 16) {
            const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_at + done));
            const __m128i expected = _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece.text.data() + done));
            const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, expected))) & 0xFFFFu;
            const std::size_t compared = piece.size - done;
            if (compared < 16 ? (differ & ((1u << compared) - 1)) != 0 : differ != 0)
                return false;
        }
        m_at += piece.size;
        if (beforeNumber)
            skipBlanks();
        return true;
    }

    // Whether a CR just passed was a whole line end, not the first half of a CR LF.
    bool noFeedAfterReturn() const { return m_at[-1] != '\r' || *m_at != '\n'; }

    // A field read as the line reader reads it: a usual decimal number in place, anything
    // else by the full parser, which gives zero for text that is no number.
    [[gnu::always_inline]] bool number(float& value)
    {
        const char* start = m_at;
        if (readPlainFloat(m_at, m_end, value) == PlainNumber::Parsed && fieldEnds())
            return true;
        m_at = start;
        return unusualNumber(value);
    }

    // The same for a number that a layout's piece follows: the piece, which starts with a
    // blank or a line end, ends the field, so the number's end needs no look of its own.
    [[gnu::always_inline]] bool numberBeforePiece(float& value)
    {
        const char* start = m_at;
        if (readPlainFloat(m_at, m_end, value) == PlainNumber::Parsed)
            return true;
        m_at = start;
        return unusualNumber(value);
    }

    // A number whose bounds are kept for the layout.
    bool keptNumber(float& value)
    {
        const char* start = m_at;
        if (!number(value))
            return false;
        if (m_fields != m_fieldBounds.size())
            m_fieldBounds[m_fields++] = { start, m_at };
        return true;
    }

    // Where the numbers read so far start and end.
    struct Bounds {
        const char* begin;
        const char* end;
    };
    const std::array<Bounds, StlAsciiFacetScanner::FacetNumbers>& fieldBounds() const { return m_fieldBounds; }

private:
    void skipBlanks()
    {
        while (m_at != m_end && isSpaceOrTab(*m_at))
            ++m_at;
    }

    bool skipSomeBlanks()
    {
        const char* start = m_at;
        skipBlanks();
        return m_at != start;
    }

    // LF, CR LF or CR after spaces and tabs. A CR that ends the text may be the first half of
    // a CR LF, so it is not taken as a line end.
    bool lineEnd()
    {
        skipBlanks();
        if (m_at == m_end)
            return false;
        if (*m_at == '\n') {
            ++m_at;
            return true;
        }
        if (*m_at != '\r' || m_end - m_at < 2)
            return false;
        m_at += m_at[1] == '\n' ? 2 : 1;
        return true;
    }

    // Whether the field ends here as the line reader would end it too: at a space, tab or
    // line end, not at a comma, another control character or the end of the text.
    bool fieldEnds() const
    {
        return m_at != m_end && (isSpaceOrTab(*m_at) || *m_at == '\r' || *m_at == '\n');
    }

    [[gnu::noinline]] bool unusualNumber(float& value)
    {
        const char* start = m_at;
        while (m_at != m_end && static_cast<unsigned char>(*m_at) > ' ' && *m_at != ',')
            ++m_at;
        if (m_at == start || !fieldEnds())
            return false;
        value = strToSingleOrDefault(std::string_view(start, static_cast<std::size_t>(m_at - start)), 0);
        return true;
    }

    const char* m_at;
    const char* const m_end;
    std::array<Bounds, StlAsciiFacetScanner::FacetNumbers> m_fieldBounds;
    std::size_t m_fields { 0 };
};

// The piece of a layout that the text between two numbers gives; false when it is too long
// to keep. `beforeNumber`: a number follows, and the blanks before it are not kept but one.
bool keepPiece(std::string_view between, bool beforeNumber, LayoutPiece& piece)
{
    while (!between.empty() && isSpaceOrTab(between.front()))
        between.remove_prefix(1);
    if (beforeNumber)
        while (between.size() >= 2 && isSpaceOrTab(between[between.size() - 1]) && isSpaceOrTab(between[between.size() - 2]))
            between.remove_suffix(1);
    if (between.size() > StlAsciiFacetScanner::LongestPiece)
        return false;
    piece.text.fill(0);
    between.copy(piece.text.data(), between.size());
    piece.size = between.size();
    return true;
}

StlFacet facetOf(const std::array<float, StlAsciiFacetScanner::FacetNumbers>& numbers)
{
    const auto point = [&numbers](std::size_t first) { return Vector3f { numbers[first], numbers[first + 1], numbers[first + 2] }; };
    return { point(0), { point(3), point(6), point(9) } };
}

} // namespace

std::size_t StlAsciiFacetScanner::scan(std::string_view text, StlFacet& facet)
{
    if (m_layoutKnown)
        if (const std::size_t length = scanByLayout(text, facet))
            return length;
    return scanByKeywords(text, facet);
}

std::size_t StlAsciiFacetScanner::scanByLayout(std::string_view text, StlFacet& facet) const
{
    FacetText at(text.data(), text.data() + text.size());
    std::array<float, FacetNumbers> numbers;
    for (std::size_t i = 0; i < FacetNumbers; ++i)
        if (!at.piece(m_layout[i], true) || !at.numberBeforePiece(numbers[i]))
            return 0;
    if (!at.piece(m_layout[FacetNumbers], false) || !at.noFeedAfterReturn())
        return 0;
    facet = facetOf(numbers);
    return static_cast<std::size_t>(at.at() - text.data());
}

std::size_t StlAsciiFacetScanner::scanByKeywords(std::string_view text, StlFacet& facet)
{
    FacetText lines(text.data(), text.data() + text.size());
    StlFacet read;
    const bool usual = lines.keywordAfterBlanks("facet normal ") && lines.pointThenLineEnd(read.normal, true)
        && lines.line("outer loop") && lines.keywordAfterBlanks("vertex") && lines.pointThenLineEnd(read.corners[0], false)
        && lines.keywordAfterBlanks("vertex") && lines.pointThenLineEnd(read.corners[1], false)
        && lines.keywordAfterBlanks("vertex") && lines.pointThenLineEnd(read.corners[2], false) && lines.line("endloop")
        && lines.line("endfacet");
    if (!usual)
        return 0;
    facet = read;
    // The text around this facet's numbers becomes the layout the next facets are compared with.
    const auto& fields = lines.fieldBounds();
    const char* from = text.data();
    m_layoutKnown = true;
    for (std::size_t i = 0; i <= FacetNumbers; ++i) {
        const char* to = i < FacetNumbers ? fields[i].begin : lines.at();
        m_layoutKnown = keepPiece({ from, static_cast<std::size_t>(to - from) }, i < FacetNumbers, m_layout[i]) && m_layoutKnown;
        from = i < FacetNumbers ? fields[i].end : to;
    }
    return static_cast<std::size_t>(lines.at() - text.data());
}

} // namespace engine
