// schemagen <output folder> <table files...>: run by the build before
// anything that includes a record struct.
#include "schema/generator/Generator.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: schemagen <output folder> <table files...>\n";
        return 2;
    }
    return schemagen::Generate(argv[1], std::vector<std::string>(argv + 2, argv + argc), std::cerr);
}
