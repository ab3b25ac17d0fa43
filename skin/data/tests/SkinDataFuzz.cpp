/*
 * Feeds arbitrary bytes to the skin's ini layer in one of two ways. iniValues runs the value
 * parsers on the text and then each reader on each key found in it; skinSections lets the first
 * byte pick a kind of section and takes the rest as its ini. Both write values back and read them
 * again, and a mismatch traps. A conversion error raised by the input itself is an accepted
 * outcome.
 */
#include "skin/data/ControlData.h"
#include "skin/data/IniValues.h"
#include "skin/data/ObjectData.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Skin ini text from anywhere. Every value reader either gives a value or raises
// tk::ConvertError (points and rectangles only), and a list holds the entries present up to
// the last of them; whatever a section read writes back and reads again to the same fields.
namespace {

struct IniFrom : tk::MemIniFile {
    explicit IniFrom(std::string_view text)
    {
        tk::StringList lines;
        lines.setText(text);
        setStrings(lines);
    }
};

void check(bool condition)
{
    // A trap ends the process in any build, unlike assert, which NDEBUG removes, so the fuzzer
    // notices the failed check and keeps the input.
    if (!condition)
        __builtin_trap();
}

// The value parsers on the text itself, then every reader on each key of each section.
[[maybe_unused]] void iniValues(std::string_view text)
{
    try {
        // If the text parses as a rectangle, writing and reading it must give the same one. If it
        // does not, the raised error skips the rest of this block.
        const tk::Rect rect = skin::parseRectValue(text);
        tk::MemIniFile ini;
        skin::writeIniRect(ini, "S", "r", rect);
        check(skin::readIniRect(ini, "S", "r") == rect);
    } catch (const tk::ConvertError&) {
    }
    try {
        (void)skin::parsePointValue(text);
    } catch (const tk::ConvertError&) {
    }
    const tk::FontStyles styles = skin::parseFontStyles(text);
    // The order or repetition of styles in the input may be lost, so the sets are compared and not
    // the texts.
    check(skin::parseFontStyles(skin::fontStylesText(styles)) == styles);
    (void)skin::splitSkinEntry(text);

    const IniFrom ini(text);
    tk::StringList sections;
    ini.readSections(sections);
    // Each reader gets each key, whatever the key was meant for, since a skin may hold any text
    // under any name.
    for (int s = 0; s < sections.count(); ++s) {
        tk::StringList keys;
        ini.readSection(sections[s], keys);
        for (int k = 0; k < keys.count(); ++k) {
            const std::string& section = sections[s];
            const std::string& key = keys[k];
            // Points and rectangles may raise, and each has its own try so that a failing point
            // does not keep the rectangle reader from running. The readers below have none: an
            // exception from them is a finding.
            try {
                (void)skin::readIniPoint(ini, section, key);
            } catch (const tk::ConvertError&) {
            }
            try {
                (void)skin::readIniRect(ini, section, key);
            } catch (const tk::ConvertError&) {
            }
            (void)skin::readIniBoolean(ini, section, key);
            (void)skin::readIniAlignment(ini, section, key);
            (void)skin::readIniStretchType(ini, section, key);
            (void)skin::readIniMorphKind(ini, section, key);
            (void)skin::readIniInactiveEffect(ini, section, key);
            (void)skin::readIniCommand(ini, section, key);
            tk::StringList list;
            skin::readIniStrings(ini, section, key, list);
            int length = 0;
            // Entries at or above maxIniListLength are listed but not read into the strings, so
            // they are left out here too. The length ends one past the last entry that counts:
            // entries 0 and 3 give 4, and no entries give 0.
            for (const int entry : skin::iniListEntries(ini, section, key))
                if (entry < skin::maxIniListLength) {
                    check(list[entry] == ini.readString(section, std::to_string(entry), ""));
                    length = entry + 1;
                }
            check(list.count() == length);
        }
    }
}

// Both objects must be of the same kind and name, and the second one untouched, or the comparison
// at the end would mean nothing.
void roundTrip(skin::SectionData& data, const tk::MemIniFile& ini, skin::SectionData& again)
{
    try {
        // Malformed input may stop this first load. The second load stands outside the try,
        // because text the section wrote itself has to be readable.
        data.loadFromFile(ini);
    } catch (const tk::ConvertError&) {
        return;
    }
    tk::MemIniFile written;
    data.saveToFile(written);
    again.loadFromFile(written);
    check(again.sameFields(data));
}

// One kind of section, chosen by the first byte, read from the first section of the rest.
[[maybe_unused]] void skinSections(std::string_view input)
{
    if (input.empty())
        return;
    // Goes through unsigned char, because a negative char would turn into a huge size_t.
    const size_t choice = static_cast<unsigned char>(input[0]);
    const IniFrom ini(input.substr(1));
    tk::StringList sections;
    ini.readSections(sections);
    // Input without any section still runs: the name "none" then has no keys, and the fields keep
    // what an absent section gives.
    const std::string name = sections.count() > 0 ? sections[0] : std::string("none");

    const auto controls = skin::controlKinds();
    const auto objects = skin::objectKinds();
    // The 4 stands for the kinds built by the switch below, which are in neither table. One more
    // case there needs a higher number here, or it is not reached.
    const size_t kinds = controls.size() + objects.size() + 4;
    const size_t index = choice % kinds;
    std::unique_ptr<skin::SectionData> data, again;
    if (index < controls.size()) {
        data = controls[index].create(name);
        again = controls[index].create(name);
    } else if (index < controls.size() + objects.size()) {
        data = objects[index - controls.size()].create(name);
        again = objects[index - controls.size()].create(name);
    } else {
        switch (index - controls.size() - objects.size()) {
        case 0:
            data = std::make_unique<skin::PopupWindowData>();
            again = std::make_unique<skin::PopupWindowData>();
            break;
        case 1:
            data = std::make_unique<skin::LayerFrameData>();
            again = std::make_unique<skin::LayerFrameData>();
            break;
        case 2:
            data = std::make_unique<skin::HintWindowData>();
            again = std::make_unique<skin::HintWindowData>();
            break;
        default:
            data = std::make_unique<skin::SkinColorsData>();
            again = std::make_unique<skin::SkinColorsData>();
            break;
        }
    }
    roundTrip(*data, ini, *again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // FUZZED_READER stands for the reader this build runs, which is why both candidates are marked
    // maybe_unused.
    FUZZED_READER(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
