// kova.ini: the defaults of a fresh installation, the keys a saved file
// holds and how they are written, what a partial or odd file leaves, and a
// round trip of every field.
#include "tests/tools/kova/common/KovaComFixture.h"

#include "base/core/CodePage.h"
#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/common/KovaSettingsFile.h"
#include "tools/kova/data/KovaSettings.h"

#include <QFile>

using kova::common::TKovaCom;
using kova::common::TKovaIniFile;
using kova::data::TKovaSettings;

namespace {

// The position is the status number and so the index in StatusStyles: "Lezárt" is 2 and
// "Megoldott" is 3. A key in the file is a status name followed by a style part, such as
// "LezártDolt", which makes 6 * 5 = 30 keys.
const QStringList kStatusNames{"Aktív", "Törölt", "Lezárt", "Megoldott", "Újraaktivált", "Újranyitott"};
const QStringList kStyleParts{"Felkover", "Dolt", "Alahuzott", "Athuzott", "BetuSzin"};

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every field changed from its default.
TKovaSettings ChangedSettings()
{
    TKovaSettings s;
    s.Lathatosag = false;
    s.IdorendiMegjelenites = true;
    s.AlapertelmezettTeruletek = "/adat/teruletek.area";
    s.DBServer = "szerver1";
    s.AdatForras = "KOVA";
    s.ProgramForras = "UGYV";
    s.MagasCsoportok = false;
    s.Bekezdes = false;
    s.VizszintesVonalak = false;
    s.FuggolegesVonalak = true;
    s.FolytonosVoanalak = false;
    s.Vonalszin = QColor(1, 2, 3);
    s.Hatterszin = QColor(250, 240, 230);
    s.Hottrack = true;
    s.UzenetEllenorzes = false;
    s.EllenorzesiIdo = 15;
    s.LevelezoSzerver = "mail.example.test";
    s.SMTPPort = "587";
    s.Postafiok = "kova";
    s.Timeout = 30;
    s.LevelSablon = "/sablon/level.htm";
    s.MunkalapSablon = "/sablon/munkalap.docx";
    s.MezoFelelos = "ABC";
    s.KuldesTulajdonosnak = false;
    s.KuldesFelelosnek = false;
    s.KuldesUzenetfelvetelkor = false;
    // The six statuses get six different sets of flags: 0 is bold and italic, 1 struck out, 2
    // bold, 3 italic, 4 bold and underlined, 5 has none. The red part of the colour differs too,
    // from 0 to 200, so styles mixed up between two statuses would be noticed.
    for (size_t status = 0; status < s.StatusStyles.size(); ++status) {
        s.StatusStyles[status].Felkover = status % 2 == 0;
        s.StatusStyles[status].Dolt = status % 3 == 0;
        s.StatusStyles[status].Alahuzott = status == 4;
        s.StatusStyles[status].Athuzott = status == 1;
        s.StatusStyles[status].BetuSzin = QColor(int(status) * 40, 10, 200);
    }
    s.LejartHataridoSzin = QColor(0, 128, 255);
    s.AlapBetuTipus = "Tahoma";
    s.AlapBetuMeret = 11;
    s.KapcsoltFileMappa = "/adat/kepek";
    s.SurgetoSzoveg = "Kérem, sürgősen!";
    s.Targyak = "Hívás;Levél;Bejárás";
    return s;
}

// Compares field by field, so a failure names the setting. A new field has to be added here and in
// ChangedSettings(), or the round trip would not notice its loss.
void ExpectSameSettings(const TKovaSettings& a, const TKovaSettings& b)
{
    EXPECT_EQ(a.Lathatosag, b.Lathatosag);
    EXPECT_EQ(a.IdorendiMegjelenites, b.IdorendiMegjelenites);
    EXPECT_EQ(a.AlapertelmezettTeruletek, b.AlapertelmezettTeruletek);
    EXPECT_EQ(a.DBServer, b.DBServer);
    EXPECT_EQ(a.AdatForras, b.AdatForras);
    EXPECT_EQ(a.ProgramForras, b.ProgramForras);
    EXPECT_EQ(a.MagasCsoportok, b.MagasCsoportok);
    EXPECT_EQ(a.Bekezdes, b.Bekezdes);
    EXPECT_EQ(a.VizszintesVonalak, b.VizszintesVonalak);
    EXPECT_EQ(a.FuggolegesVonalak, b.FuggolegesVonalak);
    EXPECT_EQ(a.FolytonosVoanalak, b.FolytonosVoanalak);
    EXPECT_EQ(a.Vonalszin, b.Vonalszin);
    EXPECT_EQ(a.Hatterszin, b.Hatterszin);
    EXPECT_EQ(a.Hottrack, b.Hottrack);
    EXPECT_EQ(a.UzenetEllenorzes, b.UzenetEllenorzes);
    EXPECT_EQ(a.EllenorzesiIdo, b.EllenorzesiIdo);
    EXPECT_EQ(a.LevelezoSzerver, b.LevelezoSzerver);
    EXPECT_EQ(a.SMTPPort, b.SMTPPort);
    EXPECT_EQ(a.Postafiok, b.Postafiok);
    EXPECT_EQ(a.Timeout, b.Timeout);
    EXPECT_EQ(a.LevelSablon, b.LevelSablon);
    EXPECT_EQ(a.MunkalapSablon, b.MunkalapSablon);
    EXPECT_EQ(a.MezoFelelos, b.MezoFelelos);
    EXPECT_EQ(a.KuldesTulajdonosnak, b.KuldesTulajdonosnak);
    EXPECT_EQ(a.KuldesFelelosnek, b.KuldesFelelosnek);
    EXPECT_EQ(a.KuldesUzenetfelvetelkor, b.KuldesUzenetfelvetelkor);
    for (size_t status = 0; status < a.StatusStyles.size(); ++status) {
        SCOPED_TRACE(status);
        EXPECT_EQ(a.StatusStyles[status].Felkover, b.StatusStyles[status].Felkover);
        EXPECT_EQ(a.StatusStyles[status].Dolt, b.StatusStyles[status].Dolt);
        EXPECT_EQ(a.StatusStyles[status].Alahuzott, b.StatusStyles[status].Alahuzott);
        EXPECT_EQ(a.StatusStyles[status].Athuzott, b.StatusStyles[status].Athuzott);
        EXPECT_EQ(a.StatusStyles[status].BetuSzin, b.StatusStyles[status].BetuSzin);
    }
    EXPECT_EQ(a.LejartHataridoSzin, b.LejartHataridoSzin);
    EXPECT_EQ(a.AlapBetuTipus, b.AlapBetuTipus);
    EXPECT_EQ(a.AlapBetuMeret, b.AlapBetuMeret);
    EXPECT_EQ(a.KapcsoltFileMappa, b.KapcsoltFileMappa);
    EXPECT_EQ(a.SurgetoSzoveg, b.SurgetoSzoveg);
    EXPECT_EQ(a.Targyak, b.Targyak);
}

} // namespace

