#include "app/ledger/partnercards/PartnerCard.h"

#include "app/ledger/partnercards/PartnerSide.h"

#include "app/ledger/LedgerSides.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kPartnerCardAmountKind = 5;
constexpr int kPartnerCardTextKind = 6;
constexpr int kShortDateKind = 2;

QString PartnerCardText(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

// "MM.DD" as TF1Pri::WriteShortDate writes it; empty for no date.
QString ShortDateText(uint8_t month, uint8_t day)
{
    if (month == 0 && day == 0)
        return QString();
    const char text[5] = {char('0' + month / 10 % 10), char('0' + month % 10), '.', char('0' + day / 10 % 10),
                          char('0' + day % 10)};
    return QString::fromLatin1(text, sizeof text);
}

PackedDate DueDate(const schema::BIZFEJ_Record& header)
{
    PackedDate date;
    std::memcpy(&date, header.fdatum, sizeof date);
    return date;
}

class TCardWriter {
public:
    TCardWriter(const TPartnerCardParams& params, listings::TListingRun& run)
        : p_(params), run_(run), man_(run.Man()),
          onePartner_(!params.fromPartner.trimmed().isEmpty() && params.fromPartner == params.toPartner)
    {
    }

    void Execute();

private:
    struct TSums {
        double debit = 0;
        double credit = 0;
    };

    bool WritePartner();
    bool ReadHeader(const char* voucherKey);
    void TakeHeader(TPartnerCardRow& row);
    void TakeHeader(TPartnerCardRow& row, const schema::BIZFEJ_Record& header);
    void TakeBlockHeaders();
    bool Overdue(const schema::BIZTET_Record& item);
    void AddRow(const schema::BIZTET_Record& item, double amount, bool debitSide);
    void WriteBlock();
    void WriteGrandTotal();
    void WritePageHead();
    const QString& DateText(uint8_t month, uint8_t day);

    const TPartnerCardParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    const bool onePartner_;
    std::unique_ptr<TF1Pri> pri_;
    TTopFile* headers_ = nullptr;
    TTopFile* filings_ = nullptr;
    std::unique_ptr<TPartnerSide> debit_;
    std::unique_ptr<TPartnerSide> credit_;
    schema::UGYFEL_Record partner_{};
    std::vector<TPartnerCardRow> rows_; // of the partner being read, in their order
    TSums partnerSums_;
    TSums grandSums_;
    bool blockWritten_ = false;
    // The header last read, by its voucher key.
    schema::BIZFEJ_Record header_{};
    char headerKey_[kVoucherKeyLength] = {};
    bool headerRead_ = false;
    bool headerFound_ = false;
    // A day's text, made once a run: the cells share it, and a shared text
    // goes into the sheet without being looked up among the kept ones.
    std::array<QString, 13 * 32> dateTexts_; // by month * 32 + day
    QString otherDate_;                      // of a month or day past the table (a damaged item)
    // The row's voucher number, converted into the same text every row: the
    // sheet keeps a short one in the cell, so the text's memory is reused.
    QString number_;
};

const QString& TCardWriter::DateText(uint8_t month, uint8_t day)
{
    if (month > 12 || day > 31)
        return otherDate_ = ShortDateText(month, day);
    QString& text = dateTexts_[size_t(month) * 32 + day];
    if (text.isNull())
        text = ShortDateText(month, day);
    return text;
}

bool TCardWriter::ReadHeader(const char* key)
{
    if (headerRead_ && std::memcmp(headerKey_, key, kVoucherKeyLength) == 0)
        return headerFound_;
    std::memcpy(headerKey_, key, kVoucherKeyLength);
    headerRead_ = true;
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, kVoucherKeyLength);
    headerFound_ = QuietOp(*headers_, op::kGetEqual, &header_, sizeof header_, 0, buffer);
    if (!headerFound_)
        header_ = schema::BIZFEJ_Record{};
    return headerFound_;
}

