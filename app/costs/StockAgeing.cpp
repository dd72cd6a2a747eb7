// The ageing's row set over an in-memory table, and the engine's ageing run.
#include "app/costs/StockAgeing.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/memory/TImemFile.h"

#include <QDateTime>

#include <cmath>
#include <cstring>

namespace {

#pragma pack(push, 1)
// The record: the three sort keys first (big-endian, so that their bytes
// sort as their values), then the fields.
struct TAgeRecord {
    // The record must open with these four bytes, because the constructor gives the table its
    // first key as position 1, length 4.
    uint8_t daysKey[4];
    char cikk[8];
    uint8_t arrival[4];
    int32_t napok;
    double menny;
    int32_t btip;
    char bszam[8];
    double bdatum;
};
#pragma pack(pop)

// These numbers follow the order in which the constructor defines the keys, and the first two must
// also match the places of the names in IndexNames().
constexpr int kDaysIndex = 0;
constexpr int kArticleIndex = 1;
constexpr int kArrivalIndex = 2;

// The highest byte goes first: 0x01020304 becomes 01 02 03 04, so comparing bytes gives the same
// order as comparing the unsigned values.
void BigEndian(uint8_t (&bytes)[4], uint32_t value)
{
    for (int n = 0; n < 4; ++n)
        bytes[n] = uint8_t(value >> (24 - 8 * n));
}

QString FieldText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)); }

} // namespace

TStockAgeDataSet::TStockAgeDataSet() : table_(int(sizeof(TAgeRecord)), 1, 4)
{
    // Key positions count from 1, hence the + 1 on the zero-based offsets.
    table_.AddKey(int(offsetof(TAgeRecord, cikk)) + 1, 8);
    table_.AddKey(int(offsetof(TAgeRecord, arrival)) + 1, 4);
    table_.KeyIndex = kArrivalIndex;
    table_.Sorted = true;
}

QStringList TStockAgeDataSet::FieldNames()
{
    return {QStringLiteral("Napok"), QStringLiteral("Cikk"),  QStringLiteral("Menny"),
            QStringLiteral("BTip"),  QStringLiteral("BSzam"), QStringLiteral("BDatum")};
}

QStringList TStockAgeDataSet::IndexNames() { return {QStringLiteral("IdxDays"), QStringLiteral("IdxCikk")}; }

// For the age key, -1 becomes 7FFFFFFF and 0 becomes 80000000, so the bytes keep the signed order.
// The plain age is stored as well, and Row() reads that one.
void TStockAgeDataSet::Append(const TStockAgeRow& row)
{
    TAgeRecord record{};
    // The sign bit flipped: negative ages sort before positive ones.
    BigEndian(record.daysKey, uint32_t(row.Napok) ^ 0x80000000u);
    std::memcpy(record.cikk, costs::records::FixedCode(ToCp1250(row.Cikk), 8).constData(), 8);
    // The counter only grows, so the arrival key keeps the order of the calls whichever index is
    // current at the insert.
    BigEndian(record.arrival, uint32_t(appended_++));
    record.napok = row.Napok;
    record.menny = row.Menny;
    record.btip = row.BTip;
    std::memcpy(record.bszam, costs::records::FixedCode(ToCp1250(row.BSzam), 8).constData(), 8);
    // Dates are stored as days since 1899-12-30. An invalid date is stored as 0, which Row() turns
    // back into a null QDate.
    record.bdatum = row.BDatum.isValid() ? double(QDate(1899, 12, 30).daysTo(row.BDatum)) : 0;
    table_.Execute(mtInsert, &record);  // in the order of the current index
}

// The index counts from 1: for index 1 the position is set to 0, and mtNext then reads the first
// row.
TStockAgeRow TStockAgeDataSet::Row(int index)
{
    TAgeRecord record{};
    table_.Position = index - 1;
    table_.Execute(mtNext, &record);
    TStockAgeRow row;
    row.Napok = record.napok;
    row.Cikk = FieldText(record.cikk, 8);
    row.Menny = record.menny;
    row.BTip = record.btip;
    row.BSzam = FieldText(record.bszam, 8);
    row.BDatum = record.bdatum == 0 ? QDate() : QDate(1899, 12, 30).addDays(qint64(record.bdatum));
    return row;
}

