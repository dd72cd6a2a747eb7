/*
 * Selects the scheduled supplier orders, builds the item rows of an order, and stores new dates
 * for orders and dispositions. A setting from 1 to 3 picks which of an order's three date fields
 * counts, and the same number must be used for filtering, showing and storing. Dates are written
 * by reading the record through key 0, changing the date alone and updating it. The storing
 * functions return false with a message for the user when the date or the file operation fails.
 */
#include "app/orders/followup/rules/Schedule.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/UGYFEL.h"

#include <QDate>

#include <algorithm>
#include <cstring>
#include <utility>

namespace followup {

namespace {

namespace ops = vouchers::ops;
namespace op = engine::op;

QString Trimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// The order's date field of "rendelvdat"; null for 0 or a value above 3.
const uint8_t* DateField(const schema::RENFUJ_Record& order, uint8_t dateField)
{
    switch (dateField) {
    case 1: return order.datum1;
    case 2: return order.datum2;
    case 3: return order.datum3;
    default: return nullptr;
    }
}

uint8_t* DateField(schema::RENFUJ_Record& order, uint8_t dateField)
{
    // Reuses the const overload so that the choice of field is written once. Casting const away is
    // allowed because the order passed in is not const.
    return const_cast<uint8_t*>(DateField(std::as_const(order), dateField));
}

// Key 0 of DISZPO: order number, line, sequence.
void DispositionKey(const QByteArray& order, uint8_t line, uint8_t sequence, uint8_t (&key)[255])
{
    // The rest of the buffer is zeroed, then bytes 0 to 7 take the number, byte 8 the line and
    // byte 9 the sequence.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, ops::FixedCode(order, 8).constData(), 8);
    key[8] = line;
    key[9] = sequence;
}

// Besides filling the record, a successful read makes it the current one in the file, which the
// update in StoreDispositionDate relies on.
bool ReadDisposition(TTopFile& diszpo, const QByteArray& order, uint8_t line, uint8_t sequence,
                     schema::DISZPO_Record& disposition)
{
    uint8_t key[255];
    DispositionKey(order, line, sequence, key);
    return diszpo.btrv(op::kGetEqual, &disposition, 0, key);
}

} // namespace

QString ScheduleFilter(uint8_t dateField, TScheduleChoice choice, const PackedDate& today, int days)
{
    // An empty filter makes LoadScheduledOrders read the whole file without a condition.
    if (dateField < 1 || dateField > 3)
        return {};
    const QString field = QStringLiteral("datum%1").arg(dateField);
    const QString day = TPrfStdDates::DatumToStr(today);
    // Holds for status 2, 3 and 4, and is added to each of the three choices.
    const QString open = QStringLiteral(" and (stat>1) and (stat<5)");
    switch (choice) {
    case TScheduleChoice::Overdue:
        return QStringLiteral("(%1<'%2')").arg(field, day) + open;
    case TScheduleChoice::DueToday:
        return QStringLiteral("(%1='%2')").arg(field, day) + open;
    case TScheduleChoice::DueWithin: {
        // The range starts after today and includes the last day: on the 10th with 3 days it
        // covers the 11th to the 13th. Today's orders belong to DueToday.
        PackedDate limit = today;
        TPrfStdDates::IncDatum(limit, days);
        return QStringLiteral("(%1>'%2') and (%1<='%3')").arg(field, day, TPrfStdDates::DatumToStr(limit)) + open;
    }
    }
    return {};
}

QString ScheduledDateText(const schema::RENFUJ_Record& order, uint8_t dateField)
{
    const uint8_t* date = DateField(order, dateField);
    // A zero month or day means no date, and gives an empty text.
    if (!date || date[1] == 0 || date[2] == 0)
        return {};
    return YmdToText(Date3{date[0], date[1], date[2]});
}

std::vector<TScheduledOrder> LoadScheduledOrders(TTopFile& renfuj, uint8_t dateField, TScheduleChoice choice,
                                                 const PackedDate& today, int days)
{
    const QString filter = ScheduleFilter(dateField, choice, today, days);
    // Stays in scope until the function returns, so the condition covers the whole loop.
    const ops::TScopedWhere where(renfuj, filter);
    const bool filtered = !filter.isEmpty();
    std::vector<TScheduledOrder> orders;
    schema::RENFUJ_Record order{};
    uint8_t key[255] = {};
    // The first and next operations must come from the same pair, filtered or plain. Any failed
    // read ends the loop, the end of the file included.
    for (bool found = renfuj.btrv(filtered ? filtered_op::kGetFirst : op::kGetFirst, &order, 0, key); found;
         found = renfuj.btrv(filtered ? op::kGetNextExtended : op::kGetNext, &order, 0, key))
        orders.push_back({QByteArray(order.rszam, 8), QByteArray(order.ugyf, 6), ScheduledDateText(order, dateField)});
    return orders;
}

std::optional<TDateTime> TypedDay(const QString& text)
{
    PackedDate typed{};
    try {
        TPrfStdDates::StrToDatum(text, typed);
    } catch (const Exception&) {
        return std::nullopt;
    }
    // Catches text that parses but names no real day, such as 30 February. Century and year are
    // joined for the test: 20 * 100 + 24 = 2024.
    if (!QDate(typed.Century * 100 + typed.Year, typed.Month, typed.Day).isValid())
        return std::nullopt;
    return CymdToDate(typed);
}

std::optional<Date3> TypedDate3(const QString& text)
{
    const std::optional<TDateTime> day = TypedDay(text);
    if (!day)
        return std::nullopt;
    Date3 date{};
    DateToYmd(*day, date);
    // Three bytes have no room for the century. Converting back and comparing refuses a year that
    // would return as a different one.
    if (YmdToDate(date) != *day)
        return std::nullopt;
    return date;
}

// Checks the typed text before touching the file, so a bad date leaves the order as it was.
bool StoreScheduledDate(TTopFile& renfuj, const QByteArray& order, uint8_t dateField, const QString& typed,
                        QString& message)
{
    const std::optional<Date3> date = TypedDate3(typed);
    if (!date) {
        message = Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\"")).arg(typed.trimmed());
        return false;
    }
    schema::RENFUJ_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, ops::FixedCode(order, 8).constData(), 8);
    // Reads the full record, since the update writes all of it back; the other fields keep their
    // stored values.
    if (!renfuj.btrv(op::kGetEqual, &record, 0, key)) {
        message = renfuj.StatusText();
        return false;
    }
    uint8_t* field = DateField(record, dateField);
    // Without a chosen date field there is nothing to write, and the call counts as successful.
    if (!field)
        return true;
    // The pointer leads into the record itself, so this changes the image that is updated next.
    std::memcpy(field, &*date, 3);
    if (!renfuj.btrv(op::kUpdate, &record, 0, key)) {
        message = renfuj.StatusText();
        return false;
    }
    return true;
}

