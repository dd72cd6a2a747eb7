/*
 * Turns a stored voucher into the texts a print mask asks for by token: "*" tokens hold one text
 * for the document, "+" tokens one per print line. LoadVoucher reads the header and rows, applies
 * appending, merging and reversal to the items, picks the number formats and sets the header
 * texts. FillLines then walks the items once for line texts, VAT rows and totals. These steps
 * share the items, header and currency flag kept in TBiz, so the items have to be final before the
 * formats are chosen.
 */
#include "app/print/TBiz.h"

#include "app/records/users/TUsersNames.h"

#include "app/print/MaskLookup.h"
#include "app/print/RecordFieldText.h"
#include "app/records/units/TMennyCalc.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherSettings.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/NumberToWords.h"
#include "base/core/TPrfStdCheckDigits.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/settings/WarehouseLetters.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EXTEND.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SPECAR.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/TELEPH.h"
#include "schema/records/VEVOKX.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

using vouchers::THeader;
using vouchers::TItemImage;

// The same number as kArticleGroupType below, but for another field: this one is compared with the
// header's btip, that one with the article's isz.
constexpr uint8_t kStornoType = 9;
// Item kinds as tettip holds them: a row of kind 3 carries a VAT amount as its value, a row of
// kind 2 a taxable value at the rate in afa.
constexpr uint8_t kVatLineKind = 3;
constexpr uint8_t kTaxableKind = 2;
// A total line's item: it counts in no VAT row and no total.
constexpr uint8_t kTotalLineKind = 255;
// Stands in the rate field of a VAT row that no rate has taken yet.
constexpr uint8_t kFreeVatRow = 100;
constexpr uint8_t kArticleGroupType = 9;

// The tokens a mask may place for the document as a whole. IsHeaderToken accepts a name that is in
// this list or that shares the text of one in it.
const QStringList kHeaderTokens = {
    u"*TetAdó"_qs, u"*TetBruttó"_qs, u"*Engedmény"_qs, u"*Engedmény%"_qs, u"*Bázis érték"_qs,
    u"*Mennyiség"_qs, u"*Érték"_qs, u"*SumAlap"_qs, u"*SumAdo"_qs, u"*SumAdo AltDev"_qs,
    u"*SumAdo HomeDev"_qs, u"*TetAdóAltDev"_qs, u"*TetAdóHomeDev"_qs, u"*TetBruttóAltDev"_qs,
    u"*TetBruttóHomeDev"_qs, u"*ÉrtékAltDev"_qs, u"*ÉrtékHomeDev"_qs, u"*SumNettóTömeg"_qs,
    u"*SumBruttóTömeg"_qs, u"*Vevő kód"_qs, u"*Partner idegen kód"_qs, u"*Szállító neve"_qs,
    u"*Szállító irányítószáma"_qs, u"*Szállító címe (város)"_qs, u"*Szállító címe (utca, házszám)"_qs,
    u"*Szállitó ország"_qs, u"*Szállító bankneve"_qs, u"*Vevő neve"_qs, u"*Vevő irányítószáma"_qs,
    u"*Vevő címe (város)"_qs, u"*Vevő címe (utca, házszám)"_qs, u"*Vevő bankneve"_qs, u"*Vevő ország"_qs,
    u"*HivVevő neve"_qs, u"*HivVevő irányítószáma"_qs, u"*HivVevő címe (város)"_qs,
    u"*HivVevő címe (utca, házszám)"_qs, u"*HivVevő ország"_qs, u"*HivVevő telephely"_qs,
    u"*HivVevő telepIrsz"_qs, u"*HivVevő telepVáros"_qs, u"*HivVevő telepUtca"_qs, u"*FizVevő kód"_qs,
    u"*FizVevő neve"_qs, u"*FizVevő irányítószáma"_qs, u"*FizVevő címe (város)"_qs,
    u"*FizVevő címe (utca, házszám)"_qs, u"*FizVevő ország"_qs, u"*FizVevő bankneve"_qs,
    u"*FizVevő bankszlaszám"_qs, u"*FizVevő adószám"_qs, u"*FizVevő EUadószám"_qs, u"*Levélcím név"_qs,
    u"*Levélcím irányítószáma"_qs, u"*Levélcím címe (város)"_qs, u"*Levélcím címe (utca, házszám)"_qs,
    u"*Levélcím ország"_qs, u"*Szállító bankszla.szám1"_qs, u"*Szállító adószám"_qs,
    u"*Szállító EUadószám"_qs, u"*Vevő bankszla.szám1"_qs, u"*Vevő adószám"_qs, u"*Vevő EUadószám"_qs,
    u"*Fizetési mód"_qs, u"*Rendelés dátuma"_qs, u"*Teljesítés dátuma"_qs, u"*Számla kelt"_qs,
    u"*Esedékesség"_qs, u"*Számlaszám"_qs, u"*Főkönyvi szám"_qs, u"*Azaz 0,00 Ft"_qs,
    u"*Asterix 0,00 Ft"_qs, u"*Számlaérték Netto"_qs, u"*Számlaérték Brutto"_qs,
    u"*Számlaérték Brutto Asterix"_qs, u"*Számlaérték Netto AltDev"_qs, u"*Számlaérték Netto HomeDev"_qs,
    u"*Számlaérték Brutto AltDev"_qs, u"*Számlaérték Brutto HomeDev"_qs, u"*Munkaszám"_qs,
    u"*Munkaszámkód"_qs, u"*Raktár"_qs, u"*Raktár neve"_qs, u"*Raktár irányítószáma"_qs,
    u"*Raktár címe (város)"_qs, u"*Raktár címe (utca, házszám)"_qs, u"*Hivatkozás"_qs,
    u"*Szállítás módja"_qs, u"*Szállítási cím"_qs, u"*Szállítási név"_qs, u"*Tulajdonos"_qs,
    u"*Ügyintéző"_qs, u"*Kiállító"_qs, u"*Titulus"_qs, u"*Iktatószám"_qs, u"*Beérkezés"_qs,
    u"*Költséghely"_qs, u"*Vevő telephely"_qs, u"*Vevő telepIrsz"_qs, u"*Vevő telepVáros"_qs,
    u"*Vevő telepUtca"_qs, u"*Bruttó tömeg"_qs, u"*Nettó tömeg"_qs, u"*Előlegmentes Brutto"_qs,
    u"*Előlegmentes Adó"_qs, u"*Szállító rendelés dátum1"_qs, u"*Szállító rendelés dátum2"_qs,
    u"*Szállító rendelés dátum3"_qs, u"*CDV ellenôrzôszám - LUHN"_qs, u"*Idegen bizonylat-azonosító"_qs,
    u"*Bizonylat gyüjtô"_qs, u"*Bizonylat gyüjtô név"_qs, u"*AltÁrfolyam"_qs, u"*DevÁrfolyam"_qs,
    u"*Engedély"_qs, u"*PelzavirtSorszam"_qs, u"*Paritás"_qs, u"*Fuvar"_qs, u"*Felszólítás"_qs,
    u"*TAECikkKód"_qs, u"*TAECikkNév"_qs, u"*TAEVtsz"_qs, u"*TAELeir"_qs, u"*TAEMarad"_qs,
    u"*Megjegyzés1"_qs, u"*Megjegyzés2"_qs, u"*Megjegyzés3"_qs, u"*Megjegyzés4"_qs, u"*Megjegyzés5"_qs};

// Tokens that show the text of another token.
const QHash<QString, QString> kSharedTexts = {
    {u"*Partner kód"_qs, u"*Vevő kód"_qs},
    {u"*Munkaszámnév"_qs, u"*Munkaszám"_qs},
    {u"*Aláíró"_qs, u"*Kiállító"_qs},
};

// SetLineText drops a text whose token is not in this list, so a new line token has to be added
// here before FillLines can set it.
const QStringList kLineTokens = {
    u"+Cikknév"_qs, u"+Változatnév"_qs, u"+Teljesítés dátuma"_qs, u"+Megjegyzés"_qs, u"+Cikk-kód"_qs,
    u"+SzállítóCikknév"_qs, u"+SzállítóCikk-kód"_qs, u"+Szállító katalógus ár"_qs,
    u"+Szállító deviza ár"_qs, u"+Egységár"_qs, u"+Érték"_qs, u"+ÉrtékDev"_qs, u"+ÉrtékAltDev"_qs,
    u"+ÉrtékHomeDev"_qs, u"+AFA"_qs, u"+Mennyiség"_qs, u"+Mennyiség egység"_qs,
    u"+Mennyiség egység neve"_qs, u"+Mennyiség egység 2"_qs, u"+Mennyiség egység neve 2"_qs,
    u"+IdegenCikk-kód"_qs, u"+Vevő katalógus ár"_qs, u"+ITJ"_qs, u"+SzármazásiHely"_qs,
    u"+Azonosító"_qs, u"+Dátum"_qs, u"+Fizetési határidő"_qs, u"+Teljesítve"_qs, u"+TeljesítveDev"_qs,
    u"+Tartozás"_qs, u"+TartozásDev"_qs, u"+Tartozik"_qs, u"+Követel"_qs, u"+Munkaszám"_qs,
    u"+MunkaszámNév"_qs, u"+Dolgozó[1]"_qs, u"+Dolgozó[2]"_qs, u"+ÜgyfélDeviza"_qs, u"+Érték1"_qs,
    u"+Bázis érték"_qs, u"+Bázis ár"_qs, u"+Engedmény"_qs, u"+Engedmény%"_qs, u"+TetAdó"_qs,
    u"+TetAdóAltDev"_qs, u"+TetAdóHomeDev"_qs, u"+TetBruttó"_qs, u"+TetBruttóAltDev"_qs,
    u"+TetBruttóHomeDev"_qs, u"+Vonalkód"_qs, u"+BruttóÁr"_qs, u"+Szabadkészlet"_qs,
    u"+MüszakiLeíró"_qs, u"+TetNettóTömeg"_qs, u"+TetBruttóTömeg"_qs, u"+Mennyiség 1-2"_qs,
    u"+Ügyletkód"_qs, u"+TetJovairMenyiség"_qs, u"+TetJovairÉrték"_qs, u"+CikkCsop1"_qs,
    u"+CikkCsop2"_qs, u"+CikkCsop3"_qs, u"+Lokáció"_qs};

