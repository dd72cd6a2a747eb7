// "Adatbázis frissítése..." as the tools menu runs it against an HTTP server
// on the loopback: the package's topics and attached files in place of the
// database's, or, for whatever fails, the failure said and the database
// exactly as it was; a process killed during the replacement leaves the old
// database or the new one, whole.
#include "tests/kit/HttpPeer.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/exchange/ExchangeTopics.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/bookmarks/KbaBookmarks.h"
#include "tools/kbas/bookmarks/TKbaBookmarkMenu.h"
#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/download/KbaPackage.h"
#include "tools/kbas/download/TfrmDownload.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/sidelists/KbaSideLists.h"

#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/InstallationBackend.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <csignal>
#include <list>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace kbas;
using exchangetest::Id;
using exchangetest::Put;

namespace {

using TEntries = QList<QPair<QString, QByteArray>>;

// These three variables turn a second start of the test program into a helper process: the first
// names its role, the others the installation and the package it works on.
constexpr const char* kChildRole = "KBAS_DOWNLOAD_CHILD";
constexpr const char* kChildRoot = "KBAS_DOWNLOAD_ROOT";
constexpr const char* kChildPackage = "KBAS_DOWNLOAD_PACKAGE";

// The engine takes plain byte strings, so the path is put into the encoding of the file system
// first.
std::string EnginePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Writes straight to the descriptor, without a buffer: the parent sees the byte at once, and it
// isn't lost when the process is killed or leaves through _exit.
void Say(char c)
{
    const ssize_t said = write(1, &c, 1);
    (void)said;
}

// The other process of the tests: one that holds the topic file open until
// it is killed, or one that stages a package and tells when its replacement starts.
const int kChildHook = [] {
    // Runs while the globals are initialised, before main. In an ordinary run the variable is
    // missing and the tests go on. A helper process never gets beyond this function: it either
    // waits here until it is killed or leaves through _exit.
    const char* role = std::getenv(kChildRole);
    if (role == nullptr)
        return 0;
    const QString root = QString::fromLocal8Bit(std::getenv(kChildRoot));
    // Names the installation to the engine before either role touches a record file.
    engine::NameInstallationRoot(EnginePath(root));
    const QString help = root + QStringLiteral("Help/");
    if (std::strcmp(role, "holder") == 0) {
        PrgIni().RootDir = root;
        PrgIni().ProgramDir = root + QStringLiteral("Program/");
        UseKnowledgeBaseDictionary();
        // The open file is the whole purpose of this role. The loop below never ends, so the
        // object is never destroyed and the file stays open.
        TTopFile topics(help, QString::fromLatin1(kTopicFileName), 0, nullptr);
        // Said only after the file is open, so the parent can count on the database being held.
        Say('#');
        // pause returns when a signal has been handled, so it is called again each time.
        for (;;)
            pause();
    }
    // QApplication keeps references to these for its whole life, which is why they are static.
    static int argc = 1;
    static char name[] = "kbas_download_child";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    // Unpacking and checking are done before the parent is told. The moments at which it kills
    // this process thus fall into the replacement and not into the preparation.
    const TStagedPackage staged =
        StagePackage(QString::fromLocal8Bit(std::getenv(kChildPackage)), root + QStringLiteral("staging"), help);
    // The process ends without the '#', so the parent finds the end of the pipe instead of the
    // byte it waits for.
    if (staged.Staged.Outcome != TInstallResult::Installed)
        _exit(2);
    Say('#');  // the replacement starts
    // Leaves without running destructors or going on to main. The exit code is 0 for a completed
    // replacement and 1 for any other outcome.
    _exit(PlacePackage(staged).Outcome == TInstallResult::Installed ? 0 : 1);
}();

void WriteZip(const QString& path, const TEntries& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    std::list<QByteArray> kept;  // the buffers live until the archive is written
    for (const auto& [name, bytes] : entries) {
        kept.push_back(bytes);
        // The source only points at the bytes, and the 0 leaves their ownership here. The archive
        // reads them when it is closed, so they have to last until then.
        zip_source_t* source = zip_source_buffer(archive, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        // The name is stored as given, without any check, which lets a test add an entry such as
        // "../x".
        ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files under a folder by their relative paths, with their bytes.
QMap<QString, QByteArray> FilesUnder(const QString& folder)
{
    // Sorted by path, so two folders compare equal whatever order the walk took. Empty folders
    // leave no trace in the map.
    QMap<QString, QByteArray> files;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        files.insert(QDir(folder).relativeFilePath(path), ReadAll(path));
    }
    return files;
}

// The installation holds two databases: "Help", which the tests log in to, and "Pack", from which
// the package is made. A test runs the menu command and then compares "Help" with "Pack" if the
// replacement should succeed, or with the copy taken by Keep if it should not.
class KbaDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        kbas_.AddDatabase(QStringLiteral("Pack"));
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        TUserRecord editor = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"), QStringLiteral("d@x.hu"),
                                      0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, editor));
        Put(*files.Topics, "B0000001", TopLevelParent(), QStringLiteral("Régi téma"), "regi");
        ASSERT_TRUE(WriteSideLists(files, Id("B0000001"), TSideLists{{QStringLiteral("REGI")}, {}, {}}));
        // The bookmark in "Pack" is made for the same user id, so after the replacement this
        // user's menu has something to show from the new database.
        const QByteArray editorId(editor.UserId, 6);
        ASSERT_EQ(AddBookmark(*files.Bookmarks, editorId, Id("B0000001")), TBookmarkAdd::Added);
        // One file that the package lacks and one that it brings in a new version, so both keeping
        // and overwriting can be seen.
        kbas_.Installation.WriteFile(kbas_.HelpDir() + QStringLiteral("Kbafiles/regi.txt"), "old");
        kbas_.Installation.WriteFile(kbas_.HelpDir() + QStringLiteral("Kbafiles/leiras.txt"), "old text");

