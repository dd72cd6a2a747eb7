/*
 * Fills a Word template's text fields from one voucher and guides the user's work on the copy
 * until it is saved, printed or closed. LoadVoucher reads the header's related records and resets
 * the caches; FillAllFields then parses each field name and asks HeaderField or ItemField for its
 * text. Items, totals and the partner's bank are read when a field first needs them and kept for
 * the rest of the voucher. FillVoucher repeats the fill after the user's edits, so both passes
 * draw on the same cached records.
 */
#include "app/wordreports/rules/TWRBizonylat.h"

#include "app/records/notes/NotePage.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/records/users/TUsersNames.h"
#include "base/helpers/VoucherTexts.h"

#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/NumberToWords.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/CTORZS.h"
#include "schema/records/PROTET.h"

#include <QDate>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr int kWRBizonylatVoucherKeyLength = 12;
// The voucher's 12-byte key with one byte for the line number after it.
constexpr int kItemKeyLength = 13;

template <size_t N>
QString WRBizonylatText(const char (&field)[N])
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, N)).trimmed();
}

// Looks up one record by exact key. The key is copied into a zeroed buffer of the engine's maximum
// key length, so callers may pass short keys, and DataLen is set again because the same file
// object may serve other reads.
template <typename Record>
bool ReadEqual(TTopFile* file, const void* key, int keyLength, Record& record, int keyNumber = 0)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, keyNumber, buffer);
}

// Amounts and quantities are formatted by two different program settings, so this helper and
// Quantity are not interchangeable.
QString Amount(double value)
{
    return FormatThousands(Sysr().kpartiz, value);
}

QString Quantity(double value)
{
    return FormatThousands(Sysr().kpmenytiz, value);
}

QString InWords(double value)
{
    return NumberToWords(&value, 'd');
}

QString Date3Text(const uint8_t (&date)[3])
{
    Date3 value;
    std::memcpy(&value, date, sizeof value);
    // Blank only when year and month are both zero: a zero year with a month is still printed, as
    // the year byte alone may be 0.
    return value.Year == 0 && value.Month == 0 ? QString() : TPrfStdDates::Datum3ToStr(value);
}

QString Date4Text(const uint8_t (&date)[4])
{
    PackedDate value;
    std::memcpy(&value, date, sizeof value);
    // Here the month alone decides; a date with month 0 counts as not given.
    return value.Month == 0 ? QString() : TPrfStdDates::DatumToStr(value);
}

QString Address(int postalCode, const QString& city, const QString& street)
{
    return QStringLiteral("%1 %2, %3").arg(postalCode).arg(city, street);
}

double Gross(double value, int vatRate)
{
    // The divisor is a double on purpose: with whole numbers 27 / 100 would be 0. A value of 1000
    // at 27 gives 1270.
    return value * (1 + vatRate / 100.0);
}

} // namespace

// Walks the name once, taking marker parts out and gathering the remaining characters as the key.
// "Ertek_t2_p" gives key "ertek", item 2, protected; "userdata_mABC" gives key "userdata" and code
// "ABC". Markers are recognised in lower case only, and the code keeps its case while the key is
// lowered. A key containing "_t", "_v", "_p" or "_m" would be cut apart, so new keys must avoid
// these pairs.
TVoucherFieldName ParseVoucherFieldName(const QString& name)
{
    TVoucherFieldName field;
    QString key;
    // Reads the digits at the position and moves it past them. No digits, or a number too large
    // for an int, gives 0.
    auto number = [&](qsizetype& at) {
        qsizetype end = at;
        while (end < name.size() && name[end].isDigit())
            ++end;
        bool ok = false;
        const int value = name.mid(at, end - at).toInt(&ok);
        at = end;
        return ok ? value : 0;
    };
    for (qsizetype i = 0; i < name.size();) {
        // An underscore at the very end has no letter after it, so it stays part of the key.
        const QChar marker = i + 1 < name.size() && name[i] == u'_' ? name[i + 1] : QChar();
        if (marker == u't' || marker == u'v') {
            i += 2;
            (marker == u't' ? field.Item : field.VNumber) = number(i);
        } else if (marker == u'p') {
            field.Protected = true;
            i += 2;
        } else if (marker == u'm') {
            field.Code = name.mid(i + 2, 3);
            i += 2 + field.Code.size();
        } else {
            key += name[i++];
        }
    }
    field.Key = key.toLower().trimmed();
    // The line number has one byte in the item key, so 255 is the highest usable one. A larger
    // number becomes 0, which makes the name a header field.
    if (field.Item < 0 || field.Item > 255)
        field.Item = 0;
    return field;
}

