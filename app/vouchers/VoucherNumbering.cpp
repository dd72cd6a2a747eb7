/*
 * Computes the next number of a voucher series and fills a fresh header image. Prefix mode, series
 * mode and the "EL" series work alike: the series text is filled up with nines, LastAtOrBelow
 * reads the highest stored voucher at or below that, and its number plus one goes into bszam.
 * Nothing is reserved by this; the number is taken only when the caller inserts the header.
 * InitVoucherHeader clears type and number, so it has to run before both are set.
 */
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr int kNumberLength = 8;

QByteArray NumberOf(const THeader& header) { return QByteArray(header.bszam, kNumberLength); }

// The last voucher of the type at or below the search number, or false.
bool LastAtOrBelow(TTopFile* vouchers, uint8_t btip, const QByteArray& searchNumber, THeader& found)
{
    // The key is the type byte, the eight number characters and three bytes of 0xFF, so that a
    // voucher with exactly the search number still counts as at or below.
    uint8_t key[255] = {};
    key[0] = btip;
    std::memcpy(key + 1, searchNumber.constData(), kNumberLength);
    key[9] = key[10] = key[11] = 0xFF;
    if (!vouchers->btrv(engine::op::kGetLessOrEqual, &found, 0, key))
        return false;
    // When the type has no such voucher, the nearest lower record belongs to a lower type and must
    // not continue the series.
    return found.btip == btip;
}

// Value of the digits; text that is not a number gives 0.
long long NumberValue(const QByteArray& digits)
{
    // Padding blanks are dropped, so "41  " gives 41. After a 0 the callers go on with number 1.
    bool ok = false;
    const long long value = digits.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

[[noreturn]] void SeriesExhausted(const QByteArray& prefix)
{
    throw EBorvikaException(Tr("rsSeriesFull=A bizonylatszám-sorozat betelt") + QStringLiteral(": ")
                            + QString::fromLatin1(prefix));
}

// Prefix mode: the first desk whose account begins with the cash-desk
// account; a blank (no number) when none does.
char CashDeskPrefixChar(const TVoucherSettings& settings, int btip)
{
    const QByteArray account = settings.penztar.trimmed();
    // A desk uses two neighbouring letters: with letter "P", type 7 is numbered under "P" and type
    // 8 under "Q".
    for (const TBankCashEntry& desk : settings.cashDesks)
        if (desk.account.startsWith(account))
            return btip == 8 ? char(desk.letter + 1) : desk.letter;
    return ' ';
}

// Series mode: the last desk of exactly the cash-desk account, else the
// default character.
char CashDeskSeriesChar(const TVoucherSettings& settings, char defaultChar)
{
    char series = defaultChar;
    const QByteArray account = settings.penztar.leftJustified(kNumberLength, ' ', true);
    for (const TBankCashEntry& desk : settings.cashDesks)
        if (desk.account == account)
            series = desk.letter;
    return series;
}

// With prefix "AB" the search number is "AB999999". If the last voucher is "AB000041", next is 42,
// and "00000042" with its first two characters replaced gives "AB000042".
void AssignPrefixNumber(const TVoucherSettings& settings, TTopFile* vouchers, THeader& header)
{
    QByteArray field;
    if ((header.btip == 7 || header.btip == 8) && settings.wcashsign)
        field = QByteArray(1, CashDeskPrefixChar(settings, header.btip)).leftJustified(kNumberLength, ' ');
    else
        field = settings.bizazon[size_t(header.btip)].leftJustified(kNumberLength, ' ', true);
    const QByteArray prefix = field.trimmed();
    // The header keeps its number when no prefix is set, when the field is eight times "x", or
    // when the number equals the padded field (both have eight bytes, so startsWith means
    // equality).
    if (prefix.isEmpty() || field == "xxxxxxxx" || NumberOf(header).startsWith(field))
        return;
    const int length = int(prefix.size());
    QByteArray search = prefix + QByteArray(kNumberLength - length, '9');
    long long next = 1;
    THeader found;
    if (LastAtOrBelow(vouchers, header.btip, search, found) && NumberOf(found).startsWith(prefix))
        next = NumberValue(NumberOf(found).mid(length)) + 1;
    QByteArray number = QByteArray::number(next).rightJustified(kNumberLength, '0');
    // Surplus digits would be lost under the prefix: after "AB999999" next is 1000000, seven
    // digits for six places. A prefix of eight characters leaves no place at all and raises too.
    if (number.size() > kNumberLength || QByteArray::number(next).size() > kNumberLength - length)
        SeriesExhausted(prefix);
    number.replace(0, length, prefix);
    std::memcpy(header.bszam, number.constData(), kNumberLength);
}

void AssignSeriesNumber(const TVoucherSettings& settings, TTopFile* vouchers, THeader& header)
{
    char series = VoucherSeries(settings, header.btip);
    if ((header.btip == 7 || header.btip == 8) && settings.wcashsign) {
        series = CashDeskSeriesChar(settings, series);
        if (header.btip == 8)
            series = char(series + 1);
    }
    // Types 9 and 14 get two fixed letters and six digits, the others one character and seven
    // digits. Types sharing a character still count separately, since the search key begins with
    // the type.
    QByteArray tail;
    if (header.btip == 9)
        tail = "ST";
    else if (header.btip == 14)
        tail = "DD";
    else
        tail = QByteArray(1, series);
    const int length = int(tail.size());
    const QByteArray search = tail + QByteArray(kNumberLength - length, '9');
    long long next = 1;
    THeader found;
    // Zeros take the place of the tail and keep the value: "ST000007" is read as "00000007", so
    // "ST000008" follows.
    if (LastAtOrBelow(vouchers, header.btip, search, found) && NumberOf(found).startsWith(tail))
        next = NumberValue(QByteArray(length, '0') + NumberOf(found).mid(length)) + 1;
    if (QByteArray::number(next).size() > kNumberLength - length)
        SeriesExhausted(tail);
    QByteArray number = QByteArray::number(next).rightJustified(kNumberLength, '0');
    number.replace(0, length, tail);
    std::memcpy(header.bszam, number.constData(), kNumberLength);
}

void SetDate3(uint8_t* target, const Date3& date)
{
    target[0] = date.Year;
    target[1] = date.Month;
    target[2] = date.Day;
}

// Compares raw bytes from the first on, which is a date order only while PackedDate stores its
// most significant part first.
bool SameOrBefore(const PackedDate& a, const PackedDate& b) { return std::memcmp(&a, &b, 4) <= 0; }

} // namespace

