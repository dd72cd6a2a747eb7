/*
 * Loads and saves the settings record through a single walk over its fields. VisitSettings names
 * each field's section and key and passes the field by reference to a visitor; the reader
 * overwrites it from the file, the writer stores it there. A new field therefore needs one more
 * call in the walk, and both directions follow. Loading takes the record's present values as
 * defaults, and saving walks a copy and finishes with Save.
 */
#include "tools/kova/common/KovaSettingsFile.h"

#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/data/KovaSettings.h"

#include <QColor>

#include <functional>

namespace kova::common {

namespace {

using data::TKovaSettings;
using data::TKovaStatusStyle;

// Section and key names are the stored format. If one is respelled, values saved under the old
// name are no longer found and the field keeps its default.
const QString kSettingsGeneral = QStringLiteral("Altalanos");
const QString kSettingsOther = QStringLiteral("Egyeb");
const QString kSettingsDisplay = QStringLiteral("Megjelenites");
const QString kSettingsNotify = QStringLiteral("Ertesites");

constexpr int kSettingsShortString = 255;

// Red goes into the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023. Alpha is
// not stored.
int SettingsColourValue(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// Walks the record's fields in the file's order; the reader and the writer
// are the two visitors, so their orders cannot part.
class TSettingsVisitor {
public:
    virtual ~TSettingsVisitor() = default;
    // The value is a non-const reference in each method because the reader assigns to it; the
    // writer only reads it.
    virtual void Bool(const QString& section, const QString& key, bool& value) = 0;
    virtual void Integer(const QString& section, const QString& key, int& value) = 0;
    virtual void Colour(const QString& section, const QString& key, QColor& value) = 0;
    virtual void String(const QString& section, const QString& key, QString& value, bool unlimited) = 0;
};

void VisitSettings(TKovaSettings& s, TSettingsVisitor& v)
{
    v.Bool(kSettingsGeneral, QStringLiteral("Lathatosag"), s.Lathatosag);
    v.Bool(kSettingsOther, QStringLiteral("IdorendiMegjelenites"), s.IdorendiMegjelenites);
    v.String(kSettingsOther, QStringLiteral("AlapertelmezettTeruletek"), s.AlapertelmezettTeruletek, false);
    v.String(kSettingsGeneral, QStringLiteral("DBServer"), s.DBServer, false);
    v.String(kSettingsGeneral, QStringLiteral("AdatForras"), s.AdatForras, false);
    v.String(kSettingsGeneral, QStringLiteral("ProgramForras"), s.ProgramForras, false);
    v.Bool(kSettingsDisplay, QStringLiteral("MagasCsoportok"), s.MagasCsoportok);
    v.Bool(kSettingsDisplay, QStringLiteral("Bekezdes"), s.Bekezdes);
    v.Bool(kSettingsDisplay, QStringLiteral("VizszintesVonalak"), s.VizszintesVonalak);
    v.Bool(kSettingsDisplay, QStringLiteral("FuggolegesVonalak"), s.FuggolegesVonalak);
    v.Bool(kSettingsDisplay, QStringLiteral("FolytonosVoanalak"), s.FolytonosVoanalak);
    v.Colour(kSettingsDisplay, QStringLiteral("Vonalszin"), s.Vonalszin);
    v.Colour(kSettingsDisplay, QStringLiteral("Hatterszin"), s.Hatterszin);
    v.Bool(kSettingsDisplay, QStringLiteral("Hottrack"), s.Hottrack);
    v.Bool(kSettingsOther, QStringLiteral("UzenetEllenorzes"), s.UzenetEllenorzes);
    v.Integer(kSettingsOther, QStringLiteral("EllenorzesiIdo"), s.EllenorzesiIdo);
    v.String(kSettingsGeneral, QStringLiteral("LevelezoSzerver"), s.LevelezoSzerver, false);
    v.String(kSettingsGeneral, QStringLiteral("SMTPPort"), s.SMTPPort, false);
    v.String(kSettingsGeneral, QStringLiteral("Postafiok"), s.Postafiok, false);
    v.Integer(kSettingsGeneral, QStringLiteral("Timeout"), s.Timeout);
    v.String(kSettingsGeneral, QStringLiteral("LevelSablon"), s.LevelSablon, false);
    // This and Targyak are the two strings read without the length limit.
    v.String(kSettingsGeneral, QStringLiteral("MunkalapSablon"), s.MunkalapSablon, true);
    v.String(kSettingsOther, QStringLiteral("MezoFelelos"), s.MezoFelelos, false);
    v.Bool(kSettingsNotify, QStringLiteral("KuldesTulajdonosnak"), s.KuldesTulajdonosnak);
    v.Bool(kSettingsNotify, QStringLiteral("KuldesFelelosnek"), s.KuldesFelelosnek);
    v.Bool(kSettingsNotify, QStringLiteral("KuldesUzenetfelvetelkor"), s.KuldesUzenetfelvetelkor);
    v.String(kSettingsNotify, QStringLiteral("Felado"), s.Felado, false);
    // The status number picks both the style and the text its keys begin with. Changing a status
    // text thus also changes its keys, and styles saved under the old text are no longer read. The
    // texts must differ from one another, or two statuses would share their keys.
    for (int status = 0; status < int(s.StatusStyles.size()); ++status) {
        TKovaStatusStyle& style = s.StatusStyles[size_t(status)];
        // The six styles' keys start with the status text.
        const QString name = ReportStatusText(status);
        v.Bool(kSettingsDisplay, name + QStringLiteral("Felkover"), style.Felkover);
        v.Bool(kSettingsDisplay, name + QStringLiteral("Dolt"), style.Dolt);
        v.Bool(kSettingsDisplay, name + QStringLiteral("Alahuzott"), style.Alahuzott);
        v.Bool(kSettingsDisplay, name + QStringLiteral("Athuzott"), style.Athuzott);
        v.Colour(kSettingsDisplay, name + QStringLiteral("BetuSzin"), style.BetuSzin);
    }
    v.Colour(kSettingsDisplay, QStringLiteral("LejartHataridoSzin"), s.LejartHataridoSzin);
    v.String(kSettingsDisplay, QStringLiteral("AlapBetuTipus"), s.AlapBetuTipus, false);
    v.Integer(kSettingsDisplay, QStringLiteral("AlapBetuMeret"), s.AlapBetuMeret);
    v.String(kSettingsDisplay, QStringLiteral("KapcsoltFileMappa"), s.KapcsoltFileMappa, false);
    v.String(kSettingsDisplay, QStringLiteral("SurgetoSzoveg"), s.SurgetoSzoveg, false);
    v.String(kSettingsDisplay, QStringLiteral("Targyak"), s.Targyak, true);
}

class TSettingsReader : public TSettingsVisitor {
public:
    explicit TSettingsReader(const TKovaIniFile& file) : file_(file) {}
    void Bool(const QString& section, const QString& key, bool& value) override
    {
        // The present value serves as the default, so a missing key leaves the field as it was.
        value = file_.ReadBool(section, key, value);
    }
    void Integer(const QString& section, const QString& key, int& value) override
    {
        value = file_.ReadInteger(section, key, value);
    }
    void Colour(const QString& section, const QString& key, QColor& value) override
    {
        // A negative value names a colour of the desktop's scheme: the
        // field's own (the palette's) stands for it.
        const int stored = file_.ReadInteger(section, key, -1);
        if (stored >= 0 && stored <= 0xffffff)
            value = QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
    }
    void String(const QString& section, const QString& key, QString& value, bool unlimited) override
    {
        value = file_.ReadString(section, key, value);
        // A text of 300 characters keeps its first 255; a shorter one is unchanged.
        if (!unlimited)
            value.truncate(kSettingsShortString);
    }

private:
    // Held by reference, so the file object must outlive the visitor; the load and save functions
    // declare it first for that reason.
    const TKovaIniFile& file_;
};

class TSettingsWriter : public TSettingsVisitor {
public:
    explicit TSettingsWriter(TKovaIniFile& file) : file_(file) {}
    void Bool(const QString& section, const QString& key, bool& value) override
    {
        file_.WriteBool(section, key, value);
    }
    void Integer(const QString& section, const QString& key, int& value) override
    {
        file_.WriteInteger(section, key, value);
    }
    void Colour(const QString& section, const QString& key, QColor& value) override
    {
        file_.WriteInteger(section, key, SettingsColourValue(value));
    }
    // The limit flag is unnamed because it counts only when reading: the writer passes the text on
    // at its full length.
    void String(const QString& section, const QString& key, QString& value, bool) override
    {
        file_.WriteString(section, key, value);
    }

private:
    TKovaIniFile& file_;
};

} // namespace

void LoadSettingsFile(const QString& fileName, TKovaSettings& settings)
{
    const TKovaIniFile file(fileName);
    TSettingsReader reader(file);
    // Fields are replaced in place one after the other, so the caller should hand in a record
    // already filled with the defaults it wants.
    VisitSettings(settings, reader);
}

void SaveSettingsFile(const QString& fileName, const TKovaSettings& settings)
{
    TKovaIniFile file(fileName);
    TSettingsWriter writer(file);
    // The shared walk takes a changeable record, so a copy stands in for the const one.
    TKovaSettings written = settings;
    VisitSettings(written, writer);
    // Comes after the walk, so it covers all the fields; if the walk throws, Save is not reached.
    file.Save();
}

} // namespace kova::common