// Returns the highest sequence of the line, or 0 if it has none. Sequences 1, 2 and 4 give 4, so
// the result is not a count.
uint8_t LastDispositionSequence(TTopFile& diszpo, const QByteArray& order, uint8_t line)
{
    uint8_t key[255];
    // Sequence 0 sorts before the line's other entries, so the first read lands on its lowest one.
    // The loop stops as soon as the number or the line differs.
    DispositionKey(order, line, 0, key);
    const QByteArray number = ops::FixedCode(order, 8);
    uint8_t last = 0;
    schema::DISZPO_Record disposition{};
    for (bool found = diszpo.btrv(op::kGetGreaterOrEqual, &disposition, 0, key);
         found && std::memcmp(disposition.rszam, number.constData(), 8) == 0 && disposition.sorsz == line;
         found = diszpo.btrv(op::kGetNext, &disposition, 0, key))
        last = std::max(last, disposition.dszam);
    return last;
}

std::optional<TDateTime> DispositionDate(TTopFile& diszpo, const QByteArray& order, uint8_t line, uint8_t sequence)
{
    schema::DISZPO_Record disposition{};
    if (!ReadDisposition(diszpo, order, line, sequence, disposition))
        return std::nullopt;
    return disposition.ddatum;
}

bool StoreDispositionDate(TTopFile& diszpo, const QByteArray& order, uint8_t line, uint8_t sequence,
                          TDateTime date, QString& message)
{
    // A zero value stands for no date and is refused before the file is read.
    if (date == 0) {
        message = Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\"")).arg(QString());
        return false;
    }
    schema::DISZPO_Record disposition{};
    if (!ReadDisposition(diszpo, order, line, sequence, disposition)) {
        message = diszpo.StatusText();
        return false;
    }
    disposition.ddatum = date;
    uint8_t key[255];
    DispositionKey(order, line, sequence, key);
    if (!diszpo.btrv(op::kUpdate, &disposition, 0, key)) {
        message = diszpo.StatusText();
        return false;
    }
    return true;
}

