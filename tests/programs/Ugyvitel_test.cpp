#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int RunProgram(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess program;
    program.start(QStringLiteral(UGYVITEL_PROGRAM), arguments);
    if (!program.waitForFinished(20000))
        return -1;
    if (output)
        *output = program.readAllStandardOutput() + program.readAllStandardError();
    return program.exitCode();
}

TEST(UgyvitelProgram, MakesTheDemoInstallationOnceInAPathWithBlanks)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Demo Mappa/");
    const QStringList arguments = {QStringLiteral("--make-demo"), root, QStringLiteral(UGYV_DICTIONARY_FILE),
                                   QStringLiteral(UGYV_NULL_FOLDER)};
    QByteArray output;
    ASSERT_EQ(RunProgram(arguments, &output), 0) << output.constData();
    EXPECT_TRUE(output.startsWith("made ")) << output.constData();
    EXPECT_TRUE(output.contains("\nuser rendszergazda, password: ")) << output.constData();
    EXPECT_TRUE(output.contains("\nuser demo, password: ")) << output.constData();
    for (const char* file : {"Program/UGYV.BFL", "Program/MESSAGES.HUN", "DEMO/SYSTEM.INI", "DEMO/KESZLET.INI",
                             "DEMO/ERT.INI", "DEMO/PARAM.INI", "DEMO/records.db", "Null/records.db"})
        EXPECT_TRUE(QFileInfo::exists(root + QString::fromLatin1(file))) << file;
    ASSERT_EQ(RunProgram(arguments, &output), 0);
    EXPECT_TRUE(output.startsWith("kept ")) << output.constData();
    EXPECT_FALSE(output.contains("password")) << "the passwords are shown once";
}

TEST(UgyvitelProgram, TheDemoModeNeedsItsThreeArguments)
{
    EXPECT_EQ(RunProgram({QStringLiteral("--make-demo"), QStringLiteral("/tmp/x")}), 2);
}

} // namespace
