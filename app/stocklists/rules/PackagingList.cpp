/*
 * Reads packaging movements from the vouchers and shapes them into lists with totals.
 * CollectPackagingRows walks the filtered voucher headers, then the items of each header that
 * passes, and returns flat rows whose sign tells the direction. PackagingMovementLines and
 * PackagingBalanceLines take such rows by value, sort their own copy and close a group whenever
 * its code changes. Both depend on the sign set while collecting, and neither touches the
 * database.
 */
#include "app/stocklists/rules/PackagingList.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr uint16_t kPackagingListGetNextFiltered = 36;
// Headers and items begin with the same 12 bytes, so this length serves both to build the item key
// and to recognise the voucher's items.
constexpr int kPackagingListHeaderKeyLength = 12;  // type, number, date
constexpr uint8_t kOutgoingNote = 12;
constexpr uint8_t kPackagingListGroupType = 9;
constexpr uint8_t kGroupHead = 2;  // partner kind bit

QString PackagingListText(const char* bytes, int size)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, size)).trimmed();
}

// Lifts the filter in the destructor, so it is gone after a normal end, a stop, or a raise from a
// missing article or partner.
class TPackagingListWhere {
public:
    TPackagingListWhere(TTopFile& file, const QString& text) : file_(file) { file_.SetWhere(text); }
    ~TPackagingListWhere() { file_.SetWhere(QString()); }
    TPackagingListWhere(const TPackagingListWhere&) = delete;
    TPackagingListWhere& operator=(const TPackagingListWhere&) = delete;

private:
    TTopFile& file_;
};

// What the records of a run read more than once.
class TPackagingReader {
public:
    explicit TPackagingReader(TTopMan& man) : man_(man) {}

    // The record is read on the first request and served from the map afterwards. The returned
    // reference stays valid while further codes are added, because std::map does not move its
    // entries; CollectPackagingRows relies on this when it holds a partner across a whole voucher.
    const schema::CTORZS_Record& Article(const QString& code)
    {
        auto [at, isNew] = articles_.try_emplace(code);
        if (isNew)
            man_.FindCtorzs(code, &at->second);
        return at->second;
    }
    const schema::UGYFEL_Record& Partner(const QString& code)
    {
        auto [at, isNew] = partners_.try_emplace(code);
        if (isNew)
            man_.FindUgyfel(code, &at->second);
        return at->second;
    }

private:
    TTopMan& man_;
    std::map<QString, schema::CTORZS_Record> articles_;
    std::map<QString, schema::UGYFEL_Record> partners_;
};

// The group has to come trimmed, as it is compared with trimmed fields. One matching field out of
// the three is enough.
bool PackagingListInGroup(const schema::CTORZS_Record& article, const QString& group)
{
    return PackagingListText(article.csop1, 8) == group || PackagingListText(article.csop2, 8) == group || PackagingListText(article.csop3, 8) == group;
}

QString VoucherIdText(const TPackagingRow& row)
{
    return QStringLiteral("%1-%2-%3").arg(row.Type).arg(row.Number, YmdToText(row.Date));
}

// Gives -1, 0 or 1: for -2.5 it is 0 - 1 = -1.
int Sign(double value)
{
    return (value > 0) - (value < 0);
}

// Builds a total from the first row of its group. Type, number and date keep their defaults, as a
// total belongs to no single voucher; without the article, its code and name stay empty too.
TPackagingRow Total(const TPackagingRow& first, double quantity, double value, bool withArticle)
{
    TPackagingRow total;
    total.Partner = first.Partner;
    total.PartnerName = first.PartnerName;
    if (withArticle) {
        total.Article = first.Article;
        total.ArticleName = first.ArticleName;
    }
    total.Quantity = quantity;
    total.Value = value;
    return total;
}

} // namespace

// Kinds 5 (1 + 4) give the opening and the purchase code, provided both are set. Two kinds bound
// to the same code put it in the list twice, which does not double any rows because the list is
// only searched.
std::vector<uint16_t> PackagingCodes(int kinds)
{
    const Tert& ert = Ert();
    const std::pair<int, uint16_t> bound[] = {{pkOpening, ert.gongynyit}, {pkSale, ert.gongyelad},
                                              {pkPurchase, ert.gongyvesz}, {pkHandOver, ert.gongy12},
                                              {pkTakeBack, ert.gongy13}};
    std::vector<uint16_t> codes;
    for (const auto& [bit, code] : bound)
        if ((kinds & bit) && code != 0)
            codes.push_back(code);
    return codes;
}

