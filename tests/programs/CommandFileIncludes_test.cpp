// The start script (Program/AUTOEXEC.INI) runs under every user's account,
// so the files it includes are held to the same rule as it: found beside
// it only, never in the working folder of the program, and never from a
// folder others can write. Run as a firm runs it: the program binary on a
// demo copy, a command file that opens a function whose section includes.
#include "base/params/ParamSecret.h"
#include "tests/programs/ProgramRuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace programtest;

void Write(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// What the program printed after the mark, up to the line's end; empty
// when it printed no such line.
QByteArray Printed(const QByteArray& output, const QByteArray& mark)
{
    const qsizetype at = output.indexOf(mark);
    if (at < 0)
        return {};
    const qsizetype end = output.indexOf('\n', at);
    return output.mid(at + mark.size(), end < 0 ? -1 : end - at - mark.size());
}

TEST(CommandFileIncludes, TheStartScriptIncludesOnlyProtectedFilesBesideIt)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    MakeDemo(root, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    const QString program = root + QStringLiteral("Program/");
    for (const QString& folder : {root, program})
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString working = dir.path() + QStringLiteral("/munka/");
    Write(working + QStringLiteral("kozos.kxr"), "command '/bin/echo included=working'\r\n");
    const QString open = program + QStringLiteral("nyitott/");
    Write(open + QStringLiteral("resz.kxr"), "command '/bin/echo included=open'\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    const QByteArray script = "login demo " + EncodeSecret(QStringLiteral("jelszo123")).toLatin1() +
                              "\r\n"
                              "try\r\n"
                              "formcreate USER02\r\n"
                              "except\r\n"
                              "command '/bin/echo refused=%ERRORMSG%'\r\n"
                              "end\r\n"
                              "close\r\n";
    const QString refusal = QStringLiteral("A program nem indítja el és nem tölti be: ");
    struct Case {
        const char* Name;
        QByteArray Include;
        bool BesideFile;   // Program/kozos.kxr is there
        QByteArray Ran;    // the included file's mark, none when empty
        QString Refused;   // the script's error, none when empty
    };
    const Case cases[] = {
        {"beside the start script, the working folder's left alone", "kozos.kxr", true, "program", {}},
        {"the working folder's is never taken", "kozos.kxr", false, {},
         refusal + program + QStringLiteral("kozos.kxr (") + program + QStringLiteral("kozos.kxr nem található)")},
        {"from a folder others can write", "nyitott/resz.kxr", true, {},
         refusal + open + QStringLiteral("resz.kxr (") + QDir::cleanPath(open) + QStringLiteral(" másnak is írható)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(program + QStringLiteral("kozos.kxr"));
        if (c.BesideFile)
            Write(program + QStringLiteral("kozos.kxr"), "command '/bin/echo included=program'\r\n");
        Write(program + QStringLiteral("AUTOEXEC.INI"), "[USER02]\r\ninclude " + c.Include + "\r\n");
        QByteArray output;
        ASSERT_EQ(RunCommandFile(root, script, output, working), 0) << output.constData();
        EXPECT_EQ(Printed(output, "included="), c.Ran) << output.constData();
        EXPECT_EQ(QString::fromUtf8(Printed(output, "refused=")), c.Refused) << output.constData();
    }
    qunsetenv("UGYVITEL_DEMO_PASSWORD");
    qunsetenv("UGYVITEL_SECRET_KEY_FILE");
}

} // namespace