// Reading and writing both go through this mapping, so a token of kSharedTexts has no slot of its
// own in texts_.
QString Canonical(const QString& token)
{
    return kSharedTexts.value(token, token);
}

// The employee tokens have a line count of their own; SetLineText uses this number both as the
// limit and as the size of a token's table.
int LineCapacity(const QString& token)
{
    return token.startsWith(u"+Dolgozó[") ? kBizEmployeeLines : kBizPrintLines;
}

bool Blank(const char* field, int length)
{
    return vouchers::IsBlank(field, length);
}

// An EU tax number counts only when it is more than a country code.
QString EuTaxNumber(const char* field, int length)
{
    const QString text = FieldText(field, length);
    // A bare "HU" has two characters and gives an empty text.
    return text.size() <= 2 ? QString() : text;
}

QString Date3Text(const uint8_t* date)
{
    // Three zero bytes mean that no date is set; the print then shows nothing.
    if (date[0] == 0 && date[1] == 0 && date[2] == 0)
        return {};
    return TPrfStdDates::Datum3ToStr(Date3{date[0], date[1], date[2]});
}

QString Date4Text(const uint8_t* date)
{
    // The century byte is left out of this test, so a date with only a century set still counts as
    // empty.
    if (date[1] == 0 && date[2] == 0 && date[3] == 0)
        return {};
    PackedDate packed{date[0], date[1], date[2], date[3]};
    // A date stored without a century gets it from its year byte.
    if (packed.Century == 0)
        packed.Century = vouchers::CenturyOf(date[1]);
    return TPrfStdDates::DatumToStr(packed);
}

// Reads the record whose key equals the given bytes and returns whether it was found. The key must
// not be longer than engine::kMaxKeyLength, and keyNumber picks the index to search.
template <typename Record>
bool BizReadEqual(TTopFile* file, const void* key, int keyLength, Record& record, int keyNumber = 0)
{
    // The key is copied into a zeroed buffer of the engine's full key length, so the call works on
    // that copy and not on the caller's bytes, which are often a field of another record.
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    // Gives the call the size of the record buffer, and so has to be set before it; the same file
    // object is used for read after read.
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, keyNumber, buffer);
}

bool ReadPartner(TTopMan& man, const char* code, schema::UGYFEL_Record& partner)
{
    // A blank code means that no partner is named and costs no read. Callers use the record only
    // after true.
    if (Blank(code, 6))
        return false;
    return BizReadEqual(man.Ugyfel(), code, 6, partner);
}

// The partner's agent: its first partner collector, its second when the
// sales settings name the second ("engcsop" 2).
bool ReadAgent(TTopMan& man, const schema::UGYFEL_Record& partner, schema::UGYFEL_Record& agent)
{
    return ReadPartner(man, Ert().engcsop == 2 ? partner.gy2 : partner.gy1, agent);
}

// The texts of one side of the document (seller or buyer).
struct TSideTexts {
    QString name, postcode, city, street, country, bankName, bankAccount, taxNumber, euTaxNumber;
};

// A partner's bank is itself a partner record; its code field and check
// character, "-", the partner's account and check character.
void PartnerBank(TTopMan& man, const schema::UGYFEL_Record& partner, schema::UGYFEL_Record& bank,
                 TSideTexts& side)
{
    // Without a bank record both the bank name and the account stay empty, even when the partner
    // has an account number of its own.
    if (!ReadPartner(man, partner.bank, bank))
        return;
    side.bankName = FieldText(bank.nev);
    // Bank "1234" with check character "5" and partner "6789" with check character "0" give
    // "12345-67890".
    const QString account = FieldText(bank.bankszla) + FromCp1250(QByteArrayView(&bank.bszlau, 1)).trimmed()
                          + u'-' + FieldText(partner.bankszla)
                          + FromCp1250(QByteArrayView(&partner.bszlau, 1)).trimmed();
    side.bankAccount = account.left(25);
}

// Builds the texts of a partner, its bank included. The bank record goes to the caller:
// LoadVoucher passes its Bank member for the voucher's own partner and a local record for the
// others, so that those do not overwrite Bank.
TSideTexts PartnerSide(TTopMan& man, const schema::UGYFEL_Record& partner, schema::UGYFEL_Record& bank)
{
    TSideTexts side;
    side.name = FieldText(partner.nev);
    // A postcode of 0 means none and prints as an empty text, not as "0".
    side.postcode = partner.irsz != 0 ? QString::number(partner.irsz) : QString();
    side.city = FieldText(partner.varos);
    side.street = FieldText(partner.utca);
    side.country = partner.orszag != 0 ? Rst().CountryName(partner.orszag) : QString();
    side.taxNumber = FieldText(partner.adoszam);
    side.euTaxNumber = EuTaxNumber(partner.euadoszam, 20);
    PartnerBank(man, partner, bank, side);
    return side;
}

// A partner's site (TELEPH) by its number, with the system parameter
// teleph on; false without one.
bool ReadSite(TTopMan& man, const char (&partner)[6], uint8_t site, TSideTexts& side)
{
    // On false the side is left as it was. Callers therefore fill it with the partner's address
    // first and print that when there is no site.
    if (!Sysr().teleph || site == 0)
        return false;
    // The key is the partner code in 6 bytes with the site number in the seventh.
    uint8_t key[7];
    std::memcpy(key, partner, 6);
    key[6] = site;
    schema::TELEPH_Record record{};
    if (!BizReadEqual(man.Teleph(), key, sizeof key, record))
        return false;
    side.name = FieldText(record.nev);
    side.postcode = record.irsz != 0 ? QString::number(record.irsz) : QString();
    side.city = FieldText(record.varos);
    side.street = FieldText(record.utca);
    return true;
}

// An account part of the own-company record: 15 characters trimmed and the
// check character after them.
QString OwnAccountPart(const char (&part)[16])
{
    // The two parts are trimmed apart, as one pass over all 16 characters would keep the blanks
    // between them: "123" padded to 15 and the check character "4" have to give "1234".
    return FieldText(part, 15) + FieldText(part + 15, 1);
}

// The counterpart of PartnerSide for the own company. Its postcode is already text, the account
// comes in two parts from one record, and no country is set, so that text stays empty.
TSideTexts OwnSide(const TOwnCompanyRecord& own)
{
    TSideTexts side;
    side.name = FieldText(own.cegnev);
    side.postcode = FieldText(own.irszam);
    side.city = FieldText(own.varos);
    side.street = FieldText(own.utca);
    side.bankName = FieldText(own.banknev);
    side.bankAccount = OwnAccountPart(own.bankszl1) + u'-' + OwnAccountPart(own.bankszl2);
    side.taxNumber = FieldText(own.adoszam);
    side.euTaxNumber = EuTaxNumber(own.euadosz, 20);
    return side;
}

// The voucher types on which the partner is printed as the seller and the own company as the
// buyer; for other types LoadVoucher puts them the other way round.
bool PartnerIsSeller(int btip)
{
    return btip == 2 || btip == 8 || btip == 13;
}

bool IsForeign(const char (&currency)[3])
{
    const QByteArray code(currency, 3);
    // A blank currency counts as the home currency. The home code is padded or cut to 3 characters
    // first, because the record field has a fixed width and "Ft" would not equal "Ft " otherwise.
    return !Blank(currency, 3) && code != Sysr().homedev.toLatin1().leftJustified(3, ' ', true);
}

} // namespace

TBiz::TBiz() : ownMan_(std::make_unique<TTopMan>())
{
    // The reading functions go through Man, which starts out as the manager this object owns.
    Man = ownMan_.get();
    vouchers::ClearItems(Items);
    Header = vouchers::ZeroHeader();
}

TBiz::~TBiz() = default;

const QStringList& TBiz::HeaderTokens()
{
    return kHeaderTokens;
}

const QStringList& TBiz::LineTokens()
{
    return kLineTokens;
}

bool TBiz::IsHeaderToken(const QString& token)
{
    return kHeaderTokens.contains(Canonical(token));
}

bool TBiz::IsLineToken(const QString& token)
{
    return kLineTokens.contains(token);
}

// A token nobody has set gives an empty text, so a mask may show tokens for which the voucher
// holds nothing.
QString TBiz::Text(const QString& token) const
{
    return texts_.value(Canonical(token));
}

void TBiz::SetText(const QString& token, const QString& text)
{
    texts_[Canonical(token)] = text;
}

// Lines count from 1. A token without a table and a line outside it both give an empty text.
QString TBiz::LineText(const QString& token, int line) const
{
    const auto found = lines_.find(token);
    if (found == lines_.end() || line < 1 || line > int(found->size()))
        return {};
    return (*found)[size_t(line - 1)];
}

