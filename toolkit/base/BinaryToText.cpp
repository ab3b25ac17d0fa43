/*
 * Turns a binary component stream into its text form in one forward pass, writing output as the
 * input is read. TextConverter holds the reader, the output and a nesting count; convertObject
 * recurses through child objects, while convertProperties and convertValue recurse through the
 * values inside them. Lists in the stream end with a marker that the method looping over them must
 * consume, or the next read starts in the wrong place. Floats, currency amounts and strings have
 * formatting helpers of their own.
 */
#include "toolkit/base/ObjectText.h"

#include "toolkit/base/BaseNames.h"
#include "toolkit/base/Conversions.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Stream.h"
#include "toolkit/base/Unicode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tk {

namespace {

constexpr int indentStep = 2;
// Characters of a string per text line before it continues on the next with '+'.
constexpr size_t stringLineLength = 64;
constexpr size_t bytesPerHexLine = 32;

// The shortest general-format text that reads back as exactly the same value, with a
// decimal point or exponent so that it reads back as a float.
template <typename Float>
std::string exactFloatText(Float value)
{
    std::string text;
    // Tries 7 significant digits first and adds one until parsing the text gives the value back,
    // so 0.1 stays 0.1 instead of a long run of digits. NaN equals nothing, itself included, so it
    // runs through to 21 and keeps the last text.
    for (int precision = 7; precision <= 21; ++precision) {
        text = floatToStrGeneral(value, precision, invariantFormatSettings());
        if (static_cast<Float>(std::strtold(text.c_str(), nullptr)) == value)
            break;
    }
    // 3 comes out as bare digits and becomes 3.0, since it would otherwise read back as an
    // integer. Infinity and NaN get no such ending.
    if (std::isfinite(value) && text.find_first_of(".E") == std::string::npos)
        text += ".0";
    return text;
}

// The amount is a whole number of ten-thousandths: -12500 splits into 1 and 2500 and gives -1.25c,
// while 20000 loses all its fraction digits and gives 2.0c.
std::string currencyText(Currency value)
{
    const bool negative = value.scaled < 0;
    // Negating as unsigned keeps the lowest 64-bit value defined, which has no positive signed
    // counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.scaled) : static_cast<std::uint64_t>(value.scaled);
    std::string fraction = std::to_string(magnitude % 10000);
    // Restores the leading zeros to_string leaves out: a remainder of 5 becomes 0005, not 5, which
    // would read as half a unit.
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return (negative ? "-" : "") + std::to_string(magnitude / 10000) + "." + (fraction.empty() ? "0" : fraction) + "c";
}

class TextConverter {
public:
    TextConverter(Stream& input, Stream& output)
        : m_reader(input)
        , m_output(output)
    {
    }

    void run()
    {
        m_reader.readSignature();
        convertObject(0);
    }

private:
    void write(std::string_view text) { m_output.writeBuffer(text.data(), text.size()); }
    void newLine(int indent)
    {
        write("\r\n");
        write(std::string(static_cast<size_t>(indent), ' '));
    }

    // Counts nesting for the lifetime of one recursive call.
    class DepthGuard {
    public:
        explicit DepthGuard(TextConverter& converter) : m_converter(converter)
        {
            // Objects and values share this one count, so nested lists, collections and children
            // add up against the same limit.
            if (++m_converter.m_depth > maxStreamNesting)
                m_converter.m_reader.error("Invalid stream format: nesting too deep");
        }
        ~DepthGuard() { --m_converter.m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        TextConverter& m_converter;
    };

    void convertObject(int indent)
    {
        const DepthGuard guard(*this);
        int childPos = -1;
        const std::uint8_t flags = m_reader.readPrefix(childPos);
        const std::string className = m_reader.readStr();
        const std::string name = m_reader.readStr();
        write(std::string(static_cast<size_t>(indent), ' '));
        if (flags & static_cast<std::uint8_t>(FilerFlag::Inherited))
            write(std::string(names::inheritedKeyword) + " ");
        else if (flags & static_cast<std::uint8_t>(FilerFlag::Inline))
            write(std::string(names::inlineKeyword) + " ");
        else
            write(std::string(names::objectKeyword) + " ");
        if (!name.empty())
            write(name + ": ");
        write(className);
        if (flags & static_cast<std::uint8_t>(FilerFlag::ChildPos))
            write(" [" + std::to_string(childPos) + "]");
        write("\r\n");
        // Two lists follow the header: the properties, whose end marker convertProperties
        // consumes, then the child objects, whose marker is consumed after the loop.
        convertProperties(indent + indentStep);
        while (!m_reader.endOfList())
            convertObject(indent + indentStep);
        m_reader.readListEnd();
        write(std::string(static_cast<size_t>(indent), ' ') + std::string(names::endKeyword) + "\r\n");
    }

    void convertProperties(int indent)
    {
        while (!m_reader.endOfList()) {
            write(std::string(static_cast<size_t>(indent), ' '));
            write(m_reader.readStr() + " = ");
            convertValue(indent);
            write("\r\n");
        }
        m_reader.readListEnd();
    }

