/*
 * Fills a workbook with the balance, article and production sums that the caller has already
 * gathered in sorted maps; only account and article names are looked up here. Each of the three
 * writers empties the sheets it needs, gives a local page writer its column widths and a head
 * callback, starts the first page, and then writes one row per map entry, in key order. Titles,
 * heads and widths come from the text lines by fixed index, so their order is part of the contract
 * with the caller.
 */
#include "app/ledger/jobs/JobManagerSheets.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <cstring>

namespace ledger::jobs {
namespace {

constexpr int kJobManagerSheetsTextKind = 6;
constexpr int kQuantityKind = 4;
constexpr int kJobManagerSheetsAmountKind = 5;

// Wipes each sheet over its full extent, so no row of an earlier, longer list stays below the new
// one. It ends on sheet 1, row 1, where the single-sheet writers begin.
void ClearBook(TF1Book6& book, int sheets)
{
    book.SetNumSheets(sheets);
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        book.SetSheet(sheet);
        book.ClearRange(1, 1, book.MaxRow(), book.MaxCol(), SheetClearAll);
    }
    book.SetSheet(1);
    book.SetRow(1);
}

// The standard head, the job number's row and the column heads.
void WriteHead(TF1Pri& pri, const TPaneTexts& texts, int titleLine, const QStringList& heads,
               const QStringList& alignments)
{
    pri.WritePageHeader(texts.lines.value(titleLine), QStringLiteral("fkv685"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, texts.lines.value(3) + QString::fromLatin1(texts.job), kJobManagerSheetsTextKind);
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), int(heads.size()));
    // Heads and alignments are paired by index. A head without an alignment gets an empty string,
    // since value() does not fail beyond the end.
    for (qsizetype i = 0; i < heads.size(); ++i) {
        pri.WriteRow(1, heads[i], alignments.value(i));
        pri.NewLine();
    }
}

} // namespace

void WriteBalanceSheet(TF1Book6& book, TTopMan& man, const std::map<QByteArray, TDebitCredit>& accounts,
                       const TPaneTexts& texts)
{
    ClearBook(book, 1);
    TF1Pri pri(book, {}, texts.lines.value(2), texts.pageFeed);
    // The callback holds references to the local writer and to the caller's texts, so it is valid
    // only during this call. It has to be set before NewPage starts the first page.
    pri.OnNewPage = [&] { WriteHead(pri, texts, 0, {texts.lines.value(1)}, {QStringLiteral("llccc")}); };
    pri.NewPage(false);
    for (const auto& [account, sums] : accounts) {
        schema::SZAMLA_Record chart{};
        uint8_t key[255] = {};
        // The copy takes the full code length from the map key whatever its size, so the account
        // must hold at least that many bytes.
        std::memcpy(key, account.constData(), sizeof chart.kod);
        if (!QuietOp(*man.Szamla(), engine::op::kGetEqual, &chart, sizeof chart, 0, key))
            continue;
        const QString name = GetText(chart.nev, sizeof chart.nev);
        pri.WriteCell(1, QString::fromLatin1(account).trimmed(), kJobManagerSheetsTextKind);
        pri.WriteCell(2, name, kJobManagerSheetsTextKind);
        pri.WriteFloat(3, 2, sums.debit, kJobManagerSheetsAmountKind);
        pri.WriteFloat(4, 2, sums.credit, kJobManagerSheetsAmountKind);
        // The balance is signed: debit 100 and credit 130 give -30.
        pri.WriteFloat(5, 2, sums.debit - sums.credit, kJobManagerSheetsAmountKind);
        pri.NewLine();
    }
}

void WriteArticleSheets(TF1Book6& book, TTopMan& man, const std::map<QByteArray, TArticleMoves>& articles,
                        const TPaneTexts& texts)
{
    ClearBook(book, 2);
    for (int sheet = 1; sheet <= 2; ++sheet) {
        book.SetSheet(sheet);
        TF1Pri pri(book, {}, texts.lines.value(7), texts.pageFeed);
        pri.SheetName = QStringLiteral("NOT");
        pri.OnNewPage = [&] {
            WriteHead(pri, texts, sheet == 1 ? 4 : 5, {texts.lines.value(6)}, {QStringLiteral("llccc")});
        };
        pri.NewPage(false);
        for (const auto& [code, moves] : articles) {
            const double in = sheet == 1 ? moves.inQuantity : moves.inValue;
            const double out = sheet == 1 ? moves.outQuantity : moves.outValue;
            pri.WriteCell(1, QString::fromLatin1(code).trimmed(), kJobManagerSheetsTextKind);
            pri.WriteCell(2, man.CtorzsName(QString::fromLatin1(code)), kJobManagerSheetsTextKind);
            pri.WriteFloat(3, 2, in, kJobManagerSheetsAmountKind);
            pri.WriteFloat(4, 2, out, kJobManagerSheetsAmountKind);
            pri.WriteFloat(5, 2, in - out, kJobManagerSheetsAmountKind);
            pri.NewLine();
        }
        book.SetSheetName(sheet, texts.lines.value(sheet == 1 ? 8 : 9));
    }
    // The second pass leaves sheet 2 selected, so the first is selected again for the caller.
    book.SetSheet(1);
}

void WriteProductionSheet(TF1Book6& book, TTopMan& man,
                          const std::map<std::pair<QByteArray, int>, TQuantityValue>& summary,
                          const TPaneTexts& texts)
{
    ClearBook(book, 1);
    TF1Pri pri(book, {}, texts.lines.value(14), texts.pageFeed);
    pri.OnNewPage = [&] {
        WriteHead(pri, texts, 11, {texts.lines.value(12), texts.lines.value(13)},
                  {QStringLiteral("cccccccccc"), QStringLiteral("llrrrrrrrr")});
    };
    pri.NewPage(false);
    for (const auto& [key, sums] : summary) {
        pri.WriteCell(1, QString::fromLatin1(key.first).trimmed(), kJobManagerSheetsTextKind);
        pri.WriteCell(2, man.CtorzsName(QString::fromLatin1(key.first)), kJobManagerSheetsTextKind);
        // Group 1 fills columns 3 and 4, group 4 columns 9 and 10, which matches the ten-letter
        // alignments of the head. An article with groups 1 and 3 takes two rows in succession,
        // each with only its own pair of columns filled.
        pri.WriteFloat(2 * key.second + 1, 2, sums.quantity, kQuantityKind);
        pri.WriteFloat(2 * key.second + 2, 2, sums.value, kJobManagerSheetsAmountKind);
        pri.NewLine();
    }
}

} // namespace ledger::jobs