        // Local to the setup, so these handles are closed before a test exports the files.
        TKbaFiles pack;
        pack.OpenDatabase(PackDir());
        Put(*pack.Topics, "H0000001", TopLevelParent(), QStringLiteral("Új téma"), "uj");
        Put(*pack.Topics, "H0000002", Id("H0000001"), QStringLiteral("Új altéma"), "uj2");
        ASSERT_TRUE(WriteSideLists(pack, Id("H0000001"),
                                   TSideLists{{QStringLiteral("UJ")}, {Id("H0000002")}, {QStringLiteral("leiras.txt")}}));
        ASSERT_EQ(AddBookmark(*pack.Bookmarks, editorId, Id("H0000002")), TBookmarkAdd::Added);
    }
    void TearDown() override
    {
        // The variable and the stored address outlive the test object. They are removed here so
        // that a test that stopped at a failed assertion leaves nothing to the next.
        qunsetenv("http_proxy");
        MachineStore().DeleteValue(QString::fromUtf8(kProgramKey), QStringLiteral("DownloadURL"));
    }

    QString PackDir() const { return kbas_.RootDir() + QStringLiteral("Pack/"); }
    static RegistryStore MachineStore() { return PrfStd().RegistryStoreOf(TRegRoot::LocalMachine); }
    void StoreAddress(const QString& address)
    {
        ASSERT_TRUE(MachineStore().WriteString(QString::fromUtf8(kProgramKey), QStringLiteral("DownloadURL"), address));
    }

    // The standalone exports of the "Pack" database's record files, as the
    // package carries them, with the attached files and what else is given.
    TEntries PackEntries(const TEntries& more = {})
    {
        TEntries entries;
        // The entries follow the order of this list, and the failure test picks out record files
        // by their index in it.
        for (const QString& name : DatabaseFileNames()) {
            const QString exported = work_.filePath(name);
            // The record file is exported through the engine into a file of its own, whose bytes
            // can then go into the zip.
            EXPECT_EQ(engine::ExportRecordFile(EnginePath(PackDir() + name), EnginePath(exported)), 0) << qPrintable(name);
            entries << qMakePair(name, ReadAll(exported));
        }
        entries << qMakePair(QStringLiteral("Kbafiles/leiras.txt"), QByteArray("new text"))
                << qMakePair(QStringLiteral("Kbafiles/kepek/abra.txt"), QByteArray("drawing"));
        return entries + more;
    }
    QByteArray Zip(const TEntries& entries)
    {
        // Every call writes the same file anew. The last package stays on disk, where the
        // killed-install test lets its helper process read it.
        const QString path = work_.filePath(QStringLiteral("package.zip"));
        WriteZip(path, entries);
        return ReadAll(path);
    }

    // Copies of the database's record files and its attached files, to tell
    // later that nothing of them changed.
    void Keep()
    {
        // Must run before Restore or ExpectAsKept, which both work from this copy.
        ASSERT_TRUE(QDir().mkpath(kbas_.RootDir() + QStringLiteral("Kept")));
        for (const QString& name : DatabaseFileNames())
            ASSERT_EQ(engine::CopyRecordFile(EnginePath(kbas_.HelpDir() + name),
                                             EnginePath(kbas_.RootDir() + QStringLiteral("Kept/") + name)),
                      0);
        keptFiles_ = FilesUnder(kbas_.HelpDir() + QStringLiteral("Kbafiles"));
    }
    // The database and its attached files back as kept.
    void Restore()
    {
        for (const QString& name : DatabaseFileNames())
            ASSERT_EQ(engine::CopyRecordFile(EnginePath(kbas_.RootDir() + QStringLiteral("Kept/") + name),
                                             EnginePath(kbas_.HelpDir() + name)),
                      0);
        const QString attached = kbas_.HelpDir() + QStringLiteral("Kbafiles/");
        // The folder is emptied first, since files that a package added would otherwise stay
        // behind and make the next comparison fail.
        QDir(attached).removeRecursively();
        for (auto file = keptFiles_.cbegin(); file != keptFiles_.cend(); ++file)
            kbas_.Installation.WriteFile(attached + file.key(), file.value());
    }
    // Whether every record file is as kept (or as the "Pack" database's).
    bool AllAs(const QString& folder)
    {
        // The folder needs its closing slash, because the file names are simply appended. After
        // the first difference the remaining files are no longer compared.
        bool same = true;
        for (const QString& name : DatabaseFileNames()) {
            long records = 0;
            std::string difference;
            same = same && engine::CompareRecordFiles(EnginePath(kbas_.HelpDir() + name), EnginePath(folder + name),
                                                      records, difference) == 0;
        }
        return same;
    }
    void ExpectAsKept()
    {
        EXPECT_TRUE(AllAs(kbas_.RootDir() + QStringLiteral("Kept/")));
        std::vector<std::string> names;
        // Counts the record files in the folder. Even when the contents match, one file more than
        // the database has is a leftover of the installation.
        ASSERT_EQ(engine::ListRecordFiles(EnginePath(kbas_.HelpDir()), "*", names), 0);
        EXPECT_EQ(names.size(), size_t(DatabaseFileNames().size())) << "a staged file was left";
        EXPECT_EQ(FilesUnder(kbas_.HelpDir() + QStringLiteral("Kbafiles")), keptFiles_);
    }

    std::unique_ptr<TfrmMain> LogIn()
    {
        // Set up before the window is built, because the login dialog runs inside the constructor
        // of TfrmMain and would otherwise wait for a user.
        WhenModal<TfrmKbasLogin>([](TfrmKbasLogin* login) {
            login->edtUser->setText(QStringLiteral("DEMO"));
            login->edtPassword->setText(QStringLiteral("demo"));
            // Chosen by name, since the installation offers "Pack" as well.
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        EXPECT_TRUE(window->Started());
        return window;
    }
    static void RunCommand(TfrmMain& window)
    {
        QAction* item = window.findChild<QAction*>(QStringLiteral("mnuDownload"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        // Returns only when the download dialog is closed and the command has finished, so the
        // caller can check the result on the next line.
        item->trigger();
    }
    static QStringList TopLevelCaptions(TfrmMain& window)
    {
        QStringList captions;
        for (int row = 0; row < window.topics->rowCount(); ++row)
            captions << window.topics->index(row, 0).data().toString();
        return captions;
    }
    QStringList Texts() const
    {
        // Holds the texts of all boxes since the test began, not just those of the last command.
        QStringList texts;
        for (const auto& box : boxes_.Boxes())
            texts << box.Text;
        return texts;
    }

    QApplication& application_ = TestApplication();  // before the peer's sockets
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    QTemporaryDir work_;
    HttpPeer peer_;
    QMap<QString, QByteArray> keptFiles_;
};

// The machine value's address, else the built-in one (reached here through
// the system's proxy setting): the package's topics, keywords, links and
// attached files replace the database's; attached files it does not bring
// stay.
TEST_F(KbaDownload, TheStoredAddressElseTheDefaultPathBringsThePackage)
{
    struct {
        const char* what;
        QString stored;  // null: no value
        bool proxy;
        // A request to the server itself carries the path alone, while one sent through a proxy
        // carries the full address. That is why the two cases with the proxy expect the whole
        // default address.
        QString requested;
    } cases[] = {
        {"stored", peer_.Address(QStringLiteral("/csomagok/ismer.zip")), false, QStringLiteral("/csomagok/ismer.zip")},
        {"empty", QStringLiteral("  "), true, QString::fromLatin1(kDefaultDownloadAddress)},
        {"missing", QString(), true, QString::fromLatin1(kDefaultDownloadAddress)},
    };
    // One package under both paths, so only the address requested tells the cases apart.
    const QByteArray package = Zip(PackEntries());
    peer_.Serve(QStringLiteral("/csomagok/ismer.zip"), {200, package});
    peer_.Serve(QStringLiteral("/download/help.zip"), {200, package});
    EXPECT_EQ(QUrl(QString::fromLatin1(kDefaultDownloadAddress)).path(), QStringLiteral("/download/help.zip"));
    Keep();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the replacement made by the case before. The window of that case is already
        // destroyed, so its files are closed by now.
        Restore();
        if (!c.stored.isNull())
            StoreAddress(c.stored);
        if (c.proxy)
            qputenv("http_proxy", peer_.Address(QString()).toLatin1());
        const std::unique_ptr<TfrmMain> window = LogIn();
        ASSERT_EQ(TopLevelCaptions(*window), QStringList{QStringLiteral("Régi téma")});
        auto* bookmarks = window->findChild<TKbaBookmarkMenu*>();
        ASSERT_NE(bookmarks, nullptr);
        EXPECT_EQ(bookmarks->Listed(), QList<QByteArray>{Id("B0000001")});
        RunCommand(*window);
        // The menu was filled from the old database before the command ran. It has to be read
        // again with the new one, without a new login.
        EXPECT_EQ(bookmarks->Listed(), QList<QByteArray>{Id("H0000002")});
        ASSERT_FALSE(peer_.Requested().isEmpty());
        EXPECT_EQ(peer_.Requested().last(), c.requested);
        EXPECT_TRUE(peer_.LastHeaders().contains("User-Agent: Kbas")) << peer_.LastHeaders().join('|').constData();
        EXPECT_TRUE(Texts().isEmpty()) << qPrintable(Texts().join(u'|'));
        EXPECT_EQ(TopLevelCaptions(*window), QStringList{QStringLiteral("Új téma")});
        EXPECT_TRUE(AllAs(PackDir()));
        // Read through the window's own files, so this also shows that they were opened again
        // after the replacement.
        EXPECT_EQ(ReadKeywords(*window->Files().Keywords, Id("H0000001")), QStringList{QStringLiteral("UJ")});
        EXPECT_EQ(ReadLinks(*window->Files().Links, Id("H0000001")), QList<QByteArray>{Id("H0000002")});
        const QMap<QString, QByteArray> attached = FilesUnder(kbas_.HelpDir() + QStringLiteral("Kbafiles"));
        EXPECT_EQ(attached.value(QStringLiteral("leiras.txt")), "new text");
        EXPECT_EQ(attached.value(QStringLiteral("kepek/abra.txt")), "drawing");
        EXPECT_EQ(attached.value(QStringLiteral("regi.txt")), "old");
        // The last case depends on there being no stored address, and the first two must not leave
        // theirs to it.
        qunsetenv("http_proxy");
        MachineStore().DeleteValue(QString::fromUtf8(kProgramKey), QStringLiteral("DownloadURL"));
    }
}

// A package of 500 KB sent a chunk at a time: the count grows tick by tick
// and ends at the package's size; its topics and files are then in place.
TEST_F(KbaDownload, A500KBPackageShowsTheCountGrowingEvery300ms)
{
    QByteArray large(500 * 1024, '\0');
    // A fixed seed gives the same bytes, and so the same package, in every run.
    QRandomGenerator random(151);
    for (char& byte : large)
        byte = char(random.bounded(256));  // random bytes stay large in the zip
    const QByteArray package = Zip(PackEntries({qMakePair(QStringLiteral("Kbafiles/nagy.bin"), large)}));
    ASSERT_GT(package.size(), 500 * 1024);
    // Sent in pieces of 24 KB, the package takes more than twenty of them, so the count has many
    // values to pass through between zero and the end.
    peer_.Serve(QStringLiteral("/download/help.zip"), {200, package, 24 * 1024, 50});
    StoreAddress(peer_.Address(QStringLiteral("/download/help.zip")));
    const std::unique_ptr<TfrmMain> window = LogIn();
    QList<qint64> counts;
    QList<qint64> times;
    QElapsedTimer clock;
    clock.start();
    // Kept for the checks after the command. The dialog is closed by then, but its label and file
    // name are still read.
    TfrmDownload* shown = nullptr;
    WhenModal<TfrmDownload>([&](TfrmDownload* dialog) {
        shown = dialog;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Letöltés"));
        // Takes down the label and the time at each tick of the dialog's own timer. From a text
        // like "24576 byte letöltve" the part before the first space is the count.
        QObject::connect(dialog->Timer, &QTimer::timeout, dialog, [&, dialog] {
            const QString text = dialog->lbSize->text();
            EXPECT_TRUE(text.endsWith(QStringLiteral(" byte letöltve"))) << qPrintable(text);
            counts << text.section(u' ', 0, 0).toLongLong();
            times << clock.elapsed();
        });
    });
    RunCommand(*window);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(Texts().isEmpty()) << qPrintable(Texts().join(u'|'));
    ASSERT_GE(counts.size(), 3);
    // At least two different values are asked for below. A count that jumped from nothing to the
    // whole would satisfy the other checks but not this one.
    QList<qint64> growing;  // the counts between nothing and the whole
    for (int i = 0; i < counts.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(counts[i], counts[i - 1]);
            // Somewhat less than the interval of 300 ms, because timers don't fire to the
            // millisecond.
            EXPECT_GE(times[i] - times[i - 1], 250);
        }
        if (counts[i] > 0 && counts[i] < package.size() && !growing.contains(counts[i]))
            growing << counts[i];
    }
    EXPECT_GE(growing.size(), 2);
    // The last tick may come before the last bytes, so the final count is read from the closed
    // dialog and not from the list.
    EXPECT_EQ(shown->lbSize->text(), QString::number(package.size()) + QStringLiteral(" byte letöltve"));
    EXPECT_EQ(ReadAll(shown->FileName()), package);
    EXPECT_EQ(TopLevelCaptions(*window), QStringList{QStringLiteral("Új téma")});
    EXPECT_EQ(ReadAll(kbas_.HelpDir() + QStringLiteral("Kbafiles/nagy.bin")), large);
}

// A package record file damaged behind the engine's back: a record of
// another length than its file's.
QByteArray Damaged(const QByteArray& exported, const QString& work)
{
    const QString path = work + QStringLiteral("/damaged.bdt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(exported);
    // Closed before the database library opens it, so that all bytes are in the file.
    file.close();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    // Written with plain SQL, past the engine. The record at position 1 becomes two bytes long,
    // which the check of the package has to notice.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE \"KBADAT.BDT\" SET rec = x'0102' WHERE pos = 1", nullptr, nullptr, &error),
              SQLITE_OK)
        << (error ? error : "");
    // Exactly one record must have changed. Had the statement matched nothing, the file would be
    // sound and the case would test nothing.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_free(error);
    sqlite3_close(db);
    return ReadAll(path);
}

// The package with its first entry saying in the zip's directory that it
// unpacks to nearly 4 GB.
QByteArray Inflated(QByteArray zip)
{
    // Finds the first entry of the zip's central directory by its signature. It stands behind the
    // packed data, so its position is above zero.
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    EXPECT_GT(central, 0);
    const char size[4] = {'\0', '\0', '\0', '\xF0'};
    // Offset 24 of such an entry is the unpacked size, four bytes with the lowest first. The value
    // becomes 0xF0000000, which is 4026531840 bytes. The data itself is unchanged, so only the
    // stated size is wrong.
    zip.replace(central + 24, 4, size, 4);
    return zip;
}

// Whatever goes wrong, before the database is touched or at its
// replacement, is said, and the database, its attached files and the
// record files of its folder are as before; the window shows the old
// topics again.
TEST_F(KbaDownload, WhateverFailsIsSaidAndLeavesTheDatabaseAsItWas)
{
    const QString path = QStringLiteral("/download/help.zip");
    const QString address = peer_.Address(path);
    const TEntries sound = PackEntries();
    // Each copy of the sound package gets a single defect, so the message expected for it can have
    // one cause only.
    TEntries damaged = sound, withoutTopics, noRecordFile = sound;
    damaged[0].second = Damaged(sound[0].second, work_.path());
    for (const auto& entry : sound)
        if (entry.first != QLatin1String(kTopicFileName))
            withoutTopics << entry;
    noRecordFile[1].second = "no record file";
    TEntries otherDefinition = sound;  // the attached-file list standing for the keyword file
    otherDefinition[1].second = sound[2].second;
    // The indexes used above hold only for this order of the files. If the order changes, the test
    // stops here instead of damaging the wrong entry.
    ASSERT_EQ(sound[1].first, QStringLiteral("KEYWORDS.BDT"));
    ASSERT_EQ(sound[2].first, QStringLiteral("ATTFILES.BDT"));
    const QString failed = QStringLiteral("Sikertelen letöltés");
    const QString wrong = QStringLiteral("Hibás cím: ") + address;
    const QString unpack = QStringLiteral("Sikertelen kicsomagolás (");
    // A failed request is said in two boxes, first the wrong address and then the failure. A
    // package that arrives but can't be used gives one box with the reason, and so does a download
    // the user breaks off.
    struct {
        const char* what;
        HttpPeer::TAnswer answer;
        bool served;
        bool pardon;
        QStringList said;  // the boxes' texts; one ending in "(" is a start
    } cases[] = {
        {"pardon", {200, Zip(sound), 512, 100}, true, true, {failed}},
        {"not found", {}, false, false, {wrong, failed}},
        {"a server error with a package", {500, Zip(sound)}, true, false, {wrong, failed}},
        {"no zip", {200, "PK no zip at all"}, true, false, {unpack}},
        {"an entry leading outside",
         {200, Zip(sound + TEntries{qMakePair(QStringLiteral("../x"), QByteArray("outside"))})}, true, false, {unpack}},
        {"a record file failing its check", {200, Zip(damaged)}, true, false,
         {unpack + QStringLiteral("hibás állomány: KBADAT.BDT")}},
        {"a file that is no record file", {200, Zip(noRecordFile)}, true, false,
         {unpack + QStringLiteral("hibás állomány: ") + sound[1].first}},
        {"a record file of another definition", {200, Zip(otherDefinition)}, true, false,
         {unpack + QStringLiteral("hibás állomány: KEYWORDS.BDT, eltérő definíció)")}},
        {"no topic file", {200, Zip(withoutTopics)}, true, false, {unpack + QStringLiteral("nincs benne: KBADAT.BDT)")}},
        {"an entry too large", {200, Inflated(Zip(sound))}, true, false, {unpack + QStringLiteral("túl nagy csomag)")}},
    };
    StoreAddress(address);
    Keep();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that is not served puts its answer under another path, so the address asked for
        // stays without a package.
        peer_.Serve(c.served ? path : QStringLiteral("/elsewhere"), c.answer);
        const std::unique_ptr<TfrmMain> window = LogIn();
        if (c.pardon)
            WhenModal<TfrmDownload>([](TfrmDownload* dialog) {
                // Clicks the button a moment after the dialog has opened. The package is sent in
                // pieces of 512 bytes in this case, so most of it is still to come.
                QTimer::singleShot(350, dialog->btnPardon, &QPushButton::click);
            });
        // The boxes of all cases collect in one list. Only those after this count belong to the
        // command about to run.
        const size_t before = boxes_.Boxes().size();
        RunCommand(*window);
        QStringList said = Texts().mid(qsizetype(before));
        ASSERT_EQ(said.size(), c.said.size()) << qPrintable(said.join(u'|'));
        for (qsizetype i = 0; i < said.size(); ++i)
            EXPECT_TRUE(said[i] == c.said[i] || said[i].startsWith(c.said[i])) << qPrintable(said[i]);
        ExpectAsKept();
        EXPECT_EQ(TopLevelCaptions(*window), QStringList{QStringLiteral("Régi téma")});
        EXPECT_EQ(ReadKeywords(*window->Files().Keywords, Id("B0000001")), QStringList{QStringLiteral("REGI")});
        // Nothing beside the staging folder, where "../x" would have gone.
        const auto* dialog = window->findChild<TfrmDownload*>();
        ASSERT_NE(dialog, nullptr);
        // The entry "../x" would land one level above the staging folder, which is beside the
        // downloaded file.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(dialog->FileName()).dir().filePath(QStringLiteral("x"))));
        // From here the path answers 404. The case "not found" relies on this, and no later case
        // can get the package of an earlier one.
        peer_.Serve(path, {404, "gone"});
    }
}

