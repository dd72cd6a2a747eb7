/*
 * Writes the result of the box check to a workbook, one page writer for each sheet. The first
 * sheet gets a group of rows per differing article, with warehouses and boxes side by side and a
 * total row below. The second lists the negative box records and is left out when the check saw no
 * box record. Both hand the writer a callback that draws the page heading, so the writer's pointer
 * must be set before the first page is begun.
 */
#include "app/stock/boxwork/rules/BoxCheckSheets.h"

#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

namespace stock {

namespace {

constexpr int kNumberKind = 0;
constexpr int kBoxCheckSheetsQuantityKind = 12;
constexpr int kBoxCheckSheetsTextKind = 6;
constexpr int kRightTextKind = 7;

// Each resource is UTF-8 text and is translated before joining, so the result is ready as one
// heading row.
QString Heads(std::initializer_list<const char*> resources)
{
    QStringList heads;
    for (const char* resource : resources)
        heads << Tr(QString::fromUtf8(resource));
    return heads.join(u'|');
}

void WriteHead(TF1Pri& pri, const TBoxCheckSheetTexts& texts, const QString& heads)
{
    pri.WritePageHeader(texts.title, texts.listCode);
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    // The column count is the number of bars plus one: 8 heads have 7 bars and get 8 'c' marks.
    pri.WriteRow(1, heads, QString(int(heads.count(u'|')) + 1, u'c'));
    pri.NewLine();
}

void WriteBlock(TF1Pri& pri, const TCheckBlock& block, int decimals)
{
    // Written before the loop and without a new line, so article and name share the row of the
    // first warehouse and box. A block kept by the check has at least one such row, because with
    // both lists empty the two sums would be 0 and equal.
    pri.WriteCell(1, block.article, kBoxCheckSheetsTextKind);
    pri.WriteCell(2, block.name, kBoxCheckSheetsTextKind);
    for (size_t i = 0; i < block.RowCount(); ++i) {
        // The lists are independent and may differ in length: 2 warehouses and 3 boxes give 3
        // rows, the last with columns 3 and 4 empty.
        if (i < block.warehouses.size()) {
            pri.WriteCell(3, block.warehouses[i].warehouse, kBoxCheckSheetsTextKind);
            pri.WriteFloat(4, decimals, block.warehouses[i].quantity, kBoxCheckSheetsQuantityKind);
        }
        if (i < block.boxes.size()) {
            const TCheckBoxLine& box = block.boxes[i];
            pri.WriteCell(5, box.code, kBoxCheckSheetsTextKind);
            pri.WriteInt(6, box.box, kNumberKind);
            pri.WriteCell(7, box.name, kBoxCheckSheetsTextKind);
            pri.WriteFloat(8, decimals, box.quantity, kBoxCheckSheetsQuantityKind);
        }
        pri.NewLine();
    }
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, Tr(QStringLiteral("rsOsszesen=Összesen")), kBoxCheckSheetsTextKind);
    // The totals stand under the quantities they sum: column 4 for warehouses, column 8 for boxes.
    pri.WriteFloat(4, decimals, block.book, kBoxCheckSheetsQuantityKind);
    pri.WriteFloat(8, decimals, block.boxed, kBoxCheckSheetsQuantityKind);
    pri.NewLine();
}

} // namespace

void WriteBoxCheckSheets(TF1Book6& book, const TBoxCheckResult& result, int decimals, bool paginate,
                         const TBoxCheckSheetTexts& texts)
{
    const QString checkHeads =
        Heads({"rsCikkKod=Cikk-kód", "rsCikknev=Cikknév", "rsRaktar=Raktár", "rsRaktarKeszlet=Raktárkészlet",
               "rsTarolohely=Tárolóhely", "rsTarolohelyKod=Tárolóhely-kód", "rsTarolohelyNev=Tárolóhely neve",
               "rsHelyretaroltKeszlet=Helyretárolt készlet"});
    {
        // Null until the constructor has returned. The inner scope ends this writer before the
        // second one starts on the same book.
        TF1Pri* writer = nullptr;
        TF1Pri pri(book, [&] { WriteHead(*writer, texts, checkHeads); }, QStringLiteral("15,15,15,15,15,15,15,15"),
                   paginate);
        writer = &pri;
        pri.NewPage(false);
        for (const TCheckBlock& block : result.blocks)
            WriteBlock(pri, block, decimals);
    }
    // Box records without a negative one still give the second sheet, with its heads only.
    if (!result.hasBoxRecords)
        return;
    const QString negativeHeads =
        Heads({"rsCikkKod=Cikk-kód", "rsCikknev=Cikknév", "rsTarolohely=Tárolóhely", "rsTarolohelyNev=Tárolóhely neve",
               "rsTarolohelyKod=Tárolóhely-kód", "rsMennyiseg=Mennyiség", "rsDatum=Dátum"});
    TF1Pri* writer = nullptr;
    TF1Pri pri(book, [&] { WriteHead(*writer, texts, negativeHeads); }, QStringLiteral("15,15,15,15,15,15,15"),
               paginate);
    writer = &pri;
    pri.SheetName = QStringLiteral("NOT");  // keeps the sheet's own name
    // The new sheet has to come before NewPage, so that the heading and the rows land on it and
    // not on the check sheet.
    pri.AddSheet(Tr(QStringLiteral("rsNegativBoxkeszlet=Negatív boxkészletek")));
    pri.NewPage(false);
    for (const TNegativeBoxLine& line : result.negatives) {
        pri.WriteCell(1, line.article, kBoxCheckSheetsTextKind);
        pri.WriteCell(2, line.name.trimmed(), kBoxCheckSheetsTextKind);
        pri.WriteCell(3, line.boxCode, kBoxCheckSheetsTextKind);
        pri.WriteCell(4, line.boxName, kBoxCheckSheetsTextKind);
        pri.WriteInt(5, line.box, kNumberKind);
        pri.WriteFloat(6, decimals, line.quantity, kBoxCheckSheetsQuantityKind);
        pri.WriteCell(7, DateTimeToText(line.date), kRightTextKind);
        pri.NewLine();
    }
}

} // namespace stock
