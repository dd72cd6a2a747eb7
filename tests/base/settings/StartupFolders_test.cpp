#include "base/settings/StartupFolders.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/ll/LlRegistry.h"
#include "base/records/TTopFile.h"
#include "base/settings/RootDirList.h"
#include "platform/RegistryStore.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Key = QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10");

// A machine with a root folder "{R}" (holding "Program" and "Ceg 1") and a
// second root "{R2}"; the program lives in "{T}bin/".
class StartupFoldersTest : public ::testing::Test {
protected:
    StartupFoldersTest()
        : savedSettings_(PrgIni()), savedEnvironment_(StartupEnvironment())
    {
        for (const QString& folder : {Path("{R}Program/"), Path("{R}Ceg 1/"), Path("{R2}"), Path("{T}bin/")})
            QDir().mkpath(folder);
        PrgIni() = TPrgIni();
        TStartupEnvironment& environment = StartupEnvironment();
        environment.ExecutablePath = Path("{T}bin/ugyvitel");
        environment.MachineStoreFile = Path("{T}machine.json");
        environment.Today = QDate(2007, 3, 3);
        environment.Arguments.clear();
        SetRootDirPrompt([this](TRootDirList& list, QString& folder) {
            ++prompts_;
            offered_ = list.Entries();
            if (!answer_)
                return false;
            folder = *answer_;
            list.Confirm(folder, false);
            return true;
        });
    }
    ~StartupFoldersTest() override
    {
        SetRootDirPrompt({});
        PrgIni() = savedSettings_;
        StartupEnvironment() = savedEnvironment_;
    }

    QString Path(QString text) const
    {
        const QString temp = dir_.path() + u'/';
        return text.replace(QStringLiteral("{R2}"), temp + QStringLiteral("Másik Gyökér/"))
            .replace(QStringLiteral("{R}"), temp + QStringLiteral("Gyökér Mappa/"))
            .replace(QStringLiteral("{T}"), temp);
    }
    RegistryStore Machine() const { return RegistryStore(Path("{T}machine.json")); }
    void WriteStartIni(const QStringList& lines) const
    {
        QFile file(Path("{T}bin/ugyvitel.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[START]\r\n").toLatin1());
        for (const QString& line : lines)
            file.write(ToCp1250(line) + "\r\n");
    }

    QTemporaryDir dir_;
    TPrgIni savedSettings_;
    TStartupEnvironment savedEnvironment_;
    std::optional<QString> answer_;
    int prompts_ = 0;
    QStringList offered_;
};

struct FolderCase {
    const char* name;
    QStringList startIni;      // lines of section START; none: no start INI
    const char* machineRoot;   // HKLM RootDir; nullptr: none
    QStringList numbered;      // RootDir1, RootDir2, ...
    QStringList arguments;
    const char* promptAnswer;  // nullptr: the prompt is cancelled
    int prompts;
    const char* root;
    const char* program;
    const char* data;
    const char* year;
    int user;
};

