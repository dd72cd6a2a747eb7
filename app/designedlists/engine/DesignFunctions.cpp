// The business functions of designed lists. Each reads its parameters and
// the effective parameters of the cell, walks the company's record files by
// key from the first matching record and stops past the key range; codes
// typed into a template or a cell reach filter texts only as quoted literals.
#include "app/designedlists/engine/TDesignCom.h"

#include "app/costs/TKltg.h"
#include "app/designedlists/engine/DesignText.h"
#include "app/production/StructureQuantity.h"
#include "app/vouchers/AccountSums.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/OpenItems.h"
#include "app/vouchers/PartnerBalances.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "base/report/SheetHelpers.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace designedlists {

namespace {

// The isz value of a CTORZS record that stands for a group of articles; articles name their groups
// in csop1 to csop3.
constexpr uint8_t kGroupKind = 9;
// The bit in a partner's kapcs that marks a collector: other partners point to it with gy1 or gy2,
// and choosing it means choosing them.
constexpr uint8_t kCollectorBit = 0x02;

QString Amount(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpkerekit);
}

QString Quantity(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpmenytiz);
}

// A code as a quoted literal of a filter; a code holding a quote is
// refused, so that it can never change the filter.
QString Quoted(const QString& value)
{
    QString quoted;
    if (!QuoteFilterValue(value, quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsInvalidParameter=Érvénytelen paraméter")));
    return quoted;
}

// DataLen is both the buffer's size going in and the record's length coming out, so it is set
// before every call. A read counts only when the call succeeds and Status is 0 as well.
bool Read(TTopFile* file, uint16_t op, void* record, uint16_t length, uint8_t keyNum, void* key)
{
    file->ErrorMsg = false;
    file->DataLen = length;
    return file->btrv(op, record, keyNum, key) && file->Status == 0;
}

// The key is copied into a zeroed buffer of full key length, so the engine can write to it without
// touching the caller's key, which may be a field of a record still in use.
template <typename Record>
bool ReadEqual(TTopFile* file, Record& record, uint8_t keyNum, const void* key, int keyLength)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    return Read(file, engine::op::kGetEqual, &record, sizeof record, keyNum, buffer);
}

bool ReadArticle(TTopFile* ctorzs, const QString& code, schema::CTORZS_Record& article)
{
    char key[8];
    PutDbText(key, code);
    return ReadEqual(ctorzs, article, 0, key, 8);
}

bool ReadPartner(TTopFile* ugyfel, const QString& code, schema::UGYFEL_Record& partner)
{
    char key[6];
    PutDbText(key, code);
    return ReadEqual(ugyfel, partner, 0, key, 6);
}

PackedDate Packed(double date)
{
    PackedDate packed;
    TPrfStdDates::DateToDatum(packed, date);
    return packed;
}

// The year, month and day of a packed date, as the BIZTET date keys hold them.
void DateKey(const PackedDate& date, uint8_t* key)
{
    // The century is left out: these keys hold three bytes of date, while the record fields hold
    // four.
    key[0] = date.Year;
    key[1] = date.Month;
    key[2] = date.Day;
}

PackedDate PackedAt(const uint8_t (&date4)[4])
{
    // The four bytes are century, year, month and day, in this order.
    return PackedDate{date4[0], date4[1], date4[2], date4[3]};
}

bool After(const PackedDate& date, const PackedDate& limit)
{
    // The bytes run from century to day, so comparing them as memory compares the dates: {20, 24,
    // 4, 1} is after {20, 24, 3, 31} because the third byte decides. The limit day itself is not
    // after.
    return std::memcmp(&date, &limit, sizeof date) > 0;
}

// Compares all 8 raw bytes, so code must be filled up to its width in the way the record fields
// are.
bool HasGroup(const schema::CTORZS_Record& article, const char (&code)[8])
{
    return std::memcmp(article.csop1, code, 8) == 0 || std::memcmp(article.csop2, code, 8) == 0
        || std::memcmp(article.csop3, code, 8) == 0;
}

// The selector is taken in upper or lower case. The code comes back in its full 8 characters,
// padding included, and an unknown selector gives an empty text.
QString GroupResult(const schema::CTORZS_Record& record, const QString& selector)
{
    const QString which = selector.toUpper();
    if (which == QStringLiteral("KOD"))
        return QString::fromLatin1(record.ckod, 8);
    if (which == QStringLiteral("NEV"))
        return PrfStd().FromDbText(QByteArrayView(record.cnev, 40));
    return QString();
}

} // namespace

QString TDesignCom::GroupFirst(const QStringList& parameters)
{
    schema::CTORZS_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = kGroupKind;
    // Key 2 is the kind followed by the code; blanks sort before any printable code, so the read
    // lands on the first group.
    std::memset(key + 1, ' ', 8);
    if (!Read(dm_->Ctorzs(), engine::op::kGetGreaterOrEqual, &record, sizeof record, 2, key))
        return QString();
    return GroupResult(record, parameters.value(0));
}

