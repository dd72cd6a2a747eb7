/*
 * Packs and unpacks real files in a temporary folder and checks the result codes, the Hungarian
 * log lines and the bytes on disk. Python's zipfile serves as the independent side: it verifies
 * archives made by TXZip and builds the odd or damaged ones that TXZip has to unpack. A test sets
 * the properties of a TXZip, calls Zip or Unzip, and then reads the log, which stays until ShowLog
 * has shown it.
 */
#include "base/zip/TXZip.h"
#include "base/zip/TZipLogForm.h"

#include "base/containers/PlainControls.h"
#include "base/controls/TXButton.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, so a test can name a nested path at once. A failed open ends
// only this helper; the calling test runs on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing with an empty text would not prove
// that the file exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs python3 with the script; its exit code.
int Python(const QString& script, const QStringList& arguments = {})
{
    QProcess process;
    // With -c, Python puts "-c" itself in sys.argv[0]; the arguments given here start at
    // sys.argv[1].
    process.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Gives each test a new folder that is deleted with the fixture. dir_ ends in a slash so that
// names can simply be appended; it is set in the constructor body because folder_ is declared
// after it and does not exist yet when dir_ is initialised.
class ZipTest : public ::testing::Test {
protected:
    ZipTest()
    {
        TestApplication();
        dir_ = folder_.path() + u'/';
    }
    QString dir_;
    QTemporaryDir folder_;
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(ZipTest, APackagePassesTheCheckAndUnpacksToTheSameBytes)
{
    QByteArray binary;
    // 70000 bytes is more than 64 KiB, and since 7 is odd the pattern runs through all 256 byte
    // values, zero included, before it repeats.
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7));
    WriteFile(dir_ + QStringLiteral("in/számla 1.pdf"), binary);
    WriteFile(dir_ + QStringLiteral("in/sub/b.txt"), "=41 bytes\r\n");
    TXZip zip;
    zip.ZipFilename = dir_ + QStringLiteral("out.zip");
    zip.FilesToProcess = {dir_ + QStringLiteral("in")};
    // Without paths the entries are stored under their bare names, so in/sub/b.txt comes back as
    // back/b.txt. Two files of the same name in different subfolders would collide here.
    zip.PreservePaths = false;
    // Temporary files go to the test's folder, where the check for leftovers looks for them.
    zip.TempFolder = dir_;
    int progress = 0;
    QObject::connect(&zip, &TXZip::Progress, [&progress](int done, int) { progress = done; });
    ASSERT_EQ(zip.Zip(), TXZip::ResultOk) << zip.Log().join(u'\n').toStdString();
    // The last count reported equals the number of files, not of bytes or folders.
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(zip.Log().last(), QStringLiteral("A művelet sikeresen befejeződött"));
    EXPECT_TRUE(zip.Log().contains(QStringLiteral("2 feldolgozott állomány")));
    // testzip reads every entry and compares its checksum; it gives None when all match, which the
    // script turns into exit code 0.
    EXPECT_EQ(Python(QStringLiteral("import sys, zipfile; sys.exit(0 if zipfile.ZipFile(sys.argv[1]).testzip() is None else 1)"),
                     {zip.ZipFilename}),
              0);
    EXPECT_EQ(Python(QStringLiteral("import sys, subprocess; sys.exit(subprocess.call([sys.executable, '-m', 'zipfile', '-t', sys.argv[1]]))"),
                     {zip.ZipFilename}),
              0);
    // The pattern matches names that begin with zip, so out.zip itself does not count as a
    // leftover.
    EXPECT_TRUE(QDir(dir_).entryList({QStringLiteral("zip*")}, QDir::Files).isEmpty()) << "no temporary file left";

    TXZip unzip;
    unzip.ZipFilename = zip.ZipFilename;
    // The folder does not exist yet; Unzip has to make it.
    unzip.UnzipToFolder = dir_ + QStringLiteral("back");
    ASSERT_EQ(unzip.Unzip(), TXZip::ResultOk) << unzip.Log().join(u'\n').toStdString();
    EXPECT_EQ(ReadFile(dir_ + QStringLiteral("back/számla 1.pdf")), binary);
    EXPECT_EQ(ReadFile(dir_ + QStringLiteral("back/b.txt")), "=41 bytes\r\n");

    // Unpacked again, every file is replaced: warnings, reported or not.
    EXPECT_EQ(unzip.Unzip(), TXZip::ResultWarnings);
    EXPECT_EQ(unzip.Log().last(), QStringLiteral("Figyelmeztetés [526]"));
    // Only the reporting changes: the files are replaced as before, but the result is Ok and the
    // last log line is that of success.
    unzip.ReportWarnings = false;
    EXPECT_EQ(unzip.Unzip(), TXZip::ResultOk);
    EXPECT_EQ(unzip.Log().last(), QStringLiteral("A művelet sikeresen befejeződött"));
}