// A line outside the table is dropped without a word. FillLines relies on that when the line it
// puts before an advance payment falls past the last print line.
void TBiz::SetLineText(const QString& token, int line, const QString& text)
{
    if (!IsLineToken(token) || line < 1 || line > LineCapacity(token))
        return;
    auto& texts = lines_[token];
    // A token's table is made at its first text and at full size, so later lines need no further
    // growth.
    if (texts.empty())
        texts.resize(size_t(LineCapacity(token)));
    texts[size_t(line - 1)] = text;
}

// The quantity of item n, counted from 1, in the mass unit of the system parameters. It is
// returned as it stands when the item is already in that unit or when no converter is set.
double TBiz::MassQuantity(int n) const
{
    const vouchers::TItemImage item = GetItem(n);
    const QByteArray unit(item.me, 2);
    // Padded to the 2 characters of the item's unit field, as the comparison is byte by byte.
    const QByteArray massUnit = Sysr().tomegegys.leftJustified(2, ' ', true);
    if (unit == massUnit || !QuantityConverter)
        return item.menny;
    return QuantityConverter->ConvertQuantity(unit, massUnit, QByteArray(item.ckod, 8), item.menny);
}

namespace {

// The number formats of a document: amounts in the home currency, or in
// the voucher's currency for a foreign-currency voucher.
struct TFormats {
    // Set when at least one item is in a foreign currency; it decides both the decimals and which
    // of an item's two values is printed.
    bool foreign = false;
    QByteArray currency;  // the voucher's currency (3)

    int AmountDecimals() const { return foreign ? Sysr().kpdevker : Sysr().kpkerekit; }
    QString Money(double value, int decimals, const QByteArray& code) const
    {
        QString text = TPrfStdNumbers::MoneyToStr(value, decimals);
        vouchers::SetAmountCurrencySuffix(text, code);
        return text;
    }
    // A voucher amount with the amount decimals and the voucher's currency.
    QString Amount(double value) const { return Money(value, AmountDecimals(), currency); }
    // Amount2, Home2 and Alt2 keep two decimals whatever the parameters say; the computed VAT and
    // gross texts of the lines use them.
    QString Amount2(double value) const { return Money(value, 2, currency); }
    QString Home(double value) const { return Money(value, Sysr().kpkerekit, QByteArray()); }
    QString Home2(double value) const { return Money(value, 2, QByteArray()); }
    QString Quantity(double value) const { return TPrfStdNumbers::FloatToNumStr(value, Sysr().kpmenytiz); }

    // The first further currency (altdev1) and the rate the voucher's save
    // mirrored its items at; no "AltDev" texts without both.
    QByteArray altCurrency;
    // Home currency per unit of the further currency; 0 stands for no rate.
    double altRate = 0;
    bool HasAlt() const { return altRate > 0; }
    // An item's value in the further currency: its own currency value when
    // it is in that currency, else the home value at the mirror's rate.
    double AltValue(const TItemImage& item) const
    {
        // Called only when HasAlt is true, since the other branch divides by the rate: a home
        // value of 4000 at a rate of 400 gives 10.
        if (altCurrency == QByteArray(item.deviza, 3) && item.devertek != 0)
            return item.devertek;
        return item.ertek / altRate;
    }
    QString Alt(double value) const { return Money(value, Sysr().kpkerekit, altCurrency); }
    QString Alt2(double value) const { return Money(value, 2, altCurrency); }
};

// The article kinds the mass totals count.
constexpr uint8_t kGoodsArticle = 1;
constexpr uint8_t kPackagingArticle = 2;

// The name of a unit from its definition record (no conversion, no article).
QString UnitName(TTopMan& man, const char (&unit)[2])
{
    schema::MENNYI_Record record{};
    // The key is 12 characters wide: the unit in the first 2 and blanks in the others, which picks
    // the unit's definition and not one of its conversions.
    char key[12];
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, unit, 2);
    return BizReadEqual(man.Mennyi(), key, sizeof key, record) ? FieldText(record.nev) : QString();
}

// The value the document counts in; FillLines sums and prints this one and takes item.ertek beside
// it for the home-currency texts.
double ItemValue(const TItemImage& item, const TFormats& formats)
{
    return formats.foreign ? item.devertek : item.ertek;
}

// The VAT column of a line, chosen by the item's kind. A kind outside 0 to 3 gives an empty text.
QString VatKindText(const TItemImage& item, TTopMan& man)
{
    switch (item.tettip) {
    case 0: return Tr(u"rsStakap0=A.N.K."_qs);
    case 1: return Tr(u"rsStakap1=T.A.M."_qs);
    case 2: {
        // For a taxed item the movement code decides between the exemption text and the rate, such
        // as "ÁFA 27%". A movement that is not found counts as not exempt.
        schema::MOZGAS_Record movement;
        if (BizReadEqual(man.Mozgas(), &item.kod, sizeof item.kod, movement) && vouchers::IsVatExemptKind(movement))
            return Tr(u"rsTaxFree=Mentes az adó alól"_qs);
        return Tr(u"rsAfa=ÁFA"_qs) + u' ' + QString::number(item.afa) + u'%';
    }
    case 3: return Tr(u"rsStakap3=ÁFA sor kódja"_qs);
    default: return {};
    }
}

// Merges items of one article: quantity and values summed into the first
// item of the article; article groups (article type 9) first, then the
// others, each in article-code order. Items without an article stay single,
// after them. A merged item keeps the storage box of its first item.
void MergeItems(TBiz& biz)
{
    using TEntry = std::pair<TItemImage, int32_t>;
    // The maps keep the articles in the byte order of their 8-character codes, which becomes the
    // print order.
    std::map<QByteArray, TEntry> groups, others;
    std::vector<TEntry> single;
    for (int i = 0; i < biz.ItemCount; ++i) {
        const TItemImage& item = biz.Items[size_t(i)];
        // A copy, because Items and ItemBoxes are cleared below before the entries are put back.
        const TEntry entry{item, biz.ItemBoxes[size_t(i)]};
        if (Blank(item.ckod, 8)) {
            single.push_back(entry);
            continue;
        }
        const QByteArray code(item.ckod, 8);
        schema::CTORZS_Record article{};
        // An article whose record cannot be read goes with the ordinary articles.
        const bool isGroup =
            BizReadEqual(biz.Man->Ctorzs(), item.ckod, 8, article) && article.isz == kArticleGroupType;
        auto& table = isGroup ? groups : others;
        const auto [merged, added] = table.emplace(code, entry);
        if (!added) {
            // Only the quantity and the two values are summed. Other fields, such as the unit, the
            // job number and the remark, stay those of the article's first item.
            merged->second.first.menny += item.menny;
            merged->second.first.ertek += item.ertek;
            merged->second.first.devertek += item.devertek;
        }
    }
    vouchers::ClearItems(biz.Items);
    biz.ItemBoxes.fill(0);
    int count = 0;
    // Merging can only lower the number of items, so count stays within the arrays. ItemListPrices
    // is not reordered here and no longer matches the items by index; FillLines checks Merge
    // before it uses a list price.
    const auto put = [&](const TEntry& entry) {
        biz.Items[size_t(count)] = entry.first;
        biz.ItemBoxes[size_t(count++)] = entry.second;
    };
    for (const auto* table : {&groups, &others})
        for (const auto& [code, entry] : *table)
            put(entry);
    for (const TEntry& entry : single)
        put(entry);
    biz.ItemCount = count;
}

// Visits the stored rows of the voucher in line order, skipping a missing
// line as the voucher reader does.
template <typename Visit>
void BizForEachRow(TTopMan& man, const THeader& header, const Visit& visit)
{
    // Rows are numbered from 1 up to the header's row count. A missing number is passed over
    // without a visit, so the n-th visit belongs to the n-th item of the voucher reader; RowBoxes
    // needs that to pair boxes with items by index.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        vouchers::TRow row;
        if (BizReadEqual(man.Biztet(), key, sizeof key, row))
            visit(row);
    }
}

// The storage box of each row the voucher reader found, in its order.
std::vector<int32_t> RowBoxes(TTopMan& man, const THeader& header)
{
    std::vector<int32_t> boxes;
    BizForEachRow(man, header, [&boxes](const vouchers::TRow& row) { boxes.push_back(int32_t(row.lokazon)); });
    return boxes;
}

// A storage box as its code, and its name in brackets when it has one.
QString BoxText(TTopMan& man, int32_t box)
{
    schema::LOKBOX_Record record{};
    // Box number 0 means that the row lies on no box. A box with code "A12" and name "Polc" prints
    // as "A12 [Polc]".
    if (box == 0 || !BizReadEqual(man.Lokbox(), &box, sizeof box, record))
        return {};
    const QString name = FieldText(record.nev);
    return FieldText(record.azon) + (name.isEmpty() ? QString() : u" ["_qs + name + u']');
}


// The voucher's note: the quoted parts of its text lines, joined with line
// breaks; a quote opened on one line may close on a later one.
QString QuotedParts(const QStringList& lines)
{
    // The lines '"abc" x "d' and 'e"' give the parts "abc" and "d", line break, "e"; the x between
    // the quotes is dropped. Text after a quote that never closes is dropped too.
    QStringList parts;
    QString part;
    bool open = false;
    for (const QString& line : lines) {
        for (const QChar c : line) {
            if (c == u'"') {
                if (open)
                    parts << part;
                // Cleared at both kinds of quote: after a closing one the part is already stored,
                // before an opening one nothing may be left over.
                part.clear();
                open = !open;
            } else if (open) {
                part += c;
            }
        }
        if (open)
            part += u'\n';
    }
    return parts.join(u'\n');
}