// The first parameter is the code of the current group, the second the selector. The current group
// is read first only to set the position for the step to the next one; an unknown code, the end of
// the file or a record of another kind gives an empty text, which ends a walk over the groups.
QString TDesignCom::GroupNext(const QStringList& parameters)
{
    schema::CTORZS_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = kGroupKind;
    PutDbText(reinterpret_cast<char*>(key + 1), 8, parameters.value(0).trimmed());
    TTopFile* ctorzs = dm_->Ctorzs();
    if (!Read(ctorzs, engine::op::kGetEqual, &record, sizeof record, 2, key)
        || !Read(ctorzs, engine::op::kGetNext, &record, sizeof record, 2, key) || record.isz != kGroupKind)
        return QString();
    return GroupResult(record, parameters.value(1));
}

// Sums the BIZTET rows of all accounts whose code starts with Effective.Fkv: amounts where the
// account stands in fk1 are added, those where it stands in fk2 subtracted. The accounts are
// collected first, then the filter is built, then each account is walked by date. Without a
// matching account the result is an empty text, not zero.
QString TDesignCom::AccountBalance(bool timeProportional)
{
    const QString prefix = Effective.Fkv.trimmed();
    std::vector<QByteArray> accounts;
    {
        schema::SZAMLA_Record account{};
        uint8_t key[engine::kMaxKeyLength] = {};
        PutDbText(reinterpret_cast<char*>(key), 8, Effective.Fkv);
        TTopFile* szamla = dm_->Szamla();
        const QByteArray wanted = PrfStd().ToDbText(prefix);
        // The accounts are in code order, so those with the prefix follow one another and the
        // first other code ends the walk: "31" takes 311 and 3112 but stops at 32. An empty prefix
        // fits every account.
        for (bool found = Read(szamla, engine::op::kGetGreaterOrEqual, &account, sizeof account, 0, key);
             found && QByteArray(account.kod, 8).startsWith(wanted);
             found = Read(szamla, engine::op::kGetNext, &account, sizeof account, 0, key))
            if (account.tipus != 0)
                accounts.emplace_back(account.kod, 8);
    }
    if (accounts.empty())
        return QString();

    const PackedDate from = Packed(Effective.DatumTol);
    TTopMan year;
    // Without a start day the current business year is walked from its start.
    year.Year = Effective.DatumTol == 0 ? PrgIni().Year() % 100 : BusinessYear().BusinessYearOf(from);
    year.DefaultFolder = dm_->Man().DefaultFolder;
    year.ResetRequest();
    TTopFile* biztet = year.Biztet();
    year.OpenMode = -2;
    TTopFile* ctorzs = year.Ctorzs();
    year.OpenMode = -2;
    TTopFile* ugyfel = year.Ugyfel();
    // Opened only when a currency text is given; the null pointer also tells accepted below to use
    // the home amount.
    TTopFile* bizdev = Effective.Altalanos.isEmpty() ? nullptr : year.Bizdev();

    QStringList filter;
    // The * of a work number becomes the _ of LIKE, which stands for exactly one character: "A*1"
    // finds "AB1" but not "ABC1".
    if (!Effective.Munkaszam.trimmed().isEmpty())
        filter << QStringLiteral("(muszam LIKE %1)").arg(Quoted(QString(Effective.Munkaszam).replace(u'*', u'_')));
    schema::CTORZS_Record article{};
    bool articleGroup = false;
    if (!Effective.Cikk.trimmed().isEmpty() && ReadArticle(ctorzs, Effective.Cikk, article)) {
        // A row holds only its own article's code, so a group cannot be put into the filter; its
        // rows are tested one by one in accepted. The collector partner below is handled the same
        // way.
        articleGroup = article.isz == kGroupKind;
        if (!articleGroup)
            filter << QStringLiteral("(ckod=%1)").arg(Quoted(Effective.Cikk));
    }
    schema::UGYFEL_Record partner{};
    bool collector = false;
    if (!Effective.Partner.trimmed().isEmpty() && ReadPartner(ugyfel, Effective.Partner, partner)) {
        collector = partner.kapcs & kCollectorBit;
        if (!collector)
            filter << QStringLiteral("(ugyf=%1)").arg(Quoted(Effective.Partner));
    }
    if (Effective.Mozgaskod != 0)
        filter << QStringLiteral("(kod=%1)").arg(Effective.Mozgaskod);
    biztet->SetWhere(filter.join(QStringLiteral(" and ")));
    const bool filtered = !filter.isEmpty();

    char groupCode[8];
    PutDbText(groupCode, Effective.Cikk);
    char partnerCode[6];
    PutDbText(partnerCode, Effective.Partner);
    // Decides whether a row counts and sets amount, which is valid only when true is returned.
    // These are the tests the filter cannot express, because they need a record from another file.
    auto accepted = [&](schema::BIZTET_Record& row, double& amount) {
        if (row.stat == 0)
            return false;
        amount = row.ertek;
        if (bizdev) {
            schema::BIZDEV_Record currency{};
            // The 13 bytes are the voucher's type (1), number (8) and date without century (3),
            // then the line (1).
            uint8_t key[13];
            key[0] = row.btip;
            std::memcpy(key + 1, row.bszam, 8);
            std::memcpy(key + 9, row.bdatum, 3);
            key[12] = row.sor;
            if (!ReadEqual(bizdev, currency, 0, key, 13)
                || !Effective.Altalanos.contains(QString::fromLatin1(currency.dev, 3), Qt::CaseInsensitive))
                return false;
            amount = currency.devertek;
        }
        if (articleGroup) {
            schema::CTORZS_Record itemArticle{};
            if (!ReadEqual(ctorzs, itemArticle, 0, row.ckod, 8) || !HasGroup(itemArticle, article.ckod))
                return false;
        }
        if (collector) {
            schema::UGYFEL_Record itemPartner{};
            if (!ReadEqual(ugyfel, itemPartner, 0, row.ugyf, 6)
                || (std::memcmp(itemPartner.gy1, partnerCode, 6) != 0 && std::memcmp(itemPartner.gy2, partnerCode, 6) != 0))
                return false;
        }
        return true;
    };
    PackedDate start = from;
    if (Effective.DatumTol == 0)
        BusinessYear().YearStartDatumOf(start, year.Year);
    // An end day of 0 means no upper limit; the rows are then walked to the account's last one.
    const bool unbounded = Effective.DatumIg == 0;
    const PackedDate to = unbounded ? PackedDate{} : Packed(Effective.DatumIg);
    const double listFrom = Effective.DatumTol;
    const double listTo = Effective.DatumIg;
    // The part of an amount that falls into the list's period, by days. An amount of 1200 for a
    // period of 40 days, 10 of them within the list's, gives 1200 / 40 * 10 = 300. A period
    // without length cannot be divided and counts in full.
    auto share = [&](const schema::BIZTET_Record& row, double amount) {
        if (!timeProportional)
            return amount;
        const double fulfilled = TPrfStdDates::DatumToDate(PackedAt(row.tdatum));
        const double periodEnd = TPrfStdDates::DatumToDate(PackedAt(row.edatum));
        const double days = periodEnd - fulfilled;
        if (days <= 0)
            return amount;
        // A period outside the list's has no share in it, never a negative one.
        const double overlap = std::min(periodEnd, listTo) - std::max(fulfilled, listFrom);
        return amount / days * std::max(0.0, overlap);
    };

    double total = 0;
    for (const QByteArray& account : accounts) {
        // The side is also the key number: key 1 is ordered by fk1 and date, key 2 by fk2 and
        // date, so each account needs one walk for each.
        for (int side = 1; side <= 2; ++side) {
            schema::BIZTET_Record row{};
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, account.constData(), 8);
            DateKey(start, key + 8);
            // With a filter set the walk needs the filtered operations; both the first and the
            // next read must be of the same sort.
            const uint16_t first = filtered ? filtered_op::kGetGreaterOrEqual : engine::op::kGetGreaterOrEqual;
            const uint16_t next = filtered ? engine::op::kGetNextExtended : engine::op::kGetNext;
            for (bool found = Read(biztet, first, &row, sizeof row, uint8_t(side), key); found;
                 found = Read(biztet, next, &row, sizeof row, uint8_t(side), key)) {
                // Within an account the rows come in date order, so the first one past the end day
                // finishes the walk. A filtered read can land beyond the account, hence the code
                // is compared on every row.
                const char* code = side == 1 ? row.fk1 : row.fk2;
                if (std::memcmp(code, account.constData(), 8) != 0
                    || (!unbounded && After(PackedAt(row.kdatum), to)))
                    break;
                double amount = 0;
                if (!accepted(row, amount))
                    continue;
                total += side == 1 ? share(row, amount) : -amount;
            }
        }
    }
    return Amount(total);
}

