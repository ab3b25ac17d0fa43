// make-sample-data <folder>: makes the application's sample Data folder.

#include "tools/SampleData.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-sample-data <folder>\n";
        return 2;
    }
    try {
        tools::makeSampleData(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-sample-data: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
