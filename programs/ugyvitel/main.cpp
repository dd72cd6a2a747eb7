// The main program. "--make-demo <root> <dictionary> <templates>" makes a
// demo installation with one company instead of starting; "--copy-store
// <from root> <to root>" copies an installation's record files to another
// root (and so from one backend to the other) and compares them;
// "--seal-password" prints the sealed form of the password read from
// standard input, for the "login" of command files; "--convert-passwords
// <root>" converts the passwords an older users file holds as text;
// "--setup-server" makes an installation's database and roles on the server;
// "--help" prints these forms.
#include "app/startup/ConvertPasswords.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/NewCompany.h"
#include "app/startup/ProgramBody.h"
#include "app/startup/SealPassword.h"
#include "app/startup/ServerSetup.h"
#include "engine/CopyInstallation.h"
#include "tools/kova/mainwindow/KovaDemo.h"
#include "tools/kova/module/KovaModule.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Printed before anything touches the display, so it works without one.
constexpr const char* kCommandLineForms =
    "Használat:\n"
    "  ugyvitel [/P:<programmappa>] [/D:<cégmappa>] [/S:<év>] [/U:<felhasználó>] [/c:<cég>]\n"
    "      elindítja a programot; /P: a Program mappa, /D: a cég adatmappája, /S: az üzleti év\n"
    "      (két vagy négy számjegy), /U: a felhasználó száma, /c: a bejelentkezésnél kínált cég\n"
    "  ugyvitel <parancsfájl.kxr> [paraméterek]\n"
    "      lefuttatja a parancsfájlt (a saját login utasításával jelentkezik be)\n"
    "  ugyvitel <parancsfájl.kxr> /edit\n"
    "      megnyitja a parancsfájlt a szerkesztőben\n"
    "  ugyvitel --make-demo <gyökérmappa> <UGYV.BFL> <Null mappa> [<mintaadat mappa>]\n"
    "      bemutató telepítést készít egy céggel\n"
    "  ugyvitel --seal-password\n"
    "      a szabványos bemenetről olvasott jelszó lezárt alakját írja ki a parancsfájlok login\n"
    "      utasításához\n"
    "  ugyvitel --convert-passwords <gyökérmappa>\n"
    "      a felhasználói állomány szövegesen tárolt jelszavait alakítja át\n"
    "  ugyvitel --setup-server <adminisztrátor kapcsolata> <adatbázis> <tulajdonos szerepkör>\n"
    "          <munkaállomás szerepkör>\n"
    "      elkészíti a telepítés adatbázisát és szerepköreit a szerveren\n"
    "  ugyvitel --copy-store <forrás gyökérmappa> <cél gyökérmappa>\n"
    "      átmásolja a telepítés adatállományait egy másik gyökérbe (és így egyik tárolóról a\n"
    "      másikra), és összehasonlítja őket\n"
    "  ugyvitel --help\n"
    "      kiírja ezt a leírást\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kCommandLineForms, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--make-demo") == 0) {
        // KOVA's store is built after the program's folders: its demo rows
        // come in through the demo maker's hook.
        AddDemoSeeder([](const TNewCompany& request, const QString& seedFolder) {
            kova::mainwindow::SeedDemo(request.RootDir, seedFolder);
        });
        return MakeDemoInstallation(argc - 2, argv + 2);
    }
    if (argc == 2 && std::strcmp(argv[1], "--seal-password") == 0)
        return SealPasswordFromInput();
    if (argc > 1 && std::strcmp(argv[1], "--convert-passwords") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "Használat: ugyvitel --convert-passwords <gyökérmappa>\n");
            return 2;
        }
        return ConvertClearPasswordsOfInstallation(argv[2]);
    }
    if (argc > 1 && std::strcmp(argv[1], "--setup-server") == 0)
        return SetUpServerFromArguments(argc - 2, argv + 2);
    if (argc > 1 && std::strcmp(argv[1], "--copy-store") == 0) {
        if (argc != 4) {
            std::fprintf(stderr, "Használat: ugyvitel --copy-store <forrás gyökérmappa> <cél gyökérmappa>\n");
            return 2;
        }
        std::string report;
        const int result = engine::CopyInstallation(argv[2], argv[3], report);
        std::fprintf(result == 0 ? stdout : stderr, "%s\n", report.c_str());
        return result == 0 ? 0 : 1;
    }
    kova::module::InstallKovaModule();
    return RunMainProgram(argc, argv);
}
