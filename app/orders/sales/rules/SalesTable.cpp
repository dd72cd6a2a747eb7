/*
 * Builds the sales table: for each order row of a period the demanded, ordered and reserved
 * quantity and value, with partner, group and grand totals. Run either takes the one partner asked
 * for or walks all partners in group order. WritePartner walks a partner's orders, and WriteRow
 * computes and prints one row and returns its values. These sums move upwards from the partner
 * into group_, and from there into totals_ when WriteGroup closes the group. Quantities come from
 * TErtStd, output goes through TF1Pri.
 */
#include "app/orders/sales/rules/SalesTable.h"

#include "app/orders/sales/rules/TErtStd.h"
#include "app/vouchers/ArticleServices.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <array>
#include <cstring>

namespace orders {

namespace {

namespace op = engine::op;

constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kDeliveryNote = 12;
constexpr uint8_t kReservingNote = 1;
// Compared with >=, so higher statuses count as closed as well.
constexpr uint8_t kClosedRow = 4;
constexpr uint8_t kCustomer = 0x10;       // partner kapcs bit 4
constexpr uint8_t kSupplier = 0x20;       // partner kapcs bit 5
constexpr uint8_t kNoReservations = 0x02;  // partner kapcs2 bit 1
constexpr int kPartnerKey = 0;
constexpr int kFirstGroupKey = 4;
constexpr int kSecondGroupKey = 5;
constexpr int kOrdersByPartnerKey = 2;     // BIZFEJ: btip, ugyf, bszam
constexpr int kTypeArticleDateKey = 15;    // BIZTET: btip, ckod, tdatum
constexpr int kTextKind = 6;
constexpr int kNumberKind = 12;
constexpr int kMoneyKind = 5;

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

// Century, year, month and day in this order make memcmp follow the calendar: 20, 24, 12, 31 comes
// before 20, 25, 1, 1.
std::array<uint8_t, 4> Date4(const QDate& day)
{
    return {uint8_t(day.year() / 100), uint8_t(day.year() % 100), uint8_t(day.month()), uint8_t(day.day())};
}

// A partner file of its own, apart from the instance the walk moves.
TTopFile* OwnPartnerFile(TTopMan& man)
{
    // The flag has to be set before the file is asked for, as the request is what it influences.
    man.ForceNew = true;
    return man.Ugyfel();
}

// Money values, not quantities; one instance serves as the sum of a partner, a group or the whole
// table.
struct TValues {
    double demand = 0, onOrder = 0, reserved = 0;
    void Add(const TValues& other)
    {
        demand += other.demand;
        onOrder += other.onOrder;
        reserved += other.reserved;
    }
};

class TSalesTableWriter {
public:
    // The page head callback captures this and reads params_, so the writer must not be moved and
    // params must outlive it. The string has one figure for each of the twelve columns.
    TSalesTableWriter(TF1Book6& book, TTopMan& man, const TSalesTableParams& params)
        : man_(man), params_(params), std_(man), groups_(OwnPartnerFile(man)),
          from_(Date4(params.from)), to_(Date4(params.to)),
          pri_(book, [this] { WritePageHead(); }, QStringLiteral("6,8,40,18,10,9,12,9,12,9,12,40"), params.paginate)
    {
    }

