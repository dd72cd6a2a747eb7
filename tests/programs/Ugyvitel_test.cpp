#include "base/params/ParamSecret.h"

#include <QDate>
#include <QDir>
#include <QFile>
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

TEST(UgyvitelProgram, ACommandFileLogsInWithASealedPasswordOpensAFunctionAndEndsTheProgram)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    qputenv("UGYVITEL_DEMO_PASSWORD", "jelszo123");
    qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(dir.path() + QStringLiteral("/secret.key")));
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--make-demo"), root, QStringLiteral(UGYV_DICTIONARY_FILE),
                          QStringLiteral(UGYV_NULL_FOLDER)},
                         &output),
              0)
        << output.constData();
    const QString script = root + QStringLiteral("Program/login.kxr");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() + "\r\n"
                "formcreate USER02\r\n"
                "BtnUjFelhasznalo.click\r\n"
                "frmUser2Prop.sioLogonName.text 'proba'\r\n"
                "frmUser2Prop.sioLogonName.gettext %N%\r\n"
                "if '%N%'<>'proba'\r\n"
                "raise 'nem az, amit beirtunk'\r\n"
                "endif\r\n"
                "frmUser2Prop.BtnPardon.click\r\n"
                "formclose\r\n"
                "close\r\n"));
    file.close();
    // An error would wait in its box: the program ends on its own only when none came.
    const QString year = QStringLiteral("/S:%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
    EXPECT_EQ(RunProgram({script, QStringLiteral("/P:") + root + QStringLiteral("Program/"),
                          QStringLiteral("/D:") + root + QStringLiteral("DEMO/"), year},
                         &output),
              0)
        << output.constData();
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

} // namespace
