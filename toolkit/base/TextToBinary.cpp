/*
 * Turns the text form of a component tree into the binary form, and reads or writes components
 * through either. TextParser is a recursive-descent parser with one token of lookahead: next loads
 * m_token, and the parse methods test it, write the matching binary item and move on. Output is
 * written while later text is still unchecked, so a syntax error can leave part of it behind when
 * the ParserError is thrown. readComponentStream tells the two forms apart by the signature and
 * converts text in memory before a Reader sees it.
 */
#include "toolkit/base/ObjectText.h"

#include "toolkit/base/BaseNames.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Conversions.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/ResourceHeader.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/base/Writer.h"

#include <cmath>
#include <limits>

namespace tk {

namespace {

bool isIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// The dot belongs to the name, so a property path such as Font.Size is one token.
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return hexDigitValue(c) >= 0; }

enum class TokenKind { End, Symbol, Ident, String, Integer, Float };

struct Token {
    TokenKind kind { TokenKind::End };
    char symbol { 0 };
    std::string text;           // identifier, string value, or the number's text
    std::int64_t integer { 0 };
    char floatSuffix { 0 };     // 's', 'c', 'd' or 0
};

class TextParser {
public:
    TextParser(std::string text, std::string streamName, Stream& output)
        : m_text(std::move(text))
        , m_streamName(std::move(streamName))
        , m_writer(output)
    {
        next();
    }

    void run()
    {
        m_writer.writeSignature();
        parseObject();
        if (m_token.kind != TokenKind::End)
            error("Text after the final 'end'");
    }

private:
    // Reports the line kept in m_tokenLine, normally where the current token began, not the place
    // the scanner has reached. It never returns, so callers need no branch after it.
    [[noreturn]] void error(const std::string& message) const
    {
        const std::string where = m_streamName.empty() ? "Line " : m_streamName + ", line ";
        throw ParserError(where + std::to_string(m_tokenLine) + ": " + message, m_tokenLine);
    }

    // Past the end this gives '\0', which is no digit, letter or quote, so lookahead needs no
    // range check of its own.
    char peek(size_t ahead = 0) const { return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0'; }

    void skipBlanks()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++m_pos;
        }
    }

    // Blanks are skipped before m_tokenLine is set, so a token gets the line it starts on. At the
    // end of the text the fresh token keeps the kind End, and further calls give End again.
    void next()
    {
        skipBlanks();
        m_tokenLine = m_line;
        m_token = Token {};
        if (m_pos >= m_text.size())
            return;
        const char c = m_text[m_pos];
        if (isIdentStart(c)) {
            const size_t start = m_pos;
            while (isIdentChar(peek()))
                ++m_pos;
            m_token.kind = TokenKind::Ident;
            m_token.text = m_text.substr(start, m_pos - start);
        } else if (c == '\'' || c == '#') {
            m_token.kind = TokenKind::String;
            // A sign starts a number only if a digit, '$' or '.' follows. Otherwise it becomes a
            // symbol, which lets parseValue see the '+' between two strings.
            m_token.text = readStringPieces();
        } else if (isDigit(c) || c == '$' || ((c == '-' || c == '+') && (isDigit(peek(1)) || peek(1) == '$' || peek(1) == '.'))
            || (c == '.' && isDigit(peek(1)))) {
            readNumber();
        } else {
            m_token.kind = TokenKind::Symbol;
            m_token.symbol = c;
            ++m_pos;
        }
    }

