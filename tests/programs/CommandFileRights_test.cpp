// A command file reads and writes records under the rights of the user it
// logged in as: the company named on the command line only when the user
// may open it, a table's records only with the right to the function that
// keeps them. Run as a firm runs it: the program binary on a demo copy, the
// rights set as the rights editor stores them.
#include "base/params/ParamSecret.h"
#include "engine/btrcall.h"
#include "tests/programs/ProgramRuns.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using namespace programtest;

constexpr int16_t CompanyKind = 0;
constexpr int16_t MenuItemKind = 57;
constexpr int16_t PartnerCardsMenuItem = 52;  // "Partner törzs" of the default menu

// The script's lines that try one access and print what came of it: the
// status, or "refused", the status and the error's text.
QByteArray TryAccess(const char* what, const QByteArray& line, const char* stem)
{
    const QByteArray status = QByteArray("%") + stem + ".$STAT%";
    return "try\r\n" + line + "\r\ncommand '/bin/echo " + what + "=" + status + "'\r\nexcept\r\ncommand '/bin/echo " +
           what + "=refused " + status + " %ERRORMSG%'\r\nend\r\n";
}

TEST(CommandFileRights, RecordsAreReadAndWrittenOnlyUnderTheRightsOfTheUserLoggedIn)
{
    const QByteArray allowed = "0";
    const QByteArray companyDenied = "refused 46 DEMO céghez nem rendelkezik megfelelô jogosultsággal!";
    const QByteArray rightWithheld = "refused 46 ";
    struct Case {
        const char* Name;
        bool CompanyDenied;
        bool PartnerCardsWithheld;
        // What the read of the settings, the read of a partner and the write
        // of a partner print.
        QByteArray Settings;
        QByteArray PartnerRead;
        QByteArray PartnerWrite;
    };
    const Case cases[] = {
        {"allowed company", false, false, allowed, allowed, allowed},
        {"denied company", true, false, companyDenied, companyDenied, companyDenied},
        {"partner cards withheld", false, true, allowed, rightWithheld, rightWithheld},
    };
    const QByteArray partners = "UGYFEL" + TwoDigitYear().toLatin1();
    const QByteArray accesses = TryAccess("settings", "db.getfirst SYSCFG %S% 0", "S") +
                                TryAccess("partnerread", "db.getfirst " + partners + " %P% 0", "P") +
                                "%W.KOD%='P09999'\r\n%W.NEV%='Beirt partner'\r\n" +
                                TryAccess("partnerwrite", "db.insert " + partners + " %W% 0", "W") + "close\r\n";
    // Each case gets a copy of one demo.
    QTemporaryDir dir;
    const QString demo = dir.path() + QStringLiteral("/demo/");
    MakeDemo(demo, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    for (const Case& c : cases) {
        QTemporaryDir copy;
        const QString root = copy.path() + QStringLiteral("/demo/");
        ASSERT_NO_FATAL_FAILURE(CopyInstallation(demo, root));
        // Sealed with the key file the demo's program uses.
        const QByteArray script =
            "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n" + accesses;
        const QString programDir = root + QStringLiteral("Program/");
        if (c.CompanyDenied)
            AddDemoRestriction(programDir, CompanyKind, "DEMO    ", 34);
        if (c.PartnerCardsWithheld) {
            QByteArray item(2, '\0');
            qToLittleEndian(PartnerCardsMenuItem, item.data());
            AddDemoRestriction(programDir, MenuItemKind, item, 38);
        }
        QByteArray output;
        ASSERT_EQ(RunCommandFile(root, script, output), 0) << c.Name << "\n" << output.constData();
        for (const auto& [what, expected] : {std::pair<const char*, QByteArray>{"settings", c.Settings},
                                             {"partnerread", c.PartnerRead},
                                             {"partnerwrite", c.PartnerWrite}}) {
            const QByteArray line = QByteArray(what) + '=';
            const qsizetype at = output.indexOf(line);
            ASSERT_GE(at, 0) << c.Name << " " << what << "\n" << output.constData();
            const qsizetype end = output.indexOf('\n', at);
            const QByteArray answer = output.mid(at + line.size(), end < 0 ? -1 : end - at - line.size());
            EXPECT_TRUE(expected == allowed ? answer == allowed : answer.startsWith(expected))
                << c.Name << " " << what << ": " << answer.constData();
        }
    }
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

} // namespace