TEST_F(ZipTest, PathsAreKeptWithoutTheLeadingSlash)
{
    WriteFile(dir_ + QStringLiteral("a/x.txt"), "x");
    TXZip zip;
    zip.ZipFilename = dir_ + QStringLiteral("p.zip");
    zip.FilesToProcess = {dir_ + QStringLiteral("a/*.txt")};
    ASSERT_EQ(zip.Zip(), TXZip::ResultOk);
    // An absolute path loses its first character, as in /tmp/q/a/x.txt, which is stored as
    // tmp/q/a/x.txt. PreservePaths is left at its default, which keeps the folders.
    const QString expected = QDir::cleanPath(dir_ + QStringLiteral("a/x.txt")).mid(1);
    EXPECT_EQ(Python(QStringLiteral("import sys, zipfile; sys.exit(0 if zipfile.ZipFile(sys.argv[1]).namelist() == [sys.argv[2]] else 1)"),
                     {zip.ZipFilename, expected}),
              0);
}

TEST_F(ZipTest, FaultsEndInTheirCodesAndLogLines)
{
    // 500 equal bytes hold no zip structure, so the file opens but is refused as no zip (519). A
    // missing file fails earlier, with 503.
    WriteFile(dir_ + QStringLiteral("corrupt.zip"), QByteArray(500, 'q'));
    WriteFile(dir_ + QStringLiteral("ok.txt"), "ok");
    // One row is one call: unzip picks the direction, and files matters only when packing.
    const struct {
        const char* what;
        bool unzip;
        QString zipFile;
        QStringList files;
        int result;
        QString line;  // a line the log holds
    } cases[] = {
        {"a file that is no zip", true, dir_ + QStringLiteral("corrupt.zip"), {}, TXZip::ResultNotZip,
         QStringLiteral("Nem ZIP állomány [519]")},
        {"a zip file that is missing", true, dir_ + QStringLiteral("nincs.zip"), {}, TXZip::ResultZipOpen,
         QStringLiteral("Zip állomány nyitás hiba [503]")},
        {"a file to pack that is missing", false, dir_ + QStringLiteral("m.zip"),
         {dir_ + QStringLiteral("ok.txt"), dir_ + QStringLiteral("nincs.txt")}, TXZip::ResultFilesSkipped,
         dir_ + QStringLiteral("nincs.txt Legalább egy állomány mentése nem sikerült! [527]")},
        {"nothing to pack", false, dir_ + QStringLiteral("e.zip"), {}, TXZip::ResultNothingToDo,
         QStringLiteral("Nincs teendő [509]")},
        {"a zip file that cannot be written", false, dir_ + QStringLiteral("nincs/mappa/w.zip"),
         {dir_ + QStringLiteral("ok.txt")}, TXZip::ResultZipWrite, QStringLiteral("Zip állomány írás hiba [507]")},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that no log line of an earlier row can satisfy the check.
        TXZip zip;
        zip.ZipFilename = c.zipFile;
        zip.FilesToProcess = c.files;
        zip.UnzipToFolder = dir_ + QStringLiteral("to");
        EXPECT_EQ(c.unzip ? zip.Unzip() : zip.Zip(), c.result) << c.what;
        EXPECT_TRUE(zip.Log().contains(c.line)) << c.what << "\n" << zip.Log().join(u'\n').toStdString();
    }
    // Packing to a folder that does not exist must fail without making that folder.
    EXPECT_FALSE(QFileInfo::exists(dir_ + QStringLiteral("nincs")));
}