// The private table set is created only when the caller passes none; it must be declared before
// tables_, which refers to it.
TWRBizonylat::TWRBizonylat(TTopMan* tables)
    : ownTables_(tables ? nullptr : std::make_unique<TTopMan>()), tables_(tables ? *tables : *ownTables_)
{
}

// Defined here, where TTopMan is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TWRBizonylat::~TWRBizonylat() = default;

// Makes the given voucher the current one. Whatever was cached for the previous voucher is dropped
// first, otherwise its items, totals or bank would appear in the new document.
void TWRBizonylat::LoadVoucher(const schema::BIZFEJ_Record& header)
{
    protected_.clear();
    items_.clear();
    sumsMade_ = currencyMade_ = false;
    header_ = header;
    partner_ = {};
    bankRead_ = false;
    // With no partner code there is no lookup, and the partner record stays zeroed.
    if (!WRBizonylatText(header_.ugyf).isEmpty())
        tables_.FindUgyfel(WRBizonylatText(header_.ugyf), &partner_);
    tourName_.clear();
    if (header_.tura != 0) {
        schema::BIZGYU_Record tour{};
        tables_.FindBizgyu(header_.tura, &tour);
        tourName_ = WRBizonylatText(tour.nev);
    }
    premises_ = {};
    hasPremises_ = header_.telep != 0;
    // A premises number of 0 means the voucher names none. Otherwise the key is the six bytes of
    // the partner code followed by the number, and a failed read stops the fill.
    if (hasPremises_) {
        uint8_t key[7];
        std::memcpy(key, header_.ugyf, 6);
        key[6] = header_.telep;
        if (!ReadEqual(tables_.Teleph(), key, sizeof key, premises_))
            throw EBorvikaException(QStringLiteral("WordReports: NEM LÉTEZŐ TELEPHELY!"));
    }
}

void TWRBizonylat::FillOnly(const QString& templateFile, const schema::BIZFEJ_Record& header)
{
    LoadVoucher(header);
    OpenDocument(templateFile);
    // This first fill also records the names of the protected fields, which ProtectedFieldsKept
    // later compares with the edited copy.
    FillAllFields(true);
}

bool TWRBizonylat::FillVoucher(const QString& templateFile, const QString& saveFile,
                               const schema::BIZFEJ_Record& header)
{
    FillOnly(templateFile, header);
    // The user works on a copy; the document is saved only when the user
    // saves or prints it with every protected field in place.
    ShowDocument(QFileInfo(saveFile.isEmpty() ? templateFile : saveFile).fileName());
    // Each pass handles one answer of the user. A missing protected field or a cancelled print
    // dialog leads back to waiting, so the user can correct the copy and try again; closing leaves
    // without writing saveFile.
    for (;;) {
        const uint8_t event = WaitForEvent();
        if (event == evClose || event == evQuit)
            return false;
        // The edits are in the working copy on disk, so it has to be loaded before the protected
        // fields are checked.
        ReloadWorkingCopy();
        if (!ProtectedFieldsKept()) {
            Message(Tr(QStringLiteral("rsWordProtected=Egy, vagy több védett mező is törlésre került!")));
            continue;
        }
        // Filled again so that fields the user added get their values and overwritten ones are
        // restored. The false keeps the protected set of the first fill; names added by the user
        // do not join it.
        FillAllFields(false);
        SaveAs(WorkingFile());
        // The setting wrnyomtat brings up the print dialog after a plain save too. saveFile is
        // written only after this step, so cancelling the dialog leaves it unwritten.
        if ((Sysr().wrnyomtat || event == evPrint) && !ShowPrintDialog())
            continue;
        if (!saveFile.isEmpty())
            SaveAs(saveFile);
        return true;
    }
}

