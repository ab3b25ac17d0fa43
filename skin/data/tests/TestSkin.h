#pragma once
// The project's test skin: an ini file and small BMP pictures written by code, with one
// description of every control and object kind. Tests of the skin data and of the skinned
// controls and forms load it from a folder or from memory.

#include "skin/data/SkinData.h"
#include "skin/graphics/Color.h"
#include "toolkit/base/IniFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace skin::test {

// Gives every field of a section a value unlike its default and unlike the other fields,
// numbered from seed. Spread values are negative and far apart; values within the pictures
// name one of the test skin's first three numbered pictures and lie within its 16 x 16
// pictures.
enum class FieldValues { Spread, WithinPictures };
void fillFields(skin::SectionData& data, FieldValues values = FieldValues::Spread, int seed = 0);

// A BMP file of width x height whose pixels have the colours given (alpha dropped).
std::vector<std::uint8_t> pictureBytesOf(int width, int height, const std::function<Color(int x, int y)>& color);

// Pictures kept in memory by path.
class MemorySkinFiles : public skin::SkinFiles {
public:
    void readPicture(const std::string& path, tk::Bitmap& bitmap) const override;
    void writePicture(const std::string& path, const tk::Bitmap& bitmap) override;

    std::map<std::string, std::vector<std::uint8_t>> files;
};

// The numbered pictures of the test skin, then the form picture and the mask. The last
// numbered picture is a mask for control sections (see testSkinControlMask).
inline const std::vector<std::string> testSkinPictureNames { "buttons.bmp", "frame.bmp", "framemask.bmp",
                                                             "controlmask.bmp" };
// The number of that mask: 16 x 16, black but for one white pixel in each corner.
inline constexpr int testSkinControlMask = 3;
inline const std::string testSkinFormPicture = "form.bmp";
inline const std::string testSkinMask = "mask.bmp";

// The ini of the test skin: every section of the store, one control section per control kind
// named after its keyword, one object section per object kind named "object" + keyword, and
// a section that the skin library does not know ("TOOLS").
void writeTestSkinIni(tk::MemIniFile& ini);
// Its pictures as BMP files by name (16 x 16, each with its own colours but the mask).
std::map<std::string, std::vector<std::uint8_t>> testSkinPictures();
// The ini as "skin.ini" and the pictures beside it in folder; gives the ini's path.
std::string writeTestSkin(const std::filesystem::path& folder);
// The ini and pictures in memory, the pictures under their bare names (folder "").
void makeTestSkin(tk::MemIniFile& ini, MemorySkinFiles& files);

// Whom a store tells of the skin it loads: no form, or the application's forms, as it does for
// a skin of its own.
enum class Telling { NoForm, Forms };
// Loads a skin made in memory (pictures under their bare names) into store, which keeps telling
// as said; throws, naming the skin, when it does not load.
void loadSkin(SkinData& store, const tk::MemIniFile& ini, const MemorySkinFiles& files, const std::string& name,
    Telling telling = Telling::NoForm);
// The project's test skin loaded into store, which tells no form.
void loadTestSkin(SkinData& store);

} // namespace skin::test
