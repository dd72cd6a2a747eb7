// bdtcheck's parameter files, command files and menu refresh: a merge keeps
// the company's values in the template's order and loses no line, the old
// file kept beside it; command files work inside the installation only; the
// menu's new items come over once.
#include "tests/engine/Fixture.h"

#include "base/core/CodePage.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"
#include "tools/maintenance/CommandFile.h"
#include "tools/maintenance/IniMerge.h"
#include "tools/maintenance/MenuMerge.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace enginetest;
using maintenance::TMark;

namespace {

using TRows = std::vector<std::pair<QString, TMark>>;

// Lines as a parameter file holds them: DOS code page, CR LF.
QByteArray DosText(const QStringList& lines) {
    // Each line gets its CR LF, the last one too, so an empty string in a list stands for one
    // empty line in the file. Two empty strings at the end of an expected result mean two closing
    // empty lines.
    QByteArray text;
    for (const QString& line : lines)
        text += Cp1250ToDos(ToCp1250(line)) + "\r\n";
    return text;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // The marker keeps a missing file apart from an empty one, so a comparison with expected bytes
    // fails in a telling way.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed assertion leaves only this helper, and the test goes on without the file. The file
    // is closed when the helper returns, so its bytes are written out before the tested code opens
    // it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct ParameterFixture : ::testing::Test {
    // Has to stay the first member: the two paths below are built from it as the members are
    // initialised in order. The folder and all the files in it go with the fixture.
    QTemporaryDir dir;
    QString templates = dir.path() + QStringLiteral("/Null");
    QString company = dir.path() + QStringLiteral("/DEMO");
    TRows rows;
    // Collects the log rows in the order they come. It holds a pointer to the fixture, so it must
    // not outlive it.
    maintenance::TLogLine log = [this](const QString& text, TMark mark) { rows.emplace_back(text, mark); };

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(templates));
        ASSERT_TRUE(QDir().mkpath(company));
    }
    // Both the whole text and the mark have to match, so a right message in the wrong colour is
    // not found.
    bool Logged(const QString& text, TMark mark) const {
        for (const auto& row : rows)
            if (row.first == text && row.second == mark)
                return true;
        return false;
    }
    int Count(TMark mark) const {
        int n = 0;
        for (const auto& row : rows)
            n += row.second == mark;
        return n;
    }
};

// The key with its padding and "=" takes 11 characters, and 189 more make 200.
const QString kLong = QStringLiteral("hosszu    =") + QString(189, QLatin1Char('x'));