// Compares by name, so a field that occurs twice counts as kept while one of the two remains. A
// template without protected fields passes.
bool TWRBizonylat::ProtectedFieldsKept() const
{
    const QStringList fields = Document().TextFields();
    for (const QString& name : protected_)
        if (!fields.contains(name))
            return false;
    return true;
}

void TWRBizonylat::FillAllFields(bool first)
{
    for (const QString& name : Document().TextFields()) {
        if (name.contains(QLatin1String("ole_link"), Qt::CaseInsensitive))
            continue;
        const TVoucherFieldName field = ParseVoucherFieldName(name);
        if (first && field.Protected)
            protected_.insert(name);
        // Item numbers start at 1, so 0 selects the header. A key that neither method knows gives
        // an empty text, which is set as the field's result.
        SetFieldResult(name, field.Item > 0 ? ItemField(field.Key, field.Item) : HeaderField(field));
    }
}

// Gets an item from the cache or, for a line within 1 to the header's item count, from the table.
// Failed reads are not cached, so a missing line is looked up again at the next request.
bool TWRBizonylat::ReadItem(int line, schema::BIZTET_Record& item)
{
    const auto cached = items_.find(line);
    if (cached != items_.end()) {
        item = cached->second;
        return true;
    }
    if (line < 1 || line > header_.tetdb)
        return false;
    uint8_t key[kItemKeyLength];
    // The header record starts with the voucher key, so its first 12 bytes are the key of the
    // items as well.
    std::memcpy(key, &header_, kWRBizonylatVoucherKeyLength);
    key[kWRBizonylatVoucherKeyLength] = uint8_t(line);
    if (!ReadEqual(tables_.Biztet(), key, kItemKeyLength, item))
        return false;
    items_[line] = item;
    return true;
}

// Computes all totals in one go at the first request; later calls return at once until LoadVoucher
// clears the flag. Items of 1000 at 27 and 500 at 5 give net 1500, VAT 295 and gross 1795.
void TWRBizonylat::SumItems()
{
    if (sumsMade_)
        return;
    sumsMade_ = true;
    net_ = gross_ = vat_ = quantity_ = 0;
    schema::BIZTET_Record item{};
    for (int line = 1; line <= header_.tetdb; ++line) {
        // A line that cannot be read is left out of the totals and does not stop the fill.
        if (!ReadItem(line, item))
            continue;
        // The quantity takes in the items of all types, while the amounts below count type 2
        // alone.
        quantity_ += item.menny;
        if (item.tettip != 2)
            continue;
        net_ += item.ertek;
        gross_ += Gross(item.ertek, item.afa);
        vat_ += item.ertek * item.afa / 100.0;
    }
    // Currency lines share the items' line numbers; the item's VAT rate
    // makes their gross value.
    currencyMade_ = true;
    currency_.clear();
    currencyNet_ = currencyGross_ = 0;
    bool anyCurrency = false;
    for (int line = 1; line <= header_.tetdb; ++line) {
        uint8_t key[kItemKeyLength];
        std::memcpy(key, &header_, kWRBizonylatVoucherKeyLength);
        key[kWRBizonylatVoucherKeyLength] = uint8_t(line);
        schema::BIZDEV_Record row{};
        if (!ReadEqual(tables_.Bizdev(), key, kItemKeyLength, row))
            continue;
        // The currency's name comes from the first currency line found; later lines are added up
        // without comparing theirs.
        if (!anyCurrency)
            currency_ = WRBizonylatText(row.dev);
        anyCurrency = true;
        currencyNet_ += row.devertek;
        // A currency line without a readable item counts with rate 0, so its gross equals its net.
        const int rate = ReadItem(line, item) ? item.afa : 0;
        currencyGross_ += Gross(row.devertek, rate);
    }
    // With no currency lines the currency totals repeat the plain ones, and the currency's name
    // stays empty.
    if (!anyCurrency) {
        currencyNet_ = net_;
        currencyGross_ = gross_;
    }
}