// Splits a text such as "311,312 dev=EUR" into the accounts and the currency part, then runs
// AccountBalance for each account. It overwrites Effective.Altalanos and Effective.Fkv, since that
// is where AccountBalance finds its parameters.
QString TDesignCom::AccountListBalance()
{
    QString list = Effective.Altalanos;
    const qsizetype currency = list.indexOf(QStringLiteral("dev="), 0, Qt::CaseInsensitive);
    if (currency >= 0) {
        Effective.Altalanos = list.mid(currency);
        list = list.left(currency).trimmed();
    } else {
        Effective.Altalanos.clear();
    }
    double total = 0;
    for (const QString& account : list.split(u',')) {
        Effective.Fkv = account.trimmed();
        // The balances come back as text with a fixed number of decimals, so the total is the sum
        // of the figures as they would be shown.
        total += TPrfStdNumbers::StrToNum(AccountBalance(false));
    }
    return Amount(total);
}

// Adds up what is still open on the vouchers of one type that are overdue on Effective.DatumIg.
// The side is both the voucher type walked and the choice of the account list; excluding turns the
// partner condition round.
QString TDesignCom::OverdueVouchers(int side, bool excluding)
{
    TTopMan man;
    man.DefaultFolder = dm_->Man().DefaultFolder;
    man.ResetRequest();
    TTopFile* headers = man.OpenNew(man.DefaultFolder, QStringLiteral("BIZFEJ"), 0, true);
    // A second handle on the same file, so that the lookups for a voucher do not move the position
    // of the walk over the headers.
    TTopFile* lookups = man.OpenNew(man.DefaultFolder, QStringLiteral("BIZFEJ"), 0, true);
    TTopFile* biztet = man.Biztet();
    TTopFile* bizdev = man.Bizdev();
    TTopFile* ugyfel = dm_->Ugyfel();
    vouchers::TAccountList accounts;
    vouchers::LoadAccountList(accounts, side == 1 ? 0 : 1);
    const int graceDays = PrfStd().ValInt(Effective.Altalanos);
    const PackedDate to = Packed(Effective.DatumIg);
    const QString toText = TPrfStdDates::DatumToStr(to);

    const QString wanted = Effective.Partner.trimmed();
    schema::UGYFEL_Record partner{};
    const bool collector = !wanted.isEmpty() && ReadPartner(ugyfel, wanted, partner) && (partner.kapcs & kCollectorBit);
    const QByteArray prefix = PrfStd().ToDbText(wanted);
    // A partner passes when its code starts with the wanted text, or, for a collector, when one of
    // its two group codes does. A partner whose record cannot be read is no member, so it passes
    // only when excluding.
    auto partnerPasses = [&](const schema::BIZFEJ_Record& header) {
        if (wanted.isEmpty())
            return true;
        schema::UGYFEL_Record own{};
        if (!ReadEqual(ugyfel, own, 0, header.ugyf, 6))
            return excluding;
        const bool member = collector ? QByteArray(own.gy1, 6).startsWith(prefix) || QByteArray(own.gy2, 6).startsWith(prefix)
                                      : QByteArray(own.kod, 6).startsWith(prefix);
        return member != excluding;
    };

    double total = 0;
    schema::BIZFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The rest of the key is zero, so the walk starts at the first voucher of this type.
    key[0] = uint8_t(side);
    for (bool found = Read(headers, engine::op::kGetGreaterOrEqual, &header, sizeof header, 0, key);
         found && header.btip == side; found = Read(headers, engine::op::kGetNext, &header, sizeof header, 0, key)) {
        if (header.stat == 0)
            continue;
        PackedDate due = PackedAt(header.fdatum);
        // The grace days are added to the due date: due on 10 March with 5 days of grace, a
        // voucher counts from an end day of 15 March on.
        TPrfStdDates::IncDatum(due, graceDays);
        if (After(due, to) || !partnerPasses(header))
            continue;
        try {
            // A fresh table for each voucher, so its first record can only belong to this voucher.
            // An empty table means nothing is open on it.
            vouchers::TOpenItemTable open;
            vouchers::AddIfOpenVoucher(header, side, true, bizdev, accounts, *biztet, *lookups, toText, open);
            if (open.GetRecordCount() > 0) {
                vouchers::TOpenItem item{};
                open.Execute(mtFirst, &item);
                total += item.value - item.settled;
            }
        } catch (const Exception&) {
            // A voucher that cannot be read through is left out.
        }
    }
    return Amount(total);
}