TEST_F(ParameterFixture, AMergeKeepsTheCompanysLinesInTheTemplatesOrder) {
    // Each case gives the template, the company's file and the expected result. In the first, "Cég
    // Kft  " loses its trailing spaces, the template's "|a cég neve" does not come over, and the
    // new key uj is added with the template's value. Without a user part or unknown keys the
    // result ends in two empty lines. With unknown keys those two stand before their section and
    // one follows it; a user part comes after the two and keeps its own spacing.
    const struct {
        const char* what;
        QStringList templateLines, target, merged;
    } cases[] = {
        {"the target's value, not the template's comment; a new key from the template",
         {"[Alap]", "nev       =x|a cég neve", "uj        =1"},
         {"[Alap]", "nev       =Cég Kft  "},
         {"[Alap]", "nev       =Cég Kft", "uj        =1", "", ""}},
        {"an unknown key under its own section at the end",
         {"[Alap]", "a         =1"},
         {"[Alap]", "a         =2", "régi      =3"},
         {"[Alap]", "a         =2", "", "", "[Ismeretlen paraméterek]", "régi      =3", ""}},
        {"three empty lines against one give one",
         {"[A]", "x         =1", "", "[B]", "y         =1"},
         {"[A]", "x         =5", "", "", "", "[B]", "y         =6"},
         {"[A]", "x         =5", "", "[B]", "y         =6", "", ""}},
        {"a line of 200 characters kept whole", {"[A]", "hosszu    ="}, {"[A]", kLong}, {"[A]", kLong, "", ""}},
        {"a section closed by [END] taken whole from the target",
         {"[TAX CURRENCY]", "USD", "GBP", "[END]", "[Z]", "z         =1"},
         {"[TAX CURRENCY]", "EUR", "[END]"},
         {"[TAX CURRENCY]", "EUR", "[END]", "[Z]", "z         =1", "", ""}},
        {"the user part stays at the end as it was",
         {"[A]", "a         =1"},
         {"[A]", "a         =2", "[user.JANI] megjegyzés", "a         =9   ", "  egyéb"},
         {"[A]", "a         =2", "", "", "[user.JANI] megjegyzés", "a         =9   ", "  egyéb"}},
        {"a section line ends at its first ]",
         {"[A] sablon", "a         =1"},
         {"[A] cég", "a         =2"},
         {"[A]", "a         =2", "", ""}},
    };
    for (const auto& c : cases) {
        const QString target = company + QStringLiteral("/PARAM.INI");
        // The file and its backup of the previous case are removed, because a backup takes the
        // next free name: with .~0000 still there, this case's would become .~0001.
        QFile::remove(target);
        QFile::remove(target + QStringLiteral(".~0000"));
        Write(templates + QStringLiteral("/PARAM.INI"), DosText(c.templateLines));
        Write(target, DosText(c.target));
        EXPECT_TRUE(maintenance::MergeIniFile(templates + QStringLiteral("/PARAM.INI"), target, log)) << c.what;
        EXPECT_EQ(Read(target), DosText(c.merged)) << c.what;
        // The backup has to be the old file byte for byte, trailing spaces and repeated empty
        // lines included.
        EXPECT_EQ(Read(target + QStringLiteral(".~0000")), DosText(c.target)) << c.what;
    }
    // One green row per merged file, and no red one in any case.
    EXPECT_EQ(Count(TMark::Green), int(std::size(cases)));
    EXPECT_EQ(Count(TMark::Red), 0);
    EXPECT_TRUE(Logged(QStringLiteral("Ismeretlen paraméterek: régi      =3"), TMark::Yellow));
}

TEST_F(ParameterFixture, AnUnknownKeyLandsThereAgainAndEachRunKeepsTheOldFileUnderTheNextFreeName) {
    const QString target = company + QStringLiteral("/ERT.INI");
    Write(templates + QStringLiteral("/ERT.INI"), DosText({"[Alap]", "a         =1"}));
    Write(target, DosText({"[Alap]", "a         =2", "régi      =3"}));
    ASSERT_TRUE(maintenance::MergeIniFile(templates + QStringLiteral("/ERT.INI"), target, log));
    const QByteArray once = Read(target);
    // The second run merges a file that already has the section for unknown keys. régi has to land
    // in it again without the section being doubled, so the result equals that of the first run.
    ASSERT_TRUE(maintenance::MergeIniFile(templates + QStringLiteral("/ERT.INI"), target, log));
    EXPECT_EQ(Read(target), once);
    // The first run saved the original as .~0000, so the second saves its own input, the first
    // result, as .~0001.
    EXPECT_EQ(Read(target + QStringLiteral(".~0001")), once);
    EXPECT_TRUE(Logged(QStringLiteral("Átnvezés: ") + target + QStringLiteral(" -> ") + target +
                           QStringLiteral(".~0001 -OK"),
                       TMark::Blue));
}

TEST_F(ParameterFixture, AMissingTemplateIsRedAndTheTargetStaysAsItWas) {
    const QString target = company + QStringLiteral("/SYSTEM.INI");
    Write(target, DosText({"[A]", "a         =2"}));
    EXPECT_FALSE(maintenance::MergeIniFile(templates + QStringLiteral("/SYSTEM.INI"), target, log));
    EXPECT_EQ(Read(target), DosText({"[A]", "a         =2"}));
    // The missing template is noticed before the target is renamed, so there is no backup either.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".~0000")));
    EXPECT_TRUE(Logged(QStringLiteral("A(z) ") + templates + QStringLiteral("/SYSTEM.INI nem található (2)"), TMark::Red));
    EXPECT_TRUE(Logged(target + QStringLiteral(" - vizsgálat/javítás közben hiba lépett fel! "), TMark::Red));
}

