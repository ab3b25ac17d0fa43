// skin_data_user <skin.ini>: loads the skin into the skin data store and prints its name.
#include "skin/data/SkinData.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: skin_data_user <skin.ini>\n", stderr);
        return 2;
    }
    skin::SkinData store;
    if (!store.loadFromFile(argv[1]))
        return 1;
    std::printf("%s\n", store.version.skinName.c_str());
    return 0;
}