// Sums the open amounts of one age band with TAgeList. The band, the account side and the partners
// are worked out first, because Collect takes them all in a single call.
QString TDesignCom::AgedReceivables(bool withLimit)
{
    QString interval = Effective.Altalanos;
    // In a sheet Altalanos names the cell that holds the interval, in a script it is the interval
    // itself. "30-60" becomes the band from 30 to 60.
    if (!ScriptMode)
        interval = CellTextByName(Effective.Altalanos.trimmed());
    const QStringList bounds = interval.split(u'-');
    vouchers::TAgeList::TBand band{PrfStd().ValInt(bounds.value(0)), PrfStd().ValInt(bounds.value(1))};

    TTopMan man;
    man.DefaultFolder = dm_->Man().DefaultFolder;
    man.ResetRequest();
    TTopFile* headers = man.OpenNew(man.DefaultFolder, QStringLiteral("BIZFEJ"), 0, true);
    TTopFile* lookups = man.OpenNew(man.DefaultFolder, QStringLiteral("BIZFEJ"), 0, true);
    vouchers::TAgeList ages(*headers, *lookups, *man.Biztet());
    ages.Bands = {band};
    if (withLimit)
        ages.SettlementCutoff = Packed(Effective.DatumIg);

    vouchers::TAccountList customers;
    vouchers::LoadAccountList(customers, 0);
    const QByteArray fkv = PrfStd().ToDbText(Effective.Fkv.trimmed());
    bool customerSide = false;
    // The side is found by comparing the prefix with the accounts of list 0; an empty prefix fits
    // any filled account there and so means the customer side.
    for (const QByteArray& account : customers)
        if (!account.isEmpty() && account.startsWith(fkv))
            customerSide = true;
    vouchers::TAccountList accounts;
    accounts[0] = fkv;

    // Blanks and 0xff bytes enclose every partner code, so without a partner the whole range is
    // collected.
    QByteArray from(6, ' ');
    QByteArray to(6, char(0xff));
    schema::UGYFEL_Record partner{};
    TTopFile* ugyfel = dm_->Ugyfel();
    const QString wanted = Effective.Partner.trimmed();
    if (!wanted.isEmpty() && ReadPartner(ugyfel, wanted, partner)) {
        if (partner.kapcs & kCollectorBit) {
            const QByteArray code(partner.kod, 6);
            // A collector's members may lie anywhere in the code range, so the range stays open
            // and this test picks them. It refers to locals of this function, which is enough
            // because Collect runs before they go; code is copied as its block ends earlier.
            ages.IncludePartner = [&, code](const QByteArray& member) {
                schema::UGYFEL_Record own{};
                return ReadEqual(ugyfel, own, 0, member.constData(), 6)
                    && (QByteArray(own.gy1, 6) == code || QByteArray(own.gy2, 6) == code);
            };
        } else {
            from = to = QByteArray(partner.kod, 6);
        }
    }
    ages.Collect(from, to, Packed(Effective.DatumTol), false, customerSide ? 0 : 1, accounts, customerSide ? 1 : 2);
    double total = 0;
    for (const auto& [entry, amount] : ages.Result)
        if (entry.second == 1)
            total += amount;
    return Amount(total);
}