// What is still to come on a line: the disposed quantity, or the ordered one if that sum is 0,
// less what is already linked. Dispositions of 60 and 30 with 25 linked leave 65; with 95 linked
// the result is 0, not -5. A fulfilled line expects nothing.
double ExpectedQuantity(TTopMan& man, const schema::RENFUJ_Record& order, const schema::RENTUJ_Record& line)
{
    if (line.stat >= vouchers::kFulfilledOrder)
        return 0;
    vouchers::TRow orderRow{};
    std::memcpy(orderRow.bszam, line.rszam, sizeof line.rszam);
    orderRow.sor = line.sorsz;
    double expected = vouchers::SumDiszpoQuantity(*man.Diszpo(), orderRow);
    if (expected == 0)
        expected = line.menny;
    return std::max(0.0, expected - vouchers::LinkedQuantity(man, order, line.sorsz));
}

QString SupplierText(TTopMan& man, const QByteArray& order)
{
    schema::RENFUJ_Record header{};
    schema::UGYFEL_Record supplier{};
    if (!ops::ReadEqual(man.Renfuj(), 0, ops::FixedCode(order, 8).constData(), 8, header)
        || !ops::ReadEqual(man.Ugyfel(), 0, header.ugyf, 6, supplier))
        return {};
    QStringList parts{Trimmed(supplier.nev, sizeof supplier.nev)};
    // A postcode of 0 is left out instead of being printed.
    if (supplier.irsz != 0)
        parts.append(QString::number(supplier.irsz));
    parts.append(Trimmed(supplier.varos, sizeof supplier.varos));
    parts.append(Trimmed(supplier.utca, sizeof supplier.utca));
    // Removes blank parts before joining, so a missing town or street leaves no double space.
    parts.removeAll(QString());
    return parts.join(u' ');
}

// Gives one row per sequence number of each line, in line order. A line whose own record or
// article can't be read is skipped, and so is one without dispositions.
std::vector<TOrderItemRow> OrderItemRows(TTopMan& man, const QByteArray& order)
{
    std::vector<TOrderItemRow> rows;
    const QByteArray number = ops::FixedCode(order, 8);
    schema::RENFUJ_Record header{};
    if (!ops::ReadEqual(man.Renfuj(), 0, number.constData(), 8, header))
        return rows;
    // Counts in an int because the number of lines may fill a byte; a byte counter would wrap at
    // 255 and never end the loop. The sequence loop below does the same.
    for (int lineNumber = 1; lineNumber <= header.tetdb; ++lineNumber) {
        uint8_t key[9];
        std::memcpy(key, number.constData(), 8);
        key[8] = uint8_t(lineNumber);
        schema::RENTUJ_Record line{};
        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man.Rentuj(), 0, key, sizeof key, line)
            || !ops::ReadEqual(man.Ctorzs(), 0, line.cikk, 8, article))
            continue;
        const uint8_t last = LastDispositionSequence(*man.Diszpo(), number, line.sorsz);
        if (last == 0)
            continue;
        // Worked out once per line, so all rows of a line show the same expected quantity; adding
        // them up would count it several times.
        const double expected = ExpectedQuantity(man, header, line);
        for (int sequence = 1; sequence <= last; ++sequence) {
            // A gap in the sequence still gives a row, with an empty date: for 1, 2 and 4 the row
            // of 3 is blank there.
            const std::optional<TDateTime> date = DispositionDate(*man.Diszpo(), number, line.sorsz, uint8_t(sequence));
            rows.push_back({number, line.sorsz, uint8_t(sequence), Trimmed(line.cikk, 8),
                            Trimmed(article.cnev, sizeof article.cnev), line.menny, expected,
                            date ? DateToTextOrEmpty(*date) : QString()});
        }
    }
    return rows;
}

} // namespace followup