// Adds an item of VAT kind 2 or 3 to the row of its rate, or to the first
// free row; false when three other rates hold every row.
bool AddToVatRow(std::array<TBizVatRow, kBizVatRows>& rows, const TItemImage& item, double value)
{
    // Rows are taken from the front, so a rate already present is met before the first free row.
    // Items at 27, 5 and 27 % fill row 0 with 27 and row 1 with 5, and the third item adds to row
    // 0.
    for (TBizVatRow& row : rows) {
        if (row.rate != item.afa && row.rate != kFreeVatRow)
            continue;
        // Takes a free row for the rate; on a row that already has this rate the assignment
        // changes nothing.
        row.rate = item.afa;
        (item.tettip == kTaxableKind ? row.base : row.vat) += value;
        return true;
    }
    return false;
}

// The name of the article's variant (its bill-of-materials header).
QString VariantName(TTopMan& man, const TItemImage& item)
{
    // Variant 0 means the plain article. Otherwise the key is the article code in 8 bytes with the
    // variant in the ninth.
    if (item.vjel == 0)
        return {};
    uint8_t key[9];
    std::memcpy(key, item.ckod, 8);
    key[8] = item.vjel;
    schema::STRFEJ_Record variant{};
    return BizReadEqual(man.Strfej(), key, sizeof key, variant) ? FieldText(variant.nev) : QString();
}

// The quantity and home value of each article on a voucher's rows.
struct TArticleSums {
    double quantity = 0, value = 0;
};
// Works on the stored rows, not on the items of the image, because the voucher summed here is the
// referred one, of which LoadVoucher reads only the header. Rows without an article are left out.
std::map<QByteArray, TArticleSums> ArticleSums(TTopMan& man, const THeader& header)
{
    std::map<QByteArray, TArticleSums> sums;
    BizForEachRow(man, header, [&sums](const vouchers::TRow& row) {
        if (Blank(row.ckod, 8))
            return;
        TArticleSums& sum = sums[QByteArray(row.ckod, 8)];
        sum.quantity += row.menny;
        sum.value += row.ertek;
    });
    return sums;
}

// The article's first supplier line (SZALIT): its name and code of the
// article, its catalogue price in the supplier's currency and that price at
// today's rate of the currency.
template <typename SetText>
void SetSupplierTexts(TTopMan& man, const TItemImage& item, const SetText& set)
{
    // The article code followed by zero bytes sorts before the article's supplier lines, so
    // greater-or-equal lands on the first of them.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, item.ckod, 8);
    schema::SZALIT_Record line{};
    man.Szalit()->DataLen = sizeof line;
    // For an article without a supplier line the read can land on one of a later article;
    // comparing the code catches that, and the supplier tokens stay unset.
    if (!man.Szalit()->btrv(engine::op::kGetGreaterOrEqual, &line, 0, key) || std::memcmp(line.cikk, item.ckod, 8) != 0)
        return;
    set(u"+SzállítóCikknév", FieldText(line.sznev));
    set(u"+SzállítóCikk-kód", FieldText(line.szkod));
    set(u"+Szállító katalógus ár", TPrfStdNumbers::FloatToNumStr(line.katalog, Sysr().kpdevartiz));
    // Stays 1 for a supplier in the home currency and when the supplier's record is not found.
    double rate = 1;
    schema::UGYFEL_Record supplier{};
    if (ReadPartner(man, line.szallito, supplier) && IsForeign(supplier.deviza)) {
        uint8_t today[4];
        std::memcpy(today, &TPrfStdDates::Today, sizeof today);
        rate = vouchers::GetCurrencyRate(man.Deviza(), 'e', today, QByteArray(supplier.deviza, 3), false);
    }
    set(u"+Szállító deviza ár", TPrfStdNumbers::FloatToNumStr(line.katalog * rate, Sysr().kpartiz));
}