// From the base "#" type 7 gets "$", type 8 "%", type 10 "&" and type 11 "'"; type 12 would reach
// "(" and becomes "*".
char VoucherSeries(const TVoucherSettings& settings, int btip)
{
    int step = 0;
    switch (btip) {
    case 7: step = 1; break;
    case 8: step = 2; break;
    case 10: step = 3; break;
    case 11: step = 4; break;
    case 12: step = 5; break;
    default: break;
    }
    const char series = char(settings.rendszJel + step);
    return series == '(' ? '*' : series;
}

void AssignNextVoucherNumber(const TVoucherSettings& settings, TTopFile* vouchers, THeader& header)
{
    if (!settings.autoNumbering || header.btip > 14)
        return;
    if (settings.bizazonmod)
        AssignPrefixNumber(settings, vouchers, header);
    else
        AssignSeriesNumber(settings, vouchers, header);
}

// Searches under type 0 whatever header.btip holds, and does not look at autoNumbering. Only bszam
// is changed, so the type is left to the caller.
void NextElabeVoucherNumber(TTopFile* vouchers, THeader& header)
{
    static const QByteArray prefix("EL");
    constexpr int kDigits = kNumberLength - 2;
    long long next = 1;
    THeader last{};
    if (LastAtOrBelow(vouchers, 0, prefix + QByteArray(kDigits, '9'), last) && NumberOf(last).startsWith(prefix))
        next = NumberValue(NumberOf(last).mid(2)) + 1;
    const QByteArray digits = QByteArray::number(next).rightJustified(kDigits, '0');
    if (digits.size() > kDigits)
        SeriesExhausted(prefix);
    std::memcpy(header.bszam, (prefix + digits).constData(), kNumberLength);
}

