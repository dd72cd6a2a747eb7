/*
 * Turns history lines into rows of a book through a TF1Pri, which gets a callback that writes the
 * head of a page. The title row is put together once and captured by that callback. Titles, widths
 * and the cells of a row match by position only, so a new column has to be added to all three at
 * the same place.
 */
#include "app/stock/boxwork/rules/LocationHistorySheet.h"

#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

namespace stock {

namespace {

// The kinds are the last argument of the cell writes below: one for whole numbers, one for
// quantities, one for text.
constexpr int kLocationHistorySheetNumberKind = 0;
constexpr int kLocationHistorySheetQuantityKind = 12;
constexpr int kLocationHistorySheetTextKind = 6;

QString Text(const QByteArray& field) { return TPrfStdFields::FromDbText(field).trimmed(); }

// The bytes are taken in the order year, month, day.
QString DateText(const std::array<uint8_t, 3>& bytes)
{
    Date3 date{};
    date.Year = bytes[0];
    date.Month = bytes[1];
    date.Day = bytes[2];
    return TPrfStdDates::Datum3ToStr(date);
}

} // namespace

void WriteLocationHistorySheet(TF1Book6& book, const std::vector<THistoryLine>& lines, int decimals, bool paginate,
                               const TBoxCheckSheetTexts& texts)
{
    QStringList heads;
    for (const char* resource :
         {"rsBizonylatTipus=Bizonylattípus", "rsBizonylatSzam=Bizonylatszám", "rsBizonylat_dat=Bizonylat dátuma",
          "rsBizSorszam=Sorszám", "rsCikk=Cikk", "rsTarolohely=Tárolóhely", "rsPartnerID=Ügyfélkód", "rsRaktar=Raktár",
          "rsMozgaskod=Mozgáskód", "rsKeszletJel=Készletjel", "rsMennyiseg=Mennyiség", "rsKeszlet=Készlet",
          "rsMennyisegiEgyseg=Menny.egység"})
        heads << Tr(QString::fromUtf8(resource));
    // The titles travel as one string divided by '|', so a translated title must not contain that
    // character.
    const QString row = heads.join(u'|');
    // The callback needs the writer whose constructor it is passed to. It captures this pointer by
    // reference and may run only after the assignment below the constructor.
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        book,
        [&] {
            writer->WritePageHeader(texts.title, texts.listCode);
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 1);
            // One 'c' per title, 13 here, so the format string grows with the list.
            writer->WriteRow(1, row, QString(int(heads.size()), u'c'));
            writer->NewLine();
        },
        QStringLiteral("15,15,15,15,15,15,15,15,15,15,15,15,15"), paginate);
    writer = &pri;
    // Stands outside the loop, so an empty list opens a page too.
    pri.NewPage(false);
    for (const THistoryLine& line : lines) {
        // Columns count from 1 and follow the order of the titles above.
        pri.WriteInt(1, line.type, kLocationHistorySheetNumberKind);
        pri.WriteCell(2, Text(line.number), kLocationHistorySheetTextKind);
        pri.WriteCell(3, DateText(line.date), kLocationHistorySheetTextKind);
        pri.WriteInt(4, line.line, kLocationHistorySheetNumberKind);
        pri.WriteCell(5, Text(line.article), kLocationHistorySheetTextKind);
        pri.WriteCell(6, Text(line.boxCode), kLocationHistorySheetTextKind);
        pri.WriteCell(7, Text(line.partner), kLocationHistorySheetTextKind);
        pri.WriteCell(8, Text(line.warehouse), kLocationHistorySheetTextKind);
        pri.WriteInt(9, line.movement, kLocationHistorySheetNumberKind);
        pri.WriteInt(10, line.sign, kLocationHistorySheetNumberKind);
        pri.WriteFloat(11, decimals, line.quantity, kLocationHistorySheetQuantityKind);
        pri.WriteFloat(12, decimals, line.running, kLocationHistorySheetQuantityKind);
        pri.WriteCell(13, Text(line.unit), kLocationHistorySheetTextKind);
        pri.NewLine();
    }
}

} // namespace stock