// referred: the voucher the header refers to, when it was found.
void FillLines(TBiz& biz, const TFormats& f, const THeader* referred)
{
    TTopMan& man = *biz.Man;
    const THeader& header = biz.Header;
    // A voucher that settles or corrects the one it refers to shows what of
    // each article is left on that one.
    constexpr uint8_t kCreditsItsReference = 2;
    // Needs the referred header as well, because the sums are taken from that voucher's rows.
    const bool credit = referred && header.etip == kCreditsItsReference;
    const std::map<QByteArray, TArticleSums> creditedSums = credit ? ArticleSums(man, *referred)
                                                                   : std::map<QByteArray, TArticleSums>();
    const vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
    // LoadVoucher can run again on the same object, as it does for appending, so VAT rows, table
    // sums and line styles of an earlier fill must be cleared before the walk.
    for (TBizVatRow& row : biz.VatRows)
        row = TBizVatRow{};
    biz.VatRatesBeyondRows = false;
    // The total lines sum this fill's rows only.
    if (biz.TotalTable)
        for (auto& [code, entry] : *biz.TotalTable)
            entry.net = entry.gross = entry.quantity = 0;
    biz.LineStyle.fill(0);
    // The free stock is counted only for a mask that shows it.
    const bool freeStock = MaskShowsField(biz.MaskName, u"+Szabadkészlet"_qs);
    // The articles' extension records only for a mask that shows their text.
    const bool technicalTexts = MaskShowsField(biz.MaskName, u"+MüszakiLeíró"_qs);

    // Job-number grouping: the values of kinds 0 to 2 summed per job number.
    std::map<QByteArray, double> jobSums;
    // Summed in a pass of its own, since the first print line of a job already shows the amount of
    // the whole job.
    if (biz.GroupByJob)
        for (int i = 0; i < biz.ItemCount; ++i) {
            const TItemImage& item = biz.Items[size_t(i)];
            if (item.tettip <= kTaxableKind)
                jobSums[QByteArray(item.muszam, 12)] += ItemValue(item, f);
        }
    std::map<QByteArray, bool> jobShown;

    // The variables named sum are added up at the end of the item loop, from the items whose texts
    // were written to a print line.
    double sumVat = 0, sumGross = 0, sumHomeVat = 0, sumHomeGross = 0, sumDiscount = 0, sumBase = 0;
    double sumQuantity = 0, sumValue = 0, sumHomeValue = 0, sumNetMass = 0, sumGrossMass = 0;
    // The quantities of the items in the mass unit: goods count in the net
    // and the gross mass, packaging in the gross only.
    const bool massUnit = !Blank(Sysr().tomegegys.constData(), int(Sysr().tomegegys.size()));
    double massNet = 0, massGross = 0;
    // The net, VAT and base totals follow the item kinds and are added up before the print line is
    // chosen.
    double netTotal = 0, vatTotal = 0, homeNetTotal = 0, homeVatTotal = 0, baseTotal = 0;
    // What the items in front of an advance payment amount to; printed in a line of its own before
    // that payment.
    double runningNet = 0, runningVat = 0, runningAltNet = 0, runningAltVat = 0;
    double sumAltVat = 0, sumAltGross = 0, sumAltValue = 0, altNetTotal = 0, altVatTotal = 0;
    double beforeAdvanceGross = 0, beforeAdvanceVat = 0;
    bool advanceSeen = false;
    int line = 0;

    for (int i = 0; i < biz.ItemCount; ++i) {
        TItemImage& item = biz.Items[size_t(i)];
        const QByteArray article(item.ckod, 8);
        if (item.tettip != kVatLineKind
            && vouchers::IsGrossPriceArticle(article, man.Ctorzs(), header.ugyf, man.Ugyfel(), header.btip,
                                             item.tettip, item.kod, settings)) {
            // The value of such an article includes VAT, which is taken out in place so that what
            // follows works with the net: 1270 at 27 % gives 1270 / 127 * 100 = 1000.
            item.ertek = item.ertek / (100 + item.afa) * 100;
            if (f.foreign)
                item.devertek = item.devertek / (100 + item.afa) * 100;
        }
        const double value = ItemValue(item, f);
        if (item.tettip != kVatLineKind && biz.TotalTable) {
            // An item whose article is in the total table is a placeholder for a sum. It prints
            // the caption and what has been collected so far, and the continue below keeps it out
            // of the VAT rows, the totals and the running sums.
            if (const auto total = biz.TotalTable->find(article); total != biz.TotalTable->end()) {
                item.tettip = kTotalLineKind;
                TTotalLine& entry = total->second;
                // The range check is needed for LineStyle, which is indexed directly; SetLineText
                // would drop the texts by itself. The line is counted in either case.
                if (++line <= kBizPrintLines) {
                    biz.SetLineText(u"+Cikknév"_qs, line, entry.caption);
                    biz.SetLineText(u"+Érték"_qs, line, f.Amount(entry.net));
                    if (Sysr().szlamesum)
                        biz.SetLineText(u"+Mennyiség"_qs, line, f.Quantity(entry.quantity));
                    biz.LineStyle[size_t(line - 1)] = entry.subtotal ? 2 : 1;
                }
                // A subtotal starts again from zero and a total runs on: items of 100 and 200, a
                // subtotal, an item of 50, a subtotal and a total print 300, 50 and 350.
                if (entry.subtotal)
                    entry.net = entry.gross = entry.quantity = 0;
                continue;
            }
            // An ordinary item is added to all entries of the table, as the next placeholder can
            // be any of them. The gross is worked out from the rate: 100 at 27 % adds 127.
            for (auto& [code, entry] : *biz.TotalTable) {
                entry.net += value;
                entry.gross += value * (1 + item.afa / 100.0);
                entry.quantity += item.menny;
            }
        }
        // The callback may be unset; then no item counts as an advance payment.
        const bool advance = settings.isAdvanceItem && settings.isAdvanceItem(header.btip, article, item.kod);
        // The sum goes on a line of its own in front of the advance payment. Zeroing runningNet
        // afterwards keeps advances that follow one another from printing the line again.
        if (advance && runningNet != 0) {
            ++line;
            biz.SetLineText(u"+Cikknév"_qs, line, Tr(u"rsElolegNetto=Számla nettó értéke előleg nélkül"_qs));
            biz.SetLineText(u"+Érték"_qs, line, f.Amount(runningNet));
            biz.SetLineText(u"+ÉrtékHomeDev"_qs, line, f.Home(runningNet));
            biz.SetLineText(u"+TetAdó"_qs, line, f.Amount2(runningVat));
            biz.SetLineText(u"+TetBruttó"_qs, line, f.Amount2(runningNet + runningVat));
            if (f.HasAlt()) {
                biz.SetLineText(u"+ÉrtékAltDev"_qs, line, f.Alt(runningAltNet));
                biz.SetLineText(u"+TetAdóAltDev"_qs, line, f.Alt2(runningAltVat));
                biz.SetLineText(u"+TetBruttóAltDev"_qs, line, f.Alt2(runningAltNet + runningAltVat));
            }
            runningNet = 0;
            runningAltNet = 0;
        }
        const double altValue = f.HasAlt() ? f.AltValue(item) : 0;
        // An advance payment counts in neither running sum, so the line before it shows the
        // voucher without advances.
        if (advance) {
            advanceSeen = true;
        } else if (item.tettip == kVatLineKind) {
            runningVat += value;
            runningAltVat += altValue;
        } else {
            runningNet += value;
            runningAltNet += altValue;
        }
        // Home-currency sums of the items in front of the first advance payment, or of the whole
        // voucher when there is none. VAT rows count in the gross too, since their value is the
        // VAT itself.
        if (!advanceSeen) {
            beforeAdvanceGross += item.ertek;
            if (item.tettip == kVatLineKind)
                beforeAdvanceVat += item.ertek;
        }

        // Kinds 0 to 2 make the net and kind 3 the VAT, while only kind 2 is tax base. This has to
        // stay above the choice of print line, whose continue would otherwise drop VAT rows and
        // items past the last print line from the totals.
        if (item.tettip == kVatLineKind) {
            vatTotal += value;
            homeVatTotal += item.ertek;
            altVatTotal += altValue;
        } else if (item.tettip <= kTaxableKind) {
            netTotal += value;
            homeNetTotal += item.ertek;
            altNetTotal += altValue;
            if (item.tettip == kTaxableKind)
                baseTotal += value;
        }
        // A rate that finds no row only sets the flag; its amounts are already in the totals.
        if ((item.tettip == kTaxableKind || item.tettip == kVatLineKind) && !AddToVatRow(biz.VatRows, item, value))
            biz.VatRatesBeyondRows = true;

        // Which print line the item's texts go to.
        bool write = true;
        // Without grouping, an item other than a VAT row takes the next line. Grouped by job, a
        // kind-2 item writes to the line opened last and is left out while there is none; an item
        // of another kind opens a line, and a VAT row writes nothing on the one it opens.
        if (!biz.GroupByJob) {
            if (item.tettip == kVatLineKind)
                continue;
            ++line;
        } else if (item.tettip == kTaxableKind) {
            write = line > 0;
        } else {
            ++line;
            write = item.tettip != kVatLineKind;
        }
        if (!write || line > kBizPrintLines)
            continue;

        schema::CTORZS_Record card{};
        // The fields of card mean something only when hasArticle is true; an item without a code
        // or with an unknown one leaves it zeroed.
        const bool hasArticle = !Blank(item.ckod, 8) && BizReadEqual(man.Ctorzs(), item.ckod, 8, card);
        // Bound to the current print line. Empty texts are set as well, which replaces what an
        // earlier item or fill left on the line.
        const auto set = [&](const char16_t* token, const QString& text) {
            biz.SetLineText(QString::fromUtf16(token), line, text);
        };
        set(u"+Teljesítés dátuma", Date3Text(item.tdatum));
        set(u"+Tartozik", FieldText(item.fk1));
        set(u"+Követel", FieldText(item.fk2));
        set(u"+Munkaszám", FieldText(item.muszam));
        set(u"+MunkaszámNév", Blank(item.muszam, 12) ? QString() : man.MuszamName(FromCp1250(QByteArrayView(item.muszam, 12))));
        // The voucher reader marks the name of an article it did not find;
        // the print shows no name then.
        QString name = hasArticle ? FieldText(item.cikkNev) : QString();
        const QString remark = FieldText(item.szoveg);
        if (Sysr().tetelmegj && !remark.isEmpty())
            name += u" ("_qs + remark + u')';
        set(u"+Cikknév", name);
        set(u"+Megjegyzés", remark);
        set(u"+Lokáció", BoxText(man, biz.ItemBoxes[size_t(i)]));
        set(u"+Ügyletkód", QString::number(item.carried219));
        if (credit && !Blank(item.ckod, 8)) {
            // An article that is not on the referred voucher starts from zero.
            const auto found = creditedSums.find(QByteArray(item.ckod, 8));
            const TArticleSums left = found == creditedSums.end() ? TArticleSums{} : found->second;
            // The quantity is taken off whichever sign it has, and the value goes with it: 10
            // pieces on the referred voucher less an item of 3 or of -3 leave 7, and a value of
            // 1000 with one of -300 for the -3 pieces leaves 700.
            const double sign = item.menny >= 0 ? -1 : 1;
            set(u"+TetJovairMenyiség", f.Quantity(left.quantity + sign * item.menny));
            set(u"+TetJovairÉrték", f.Home(left.value + sign * item.ertek));
        }
        set(u"+Cikk-kód", FieldText(item.ckod));
        if (hasArticle) {
            set(u"+IdegenCikk-kód", FieldText(card.ikod));
            set(u"+Vonalkód", FieldText(card.vonalkod));
            set(u"+Változatnév", VariantName(man, item));
            set(u"+CikkCsop1", FieldText(card.csop1));
            set(u"+CikkCsop2", FieldText(card.csop2));
            set(u"+CikkCsop3", FieldText(card.csop3));
            // The tariff's description in place of its number, cut as the parameters say.
            const QString tariffText = Sysr().itjout > 0 ? TariffDescription(card, *man.Vamtar()).left(Sysr().itjout)
                                                         : QString();
            set(u"+ITJ", tariffText.isEmpty() ? TariffFieldText(card) : tariffText);
            set(u"+SzármazásiHely", CountryNameOfCode(card.szarmazas));
            // A second record per article, read only when technicalTexts says that the mask has a
            // field for it.
            if (technicalTexts) {
                schema::CTKIEG_Record extension{};
                if (BizReadEqual(man.Ctkieg(), item.ckod, 8, extension))
                    set(u"+MüszakiLeíró", FieldText(extension.szoveg));
            }
            SetSupplierTexts(man, item, set);
            if (freeStock)
                set(u"+Szabadkészlet", f.Quantity(GetFreeStock(QByteArrayView(item.ckod, 8), *man.Akeszl(), *man.Ugyfel(),
                                                               false, *man.Foglal())));
            schema::VEVOKX_Record customer{};
            uint8_t customerKey[14];
            // The customer's price is found by the article code in 8 bytes and the partner code in
            // 6, through key number 4 of the file.
            std::memcpy(customerKey, item.ckod, 8);
            std::memcpy(customerKey + 8, biz.Partner.kod, 6);
            if (!Blank(biz.Partner.kod, 6) && BizReadEqual(man.Vevokx(), customerKey, sizeof customerKey, customer, 4))
                set(u"+Vevő katalógus ár", TPrfStdNumbers::FloatToNumStr(customer.katalog, Sysr().kpartiz));
            // The article's second unit, when it differs from the item's.
            if (biz.QuantityConverter && !Blank(card.mee2, 2) && !Blank(item.me, 2)
                && std::memcmp(card.mee2, item.me, 2) != 0) {
                set(u"+Mennyiség egység 2", FieldText(card.mee2));
                set(u"+Mennyiség egység neve 2", UnitName(man, card.mee2));
                const double converted = biz.QuantityConverter->ConvertQuantity(
                    QByteArray(item.me, 2), QByteArray(card.mee2, 2), QByteArray(item.ckod, 8), item.menny);
                set(u"+Mennyiség 1-2", TPrfStdNumbers::FloatToNumStr(converted, 2));
            }
            set(u"+TetNettóTömeg", TPrfStdNumbers::FloatToNumStr(item.menny * card.netto, 3));
            set(u"+TetBruttóTömeg", TPrfStdNumbers::FloatToNumStr(item.menny * card.brutto, 3));
            // The card's masses times the item's quantity go to "*SumNettóTömeg" and
            // "*SumBruttóTömeg"; the masses from MassQuantity below are summed apart, for "*Nettó
            // tömeg" and "*Bruttó tömeg".
            sumNetMass += item.menny * card.netto;
            if (massUnit && (card.tip == kGoodsArticle || card.tip == kPackagingArticle)) {
                // MassQuantity counts items from 1, hence i + 1.
                const double mass = biz.MassQuantity(i + 1);
                massGross += mass;
                if (card.tip == kGoodsArticle)
                    massNet += mass;
            }
            sumGrossMass += item.menny * card.brutto;
        }
        set(u"+AFA", VatKindText(item, man));
        const bool hasUnit = !Blank(item.me, 2);
        // An item without a unit prints neither a quantity nor a unit price, only its value.
        if (hasUnit) {
            set(u"+Mennyiség", f.Quantity(item.menny));
            set(u"+Mennyiség egység", FieldText(item.me));
            if (Sysr().menyfill.value_or(false))
                set(u"+Mennyiség egység neve", UnitName(man, item.me));
        }
        if (hasUnit && !biz.GroupByJob) {
            // The price is worked back from the value, so it already holds discounts and the
            // removed VAT: a value of 1000 for 3 pieces gives 333.33 at two decimals. A quantity
            // of 0 gives a price of 0 instead of a division by zero.
            const double price = item.menny != 0 ? value / item.menny : 0;
            int decimals = Sysr().kpdevartiz;
            // In the home currency the article's own number of decimals counts when it is at most
            // 4, else the system parameter does. A foreign-currency price keeps the parameter set
            // above.
            if (!f.foreign)
                decimals = hasArticle && card.arsig <= 4 ? card.arsig : Sysr().kpartiz;
            set(u"+Egységár", TPrfStdNumbers::FloatToNumStr(TPrfStdNumbers::RoundTo(price, decimals), decimals));
        }
        if (!biz.GroupByJob) {
            set(u"+Érték", f.Amount(value));
        } else {
            const QByteArray job(item.muszam, 12);
            // Only the first written line of a job gets the amount. Later items of the job do not
            // set the token at all, so one that writes over the same line leaves the sum standing.
            if (!jobShown[job])
                set(u"+Érték", f.Amount(jobSums[job]));
            jobShown[job] = true;
        }
        set(u"+ÉrtékHomeDev", f.Home(item.ertek));
        // The parameter picks one of the special prices 1 to 4, stored from index 0; with another
        // value the token stays unset.
        if (hasArticle && Sysr().szlaert1 >= 1 && Sysr().szlaert1 <= 4) {
            schema::SPECAR_Record special{};
            if (BizReadEqual(man.Specar(), item.ckod, 8, special))
                set(u"+Érték1", TPrfStdNumbers::FloatToNumStr(special.ar[Sysr().szlaert1 - 1], f.AmountDecimals()));
        }
        const float listPrice = biz.ItemListPrices[size_t(i)];
        // A list price of 100 for 10 pieces makes a base of 1000; a value of 900 then shows a
        // discount of 100 and 10 %. An item without a list price shows none of the four texts and
        // counts in neither sum.
        if (listPrice != 0 && !biz.Merge) {
            const double base = double(listPrice) * item.menny;
            set(u"+Bázis ár", TPrfStdNumbers::FloatToNumStr(listPrice, Sysr().kpartiz));
            set(u"+Bázis érték", f.Amount(base));
            set(u"+Engedmény", f.Amount(base - value));
            if (base != 0)
                set(u"+Engedmény%", TPrfStdNumbers::FloatToNumStr((base - value) / base * 100, Sysr().kpengsztiz) + u" %"_qs);
            sumBase += base;
            sumDiscount += base - value;
        }
        // Computed from the rate of the item, while "*SumAdo" adds up the VAT rows stored on the
        // voucher; the two can differ by rounding.
        const double vat = item.afa / 100.0 * value;
        const double homeVat = item.afa / 100.0 * item.ertek;
        set(u"+TetAdó", f.Amount2(vat));
        set(u"+TetBruttó", f.Amount2(value + vat));
        set(u"+TetAdóHomeDev", f.Home2(homeVat));
        if (f.HasAlt()) {
            const double altVat = item.afa / 100.0 * altValue;
            set(u"+ÉrtékAltDev", f.Alt(altValue));
            set(u"+TetAdóAltDev", f.Alt2(altVat));
            set(u"+TetBruttóAltDev", f.Alt2(altValue + altVat));
            sumAltVat += altVat;
            sumAltGross += altValue + altVat;
            sumAltValue += altValue;
        }
        set(u"+TetBruttóHomeDev", f.Home2(item.ertek + homeVat));
        if (item.menny != 0)
            set(u"+BruttóÁr", f.Amount2((value + vat) / item.menny));
        sumVat += vat;
        sumGross += value + vat;
        sumHomeVat += homeVat;
        sumHomeGross += item.ertek + homeVat;
        sumQuantity += item.menny;
        sumValue += value;
        sumHomeValue += item.ertek;
    }
    // line may have run past the table, since lines are counted even when their texts are dropped;
    // the pages must not be planned for those.
    biz.PrintLineCount = std::min(line, kBizPrintLines);

    biz.SetText(u"*TetAdó"_qs, f.Amount2(sumVat));
    biz.SetText(u"*TetBruttó"_qs, f.Amount2(sumGross));
    biz.SetText(u"*TetAdóHomeDev"_qs, f.Home2(sumHomeVat));
    biz.SetText(u"*TetBruttóHomeDev"_qs, f.Home2(sumHomeGross));
    biz.SetText(u"*ÉrtékHomeDev"_qs, f.Home(sumHomeValue));
    // Without a rate the "AltDev" tokens are left unset, both here and on the lines.
    if (f.HasAlt()) {
        biz.SetText(u"*TetAdóAltDev"_qs, f.Alt2(sumAltVat));
        biz.SetText(u"*TetBruttóAltDev"_qs, f.Alt2(sumAltGross));
        biz.SetText(u"*ÉrtékAltDev"_qs, f.Alt(sumAltValue));
        biz.SetText(u"*Számlaérték Netto AltDev"_qs, f.Alt(altNetTotal));
        biz.SetText(u"*SumAdo AltDev"_qs, f.Alt(altVatTotal));
        biz.SetText(u"*Számlaérték Brutto AltDev"_qs, f.Alt(altNetTotal + altVatTotal));
    }
    biz.SetText(u"*Engedmény"_qs, f.Amount(sumDiscount));
    biz.SetText(u"*Engedmény%"_qs, TPrfStdNumbers::FloatToNumStr(sumValue != 0 ? sumDiscount / sumValue * 100 : 0, 2));
    biz.SetText(u"*Bázis érték"_qs, f.Amount(sumBase));
    biz.SetText(u"*Érték"_qs, f.Amount(sumValue));
    biz.SetText(u"*Mennyiség"_qs, f.Quantity(sumQuantity));
    biz.SetText(u"*SumNettóTömeg"_qs, TPrfStdNumbers::FloatToNumStr(sumNetMass, 3));
    biz.SetText(u"*SumBruttóTömeg"_qs, TPrfStdNumbers::FloatToNumStr(sumGrossMass, 3));
    // With a blank mass unit in the parameters there is nothing to convert to, so these two tokens
    // stay unset.
    if (massUnit) {
        biz.SetText(u"*Nettó tömeg"_qs, TPrfStdNumbers::FloatToNumStr(massNet, 3));
        biz.SetText(u"*Bruttó tömeg"_qs, TPrfStdNumbers::FloatToNumStr(massGross, 3));
    }
    biz.SetText(u"*Előlegmentes Brutto"_qs, f.Home(beforeAdvanceGross));
    biz.SetText(u"*Előlegmentes Adó"_qs, f.Home(beforeAdvanceVat));
    // The totals count every item, those of a rate beyond the three VAT
    // rows included, so a fourth rate never makes a total wrong.
    biz.SetText(u"*Számlaérték Netto"_qs, f.Amount(netTotal));
    biz.SetText(u"*SumAdo"_qs, f.Amount(vatTotal));
    biz.SetText(u"*SumAlap"_qs, f.Amount2(baseTotal));
    biz.SetText(u"*Számlaérték Netto HomeDev"_qs, f.Home(homeNetTotal));
    biz.SetText(u"*SumAdo HomeDev"_qs, f.Home(homeVatTotal));
    biz.SetText(u"*Számlaérték Brutto HomeDev"_qs, f.Home(homeNetTotal + homeVatTotal));
    // A home-currency voucher prints the gross of its header, which LoadVoucher has already
    // reduced by appended vouchers or turned for a reversal. A foreign-currency one adds up the
    // currency values of its items.
    const double gross = f.foreign ? netTotal + vatTotal : header.ertek;
    biz.SetText(u"*Számlaérték Brutto"_qs, f.Amount(gross));
    // The amount in words and the asterisk form show whole units: 1234.56 becomes 1235.
    const double wholeGross = std::nearbyint(gross);
    biz.SetText(u"*Számlaérték Brutto Asterix"_qs, u"***"_qs + TPrfStdNumbers::FloatToNumStr(wholeGross, 0) + u"***"_qs);
    // The sentence ends with the home currency's name, so a foreign-currency voucher sets neither
    // of the two texts.
    if (!f.foreign) {
        const QString words = NumberToWords(&wholeGross, 'd');
        biz.SetText(u"*Azaz 0,00 Ft"_qs, Tr(u"rsAzaz=azaz"_qs) + u' ' + words + u' ' + Tr(u"rsStDev=forint"_qs));
        biz.SetText(u"*Asterix 0,00 Ft"_qs, u'*' + words + u'*');
    }
    for (int n = 0; n < kBizVatRows; ++n) {
        TBizVatRow& row = biz.VatRows[size_t(n)];
        // Rows that no rate has taken get no texts.
        if (row.rate == kFreeVatRow)
            continue;
        row.rateText = QString::number(row.rate) + u' ' + Tr(u"rsAfaalap=%-os ÁFA alap / ÁFA érték:"_qs);
        row.baseText = f.Amount(row.base);
        row.vatText = f.Amount(row.vat);
    }
}