using KovaSettingsTest = KovaComTest;

TEST_F(KovaSettingsTest, AFreshInstallationHasTheDefaultsAndASaveWritesEveryKey)
{
    EXPECT_EQ(TKovaCom::GetSettingsFileName(), installation_.ProgramDir() + "kova.ini");
    // Without a file the values can only be the built-in defaults. The test stops here if one
    // exists, since the comparison below would then prove nothing.
    ASSERT_FALSE(QFile::exists(TKovaCom::GetSettingsFileName()));
    ExpectSameSettings(com_->DM().Settings, TKovaSettings{});

    com_->SaveSettings();
    // This reads the saved file anew from the disk, independently of the settings held in memory.
    const TKovaIniFile file(TKovaCom::GetSettingsFileName());
    EXPECT_EQ(file.SectionNames(), QStringList({"Altalanos", "Egyeb", "Megjelenites", "Ertesites"}));
    // Samples given as the file holds them: truth values as 1 and 0, numbers in decimal and texts
    // as they are.
    const std::pair<const char*, const char*> written[] = {
        {"Altalanos", "Lathatosag=1"},   {"Egyeb", "IdorendiMegjelenites=0"},
        {"Egyeb", "EllenorzesiIdo=5"},   {"Altalanos", "SMTPPort=smtp"},
        {"Megjelenites", "FolytonosVoanalak=1"},
        // Pure red as the file holds colours: red in the lowest byte.
        {"Megjelenites", "LejartHataridoSzin=255"},
        {"Ertesites", "KuldesUzenetfelvetelkor=1"}, {"Megjelenites", "SurgetoSzoveg=Sürgetés"},
    };
    for (const auto& [section, line] : written) {
        // The line is split at its first "=" only, so a value could itself contain that character.
        const QString text = QString::fromUtf8(line);
        const QString key = text.section(u'=', 0, 0);
        EXPECT_EQ(file.Value(section, key), text.section(u'=', 1)) << line;
    }
    for (const QString& status : kStatusNames) {
        for (const QString& part : kStyleParts)
            EXPECT_TRUE(file.Value("Megjelenites", status + part).has_value()) << (status + part).toStdString();
        EXPECT_EQ(file.Value("Megjelenites", status + "Felkover"), "0");
    }
    // Forty-four keys in all, 30 of them for the styles of the six statuses. A key added to this
    // section changes the number here.
    EXPECT_EQ(file.KeyNames("Megjelenites").size(), 8 + 30 + 6);
    // The file is in the suite's code page.
    EXPECT_TRUE(FileBytes(TKovaCom::GetSettingsFileName()).contains(ToCp1250(u"ÚjranyitottBetuSzin=")));
}