// Another program has the database open: the replacement is refused with
// nothing changed, and goes through once it has let go.
TEST_F(KbaDownload, ADatabaseHeldByAnotherProcessIsRefusedWithNothingChanged)
{
    // Served once for both runs of the command: the first is refused, the second succeeds with the
    // same package.
    peer_.Serve(QStringLiteral("/download/help.zip"), {200, Zip(PackEntries())});
    StoreAddress(peer_.Address(QStringLiteral("/download/help.zip")));
    const std::unique_ptr<TfrmMain> window = LogIn();
    // No topic shown: its lists are not written again when the files close.
    window->tvTopics->setCurrentIndex(QModelIndex());
    Keep();
    testkit::TSelfChild holder =
        testkit::StartSelf({{kChildRole, "holder"}, {kChildRoot, EnginePath(kbas_.RootDir())}});
    ASSERT_GT(holder.pid, 0);
    char said = 0;
    // Waits until the other process has the file open and skips whatever else it prints. If that
    // process ends early, read returns 0 and the assertion fails instead of waiting for ever.
    while (said != '#')
        ASSERT_EQ(read(holder.output, &said, 1), 1);
    RunCommand(*window);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Az adatbázist más program is használja.")});
    ExpectAsKept();
    EXPECT_EQ(TopLevelCaptions(*window), QStringList{QStringLiteral("Régi téma")});
    kill(holder.pid, SIGKILL);
    // A kill is only a request. After this wait the process is gone and its hold on the files with
    // it, so the second command can't meet it any more.
    waitpid(holder.pid, nullptr, 0);
    close(holder.output);
    close(holder.input);
    RunCommand(*window);
    // Still the one refusal from before: the second run had nothing to report.
    EXPECT_EQ(Texts().size(), 1);
    EXPECT_EQ(TopLevelCaptions(*window), QStringList{QStringLiteral("Új téma")});
    EXPECT_TRUE(AllAs(PackDir()));
}

