// The knowledge base's program: its demo, made by "--make-demo", and the
// program started with its switches and command files as its users start it.
#include "tools/kbas/bookmarks/KbaBookmarks.h"
#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/icons/TIconBook.h"
#include "tests/programs/ProgramRuns.h"

#include "base/core/CodePage.h"
#include "base/helpers/CodeFiles.h"
#include "base/params/ParamSecret.h"
#include "platform/RegistryStore.h"

#include "base/core/TPrgIni.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The demo is made by the program itself in a child process. The test then opens the result in its
// own process, so it has to point the process-wide program settings and record dictionary at the
// demo and put both back at the end.
TEST(Kbas01Program, TheDemoHasItsTopicsUsersAndMarksAndTheProgramInItsPlace)
{
    QTemporaryDir dir;
    // The blank and the accented letters in the folder's name put the paths through argument
    // passing and file name encoding. Arguments go to QProcess as a list, so the blank needs no
    // quoting.
    const QString root = dir.path() + QStringLiteral("/demo gyökér/");
    QProcess program;
    program.start(QStringLiteral(KBAS01_PROGRAM),
                  {QStringLiteral("--make-demo"), root, QStringLiteral(KBAS_DICTIONARY_FILE),
                   QStringLiteral(UGYV_NULL_FOLDER), QStringLiteral(UGYV_DEMO_SEED)});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
    ASSERT_EQ(program.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("ADMIN jelszava")) << output.constData();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("Program/KBAS01")).isExecutable())
        << "where the main program's help looks";
    {
        // The settings are one object for the whole process. They are put back before the next
        // copy is taken, so that copy holds the original RootDir and not the demo's.
        const TPrgIni before = PrgIni();
        PrgIni().RootDir = root;
        EXPECT_EQ(CodeFileRefusal(root + QStringLiteral("Program/KBAS01")), QString())
            << "the main program starts it";
        PrgIni() = before;
    }

    const TPrgIni saved = PrgIni();
    PrgIni().ProgramDir = root + QStringLiteral("Program/");
    // The record files below are opened under this dictionary, so the switch comes before the
    // first open.
    kbas::UseKnowledgeBaseDictionary();
    {
        // The inner block ends the life of the open files before the dictionary they were opened
        // under is switched back.
        kbas::TKbaFiles files;
        files.OpenUsers(PrgIni().ProgramDir);
        files.OpenDatabase(root + QStringLiteral("Help/"));
        EXPECT_EQ(kbas::ListDatabases(root), QStringList{QStringLiteral("Help")});
        int topics = 0, privateOnes = 0, aliases = 0;
        QSet<QChar> families;
        // A breadth-first walk of the topic tree: an id is taken from the front, its children are
        // counted and their ids go to the back. No set of visited ids is kept, so the walk ends
        // only if no topic lies below itself.
        QList<QByteArray> pending{kbas::TopLevelParent()};
        while (!pending.isEmpty()) {
            // The range expression is evaluated once for each pass of the outer loop, so takeFirst
            // removes one id and the append below does not disturb the children being read.
            for (const kbas::TTopicHead& head : kbas::ReadChildren(*files.Topics, pending.takeFirst(), true)) {
                ++topics;
                // The bool adds 0 or 1, so this counts the private topics, and the next line
                // counts the aliases the same way.
                privateOnes += kbas::IsPrivate(head);
                aliases += kbas::IsAlias(head);
                // A family is the first character of the id: B0000003 adds B, and further B topics
                // leave the set as it is.
                families.insert(QChar::fromLatin1(head.TopicId[0]));
                pending << kbas::IdBytes(head.TopicId);
            }
        }
        // The count is exact and covers all levels, so a topic added to the demo or taken from it
        // changes this number too.
        EXPECT_EQ(topics, 38);
        EXPECT_EQ(families, (QSet<QChar>{u'A', u'B', u'H', u'S'}));
        EXPECT_TRUE(QFile::exists(root + QStringLiteral("Help/Kbafiles/keresesi_peldak.txt")));
        EXPECT_TRUE(QFile::exists(root + QStringLiteral("Program/Templates/feljegyzes.rtf"))) << "a text template";
        EXPECT_GT(privateOnes, 0);
        EXPECT_GT(aliases, 0);
        kbas::TUserRecord demo{};
        ASSERT_TRUE(kbas::FindUserByName(*files.Users, QStringLiteral("DEMO"), demo));
        ASSERT_TRUE(kbas::FindUserByName(*files.Users, QStringLiteral("ADMIN"), demo));
        // The ADMIN lookup used the same variable, so DEMO is read again: the marks and bookmarks
        // below are asked for by this record's UserId.
        ASSERT_TRUE(kbas::FindUserByName(*files.Users, QStringLiteral("DEMO"), demo));
        EXPECT_GT(kbas::CountOfUser(*files.Marks, QByteArray(demo.UserId, 6)), 0);
        // Zero for another id shows that the count goes by user and is not the total of the marks
        // file.
        EXPECT_EQ(kbas::CountOfUser(*files.Marks, "000000"), 0);
        // The icon library, shown by topics of the tree, and DEMO's two bookmarks.
        kbas::TIconBook icons;
        icons.Open(PrgIni().ProgramDir + QStringLiteral("icons.dat"));
        ASSERT_EQ(icons.Count(), 3);
        for (int i = 0; i < icons.Count(); ++i)
            EXPECT_EQ(icons.Icon(i).size(), QSize(32, 32)) << icons.Name(i).toStdString();
        kbas::TTopicHead accounting{};
        ASSERT_TRUE(kbas::ReadTopicHead(*files.Topics, QByteArray("B0000000"), accounting));
        EXPECT_EQ(accounting.Icon, 49);
        // Lists compare in order, so A0000002 has to come back before B0000003.
        EXPECT_EQ(kbas::BookmarksOf(*files.Bookmarks, QByteArray(demo.UserId, 6)),
                  (QList<QByteArray>{"A0000002", "B0000003"}));
    }
    // The name goes back first and the cache is emptied after it. Definitions cached from the
    // knowledge base's dictionary could otherwise reach a later test in this process.
    dict::MainFileName() = QStringLiteral("UGYV.BFL");
    dict::ClearCache();
    PrgIni() = saved;
}

