/*
 * Picks the articles whose batches are summed by quantity and prints one report row for each
 * article it is given. WriteBatchPrint hooks the page head to the report writer and opens the
 * first page, then has each article's summary computed and written at once, so no list of
 * summaries builds up. Title, headings and column widths come from one list of texts, addressed by
 * fixed index.
 */
#include "app/managers/itemmanager/ItemBatchesPrint.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cmath>

namespace itemmanager {
namespace {

constexpr uint8_t kPrintedKind = 5;
constexpr int kTitleLine = 20;
constexpr int kFirstHeadingLine = 21;
constexpr int kSecondHeadingLine = 22;
constexpr int kWidthsLine = 23;
constexpr int kColumns = 12;
constexpr int kTextCell = 6;
constexpr int kPrintNumberCell = 12;

QString Field(const char* bytes, int size)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, size)).trimmed();
}

void WritePageHead(TF1Pri& pri, const QStringList& texts)
{
    pri.WritePageHeader(texts.value(kTitleLine), QStringLiteral("FKV504"));
    pri.StyleColumnHeader(1, kColumns, pri.Book->Row(), 2);
    // One alignment letter per column, so the string has to stay as long as the row is wide.
    const QString centred(kColumns, u'c');
    for (const int line : {kFirstHeadingLine, kSecondHeadingLine}) {
        pri.WriteRow(1, texts.value(line), centred);
        pri.NewLine();
    }
}

void WriteArticle(TF1Pri& pri, const schema::CTORZS_Record& article, const TBatchSummary& summary)
{
    const int decimals = Sysr().kpmenytiz;
    const vouchers::TBatchCounts& counts = summary.Counts;
    pri.WriteCell(1, Field(article.ckod, sizeof article.ckod), kTextCell);
    pri.WriteCell(2, Field(article.cnev, sizeof article.cnev), kTextCell);
    // The ordered quantity is rounded to a whole number, halves away from zero: 2.5 prints as 3.
    pri.WriteInt(3, int32_t(std::lround(summary.CustomerOrdered)), kPrintNumberCell);
    pri.WriteInt(4, counts.partlyIssued, kPrintNumberCell);
    pri.WriteFloat(5, decimals, counts.partlyIssuedRemainder, kPrintNumberCell);
    pri.WriteInt(6, counts.untouched, kPrintNumberCell);
    pri.WriteFloat(7, decimals, counts.untouchedTotal, kPrintNumberCell);
    // Columns 8 and 9 add up the pairs before them: 3 untouched and 2 partly issued batches
    // holding 30 and 4.5 give 5 and 34.5.
    pri.WriteInt(8, counts.untouched + counts.partlyIssued, kPrintNumberCell);
    pri.WriteFloat(9, decimals, counts.untouchedTotal + counts.partlyIssuedRemainder, kPrintNumberCell);
    pri.WriteFloat(10, decimals, summary.ToOrder, kPrintNumberCell);
    pri.WriteFloat(11, decimals, summary.OnTheWay, kPrintNumberCell);
    pri.WriteFloat(12, decimals, summary.Free, kPrintNumberCell);
    pri.NewLine();
}

} // namespace

std::vector<schema::CTORZS_Record> BatchKeptArticles(TTopMan& man)
{
    std::vector<schema::CTORZS_Record> articles;
    uint8_t key[255] = {};
    schema::CTORZS_Record article{};
    TTopFile* file = man.Ctorzs();
    // Each step continues from the record read before it, so nothing in the loop may move this
    // file's position.
    for (bool found = file->btrv(engine::op::kGetFirst, &article, 0, key); found;
         found = file->btrv(engine::op::kGetNext, &article, 0, key))
        if (article.isz == kPrintedKind && article.stat != 0 && article.charge == vouchers::kSumQuantities)
            articles.push_back(article);
    return articles;
}

void WriteBatchPrint(TF1Book6& book, TTopMan& man, const std::vector<schema::CTORZS_Record>& articles,
                     const TBatchOptions& options, const QStringList& texts)
{
    TF1Pri pri(book, {}, texts.value(kWidthsLine), false);
    // Set before the first NewPage, so that the first page can get its head too. The lambda holds
    // references to pri and texts, which both outlast the printing.
    pri.OnNewPage = [&] { WritePageHead(pri, texts); };
    pri.NewPage(false);
    for (const schema::CTORZS_Record& article : articles)
        WriteArticle(pri, article, ComputeBatchSummary(man, article, options, false));
}

} // namespace itemmanager