    void Run(const std::function<void(const QString&)>& step)
    {
        pri_.NewPage(false);
        // A single partner is listed without the Counts test and without group or grand total
        // rows. If the code is not found, just the page head is written.
        if (!params_.partner.trimmed().isEmpty()) {
            schema::UGYFEL_Record partner{};
            uint8_t key[255] = {};
            std::memcpy(key, params_.partner.leftJustified(6, ' ').constData(), 6);
            if (man_.Ugyfel()->btrv(op::kGetEqual, &partner, kPartnerKey, key))
                WritePartner(partner, step);
            return;
        }
        // The index must match the group field compared below, because the break logic needs
        // partners of the same group to follow each other.
        const int walkKey = params_.byFirstGroup ? kFirstGroupKey : kSecondGroupKey;
        uint8_t key[255] = {};
        schema::UGYFEL_Record partner{};
        QByteArray group;
        bool started = false;
        for (bool found = man_.Ugyfel()->btrv(op::kGetFirst, &partner, walkKey, key); found;
             found = man_.Ugyfel()->btrv(op::kGetNext, &partner, walkKey, key)) {
            // Copies the six bytes, so group keeps its value when the next read overwrites the
            // partner record.
            const QByteArray code(params_.byFirstGroup ? partner.gy1 : partner.gy2, 6);
            // A group is closed when the first partner of another one arrives: for codes A, A, B
            // the total of A is written at B. The test precedes Counts, so a group with no counted
            // partner gets a total row too.
            if (started && code != group)
                WriteGroup(group);
            group = code;
            started = true;
            if (Counts(partner))
                WritePartner(partner, step);
        }
        // The last group has no successor to close it. It must be closed before the grand total,
        // since totals_ grows in WriteGroup alone; an empty file has no group to close.
        if (started)
            WriteGroup(group);
        pri_.StyleGrandTotalRow(1, pri_.ColCount, pri_.Book->Row(), 1);
        WriteValues(totals_);
        pri_.NewLine();
    }

private:
    static bool Counts(const schema::UGYFEL_Record& partner)
    {
        // A partner marked as both customer and supplier is left out, as is one with the
        // no-reservations bit.
        return (partner.kapcs & kCustomer) && !(partner.kapcs & kSupplier) && !(partner.kapcs2 & kNoReservations);
    }

    // Called back by pri_ for a new page. Each style call covers two rows starting from the
    // current one, so it comes before the two rows it formats are written.
    void WritePageHead()
    {
        pri_.WritePageHeader(QStringLiteral("Értékestíési tábla"), QStringLiteral("ErtTable"));
        pri_.StyleInfoRows(1, pri_.ColCount, pri_.Book->Row(), 2);
        pri_.WriteCell(1, QStringLiteral("Dátum: %1 - %2").arg(params_.from.toString(QStringLiteral("yyyy.MM.dd")),
                                                              params_.to.toString(QStringLiteral("yyyy.MM.dd"))),
                       kTextKind);
        pri_.NewLine();
        pri_.WriteCell(1, QStringLiteral("Cikk: ") + QString::fromLatin1(params_.article).trimmed() + QStringLiteral(" - ")
                              + params_.articleName,
                       kTextKind);
        pri_.NewLine();
        pri_.StyleColumnHeader(1, pri_.ColCount, pri_.Book->Row(), 2);
        // The upper headings stand in columns 6, 8 and 10, above the quantity and value pairs
        // named in the row below.
        pri_.WriteRow(1, QStringLiteral("| | | | |Vevőigény||Rendelés alatt||Foglalt|| |"), QString());
        pri_.NewLine();
        pri_.WriteRow(1,
                      QStringLiteral("Partner|Cikk|Megnevezés|Vevőrendelés|Teljesítés|Mennyiség|Érték|Mennyiség|Érték|"
                                     "Mennyiség|Érték|Szállítólevelek"),
                      QString());
        pri_.NewLine();
    }

    bool ArticlePasses(const vouchers::TRow& row, const schema::CTORZS_Record& article) const
    {
        const QByteArray wanted = params_.article.trimmed();
        if (wanted.isEmpty())
            return true;
        const QByteArray code = wanted.leftJustified(8, ' ');
        // The filter may name an article or one of its three groups. For an unknown article the
        // record is all zeros, so just the row's own code can match.
        return std::memcmp(row.ckod, code.constData(), 8) == 0 || std::memcmp(article.csop1, code.constData(), 8) == 0
            || std::memcmp(article.csop2, code.constData(), 8) == 0
            || std::memcmp(article.csop3, code.constData(), 8) == 0;
    }

