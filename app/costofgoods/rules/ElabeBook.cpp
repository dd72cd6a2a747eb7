#include "app/costofgoods/rules/ElabeBook.h"
#include "app/costofgoods/rules/ElabeVouchers.h"

#include "app/costs/CostRecords.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TopFileExceptions.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"

#include <cmath>
#include <cstring>

namespace costofgoods {
namespace {

constexpr std::uint8_t kArticleKey = 7;  // BIZTET: ckod, tdatum
const QString kAmountFormat = QStringLiteral("# ##0.00");

QByteArray ArticleCode(const TF1Book6& book, int row)
{
    return ToCp1250(book.Text(row, kColArticle).trimmed()).left(8).leftJustified(8, ' ');
}

bool ArticleExists(TTopMan& man, const QByteArray& code)
{
    if (code.trimmed().isEmpty())
        return false;
    schema::CTORZS_Record article{};
    return costs::records::ReadEqual(man.Ctorzs(), 0, code.constData(), 8, article);
}

// "A1"-style name of a cell.
QString CellName(int row, int col)
{
    return QString(QChar(u'A' + col - 1)) + QString::number(row);
}

void Date4Of(const PackedDate& day, std::uint8_t (&date)[4])
{
    date[0] = day.Century;
    date[1] = day.Year;
    date[2] = day.Month;
    date[3] = day.Day;
}

} // namespace

TPostedElabe SumPostedElabe(TTopFile* biztet, const QByteArray& article, std::uint16_t code, const QString& job,
                            const PackedDate& until)
{
    TPostedElabe posted;
    std::uint8_t last[4] = {};
    Date4Of(until, last);
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.constData(), 8);
    schema::BIZTET_Record row{};
    for (bool on = biztet->btrv(engine::op::kGetGreaterOrEqual, &row, kArticleKey, key);
         on && std::memcmp(row.ckod, article.constData(), 8) == 0 && std::memcmp(row.tdatum, last, 4) <= 0;
         on = biztet->btrv(engine::op::kGetNext, &row, kArticleKey, key)) {
        if (row.stat == 0 || row.kod != code)
            continue;
        if (FromCp1250(QByteArrayView(row.muszam, sizeof row.muszam)).trimmed() != job)
            continue;
        posted.value += row.ertek;
        posted.quantity += row.menny;
    }
    return posted;
}

void CompleteElabeBook(TF1Book6& book, TTopMan& man, const PackedDate& until,
                       const std::function<void(const QString& article)>& progress)
{
    book.SetSheet(1);
    for (int row = kFirstBookRow; row <= book.LastRow(); ++row) {
        const QByteArray article = ArticleCode(book, row);
        progress(FromCp1250(article).trimmed());
        if (!ArticleExists(man, article))
            continue;
        // A book completed before keeps the listed quantity: postings are
        // taken off it, never off a quantity they were taken off already.
        if (book.Text(row, kColListed).trimmed().isEmpty())
            book.SetNumber(row, kColListed, book.Number(row, kColQuantity));
        const auto code = std::uint16_t(std::lround(book.Number(row, kColPostingCode)));
        const TPostedElabe posted =
            SumPostedElabe(man.Biztet(), article, code, book.Text(row, kColJob).trimmed(), until);
        book.SetNumber(row, kColPosted, posted.value);
        book.SetNumber(row, kColQuantity, book.Number(row, kColListed) - posted.quantity);
        book.SetFormula(row, kColLeft, CellName(row, kColValue) + u'-' + CellName(row, kColPosted));
        for (const int col : {kColPosted, kColLeft}) {
            book.SetSelection(row, col, row, col);
            book.SetNumberFormat(kAmountFormat);
        }
    }
    book.Recalc();
}

std::vector<TElabeItem> ElabeItems(const TF1Book6& book, TTopMan& man)
{
    std::vector<TElabeItem> items;
    for (int row = kFirstBookRow; row <= book.LastRow(); ++row) {
        TElabeItem item;
        item.article = ArticleCode(book, row);
        if (!ArticleExists(man, item.article))
            continue;
        item.value = std::nearbyint(book.Number(row, kColLeft));
        item.code = std::uint16_t(std::lround(book.Number(row, kColPostingCode)));
        if (item.code == 0 || item.value == 0)
            continue;
        item.job = ToCp1250(book.Text(row, kColJob).trimmed()).left(12).leftJustified(12, ' ');
        item.quantity = float(book.Number(row, kColQuantity));
        items.push_back(item);
    }
    return items;
}

QStringList ListedIssueVouchers(const TF1Book6& book)
{
    QStringList ids;
    for (int row = kFirstBookRow; row <= book.LastRow(); ++row) {
        const QString text = book.Text(row, 2).trimmed();
        if (text.isEmpty())
            break;
        ids << text;
    }
    return ids;
}

namespace {

// Bit 5 of the header of each listed voucher; an identifier that names
// none is passed over.
void FlagIssueVouchers(TTopMan& man, const QStringList& ids)
{
    TTopFile* bizfej = man.Bizfej();
    for (const QString& id : ids) {
        vouchers::THeader key = vouchers::ZeroHeader();
        try {
            ParseBizId(id, &key, u'b');
        } catch (const Exception&) {
            continue;
        }
        vouchers::THeader header{};
        if (!costs::records::ReadEqual(bizfej, 0, &key, vouchers::kVoucherKeyLength, header))
            continue;
        header.fejjel |= kElabePostedFlag;
        std::uint8_t buffer[engine::kMaxKeyLength] = {};
        if (!bizfej->btrv(engine::op::kUpdate, &header, 0, buffer))
            throw ETranException(bizfej->StatusText());
    }
}

} // namespace

TElabePosting PostElabeItems(TTopMan& man, const vouchers::TVoucherSettings& settings,
                             const std::vector<TElabeItem>& items, const PackedDate& day,
                             const QStringList& issueVouchers)
{
    TElabePosting result;
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        result.failure = man.Bizfej()->StatusText();
        return result;
    }
    try {
        TElabeVouchers vouchers(man, settings, day);
        for (const TElabeItem& item : items) {
            if (!vouchers.Add(item))
                continue;
            if (vouchers.Count() >= kItemsPerVoucher)
                vouchers.Save(result.numbers);
        }
        if (vouchers.Count() > 0)
            vouchers.Save(result.numbers);
        FlagIssueVouchers(man, issueVouchers);
        if (!transaction.Commit())
            throw ETranException(man.Bizfej()->StatusText());
    } catch (const Exception& error) {
        result.numbers.clear();
        result.failure = error.Message().isEmpty() ? QStringLiteral("A könyvelés nem sikerült") : error.Message();
    }
    return result;
}

} // namespace costofgoods