// A voucher without a header counts as overdue.
bool TCardWriter::Overdue(const schema::BIZTET_Record& item)
{
    return !ReadHeader(reinterpret_cast<const char*>(&item)) || CompareDates(DueDate(header_), p_.today) < 0;
}

// The reference and filing columns: read only for the rows a block writes.
void TCardWriter::TakeHeader(TPartnerCardRow& row)
{
    if (ReadHeader(row.voucherKey.data()))
        TakeHeader(row, header_);
}

void TCardWriter::TakeHeader(TPartnerCardRow& row, const schema::BIZFEJ_Record& header)
{
    row.referencedType = header.htip;
    std::memcpy(row.referencedNumber.data(), header.hszam, sizeof header.hszam);
    if (filings_)
        row.process = vouchers::GetVoucherProcessNumber(filings_, header);
}

// A row's voucher key (type, number, date) as two numbers that order as the
// key's bytes compared unsigned: the block's sort compares numbers, not bytes.
struct TSortedRow {
    uint64_t head; // the type and the number's first seven bytes
    uint32_t tail; // the number's last byte and the date
    uint32_t row;

    static TSortedRow Of(const std::array<char, kVoucherKeyLength>& key, size_t row)
    {
        TSortedRow sorted{0, 0, uint32_t(row)};
        for (int i = 0; i < 8; ++i)
            sorted.head = sorted.head << 8 | uint8_t(key[i]);
        for (int i = 8; i < kVoucherKeyLength; ++i)
            sorted.tail = sorted.tail << 8 | uint8_t(key[i]);
        return sorted;
    }
    uint8_t Type() const { return uint8_t(head >> 56); }
    friend bool operator<(const TSortedRow& a, const TSortedRow& b)
    {
        return a.head != b.head ? a.head < b.head : a.tail < b.tail;
    }
};

// The headers of the block's rows by one walk a voucher type of the partner's
// headers (key 2: type, partner, number) over the numbers the rows span: a
// read a row cost more than the walks of both sides together. Items carry
// their header's partner (the save copies it), so a header the walk does not
// meet is missing, as a read by its key would find.
void TCardWriter::TakeBlockHeaders()
{
    std::vector<TSortedRow> wanted; // sorted: type, number, date
    wanted.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        wanted.push_back(TSortedRow::Of(rows_[i].voucherKey, i));
    std::sort(wanted.begin(), wanted.end());
    constexpr int kNumberAt = 1; // after the type byte, in the voucher key as in key 2's number
    constexpr int kNumberLength = 8;
    for (auto typeStart = wanted.begin(); typeStart != wanted.end();) {
        const uint8_t type = typeStart->Type();
        const auto typeEnd = std::find_if(typeStart, wanted.end(), [type](const TSortedRow& w) { return w.Type() != type; });
        const char* firstNumber = rows_[typeStart->row].voucherKey.data() + kNumberAt;
        const char* lastNumber = rows_[std::prev(typeEnd)->row].voucherKey.data() + kNumberAt;
        uint8_t key[255] = {};
        key[0] = type;
        std::memcpy(key + 1, partner_.kod, kPartnerLength);
        std::memcpy(key + 1 + kPartnerLength, firstNumber, kNumberLength);
        schema::BIZFEJ_Record header{};
        uint16_t operation = op::kGetGreaterOrEqual;
        while (QuietOp(*headers_, operation, &header, sizeof header, 2, key)) {
            operation = op::kGetNext;
            if (header.btip != type || std::memcmp(header.ugyf, partner_.kod, kPartnerLength) != 0
                || std::memcmp(header.bszam, lastNumber, kNumberLength) > 0)
                break;
            uint8_t headerKey[kVoucherKeyLength];
            vouchers::VoucherKeyOf(header, headerKey);
            std::array<char, kVoucherKeyLength> found;
            std::memcpy(found.data(), headerKey, kVoucherKeyLength);
            const auto [first, last] = std::equal_range(typeStart, typeEnd, TSortedRow::Of(found, 0));
            for (auto w = first; w != last; ++w)
                TakeHeader(rows_[w->row], header);
        }
        typeStart = typeEnd;
    }
}