// The voucher's own extension field comes first; the partner's field of the same code is used when
// that one is blank.
QString TWRBizonylat::ExtensionText(const QString& code)
{
    const QByteArray bytes = code.toLatin1();
    TCtkiegx voucherFields(tables_.Bfkieg(), nullptr);
    const QString own = voucherFields.GetFieldTextByCode(&header_, bytes).trimmed();
    if (!own.isEmpty())
        return own;
    TCtkiegx partnerFields(tables_.Utkieg(), nullptr);
    return partnerFields.GetFieldTextByCode(partner_.kod, bytes).trimmed();
}

const schema::UGYFEL_Record& TWRBizonylat::PartnerBank()
{
    if (!bankRead_) {
        // Set before the lookup, so a partner without a bank is not examined again; the zeroed
        // record then serves as "no bank".
        bankRead_ = true;
        bank_ = {};
        if (!WRBizonylatText(partner_.bank).isEmpty())
            tables_.FindUgyfel(WRBizonylatText(partner_.bank), &bank_);
    }
    return bank_;
}

QString TWRBizonylat::FilingNumber()
{
    // Filing entries name their voucher by its key, zero after it (key 1).
    uint8_t key[sizeof schema::PROTET_Record::bizkulcs] = {};
    std::memcpy(key, &header_, kWRBizonylatVoucherKeyLength);
    schema::PROTET_Record entry{};
    // The final 1 selects the table's second key, which is ordered by voucher and not by filing
    // number. The whole key field is compared, so the zeros after the 12 bytes matter.
    if (!ReadEqual(tables_.Protet(), key, sizeof key, entry, 1))
        return {};
    // Padded to eight digits: 123 becomes "00000123".
    return QStringLiteral("%1").arg(entry.iktszam, 8, 10, QLatin1Char('0'));
}

QString TWRBizonylat::NoteLines()
{
    notes::TNotePage page(tables_, notes::kVoucherNotes);
    // The note page is found by the whole header record, not just by its 12-byte key.
    page.Owner = QByteArray(reinterpret_cast<const char*>(&header_), sizeof header_);
    int keysFound = 0;
    QStringList lines;
    for (const notes::TNoteLine& line : page.Load(keysFound))
        lines << line.text;
    return lines.join(u'\n');
}

