#include "base/report/ListPalette.h"

#include "base/report/ParamTable.h"

#include "base/core/TPrgIni.h"

namespace {

constexpr int kNameLength = 35;

void ReadBand(const TParamTable& table, QChar letter, TListBandStyle& band)
{
    table.ReadShortString(letter + QStringLiteral("FontName"), band.FontName, kNameLength);
    table.ReadInt(letter + QStringLiteral("FontSize"), band.FontSize);
    table.ReadInt32(letter + QStringLiteral("FontColor"), band.FontColor);
    table.ReadInt32(letter + QStringLiteral("BackColor"), band.BackColor);
}

} // namespace

TListPalette& ListPalette()
{
    static TListPalette palette;
    return palette;
}

void LoadListPalette()
{
    TParamTable table;
    if (!table.Load(PrgIni().ProgramDir, QStringLiteral("PALWIN")))
        return;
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
