#include "base/helpers/VoucherTexts.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int NumberWidth = 8;
constexpr int JobNumberWidth = 12;
constexpr int CaptionMax = 30;

bool IsOneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

const std::initializer_list<int> IncomingKinds = {1, 3, 5, 7, 12};
const std::initializer_list<int> OutgoingKinds = {0, 2, 4, 6, 8, 13};

struct TIdParts {
    std::uint8_t Kind = 0;
    QString Number;
    QString Date;
};

TIdParts SplitId(const QString& text)
{
    const qsizetype first = text.indexOf(u'-');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'-', first + 1);
    bool invalid = false;
    const int kind = PrfStd().ValIntEx(text.left(first), invalid);
    if (second < 0 || invalid || kind < 0 || kind > 255)
        throw EBorvikaException(Tr("rsHibasBizAzon=Hibás bizonylat azonosító: %1").arg(text));
    return {std::uint8_t(kind), text.mid(first + 1, second - first - 1), text.mid(second + 1)};
}

void ParseInto(const QString& text, std::uint8_t* block, QChar mode, bool fourDigitYear)
{
    if (mode != u'b' && mode != u'h')
        return;
    const TIdParts parts = SplitId(text);
    PackedDate date;
    if (fourDigitYear) {
        PrfStd().StrToDatum(parts.Date, date);
    } else {
        Date3 shortDate;
        PrfStd().StrToDatum3(parts.Date, NumberWidth, shortDate);
        date = {std::uint8_t(TPrfStdDates::CenturyOf(shortDate.Year)), shortDate.Year, shortDate.Month,
                shortDate.Day};
    }
    const bool own = mode == u'b';
    block[own ? BizIdOffset::Kind : BizIdOffset::RefKind] = parts.Kind;
    PrfStd().StrToField(parts.Number, reinterpret_cast<char*>(block + (own ? BizIdOffset::Number : BizIdOffset::RefNumber)),
                        NumberWidth);
    if (own) {
        const Date3 shortDate{date.Year, date.Month, date.Day};
        std::memcpy(block + BizIdOffset::Date, &shortDate, sizeof shortDate);
    } else {
        std::memcpy(block + BizIdOffset::RefDate, &date, sizeof date);
    }
}

QString IdText(const std::uint8_t* block, QChar mode, bool fourDigitYear)
{
    const QChar lower = mode.toLower();
    if (mode != u'b' && mode != u'B' && mode != u'h' && mode != u'H')
        return {};
    const bool own = lower == u'b';
    const QByteArray number(reinterpret_cast<const char*>(block + (own ? BizIdOffset::Number : BizIdOffset::RefNumber)),
                            NumberWidth);
    if (number == QByteArray(NumberWidth, ' '))
        return {};
    PackedDate date;
    if (own) {
        Date3 shortDate;
        std::memcpy(&shortDate, block + BizIdOffset::Date, sizeof shortDate);
        date = {std::uint8_t(TPrfStdDates::CenturyOf(shortDate.Year)), shortDate.Year, shortDate.Month,
                shortDate.Day};
    } else {
        std::memcpy(&date, block + BizIdOffset::RefDate, sizeof date);
    }
    const QString dateText = fourDigitYear ? TPrfStdDates::DatumToStr(date)
                                           : TPrfStdDates::Datum3ToStr(Date3{date.Year, date.Month, date.Day});
    const QString kind = QString::number(block[own ? BizIdOffset::Kind : BizIdOffset::RefKind]);
    const QString numberText = FromCp1250(number);
    if (mode.isUpper())
        return kind + numberText + TPrfStdDates::StripDateSeparators(dateText);
    return kind + u'-' + numberText + u'-' + dateText;
}

QByteArray JobField(const QString& text)
{
    QByteArray field(JobNumberWidth, ' ');
    PrfStd().StrToField(text, field.data(), JobNumberWidth);
    return field;
}

QString Caption(const QString& resourceText)
{
    return Tr(resourceText).left(CaptionMax);
}

} // namespace

int VoucherDirection(int kind, int reversedKind)
{
    if (IsOneOf(kind, IncomingKinds))
        return 1;
    if (IsOneOf(kind, OutgoingKinds))
        return 2;
    if (kind == 9) {
        if (IsOneOf(reversedKind, IncomingKinds))
            return 2;
        if (IsOneOf(reversedKind, OutgoingKinds))
            return 1;
    }
    return 0;
}

void ParseBizIdShort(const QString& text, void* block, QChar mode)
{
    ParseInto(text, static_cast<std::uint8_t*>(block), mode, false);
}

void ParseBizId(const QString& text, void* block, QChar mode)
{
    ParseInto(text, static_cast<std::uint8_t*>(block), mode, true);
}