TEST_F(ParameterFixture, AFamilyIsItsBaseAndUpToTwoCharactersFiftyAtMost) {
    Write(templates + QStringLiteral("/PARAM.INI"), DosText({"[A]", "a         =1"}));
    // The name may go on for up to two characters after PARAM, so "05" and "12" belong to the
    // family and the "ETER" of PARAMETER does not. The extension counts as well: INI and TXT are
    // merged, while U01, BAK and FIL are passed over.
    const QStringList merged{"PARAM.INI", "PARAM05.INI", "PARAM12.TXT"};
    const QStringList passed{"PARAM05.U01", "PARAM.BAK", "PARAMETER.INI", "PARAM05.FIL"};
    for (const QString& name : merged + passed)
        Write(company + QLatin1Char('/') + name, DosText({"[A]", "a         =2"}));
    EXPECT_TRUE(maintenance::MergeIniFamily(templates, company, QStringLiteral("PARAM.INI"), log));
    // A merge leaves a .~0000 beside the file, so the backup's presence tells which files were
    // touched.
    for (const QString& name : merged)
        EXPECT_TRUE(QFile::exists(company + QLatin1Char('/') + name + QStringLiteral(".~0000"))) << name.toStdString();
    for (const QString& name : passed)
        EXPECT_FALSE(QFile::exists(company + QLatin1Char('/') + name + QStringLiteral(".~0000"))) << name.toStdString();

    // Sixty files of one family: fifty merged, the other ten named.
    QTemporaryDir many;
    // File 0 is the base PARAM.INI, and files 1 to 59 are PARAM00.INI to PARAM58.INI, numbered in
    // two digits to stay within the family.
    for (int n = 0; n < 60; ++n)
        Write(many.path() + (n == 0 ? QStringLiteral("/PARAM.INI") : QStringLiteral("/PARAM%1.INI").arg(n - 1, 2, 10, QLatin1Char('0'))),
              DosText({"[A]", "a         =2"}));
    // The rows of the first family are dropped, so the counts below belong to this run alone.
    rows.clear();
    EXPECT_TRUE(maintenance::MergeIniFamily(templates, many.path(), QStringLiteral("PARAM.INI"), log));
    EXPECT_EQ(QDir(many.path()).entryList({QStringLiteral("*.~0000")}, QDir::Files).size(), 50);
    EXPECT_EQ(Count(TMark::Yellow), 10);
    EXPECT_EQ(Count(TMark::Green), 50);

    // Without the base file the family is left alone.
    QTemporaryDir none;
    Write(none.path() + QStringLiteral("/PARAM05.INI"), DosText({"[A]"}));
    rows.clear();
    // A family without its base is no failure: the result is true and nothing is logged.
    EXPECT_TRUE(maintenance::MergeIniFamily(templates, none.path(), QStringLiteral("PARAM.INI"), log));
    EXPECT_TRUE(rows.empty());
}

TEST_F(ParameterFixture, MissingParameterFilesComeFromTheTemplates) {
    Write(templates + QStringLiteral("/UJ.INI"), DosText({"[Új]"}));
    // The template's name is in lower case and the company's in upper case. They count as the same
    // file, so the company keeps its own content and no second file appears beside it.
    Write(templates + QStringLiteral("/param.ini"), DosText({"[A]"}));
    Write(company + QStringLiteral("/PARAM.INI"), DosText({"[B]"}));
    EXPECT_TRUE(maintenance::CopyMissingIniFiles(templates, company, log));
    EXPECT_EQ(Read(company + QStringLiteral("/UJ.INI")), DosText({"[Új]"}));
    EXPECT_EQ(Read(company + QStringLiteral("/PARAM.INI")), DosText({"[B]"}));
    EXPECT_FALSE(QFile::exists(company + QStringLiteral("/param.ini")));
    // A missing file gives two rows: yellow for the finding, then green for the copy that mends
    // it.
    EXPECT_TRUE(Logged(company + QStringLiteral("/UJ.INI állomány nem található!"), TMark::Yellow));
    EXPECT_TRUE(Logged(QStringLiteral("copy ") + templates + QStringLiteral("/UJ.INI ") + company +
                           QStringLiteral("/UJ.INI    OK"),
                       TMark::Green));
}

