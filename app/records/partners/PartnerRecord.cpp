/*
 * Builds, numbers and displays partner records, the fixed-length UGYFEL_Record whose text fields
 * are blank-padded code page 1250 bytes without a terminator. PartnerNull and InitPartnerRecord
 * fill a record from scratch, the latter taking defaults from the "[Partner törzs]" settings and,
 * when numbering is on, a code from NextPartnerCode. LoadPartnerNumbering has to run before that,
 * because the switch it sets starts as off. A partner's bank is itself a record in the same
 * partner file, so the account texts are joined from two records, and the IBAN is added only when
 * both check digits hold.
 */
#include "app/records/partners/PartnerRecord.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdCheckDigits.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"

#include <QDate>
#include <QStatusBar>
#include <QStringList>

#include <cstring>
#include <type_traits>

namespace {

bool g_numberingOn = false;

// The cut to 30 characters comes after translation, so it bounds the translated text, not the
// resource string.
QString Part(const char* resource)
{
    return Tr(QString::fromUtf8(resource)).left(30);
}

template <size_t N>
void PutText(char (&field)[N], const QByteArray& bytes)
{
    // Blanks go in first so that a shorter text leaves no old bytes behind it; a longer one is cut
    // at the field's length.
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, static_cast<size_t>(bytes.size())));
}

template <size_t N>
QString Text(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N));
}

// By index: the record is packed, and a reference to one of its doubles
// would be misaligned.
void ClearBalances(schema::UGYFEL_Record& partner)
{
    for (std::size_t month = 0; month < std::extent_v<decltype(partner.egyenleg)>; ++month)
        partner.egyenleg[month] = 0;
}

void StampToday(schema::UGYFEL_Record& partner)
{
    const QDate today = QDate::currentDate();
    partner.ervenyes = 1;
    partner.modosito = static_cast<uint8_t>(PrgIni().UserNumber);
    // Only the last two digits of the year are kept: 2025 is stored as 25.
    partner.moddat[0] = static_cast<uint8_t>(today.year() % 100);
    partner.moddat[1] = static_cast<uint8_t>(today.month());
    partner.moddat[2] = static_cast<uint8_t>(today.day());
}

// The "[Partner törzs]" value of a key recognised by its first letter: the
// (at most) four characters after "=", trimmed; empty when missing.
QString PartnerParam(QChar letter)
{
    // The first line with a matching initial wins, so the order of the section matters when two
    // keys begin alike. The key's letter is lowered before comparing, so callers pass a lower-case
    // letter. Blanks after "=" count towards the four characters, as the cut comes before the
    // trim.
    QStringList lines;
    ParamIni().ReadSection(QStringLiteral("Partner törzs"), lines);
    for (const QString& line : lines) {
        const QString key = line.section(u'=', 0, 0).trimmed();
        if (!key.isEmpty() && key.at(0).toLower() == letter)
            return line.section(u'=', 1).left(4).trimmed();
    }
    return {};
}

// A byte value of "[Partner törzs]"; a value above 255 is ignored.
void TakeByteParam(QChar letter, uint8_t& field)
{
    // A missing or non-numeric value leaves the field as it was, so the default must be set before
    // this call.
    bool ok = false;
    const uint value = PartnerParam(letter).toUInt(&ok);
    if (ok && value <= 255)
        field = static_cast<uint8_t>(value);
}

void NextCodeAfter(char (&code)[6], TTopFile& partners, const QByteArray& prefix)
{
    // Padding with 0xFF makes a key above every numbered code of the prefix, so the read below
    // lands on the highest one. For prefix "AB" a found "AB0041" gives 42 and the new code
    // "AB0042".
    QByteArray key = prefix.leftJustified(6, ' ', true);
    key.replace(' ', '\xFF');
    schema::UGYFEL_Record found{};
    uint8_t keyBuffer[255] = {};
    std::memcpy(keyBuffer, key.constData(), 6);
    // The nearest lower code may belong to another prefix; then the series starts at 1.
    const bool exists = partners.btrv(engine::op::kGetLessOrEqual, &found, 0, keyBuffer)
                        && QByteArray(found.kod, 6).startsWith(prefix);
    const int digits = 6 - static_cast<int>(prefix.size());
    qint64 number = 1;
    bool isNumber = true;
    if (exists)
        number = QByteArray(found.kod + prefix.size(), digits).trimmed().toLongLong(&isNumber) + 1;
    // With four places, 9999 becomes "10000", five characters, and raises below. A six-character
    // prefix leaves no place and raises too. The caller's code is unchanged in these cases.
    const QByteArray tail = QByteArray::number(number).rightJustified(digits, '0');
    // A tail that is no number or has no digit left would give a code cut
    // or given twice.
    if (!isNumber || tail.size() > digits)
        throw EBorvikaException(Tr(QStringLiteral("rsTulsokKod=Nincs több szabad kód a sorozatban: ")) + FromCp1250(prefix));
    PutText(code, prefix + tail);
}

} // namespace