    void WritePartner(const schema::UGYFEL_Record& partner, const std::function<void(const QString&)>& step)
    {
        if (step)
            step(Text(partner.nev, 40));
        TValues values;
        // The partner's code goes on its first listed row, or with no rows
        // listed on its own row: never onto a row of someone else.
        partnerCode_ = Text(partner.kod, 6);
        // Order type and partner code followed by zeros form the lowest key of this partner's
        // orders; the walk ends when the type or the partner changes.
        uint8_t key[255] = {kCustomerOrder};
        std::memcpy(key + 1, partner.kod, 6);
        vouchers::THeader order{};
        for (bool found = man_.Bizfej()->btrv(op::kGetGreaterOrEqual, &order, kOrdersByPartnerKey, key);
             found && order.btip == kCustomerOrder && std::memcmp(order.ugyf, partner.kod, 6) == 0;
             found = man_.Bizfej()->btrv(op::kGetNext, &order, kOrdersByPartnerKey, key)) {
            // The first and the last day of the period are both included; status 0 is skipped.
            if (order.stat == 0 || std::memcmp(order.tdatum, from_.data(), 4) < 0
                || std::memcmp(order.tdatum, to_.data(), 4) > 0)
                continue;
            for (int line = 1; line <= order.tetdb; ++line)
                values.Add(WriteRow(order, line));
        }
        // A partner with nothing to show gets no total row. Its code then stays in partnerCode_
        // until the next partner overwrites it.
        if (values.demand + values.onOrder + values.reserved > 0) {
            pri_.StyleHighlight(1, pri_.ColCount, pri_.Book->Row(), 1, false);
            WritePartnerCode();
            pri_.WriteCell(3, Text(partner.nev, 40), kTextKind);
            WriteValues(values);
            pri_.NewLine();
        }
        group_.Add(values);
    }

    // Returns the values of the row even when it is not printed, so the totals do not depend on
    // the items option. A row that is missing, filtered out, or closed with nothing reserved
    // returns zeros.
    TValues WriteRow(const vouchers::THeader& order, int line)
    {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(order, uint8_t(line), rowKey);
        vouchers::TRow row{};
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        if (!man_.Biztet()->btrv(op::kGetEqual, &row, 0, rowKey))
            return {};
        std::memcpy(articleKey, row.ckod, 8);
        const bool known = man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
        if (!ArticlePasses(row, article))
            return {};
        // Value divided by quantity, so 12000 for 10 pieces gives 1200. A row without a positive
        // quantity cannot be divided and takes its price from the row it refers to.
        double price = row.menny > 0 ? row.ertek / row.menny : std_.ReferencedUnitPrice(row);
        // With a VAT rate of 27 the price of 1200 becomes 1524. This needs the article record, so
        // an unknown article keeps its net price.
        if (params_.gross && known)
            price *= 1 + GetArticleVatCode(article, *man_.Vamtar(), *man_.Ctorzs()) / 100.0;
        const double reserved = std_.ReservedQuantity(row, false);
        // A closed row still appears while something is reserved for it.
        if (row.stat >= kClosedRow && reserved <= 0)
            return {};
        const double demand = std_.DemandQuantity(row);
        // What is neither reserved nor invoiced yet: a demand of 10 with 4 reserved and 3 invoiced
        // leaves 3 on order.
        const double onOrder = demand - reserved - std_.InvoicedQuantity(row);
        const int decimals = params_.quantityDecimals;
        const TValues values{TPrfStdNumbers::RoundTo(demand * price, decimals),
                             TPrfStdNumbers::RoundTo(onOrder * price, decimals),
                             TPrfStdNumbers::RoundTo(reserved * price, decimals)};
        // Leaves before WritePartnerCode, so without items the code is still waiting for the
        // partner's total row.
        if (!params_.items)
            return values;
        WritePartnerCode();
        pri_.WriteCell(2, Text(row.ckod, 8), kTextKind);
        if (known)
            pri_.WriteCell(3, Text(article.cnev, 40), kTextKind);
        pri_.WriteCell(4, Text(order.bszam, 8) + QStringLiteral(" (%1)").arg(line), kTextKind);
        // The century byte is left out: 5 March 2024 is passed as 24, 3, 5.
        pri_.WriteShortDate(5, order.tdatum[1], order.tdatum[2], order.tdatum[3], 3);
        pri_.WriteFloat(6, decimals, demand, kNumberKind);
        pri_.WriteFloat(7, 2, values.demand, kMoneyKind);
        pri_.WriteFloat(8, decimals, onOrder, kNumberKind);
        pri_.WriteFloat(9, 2, values.onOrder, kMoneyKind);
        pri_.WriteFloat(10, decimals, reserved, kNumberKind);
        pri_.WriteFloat(11, 2, values.reserved, kMoneyKind);
        pri_.WriteCell(12, HoldingNotes(row), kTextKind);
        pri_.NewLine();
        return values;
    }