// One installation for the starts below: the demo in a root with a blank,
// a second, empty database in a folder with a blank and lower case, and a
// topic whose id ends in a blank.
class Kbas01Starts : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests share this installation, while each
    // start gets a home folder of its own in Run.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        root_ = dir_->path() + QStringLiteral("/demo gyökér/");
        // Set before the first child starts. Child processes inherit it, and Run copies this
        // process's environment, so the demo's maker, this process and all later starts are given
        // the same key file.
        qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(dir_->path() + QStringLiteral("/secret.key")));
        QProcess program;
        program.start(QStringLiteral(KBAS01_PROGRAM),
                      {QStringLiteral("--make-demo"), root_, QStringLiteral(KBAS_DICTIONARY_FILE),
                       QStringLiteral(UGYV_NULL_FOLDER), QStringLiteral(UGYV_DEMO_SEED)});
        ASSERT_TRUE(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        ASSERT_EQ(program.exitCode(), 0) << qPrintable(output);
        // The admin's password is known only from the program's output. From "ADMIN jelszava
        // abc123, ..." the group takes abc123, without the comma.
        const QRegularExpressionMatch admin = QRegularExpression(QStringLiteral("ADMIN jelszava (\\S+),")).match(output);
        ASSERT_TRUE(admin.hasMatch()) << qPrintable(output);
        adminPassword_ = admin.captured(1);

        // Copied before ProgramDir changes, for TearDownTestSuite to put back.
        saved_ = new TPrgIni(PrgIni());
        PrgIni().ProgramDir = root_ + QStringLiteral("Program/");
        kbas::UseKnowledgeBaseDictionary();
        ASSERT_EQ(kbas::CreateDatabase(QStringLiteral(UGYV_NULL_FOLDER "/"), root_ + QStringLiteral("masik Db/")), 0);
        QFile seed(dir_->path() + QStringLiteral("/seven.seed"));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        // The first field is seven characters and a blank, as wide as the eight-character ids such
        // as A0000001. The last field is the text the 7-character /c: case looks for in the
        // window.
        seed.write("A000000 |A0000000|2|||Hét jegyű kód|Hét jegyű kód.\n");
        // Closed before seeding, because SeedTopics reads the file by name and buffered bytes
        // would not be there yet.
        seed.close();
        QString error;
        ASSERT_EQ(kbas::SeedTopics(seed.fileName(), root_ + QStringLiteral("Help/"), PrgIni().ProgramDir, error), 0)
            << qPrintable(error);
    }
    static void TearDownTestSuite()
    {
        dict::MainFileName() = QStringLiteral("UGYV.BFL");
        dict::ClearCache();
        PrgIni() = *saved_;
        delete saved_;
        // Deleting the QTemporaryDir removes the whole installation from the disk.
        delete dir_;
        qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    }

    // What a run left: its exit status (-1: it did not end by itself) and
    // the database and user its window wrote back at its end.
    struct TRun {
        int Status = -1;
        QByteArray Output;
        // Database and User stay empty when the run left no such value. The tests read an empty
        // User as nobody having logged in.
        QString Database;
        QString User;
    };

    // Starts the program with the arguments and a command file of the lines
    // (none without lines), as a user of its own, whose settings start empty.
    static TRun Run(QStringList arguments, const QByteArray& commands)
    {
        // The folder is removed when Run returns, so everything the program saved has to be read
        // before that.
        QTemporaryDir home;
        if (!commands.isEmpty()) {
            QFile script(home.path() + QStringLiteral("/proba.kxr"));
            // EXPECT and not ASSERT, because a fatal check can't return from a function that has a
            // return value.
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            // Command files are Windows-1250 text.
            script.write(ToCp1250(QString::fromUtf8(commands)));
            script.close();
            arguments << script.fileName();
        }
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        // Set beside HOME because a value inherited from the developer's session would take
        // precedence over HOME/.config. The registry file read below lies under this folder.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        // The run's request service listens in a folder of its own, never in the developer's.
        const QString runtime = home.path() + QStringLiteral("/run");
        QDir().mkpath(runtime);
        // A runtime folder is expected to be open to its owner only, and Qt checks that.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KBAS01_PROGRAM), arguments);
        TRun run;
        // A failed check raises in the command file, whose box then waits.
        if (program.waitForFinished(60000)) {
            run.Status = program.exitCode();
        } else {
            program.kill();
            // Waits for the killed process to be gone before its output is read. Status stays -1,
            // which no expected exit status equals.
            program.waitForFinished();
        }
        run.Output = program.readAllStandardOutput() + program.readAllStandardError();
        // Read only after the process has ended, since the window writes these values at its end.
        const RegistryStore store(home.path() + QStringLiteral("/.config/ugyvitel/registry.json"));
        const QString key = QString::fromUtf8(kbas::kProgramKey);
        if (const auto company = store.ReadValue(key, QStringLiteral("Ceg")))
            run.Database = FromCp1250(company->Data).trimmed();
        // Only a value of exactly 57 bytes is taken: 17 are skipped and the remaining 40 hold the
        // user's name, from which trimming leaves, for example, BORVIKA.
        if (const auto placement = store.ReadValue(key, QStringLiteral("frmMain")); placement && placement->Data.size() == 57)
            run.User = FromCp1250(placement->Data.mid(17)).trimmed();
        return run;
    }

    // The switches the main program gives: its program folder and the root's Help.
    static QStringList MainProgramsSwitches()
    {
        // Built at each call because root_ gets its value only in SetUpTestSuite.
        return {QStringLiteral("/p:") + root_ + QStringLiteral("Program/"), QStringLiteral("/d:") + root_ + QStringLiteral("Help/")};
    }

    // Lines that close the program when the control's text is the one
    // expected, and raise otherwise.
    static QByteArray CloseWhen(const char* control, const QString& expected)
    {
        // The result reaches the test as the exit status. On a match "close" ends the program with
        // 0. Otherwise "raise" leaves a box waiting until Run's time limit, which gives -1, with
        // the text found in the message.
        return QByteArrayLiteral("frmMain.") + control + ".gettext %MI%\r\nif '%MI%'='" + expected.toUtf8()
               + "'\r\nclose\r\nendif\r\nraise 'mást mutat: %MI%'\r\n";
    }

    // Pointers, so that the objects are made and destroyed with the suite and not with the test
    // program's static data.
    static inline QTemporaryDir* dir_ = nullptr;
    static inline TPrgIni* saved_ = nullptr;
    static inline QString root_;
    static inline QString adminPassword_;
};