    // Adjacent quoted runs and #codes make one string.
    std::string readStringPieces()
    {
        std::string value;
        for (;;) {
            if (peek() == '\'') {
                ++m_pos;
                for (;;) {
                    if (m_pos >= m_text.size() || peek() == '\n' || peek() == '\r')
                        error("Unterminated string");
                    const char c = m_text[m_pos++];
                    if (c == '\'') {
                        // A doubled quote stands for one quote: 'it''s' gives it's. The second is
                        // skipped and the first is added below.
                        if (peek() != '\'')
                            break;
                        ++m_pos;
                    }
                    value += c;
                }
            } else if (peek() == '#') {
                ++m_pos;
                std::uint32_t code = 0;
                // Codes are decimal or, after '$', hexadecimal: #65 and #$41 both add "A".
                const bool hex = peek() == '$';
                if (hex)
                    ++m_pos;
                const size_t start = m_pos;
                while (hex ? isHexDigit(peek()) : isDigit(peek())) {
                    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(hexDigitValue(peek()));
                    // Checking after each digit keeps code from overflowing: at most 0x10FFFF goes
                    // into the next multiplication, and 16 times that still fits in 32 bits.
                    if (code > 0x10FFFF)
                        error("Invalid character code");
                    ++m_pos;
                }
                if (m_pos == start)
                    error("Invalid character code");
                appendUtf8(value, code);
            } else {
                return value;
            }
        }
    }

    void readNumber()
    {
        const size_t start = m_pos;
        if (peek() == '-' || peek() == '+')
            ++m_pos;
        if (peek() == '$') {
            ++m_pos;
            while (isHexDigit(peek()))
                ++m_pos;
        } else {
            while (isDigit(peek()) || peek() == '.')
                ++m_pos;
            // The 'e' is taken only if digits follow, directly or after a sign. In "1e+5" the step
            // of two passes 'e' and '+'; in "1e5" it passes 'e' and the first digit.
            if ((peek() == 'e' || peek() == 'E') && (isDigit(peek(1)) || ((peek(1) == '-' || peek(1) == '+') && isDigit(peek(2))))) {
                m_pos += 2;
                while (isDigit(peek()))
                    ++m_pos;
            }
        }
        m_token.text = m_text.substr(start, m_pos - start);
        // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case one, so 'S', 'C'
        // and 'D' work as suffixes too.
        const char suffix = static_cast<char>(peek() | 0x20);
        const bool hasSuffix = suffix == 's' || suffix == 'c' || suffix == 'd';
        const bool isFloat = hasSuffix || m_token.text.find_first_of(".eE") != std::string::npos;
        if (hasSuffix) {
            m_token.floatSuffix = suffix;
            ++m_pos;
        }
        if (isIdentChar(peek()))
            error("Invalid number " + m_token.text + peek());
        if (isFloat) {
            if (m_token.text.find('$') != std::string::npos || !tryStrToFloat(m_token.text, invariantFormatSettings()))
                error("Invalid number " + m_token.text);
            m_token.kind = TokenKind::Float;
            return;
        }
        const auto value = tryStrToInt64(m_token.text);
        if (!value)
            error("Invalid number " + m_token.text);
        m_token.kind = TokenKind::Integer;
        m_token.integer = *value;
    }

    bool isSymbol(char symbol) const { return m_token.kind == TokenKind::Symbol && m_token.symbol == symbol; }
    bool isIdent(std::string_view word) const { return m_token.kind == TokenKind::Ident && sameText(m_token.text, word); }

    void expectSymbol(char symbol)
    {
        if (!isSymbol(symbol))
            error(std::string("'") + symbol + "' expected");
        next();
    }

    std::string expectIdent(const char* what)
    {
        if (m_token.kind != TokenKind::Ident)
            error(std::string(what) + " expected");
        std::string text = m_token.text;
        next();
        return text;
    }

    // A short string of the binary form: at most 255 bytes.
    std::string shortName(std::string text) const
    {
        if (text.size() > 255)
            error("Name too long");
        return text;
    }

    // Counts nested objects and values together, which bounds the recursion and with it the use of
    // the stack. Each call is paired with the --m_depth at the end of parseObject or parseValue;
    // an error skips that, but it also ends the parse.
    void enter()
    {
        if (++m_depth > maxStreamNesting)
            error("Nesting too deep");
    }