void CheckVoucherNumberChars(const QString& number)
{
    if (number.contains(u'-'))
        throw EBorvikaException(
            Tr(QStringLiteral("rsUnableChar=A \"-\" karakter nem szerepelhet bizonylat azonosítóban")));
}

// Limits instead of cutting to the low byte: 300 gives 255, where a plain cast would give 44, the
// number of another user. Negative numbers give 0.
uint8_t UserByte(int userNumber) { return uint8_t(userNumber < 0 ? 0 : userNumber > 255 ? 255 : userNumber); }

// Of the five four-byte dates only byte 0 is set here; year, month and day in bytes 1 to 3 stay as
// they were.
void StampVoucherHeader(const TVoucherSettings& settings, THeader& header)
{
    header.muser = UserByte(settings.userNumber);
    SetDate3(header.mdatum, TPrfStdDates::Today3);
    const uint8_t century = CenturyOf(TPrfStdDates::Today3.Year);
    header.hdatum[0] = header.fdatum[0] = header.edatum[0] = header.tdatum[0] = header.kdatum[0] = century;
}

bool InitVoucherHeader(const TVoucherSettings& settings, THeader& header, bool withDates)
{
    header.ertek = 0;
    header.engjel = header.fejjel = header.etip = 0;
    std::memset(header.bszam, ' ', sizeof header.bszam);
    header.btip = 0;
    // Has to come before the dates, because bdatum is copied from the mdatum set here.
    StampVoucherHeader(settings, header);
    const Date3 today = TPrfStdDates::Today3;
    const PackedDate todayPacked = TPrfStdDates::ToPacked(today);
    const uint8_t year = uint8_t(settings.yearEnd.Year);
    // With today outside the business year, only the year of its last day is entered, month and
    // day being 0. Without withDates bdatum is kept, and the dates below derive from what it
    // holds.
    if (withDates) {
        if (SameOrBefore(settings.yearStart, todayPacked) && SameOrBefore(todayPacked, settings.yearEnd))
            std::memcpy(header.bdatum, header.mdatum, 3);
        else
            SetDate3(header.bdatum, Date3{year, 0, 0});
    }
    const Date3 voucherDate{header.bdatum[0], header.bdatum[1], header.bdatum[2]};
    SetDate3(header.edatum + 1, settings.beerkezes ? voucherDate : Date3{});
    // Applied last, so with both switches on today wins over the voucher date.
    if (settings.beerkdat)
        SetDate3(header.edatum + 1, today);
    SetDate3(header.tdatum + 1, settings.teljesites ? voucherDate : Date3{});
    // Unlike the two dates above, a posting date that is not preset still gets the year.
    SetDate3(header.kdatum + 1, settings.konyveles ? voucherDate : Date3{year, 0, 0});
    header.fizmo = 0;
    // Starts at byte 1 to keep the century stamped above; the same goes for hdatum.
    std::memset(header.fdatum + 1, 0, 3);
    header.htip = 0;
    std::memset(header.hszam, ' ', sizeof header.hszam);
    std::memset(header.hdatum + 1, 0, 3);
    header.stat = 1;
    header.tetdb = 0;
    std::memset(header.ugyf, ' ', sizeof header.ugyf);
    header.extazon = 0;
    header.res71 = 100;
    header.res72[0] = header.res72[1] = 0;
    header.telep = 0;
    header.TelepKod = ' ';
    header.iktszam = 0;
    std::memset(header.kulso_rakt, ' ', sizeof header.kulso_rakt);
    std::memset(header.LBszam, ' ', sizeof header.LBszam);
    header.tura = 0;
    std::memset(header.Paritas, ' ', sizeof header.Paritas);
    header.Fuvar = 0;
    header.res120 = 1;
    header.afaidoszak = 0;
    std::memset(header.kereskedo, ' ', sizeof header.kereskedo);
    header.cegazon = settings.ownCompanyId;
    header.fuvarossz = 0;
    std::memset(header.res143, 0, sizeof header.res143);
    return true;
}

} // namespace vouchers
