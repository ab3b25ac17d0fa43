#pragma once
// A list of strings, each with an optional attached object, that can be sorted, searched
// (case-insensitively by default), read as "name=value" pairs, joined and split as lines
// or as comma/delimited text, loaded from text in any of the usual encodings and stored
// in component streams (as the defined property "Strings").

#include "toolkit/base/Event.h"
#include "toolkit/base/Persistent.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

class Stream;

// How text is stored in files: the user's single-byte code page, or a Unicode form
// (written with its byte-order mark).
enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// What a sorted list does with a string it already holds.
enum class Duplicates { Ignore, Accept, Error };

class StringList : public Persistent {
public:
    StringList() = default;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    int count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    const std::string& at(int index) const;
    const std::string& operator[](int index) const { return at(index); }
    void set(int index, std::string text);
    const std::any& object(int index) const;
    void setObject(int index, std::any object);

    // In a sorted list, add() puts the string in order (ahead of equal ones when
    // duplicates are accepted) and returns its index.
    int add(std::string text);
    int addObject(std::string text, std::any object);
    void addStrings(const StringList& other);
    void insert(int index, std::string text);
    void insertObject(int index, std::string text, std::any object);
    void remove(int index);
    void clear();
    void exchange(int first, int second);
    void move(int from, int to);

    int indexOf(std::string_view text) const;
    // Binary search of a sorted list: true when found; `index` is the first equal string
    // or where the string would go.
    bool find(std::string_view text, int& index) const;
    int indexOfObject(const std::function<bool(const std::any&)>& match) const;

    // name=value access (the separator is nameValueSeparator()).
    int indexOfName(std::string_view name) const;
    std::string name(int index) const;
    std::string valueFromIndex(int index) const;
    std::string value(std::string_view name) const;
    // Replaces or adds the pair; an empty value removes it.
    void setValue(std::string_view name, std::string_view value);

    // Every string followed by a line break; setting splits at CR, LF or CR LF.
    std::string text() const;
    void setText(std::string_view text);
    // The lines of text as setText splits them.
    static std::vector<std::string_view> splitLines(std::string_view text);
    // Strings joined by the delimiter, quoted (with doubled quote characters) when they
    // contain the quote, the delimiter or, unless the delimiter is strict, blanks or
    // control characters. Setting splits the same way and skips blanks around items.
    std::string delimitedText() const;
    void setDelimitedText(std::string_view text);
    // delimitedText with ',' and '"', not strict.
    std::string commaText() const;
    void setCommaText(std::string_view text);

    char delimiter() const { return m_delimiter; }
    void setDelimiter(char delimiter) { m_delimiter = delimiter; }
    char quoteChar() const { return m_quoteChar; }
    void setQuoteChar(char quoteChar) { m_quoteChar = quoteChar; }
    bool strictDelimiter() const { return m_strictDelimiter; }
    void setStrictDelimiter(bool strict) { m_strictDelimiter = strict; }
    char nameValueSeparator() const { return m_nameValueSeparator; }
    void setNameValueSeparator(char separator) { m_nameValueSeparator = separator; }
    const std::string& lineBreak() const { return m_lineBreak; }
    void setLineBreak(std::string lineBreak) { m_lineBreak = std::move(lineBreak); }

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    Duplicates duplicates() const { return m_duplicates; }
    void setDuplicates(Duplicates duplicates) { m_duplicates = duplicates; }
    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool caseSensitive);
    void sort();
    // Sorts with a comparison returning <0, 0 or >0 for two indexes.
    void customSort(const std::function<int(const StringList&, int, int)>& compare);
    int compareStrings(std::string_view a, std::string_view b) const;

    void beginUpdate();
    void endUpdate();

    // Loading detects a byte-order mark (UTF-8, UTF-16 LE/BE) and otherwise reads the
    // user's code page; it remembers the encoding, which saving then uses.
    void loadFromStream(Stream& stream);
    // The rest of a stream as UTF-8 text, decoded as loadFromStream decodes it; encoding
    // receives the encoding found.
    static std::string readText(Stream& stream, TextEncoding& encoding);
    void loadFromFile(const std::string& fileName);
    void saveToStream(Stream& stream) const;
    void saveToFile(const std::string& fileName) const;
    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    bool equals(const StringList& other) const;
    void assign(const Persistent& source) override;
    void defineProperties(Filer& filer) override;

    NotifyEvent onChange;
    NotifyEvent onChanging;

private:
    struct Item {
        std::string text;
        std::any object;
    };

    void checkIndex(int index) const;
    void checkUnsorted() const;
    void changing();
    void changed();
    int insertPosition(std::string_view text);
    std::vector<std::string> splitDelimited(std::string_view text, char delimiter, char quote, bool strict) const;
    std::string joinDelimited(char delimiter, char quote, bool strict) const;
    void replaceAll(std::vector<std::string> strings);

    std::vector<Item> m_items;
    char m_delimiter { ',' };
    char m_quoteChar { '"' };
    bool m_strictDelimiter { false };
    char m_nameValueSeparator { '=' };
    std::string m_lineBreak { "\r\n" };
    bool m_sorted { false };
    Duplicates m_duplicates { Duplicates::Ignore };
    bool m_caseSensitive { false };
    int m_updateCount { 0 };
    TextEncoding m_encoding { TextEncoding::Ansi };
};

} // namespace tk
