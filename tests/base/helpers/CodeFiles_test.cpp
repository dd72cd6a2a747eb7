// A file runs code only when nobody but the installation's owner could have
// planted or changed it, up to the installation root.
#include "base/helpers/CodeFiles.h"

#include "tests/kit/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The change text drives the whole case: its opening word picks what is altered, a number after
// the blank is an octal mode, the ending "nobody" gives the target to another owner, and "link",
// "linked folder" and "outside" change the path that is asked about.
struct CodeFilesCase {
    const char* id;
    const char* change;   // what is done to the protected layout
    const char* refused;  // the reason's text, empty when the file runs
};

// Lays out root/Program/plugins/Lib.so, owned and protected, makes the case's
// change and checks the answer for the file it names.
void Check(const CodeFilesCase& c)
{
    SCOPED_TRACE(c.id);
    const QString change = QString::fromLatin1(c.change);
    TTestInstallation installation;
    const QString folder = installation.ProgramDir() + u"plugins"_qs;
    QDir().mkpath(folder);
    QString file = installation.WriteFile(folder + u"/Lib.so"_qs, "x");
    const QString root = QDir::cleanPath(installation.RootDir());
    // The modes are set outright because those given at creation depend on the umask: with 0002
    // the folders would be group-writable and even the unchanged layout would be refused.
    for (const QString& at : {root, installation.ProgramDir(), folder})
        ASSERT_EQ(chmod(QFile::encodeName(at).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
    // Any text that opens with neither "plugins" nor "root" leaves the file as the target, the
    // empty one included.
    const QString target = change.startsWith(u"plugins"_qs) ? folder : change.startsWith(u"root"_qs) ? root : file;
    // "file 0664" has its blank at 4 and a digit at 5, so "0664" is read in base 8. "linked
    // folder" and "root nobody" have a letter there and set no mode. Without a blank the index is
    // -1, and the test stops before it reads a character.
    if (const qsizetype blank = change.indexOf(u' '); blank > 0 && change[blank + 1].isDigit()) {
        ASSERT_EQ(chmod(QFile::encodeName(target).constData(), change.mid(blank + 1).toUInt(nullptr, 8)), 0);
    }
    if (change.endsWith(u"nobody"_qs)) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_TRUE(nobody);
        ASSERT_EQ(chown(QFile::encodeName(target).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    // Lib.so itself stays protected, so a refusal here can come only from the name being a link.
    if (change == u"link"_qs) {
        ASSERT_TRUE(QFile::link(file, folder + u"/Link.so"_qs));
        file = folder + u"/Link.so"_qs;
    }
    // Here the last name is a plain file and the link is a folder on the way to it.
    if (change == u"linked folder"_qs) {
        ASSERT_TRUE(QFile::link(folder, installation.ProgramDir() + u"linked"_qs));
        file = installation.ProgramDir() + u"linked/Lib.so"_qs;
    }
    if (change == u"outside"_qs) {
        file = installation.RootDir() + u"../Lib.so"_qs;
        installation.WriteFile(file, "x");
    }
    const QString refusal = CodeFileRefusal(file);
    if (*c.refused == '\0') {
        EXPECT_EQ(refusal, QString());
        return;
    }
    // The message opens with the path as it was asked for, while the reason names only the element
    // at fault, such as "plugins" for a file inside that folder.
    EXPECT_TRUE(refusal.startsWith(u"A program nem indítja el és nem tölti be: "_qs + file)) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refused))) << refusal.toStdString();
}

TEST(CodeFiles, AFileRunsOnlyWhenItAndTheFoldersUpToTheRootAreWritableByNoOneElse)
{
    // Each mode adds one fault to 0755 or 0644: 0664 lets the group write, 0646 lets others write.
    // The sticky bit of 01777 does not excuse a folder that others can write.
    const CodeFilesCase cases[] = {
        {"protected", "", ""},
        {"group write", "file 0664", "Lib.so másnak is írható"},
        {"other write", "file 0646", "Lib.so másnak is írható"},
        {"folder above writable", "plugins 0777", "plugins másnak is írható"},
        {"sticky folder above", "plugins 01777", "plugins másnak is írható"},
        {"root writable", "root 0775", "root másnak is írható"},
        {"a link", "link", "Link.so hivatkozás"},
        {"a linked folder", "linked folder", "linked hivatkozás"},
        {"outside the root", "outside", "nincs a telepítés mappájában"},
    };
    for (const CodeFilesCase& c : cases)
        Check(c);
}

TEST(CodeFiles, AFileOrFolderOfAnotherOwnerIsRefused)
{
    if (geteuid() != 0 || !getpwnam("nobody"))
        GTEST_SKIP() << "another owner is made with chown to nobody, which needs root";
    // The owner of the root folder is the measure. With the root given to nobody, files of the
    // system's root user are still accepted; with the root left alone, a file or folder of nobody
    // is refused.
    const CodeFilesCase cases[] = {
        {"files of the system's root user in an installation of nobody", "root nobody", ""},
        {"another owner", "file nobody", "Lib.so nem a telepítés tulajdonosáé"},
        {"a folder of another owner", "plugins nobody", "plugins nem a telepítés tulajdonosáé"},
    };
    for (const CodeFilesCase& c : cases)
        Check(c);
}

// A system program is taken from the system's folders or from the file the
// setting names, never from a folder of PATH before them.
TEST(CodeFiles, ASystemProgramComesFromTheSystemsFoldersOrTheSettingNeverFromPath)
{
    QTemporaryDir planted;
    const QString fake = planted.filePath(QStringLiteral("sh"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The planted file is executable, so a plain search of PATH would find it first and the test
    // would notice.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(planted.path()) + ':' + path);
    const QString found = SystemProgram(QStringLiteral("sh"));
    EXPECT_TRUE(found == QStringLiteral("/usr/bin/sh") || found == QStringLiteral("/bin/sh")) << found.toStdString();
    EXPECT_EQ(SystemProgram(QStringLiteral("nincs-ilyen-program")), QString());
    qputenv("UGYVITEL_SH", QFile::encodeName(fake));
    EXPECT_EQ(SystemProgram(QStringLiteral("sh")), fake) << "the setting names it";
    // A bare name in the setting gives the empty text; there is no falling back to the system's
    // folders.
    qputenv("UGYVITEL_SH", "sh");
    EXPECT_EQ(SystemProgram(QStringLiteral("sh")), QString()) << "a setting is a whole path";
    // The environment belongs to the whole process, so both variables are put back for the tests
    // that run later.
    qunsetenv("UGYVITEL_SH");
    qputenv("PATH", path);
}

} // namespace
