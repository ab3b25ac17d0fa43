#pragma once
// Files a way reads, written once into the folder for temporary files: what a program loads.

#include <string>

namespace app::sweep {

// A one-triangle model.
const std::string& modelFile();
// A small picture for a texture.
const std::string& pictureFile();

} // namespace app::sweep