TEST_F(StartupFoldersTest, FolderRules)
{
    const FolderCase cases[] = {
        {"start INI wins when RootDir is missing",
         {"prgdir={R}Program/", "datdir={R}Ceg 1/", "sysdat=2006", "service=igen"}, "{R2}", {}, {"/S:99", "/U:5"},
         nullptr, 0, "{R}", "{R}Program/", "{R}Ceg 1/", "06", 0},
        {"start INI without a program folder is not applied", {"datdir={R}Ceg 1/"}, "{R}", {}, {}, nullptr, 0,
         "{R}", "{R}Program/", "{R}Ceg 1/", "07", 0},
        {"registry root without offered roots: no prompt", {}, "{R}", {}, {}, nullptr, 0, "{R}", "{R}Program/",
         "", "07", 0},
        {"an offered root shows the prompt", {}, "{R}", {"{R2}"}, {}, "{R2}", 1, "{R2}", "{R2}Program/", "", "07", 0},
        {"a cancelled prompt keeps the registry root", {}, "{R}", {"{R2}"}, {}, nullptr, 1, "{R}", "{R}Program/",
         "", "07", 0},
        {"\"/p:\" anywhere suppresses the prompt", {}, "{R}", {"{R2}"}, {"x/p:{R}Program/"}, "{R2}", 0, "{R}",
         "{R}Program/", "", "07", 0},
        {"no registry root: the prompt's folder", {}, nullptr, {}, {}, "{R2}", 1, "{R2}", "{R2}Program/", "", "07", 0},
        {"no registry root, prompt cancelled", {}, nullptr, {}, {}, nullptr, 1, "/", "/Program/", "", "07", 0},
        {"\"/P:\" keeps blanks and case and ends in a slash", {}, "{R}", {}, {"/P:{T}Más Mappa/Prg"}, nullptr, 0,
         "{R}", "{T}Más Mappa/Prg/", "", "07", 0},
        {"\"/D:\" gives the data folder and its parent as root", {}, "{R}", {}, {"/d:{R2}Ceg 1/"}, nullptr, 0,
         "{R2}", "{R}Program/", "{R2}Ceg 1/", "07", 0},
        {"\"/D:\" without the final slash", {}, "{R}", {}, {"/D:{R2}Ceg 1"}, nullptr, 0, "{R2}", "{R}Program/",
         "{R2}Ceg 1/", "07", 0},
        {"\"/S:\" one digit", {}, "{R}", {}, {"/S:7"}, nullptr, 0, "{R}", "{R}Program/", "", "7", 0},
        {"\"/S:\" four digits", {}, "{R}", {}, {"/S:2024"}, nullptr, 0, "{R}", "{R}Program/", "", "24", 0},
        {"\"/U:\" the user number", {}, "{R}", {}, {"/U:12"}, nullptr, 0, "{R}", "{R}Program/", "", "07", 12},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrgIni() = TPrgIni();
        prompts_ = 0;
        QFile::remove(Path("{T}bin/ugyvitel.ini"));
        QFile::remove(Path("{T}machine.json"));
        if (!c.startIni.isEmpty()) {
            QStringList lines;
            for (const QString& line : c.startIni)
                lines << Path(line);
            WriteStartIni(lines);
        }
        RegistryStore machine = Machine();
        if (c.machineRoot)
            machine.WriteString(Key, QStringLiteral("RootDir"), Path(QString::fromUtf8(c.machineRoot)));
        for (int n = 0; n < c.numbered.size(); ++n)
            machine.WriteString(Key, QStringLiteral("RootDir%1").arg(n + 1), Path(c.numbered[n]));
        StartupEnvironment().Arguments.clear();
        for (const QString& argument : c.arguments)
            StartupEnvironment().Arguments << Path(argument);
        answer_ = c.promptAnswer ? std::optional(Path(QString::fromUtf8(c.promptAnswer))) : std::nullopt;

        LocateFolders();

        const TPrgIni& settings = PrgIni();
        EXPECT_EQ(prompts_, c.prompts);
        EXPECT_EQ(settings.RootDir, Path(QString::fromUtf8(c.root)));
        EXPECT_EQ(settings.ProgramDir, Path(QString::fromUtf8(c.program)));
        EXPECT_EQ(settings.DataDir, Path(QString::fromUtf8(c.data)));
        EXPECT_EQ(settings.YearText, QString::fromUtf8(c.year));
        EXPECT_EQ(settings.UserNumber, c.user);
    }
}

TEST_F(StartupFoldersTest, StartIniSwitchesServiceModeAndSkipsTheSwitches)
{
    WriteStartIni({Path("prgdir={R}Program"), "sysdat=06", "service=igen"});
    StartupEnvironment().Arguments = {QStringLiteral("/S:99")};
    LlRegistryKey() = QStringLiteral("SOFTWARE\\Borvika\\llRegistry");
    LocateFolders();
    EXPECT_EQ(LlRegistryKey(), UserRegKey) << "the library's placements beside the program's";
    EXPECT_TRUE(PrgIni().ServiceMode);
    EXPECT_EQ(PrgIni().RootDir, Path("{R}"));
    EXPECT_EQ(PrgIni().YearText, QStringLiteral("06"));
}

TEST_F(StartupFoldersTest, ALaterCallKeepsTheFolders)
{
    Machine().WriteString(Key, QStringLiteral("RootDir"), Path("{R}"));
    LocateFolders();
    PrgIni().DataDir = Path("{R}Ceg 1/");
    PrgIni().YearText = QStringLiteral("05");
    Machine().WriteString(Key, QStringLiteral("RootDir"), Path("{R2}"));
    LocateFolders();
    EXPECT_EQ(PrgIni().RootDir, Path("{R}"));
    EXPECT_EQ(PrgIni().ProgramDir, Path("{R}Program/"));
    EXPECT_EQ(PrgIni().DataDir, Path("{R}Ceg 1/"));
    EXPECT_EQ(PrgIni().YearText, QStringLiteral("05"));
}