// An outgoing delivery note to a site letter other than our own goes to
// the partner the letter is mapped to.
void SetDeliveryTexts(TBiz& biz, const THeader& header)
{
    constexpr uint8_t kDeliveryNoteOut = 12;
    const char letter = header.TelepKod;
    const char own = Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely[0];
    // A blank or zero letter names no site, and our own letter means that the goods stay with us;
    // in both cases the delivery tokens are not set.
    if (header.btip != kDeliveryNoteOut || letter == ' ' || letter == 0 || letter == own)
        return;
    char code[6];
    GetWarehouseOfLetter(letter, code);
    schema::UGYFEL_Record partner{};
    // A code that is blank or belongs to no partner ends here, with the delivery tokens unset.
    if (!ReadPartner(*biz.Man, code, partner))
        return;
    biz.SetText(u"*Szállítási név"_qs, FieldText(partner.nev));
    const QStringList address = {partner.irsz != 0 ? QString::number(partner.irsz) : QString(),
                                 FieldText(partner.varos), FieldText(partner.utca)};
    // simplified() removes the extra blanks that a missing postcode, town or street would leave.
    biz.SetText(u"*Szállítási cím"_qs, address.join(u' ').simplified());
}

// The partner's permit (the partner field the sales settings name), else,
// when the settings let a related partner hold it, its agent's; the name of
// the partner that holds it, a blank and the permit.
QString PermitText(TBiz& biz)
{
    const QByteArray field = Ert().engszam;
    // Without the partner's user fields or a field name in the settings there is no permit to look
    // up.
    if (!biz.PartnerFields || Blank(field.constData(), int(field.size())))
        return {};
    const auto permitOf = [&biz, &field](const schema::UGYFEL_Record& partner) {
        // The user fields are looked up with an 8-character key: the partner code in the first 6
        // and blanks behind it.
        char key[8];
        std::memset(key, ' ', sizeof key);
        std::memcpy(key, partner.kod, 6);
        const QString permit = biz.PartnerFields->GetFieldTextByCode(key, field).trimmed();
        return permit.isEmpty() ? QString() : FieldText(partner.nev) + u' ' + permit;
    };
    // The partner's own permit goes first; the agent is read only when there is none.
    if (const QString own = permitOf(biz.Partner); !own.isEmpty())
        return own;
    // Other values of the setting do not let a related partner hold the permit; 1 and 2 also tell
    // ReadAgent which collector to take.
    if (Ert().engcsop != 1 && Ert().engcsop != 2)
        return {};
    schema::UGYFEL_Record agent{};
    return ReadAgent(*biz.Man, biz.Partner, agent) ? permitOf(agent) : QString();
}

} // namespace

