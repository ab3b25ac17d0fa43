// make-sample-data [--empty] <folder>: makes the application's sample Data folder; with
// --empty its database has the tables and the password but no rows.

#include "tools/SampleData.h"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    const bool empty = argc == 3 && std::string_view(argv[1]) == "--empty";
    if (argc != 2 && !empty) {
        std::cerr << "usage: make-sample-data [--empty] <folder>\n";
        return 2;
    }
    try {
        tools::makeSampleData(argv[argc - 1], empty ? tools::DatabaseRows::None : tools::DatabaseRows::Sample);
    } catch (const std::exception& error) {
        std::cerr << "make-sample-data: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
