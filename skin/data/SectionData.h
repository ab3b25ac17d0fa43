#pragma once
// Table-driven skin sections. A section class lists its fields with their defaults at their
// declarations; its field table (kept with the stored names, in SkinNames.cpp) names the key
// of each field in reading order, the keys of its ancestors first. One reader and one writer
// serve every kind of section through these tables.

#include "skin/data/IniValues.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/TextStyle.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace skin {

class SectionData;

// The font of a section's text, under four keys that most kinds share.
struct SkinFont {
    std::string name = "Tahoma";
    // In pixels, as the toolkit's font heights.
    int height = 13;
    tk::FontStyles style {};
    tk::Color color = 0;
    bool operator==(const SkinFont&) const = default;
};

// Colours share the integer kind: both are signed 32-bit values.
enum class ValueKind { Integer, Flag, String, Point, Rect, FontStyles, Alignment, StretchType, MorphKind, Command };

// One key of a section and the field it fills.
struct SectionField {
    std::string_view key;
    ValueKind kind;
    // The address of the field in a section of the class that declares it.
    void* (*field)(SectionData& section);
};

class SectionData {
public:
    virtual ~SectionData() = default;

    // The section that holds the keys.
    virtual std::string sectionName() const = 0;
    // Every key of the section in reading order.
    virtual std::span<const SectionField> fields() const = 0;

    // Reads every key of fields(); a missing key gives the field's default. A malformed point
    // or rectangle raises tk::ConvertError (the fields read before it keep their new values).
    void loadFromFile(const tk::MemIniFile& ini);
    // Erases the section and writes every key.
    void saveToFile(tk::MemIniFile& ini);
    // Writes every key into the section as it is, for sections that several descriptions share.
    void writeKeys(tk::MemIniFile& ini);

    // Whether every field of both sections (of the same class) holds the same value.
    bool sameFields(const SectionData& other) const;

protected:
    // A new section of the same class: the defaults of the keys.
    virtual const SectionData& defaults() const = 0;
    // Rules of single kinds, applied after reading and before writing.
    virtual void afterRead() { }
    virtual void beforeWrite() { }
};

// The base of a section class Self derived from Base: gives it its field table and defaults.
template <class Self, class Base>
class SectionKind : public Base {
public:
    using Base::Base;

    std::span<const SectionField> fields() const override { return Self::fieldTable(); }

protected:
    const SectionData& defaults() const override
    {
        static const Self instance;
        return instance;
    }
};

namespace detail {

template <class T>
constexpr ValueKind valueKindOf()
{
    if constexpr (std::is_same_v<T, int>)
        return ValueKind::Integer;
    else if constexpr (std::is_same_v<T, bool>)
        return ValueKind::Flag;
    else if constexpr (std::is_same_v<T, std::string>)
        return ValueKind::String;
    else if constexpr (std::is_same_v<T, tk::Point>)
        return ValueKind::Point;
    else if constexpr (std::is_same_v<T, tk::Rect>)
        return ValueKind::Rect;
    else if constexpr (std::is_same_v<T, tk::FontStyles>)
        return ValueKind::FontStyles;
    else if constexpr (std::is_same_v<T, tk::Alignment>)
        return ValueKind::Alignment;
    else if constexpr (std::is_same_v<T, StretchType>)
        return ValueKind::StretchType;
    else if constexpr (std::is_same_v<T, MorphKind>)
        return ValueKind::MorphKind;
    else {
        static_assert(std::is_same_v<T, StdCommand>, "a field of a kind that skin files do not store");
        return ValueKind::Command;
    }
}

template <class Member>
struct MemberTraits;

template <class Class, class T>
struct MemberTraits<T Class::*> {
    using ClassType = Class;
    using ValueType = T;
};

} // namespace detail

// The row of a field table for a field (given as &Class::field) under key.
template <auto member>
SectionField sectionField(std::string_view key)
{
    using Traits = detail::MemberTraits<decltype(member)>;
    return { key, detail::valueKindOf<typename Traits::ValueType>(), [](SectionData& section) -> void* {
                return &(static_cast<typename Traits::ClassType&>(section).*member);
            } };
}

// The row for a field of a group of fields (given as &Class::group, &Group::field).
template <auto group, auto member>
SectionField sectionField(std::string_view key)
{
    using Outer = detail::MemberTraits<decltype(group)>;
    using Inner = detail::MemberTraits<decltype(member)>;
    return { key, detail::valueKindOf<typename Inner::ValueType>(), [](SectionData& section) -> void* {
                return &((static_cast<typename Outer::ClassType&>(section).*group).*member);
            } };
}

// The rows of a base class followed by those of its descendant.
std::vector<SectionField> fieldsAfter(std::span<const SectionField> inherited, std::initializer_list<SectionField> own);

} // namespace skin