// Looks up article, partner, account and movement in this order, and each one found replaces the
// name before it. With both an article and a partner set the partner's name is returned, unless an
// account or movement is found too. A failed lookup keeps the earlier name.
QString TDesignCom::ObjectName()
{
    QString name;
    if (!Effective.Cikk.trimmed().isEmpty()) {
        schema::CTORZS_Record article{};
        if (ReadArticle(dm_->Ctorzs(), Effective.Cikk, article))
            name = GetDbText(article.cnev);
    }
    if (!Effective.Partner.trimmed().isEmpty()) {
        schema::UGYFEL_Record partner{};
        if (ReadPartner(dm_->Ugyfel(), Effective.Partner, partner))
            name = GetDbText(partner.nev);
    }
    if (!Effective.Fkv.trimmed().isEmpty()) {
        schema::SZAMLA_Record account{};
        char key[8];
        PutDbText(key, Effective.Fkv);
        if (ReadEqual(dm_->Szamla(), account, 0, key, 8))
            name = GetDbText(account.nev);
    }
    schema::MOZGAS_Record movement{};
    // Looked up without a test for an empty code, unlike the others; the two bytes of Mozgaskod
    // are the key.
    if (ReadEqual(dm_->Mozgas(), movement, 0, &Effective.Mozgaskod, 2))
        name = GetDbText(movement.nev);
    return name;
}

// Type 0 gives the caller's own price, 1 to 8 a price of the article's SPECAR record, 9 the
// supplier's price. An unknown type or a missing record gives 0, so the article adds nothing to a
// total.
double TDesignCom::ArticlePrice(const QByteArray& article, int priceType, double ownPrice)
{
    if (priceType == 0)
        return ownPrice;
    if (priceType >= 1 && priceType <= 8) {
        schema::SPECAR_Record special{};
        if (!ReadEqual(dm_->Specar(), special, 0, article.constData(), 8))
            return 0;
        const float* prices = special.ar;
        // Types 5 and 6 stand in for each other: when the wanted one is zero the other is taken.
        // The remaining types read their own place, such as prices[2] for type 3.
        if (priceType == 5)
            return prices[4] != 0 ? prices[4] : prices[5];
        if (priceType == 6)
            return prices[5] != 0 ? prices[5] : prices[4];
        return prices[priceType - 1];
    }
    if (priceType == 9) {
        // The main supplier's price, in the home currency.
        schema::SZALIT_Record supplier{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, article.constData(), 8);
        TTopFile* szalit = dm_->Szalit();
        // Only the article part of the key is filled, so the read lands on the article's first
        // supplier record, or on a later article's when it has none; the comparison tells the two
        // apart.
        if (!Read(szalit, engine::op::kGetGreaterOrEqual, &supplier, sizeof supplier, 0, key)
            || std::memcmp(supplier.cikk, article.constData(), 8) != 0)
            return 0;
        double price = supplier.katalog;
        schema::UGYFEL_Record partner{};
        if (ReadEqual(dm_->Ugyfel(), partner, 0, supplier.szallito, 6)) {
            const QByteArray code = QByteArray(partner.deviza, 3).trimmed();
            // A supplier without a currency code is taken to be priced in the home currency. The
            // rate is today's, whatever period the list covers.
            if (!code.isEmpty()) {
                const PackedDate today = TPrfStdDates::Today;
                const uint8_t date4[4] = {today.Century, today.Year, today.Month, today.Day};
                price *= vouchers::GetCurrencyRate(dm_->Deviza(), 'k', date4, QByteArray(partner.deviza, 3), false);
            }
        }
        return price;
    }
    return 0;
}