TEST_F(Kbas01Starts, EachSwitchOpensWhatItNames)
{
    // Two digits with a leading zero, so 2007 would give 07, to fit after the "20" in the script
    // below.
    const QString thisYear = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
    // The business year as a command file sees it: the first day typed into
    // the jump dialog's field, which shows the century too.
    const auto yearIs = [](const QString& year) {
        // For 19 the field has to show 2019.01.01. The dialog is cancelled before the comparison,
        // so no jump is made and it is not in the way of "close".
        return QByteArrayLiteral("frmMain.mnuJump.click\r\nfrmInput2.io.text FIRSTDAY\r\nfrmInput2.io.gettext %EV%\r\n"
                                 "frmInput2.btnCancel.click\r\nif '%EV%'='20")
               + year.toUtf8() + ".01.01'\r\nclose\r\nendif\r\nraise 'más év: %EV%'\r\n";
    };
    struct Case {
        const char* name;
        QStringList arguments;
        QByteArray commands;
        QString database;
    };
    const QStringList main = MainProgramsSwitches();
    // Each case starts the program anew with the main program's switches and its own. The second
    // also gives the switch in upper case. The last names another database than /d: does, and its
    // empty sbCode fits a database without topics.
    const Case cases[] = {
        {"/d: names Help under the root; /autologin opens it as the guest",
         main + QStringList{QStringLiteral("/autologin"), QStringLiteral("/c:A0000001")},
         CloseWhen("sbCode", QStringLiteral("Kód: A0000001")),
         QStringLiteral("Help")},
        {"two /c: select the second", main + QStringList{QStringLiteral("/autologin"), QStringLiteral("/c:A0000002"), QStringLiteral("/C:B0000001")},
         CloseWhen("sbCode", QStringLiteral("Kód: B0000001")), QStringLiteral("Help")},
        {"a 7-character /c: reaches the id ending in a blank, not the longer one",
         main + QStringList{QStringLiteral("/autologin"), QStringLiteral("/c:A000000")},
         CloseWhen("reText", QStringLiteral("Hét jegyű kód.")), QStringLiteral("Help")},
        {"no /S: runs in this year", main + QStringList{QStringLiteral("/autologin")}, yearIs(thisYear), QStringLiteral("Help")},
        {"/S: names the year", main + QStringList{QStringLiteral("/autologin"), QStringLiteral("/S:19")}, yearIs(QStringLiteral("19")),
         QStringLiteral("Help")},
        {"a folder with a blank and lower case, one argument",
         main + QStringList{QStringLiteral("/autologin:masik Db")}, CloseWhen("sbCode", QString()), QStringLiteral("masik Db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.arguments, c.commands);
        // Status 0 also says that the command file's own comparison held.
        EXPECT_EQ(run.Status, 0) << run.Output.constData();
        EXPECT_EQ(run.Database, c.database);
        EXPECT_EQ(run.User, QStringLiteral("BORVIKA")) << "the guest, without a dialog";
    }
}

TEST_F(Kbas01Starts, AMissingGuestDatabaseIsSaidOnceAndTheProgramEndsWithStatusOne)
{
    // The command file never runs: its "close" would end with status 0.
    const TRun run = Run(MainProgramsSwitches() + QStringList{QStringLiteral("/autologin:Nincs")}, "close\r\n");
    EXPECT_EQ(run.Status, 1) << run.Output.constData();
    const QString output = QString::fromUtf8(run.Output);
    // Counted and not just searched for, so a message given twice fails as well.
    EXPECT_EQ(output.count(QStringLiteral("Nincs ilyen adatbázis: Nincs")), 1) << qPrintable(output);
    EXPECT_FALSE(output.contains(QStringLiteral("KBADAT"), Qt::CaseInsensitive)) << "no record file opened at the root";
    EXPECT_EQ(run.User, QString()) << "nobody logged in";
}

TEST_F(Kbas01Starts, ACommandFileLogsInAsAUserOfItsOwnJumpsAndCloses)
{
    const QByteArray login = "login admin " + EncodeSecret(adminPassword_.toLower()).toLatin1() + "\r\n";
    const QByteArray jump = "frmMain.mnuJump.click\r\nfrmInput2.io.text B0000002\r\nfrmInput2.btnOk.click\r\n";
    // There is no /autologin here, so the user written back can only come from the command file's
    // login.
    TRun run = Run(MainProgramsSwitches(), login + jump + CloseWhen("sbCode", QStringLiteral("Kód: B0000002")));
    EXPECT_EQ(run.Status, 0) << run.Output.constData();
    EXPECT_EQ(run.User, QStringLiteral("ADMIN"));
    EXPECT_EQ(run.Database, QStringLiteral("Help"));

    // A wrong password logs nobody in: nothing opens before a login.
    const QByteArray wrong = "login admin " + EncodeSecret(QStringLiteral("rossz")).toLatin1() + "\r\n";
    // The first try keeps the refusal's message in %HIBA%. The second tries the jump menu and lets
    // any error pass. An empty %HIBA% means the login went through, and the raise then keeps the
    // program from closing, so the status is not 0.
    run = Run(MainProgramsSwitches(),
              "try\r\n" + wrong + "except\r\n%HIBA%='%ERRORMSG%'\r\nend\r\n"
              "try\r\nfrmMain.mnuJump.click\r\nexcept\r\nend\r\n"
              "if '%HIBA%'=''\r\nraise 'bejelentkezett'\r\nendif\r\nclose\r\n");
    EXPECT_EQ(run.Status, 0) << run.Output.constData();
    EXPECT_EQ(run.User, QString()) << "nobody logged in";
}

} // namespace
