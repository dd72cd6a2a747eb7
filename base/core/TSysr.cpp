/*
 * Derives folders, numbers and texts from the loaded system parameters. Most methods search or
 * index one of the object's lists and answer a neutral value (0, blanks or an empty text) when
 * nothing fits, while GetFreightCodeText and BfFieldFlag throw. Relative folders and year numbers
 * also depend on PrgIni(), so their results change with the company and year. The country list is
 * built from the message table in Rst(), whose language in turn comes from this object.
 */
#include "base/core/TSysr.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"

#include <stdexcept>

namespace {

// A text with a drive ("D:"), a share ("\\") or an absolute path stays as it
// is; any other non-empty text is a folder below the data folder.
QString UnderDataFolder(const QString& setting)
{
    // An empty setting stays empty, so callers can tell "not set" from the data folder itself.
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return text;
    const bool absolute = (text.size() > 1 && text[1] == u':') || text.startsWith(u'\\') || text.startsWith(u'/');
    if (absolute)
        return text;
    // The data folder already ends with "/", so "labels" below "/srv/CEG01/" gives
    // "/srv/CEG01/labels/". Absolute settings are returned without a slash being added.
    return PrgIni().DataDir + text + u'/';
}

} // namespace

// Year text "07", kind 3 and number 5 give 2000000000 + 7000000 + 5 + 300 = 2007000305. A number
// above 99 runs into the digits of the kind.
std::int32_t TSysr::MakeYearNumber(std::int32_t number, std::int32_t kind) const
{
    const TPrgIni& settings = PrgIni();
    return settings.CenturyText().toInt() * 100000000 + settings.YearShort() * 1000000 + number + kind * 100;
}

QString TSysr::LabelPath() const { return UnderDataFolder(cutvonal); }
QString TSysr::DocumentMirrorPath1() const { return UnderDataFolder(ddmtukroz1); }
QString TSysr::DocumentMirrorPath2() const { return UnderDataFolder(ddmtukroz2); }
QString TSysr::WordDocumentPath() const { return UnderDataFolder(wrdutvonal); }
QString TSysr::WordTemplatePath() const { return UnderDataFolder(wrsutvonal); }

// The position here is the first index of ovrsz, so the order must not change.
const std::array<const char*, 16> TSysr::OvrszKeys = {
    "ovrsz.bsz", "ovrsz.bdat", "ovrsz.ugyf", "ovrsz.dev", "ovrsz.fizm", "ovrsz.fdat", "ovrsz.rakt", "ovrsz.htip",
    "ovrsz.hsz", "ovrsz.hdat", "ovrsz.edat", "ovrsz.tdat", "ovrsz.kdat", "ovrsz.musz", "ovrsz.lbsz", "ovrsz.dar"};

namespace {

// Brings a search code to the stored width: "AB" becomes "AB" and six blanks, and longer codes are
// cut. Without it short codes would never match.
QByteArray Code8(const QByteArray& code)
{
    return code.left(8).leftJustified(8, ' ');
}

} // namespace

// The first entry with this code and kind wins; 0 can mean a missing entry or a stored rate of 0.
float TSysr::GetReszadoRate(const QByteArray& code, std::uint8_t kind) const
{
    for (const TReszado& entry : reszado)
        if (entry.Code == Code8(code) && entry.Kind == kind)
            return entry.Rate;
    return 0;
}

std::uint16_t TSysr::GetReszadoWord(const QByteArray& code, std::uint8_t kind) const
{
    for (const TReszado& entry : reszado)
        if (entry.Code == Code8(code) && entry.Kind == kind)
            return entry.Word;
    return 0;
}

int TSysr::TransactionKindCode(int index) const
{
    return index < 0 || index >= TransactionKinds.size() ? 0 : TransactionKinds[index].second;
}

int TSysr::TransportModeCode(int index) const
{
    return index < 0 || index >= TransportModes.size() ? 0 : TransportModes[index].second;
}

QString TSysr::TransactionKindText(int index) const
{
    return index < 0 || index >= TransactionKinds.size() ? QString() : TransactionKinds[index].first;
}

// The code is used as a zero-based position in TransportModes, not compared with the stored
// numbers.
QString TSysr::GetFreightCodeText(int code) const
{
    if (code < 0 || code >= TransportModes.size())
        throw EBorvikaException(Tr("rsFuvarError=Ilyen statisztikai fuvarkód nem létezik: %d").replace(QStringLiteral("%d"), QString::number(code)));
    return TransportModes[code].first;
}

QByteArray TSysr::DeliveryTermCode(int index) const
{
    return index < 0 || index >= DeliveryTerms.size() ? QByteArray(3, ' ') : DeliveryTerms[index].second;
}

QString TSysr::DeliveryTermText(int index) const
{
    return index < 0 || index >= DeliveryTerms.size() ? QString() : DeliveryTerms[index].first;
}

int TSysr::KomparValue(const QString& name) const
{
    for (const auto& [entry, number] : kompar)
        if (entry == name)
            return number;
    return 0;
}

QString TSysr::CountryName(const QString& code) const
{
    for (const TCountry& country : Countries)
        if (country.Code == code)
            return country.Name;
    return QString();
}

// Entries are added in table order without gaps, so list position and Index agree.
void TSysr::LoadCountries(QList<TCountry>& list) const
{
    list.clear();
    for (quint16 index = 0;; ++index) {
        const QString text = Rst().CountryText(index);
        if (text.isEmpty())
            break;
        const qsizetype tilde = text.indexOf(u'~');
        const bool eu = text.endsWith(QStringLiteral("/E"));
        // "AT~Austria/E" at 12 gives code "AT", EU true and index 12. The EU mark is read from the
        // full text because CountryName cuts it off.
        list.append({Rst().CountryName(index), text.left(std::max<qsizetype>(tilde, 0)).left(2), eu, index});
    }
}

QString TSysr::GarcikkItem(int index) const
{
    return garcikk.value(index);
}

// A negative index becomes a huge size_t, so at() throws for it as well.
bool TSysr::BfFieldFlag(int index) const
{
    return bffields.at(std::size_t(index));
}

// Counts from 1: in "a;b;c" item 2 is "b".
QString TSysr::HelyfeltmeItem(int n) const
{
    const QStringList items = helyfeltme.split(u';');
    return n >= 1 && n <= items.size() ? items[n - 1] : QString();
}

std::int32_t TSysr::BiktatNumber(const QByteArray& code) const
{
    for (const TCodeNumber& entry : biktat)
        if (entry.Code == Code8(code))
            return entry.Number;
    return 0;
}

std::uint16_t TSysr::PaymentCode(std::uint8_t kind, const QByteArray& code) const
{
    for (const TCodeNumber& entry : PaymentCodes)
        if (entry.Kind == kind && entry.Code == Code8(code))
            return std::uint16_t(entry.Number);
    return 0;
}

TSysr& Sysr()
{
    static TSysr parameters;
    return parameters;
}
