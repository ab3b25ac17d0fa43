#pragma once
// Files a way reads, written once into the folder for temporary files: what a program loads; and
// the name a way saves a picture under.

#include <string>

namespace app::sweep {

// A one-triangle model.
const std::string& modelFile();
// A small picture for a texture.
const std::string& pictureFile();
// Where a way saves a picture, overwritten by each case: there from the first call on, so that
// saving a picture there asks before it overwrites the file.
const std::string& savedPictureFile();

} // namespace app::sweep