    // The text gives the name before the class, while the binary form takes flags and position,
    // then class, then name. So the whole header is read before any of it is written.
    void parseObject()
    {
        enter();
        std::uint8_t flags = 0;
        if (isIdent(names::inheritedKeyword))
            flags = static_cast<std::uint8_t>(FilerFlag::Inherited);
        else if (isIdent(names::inlineKeyword))
            flags = static_cast<std::uint8_t>(FilerFlag::Inline);
        else if (!isIdent(names::objectKeyword))
            error("'" + std::string(names::objectKeyword) + "' expected");
        next();
        std::string name;
        std::string className = expectIdent("Class name");
        // The first identifier is taken as the class until a ':' shows that it was the name.
        // "object TButton" therefore writes an empty name.
        if (isSymbol(':')) {
            next();
            name = std::move(className);
            className = expectIdent("Class name");
        }
        int childPos = 0;
        if (isSymbol('[')) {
            next();
            if (m_token.kind != TokenKind::Integer || m_token.integer < std::numeric_limits<int>::min()
                || m_token.integer > std::numeric_limits<int>::max())
                error("Integer expected");
            childPos = static_cast<int>(m_token.integer);
            flags |= static_cast<std::uint8_t>(FilerFlag::ChildPos);
            next();
            expectSymbol(']');
        }
        m_writer.writePrefix(flags, childPos);
        m_writer.writeStr(shortName(className));
        m_writer.writeStr(shortName(name));
        // Properties run up to the first child or 'end'. Once a child has been read only objects
        // may follow, so a property after it is an error.
        while (!isIdent(names::objectKeyword) && !isIdent(names::inheritedKeyword) && !isIdent(names::inlineKeyword)
               && !isIdent(names::endKeyword))
            parseProperty();
        m_writer.writeListEnd();
        // One list end closes the properties and another the children; both are written even if
        // the list is empty. If 'end' is missing, parseObject raises the error at the end of the
        // text.
        while (!isIdent(names::endKeyword))
            parseObject();
        m_writer.writeListEnd();
        next();
        --m_depth;
    }

    void parseProperty()
    {
        m_writer.writeStr(shortName(expectIdent("Property name")));
        expectSymbol('=');
        parseValue();
    }

    // On return the current token is the first one after the value; the loops over lists and
    // properties rely on that.
    void parseValue()
    {
        enter();
        switch (m_token.kind) {
        case TokenKind::End:
            error("Value expected");
        case TokenKind::Integer:
            m_writer.writeInteger(m_token.integer);
            next();
            break;
        case TokenKind::Float:
            writeFloat();
            next();
            break;
        case TokenKind::String: {
            std::string value = m_token.text;
            next();
            while (isSymbol('+')) {
                next();
                if (m_token.kind != TokenKind::String)
                    error("String expected");
                value += m_token.text;
                next();
            }
            m_writer.writeString(value);
            break;
        }
        case TokenKind::Ident:
            m_writer.writeIdent(shortName(m_token.text));
            next();
            break;
        case TokenKind::Symbol:
            parseCompoundValue();
            break;
        }
        --m_depth;
    }

    void writeFloat()
    {
        const long double value = *tryStrToFloat(m_token.text, invariantFormatSettings());
        switch (m_token.floatSuffix) {
        case 's':
            m_writer.writeSingle(static_cast<float>(value));
            return;
        case 'c': {
            // The amount is stored as a count of ten-thousandths: 1.25c becomes 12500.
            const long double scaled = std::round(value * 10000);
            // Written as a negated test so that NaN fails too. The limit lies just below the
            // largest 64-bit integer, about 9.22e18, which keeps the cast below in range.
            if (!(std::fabs(scaled) < 9.2e18L))
                error("Currency value out of range");
            m_writer.writeCurrency(Currency { static_cast<std::int64_t>(scaled) });
            return;
        }
        case 'd':
            m_writer.writeDate(DateTime { static_cast<double>(value) });
            return;
        default:
            m_writer.writeFloat(value);
        }
    }

    void parseCompoundValue()
    {
        const char symbol = m_token.symbol;
        // This has to come before next, which would split the hex digits into numbers and names.
        // Here m_pos still stands right after '{'.
        if (symbol == '{') {
            parseBinary();
            return;
        }
        if (symbol != '(' && symbol != '[' && symbol != '<')
            error(std::string("Invalid value at '") + symbol + "'");
        next();
        switch (symbol) {
        case '(':
            m_writer.writeListBegin();
            // List values have no separators between them: (1 2 3) is three calls of parseValue.
            while (!isSymbol(')'))
                parseValue();
            m_writer.writeListEnd();
            next();
            return;
        case '[': {
            std::vector<std::string> names;
            while (!isSymbol(']')) {
                names.push_back(shortName(expectIdent("Set element")));
                if (!isSymbol(']'))
                    expectSymbol(',');
            }
            next();
            m_writer.writeSet(names);
            return;
        }
        default:
            parseCollection();
            return;
        }
    }

