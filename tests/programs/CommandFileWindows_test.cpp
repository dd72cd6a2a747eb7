// The stock lists, the stock-taking windows and the year end's current
// account openings open and close by a command file on the demo, run as a
// firm runs it: the program binary, each window by its menu code.
#include "base/params/ParamSecret.h"
#include "tests/programs/ProgramRuns.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace programtest;

TEST(CommandFileWindows, TheStockListsStockTakingAndOpeningWindowsOpenAndCloseByCommandFile)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    MakeDemo(root, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    const QByteArray login = "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n";
    for (const char* code : {"KESZ08", "KESZ12", "LBIZ", "FKV20"}) {
        SCOPED_TRACE(code);
        QByteArray output;
        EXPECT_EQ(RunCommandFile(root, login + "formcreate " + code + "\r\nformclose\r\nclose\r\n", output), 0)
            << output.constData();
    }
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

} // namespace
