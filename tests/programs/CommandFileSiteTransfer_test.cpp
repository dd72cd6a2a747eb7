// The site data package driven by a command file as a user drives TRANSZ by
// keyboard: the demo's transfer list opened from its file by Enter, a
// voucher type's range set with "&Rendben", the rules chosen with Ctrl+A,
// "&Becsomagol"; then in the client site TELEP, where the window opens on
// the list and the package last chosen, "&Kicsomagol". The client site then holds the packed vouchers.
#include "base/core/CodePage.h"
#include "engine/btrcall.h"
#include "tests/programs/ProgramRuns.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using namespace programtest;

// The vouchers of a company's headers file by number, with their status.
std::map<QByteArray, int> Vouchers(const QString& company)
{
    std::map<QByteArray, int> found;
    std::array<uint8_t, engine::kPosBlockSize> block{};
    QByteArray key = QFile::encodeName(company + QStringLiteral("BIZFEJ") + TwoDigitYear() + QStringLiteral(".BDT"));
    key.resize(255);
    uint32_t length = 0;
    if (BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0) != 0) {
        ADD_FAILURE() << key.constData();
        return found;
    }
    std::array<uint8_t, 4096> record{};
    for (uint16_t op = engine::op::kGetFirst;; op = engine::op::kGetNext) {
        length = uint32_t(record.size());
        if (BTRCALL(op, block.data(), record.data(), &length, key.data(), 255, 0) != 0)
            break;
        found[QByteArray(reinterpret_cast<const char*>(record.data()) + 1, 8)] = record[30];
    }
    BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    return found;
}

TEST(CommandFileSiteTransfer, TheCentralSitePacksByItsListAndTypeRowAndTheClientSiteUnpacks)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    const QByteArray sealed = MakeDemoWithSealedPassword(root, dir.path() + QStringLiteral("/secret.key"));
    ASSERT_TRUE(Vouchers(root + QStringLiteral("TELEP/")).empty());
    // Command files are Windows-1250 text.
    const QByteArray script = "login demo " + sealed + "\r\n"
                              "formcreate TRANSZ\r\n"
                              "DataTransz.PageControl.activepageindex 0\r\n"
                              "DataTransz.TabControl.activepageindex 0\r\n"
                              "DataTransz.NaploAblak.checked 0\r\n"
                              "DataTransz.ParamFile.select 'atvitel.dat'\r\n"
                              "DataTransz.ParamFile.setfocus\r\n"
                              "postkey '{ENTER}'\r\n"
                              "DataTransz.TabControl.activepageindex 1\r\n"
                              "DataTransz.XLBizLis.select '" + ToCp1250(QStringLiteral("Vevő számla")) + "'\r\n"
                              "DataTransz.DatumValaszt.text '" + ToCp1250(QStringLiteral("Bizonylat dátum")) + "'\r\n"
                              "DataTransz.DatumTol.text 'TODAY'\r\n"
                              "DataTransz.DatumIg.text 'TODAY'\r\n"
                              "DataTransz.BtnRendben1.click\r\n"
                              "DataTransz.TabControl.activepageindex 2\r\n"
                              "DataTransz.XLParam.setfocus\r\n"
                              "postkey '^a'\r\n"
                              "DataTransz.BtnAktivBe.click\r\n"
                              "formclose\r\n"
                              "datdir " + QFile::encodeName(root) + "TELEP\r\n"
                              "formcreate TRANSZ\r\n"
                              "DataTransz.PageControl.activepageindex 0\r\n"
                              "DataTransz.TabControl.activepageindex 0\r\n"
                              "DataTransz.ParamFile.setfocus\r\n"
                              "postkey '{ENTER}'\r\n"
                              "DataTransz.BtnActivKi.click\r\n"
                              "formclose\r\n"
                              "close\r\n";
    // The window's settings in a user configuration of the run's own.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
    QByteArray output;
    const int status = RunCommandFile(root, script, output);
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", config);
    else
        qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(status, 0) << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");

    EXPECT_TRUE(QFile::exists(root + QStringLiteral("DEMO/Data.zip"))) << "the package in the company's folder";
    const std::map<QByteArray, int> sent = Vouchers(root + QStringLiteral("DEMO/"));
    ASSERT_EQ(sent.count("SZ000950"), 1u);
    EXPECT_EQ(sent.at("SZ000950"), 11) << "packed by the type row set for today";
    const std::map<QByteArray, int> received = Vouchers(root + QStringLiteral("TELEP/"));
    ASSERT_EQ(received.count("SZ000950"), 1u) << output.constData();
    EXPECT_EQ(received.at("SZ000950"), 11);
    EXPECT_EQ(received.count("ST000950"), 1u) << "the storno by the default range";
}

} // namespace