// Matches the lowered key against the known names in turn. Names that need no totals come first,
// so a template using just those never reads the items for sums.
QString TWRBizonylat::HeaderField(const TVoucherFieldName& field)
{
    const QString& key = field.Key;
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    if (key == QLatin1String("cegnev"))
        return WRBizonylatText(own.cegnev);
    if (key == QLatin1String("cegcim"))
        return QStringLiteral("%1 %2, %3").arg(WRBizonylatText(own.irszam), WRBizonylatText(own.varos), WRBizonylatText(own.utca));
    if (key == QLatin1String("cegadoszam"))
        return WRBizonylatText(own.adoszam);
    if (key == QLatin1String("cegszlaszam"))
        return (WRBizonylatText(own.bankszl1) + QLatin1Char(' ') + WRBizonylatText(own.bankszl2)).trimmed();
    if (key == QLatin1String("datum"))
        return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (key == QLatin1String("alairo"))
        return Sysr().alairo.trimmed();
    if (key == QLatin1String("btip"))
        return QString::number(header_.btip);
    if (key == QLatin1String("bszam"))
        return WRBizonylatText(header_.bszam);
    if (key == QLatin1String("bdatum"))
        return Date3Text(header_.bdatum);
    if (key == QLatin1String("bazon"))
        return BizIdShortText(&header_, u'b');
    if (key == QLatin1String("felhasznalo"))
        return UsersNames().GetLongName(header_.muser).trimmed();
    if (key == QLatin1String("iktatoszam"))
        return FilingNumber();
    if (key == QLatin1String("noteszlap"))
        return NoteLines();
    if (key == QLatin1String("fizhatar"))
        return Date4Text(header_.fdatum);
    if (key == QLatin1String("fizmod"))
        return header_.fizmo <= 10 ? Rst().PaymentModeText(header_.fizmo) : QString();
    // This number comes from the partner record, not from the voucher's header.
    if (key == QLatin1String("fiznap"))
        return QString::number(partner_.fizhat);
    if (key == QLatin1String("ugyfelkod"))
        return WRBizonylatText(partner_.kod);
    if (key == QLatin1String("ugyfelnev"))
        return WRBizonylatText(partner_.nev);
    if (key == QLatin1String("ugyfelcim"))
        return Address(partner_.irsz, WRBizonylatText(partner_.varos), WRBizonylatText(partner_.utca));
    if (key == QLatin1String("ugyfeladoszam"))
        return WRBizonylatText(partner_.adoszam);
    if (key == QLatin1String("ugyfelbankszamlaszam"))
        return FormatPartnerBankAccount(*tables_.Ugyfel(), partner_);
    if (key == QLatin1String("ugyfelbanknev"))
        return WRBizonylatText(PartnerBank().nev);
    // Without this test a missing bank would print as "0 , ", since Address always writes the
    // postal code.
    if (key == QLatin1String("ugyfelbankcim"))
        return WRBizonylatText(PartnerBank().kod).isEmpty()
                   ? QString()
                   : Address(PartnerBank().irsz, WRBizonylatText(PartnerBank().varos), WRBizonylatText(PartnerBank().utca));
    // The premises are the partner's premises of the header's index.
    if (key == QLatin1String("telephelyneve"))
        return hasPremises_ ? QStringLiteral("[%1] - %2").arg(header_.telep).arg(WRBizonylatText(premises_.nev)) : QString();
    if (key == QLatin1String("telephelycime"))
        return hasPremises_ ? QStringLiteral("%1, %2").arg(WRBizonylatText(premises_.varos), WRBizonylatText(premises_.utca)) : QString();
    // Unlike "telephelyneve" and "telephelycime", which stay blank without premises, this name and
    // "telephelycim" fall back to the partner's own data.
    if (key == QLatin1String("telephelynev"))
        return hasPremises_ ? WRBizonylatText(premises_.nev) : WRBizonylatText(partner_.nev);
    if (key == QLatin1String("telephelycim"))
        return hasPremises_ ? Address(premises_.irsz, WRBizonylatText(premises_.varos), WRBizonylatText(premises_.utca))
                            : Address(partner_.irsz, WRBizonylatText(partner_.varos), WRBizonylatText(partner_.utca));
    if (key == QLatin1String("idegenazonosito"))
        return WRBizonylatText(header_.LBszam);
    if (key == QLatin1String("ertek"))
        return Amount(header_.ertek);
    if (key == QLatin1String("ertekbetu"))
        return InWords(header_.ertek);
    if (key == QLatin1String("turanev"))
        return tourName_;
    if (key == QLatin1String("userdata"))
        return ExtensionText(field.Code);
    // The names below need the totals. An unknown name gets here too and so triggers the sums
    // before it returns empty.
    SumItems();
    if (key == QLatin1String("szumertek"))
        return Amount(net_);
    if (key == QLatin1String("szumertekbetu"))
        return InWords(net_);
    if (key == QLatin1String("szumbruttoertek"))
        return Amount(gross_);
    if (key == QLatin1String("szumbruttoertekbetu"))
        return InWords(gross_);
    if (key == QLatin1String("szumafaertek"))
        return Amount(vat_);
    if (key == QLatin1String("szumafaertekbetu"))
        return InWords(vat_);
    if (key == QLatin1String("szummennyiseg"))
        return Quantity(quantity_);
    if (key == QLatin1String("deviza"))
        return currency_;
    if (key == QLatin1String("devszumnetertek"))
        return Amount(currencyNet_);
    if (key == QLatin1String("devszumbruertek"))
        return Amount(currencyGross_);
    // Average price per unit: 1500 over a quantity of 4 gives 375. A zero quantity returns the
    // undivided total and avoids the division. The quantity covers items of all types.
    if (key == QLatin1String("devnetatlagar"))
        return Amount(quantity_ == 0 ? currencyNet_ : currencyNet_ / quantity_);
    if (key == QLatin1String("devbruatlagar"))
        return Amount(quantity_ == 0 ? currencyGross_ : currencyGross_ / quantity_);
    return {};
}

