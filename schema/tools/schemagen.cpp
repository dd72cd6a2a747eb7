// schemagen <output folder> <table files...> [--dictionary <name> <table
// files...>]...: run by the build before anything that includes a record
// struct. Each "--dictionary" starts a companion program's own dictionary.
#include "schema/generator/Generator.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: schemagen <output folder> <table files...>\n";
        return 2;
    }
    std::vector<std::string> tables;
    std::vector<schemagen::TOwnDictionary> own;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--dictionary") {
            if (++i == argc) {
                std::cerr << "schemagen: --dictionary needs a file name\n";
                return 2;
            }
            own.push_back({argv[i], {}});
        } else {
            (own.empty() ? tables : own.back().tableFiles).push_back(argv[i]);
        }
    }
    return schemagen::Generate(argv[1], tables, own, std::cerr);
}
