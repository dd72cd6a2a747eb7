/*
 * Collects the reserving delivery notes of a period and prints them with their lines.
 * ReservedNotes walks the voucher headers once, keeping the partner, date and key of each match,
 * and sorts them. TListWriter then reads every note again by its key, together with the partner,
 * rows, articles and currency values, and writes through a TF1Pri that calls back for the page
 * head. Collecting first matters because the walk runs in voucher key order, not in the order of
 * the list.
 */
#include "app/orders/reservations/rules/ReservedStockList.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orders {

namespace {

namespace op = engine::op;

constexpr uint8_t kDeliveryNote = 12;
constexpr uint8_t kReservingNote = 1;  // etip of a note holding stock for orders
constexpr uint8_t kLeftOut = 0x08;     // header flag byte (fejjel) bit 3
constexpr int kTextKind = 6;
constexpr int kNumberKind = 12;
constexpr int kMoneyKind = 5;

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

// The date4 of a day, comparable byte by byte with stored dates.
std::array<uint8_t, 4> Date4(const QDate& day)
{
    // 31 December 2024 becomes 20, 24, 12, 31 and sorts before 20, 25, 1, 1, since the most
    // significant part comes first.
    return {uint8_t(day.year() / 100), uint8_t(day.year() % 100), uint8_t(day.month()), uint8_t(day.day())};
}

class TListWriter {
public:
    // The callback captures this, so the writer must stay where it was built; options is held by
    // reference and must outlive it. The string has one figure for each of the six columns.
    TListWriter(TF1Book6& book, TTopMan& man, const TReservedListOptions& options)
        : man_(man), options_(options), pri_(book, [this] { WritePageHead(); }, QStringLiteral("8,40,12,16,16,15"),
                                             options.paginate)
    {
    }

    void WriteNote(const TReservedNote& entry)
    {
        vouchers::THeader note{};
        // A note whose header is not found under its key is left out entirely, without a heading
        // or a total.
        if (!man_.Bizfej()->btrv(op::kGetEqual, &note, 0, const_cast<uint8_t*>(entry.voucherKey)))
            return;
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        std::memcpy(key, note.ugyf, 6);
        // A partner that is not found leaves the name empty; the heading still carries the voucher
        // number and the date.
        const QString name = man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key) ? Text(partner.nev, 40) : QString();
        pri_.WriteCell(1,
                       Tr(QStringLiteral("rsPartner=Partner:")) + u' ' + name + QStringLiteral(" (")
                           + Text(note.bszam, 8) + QStringLiteral(") ")
                           + Tr(QStringLiteral("rsSzallHatarido=Szállítási határidő:")) + u' '
                           + QStringLiteral("%1.%2.%3")
                                 .arg(note.tdatum[0] * 100 + note.tdatum[1], 4, 10, QChar(u'0'))
                                 .arg(note.tdatum[2], 2, 10, QChar(u'0'))
                                 .arg(note.tdatum[3], 2, 10, QChar(u'0')),
                       kTextKind);
        pri_.StyleHighlight(1, pri_.ColCount, pri_.Book->Row(), 1, false);
        pri_.NewLine();
        pri_.StyleColumnHeader(1, pri_.ColCount, pri_.Book->Row(), 1);
        pri_.WriteRow(1, QStringLiteral("Cikk|Megnevezés|Mennyiség|Brutto érték|Deviza|Idegenazonositó"),
                      QStringLiteral("cccccc"));
        pri_.NewLine();
        double gross = 0, grossCurrency = 0;
        // Rows are numbered from 1, and their key is the twelve-byte voucher key followed by the
        // row number. A number without a record is skipped and adds nothing to the totals.
        for (int line = 1; line <= note.tetdb; ++line) {
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, entry.voucherKey, 12);
            rowKey[12] = uint8_t(line);
            vouchers::TRow row{};
            if (!man_.Biztet()->btrv(op::kGetEqual, &row, 0, rowKey))
                continue;
            schema::CTORZS_Record article{};
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, row.ckod, 8);
            const bool known = man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey);
            // Turns net into gross: with afa 27 the rate is 1.27, and a net 1000 becomes 1270.
            const double rate = 1 + row.afa / 100.0;
            const double value = TPrfStdNumbers::RoundTo(row.ertek * rate, options_.valueDecimals);
            pri_.WriteCell(1, Text(row.ckod, 8), kTextKind);
            if (known)
                pri_.WriteCell(2, Text(article.cnev, 40), kTextKind);
            pri_.WriteFloat(3, options_.quantityDecimals, row.menny, kNumberKind);
            pri_.WriteFloat(4, 2, value, kMoneyKind);
            schema::BIZDEV_Record currency{};
            // The currency record has the same key as the row. Without one, column 5 stays empty
            // and the currency total is unchanged.
            if (man_.Bizdev()->btrv(op::kGetEqual, &currency, 0, rowKey)) {
                const double currencyValue = TPrfStdNumbers::RoundTo(currency.devertek * rate, options_.valueDecimals);
                pri_.WriteFloat(5, 2, currencyValue, kMoneyKind);
                grossCurrency += currencyValue;
            }
            if (known)
                pri_.WriteCell(6, Text(article.ikod, 15), kTextKind);
            // Adds the rounded value, so the total is the sum of the rounded lines and not a
            // rounding of the exact sum.
            gross += value;
            pri_.NewLine();
        }
        pri_.StyleTotalRow(1, pri_.ColCount, pri_.Book->Row(), 1);
        pri_.WriteCell(1, Tr(QStringLiteral("rsBizOsszesen=Bizonylat összesen")), kTextKind);
        pri_.WriteFloat(4, 2, gross, kMoneyKind);
        pri_.WriteFloat(5, 2, grossCurrency, kMoneyKind);
        pri_.NewLine();
        pri_.NewLine();
    }

    // Must be called before the first WriteNote, as it opens the first page.
    void Start() { pri_.NewPage(false); }

