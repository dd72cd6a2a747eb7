// The optional libraries load only from the program's plug-in folder.
#include "base/plugins/PluginInterface.h"
#include "base/plugins/PluginLibrary.h"

#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// The folder must end in a separator, because the file name is simply appended.
void PlaceTestPlugin(const QString& folder, const QString& fileName)
{
    QDir().mkpath(folder);
    // QFile::copy does not overwrite, so a file already there has to go first.
    QFile::remove(folder + fileName);
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), folder + fileName));
}

QString Converted(const TPluginLibrary& library, const char* scanned)
{
    const auto convert = library.Resolve<UgyvKorventaConvert>("EANKorventa");
    if (!convert)
        return QStringLiteral("<none>");
    char result[256] = {};
    convert(result, sizeof result, scanned);
    return QString::fromLatin1(result);
}

TEST(PluginLibrary, AnAbsentLibraryIsTheNormalCaseAndResolvesNothing)
{
    TTestInstallation installation;
    // Callers ask by the .dll name, while the file that gets loaded is the .so of the same base
    // name.
    const TPluginLibrary library(QStringLiteral("Korventa.dll"));
    EXPECT_FALSE(library.Loaded());
    EXPECT_TRUE(library.Error().isEmpty()) << "absent is no error";
    EXPECT_EQ(library.Resolve<UgyvKorventaConvert>("EANKorventa"), nullptr);
}

TEST(PluginLibrary, OnlyThePluginFolderOfTheProgramIsLookedIn)
{
    const struct {
        const char* where;
        const char* fileName;
        bool loads;
    } cases[] = {
        {"plugins", "Korventa.so", true},
        {"plugins", "KORVENTA.SO", true},  // the name without regard to case
        {"data", "Korventa.so", false},    // the company data folder
        {"data", "Korventa.dll", false},
        {"program", "Korventa.so", false}, // beside the program, not in its plug-in folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + "/" + c.fileName);
        // A new installation for each case, so a library placed for an earlier one cannot be
        // found.
        TTestInstallation installation;
        const QString where = QString::fromLatin1(c.where);
        const QString folder = where == QStringLiteral("plugins") ? PluginFolder()
                               : where == QStringLiteral("data")  ? installation.CompanyDir()
                                                                  : installation.ProgramDir();
        PlaceTestPlugin(folder, QString::fromLatin1(c.fileName));
        const TPluginLibrary library(QStringLiteral("Korventa.dll"));
        EXPECT_EQ(library.Loaded(), c.loads);
        EXPECT_EQ(Converted(library, "X5990001"), c.loads ? QStringLiteral("5990001") : QStringLiteral("<none>"));
    }
}

TEST(PluginLibrary, AMissingExportIsNullAndABrokenFileIsAnErrorNotACrash)
{
    TTestInstallation installation;
    PlaceTestPlugin(PluginFolder(), QStringLiteral("Dalmesz.so"));
    const TPluginLibrary library(QStringLiteral("Dalmesz.dll"));
    ASSERT_TRUE(library.Loaded());
    // A missing export gives null although the library itself is loaded, so callers must test each
    // pointer.
    EXPECT_EQ(library.Resolve<UgyvDalmesz>("NoSuchExport"), nullptr);
    EXPECT_NE(library.Resolve<UgyvDalmesz>("Dalmesz"), nullptr);

    // The plug-in folder already exists here, made when the first library was placed.
    installation.WriteFile(PluginFolder() + QStringLiteral("Gandroz.so"), QByteArray("not a library"));
    const TPluginLibrary broken(QStringLiteral("Gandroz.dll"));
    EXPECT_FALSE(broken.Loaded());
    // Unlike an absent library, a file that is present but cannot be loaded leaves an error text.
    EXPECT_FALSE(broken.Error().isEmpty());
}

TEST(PluginLibrary, ALibraryOthersCanWriteIsRefusedWithAMessageNamingIt)
{
    const struct {
        const char* id;
        bool loads;
    } cases[] = {
        {"protected", true},
        {"the library", false},  // made writable by the group and others
        {"its folder", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TTestInstallation installation;
        // Has to exist before the library object, whose construction may raise the message box.
        TMessageBoxAnswerer boxes;
        PlaceTestPlugin(PluginFolder(), QStringLiteral("Korventa.so"));
        const QString library = PluginFolder() + QStringLiteral("Korventa.so");
        // Both modes are set explicitly first, so neither the umask nor the copied file's mode
        // decides the outcome. Each refused case then opens up just one of the two with 0777.
        ASSERT_EQ(chmod(QFile::encodeName(library).constData(), 0755), 0);
        ASSERT_EQ(chmod(QFile::encodeName(PluginFolder()).constData(), 0755), 0);
        if (std::string(c.id) == "the library") {
            ASSERT_EQ(chmod(QFile::encodeName(library).constData(), 0777), 0);
        }
        if (std::string(c.id) == "its folder") {
            ASSERT_EQ(chmod(QFile::encodeName(PluginFolder()).constData(), 0777), 0);
        }
        const TPluginLibrary loaded(QStringLiteral("Korventa.dll"));
        EXPECT_EQ(loaded.Loaded(), c.loads);
        EXPECT_EQ(Converted(loaded, "X5990001"), c.loads ? QStringLiteral("5990001") : QStringLiteral("<none>"));
        if (c.loads) {
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        // The refusal is reported once, although Converted has also tried to resolve an export
        // since.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The message names the library's path even when the folder is what others can write.
        EXPECT_TRUE(boxes.LastBox().Text.startsWith(QStringLiteral("A program nem indítja el és nem tölti be: ") + library))
            << boxes.LastBox().Text.toStdString();
        EXPECT_TRUE(boxes.LastBox().Text.contains(QStringLiteral("másnak is írható")));
    }
}

} // namespace