TEST_F(StartupFoldersTest, TheRecordFilesOwnerNameIsTheInstallationsSetting)
{
    Machine().WriteString(Key, QStringLiteral("RootDir"), Path("{R}"));
    for (const char* setting : std::initializer_list<const char*>{"HAZIPENZ", "", nullptr}) {
        SCOPED_TRACE(setting ? setting : "none");
        if (setting)
            Machine().WriteString(Key, QStringLiteral("OwnerName"), QString::fromLatin1(setting));
        else
            Machine().DeleteValue(Key, QStringLiteral("OwnerName"));
        RecordOwnerName() = QStringLiteral("MASIK");
        LocateFolders();
        EXPECT_EQ(RecordOwnerName(), setting && *setting ? QString::fromLatin1(setting) : QStringLiteral("UGYVITEL"));
    }
}

TEST_F(StartupFoldersTest, TheDefaultPromptAsksThroughTheStandardFolderChoice)
{
    SetRootDirPrompt({});
    TMessageBoxAnswerer answerer;
    answerer.AnswerFolder(Path("{R2}"));
    LocateFolders();
    EXPECT_EQ(PrgIni().RootDir, Path("{R2}"));
    EXPECT_EQ(Machine().ReadString(Key, QStringLiteral("RootDir")).value_or(QString()), Path("{R2}"));
}

TEST_F(StartupFoldersTest, TheRootListOffersStoredRootsAndRemovesThem)
{
    RegistryStore machine = Machine();
    machine.WriteString(Key, QStringLiteral("RootDir1"), Path("{R}"));
    machine.WriteString(Key, QStringLiteral("RootDir2"), Path("{R2}"));
    TRootDirList list(Path("{T}machine.json"));
    EXPECT_EQ(list.Entries(), (QStringList{TRootDirList::CustomEntry(), Path("{R}"), Path("{R2}")}));

    list.Confirm(Path("{T}bin/"), true);
    EXPECT_EQ(Machine().ReadString(Key, QStringLiteral("RootDir3")).value_or(QString()), Path("{T}bin/"));
    EXPECT_EQ(list.StoredRoot(), Path("{T}bin/"));

    list.Remove(1);
    EXPECT_EQ(list.Entries(), (QStringList{TRootDirList::CustomEntry(), Path("{R2}"), Path("{T}bin/")}));
    EXPECT_EQ(Machine().ReadString(Key, QStringLiteral("RootDir1")).value_or(QString()), Path("{R2}"));
    EXPECT_FALSE(Machine().ReadString(Key, QStringLiteral("RootDir3")).has_value());
}

TEST(StartupYears, SwitchYearsAndCenturies)
{
    const std::pair<const char*, const char*> years[] = {
        {"7", "7"}, {"07", "07"}, {"79", "79"}, {"80", "80"}, {"1980", "80"}, {"2079", "79"}, {"2007", "07"}};
    for (const auto& [value, year] : years)
        EXPECT_EQ(YearOfSwitch(QString::fromLatin1(value)), QString::fromLatin1(year)) << value;
    for (const char* bad : {"1975", "2080", "x7", "", "123", "-1"})
        EXPECT_THROW(YearOfSwitch(QString::fromLatin1(bad)), EBorvikaException) << bad;

    const TPrgIni saved = PrgIni();
    const std::tuple<const char*, int, const char*> centuries[] = {
        {"79", 2079, "20"}, {"80", 1980, "19"}, {"00", 2000, "20"}, {"99", 1999, "19"}};
    for (const auto& [text, year, century] : centuries) {
        PrgIni().YearText = QString::fromLatin1(text);
        EXPECT_EQ(PrgIni().Year(), year) << text;
        EXPECT_EQ(PrgIni().CenturyText(), QString::fromLatin1(century)) << text;
    }
    PrgIni() = saved;
}

TEST(StartupYears, ABadYearSwitchRaises)
{
    EXPECT_THROW(ParseStartSwitches({QStringLiteral("/S:1975")}), EBorvikaException);
    EXPECT_THROW(ParseStartSwitches({QStringLiteral("/s:ab")}), EBorvikaException);
}

TEST(StartupSwitches, CompanyFolderNameAndCompanySwitch)
{
    const TPrgIni saved = PrgIni();
    for (const char* folder : {"/x/Ceg01/", "/x/Ceg01", "C:\\X\\ceg01\\"}) {
        PrgIni().DataDir = QString::fromLatin1(folder);
        EXPECT_EQ(PrgIni().CompanyFolderName(), QStringLiteral("CEG01")) << folder;
    }
    PrgIni() = saved;
    EXPECT_EQ(CompanySwitch({QStringLiteral("/c:Ceg 1"), QStringLiteral("/S:07")}), QStringLiteral("Ceg 1"));
    EXPECT_EQ(CompanySwitch({QStringLiteral("/S:07"), QStringLiteral("/c:X")}), QString());
}

} // namespace