void TStockAgeDataSet::SetIndexName(const QString& name)
{
    // An unknown name gives -1 and raises before the stored name or the sort order has changed.
    const int index = name.isEmpty() ? kArrivalIndex : IndexNames().indexOf(name);
    if (index < 0)
        throw EBorvikaException(Tr(QStringLiteral("rsNoIndex=Nem létező index")) + QStringLiteral(": ") + name);
    indexName_ = name;
    table_.SortBy(index);
}

std::unique_ptr<TStockAgeDataSet> CreateStockAgeDataSet() { return std::make_unique<TStockAgeDataSet>(); }

// A receipt of 45000 seen at 45002.5 is 2 days old, at 45003.5 it is 4. A receipt dated after now
// gets a negative age.
int StockAgeDays(double now, double receiptDate)
{
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return int(std::nearbyint(now - receiptDate));
}

namespace costs {

using namespace records;

namespace {

double NowValue()
{
    // Date and time come from one clock reading, so midnight cannot fall between them. Noon adds
    // 0.5 to the day number.
    const QDateTime now = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// The caller passes the quantity, because a partly used layer has less left than the menny of its
// row.
TStockAgeRow AgeRowOf(const schema::BIZTET_Record& row, double now, double quantity, const char* article)
{
    TStockAgeRow age;
    age.Napok = StockAgeDays(now, TPrfStdDates::DatumAtToDate(row.tdatum));
    age.Cikk = FromCp1250(QByteArrayView(article, 8));
    age.Menny = quantity;
    age.BTip = row.btip;
    age.BSzam = FromCp1250(QByteArrayView(row.bszam, 8));
    const double date = TPrfStdDates::DatumToDate(TPrfStdDates::ToPacked(Date3{row.bdatum[0], row.bdatum[1],
                                                                               row.bdatum[2]}));
    age.BDatum = date == 0 ? QDate() : QDate(1899, 12, 30).addDays(qint64(date));
    return age;
}

} // namespace

// Replays the article's issues against its receipts in first-in-first-out order and appends what
// is left. With receipts of 10 and 5 and one issue of 12, a single row of 3 remains.
void TKltg::BuildStockAgeing(const schema::CTORZS_Record& article)
{
    const TRunScope run(*this);
    ageingKinds_->ClearFile();
    ResetRun();
    LayerRemaining = LayerUnitCost = 0;
    inOnRow_ = false;
    // LoadKinds also sets the filters of both cursors, so it has to come before the first
    // FirstRow.
    if (!AgeingData || !LoadKinds(article, *ageingKinds_))
        return;
    const double now = AgeingNow != 0 ? AgeingNow : NowValue();
    inOnRow_ = FirstRow(InCursor, article, inRow_);
    if (inOnRow_)
        NormalizeItemUnit(inRow_, article);
    schema::BIZTET_Record issue;
    for (bool on = FirstRow(OutCursor, article, issue); on; on = NextRow(OutCursor, article, issue)) {
        if (issue.stat == 0 || issue.menny <= 0 || IsReversedVoucher(issue) || IsQualification2Voucher(issue)
            || issue.etip == 1)
            continue;
        NormalizeItemUnit(issue, article);
        IssueRemaining = issue.menny;
        issue.ertek = 0;
        // A remainder of 0.001 or less counts as fully issued, so rounding residue does not open
        // another layer.
        while (IssueRemaining > 0.001) {
            // A layer left over from the previous issue is used up before the next one is fetched.
            // When no layer is left, the uncovered rest of the issue is dropped.
            if (LayerRemaining > 0 || NextFifoLayer(article, {}, QString(), QString()))
                ConsumeFifoLayer(issue, QString());
            else
                IssueRemaining = 0;
        }
    }
    // The last layer opened may be only partly used. Its age is taken from LayerDate, replacing
    // the one AgeRowOf derived from the row.
    if (LayerRemaining > 0) {
        TStockAgeRow age = AgeRowOf(layerRow_, now, LayerRemaining, article.ckod);
        age.Napok = StockAgeDays(now, TPrfStdDates::DatumToDate(LayerDate));
        AgeingData->Append(age);
    }
    // Starts at the receipt the layers have not reached yet, so these rows go in with their full
    // quantity.
    for (; inOnRow_; inOnRow_ = NextReceipt(article, inRow_)) {
        if (inRow_.stat == 0 || IsOwnWarehousePartner(inRow_.ugyf))
            continue;
        // The first row here may already be converted; a second call then finds equal units and
        // changes nothing.
        NormalizeItemUnit(inRow_, article);
        AgeingData->Append(AgeRowOf(inRow_, now, inRow_.menny, inRow_.ckod));
    }
}

} // namespace costs