QString PartnerKindText(uint8_t kapcs, uint8_t kapcs2)
{
    using namespace partner_kind;
    // The first part depends on combinations, the rest on single bits. A warehouse that is also a
    // plant, without the trading bit, gives the rsKuzem part and then the rsUzem part.
    QStringList parts;
    if (kapcs & kTrading)
        parts << ((kapcs & kWarehouse) ? Part("rsKraktar1=Külső raktár") : Part("rsSzallvevo=Szállító-vevő"));
    else if (kapcs & kWarehouse)
        parts << ((kapcs & kPlant) ? Part("rsKuzem=Készletező üzem") : Part("rsRaktar=Raktár"));
    const struct {
        bool on;
        const char* text;
    } others[] = {
        {(kapcs & kInsurance) != 0, "rsMagan=Biztosítási pt."},
        {(kapcs & kCollector) != 0, "rsPartnergyujto=Partner gyűjtő"},
        {(kapcs & kBank) != 0, "rsBank=Bank"},
        {(kapcs & kPayingCentre) != 0, "rsFizkp=Fizető központ"},
        {(kapcs & kPlant) != 0, "rsUzem=Üzem"},
        {(kapcs & kOnline) != 0, "rsOnLine=OnLine gyüjtés"},
        {(kapcs2 & 1) != 0, "rsIdegenKeszl=Idegen készlet"},
        {(kapcs2 & 2) != 0, "rsNemfoglal=Foglalásmentes"},
    };
    for (const auto& other : others)
        if (other.on)
            parts << Part(other.text);
    return parts.join(QStringLiteral(", ")).left(80);
}

void ShowPartnerStatusBar(TPartnerRow& row, QStatusBar* statusBar)
{
    const schema::UGYFEL_Record& partner = row.Partner;
    // The kind text is stored in the row even without a status bar. It is padded to 80 bytes
    // because the copy takes the whole KindText field, which must not be longer than that.
    const QByteArray kind = ToCp1250(PartnerKindText(partner.kapcs, partner.kapcs2)).leftJustified(80, ' ', true);
    std::memcpy(row.KindText, kind.constData(), sizeof row.KindText);
    if (!statusBar)
        return;
    const QString account = Text(partner.bankszla).trimmed() + FromCp1250(QByteArrayView(&partner.bszlau, 1));
    const QString bankLabel = Tr(QStringLiteral("rsBszla=Bank/IBAN")) + u':';
    QString first;
    QString second;
    using namespace partner_kind;
    if (partner.kapcs & kBank)
        first = bankLabel + account;
    // A bank that also has one of these kinds shows the address here instead of the account set
    // above.
    if (partner.kapcs & (kInsurance | kPayingCentre | kTrading)) {
        first = Tr(QStringLiteral("rsCim=Cím")) + QStringLiteral(": ") + Text(partner.varos).trimmed()
                + QStringLiteral(", ") + Text(partner.utca).trimmed();
        second = bankLabel + row.BankName + u'-' + account;
    }
    statusBar->showMessage(second.isEmpty() ? first : first + QStringLiteral("    ") + second);
}

void SplitBankAccount(const QString& text, schema::UGYFEL_Record& partner)
{
    // The text counts up to its first blank, 16 characters at most. Its last character goes to
    // bszlau and the rest to bankszla: "12345676" is stored as "1234567" and "6". An empty text
    // blanks both.
    const QByteArray account = ToCp1250(text.section(u' ', 0, 0).left(16));
    PutText(partner.bankszla, account.left(std::max<qsizetype>(0, account.size() - 1)));
    partner.bszlau = account.isEmpty() ? ' ' : account.back();
}