// Loads the voucher named by VoucherKey and sets its texts. With Append the items already held
// stay and those of this voucher follow them. The order matters: appending, merging and reversal
// first, then the currency formats, then the texts. When no header has that key, nothing is
// changed.
void TBiz::LoadVoucher()
{
    THeader header;
    if (!BizReadEqual(Man->Bizfej(), VoucherKey, vouchers::kVoucherKeyLength, header))
        return;
    // A partner already present is kept; the header's partner is looked up only when the code is
    // empty.
    if (Partner.kod[0] == 0)
        Man->FindUgyfel(FromCp1250(QByteArrayView(header.ugyf, 6)), &Partner);

    bool splitRows = false, currencyRows = false;
    QByteArray firstJob;
    // The voucher is read into local variables, so a failed read leaves the items and the header
    // of this object as they were.
    vouchers::TItems read;
    vouchers::ClearItems(read);
    int readCount = 0;
    THeader readHeader = header;
    vouchers::TListPrices listPrices{};
    if (!vouchers::LoadVoucherImageWithListPrices(Man->Bizfej(), Man->Biztet(), Man->Bizdev(), splitRows, firstJob,
                                                  read, currencyRows, readCount, readHeader, Man->Ctorzs(),
                                                  Man->Mozgas(), listPrices))
        return;
    // The boxes are read in a second pass over the rows and matched to the items by index; an
    // index beyond the rows found gives 0, which means no box.
    const std::vector<int32_t> boxes = RowBoxes(*Man, readHeader);
    const auto boxOf = [&boxes](int i) { return size_t(i) < boxes.size() ? boxes[size_t(i)] : 0; };
    if (Append) {
        // Another voucher's items follow, with their values negated.
        for (int i = 0; i < readCount && ItemCount < vouchers::kMaxItems; ++i) {
            // Appending stops at vouchers::kMaxItems, the limit in the loop's condition; items
            // beyond it are not taken over.
            TItemImage item = read[size_t(i)];
            item.ertek = -item.ertek;
            item.devertek = -item.devertek;
            ItemBoxes[size_t(ItemCount)] = boxOf(i);
            ItemListPrices[size_t(ItemCount)] = listPrices[size_t(i)];
            Items[size_t(ItemCount++)] = item;
        }
        // Keeps the header's gross in step with the negated items: 1000 with an appended voucher
        // of 300 leaves 700.
        Header.ertek -= readHeader.ertek;
    } else {
        Items = read;
        ItemCount = readCount;
        Header = readHeader;
        ItemBoxes.fill(0);
        for (int i = 0; i < readCount; ++i)
            ItemBoxes[size_t(i)] = boxOf(i);
        ItemListPrices = listPrices;
    }
    // header is a copy that the texts below read from, so it has to be renewed after each change
    // of Header.
    header = Header;

    const TOwnCompanyRecord& own = OwnCompanyRecord();
    // Merging can change which item comes first, so it has to happen before the first item's
    // currency is taken as the voucher's.
    if (Merge)
        MergeItems(*this);

    ForeignCurrency = false;
    // A single item in a foreign currency makes the whole document a foreign-currency one.
    for (int i = 0; i < ItemCount; ++i)
        ForeignCurrency = ForeignCurrency || IsForeign(Items[size_t(i)].deviza);
    PrintKind = NormalPrint;
    Correction = header.etip == 3 || header.etip == 6 || header.etip == 13 || header.etip == 16;

    // A reversal turns the signs of the quantities, of both values and of the header's gross. The
    // list prices keep theirs: multiplied by the negated quantity they give a negative base, which
    // matches the values.
    if (header.btip == kStornoType) {
        for (int i = 0; i < ItemCount; ++i) {
            TItemImage& item = Items[size_t(i)];
            item.menny = -item.menny;
            item.ertek = -item.ertek;
            item.devertek = -item.devertek;
        }
        Header.ertek = -Header.ertek;
        header = Header;
    }

    TFormats formats;
    formats.foreign = ForeignCurrency;
    // The first item speaks for the voucher; one without items gets a blank currency.
    formats.currency = ItemCount > 0 ? QByteArray(Items[0].deviza, 3) : QByteArray(3, ' ');
    formats.altCurrency = Sysr().altdev[0].leftJustified(3, ' ', true);
    // Without a further currency in the parameters altRate stays 0, which switches off the
    // "AltDev" texts.
    if (!Blank(formats.altCurrency.constData(), 3)) {
        bool found = false;
        const double rate = vouchers::GetCurrencyRate(Man->Deviza(), vouchers::MirrorRateKind(Sysr().altdevmod, header.btip),
                                                      header.kdatum, formats.altCurrency, false, Sysr().DefaultBankCode,
                                                      found);
        // A rate that was not found must not be used, so it becomes 0, which HasAlt reads as no
        // further currency.
        formats.altRate = found ? rate : 0;
    }

    // Header texts.
    SetText(u"*Vevő kód"_qs, FieldText(Partner.kod));
    SetText(u"*Partner idegen kód"_qs, FieldText(Partner.lkod));
    const TSideTexts partnerSide = PartnerSide(*Man, Partner, Bank);
    const TSideTexts ownSide = OwnSide(own);
    const bool partnerSells = PartnerIsSeller(header.btip);
    // The two prepared sides only change places by voucher type; the tokens below do not need to
    // know who sells.
    const TSideTexts& seller = partnerSells ? partnerSide : ownSide;
    const TSideTexts& buyer = partnerSells ? ownSide : partnerSide;
    SetText(u"*Szállító neve"_qs, seller.name);
    SetText(u"*Szállító irányítószáma"_qs, seller.postcode);
    SetText(u"*Szállító címe (város)"_qs, seller.city);
    SetText(u"*Szállító címe (utca, házszám)"_qs, seller.street);
    SetText(u"*Szállitó ország"_qs, seller.country);
    SetText(u"*Szállító bankneve"_qs, seller.bankName);
    SetText(u"*Szállító bankszla.szám1"_qs, seller.bankAccount);
    SetText(u"*Szállító adószám"_qs, seller.taxNumber);
    SetText(u"*Szállító EUadószám"_qs, seller.euTaxNumber);
    SetText(u"*Vevő neve"_qs, buyer.name);
    SetText(u"*Vevő irányítószáma"_qs, buyer.postcode);
    SetText(u"*Vevő címe (város)"_qs, buyer.city);
    SetText(u"*Vevő címe (utca, házszám)"_qs, buyer.street);
    SetText(u"*Vevő ország"_qs, buyer.country);
    SetText(u"*Vevő bankneve"_qs, buyer.bankName);
    SetText(u"*Vevő bankszla.szám1"_qs, buyer.bankAccount);
    SetText(u"*Vevő adószám"_qs, buyer.taxNumber);
    SetText(u"*Vevő EUadószám"_qs, buyer.euTaxNumber);
    // The partner's site of the header; without one the buyer's address.
    TSideTexts site = buyer;
    ReadSite(*Man, Partner.kod, header.telep, site);
    SetText(u"*Vevő telephely"_qs, site.name);
    SetText(u"*Vevő telepIrsz"_qs, site.postcode);
    SetText(u"*Vevő telepVáros"_qs, site.city);
    SetText(u"*Vevő telepUtca"_qs, site.street);

    schema::UGYFEL_Record other{};
    // A paying partner is optional; without one the "*FizVevő" tokens stay unset.
    if (ReadPartner(*Man, Partner.fizkozp, other)) {
        schema::UGYFEL_Record bank{};
        const TSideTexts paying = PartnerSide(*Man, other, bank);
        SetText(u"*FizVevő kód"_qs, FieldText(other.kod));
        SetText(u"*FizVevő neve"_qs, paying.name);
        SetText(u"*FizVevő irányítószáma"_qs, paying.postcode);
        SetText(u"*FizVevő címe (város)"_qs, paying.city);
        SetText(u"*FizVevő címe (utca, házszám)"_qs, paying.street);
        SetText(u"*FizVevő ország"_qs, paying.country);
        SetText(u"*FizVevő bankneve"_qs, paying.bankName);
        SetText(u"*FizVevő bankszlaszám"_qs, paying.bankAccount);
        SetText(u"*FizVevő adószám"_qs, paying.taxNumber);
        SetText(u"*FizVevő EUadószám"_qs, paying.euTaxNumber);
    }
    // Without a mailing partner the voucher's own partner is the addressee; the assignment also
    // replaces what the earlier read left in other.
    if (!ReadPartner(*Man, Partner.levcim, other))
        other = Partner;
    {
        schema::UGYFEL_Record bank{};
        const TSideTexts mailing = PartnerSide(*Man, other, bank);
        SetText(u"*Levélcím név"_qs, mailing.name);
        SetText(u"*Levélcím irányítószáma"_qs, mailing.postcode);
        SetText(u"*Levélcím címe (város)"_qs, mailing.city);
        SetText(u"*Levélcím címe (utca, házszám)"_qs, mailing.street);
        SetText(u"*Levélcím ország"_qs, mailing.country);
    }
    THeader referred;
    // The key of the referred voucher is its type in 1 byte, its number in 8 and its date in 3.
    // The copy starts at hdatum + 1 because the century byte is not part of the key.
    uint8_t referredKey[vouchers::kVoucherKeyLength];
    referredKey[0] = header.htip;
    std::memcpy(referredKey + 1, header.hszam, 8);
    std::memcpy(referredKey + 9, header.hdatum + 1, 3);
    const bool referredFound =
        !Blank(header.hszam, 8) && BizReadEqual(Man->Bizfej(), referredKey, sizeof referredKey, referred);
    // These texts need both records, the referred voucher and its partner; FillLines gets the
    // voucher even when the partner is missing.
    if (referredFound && ReadPartner(*Man, referred.ugyf, other)) {
        schema::UGYFEL_Record bank{};
        const TSideTexts referredSide = PartnerSide(*Man, other, bank);
        SetText(u"*HivVevő neve"_qs, referredSide.name);
        SetText(u"*HivVevő irányítószáma"_qs, referredSide.postcode);
        SetText(u"*HivVevő címe (város)"_qs, referredSide.city);
        SetText(u"*HivVevő címe (utca, házszám)"_qs, referredSide.street);
        SetText(u"*HivVevő ország"_qs, referredSide.country);
        // Starts as the partner's own address, which remains when ReadSite finds no site.
        TSideTexts referredSite = referredSide;
        ReadSite(*Man, other.kod, referred.telep, referredSite);
        SetText(u"*HivVevő telephely"_qs, referredSite.name);
        SetText(u"*HivVevő telepIrsz"_qs, referredSite.postcode);
        SetText(u"*HivVevő telepVáros"_qs, referredSite.city);
        SetText(u"*HivVevő telepUtca"_qs, referredSite.street);
    }

    SetText(u"*Fizetési mód"_qs, vouchers::GetFizmoText(header.fizmo));
    SetText(u"*Rendelés dátuma"_qs, Date4Text(header.hdatum));
    SetText(u"*Teljesítés dátuma"_qs, Date4Text(header.tdatum));
    SetText(u"*Esedékesség"_qs, Date4Text(header.fdatum));
    SetText(u"*Beérkezés"_qs, Date4Text(header.edatum));
    const QString voucherDate = Date3Text(header.bdatum);
    // The voucher date is stored without a century, so that is worked out from its first byte and
    // put in front; an empty date gets none.
    SetText(u"*Számla kelt"_qs,
            voucherDate.isEmpty() ? QString() : TPrfStdDates::CenturyText(header.bdatum[0]) + voucherDate);
    SetText(u"*Számlaszám"_qs, FieldText(header.bszam));
    SetText(u"*Hivatkozás"_qs, FieldText(header.hszam));
    // The job number of the first item stands for the whole voucher.
    if (ItemCount > 0 && !Blank(Items[0].muszam, 12)) {
        SetText(u"*Munkaszámkód"_qs, FieldText(Items[0].muszam));
        SetText(u"*Munkaszám"_qs, Man->MuszamName(FromCp1250(QByteArrayView(Items[0].muszam, 12))));
    }
    if (ReadPartner(*Man, header.kulso_rakt, other)) {
        SetText(u"*Raktár"_qs, FieldText(other.kod));
        SetText(u"*Raktár neve"_qs, FieldText(other.nev));
        SetText(u"*Raktár irányítószáma"_qs, other.irsz != 0 ? QString::number(other.irsz) : QString());
        SetText(u"*Raktár címe (város)"_qs, FieldText(other.varos));
        SetText(u"*Raktár címe (utca, házszám)"_qs, FieldText(other.utca));
    }
    SetText(u"*Kiállító"_qs, Sysr().alairo.trimmed());
    // Lands in the same slot as "*Kiállító", as kSharedTexts maps the one to the other; the two
    // cannot show different names.
    SetText(u"*Aláíró"_qs, Sysr().alairo.trimmed());
    SetText(u"*Tulajdonos"_qs, UsersNames().GetLongName(header.muser));
    // A negative number prints as 0 here, while the next token shows it as stored.
    SetText(u"*Iktatószám"_qs, QString::number(std::max<int32_t>(header.iktszam, 0)));
    SetText(u"*PelzavirtSorszam"_qs, QString::number(header.iktszam));
    SetDeliveryTexts(*this, header);
    SetText(u"*Engedély"_qs, PermitText(*this));
    SetText(u"*Paritás"_qs, FieldText(header.Paritas));
    if (header.Fuvar != 0)
        SetText(u"*Fuvar"_qs, Rst().TransportModeText(header.Fuvar));
    SetText(u"*Idegen bizonylat-azonosító"_qs, FieldText(header.LBszam));
    {
        // Code and number are taken untrimmed, because mid() picks characters by position. With
        // the partner "001234" and the number "S0000042" the digits are "1234", those of the date
        // and "0000042", followed by their Luhn digit.
        const QString code = FromCp1250(QByteArrayView(header.ugyf, 6));
        const QString number = FromCp1250(QByteArrayView(header.bszam, 8));
        SetText(u"*CDV ellenôrzôszám - LUHN"_qs,
                TPrfStdCheckDigits::AppendLuhnDigit(code.mid(2, 4) + TPrfStdDates::StripDateSeparators(voucherDate)
                                                    + number.mid(1, 7)));
    }
    // 0 means that the voucher belongs to no collector. The number is shown even when the
    // collector's record is missing, the name only when it is found.
    if (header.tura != 0) {
        SetText(u"*Bizonylat gyüjtô"_qs, QString::number(header.tura));
        schema::BIZGYU_Record collector;
        if (BizReadEqual(Man->Bizgyu(), &header.tura, sizeof header.tura, collector))
            SetText(u"*Bizonylat gyüjtô név"_qs, FieldText(collector.nev));
    }

    // Runs after the items, the header and the partner are final, as it reads them from this
    // object. A null pointer tells it that there is no voucher to credit.
    FillLines(*this, formats, referredFound ? &referred : nullptr);
    // Chooses its file by ForeignCurrency, which has to be set by now.
    LoadVoucherNoteText(*this, header);
    QStringList notes;
    vouchers::LoadExtensionTexts(Man->Extend(), header.extazon, notes);
    SetText(u"*Megjegyzés1"_qs, QuotedParts(notes));
    Currency = formats.currency;
}