TEST_F(ZipTest, UnzipWritesNothingOutsideItsFolder)
{
    const QString made = dir_ + QStringLiteral("evil.zip");
    const QString outside = dir_ + QStringLiteral("outside.txt");
    // Eight entries, of which only good/ok.txt may be written. The first three all aim at
    // outside.txt beside the target folder: by going up, by an absolute path, and by backslashes
    // taken as separators. Four backslashes here become a single one in the entry's name. The
    // archive is completed when z is released at the end of the script.
    ASSERT_EQ(Python(QStringLiteral("import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                    "z.writestr('../outside.txt', 'up')\n"
                                    "z.writestr(zipfile.ZipInfo(sys.argv[2]), 'abs')\n"
                                    "z.writestr('a\\\\..\\\\..\\\\outside.txt', 'back')\n"
                                    "z.writestr('link/x.txt', 'through the link')\n"
                                    "z.writestr('link/made/', '')\n"
                                    "z.writestr('link/deep/er/x.txt', 'below the link')\n"
                                    "z.writestr('linked.txt', 'over the linked file')\n"
                                    "z.writestr('good/ok.txt', 'ok')\n"),
                     {made, outside}),
              0);
    // A folder or file of the target that links elsewhere is not written
    // through, nor is a folder made through it.
    QDir().mkpath(dir_ + QStringLiteral("to"));
    QDir().mkpath(dir_ + QStringLiteral("elsewhere"));
    WriteFile(dir_ + QStringLiteral("kept.txt"), "kept");
    ASSERT_TRUE(QFile::link(dir_ + QStringLiteral("elsewhere"), dir_ + QStringLiteral("to/link")));
    ASSERT_TRUE(QFile::link(dir_ + QStringLiteral("kept.txt"), dir_ + QStringLiteral("to/linked.txt")));
    TXZip zip;
    zip.ZipFilename = made;
    zip.UnzipToFolder = dir_ + QStringLiteral("to");
    EXPECT_EQ(zip.Unzip(), TXZip::ResultFilesSkipped);
    EXPECT_FALSE(QFileInfo::exists(outside));
    // An empty folder also proves that link/made and link/deep were not created through the link.
    EXPECT_TRUE(QDir(dir_ + QStringLiteral("elsewhere")).isEmpty());
    EXPECT_EQ(ReadFile(dir_ + QStringLiteral("kept.txt")), "kept");
    EXPECT_EQ(ReadFile(dir_ + QStringLiteral("to/good/ok.txt")), "ok");
    EXPECT_TRUE(zip.Log().contains(QStringLiteral("../outside.txt Legalább egy állomány mentése nem sikerült! [527]")));
    // Seven refused and one written add up to the eight entries; the refusals do not stop the rest
    // from being unpacked.
    EXPECT_TRUE(zip.Log().contains(QStringLiteral("7 fel nem dolgozott állomány")));
    EXPECT_TRUE(zip.Log().contains(QStringLiteral("1 feldolgozott állomány")));
}