private:
    void WritePageHead() { pri_.WritePageHeader(options_.title, QStringLiteral("Kesz19")); }

    TTopMan& man_;
    const TReservedListOptions& options_;
    TF1Pri pri_;
};

} // namespace

std::vector<TReservedNote> ReservedNotes(TTopMan& man, const QDate& from, const QDate& to)
{
    const std::array<uint8_t, 4> first = Date4(from), last = Date4(to);
    std::vector<TReservedNote> notes;
    // The type byte followed by zeros is the lowest key of the type, so the first read lands on
    // its first voucher; the loop ends at the first header of another type.
    uint8_t key[255] = {kDeliveryNote};
    vouchers::THeader header{};
    for (bool found = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key);
         found && header.btip == kDeliveryNote; found = man.Bizfej()->btrv(op::kGetNext, &header, 0, key)) {
        // Both ends of the period are included. Status 0, another qualification or the left-out
        // flag drops the note.
        if (header.stat == 0 || header.etip != kReservingNote || (header.fejjel & kLeftOut)
            || std::memcmp(header.tdatum, first.data(), 4) < 0 || std::memcmp(header.tdatum, last.data(), 4) > 0)
            continue;
        TReservedNote note{};
        std::memcpy(note.partner, header.ugyf, 6);
        std::memcpy(note.fulfilment, header.tdatum, 4);
        vouchers::VoucherKeyOf(header, note.voucherKey);
        notes.push_back(note);
    }
    // Compares the first ten bytes of the struct, six of partner and four of date. This relies on
    // those two members coming first, with no padding between byte arrays; moving or inserting a
    // member changes the order. Notes of the same partner and day stay in voucher key order.
    std::stable_sort(notes.begin(), notes.end(), [](const TReservedNote& a, const TReservedNote& b) {
        return std::memcmp(&a, &b, 10) < 0;
    });
    return notes;
}

void WriteReservedStockList(TF1Book6& book, TTopMan& man, const TReservedListOptions& options)
{
    const std::vector<TReservedNote> notes = ReservedNotes(man, options.from, options.to);
    TListWriter writer(book, man, options);
    writer.Start();
    for (const TReservedNote& note : notes)
        writer.WriteNote(note);
}

} // namespace orders