struct CommandFixture : ParameterFixture {
    TempFolder engineFolder;  // the engine's own set-up for the record files
    maintenance::TCommandFolders folders;
    void SetUp() override {
        ParameterFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Program")));
        // The program folder and the root end in a slash and the company's folder does not. The
        // commands in the tests follow this: "%PROGRAM%a.txt" but "%adat%/b.txt".
        folders = {dir.path() + QStringLiteral("/Program/"), company, dir.path() + QLatin1Char('/')};
        // The desktop's trash is kept under XDG_DATA_HOME. Pointing it into the test's folder
        // keeps deleted files out of the user's own trash and lets the test look them up.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + QStringLiteral("/share")));
    }
    // Writes the lines to a command file and loads them back, as a run would get them. Unlike the
    // parameter files, this one is in code page 1250 and not in the DOS one.
    QStringList Commands(const QStringList& lines) {
        const QString file = dir.path() + QStringLiteral("/parancs.txt");
        QByteArray text;
        for (const QString& line : lines)
            text += ToCp1250(line) + "\r\n";
        Write(file, text);
        QStringList loaded;
        EXPECT_TRUE(maintenance::LoadCommandFile(file, loaded, log));
        return loaded;
    }
};

TEST_F(CommandFixture, CommandsWorkOnTheExpandedFoldersAndAnUnknownOneIsLogged) {
    Write(folders.program + QStringLiteral("a.txt"), "a");
    Write(folders.program + QStringLiteral("c.txt"), "c");
    Write(folders.program + QStringLiteral("d.txt"), "d");
    // A real record file is created here, because the commands on .BDT files below are checked
    // through the engine and not as plain files.
    ASSERT_EQ(Create(QFile::encodeName(company + QStringLiteral("/KEPEK.BDT")).toStdString(), FixtureSpec()), 0);
    // The first line is not run as a command: it gives no red row, though no such command exists.
    // Variables are found in either case, as %adat% shows, and the empty line is passed over.
    // %CEG% becomes the company name given to the run, so the last copy makes DEMO.BDT.
    const QStringList lines = Commands({"Frissítés", "copy %PROGRAM%a.txt %adat%/b.txt", "", "md %UGYV%uj/al",
                                        "töröl %PROGRAM%a.txt", "del %PROGRAM%c.txt", "ren %PROGRAM%d.txt e.txt",
                                        "copy %ADAT%/KEPEK.BDT %ADAT%/%CEG%.BDT", "del %ADAT%/KEPEK.BDT"});
    // The unknown command makes the whole run false but does not stop it: the commands after it
    // are still carried out, as the checks on c.txt, d.txt and the record files show.
    EXPECT_FALSE(maintenance::RunCommandFile(lines, QStringLiteral("DEMO"), folders, log));
    EXPECT_EQ(Read(company + QStringLiteral("/b.txt")), "a");
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/uj/al")).isDir());
    // The unknown command named this file, which has to be left in place.
    EXPECT_TRUE(QFile::exists(folders.program + QStringLiteral("a.txt")));
    EXPECT_FALSE(QFile::exists(folders.program + QStringLiteral("c.txt")));
    EXPECT_EQ(Read(dir.path() + QStringLiteral("/share/Trash/files/c.txt")), "c");  // into the trash, not gone
    EXPECT_EQ(Read(folders.program + QStringLiteral("e.txt")), "d");
    EXPECT_TRUE(engine::RecordFileExists(QFile::encodeName(company + QStringLiteral("/DEMO.BDT")).toStdString()));
    EXPECT_FALSE(engine::RecordFileExists(QFile::encodeName(company + QStringLiteral("/KEPEK.BDT")).toStdString()));
    EXPECT_TRUE(Logged(QStringLiteral("***") + dir.path() + QStringLiteral("/parancs.txt DEMO ***"), TMark::Blue));
    EXPECT_TRUE(Logged(QStringLiteral("copy ") + folders.program + QStringLiteral("a.txt ") + company +
                           QStringLiteral("/b.txt"),
                       TMark::Blue));
    EXPECT_TRUE(Logged(QStringLiteral("Ismeretlen parancs: töröl"), TMark::Red));
    EXPECT_EQ(Count(TMark::Red), 1);
}