// Values the current stock of the warehouse in Effective.Partner by the price type in
// Effective.Altalanos. Effective.Cikk may name an article, a group or nothing.
QString TDesignCom::StockValue()
{
    const int priceType = PrfStd().ValInt(Effective.Altalanos);
    char warehouse[6];
    PutDbText(warehouse, Effective.Partner);
    char wanted[8];
    PutDbText(wanted, Effective.Cikk);
    const bool anyArticle = Effective.Cikk.trimmed().isEmpty();
    TTopFile* akeszl = dm_->Akeszl();
    TTopFile* ctorzs = dm_->Ctorzs();
    schema::AKESZL_Record stock{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Warehouse and blank article code lead to the first stock record of the warehouse; the walk
    // ends when the warehouse changes.
    std::memcpy(key, warehouse, 6);
    std::memset(key + 6, ' ', 8);
    double total = 0;
    for (bool found = Read(akeszl, engine::op::kGetGreaterOrEqual, &stock, sizeof stock, 0, key);
         found && std::memcmp(stock.raktar, warehouse, 6) == 0;
         found = Read(akeszl, engine::op::kGetNext, &stock, sizeof stock, 0, key)) {
        if (stock.idegen != 0)
            continue;
        schema::CTORZS_Record article{};
        if (!ReadEqual(ctorzs, article, 0, stock.cikk, 8))
            continue;
        // The wanted code fits either the article itself or one of its three groups, so no
        // separate test for a group is needed.
        if (!anyArticle && std::memcmp(article.ckod, wanted, 8) != 0 && !HasGroup(article, wanted))
            continue;
        total += ArticlePrice(QByteArray(article.ckod, 8), priceType, article.ar) * stock.menny;
    }
    return Amount(total);
}

// Works out the stock value on an earlier day from the movements instead of the stock records:
// every voucher line up to Effective.DatumIg is priced and added or subtracted by the warehouses
// on its voucher.
QString TDesignCom::StockValueUntil()
{
    const int priceType = PrfStd().ValInt(Effective.Altalanos);
    const PackedDate to = Packed(Effective.DatumIg);
    char warehouse[6];
    PutDbText(warehouse, Effective.Partner);
    char wanted[8];
    PutDbText(wanted, Effective.Cikk);
    const bool anyWarehouse = Effective.Partner.trimmed().isEmpty();
    const bool anyArticle = Effective.Cikk.trimmed().isEmpty();
    // The walk and the lookups use separate handles on BIZTET, so reading a referenced line does
    // not lose the place in the walk.
    TTopFile* items = OwnFile(stockItems_, QStringLiteral("BIZTET"));
    TTopFile* headers = OwnFile(bizfej_, QStringLiteral("BIZFEJ"));
    TTopFile* lookups = OwnFile(biztet_, QStringLiteral("BIZTET"));
    TTopFile* ugyfel = dm_->Ugyfel();
    items->SetWhere(QStringLiteral("(btip<14) and (btip<>10) and (btip<>3) and (btip<>4) and (btip<>5) and (btip<>6)"));
    auto externalPartner = [&](const char (&code)[6]) {
        schema::UGYFEL_Record partner{};
        return ReadEqual(ugyfel, partner, 0, code, 6) && (partner.kapcs & 0x20);
    };
    double total = 0;
    schema::BIZTET_Record row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Key 6 runs by kdatum, which allows stopping at the first row past the end day. There is no
    // start day: the stock is the sum of all movements before.
    for (bool found = Read(items, filtered_op::kGetFirst, &row, sizeof row, 6, key); found;
         found = Read(items, engine::op::kGetNextExtended, &row, sizeof row, 6, key)) {
        if (After(PackedAt(row.kdatum), to))
            break;
        schema::BIZFEJ_Record header{};
        uint8_t voucher[12];
        voucher[0] = row.btip;
        std::memcpy(voucher + 1, row.bszam, 8);
        std::memcpy(voucher + 9, row.bdatum, 3);
        schema::CTORZS_Record article{};
        if (!ReadEqual(headers, header, 0, voucher, 12) || !ReadEqual(dm_->Ctorzs(), article, 0, row.ckod, 8))
            continue;
        if (!anyArticle && std::memcmp(article.ckod, wanted, 8) != 0 && !HasGroup(article, wanted))
            continue;
        uint16_t code = row.kod;
        // The code 9 has no stock effect of its own here; it takes over the movement code of the
        // line it refers to. A line whose reference is not found is left out.
        if (code == 9) {
            // The movement of the row this one refers to: the same line of the referenced voucher.
            schema::BIZTET_Record referred{};
            uint8_t rowKey[13];
            rowKey[0] = header.htip;
            std::memcpy(rowKey + 1, header.hszam, 8);
            // The first byte, the century, is skipped because the key holds only year, month and
            // day.
            std::memcpy(rowKey + 9, header.hdatum + 1, 3);
            rowKey[12] = row.sor;
            if (!ReadEqual(lookups, referred, 0, rowKey, 13))
                continue;
            code = referred.kod;
        }
        schema::MOZGAS_Record movement{};
        if (!ReadEqual(dm_->Mozgas(), movement, 0, &code, 2))
            continue;
        // The movement's keszlet and the article's kjel are factors, so a zero in either takes the
        // line out: price 10, both factors 1 and quantity 3 give 30, with kjel 0 it is 0.
        const double term = ArticlePrice(QByteArray(article.ckod, 8), priceType, article.ar) * article.kjel
            * movement.keszlet * row.menny;
        // Without a warehouse a line counts once, and only when neither partner on the voucher has
        // the external bit.
        if (anyWarehouse) {
            if (!externalPartner(header.ugyf) && !externalPartner(header.kulso_rakt))
                total += term;
            continue;
        }
        // The same line leaves one warehouse and enters another: a term of 30 is -30 for the one
        // in ugyf and +30 for the one in kulso_rakt. When both are the same the two cancel out.
        if (std::memcmp(header.ugyf, warehouse, 6) == 0)
            total -= term;
        if (std::memcmp(header.kulso_rakt, warehouse, 6) == 0)
            total += term;
    }
    return Amount(total);
}

// Altalanos names two columns, the article's and the variant's, read in the row being evaluated:
// "B,C" in row 12 reads B12 and C12.
QString TDesignCom::ProductionValue()
{
    const QStringList columns = Effective.Altalanos.split(u',');
    int row = 0;
    int col = 0;
    ParseCellName(columns.value(0).trimmed() + QString::number(CurrentRow), row, col);
    const QString article = DesignEntry(row, col);
    ParseCellName(columns.value(1).trimmed() + QString::number(CurrentRow), row, col);
    const int variant = PrfStd().ValInt(DesignEntry(row, col));
    char code[8];
    PutDbText(code, article);
    return Amount(ArticleStructureQuantity(dm_->Man(), QByteArray(code, 8), variant));
}

// The price of one unit for this partner and article, from the same calculation the vouchers use.
// Altalanos holds the quantity, which may influence the price; when it is 0 the article's alap
// takes its place.
QString TDesignCom::UnitPrice()
{
    float quantity = float(TPrfStdNumbers::StrToNum(Effective.Altalanos));
    schema::CTORZS_Record article{};
    schema::UGYFEL_Record partner{};
    // A missing article or partner gives a zero with two decimals, not an empty text.
    if (!ReadArticle(dm_->Ctorzs(), Effective.Cikk, article) || !ReadPartner(dm_->Ugyfel(), Effective.Partner, partner))
        return TPrfStdNumbers::FloatToFixed(0, 2);
    if (quantity == 0)
        quantity = article.alap;
    // CalcItemPrice expects a voucher, so a header of type 1 with only the partner filled in
    // stands in for one.
    vouchers::THeader header{};
    header.btip = 1;
    std::memcpy(header.ugyf, partner.kod, 6);
    schema::MOZGAS_Record movement{};
    vouchers::TDiscountEntries bonus;
    const float price = vouchers::WUgystd().CalcItemPrice(article, header, partner, movement, quantity, 0,
                                                          vouchers::TPriceFiles::Of(dm_->Man()), nullptr, bonus);
    return TPrfStdNumbers::FloatToFixed(price, 2);
}

// The cost of one article on Effective.DatumIg, or, when no article is given, the sum over the
// articles the filter lets through. An article code that is not found gives an empty text.
QString TDesignCom::CostOfSales()
{
    costs::TKltg& cost = CostEngine();
    if (!Effective.Cikk.trimmed().isEmpty()) {
        schema::CTORZS_Record article{};
        if (!ReadArticle(dm_->Ctorzs(), Effective.Cikk, article))
            return QString();
        return Amount(cost.GetCostAt(QByteArray(article.ckod, 8), 1, Effective.DatumIg));
    }
    // A handle of its own, because the filter set on it would otherwise also apply to the shared
    // CTORZS file that other functions read. It is closed again after the walk.
    TTopFile* ctorzs = dm_->Man().OpenNew(dm_->Man().DefaultFolder, QStringLiteral("CTORZS"), -2, true);
    ctorzs->SetWhere(QStringLiteral("(stat=1) and (kjel=1)"));
    double total = 0;
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool found = Read(ctorzs, filtered_op::kGetFirst, &article, sizeof article, 0, key); found;
         found = Read(ctorzs, engine::op::kGetNextExtended, &article, sizeof article, 0, key))
        total += cost.GetCostAt(QByteArray(article.ckod, 8), 1, Effective.DatumIg);
    dm_->Man().CloseFile(ctorzs);
    return Amount(total);
}