std::vector<TPackagingRow> CollectPackagingRows(TTopMan& man, const TPackagingParams& params)
{
    const std::vector<uint16_t> codes = PackagingCodes(params.Kinds);
    std::vector<TPackagingRow> rows;
    // With no code to look for, the run ends before any file is read.
    if (codes.empty())
        return rows;
    TPackagingReader reader(man);
    const bool articleGiven = !params.Article.isEmpty();
    // The given code's own record decides how it is used: type 9 makes it a group whose articles
    // are wanted, any other type a single article. A code without a record raises here, before the
    // walk.
    const bool articleIsGroup = articleGiven && reader.Article(params.Article).isz == kPackagingListGroupType;
    const bool partnerGiven = !params.Partner.isEmpty();
    const bool partnerIsHead = partnerGiven && (reader.Partner(params.Partner).kapcs & kGroupHead) != 0;
    // Vouchers store the year without its century. With a program year of 2024 this is 20, and a
    // stored 23 becomes 20 * 100 + 23 = 2023.
    const int century = PrgIni().Year() / 100;

    TTopFile& headers = *man.Bizfej();
    TTopFile& items = *man.Biztet();
    const TPackagingListWhere filter(headers, QStringLiteral("(btip=0) or (btip=12) or (btip=13)"));
    uint8_t headerKey[255] = {};
    schema::BIZFEJ_Record header{};
    for (bool found = headers.btrv(filtered_op::kGetFirst, &header, 0, headerKey); found;
         found = headers.btrv(kPackagingListGetNextFiltered, &header, 0, headerKey)) {
        if (params.Stopped && params.Stopped())
            break;
        const QDate date(century * 100 + header.bdatum[0], header.bdatum[1], header.bdatum[2]);
        // Both ends of the range belong to it. The walk goes on after a date outside, because the
        // headers come by type and number before date.
        if (date < params.From || date > params.To)
            continue;
        const QString partnerCode = PackagingListText(header.ugyf, sizeof header.ugyf);
        // A header may name no partner. It then passes only when no partner was asked for, and its
        // rows get an empty name.
        const schema::UGYFEL_Record* partner = partnerCode.isEmpty() ? nullptr : &reader.Partner(partnerCode);
        if (partnerGiven) {
            const bool member = partner
                                && (PackagingListText(partner->gy1, sizeof partner->gy1) == params.Partner
                                    || PackagingListText(partner->gy2, sizeof partner->gy2) == params.Partner);
            // For a group head the members' vouchers are taken, found by either of their two group
            // fields. The head's own vouchers count only if its record names itself there.
            if (partnerIsHead ? !member : partnerCode != params.Partner)
                continue;
        }
        uint8_t key[255] = {};
        // The 12 bytes with zeros behind them stand before the voucher's first item. The
        // comparison in the loop ends the walk at the next voucher.
        std::memcpy(key, &header, kPackagingListHeaderKeyLength);
        schema::BIZTET_Record item{};
        for (bool hit = items.btrv(op::kGetGreaterOrEqual, &item, 0, key);
             hit && std::memcmp(&item, &header, kPackagingListHeaderKeyLength) == 0;
             hit = items.btrv(op::kGetNext, &item, 0, key)) {
            // Tested first, so that items with other movement codes cause no article lookup.
            if (std::find(codes.begin(), codes.end(), item.kod) == codes.end())
                continue;
            const QString articleCode = PackagingListText(item.ckod, sizeof item.ckod);
            if (articleIsGroup ? !PackagingListInGroup(reader.Article(articleCode), params.Article)
                               : articleGiven && articleCode != params.Article)
                continue;
            if (!params.JobNumber.isEmpty() && PackagingListText(item.muszam, sizeof item.muszam) != params.JobNumber)
                continue;
            const schema::CTORZS_Record& article = reader.Article(articleCode);
            // Type 12 turns the sign: 5 pieces sent out become -5, while 5 on a type 13 or type 0
            // voucher stay 5. The lists tell issues from receipts by this sign alone.
            const double sign = header.btip == kOutgoingNote ? -1 : 1;
            TPackagingRow row;
            row.Type = header.btip;
            row.Number = PackagingListText(header.bszam, sizeof header.bszam);
            std::memcpy(&row.Date, header.bdatum, sizeof row.Date);
            row.Article = articleCode;
            row.ArticleName = PackagingListText(article.cnev, sizeof article.cnev);
            row.Partner = partnerCode;
            row.PartnerName = partner ? PackagingListText(partner->nev, sizeof partner->nev) : QString();
            // Adding 0 keeps a negated zero from showing as "-0".
            row.Quantity = sign * item.menny + 0.0;
            row.Value = sign * item.ertek + 0.0;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<TPackagingLine> PackagingMovementLines(std::vector<TPackagingRow> rows, bool issues)
{
    // Rows of quantity 0 fall out of both lists, even when they carry a value.
    std::erase_if(rows, [issues](const TPackagingRow& row) { return issues ? row.Quantity >= 0 : row.Quantity <= 0; });
    // Partner and article must lead the order, or the loop below would close the same group
    // several times. Within them the rows follow the text of the voucher id.
    std::stable_sort(rows.begin(), rows.end(), [](const TPackagingRow& a, const TPackagingRow& b) {
        return std::make_tuple(a.Partner, a.Article, Sign(a.Quantity), VoucherIdText(a))
               < std::make_tuple(b.Partner, b.Article, Sign(b.Quantity), VoucherIdText(b));
    });
    // Issues are negative in the rows and positive in the list: -5 and -3 show as 5 and 3 with a
    // total of 8.
    const double shown = issues ? -1 : 1;
    std::vector<TPackagingLine> lines;
    // These point into the sorted rows, which must not change until the last total is written.
    // That is why the sign is turned on a copy of the row.
    const TPackagingRow* group = nullptr;
    const TPackagingRow* partner = nullptr;
    double groupQuantity = 0, groupValue = 0, partnerQuantity = 0, partnerValue = 0;
    // Does nothing before the first row, when there is no group yet; the sums restart in either
    // case.
    const auto closeGroup = [&] {
        if (group)
            lines.push_back({TPackagingLineKind::GroupTotal, Total(*group, groupQuantity, groupValue, true)});
        groupQuantity = groupValue = 0;
    };
    const auto closePartner = [&] {
        if (partner)
            lines.push_back({TPackagingLineKind::PartnerTotal, Total(*partner, partnerQuantity, partnerValue, false)});
        partnerQuantity = partnerValue = 0;
    };
    for (const TPackagingRow& row : rows) {
        // The partner is compared as well, so that two partners in a row with the same article do
        // not share a total. The group closes before the partner, which puts its total above the
        // partner's.
        if (!group || group->Partner != row.Partner || group->Article != row.Article) {
            closeGroup();
            group = &row;
        }
        if (!partner || partner->Partner != row.Partner) {
            closePartner();
            partner = &row;
        }
        TPackagingRow detail = row;
        detail.Quantity *= shown;
        detail.Value *= shown;
        groupQuantity += detail.Quantity;
        groupValue += detail.Value;
        partnerQuantity += detail.Quantity;
        partnerValue += detail.Value;
        lines.push_back({TPackagingLineKind::Detail, std::move(detail)});
    }
    // The loop closes a group only when another begins, so the last ones are closed here, again
    // the group first. With no rows both calls add nothing.
    closeGroup();
    closePartner();
    return lines;
}

// Signs are kept here: 12 sent out and 7 taken back give -12 + 7 = -5. A pair that evens out still
// gets its line with 0.
std::vector<TPackagingLine> PackagingBalanceLines(std::vector<TPackagingRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const TPackagingRow& a, const TPackagingRow& b) {
        return std::tie(a.Article, a.Partner) < std::tie(b.Article, b.Partner);
    });
    std::vector<TPackagingLine> lines;
    const TPackagingRow* balance = nullptr;
    const TPackagingRow* article = nullptr;
    double balanceQuantity = 0, balanceValue = 0, articleQuantity = 0, articleValue = 0;
    const auto closeBalance = [&] {
        if (balance)
            lines.push_back({TPackagingLineKind::Balance, Total(*balance, balanceQuantity, balanceValue, true)});
        balanceQuantity = balanceValue = 0;
    };
    // The total is filled by hand because it spans partners: Total would copy the first row's
    // partner into it.
    const auto closeArticle = [&] {
        if (article) {
            TPackagingRow total;
            total.Article = article->Article;
            total.ArticleName = article->ArticleName;
            total.Quantity = articleQuantity;
            total.Value = articleValue;
            lines.push_back({TPackagingLineKind::ArticleTotal, total});
        }
        articleQuantity = articleValue = 0;
    };
    for (const TPackagingRow& row : rows) {
        // The article is part of the test, since one partner may end an article and begin the
        // next. Its balance is written before the article's total.
        if (!balance || balance->Partner != row.Partner || balance->Article != row.Article) {
            closeBalance();
            balance = &row;
        }
        if (!article || article->Article != row.Article) {
            closeArticle();
            article = &row;
        }
        balanceQuantity += row.Quantity;
        balanceValue += row.Value;
        articleQuantity += row.Quantity;
        articleValue += row.Value;
    }
    closeBalance();
    closeArticle();
    return lines;
}

} // namespace stocklists