TEST_F(CommandFixture, APathOutsideTheInstallationOrAMissingSourceFails) {
    QTemporaryDir outside;
    Write(outside.path() + QStringLiteral("/titok.txt"), "titok");
    const QStringList lines =
        Commands({"Kifelé", "copy " + outside.path() + "/titok.txt %PROGRAM%titok.txt",
                  "copy %PROGRAM%titok.txt %UGYV%../kint.txt", "del %PROGRAM%nincs.txt", "md " + outside.path() + "/uj"});
    EXPECT_FALSE(maintenance::RunCommandFile(lines, QString(), folders, log));
    EXPECT_FALSE(QFile::exists(folders.program + QStringLiteral("titok.txt")));
    // The folder must not have been made, which shows that the path is refused before anything is
    // done with it.
    EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/uj")));
    EXPECT_TRUE(Logged(QStringLiteral("Hiba a törlés közben! "), TMark::Red));
    EXPECT_EQ(Count(TMark::Red), 4);

    QStringList none;
    rows.clear();
    // An unreadable command file gives false and leaves the list empty.
    EXPECT_FALSE(maintenance::LoadCommandFile(dir.path() + QStringLiteral("/nincs.txt"), none, log));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(Logged(QStringLiteral("Állomány olvasási hiba: ") + dir.path() + QStringLiteral("/nincs.txt"), TMark::Red));
}

// A menu record as the menu file holds it: item number at 2, type at 5,
// caption at 19, the new mark in the last byte.
std::vector<uint8_t> MenuRecord(int id, uint8_t type, const char* caption, bool marked) {
    // The length depends on the type: 314 bytes for type 1, the menu item, and 454 for the other,
    // its help text.
    std::vector<uint8_t> record(type == 1 ? 314 : 454, 0);
    record[2] = uint8_t(id);
    record[5] = type;
    // The caption field is 40 bytes padded with spaces, and the text is copied over its start. A
    // caption must therefore not be longer than 40 bytes in the DOS code page.
    std::memset(record.data() + 19, ' ', 40);
    const QByteArray dos = Cp1250ToDos(ToCp1250(QString::fromUtf8(caption)));  // menu texts are in the DOS code page
    std::memcpy(record.data() + 19, dos.constData(), size_t(dos.size()));
    record.back() = marked ? 1 : 0;
    return record;
}

struct MenuFixture : ::testing::Test {
    // Has to come before the two paths, which are built from it as the members are initialised.
    TempFolder folder;
    std::string source = folder.path + "/MENUREGI.DAT";
    std::string target = folder.path + "/MENUW.DAT";
    TRows rows;
    QStringList held;