void LoadVoucherNoteText(TBiz& biz, const vouchers::THeader& header)
{
    // The file name is made of the currency kind, the voucher type as a hexadecimal digit and the
    // user: a home-currency voucher of type 12 and user 7 looks for "SZAMLAC.007".
    const QString stem = PrgIni().DataDir + (biz.ForeignCurrency ? u"DEVSZL"_qs : u"SZAMLA"_qs)
                       + QString::number(header.btip, 16).toUpper() + u'.';
    QFile file(stem + QString::number(header.muser).rightJustified(3, u'0'));
    if (!file.open(QIODevice::ReadOnly)) {
        // Without a file for the user the common one of the type is tried, in the example
        // "SZAMLAC.INI".
        file.setFileName(stem + u"INI"_qs);
        if (!file.open(QIODevice::ReadOnly)) {
            // Set to empty on purpose, so that the note of a voucher loaded before does not stay.
            biz.SetText(u"*Megjegyzés2"_qs, QString());
            return;
        }
    }
    QString text;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // The file is in a DOS code page. trimmed() also takes off the carriage return that
        // splitting at line feeds leaves.
        QString line = FromCp1250(DosToCp1250(raw)).trimmed();
        // A line with this word is a placeholder: the whole line gives way to the name of the
        // partner's agent, or is left out when there is none.
        if (line.contains(u"Ügynök"_qs)) {
            schema::UGYFEL_Record agent{};
            line = ReadAgent(*biz.Man, biz.Partner, agent) ? FieldText(agent.nev) : QString();
        }
        // Empty lines are dropped and the others joined with blanks, so the note is one running
        // text without line breaks.
        if (!line.isEmpty())
            text += u' ' + line;
    }
    biz.SetText(u"*Megjegyzés2"_qs, text.trimmed());
}