// Totals the voucher lines of one type and movement code for an article or all articles of a
// group. The parameters are voucher type, group level, date choice (0 for the posting date),
// external partners only (1) and, with value, the price type. Each line passes the date and
// movement tests, then counts, and ItemValue says what it adds.
QString TDesignCom::SoldByMovement(const QStringList& parameters, bool value)
{
    const int voucherType = PrfStd().ValInt(parameters.value(0));
    // A level outside 1 to 3 is moved to the nearest one, so that groupKey stays within keys 3 to
    // 5.
    const int level = std::clamp(PrfStd().ValInt(parameters.value(1)), 1, 3);
    const bool byPosting = PrfStd().ValInt(parameters.value(2)) == 0;
    const bool externalOnly = PrfStd().ValInt(parameters.value(3)) == 1;
    const int priceType = value ? PrfStd().ValInt(parameters.value(4)) : 0;
    Effective.Altalanos = Effective.Altalanos.toUpper();

    schema::CTORZS_Record article{};
    TTopFile* ctorzs = dm_->Ctorzs();
    if (!ReadArticle(ctorzs, Effective.Cikk, article))
        return QString();
    std::vector<schema::CTORZS_Record> articles;
    // A group is replaced by its members, found through the key of the chosen level; the group's
    // own record is not in the list unless it names itself as its group.
    if (article.isz == kGroupKind) {
        const uint8_t groupKey = uint8_t(2 + level);  // keys 3, 4, 5: groups 1, 2, 3
        schema::CTORZS_Record member{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, article.ckod, 8);
        for (bool found = Read(ctorzs, engine::op::kGetGreaterOrEqual, &member, sizeof member, groupKey, key); found;
             found = Read(ctorzs, engine::op::kGetNext, &member, sizeof member, groupKey, key)) {
            const char* group = level == 1 ? member.csop1 : level == 2 ? member.csop2 : member.csop3;
            if (std::memcmp(group, article.ckod, 8) != 0)
                break;
            articles.push_back(member);
        }
    } else {
        articles.push_back(article);
    }

    TTopFile* biztet = OwnFile(biztet_, QStringLiteral("BIZTET"));
    TTopFile* bizfej = OwnFile(bizfej_, QStringLiteral("BIZFEJ"));
    TTopFile* ugyfel = dm_->Ugyfel();
    // Credits are included unless the text begins with the switch and "=NO". Altalanos was put in
    // upper case above, so the spelling of the cell does not matter.
    const bool credits = !Effective.Altalanos.startsWith(Tr(QStringLiteral("rsJovairas=Jovairas")).toUpper()
                                                         + QStringLiteral("=NO"));
    const PackedDate from = Packed(Effective.DatumTol);
    const PackedDate to = Packed(Effective.DatumIg);
    // Looks for a voucher of type 9 that refers to the row's type and number. It walks these
    // headers from the first for each row asked, so the cheaper tests are made before it.
    auto reversed = [&](const schema::BIZTET_Record& row) {
        schema::BIZFEJ_Record header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = 9;
        for (bool found = Read(bizfej, engine::op::kGetGreaterOrEqual, &header, sizeof header, 0, key);
             found && header.btip == 9; found = Read(bizfej, engine::op::kGetNext, &header, sizeof header, 0, key))
            if (header.htip == row.btip && std::memcmp(header.hszam, row.bszam, 8) == 0)
                return true;
        return false;
    };
    auto counts = [&](const schema::BIZTET_Record& row) {
        if (reversed(row))
            return false;
        if (!externalOnly)
            return true;
        schema::UGYFEL_Record partner{};
        // Both bits of 0x60 must be clear in the partner's kapcs, and a partner that cannot be
        // read does not count.
        return ReadEqual(ugyfel, partner, 0, row.ugyf, 6) && (partner.kapcs & 0x60) == 0;
    };
    // The cost engine's value of the sold goods, or the quantity at a price.
    auto ItemValue = [&](schema::BIZTET_Record row) -> double {
        if (!value) {
            // The voucher type decides how the cost engine is asked: 1, 7 and 12 by the invoiced
            // value, 2, 8 and 13 by the item's cost, which also needs the article's record. Other
            // types keep the amount on the row.
            switch (row.btip) {
            case 1: case 7: case 12:
                return CostEngine().GetInvoicedValue(row, credits);
            case 2: case 8: case 13: {
                schema::CTORZS_Record itemArticle{};
                ReadEqual(dm_->Ctorzs(), itemArticle, 0, row.ckod, 8);
                return CostEngine().GetItemCost(row, nullptr, credits, true, itemArticle, false);
            }
            default:
                return row.ertek;
            }
        }
        // Price type -1 asks for the bare quantity.
        if (priceType == -1)
            return row.menny;
        // The row's own unit price, for price type 0: an amount of 500 for 4 pieces gives 125, and
        // 4 * 125 is 500 again. The test avoids a division by zero.
        const double ownPrice = row.menny != 0 ? row.ertek / row.menny : 0;
        return row.menny * ArticlePrice(QByteArray(row.ckod, 8), priceType, ownPrice);
    };
    double total = 0;
    for (const schema::CTORZS_Record& each : articles) {
        schema::BIZTET_Record row{};
        uint8_t key[engine::kMaxKeyLength] = {};
        if (byPosting) {
            key[0] = uint8_t(voucherType);
            std::memcpy(key + 1, each.ckod, 8);
            DateKey(from, key + 9);
            // The handle is kept between calls, so a filter left by an earlier run of the other
            // branch must be removed before this unfiltered walk.
            biztet->SetWhere(QString());
            for (bool found = Read(biztet, engine::op::kGetGreaterOrEqual, &row, sizeof row, 5, key);
                 found && row.btip == voucherType && std::memcmp(row.ckod, each.ckod, 8) == 0;
                 found = Read(biztet, engine::op::kGetNext, &row, sizeof row, 5, key)) {
                // Key 5 is type, article and posting date, so the rest of the article's rows are
                // later still and the walk can end.
                if (After(PackedAt(row.kdatum), to))
                    break;
                if (row.kod == Effective.Mozgaskod && row.stat != 0 && counts(row))
                    total += ItemValue(row);
            }
        } else {
            std::memcpy(key, each.ckod, 8);
            // Key 7 holds all four bytes of the date, century included, unlike the three-byte
            // dates that DateKey writes for key 5.
            std::memcpy(key + 8, &from, 4);
            // Type, movement code and state are tested by the filter here, since key 7 does not
            // begin with the type; the other branch tests them row by row.
            biztet->SetWhere(QStringLiteral("(stat>0) and (btip=%1) and (kod=%2)").arg(voucherType).arg(Effective.Mozgaskod));
            for (bool found = Read(biztet, filtered_op::kGetGreaterOrEqual, &row, sizeof row, 7, key);
                 found && std::memcmp(row.ckod, each.ckod, 8) == 0;
                 found = Read(biztet, engine::op::kGetNextExtended, &row, sizeof row, 7, key)) {
                // A row past the end day is only passed over; this walk ends when the article
                // changes.
                if (After(PackedAt(row.tdatum), to) || !counts(row))
                    continue;
                total += ItemValue(row);
            }
        }
    }
    return Quantity(total);
}

} // namespace designedlists