    void SetUp() override {
        // Both files are made from the program's own definition of the menu table, so the engine
        // refuses duplicate keys here as it would in the real file.
        const engine::FileSpec& spec = schema::FindTable("MENUW.DAT")->fileSpec;
        ASSERT_EQ(Create(source, spec), 0);
        ASSERT_EQ(Create(target, spec), 0);
        // Item 10 is new and marked, with a help record of its own. Item 11 is unmarked and must
        // stay behind. Item 12 is marked but already in the target under another caption.
        Insert(source, {MenuRecord(10, 1, "Új lista", true), MenuRecord(10, 2, "", true),
                        MenuRecord(11, 1, "Régi lista", false), MenuRecord(12, 1, "Megvan", true)});
        Insert(target, {MenuRecord(12, 1, "Már itt", false)});
    }
    void Insert(const std::string& path, const std::vector<std::vector<uint8_t>>& records) {
        File file;
        // The file is opened for this call alone, and its handle goes at the end, so the fixture
        // itself does not hold the menu when the merge needs it.
        ASSERT_EQ(file.Open(path), 0);
        for (std::vector<uint8_t> record : records)
            ASSERT_EQ(file.Op(engine::op::kInsert, record, 0), 0);
    }
    long Records(const std::string& path) {
        File file;
        // -1 says that the file could not be opened, which is different from 0 for an empty one.
        if (file.Open(path) != 0)
            return -1;
        std::vector<uint8_t> buffer(16384);
        file.Op(engine::op::kStat, buffer, 0);
        uint32_t records = 0;
        // The engine's statistics hold the number of records as four bytes at offset 6. They are
        // copied out because the offset is not aligned for a 32-bit read.
        std::memcpy(&records, buffer.data() + 6, 4);
        return long(records);
    }
    bool Merge() {
        return maintenance::MergeMenu(
            QFile::decodeName(source.c_str()), QFile::decodeName(target.c_str()),
            [this](const QString& text, TMark mark) { rows.emplace_back(text, mark); },
            [this](const QString& path) { held << path; });
    }
    bool Logged(const QString& text, TMark mark) const {
        for (const auto& row : rows)
            if (row.first == text && row.second == mark)
                return true;
        return false;
    }
};

TEST_F(MenuFixture, TheMarkedItemsComeOverOnceAndAnExistingOneIsNamed) {
    // False although item 10 came over, because item 12 could not be inserted.
    EXPECT_FALSE(Merge());
    // One record was there and two were added: 1 + 2 = 3.
    EXPECT_EQ(Records(target), 3);  // item 10, its help text and the item already there
    EXPECT_TRUE(Logged(QStringLiteral("Új lista OK"), TMark::Blue));
    // Btrieve's status 5 means a duplicate key. The row names the refused item by its caption in
    // the source, and the next one names the existing item by its caption in the target.
    EXPECT_TRUE(Logged(QStringLiteral("Btrieve írás hiba 5 (Megvan 12 menüpont)"), TMark::Red));
    EXPECT_TRUE(Logged(QStringLiteral("Már létező menüpont: Már itt"), TMark::Red));
    EXPECT_TRUE(Logged(QStringLiteral("Menü frissítés közben hiba lépett fel!"), TMark::Red));
    rows.clear();
    EXPECT_FALSE(Merge());  // a second run adds nothing
    EXPECT_EQ(Records(target), 3);
    // After the first run item 10 is in the target as well, so its caption record and its help
    // record are both refused, each with a row of its own.
    EXPECT_TRUE(Logged(QStringLiteral("Btrieve írás hiba 5 (Új lista 10 menüpont)"), TMark::Red));
    EXPECT_TRUE(Logged(QStringLiteral("Btrieve írás hiba 5 (10 menüsúgó)"), TMark::Red));
}

TEST_F(MenuFixture, AMenuAnotherHandleHoldsOrAMissingOneIsLeftAlone) {
    {
        // The braces limit the life of this handle: it holds the target during the merge and is
        // gone before Records() opens the file again.
        File other;
        ASSERT_EQ(other.Open(target), 0);
        EXPECT_FALSE(Merge());
    }
    EXPECT_EQ(held, QStringList{QFile::decodeName(target.c_str())});
    // Still the one record from the set-up, so nothing was written while the file was held.
    EXPECT_EQ(Records(target), 1);
    rows.clear();
    // Now the source is the one that is missing. The target is free again, so the red row can only
    // come from the source.
    ASSERT_EQ(engine::DeleteRecordFile(source), 0);
    EXPECT_FALSE(Merge());
    EXPECT_TRUE(Logged(QFile::decodeName(source.c_str()) + QStringLiteral(" állomány nem található!"), TMark::Red));
}

} // namespace