    // Writes the collection marker, then for each item an optional integer from its brackets and a
    // property list with its own end, then a final list end. Nested collections pass through
    // parseValue and so count towards the depth limit.
    void parseCollection()
    {
        m_writer.writeValue(ValueType::Collection);
        while (!isSymbol('>')) {
            if (!isIdent(names::itemKeyword))
                error("'" + std::string(names::itemKeyword) + "' expected");
            next();
            if (isSymbol('[')) {
                next();
                if (m_token.kind != TokenKind::Integer)
                    error("Integer expected");
                m_writer.writeInteger(m_token.integer);
                next();
                expectSymbol(']');
            }
            m_writer.writeListBegin();
            while (!isIdent(names::endKeyword))
                parseProperty();
            next();
            m_writer.writeListEnd();
        }
        m_writer.writeListEnd();
        next();
    }

    // The hex digits after '{' up to '}' are read straight from the text, across lines.
    void parseBinary()
    {
        std::vector<unsigned char> data;
        // First digit of an unfinished byte, or -1 between bytes. Blanks don't reset it, so "4 1"
        // gives the byte 0x41.
        int pending = -1;
        for (;; ++m_pos) {
            const char c = peek();
            if (c == '}')
                break;
            if (c == '\n')
                m_tokenLine = ++m_line;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            // The '\0' that peek gives at the end of the text fails here too, so a missing '}'
            // ends in an error and not in an endless loop.
            if (!isHexDigit(c))
                error("Invalid binary value");
            const int digit = hexDigitValue(c);
            if (pending < 0) {
                pending = digit;
            } else {
                data.push_back(static_cast<unsigned char>(pending * 16 + digit));
                pending = -1;
            }
        }
        if (pending >= 0)
            error("Invalid binary value");
        ++m_pos;
        m_writer.writeBinary(data.data(), data.size());
        next();
    }

    std::string m_text;
    std::string m_streamName;
    Writer m_writer;
    size_t m_pos { 0 };
    int m_line { 1 };
    int m_tokenLine { 1 };
    int m_depth { 0 };
    Token m_token;
};

} // namespace

void objectTextToBinary(Stream& input, Stream& output)
{
    std::string text(static_cast<size_t>(input.remaining()), '\0');
    input.readBuffer(text.data(), text.size());
    // The bytes of a byte order mark are above 0x80 and would count as the start of an identifier,
    // so the first keyword would not match.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    TextParser(std::move(text), input.name(), output).run();
}

// Goes through the binary form: the tree is written to memory, then converted. The rewind is
// needed because the conversion has to read from the start of what was just written.
std::string componentToText(Component& root)
{
    MemoryStream binary;
    Writer(binary).writeRootComponent(root);
    binary.setPosition(0);
    MemoryStream text;
    objectBinaryToText(binary, text);
    return text.dataString();
}

Component* readComponentStream(Stream& input, Component* root)
{
    skipResourceHeader(input);
    const std::int64_t start = input.position();
    // Looks at four bytes and goes back, so the chosen path reads from the start. Input shorter
    // than that is taken as text.
    char signature[4] {};
    const size_t got = input.read(signature, 4);
    input.setPosition(start);
    if (got == 4 && std::string_view(signature, 4) == names::streamSignature)
        return Reader(input).readRootComponent(root);
    MemoryStream binary;
    binary.setName(input.name());
    objectTextToBinary(input, binary);
    binary.setPosition(0);
    return Reader(binary).readRootComponent(root);
}

// Takes either form, since the signature decides how the characters are read.
Component* componentFromText(std::string_view text, Component* root)
{
    MemoryStream input(text);
    return readComponentStream(input, root);
}

} // namespace tk
