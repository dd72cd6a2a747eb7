// The demo installation that ./run.sh starts the program on: one company
// with the current business year, made by the new-company code, and its
// first users.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct TNewCompany;

// Arguments: root folder, data dictionary file, templates folder and,
// optionally, the folder of the demo seed (DemoSeed.h; by default data/demo
// of the tree the program was built from, wherever it is started). Makes
// what is missing and prints the folders, and the users it made with their
// passwords; a company made now gets the seed's records. A seed folder that
// is not there is an error before anything is made. The exit code of the
// program.
int MakeDemoInstallation(int argc, char** argv);

// What a module built after the program's own folders (KOVA's store) adds to
// a demo company made now, from the seed folder: run in the order added,
// after the seed's records. A raise stops the making as a seed fault does.
using TDemoSeeder = std::function<void(const TNewCompany& request, const QString& seedFolder)>;
void AddDemoSeeder(TDemoSeeder seeder);

struct TDemoUser {
    int32_t Id;
    QString LogonName;
    QString LongName;
    QString Password;
};

// The supervisor (id 0), one demo user (1) and the demo user's group of
// KOVA's rights, "KOVA munkatársak" (2), in the users file of the program
// folder, when it holds nobody yet; the users made. Their password is the
// setting UGYVITEL_DEMO_PASSWORD of the environment, else a new random one
// each. Raises EBorvikaException when a user cannot be stored.
std::vector<TDemoUser> MakeDemoUsers(const QString& programDir);