// An install killed at moments spread over its replacement, from its start
// to past its end: every time the database is the old one whole or the new
// one whole, and the next run completes.
TEST_F(KbaDownload, AnInstallKilledAnywhereLeavesTheOldDatabaseOrTheNewWhole)
{
    kbas_.Installation.SyncStoresAsTheProgram();
    // Called for the file it leaves in the working folder. The bytes returned are not needed,
    // since the helper process reads the package by its path.
    Zip(PackEntries());
    const std::string package = EnginePath(work_.filePath(QStringLiteral("package.zip")));
    const std::string root = EnginePath(kbas_.RootDir());
    Keep();
    // Returns when the child is about to replace the database. If the child ends before that, the
    // loop breaks at the end of the pipe, and the caller finds out from the exit status or the
    // state of the files.
    const auto start = [&] {
        testkit::TSelfChild child = testkit::StartSelf({{kChildRole, "install"}, {kChildRoot, root}, {kChildPackage, package}});
        EXPECT_GT(child.pid, 0);
        char said = 0;
        while (said != '#')
            if (read(child.output, &said, 1) != 1)
                break;
        return child;
    };
    // The child may have finished by itself before the signal is sent. It has not been waited for
    // yet, so its process id still belongs to it and the signal does no harm.
    const auto end = [](testkit::TSelfChild& child, bool killed) {
        if (killed)
            kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.output);
        close(child.input);
        return status;
    };
    // One whole run tells how long a replacement takes here.
    QElapsedTimer clock;
    testkit::TSelfChild whole = start();
    // Started only now, so the time covers the replacement and its end but not the unpacking.
    clock.start();
    const int status = end(whole, false);
    // In microseconds, the unit that usleep takes.
    const qint64 took = clock.nsecsElapsed() / 1000;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(AllAs(PackDir()));
    int old = 0, replaced = 0;
    // The moments run from 0 to 24/20 of the measured time. With 40000 microseconds for a whole
    // run, step 5 kills after 10000 and step 24 after 48000, which is past the usual end.
    for (int step = 0; step <= 24; ++step) {
        SCOPED_TRACE(step);
        Restore();
        testkit::TSelfChild child = start();
        usleep(useconds_t(took * step / 20));
        end(child, true);
        const bool wasOld = AllAs(kbas_.RootDir() + QStringLiteral("Kept/"));
        const bool isNew = AllAs(PackDir());
        // A database with some files old and some new would match neither copy in full, so this
        // one check rules out every mixture.
        EXPECT_TRUE(wasOld || isNew);
        old += wasOld;
        replaced += isNew;
    }
    // Both outcomes have to occur at least once. Otherwise the kills all came too early or all too
    // late, and the moments in between were not tried.
    EXPECT_GT(old, 0);
    EXPECT_GT(replaced, 0);
    Restore();
    // A run to the end after all the broken ones, to show that what they left behind does not
    // stand in its way.
    testkit::TSelfChild last = start();
    const int lastStatus = end(last, false);
    EXPECT_TRUE(WIFEXITED(lastStatus) && WEXITSTATUS(lastStatus) == 0);
    EXPECT_TRUE(AllAs(PackDir()));
    std::vector<std::string> names;
    ASSERT_EQ(engine::ListRecordFiles(EnginePath(kbas_.HelpDir()), "*", names), 0);
    // Also covers the killed runs: no staged record file of theirs may remain once an installation
    // has completed.
    EXPECT_EQ(names.size(), size_t(DatabaseFileNames().size()));
}

} // namespace
