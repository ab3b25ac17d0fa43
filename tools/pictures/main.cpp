// make-app-pictures <folder>: draws the application's pictures into the folder.

#include "tools/pictures/AppPictures.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-app-pictures <folder>\n";
        return 2;
    }
    try {
        tools::writeAppPictures(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-app-pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