QString BankAccountText(const schema::UGYFEL_Record& partner)
{
    const QString front = Text(partner.bankszla).trimmed();
    return front.isEmpty() ? QString() : front + FromCp1250(QByteArrayView(&partner.bszlau, 1)).trimmed();
}

QString FormatPartnerBankAccount(TTopFile& partners, const schema::UGYFEL_Record& partner)
{
    schema::UGYFEL_Record bank{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, partner.bank, sizeof partner.bank);
    // The caller's file object is borrowed for the lookup, so its DataLen is put back whether or
    // not the bank is found.
    const uint16_t saved = partners.DataLen;
    partners.DataLen = sizeof bank;
    const bool found = partners.btrv(engine::op::kGetEqual, &bank, 0, key);
    partners.DataLen = saved;
    if (!found)
        return QString();
    const auto withCheck = [](const schema::UGYFEL_Record& record) {
        return Text(record.bankszla).trimmed() + FromCp1250(QByteArrayView(&record.bszlau, 1)).trimmed();
    };
    return (withCheck(bank) + u'-' + withCheck(partner)).left(24);
}

QString BankIbanPanelText(TTopFile& partners, const schema::UGYFEL_Record& partner)
{
    QString text = Tr(QStringLiteral("rsBszla=Bank/IBAN")) + QStringLiteral(": ");
    schema::UGYFEL_Record bank{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, partner.bank, sizeof partner.bank);
    const uint16_t saved = partners.DataLen;
    const bool errorBox = partners.ErrorMsg;
    partners.DataLen = sizeof bank;
    // A bank that can't be found is an ordinary case here and leaves just the label, so ErrorMsg
    // is off for this one read and restored afterwards.
    partners.ErrorMsg = false;
    const bool found = QByteArray(partner.bank, sizeof partner.bank).trimmed().size() > 0
                       && partners.btrv(engine::op::kGetEqual, &bank, 0, key) && partners.Status == 0;
    partners.DataLen = saved;
    partners.ErrorMsg = errorBox;
    if (!found)
        return text;
    // Either text may be empty. That is tested separately below, because
    // BankAccountCheckDigitHolds accepts an empty account.
    const QString giro = BankAccountText(bank);
    const QString account = BankAccountText(partner);
    text += giro + u'-' + account;
    // A wrong account is never turned into a number that looks valid.
    if (giro.isEmpty() || account.isEmpty() || !BankAccountCheckDigitHolds(giro)
        || !BankAccountCheckDigitHolds(account))
        return text;
    // The country is the first two characters of euadoszam, and "00" holds the place of the IBAN
    // check digits until CompleteIban works them out. If it returns nothing, the panel shows the
    // plain account.
    const QString iban = CompleteIban(Text(partner.euadoszam).left(2) + QStringLiteral("00") + giro + account);
    return iban.isEmpty() ? text : text + u'/' + iban;
}

// The digits before the last are weighted 9, 7, 3, 1 in turn, and the last must bring the sum to a
// multiple of ten. For "12345676" the sum is 9+14+9+4+45+42+21 = 144, so the last digit must be 6.
bool BankAccountCheckDigitHolds(const QString& account)
{
    // No account counts as correct; a caller that needs one must test for that itself.
    if (account.isEmpty() || account.at(0) == u' ')
        return true;
    const QString number = account.section(u' ', 0, 0).left(16);
    static const int weights[] = {9, 7, 3, 1};
    int sum = 0;
    for (qsizetype i = 0; i + 1 < number.size(); ++i)
        sum += (number.at(i).unicode() - u'0') * weights[i % 4];
    // A sum already divisible by ten needs 0, where the subtraction would give 10.
    const int expected = sum % 10 == 0 ? 0 : 10 - sum % 10;
    return number.back().unicode() - u'0' == expected;
}

bool CheckBankAccount(const QString& account)
{
    if (BankAccountCheckDigitHolds(account))
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsBankerror=Hibás bankszámlaszám")), account);
    return false;
}

void LoadPartnerNumbering()
{
    // A missing key turns numbering off, just like any value other than "IGEN".
    g_numberingOn = PartnerParam(u'a').compare(QLatin1String("IGEN"), Qt::CaseInsensitive) == 0;
}

bool PartnerNumberingOn()
{
    return g_numberingOn;
}