QString TWRBizonylat::ArticleName(const QByteArray& code)
{
    return tables_.CtorzsName(TPrfStdFields::FromDbText(code));
}

QString TWRBizonylat::ItemField(const QString& key, int itemNumber)
{
    schema::BIZTET_Record item{};
    // A line the voucher lacks gives blanks, so a template may hold more item rows than the
    // voucher has items.
    if (!ReadItem(itemNumber, item))
        return {};
    // Unit prices are worked out from the line's value: 1000 for 4 pieces at 27 gives 250 net and
    // 317.5 gross each. With quantity 0 the line's value stands in for the unit price.
    const double unitPrice = item.menny == 0 ? item.ertek : item.ertek / item.menny;
    const double gross = Gross(item.ertek, item.afa);
    const double grossUnit = item.menny == 0 ? gross : gross / item.menny;
    if (key == QLatin1String("cikkkod"))
        return WRBizonylatText(item.ckod);
    if (key == QLatin1String("cikknev"))
        return ArticleName(QByteArray(item.ckod, sizeof item.ckod)).trimmed();
    if (key == QLatin1String("munkaszam"))
        return WRBizonylatText(item.muszam);
    if (key == QLatin1String("ertek"))
        return Amount(item.ertek);
    if (key == QLatin1String("ertekbetu"))
        return InWords(item.ertek);
    if (key == QLatin1String("egysegar"))
        return Amount(unitPrice);
    if (key == QLatin1String("egysegarbetu"))
        return InWords(unitPrice);
    if (key == QLatin1String("bruttoertek"))
        return Amount(gross);
    if (key == QLatin1String("bruttoertekbetu"))
        return InWords(gross);
    if (key == QLatin1String("bruttoegysegar"))
        return Amount(grossUnit);
    if (key == QLatin1String("bruttoegysegarbetu"))
        return InWords(grossUnit);
    if (key == QLatin1String("afa"))
        return Amount(item.afa);
    if (key == QLatin1String("mennyiseg"))
        return Quantity(item.menny);
    if (key == QLatin1String("mennyisegegyseg"))
        return WRBizonylatText(item.me);
    if (key == QLatin1String("tdatum"))
        return Date4Text(item.tdatum);
    if (key == QLatin1String("fdatum"))
        return Date4Text(item.fdatum);
    if (key == QLatin1String("idegenkod")) {
        // The article is read for this key alone; the record starts zeroed, and the code is
        // trimmed before the lookup.
        schema::CTORZS_Record article{};
        tables_.FindCtorzs(WRBizonylatText(item.ckod), &article);
        return WRBizonylatText(article.ikod);
    }
    if (key == QLatin1String("megjegyzes"))
        return WRBizonylatText(item.szoveg);
    return {};
}