    // The reserving notes of the row's partner holding its article that the
    // row's text lists, each once.
    QString HoldingNotes(const vouchers::TRow& item)
    {
        const QList<QByteArray> listed = ListedNoteNumbers(item);
        QStringList notes;
        // Starts at the earliest delivery row of the article and runs through those of all
        // partners, which is why the partner is tested inside the loop.
        uint8_t key[255] = {kDeliveryNote};
        std::memcpy(key + 1, item.ckod, 8);
        // A separate buffer from item, which must keep the order row while this walk reads on in
        // the same file.
        vouchers::TRow row{};
        for (bool found = man_.Biztet()->btrv(op::kGetGreaterOrEqual, &row, kTypeArticleDateKey, key);
             found && row.btip == kDeliveryNote && std::memcmp(row.ckod, item.ckod, 8) == 0;
             found = man_.Biztet()->btrv(op::kGetNext, &row, kTypeArticleDateKey, key)) {
            const QByteArray number(row.bszam, 8);
            const QString text = Text(row.bszam, 8);
            // The number is compared in its raw eight bytes with the listed ones, and in trimmed
            // form with those already taken. A note holding the article in two rows is thus named
            // once.
            if (row.stat != 0 && row.etip == kReservingNote && std::memcmp(row.ugyf, item.ugyf, 6) == 0
                && listed.contains(number) && !notes.contains(text))
                notes << text;
        }
        return notes.join(u';');
    }

    // Clearing the code after writing it is what keeps it off the partner's later rows.
    void WritePartnerCode()
    {
        if (partnerCode_.isEmpty())
            return;
        pri_.WriteCell(1, partnerCode_, kTextKind);
        partnerCode_.clear();
    }

    void WriteGroup(const QByteArray& code)
    {
        schema::UGYFEL_Record group{};
        uint8_t key[255] = {};
        std::memcpy(key, code.constData(), 6);
        pri_.StyleTotalRow(1, pri_.ColCount, pri_.Book->Row(), 1);
        pri_.WriteCell(1, QString::fromLatin1(code).trimmed(), kTextKind);
        // Group codes are partner codes themselves, so the name comes from a partner record.
        // Reading it through groups_ keeps the position of the walk in Run; otherwise its next
        // read would continue from the group's record.
        if (groups_->btrv(op::kGetEqual, &group, kPartnerKey, key))
            pri_.WriteCell(3, Text(group.nev, 40), kTextKind);
        WriteValues(group_);
        pri_.NewLine();
        pri_.NewLine();
        // The group must be added to the grand total before it is reset, and reset before the next
        // partner adds to it.
        totals_.Add(group_);
        group_ = {};
    }

    // Fills the three value columns alone; quantities of different articles are not summed.
    void WriteValues(const TValues& values)
    {
        pri_.WriteFloat(7, 2, values.demand, kMoneyKind);
        pri_.WriteFloat(9, 2, values.onOrder, kMoneyKind);
        pri_.WriteFloat(11, 2, values.reserved, kMoneyKind);
    }

    TTopMan& man_;
    const TSalesTableParams& params_;
    TErtStd std_;
    // The group codes are looked up apart from the partner walk.
    TTopFile* groups_;
    std::array<uint8_t, 4> from_, to_;
    TF1Pri pri_;
    TValues group_, totals_;
    QString partnerCode_;  // until written
};

} // namespace

void WriteSalesTable(TF1Book6& book, TTopMan& man, const TSalesTableParams& params,
                     const std::function<void(const QString& partnerName)>& step)
{
    // The temporary writer lives until Run returns. An empty step is allowed, as WritePartner
    // tests it before the call.
    TSalesTableWriter(book, man, params).Run(step);
}

} // namespace orders