void PartnerNull(schema::UGYFEL_Record& partner)
{
    // Blanks suit the text fields only: a two-byte integer left like this would read 8224. A
    // numeric field added to the record therefore needs its own zero below.
    std::memset(&partner, ' ', sizeof partner);
    partner.irsz = 0;
    partner.tipus = partner.fizmod = partner.kapcs = partner.kapcs2 = partner.fizhat = 0;
    partner.hlimit = 0;
    partner.fizhattip = partner.konsztip = 0;
    partner.bizkuld = 0;
    partner.res221 = 0;
    partner.res321 = 0;
    partner.nato = partner.eva = partner.torlendo = partner.fuvar = partner.hlimitnap = 0;
    partner.orszag = 0;
    partner.notesz = 0;
    partner.ediazon = 0;
    ClearBalances(partner);
    StampToday(partner);
}

void InitPartnerRecord(schema::UGYFEL_Record& partner, TTopFile& partners)
{
    std::memset(&partner, ' ', sizeof partner);
    partner.bizkuld = 0;
    StampToday(partner);
    partner.fizmod = 0;
    partner.tipus = 0;
    partner.kapcs = partner_kind::kTrading;
    ClearBalances(partner);
    if (const QString currency = PartnerParam(u'd'); !currency.isEmpty())
        PutText(partner.deviza, ToCp1250(currency.left(3)));
    // These come after the defaults above, which stay in force where a setting is missing or out
    // of range.
    TakeByteParam(u'f', partner.fizmod);
    TakeByteParam(u'k', partner.kapcs);
    TakeByteParam(u'l', partner.tipus);
    partner.irsz = 0;
    partner.res221 = 0;
    partner.notesz = 0;
    partner.hlimit = 0;
    partner.fizhat = Sysr().fizhat;
    partner.fizhattip = Sysr().fizhattip;
    partner.konsztip = 0;
    partner.res321 = 0;
    partner.nato = partner.eva = partner.fuvar = partner.hlimitnap = 0;
    // BankIbanPanelText reads the IBAN's country from these two bytes.
    const QByteArray country = ToCp1250(OwnCountryCode()).left(2);
    std::memcpy(partner.euadoszam, country.constData(), static_cast<size_t>(country.size()));
    // The code field is still blank here, so NextPartnerCode finds no letters in it and uses the
    // prefix from Sysr. It raises when the series is full.
    if (g_numberingOn)
        NextPartnerCode(partner.kod, partners);
}

void NextPartnerCode(char (&code)[6], TTopFile& partners, bool forced, const QByteArray& prefix)
{
    if (!g_numberingOn && !forced)
        return;
    // A null prefix means none was given. Then, with preenged set, the letters already typed in
    // the code replace the default if they are equally long: with default "PA", "AB0012" continues
    // the AB series, while "A00012" stays with PA.
    QByteArray chosen = prefix.isNull() ? Sysr().partner.trimmed() : prefix;
    if (prefix.isNull() && Sysr().preenged) {
        QByteArray letters(code, 6);
        for (char& c : letters)
            if (c >= '0' && c <= '9')
                c = ' ';
        letters = letters.trimmed();
        if (!letters.isEmpty() && letters.size() == chosen.size())
            chosen = letters;
    }
    NextCodeAfter(code, partners, chosen.left(6));
}

// Mailing addresses have their own series, marked by a leading 0xFE byte and five digits, and are
// numbered even when partner numbering is off.
void NextMailingAddressCode(char (&code)[6], TTopFile& partners)
{
    NextPartnerCode(code, partners, true, QByteArray(1, '\xFE'));
}

// Walks the file in physical order, not by code. One common bit with kind is enough. The record
// passed to take is a buffer that the next step overwrites, so take must copy what it keeps, and
// it must not move the position in this file.
void ForEachValidPartnerOfKind(TTopFile& partners, uint8_t kind,
                               const std::function<void(const schema::UGYFEL_Record&)>& take)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    partners.DataLen = sizeof partner;
    for (uint16_t op = engine::op::kStepFirst; partners.btrv(op, &partner, 0, key) && partners.Status == 0;
         op = engine::op::kStepNext) {
        if ((partner.kapcs & kind) && partner.ervenyes != 0)
            take(partner);
        // The read can change DataLen to the length it returned, so the full buffer size is set
        // again before the next step.
        partners.DataLen = sizeof partner;
    }
}