QString BizIdShortText(const void* block, QChar mode)
{
    return IdText(static_cast<const std::uint8_t*>(block), mode, false);
}

QString BizIdText(const void* block, QChar mode)
{
    return IdText(static_cast<const std::uint8_t*>(block), mode, true);
}

bool MuszamMatches(const QString& mask, const QString& jobNumber)
{
    const QByteArray maskField = JobField(mask);
    const QByteArray job = JobField(jobNumber);
    for (int i = 0; i < JobNumberWidth; ++i)
        if (maskField[i] != '*' && maskField[i] != '_' && maskField[i] != job[i])
            return false;
    return true;
}

QString MuszamByMask(const QString& mask, const QString& jobNumber)
{
    const QByteArray maskField = JobField(mask);
    const QByteArray job = JobField(jobNumber);
    QByteArray result(JobNumberWidth, ' ');
    for (int i = 0; i < JobNumberWidth; ++i) {
        if (maskField[i] == '?')
            result[i] = job[i];
        else if (maskField[i] == '*')
            result[i] = '*';
        else if (maskField[i] == job[i])
            result[i] = job[i];
        else
            return {};
    }
    return FromCp1250(result);
}

QString AddressText(const void* partnerRecord)
{
    const auto* bytes = static_cast<const char*>(partnerRecord);
    const quint16 postalCode = qFromLittleEndian<quint16>(bytes + 47);
    const QString town = PrfStd().FromDbText(QByteArrayView(bytes + 49, 30));
    const QString street = PrfStd().FromDbText(QByteArrayView(bytes + 222, 30));
    if (postalCode != 0)
        return QStringLiteral("%1. %2, %3").arg(postalCode).arg(town, street);
    if (town.isEmpty() && street.isEmpty())
        return {};
    return QStringLiteral("%1, %2").arg(town, street);
}

QString CountryNameOfCode(const void* code2)
{
    const QString code = FromCp1250(QByteArrayView(static_cast<const char*>(code2), 2));
    for (int index = 0;; ++index) {
        const QString entry = Rst().CountryText(quint16(index));
        if (entry.isEmpty())
            return {};
        if (entry.startsWith(code + u'~'))
            return Rst().CountryName(quint16(index));
    }
}

void LoadCommonCaptions()
{
    TCommonCaptions& c = CommonCaptions;
    c.Magan = Caption(QStringLiteral("rsMagan=Biztosítási pt."));
    c.Partnergyujto = Caption(QStringLiteral("rsPartnergyujto=Partner gyűjtő"));
    c.Bank = Caption(QStringLiteral("rsBank=Bank"));
    c.Fizkp = Caption(QStringLiteral("rsFizkp=Fizető központ"));
    c.Szallvevo = Caption(QStringLiteral("rsSzallvevo=Szállító-vevő"));
    c.Raktar = Caption(QStringLiteral("rsRaktar=Raktár"));
    c.Uzem = Caption(QStringLiteral("rsUzem=Üzem"));
    c.Kraktar1 = Caption(QStringLiteral("rsKraktar1=Külső raktár"));
    c.Kuzem = Caption(QStringLiteral("rsKuzem=Készletező üzem"));
    c.Bszla = Caption(QStringLiteral("rsBszla=Bank/IBAN"));
    c.Cim = Caption(QStringLiteral("rsCim=Cím"));
    c.Partner = Caption(QStringLiteral("rsPartner=Partner"));
    c.Utca = Caption(QStringLiteral("rsUtca=Utca, házszám"));
    c.Szalito = Caption(QStringLiteral("rsSzalito=Szállító"));
    c.Cikknev = Caption(QStringLiteral("rsCikknev=Cikk neve"));
    c.Ervenyes = Caption(QStringLiteral("rsErvenyes=Érvényes"));
    c.Modos = Caption(QStringLiteral("rsModos=Módosít"));
    c.Modosdat = Caption(QStringLiteral("rsModosdat=Módosítva"));
    c.Tetelszam = Caption(QStringLiteral("rsTetelszam=Tételszám"));
    c.Iktatoszam = Caption(QStringLiteral("rsIktatoszam=Iktatószám"));
    c.BizTetel = Caption(QStringLiteral("rsBizTetel=Bizonylat tétele"));
    c.BizSorszam = Caption(QStringLiteral("rsBizSorszam=Sorszám"));
    c.OnLine = Caption(QStringLiteral("rsOnLine=OnLine gyüjtés"));
    c.IdegenKeszl = Caption(QStringLiteral("rsIdegenKeszl=Idegen készlet"));
    c.Nemfoglal = Caption(QStringLiteral("rsNemfoglal=Foglalásmentes"));
}