void TCardWriter::AddRow(const schema::BIZTET_Record& item, double amount, bool debitSide)
{
    const bool debitRow = (amount >= 0) == debitSide;
    (debitRow ? partnerSums_.debit : partnerSums_.credit) += std::fabs(amount);
    TPartnerCardRow row;
    row.type = item.btip;
    std::memcpy(row.number.data(), item.bszam, sizeof item.bszam);
    row.month = item.kdatum[2];
    row.day = item.kdatum[3];
    std::memcpy(row.voucherKey.data(), &item, kVoucherKeyLength);
    // The overdue test has just read the header: taken now, not read again.
    if (p_.overdueOnly)
        TakeHeader(row);
    row.debit = debitRow;
    row.amount = std::fabs(amount);
    row.balance = partnerSums_.debit - partnerSums_.credit;
    rows_.push_back(std::move(row));
}

// Merges the partner's two sides; false when the run was stopped.
bool TCardWriter::WritePartner()
{
    rows_.clear();
    partnerSums_ = TSums{};
    debit_->Start(partner_.kod);
    credit_->Start(partner_.kod);
    double amount = 0;
    const bool merged = MergeSides(
        *debit_, *credit_,
        [this] {
            if (run_.Stopped())
                return true;
            run_.Progress([this] { return PartnerCardText(partner_.kod, kPartnerLength); });
            return false;
        },
        [&amount](const schema::BIZTET_Record& item) { amount += item.ertek; },
        [this, &amount](const schema::BIZTET_Record& last, bool debitSide) {
            AddRow(last, amount, debitSide);
            amount = 0;
        });
    if (!merged)
        return false;
    const double balance = partnerSums_.debit - partnerSums_.credit;
    if (!rows_.empty() && TPartnerCard::BlockWritten(p_, balance))
        WriteBlock();
    grandSums_.debit += partnerSums_.debit;
    grandSums_.credit += partnerSums_.credit;
    return true;
}

void TCardWriter::WriteBlock()
{
    TF1Pri& pri = *pri_;
    if (!blockWritten_ || run_.Options().pageFeed)
        pri.NewPage(false);
    blockWritten_ = true;
    using TCell = TF1Pri::TRowCell;
    // Under "Csak lejárt számlákra" each row took the header its test read.
    if (!p_.overdueOnly)
        TakeBlockHeaders();
    for (TPartnerCardRow& row : rows_) {
        // The row's texts live until the row is written.
        TPrfStdFields::FromDbText(QByteArrayView(row.number.data(), qsizetype(row.number.size())), number_);
        const QString& date = DateText(row.month, row.day);
        const QString referenced = PartnerCardText(row.referencedNumber.data(), int(row.referencedNumber.size()));
        std::array<TCell, 8> cells;
        size_t count = 0;
        cells[count++] = TCell::Int(1, row.type, 0);
        cells[count++] = TCell::Cell(2, number_, kPartnerCardTextKind);
        if (!date.isEmpty())
            cells[count++] = TCell::Cell(3, date, kShortDateKind);
        if (row.referencedType)
            cells[count++] = TCell::Int(4, row.referencedType, 0);
        // Most rows refer to nothing: a blank number writes no cell (an empty
        // text into a new row's plain cell would only move the active cell).
        if (!referenced.isEmpty())
            cells[count++] = TCell::Cell(5, referenced, kPartnerCardTextKind);
        cells[count++] = TCell::Float(row.debit ? 6 : 7, 2, row.amount, kPartnerCardAmountKind);
        cells[count++] = TCell::Float(8, 2, row.balance, kPartnerCardAmountKind);
        if (row.process)
            cells[count++] = TCell::Int(9, row.process, 0);
        pri.WriteCells(std::span(cells.data(), count));
        pri.NewLine();
    }
    // The card of a single partner needs no total of its own.
    if (onePartner_)
        return;
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(2, PartnerCardText(partner_.kod, kPartnerLength), kPartnerCardTextKind);
    pri.WriteFloat(6, 2, partnerSums_.debit, kPartnerCardAmountKind);
    pri.WriteFloat(7, 2, partnerSums_.credit, kPartnerCardAmountKind);
    pri.WriteFloat(8, 2, partnerSums_.debit - partnerSums_.credit, kPartnerCardAmountKind);
    pri.NewLine();
}