    void convertValue(int indent)
    {
        const DepthGuard guard(*this);
        switch (m_reader.nextValue()) {
        case ValueType::List:
            m_reader.readListBegin();
            write("(");
            while (!m_reader.endOfList()) {
                newLine(indent + indentStep);
                convertValue(indent + indentStep);
            }
            m_reader.readListEnd();
            write(")");
            return;
        case ValueType::Int8:
        case ValueType::Int16:
        case ValueType::Int32:
        case ValueType::Int64:
            write(std::to_string(m_reader.readInt64()));
            return;
        case ValueType::Extended:
        case ValueType::Double:
            // No suffix marks a plain float; s, c and d after the number mark single, currency and
            // date, so those types survive in the text.
            write(exactFloatText(m_reader.readFloat()));
            return;
        case ValueType::Single:
            write(exactFloatText(m_reader.readSingle()) + "s");
            return;
        case ValueType::Currency:
            write(currencyText(m_reader.readCurrency()));
            return;
        case ValueType::Date:
            write(exactFloatText(m_reader.readDate().days) + "d");
            return;
        case ValueType::String:
        case ValueType::LString:
        case ValueType::WString:
        case ValueType::Utf8String:
            writeString(m_reader.readString(), indent);
            return;
        case ValueType::Ident:
        case ValueType::False:
        case ValueType::True:
        case ValueType::Nil:
        case ValueType::Null:
            write(m_reader.readIdent());
            return;
        case ValueType::Binary:
            writeBinary(m_reader.readBinary(), indent);
            return;
        case ValueType::Set: {
            write("[");
            const std::vector<std::string> names = m_reader.readSet();
            for (size_t i = 0; i < names.size(); ++i)
                write((i ? ", " : "") + names[i]);
            write("]");
            return;
        }
        case ValueType::Collection:
            convertCollection(indent);
            return;
        }
    }

    void convertCollection(int indent)
    {
        // Consumes the collection's type marker, which convertValue has only looked at.
        m_reader.readValue();
        write("<");
        while (!m_reader.endOfList()) {
            newLine(indent + indentStep);
            write(std::string(names::itemKeyword));
            const ValueType next = m_reader.nextValue();
            if (next == ValueType::Int8 || next == ValueType::Int16 || next == ValueType::Int32)
                write(" [" + std::to_string(m_reader.readInteger()) + "]");
            m_reader.readListBegin();
            write("\r\n");
            // Also consumes the end marker of this item's list, so the loop test then sees the
            // next item or the end of the collection.
            convertProperties(indent + 2 * indentStep);
            write(std::string(static_cast<size_t>(indent + indentStep), ' ') + std::string(names::endKeyword));
        }
        m_reader.readListEnd();
        write(">");
    }

    // Printable ASCII goes inside quotes and other characters as # with the decimal code point, so
    // a, line feed, b becomes 'a'#10'b'. A quote in the text is doubled: it's becomes 'it''s'.
    void writeString(const std::string& text, int indent)
    {
        if (text.empty()) {
            write("''");
            return;
        }
        bool quoted = false;
        size_t lineChars = 0;
        std::string out;
        for (size_t pos = 0; pos < text.size();) {
            // Tested before a character is taken, so a text of exactly 64 characters ends without
            // a dangling +. The count is of source characters: a doubled quote or a #10 counts as
            // one.
            if (lineChars >= stringLineLength) {
                if (quoted)
                    out += '\'';
                quoted = false;
                out += " +\r\n" + std::string(static_cast<size_t>(indent + indentStep), ' ');
                lineChars = 0;
            }
            const char32_t c = decodeUtf8(text, pos);
            const bool printable = c >= ' ' && c < 0x7F;
            // The quote toggles: it opens before a printable run and closes before a coded one.
            // Both flags are false at the start, so a leading coded character gets no quote.
            if (printable != quoted) {
                out += '\'';
                quoted = printable;
            }
            if (printable) {
                out += static_cast<char>(c);
                if (c == '\'')
                    out += '\'';
            } else {
                out += "#" + std::to_string(static_cast<std::uint32_t>(c));
            }
            ++lineChars;
        }
        if (quoted)
            out += '\'';
        write(out);
    }

    void writeBinary(const std::vector<unsigned char>& data, int indent)
    {
        static const char hexDigits[] = "0123456789ABCDEF";
        write("{");
        for (size_t i = 0; i < data.size(); ++i) {
            // Breaks before bytes 0, 32, 64 and so on, so empty data gives {} on one line and the
            // closing brace follows the last byte.
            if (i % bytesPerHexLine == 0)
                newLine(indent + indentStep);
            const char pair[2] = { hexDigits[data[i] >> 4], hexDigits[data[i] & 15] };
            write(std::string_view(pair, 2));
        }
        write("}");
    }

    Reader m_reader;
    Stream& m_output;
    int m_depth { 0 };
};

} // namespace

void objectBinaryToText(Stream& input, Stream& output)
{
    TextConverter(input, output).run();
}

} // namespace tk
