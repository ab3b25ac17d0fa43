// make-skin-bitmaps <folder>: writes the control library's bitmaps into the folder.

#include "tools/skinbitmaps/SkinBitmaps.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-skin-bitmaps <folder>\n";
        return 2;
    }
    try {
        tools::writeSkinBitmaps(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-skin-bitmaps: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