void TCardWriter::WriteGrandTotal()
{
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(9), kPartnerCardTextKind);
    pri.WriteFloat(6, 2, grandSums_.debit, kPartnerCardAmountKind);
    pri.WriteFloat(7, 2, grandSums_.credit, kPartnerCardAmountKind);
    pri.WriteFloat(8, 2, grandSums_.debit - grandSums_.credit, kPartnerCardAmountKind);
    pri.NewLine();
}

void TCardWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV7"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    pri.WriteCell(1, p_.texts.value(4), kPartnerCardTextKind);
    pri.WriteCell(3,
                  PartnerCardText(partner_.nev, sizeof partner_.nev).trimmed() + QStringLiteral(" [")
                      + PartnerCardText(partner_.kod, kPartnerLength) + u']',
                  kPartnerCardTextKind);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(5) + PartnerCardText(p_.account.constData(), kAccountLength).trimmed(), kPartnerCardTextKind);
    pri.NewLine();
    pri.WriteCell(1, p_.texts.value(6), kPartnerCardTextKind);
    pri.WriteCell(3, TPrfStdDates::DatumToStr(p_.from) + u'-' + TPrfStdDates::DatumToStr(p_.to), kPartnerCardTextKind);
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(7), QStringLiteral("ccccccccc"));
    pri.NewLine();
}

void TCardWriter::Execute()
{
    TTopFile& partners = *man_.Ugyfel();
    headers_ = man_.Bizfej();
    if (engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, QStringLiteral("PROTET.BDT")).toStdString()))
        filings_ = man_.Protet();
    TTopFile* debitFile = man_.Biztet();
    man_.ForceNew = true;
    TTopFile* creditFile = man_.Biztet();
    // Under "Csak lejárt számlákra" the debit side lists the overdue vouchers only.
    auto overdue = [this](const schema::BIZTET_Record& item, bool debit) {
        return !debit || !p_.overdueOnly || Overdue(item);
    };
    debit_ = std::make_unique<TPartnerSide>(*debitFile, true, p_, overdue);
    credit_ = std::make_unique<TPartnerSide>(*creditFile, false, p_, overdue);
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(8),
                                    run_.Options().pageFeed);
    const bool toLast = p_.toPartner.trimmed().isEmpty();
    uint8_t key[255] = {};
    if (!p_.fromPartner.trimmed().isEmpty())
        std::memcpy(key, p_.fromPartner.constData(), kPartnerLength);
    uint16_t operation = op::kGetGreaterOrEqual;
    while (QuietOp(partners, operation, &partner_, sizeof partner_, 0, key)) {
        operation = op::kGetNext;
        if (!toLast && std::memcmp(partner_.kod, p_.toPartner.constData(), kPartnerLength) > 0)
            break;
        if (!WritePartner())
            return;
    }
    WriteGrandTotal();
}

} // namespace

bool TPartnerCard::BlockWritten(const TPartnerCardParams& params, double balance)
{
    switch (params.balance) {
    case TBalanceChoice::Zero:
        return true;
    case TBalanceChoice::Positive:
        return balance > 0 && std::fabs(balance) > params.threshold;
    case TBalanceChoice::Negative:
        return balance < 0 && std::fabs(balance) > params.threshold;
    case TBalanceChoice::Any:
        break;
    }
    return std::fabs(balance) > params.threshold;
}

void TPartnerCard::Execute(listings::TListingRun& run)
{
    TCardWriter(params_, run).Execute();
}

} // namespace ledger
