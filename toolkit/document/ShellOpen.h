#pragma once

#include <string>

namespace tk::doc {

// Opens a file (UTF-8 name) with the program the system associates with its kind, as a
// double click would. Returns whether a program was started; a file kind without a program,
// or any other failure, only gives false.
bool openWithAssociatedProgram(const std::string& fileName);

} // namespace tk::doc