TEST_F(ZipTest, ResultTexts)
{
    // 300 and 319 against 320 pin the upper end of a range of warnings. A code without a text of
    // its own, such as 999, gets the general one, and all but 0 show their number in brackets.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "A művelet sikeresen befejeződött"},
        {103, "Nyitott álllomány [103]"},
        {300, "Figyelmeztetés [300]"},
        {319, "Figyelmeztetés [319]"},
        {320, "ZIP hiba! [320]"},
        {505, "Zip állomány olvasási hiba [505]"},
        {515, "Több részből álló ZIP állomány nem frissíthető [515]"},
        {517, "Lemezcsere művelet megszakítva [517]"},
        {526, "Figyelmeztetés [526]"},
        {999, "ZIP hiba! [999]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TXZip::ResultText(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST_F(ZipTest, TheLogIsShownOnceAndPrints)
{
    TXZip zip;
    zip.ZipFilename = dir_ + QStringLiteral("e.zip");
    zip.Zip();  // nothing to do: a log
    QString first, second;
    QString title;
    // Set up before ShowLog because the form is modal: the call does not return until the button
    // is clicked, so the form's texts have to be picked up while it is open.
    WhenModal<TZipLogForm>([&first, &title](TZipLogForm* form) {
        first = form->Memo->toPlainText();
        title = form->windowTitle();
        form->BtnRendben->click();
    });
    zip.ShowLog();
    EXPECT_TRUE(first.contains(QStringLiteral("Nincs teendő [509]")));
    EXPECT_EQ(title, zip.ZipFilename);
    // Showing the log empties it, so the second ShowLog opens with an empty memo and not with the
    // old lines.
    EXPECT_TRUE(zip.Log().isEmpty());
    WhenModal<TZipLogForm>([&second](TZipLogForm* form) {
        second = form->Memo->toPlainText();
        form->BtnRendben->click();
    });
    zip.ShowLog();
    EXPECT_TRUE(second.isEmpty());

    zip.Zip();
    // The memo is filled by hand because this log is printed without ShowLog.
    zip.LogForm()->Memo->setPlainText(zip.Log().join(u'\n'));
    // Print takes the printer from its caller, which lets the test send the pages to a PDF file
    // without a dialog.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_ + QStringLiteral("log.pdf"));
    zip.LogForm()->Print(printer);
    EXPECT_TRUE(ReadFile(dir_ + QStringLiteral("log.pdf")).startsWith("%PDF"));
    EXPECT_EQ(zip.LogForm()->BtnNyomtat->text(), QStringLiteral("&Nyomtat"));
}

} // namespace

namespace {

// A damaged entry leaves no half file: a new one is removed again, an
// existing one keeps its bytes.
TEST_F(ZipTest, ADamagedEntryLeavesNoHalfFile)
{
    const QString made = dir_ + QStringLiteral("damaged.zip");
    // Stored without compression, the letters stand in the archive as they are, so a run of 100 N
    // or K finds the data and not a header or name. Changing the byte 50 further on leaves the
    // directory readable; the damage shows only as a checksum that no longer matches once the
    // entry is read. The archive must be closed before it is read back.
    ASSERT_EQ(Python(QStringLiteral("import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED)\n"
                                    "z.writestr('new.txt', 'N' * 5000)\n"
                                    "z.writestr('keep.txt', 'K' * 5000)\n"
                                    "z.writestr('good.txt', 'ok')\n"
                                    "z.close()\n"
                                    "data = bytearray(open(sys.argv[1], 'rb').read())\n"
                                    "for letter in b'NK':\n"
                                    "    at = data.index(bytes([letter]) * 100) + 50\n"
                                    "    data[at] = ord('x')\n"
                                    "open(sys.argv[1], 'wb').write(data)\n"),
                     {made}),
              0);
    // Only keep.txt exists beforehand, so one damaged entry meets an old file and the other does
    // not.
    WriteFile(dir_ + QStringLiteral("to/keep.txt"), "old bytes");
    TXZip zip;
    zip.ZipFilename = made;
    zip.UnzipToFolder = dir_ + QStringLiteral("to");
    EXPECT_EQ(zip.Unzip(), TXZip::ResultFilesSkipped);
    EXPECT_FALSE(QFileInfo::exists(dir_ + QStringLiteral("to/new.txt")));
    EXPECT_EQ(ReadFile(dir_ + QStringLiteral("to/keep.txt")), "old bytes");
    // good.txt comes after both damaged entries, so this shows that unpacking goes on past them.
    EXPECT_EQ(ReadFile(dir_ + QStringLiteral("to/good.txt")), "ok");
    EXPECT_TRUE(zip.Log().contains(QStringLiteral("new.txt Zip állomány olvasási hiba [505]")));
}

}  // namespace
