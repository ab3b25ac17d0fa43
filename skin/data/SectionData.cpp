/*
 * Loads, saves and compares a skin section by walking its table of fields instead of naming fields
 * one by one. Each row pairs a key with a value kind and a function that gives the field's
 * address. Three switches over the kind turn that untyped address into a typed value and pass it
 * to the matching ini helper or comparison. Loading takes its fallbacks from a default section of
 * the same class and ends with the class's own afterRead; writing starts with beforeWrite.
 */
#include "skin/data/SectionData.h"

#include <cassert>
#include <typeinfo>

namespace skin {

namespace {

// The cast is unchecked, so T must be the type that the row's kind stands for. The sectionField
// templates derive the kind from the member's type, which keeps the two in step. The section must
// also be of the class that declares the field, or of a descendant, because the row's function
// casts down to it.
template <class T>
T& valueAt(SectionData& section, const SectionField& field)
{
    return *static_cast<T*>(field.field(section));
}

template <class T>
const T& valueAt(const SectionData& section, const SectionField& field)
{
    // The table gives writable addresses; reading through them changes nothing.
    return *static_cast<const T*>(field.field(const_cast<SectionData&>(section)));
}

void readField(const tk::MemIniFile& ini, const std::string& name, SectionData& section, const SectionData& defaults,
    const SectionField& field)
{
    // Integers, flags, strings, points and rectangles fall back to the field's default. The kinds
    // from FontStyles on take whatever their helper returns.
    switch (field.kind) {
    case ValueKind::Integer:
        valueAt<int>(section, field) = ini.readInteger(name, field.key, valueAt<int>(defaults, field));
        return;
    case ValueKind::Flag:
        // Only a flag's default of false is stored; a present key decides alone.
        valueAt<bool>(section, field) = ini.valueExists(name, field.key) ? readIniBoolean(ini, name, field.key)
                                                                         : valueAt<bool>(defaults, field);
        return;
    case ValueKind::String:
        valueAt<std::string>(section, field) = ini.readString(name, field.key, valueAt<std::string>(defaults, field));
        return;
    // The point reader accepts no default, so the key is looked up first. Only a key that is
    // present is parsed and can raise an error.
    case ValueKind::Point:
        valueAt<tk::Point>(section, field) = ini.valueExists(name, field.key) ? readIniPoint(ini, name, field.key)
                                                                              : valueAt<tk::Point>(defaults, field);
        return;
    case ValueKind::Rect:
        valueAt<tk::Rect>(section, field) = ini.valueExists(name, field.key) ? readIniRect(ini, name, field.key)
                                                                             : valueAt<tk::Rect>(defaults, field);
        return;
    case ValueKind::FontStyles:
        valueAt<tk::FontStyles>(section, field) = readIniFontStyles(ini, name, field.key);
        return;
    case ValueKind::Alignment:
        valueAt<tk::Alignment>(section, field) = readIniAlignment(ini, name, field.key);
        return;
    case ValueKind::StretchType:
        valueAt<StretchType>(section, field) = readIniStretchType(ini, name, field.key);
        return;
    case ValueKind::MorphKind:
        valueAt<MorphKind>(section, field) = readIniMorphKind(ini, name, field.key);
        return;
    case ValueKind::Command:
        valueAt<StdCommand>(section, field) = readIniCommand(ini, name, field.key);
        return;
    }
}

// Mirrors readField kind by kind, so a kind added to one needs its case in the other. Values equal
// to the default are written too, which keeps a saved section independent of later changes to the
// defaults.
void writeField(tk::MemIniFile& ini, const std::string& name, const SectionData& section, const SectionField& field)
{
    switch (field.kind) {
    case ValueKind::Integer:
        ini.writeInteger(name, field.key, valueAt<int>(section, field));
        return;
    case ValueKind::Flag:
        writeIniBoolean(ini, name, field.key, valueAt<bool>(section, field));
        return;
    case ValueKind::String:
        ini.writeString(name, field.key, valueAt<std::string>(section, field));
        return;
    case ValueKind::Point:
        writeIniPoint(ini, name, field.key, valueAt<tk::Point>(section, field));
        return;
    case ValueKind::Rect:
        writeIniRect(ini, name, field.key, valueAt<tk::Rect>(section, field));
        return;
    case ValueKind::FontStyles:
        writeIniFontStyles(ini, name, field.key, valueAt<tk::FontStyles>(section, field));
        return;
    case ValueKind::Alignment:
        writeIniAlignment(ini, name, field.key, valueAt<tk::Alignment>(section, field));
        return;
    case ValueKind::StretchType:
        writeIniStretchType(ini, name, field.key, valueAt<StretchType>(section, field));
        return;
    case ValueKind::MorphKind:
        writeIniMorphKind(ini, name, field.key, valueAt<MorphKind>(section, field));
        return;
    case ValueKind::Command:
        writeIniCommand(ini, name, field.key, valueAt<StdCommand>(section, field));
        return;
    }
}

bool sameField(const SectionData& a, const SectionData& b, const SectionField& field)
{
    switch (field.kind) {
    case ValueKind::Integer:
        return valueAt<int>(a, field) == valueAt<int>(b, field);
    case ValueKind::Flag:
        return valueAt<bool>(a, field) == valueAt<bool>(b, field);
    case ValueKind::String:
        return valueAt<std::string>(a, field) == valueAt<std::string>(b, field);
    case ValueKind::Point:
        return valueAt<tk::Point>(a, field) == valueAt<tk::Point>(b, field);
    case ValueKind::Rect:
        return valueAt<tk::Rect>(a, field) == valueAt<tk::Rect>(b, field);
    case ValueKind::FontStyles:
        return valueAt<tk::FontStyles>(a, field) == valueAt<tk::FontStyles>(b, field);
    case ValueKind::Alignment:
        return valueAt<tk::Alignment>(a, field) == valueAt<tk::Alignment>(b, field);
    case ValueKind::StretchType:
        return valueAt<StretchType>(a, field) == valueAt<StretchType>(b, field);
    case ValueKind::MorphKind:
        return valueAt<MorphKind>(a, field) == valueAt<MorphKind>(b, field);
    case ValueKind::Command:
        return valueAt<StdCommand>(a, field) == valueAt<StdCommand>(b, field);
    }
    // Reached only by a kind outside the enumeration; such fields count as different.
    return false;
}

} // namespace

void SectionData::loadFromFile(const tk::MemIniFile& ini)
{
    const std::string name = sectionName();
    // The defaults are one shared instance per class, so they are only read here.
    const SectionData& initial = defaults();
    for (const SectionField& field : fields())
        readField(ini, name, *this, initial, field);
    // Runs once after the whole table, so a class's rule can rely on several fields. An error in a
    // field skips it.
    afterRead();
}

void SectionData::saveToFile(tk::MemIniFile& ini)
{
    // Erasing also removes keys that the table doesn't list. Where several descriptions share a
    // section it would remove the others' keys, so those go through writeKeys.
    ini.eraseSection(sectionName());
    writeKeys(ini);
}

void SectionData::writeKeys(tk::MemIniFile& ini)
{
    // Comes before the first key, since it may change the fields about to be written.
    beforeWrite();
    const std::string name = sectionName();
    for (const SectionField& field : fields())
        writeField(ini, name, *this, field);
}

bool SectionData::sameFields(const SectionData& other) const
{
    // The rows come from this section's table and cast both arguments to its classes, so a
    // different class on the other side would be read at wrong addresses.
    assert(typeid(*this) == typeid(other));
    for (const SectionField& field : fields())
        if (!sameField(*this, other, field))
            return false;
    return true;
}

std::vector<SectionField> fieldsAfter(std::span<const SectionField> inherited, std::initializer_list<SectionField> own)
{
    // The rows are copied into a new vector, inherited ones first: three inherited and two own
    // rows give five, with the own rows at 3 and 4. The keys are views, so their text must outlive
    // the result.
    std::vector<SectionField> fields(inherited.begin(), inherited.end());
    fields.insert(fields.end(), own.begin(), own.end());
    return fields;
}

} // namespace skin
