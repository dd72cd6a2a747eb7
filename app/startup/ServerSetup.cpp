/*
 * Checks the argument count, hands the four values to SetUpInstallationRoles and turns the outcome
 * into printed lines and an exit code.
 */
#include "app/startup/ServerSetup.h"

#include "engine/PgRoles.h"

#include <cstdio>
#include <string>
#include <vector>

int SetUpServerFromArguments(int argc, char** argv)
{
    // The values start at argv[0], so the caller passes what follows the switch, without the
    // program's name.
    if (argc != 4) {
        std::fprintf(stderr, "Használat: ugyvitel --setup-server <adminisztrátor kapcsolata> <adatbázis> "
                             "<tulajdonos szerepkör> <munkaállomás szerepkör>\n");
        return 2;
    }
    std::vector<std::string> said;
    std::string error;
    const bool made = engine::pg::SetUpInstallationRoles(argv[0], {argv[1], argv[2], argv[3]}, said, error);
    for (const std::string& line : said)
        std::printf("%s\n", line.c_str());
    if (!made)
        std::fprintf(stderr, "A szerver beállítása nem sikerült: %s\n", error.c_str());
    return made ? 0 : 1;
}
