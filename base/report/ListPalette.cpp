/*
 * Holds the one list palette of the process and overlays it with the values of a parameter file.
 * LoadListPalette first makes sure the file exists, then loads it into the shared ParamTable, and
 * only then reads key by key through TPaletteValues. Each read writes directly into the palette
 * object, so loading again changes just the values whose keys are found. ParamTable still holds
 * the palette's table afterwards.
 */
#include "base/report/ListPalette.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamTable.h"

#include <QFile>

namespace {

constexpr int kNameLength = 35;

// Reads from the parameter table that the palette file was loaded into;
// each leaves the value as it was when the key is missing or does not read.
struct TPaletteValues {
    void ReadShortString(const QString& key, QString& value, int maxLength) const
    {
        // The value arrives as a length byte followed by the characters: "Arial" gives 5 in
        // buffer[0] and the text from buffer[1]. The buffer has room for kNameLength characters,
        // so maxLength must not be larger.
        char buffer[kNameLength + 1] = {};
        if (ParamValue(key, buffer, 's', maxLength + 1))
            value = FromCp1250(QByteArrayView(buffer + 1, static_cast<uint8_t>(buffer[0])));
    }
    void ReadInt32(const QString& key, int32_t& value) const
    {
        int32_t read = 0;
        if (ParamValue(key, &read, 'l', 4))
            value = read;
    }
    void ReadInt(const QString& key, int& value) const
    {
        // Starting from the current value lets a missing key write the same number back.
        int32_t read = value;
        ReadInt32(key, read);
        value = read;
    }
    void ReadByte(const QString& key, uint8_t& value) const
    {
        uint8_t read = 0;
        if (ParamValue(key, &read, 'b', 1))
            value = read;
    }
};

// The letter is the first character of all four keys: 'I' reads IFontName, IFontSize, IFontColor
// and IBackColor.
void ReadBand(const TPaletteValues& table, QChar letter, TListBandStyle& band)
{
    table.ReadShortString(letter + QStringLiteral("FontName"), band.FontName, kNameLength);
    table.ReadInt(letter + QStringLiteral("FontSize"), band.FontSize);
    table.ReadInt32(letter + QStringLiteral("FontColor"), band.FontColor);
    table.ReadInt32(letter + QStringLiteral("BackColor"), band.BackColor);
}

} // namespace

TListPalette& ListPalette()
{
    // Built with the defaults of TListPalette on the first call; every later call returns the same
    // object.
    static TListPalette palette;
    return palette;
}

void LoadListPalette()
{
    // Without a palette file the built-in palette stays.
    const QString name = QStringLiteral("PALWIN");
    if (!QFile::exists(ParamFileName(PrgIni().ProgramDir, name)))
        return;
    // The new table must be in place and loaded before the first read below, because the readers
    // go to ParamTable and not to an object of their own.
    ParamTable = CreateParamTable(ParamTableSmallRecords);
    LoadParamTable(PrgIni().ProgramDir, name);
    const TPaletteValues table;
    TListPalette& p = ListPalette();
    table.ReadShortString(QStringLiteral("DFontName"), p.DefaultFontName, kNameLength);
    table.ReadInt(QStringLiteral("DFontSize"), p.DefaultFontSize);
    table.ReadShortString(QStringLiteral("HFontName"), p.HeadFontName, kNameLength);
    table.ReadInt(QStringLiteral("HFontSize"), p.HeadFontSize);
    table.ReadShortString(QStringLiteral("HBFontName"), p.TitleFontName, kNameLength);
    table.ReadInt(QStringLiteral("HBFontSize"), p.TitleFontSize);
    table.ReadInt32(QStringLiteral("HFontColor"), p.HeadFontColor);
    table.ReadInt32(QStringLiteral("HBackColor"), p.HeadBackColor);
    ReadBand(table, u'I', p.Info);
    ReadBand(table, u'F', p.ColumnHeader);
    ReadBand(table, u'O', p.Total);
    ReadBand(table, u'M', p.GrandTotal);
    ReadBand(table, u'K', p.Highlight);
    for (int i = 0; i < 4; ++i) {
        TListUserStyle& s = p.UserStyles[size_t(i)];
        const QString digit = QString::number(i);
        // The style number ends the key, StyFName0 to StyFName3. Names such as StyBackCl have nine
        // letters, so the digit is the tenth character and still tells the styles apart.
        table.ReadShortString(QStringLiteral("StyFName") + digit, s.FontName, kNameLength);
        table.ReadInt(QStringLiteral("StyFSize") + digit, s.FontSize);
        table.ReadInt32(QStringLiteral("StyFColor") + digit, s.FontColor);
        table.ReadByte(QStringLiteral("StyFStyle") + digit, s.FontStyle);
        table.ReadInt32(QStringLiteral("StyBackCl") + digit, s.BackColor);
        table.ReadInt32(QStringLiteral("StyBSize") + digit, s.BorderStyle);
        // Keys count on ten characters: one shade serves all four styles.
        table.ReadInt32(QStringLiteral("StyBShadow") + digit, s.BorderShade);
        table.ReadInt32(QStringLiteral("StyBColor") + digit, s.BorderColor);
    }
}