TEST_F(KovaSettingsTest, APartialFileSetsItsKeysAndLeavesTheOthersAtTheirValues)
{
    // One value beyond 255 characters for a field that is cut at that length, and a longer one for
    // the field that is not.
    const QString longPath(300, u'x');
    const QString longSubjects(400, u'y');
    // Written as someone might leave it after editing by hand: a comment line, names in lower
    // case, a space before a number, a word where a number belongs and a key the program does not
    // know. The section "Ertesites" is missing altogether.
    WriteProgramFile("kova.ini", "; kézzel írt\r\n"
                                 "[altalanos]\r\n"
                                 "lathatosag=0\r\n"
                                 "DBServer=masik-szerver\r\n"
                                 "Timeout=abc\r\n"
                                 "LevelSablon=" + longPath + "\r\n"
                                 "[Egyeb]\r\n"
                                 "IdorendiMegjelenites=1\r\n"
                                 "EllenorzesiIdo= 12\r\n"
                                 "[Megjelenites]\r\n"
                                 "LezártDolt=1\r\n"
                                 "MegoldottBetuSzin=16711680\r\n"
                                 "Hatterszin=-16777211\r\n"
                                 "Targyak=" + longSubjects + "\r\n"
                                 "SajatKulcs=marad\r\n");
    TKovaSettings& settings = com_->DM().Settings;
    // A fresh object to compare with, so the checks for untouched keys do not repeat the default
    // values.
    const TKovaSettings defaults;
    com_->LoadSettings();

    EXPECT_FALSE(settings.Lathatosag);  // section and key names regardless of case
    EXPECT_EQ(settings.DBServer, "masik-szerver");
    EXPECT_EQ(settings.Timeout, defaults.Timeout);  // no number
    EXPECT_EQ(settings.LevelSablon, QString(255, u'x'));
    EXPECT_TRUE(settings.IdorendiMegjelenites);
    // The space before the number in the file does no harm.
    EXPECT_EQ(settings.EllenorzesiIdo, 12);
    EXPECT_TRUE(settings.StatusStyles[2].Dolt);
    // Setting one part of a status style leaves its other parts alone.
    EXPECT_FALSE(settings.StatusStyles[2].Felkover);
    // The number is 0xFF0000. With red in the lowest byte, as the file stores colours, the highest
    // of the three bytes is blue, so the result is pure blue and not red.
    EXPECT_EQ(settings.StatusStyles[3].BetuSzin, QColor(0, 0, 255));
    EXPECT_EQ(settings.Hatterszin, defaults.Hatterszin);  // a colour of the desktop's scheme
    EXPECT_EQ(settings.Targyak, longSubjects);  // unlimited
    EXPECT_EQ(settings.SMTPPort, defaults.SMTPPort);
    EXPECT_EQ(settings.LejartHataridoSzin, defaults.LejartHataridoSzin);
    EXPECT_TRUE(settings.KuldesFelelosnek);

    // Saving rewrites the known keys in the existing file and does not start an empty one, so the
    // unknown key has to survive.
    com_->SaveSettings();
    const TKovaIniFile file(TKovaCom::GetSettingsFileName());
    EXPECT_EQ(file.Value("Megjelenites", "SajatKulcs"), "marad");
    EXPECT_EQ(file.Value("Altalanos", "DBServer"), "masik-szerver");
    // The hand-written file had this section and key in lower case, and they are found under their
    // usual spelling.
    EXPECT_EQ(file.Value("Altalanos", "Lathatosag"), "0");
    EXPECT_EQ(file.Value("Egyeb", "IdorendiMegjelenites"), "1");
}

TEST_F(KovaSettingsTest, EveryFieldComesBackFromTheFileAndTheDataSourcesChooseNoStore)
{
    // All the settings are replaced at once, so a field that is not saved or not loaded comes back
    // as its default and fails the comparison.
    com_->DM().Settings = ChangedSettings();
    com_->SaveSettings();

    kova::common::TKovaCom reader;  // loads the file as the program's start does
    // The comparison is with a newly built set and not with the one in memory, so a change made to
    // that one while saving would be noticed as well.
    ExpectSameSettings(reader.DM().Settings, ChangedSettings());

    // DBServer, AdatForras and ProgramForras name another server: the
    // installation's own store is connected all the same.
    reader.SetSession(1, "07", true);
    EXPECT_TRUE(reader.DM().IsConnected());
}

TEST_F(KovaSettingsTest, ALineBreakInAValueIsRefusedAndTheFileKept)
{
    // The first save puts a good file in place, whose bytes are then compared after the refused
    // one.
    com_->SaveSettings();
    const QByteArray before = FileBytes(TKovaCom::GetSettingsFileName());
    com_->DM().Settings.SurgetoSzoveg = "két\nsor";
    // In an ini file a line break ends the value, so "sor" would become a line of its own and the
    // text would come back shortened. The refusal has to come before the file is touched: its
    // bytes stay the same.
    EXPECT_THROW(com_->SaveSettings(), kova::data::EKovaException);
    EXPECT_EQ(FileBytes(TKovaCom::GetSettingsFileName()), before);
}
