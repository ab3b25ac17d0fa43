#include "engine/meshes/StlAsciiFacetScanner.h"

#include "engine/core/text/NumberParsing.h"
#include "engine/core/text/PlainFloatParsing.h"

namespace engine {

namespace {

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
        return (skipSomeBlanks() || blankBefore) && number(point.x) && skipSomeBlanks() && number(point.y)
            && skipSomeBlanks() && number(point.z) && lineEnd();
    }

private:
    void skipBlanks()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t'))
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
        return m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\r' || *m_at == '\n');
    }

    // A field read as the line reader reads it: a usual decimal number in place, anything
    // else by the full parser, which gives zero for text that is no number.
    bool number(float& value)
    {
        const char* start = m_at;
        if (readPlainFloat(m_at, m_end, value) == PlainNumber::Parsed && fieldEnds())
            return true;
        m_at = start;
        while (m_at != m_end && static_cast<unsigned char>(*m_at) > ' ' && *m_at != ',')
            ++m_at;
        if (m_at == start || !fieldEnds())
            return false;
        value = strToSingleOrDefault(std::string_view(start, static_cast<std::size_t>(m_at - start)), 0);
        return true;
    }

    const char* m_at;
    const char* const m_end;
};

} // namespace

std::size_t scanUsualStlFacet(std::string_view text, StlFacet& facet)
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
    return static_cast<std::size_t>(lines.at() - text.data());
}

} // namespace engine
