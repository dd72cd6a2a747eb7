/*
 * Finds, lists and moves the vouchers of a collector, and reads the partner, article and
 * settlement data shown beside them. Membership is the header field tura, so joining and removing
 * are one routine with the old and new value swapped. Listing first gathers the matching headers
 * of a year, then fills each row from the item, partner and header files. Every read goes by a raw
 * key built from record bytes, so texts must be CP1250 and blank-filled to the field width before
 * they are compared. Moves and new numbers need the current year's header file and raise without
 * it, while missing files elsewhere give empty results.
 */
#include "app/collectors/rules/CollectorVouchers.h"

#include "app/vouchers/Settlements.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <memory>

namespace collectors {

namespace {

namespace op = engine::op;

// Two digits with a leading zero, from a full or a short year: 2007 and 7 both give "07".
QString YearText(int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QChar(u'0')); }

// A per-year file of the company; null when the year has none.
std::unique_ptr<TTopFile> OpenYearFile(const QString& stem, int year)
{
    const QString name = stem + YearText(year) + QStringLiteral(".BDT");
    // Checked before opening, so a year without the file is an ordinary null for the caller and
    // not an exception.
    if (!engine::RecordFileExists(QFile::encodeName(PrgIni().DataDir + name).toStdString()))
        return nullptr;
    auto file = std::make_unique<TTopFile>(PrgIni().DataDir, name, 0, nullptr);
    // The table name leaves the year out: BIZFEJ07.BDT is known as BIZFEJ.BDT. It is set before
    // the field list is loaded.
    file->TableName = stem + QStringLiteral(".BDT");
    file->LoadFieldList();
    return file;
}

// Unlike OpenYearFile this never returns null, so callers use the result unchecked; a missing file
// raises with its full path.
std::unique_ptr<TTopFile> CurrentYearHeaders()
{
    auto file = OpenYearFile(QStringLiteral("BIZFEJ"), PrgIni().YearText.toInt());
    if (!file)
        throw TopFileException(PrgIni().DataDir + QStringLiteral("BIZFEJ") + PrgIni().YearText + QStringLiteral(".BDT"));
    return file;
}

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

// The identifier is parsed into an empty header whose first 12 bytes (type, number, date) are key
// 0. A text that does not parse counts as not found.
bool ReadByIdentifier(TTopFile& headers, const QString& identifier, TVoucherHeader& header)
{
    TVoucherHeader wanted{};
    try {
        ParseBizId(identifier, &wanted, u'b');
    } catch (const Exception&) {
        return false;
    }
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &wanted, 12);
    headers.DataLen = sizeof header;
    return headers.btrv(op::kGetEqual, &header, 0, key);
}

// Each voucher claimed inside one transaction: only one still in the
// collector the list showed it in (from) moves to code; another is passed
// over and named.
TVoucherMove SetCollector(const QStringList& identifiers, int from, int code)
{
    auto headers = CurrentYearHeaders();
    TVoucherMove move;
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(headers->StatusText());
    // Joining collector 15 runs with from 0 and code 15, removing from it with from 15 and code 0.
    // Identifiers that do not parse or are not in the file are skipped without being named.
    for (const QString& identifier : identifiers) {
        TVoucherHeader wanted{};
        try {
            ParseBizId(identifier, &wanted, u'b');
        } catch (const Exception&) {
            continue;
        }
        TRecordClaim<TVoucherHeader> claim(*headers, 0, &wanted, 12);
        if (!claim.Found())
            continue;
        // Tested on the claimed record, not on what the list showed. When joining 15, a voucher
        // with tura 0 is written, while one with tura 9 or with stat 0 stays as it is and is
        // reported.
        if (claim.Current().tura != from || claim.Current().stat == 0) {
            move.passedOver.Add(identifier);
            continue;
        }
        claim.Current().tura = code;
        claim.Write();
        ++move.written;
    }
    // The moves count only once this succeeds; the result with its written count is not returned
    // on failure.
    if (!transaction.Commit())
        throw ETranException(headers->StatusText());
    return move;
}

// The identifier of the first valid cash voucher (7 or 8) referring to the
// invoice, through the reference key.
QString CashVoucherText(TTopFile& headers, const TVoucherHeader& invoice)
{
    // The key is the invoice's own type, number and date, because the cash voucher stores these in
    // its reference fields htip, hszam and hdatum.
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = invoice.btip;
    std::memcpy(key + 1, invoice.bszam, sizeof invoice.bszam);
    std::memcpy(key + 9, invoice.bdatum, sizeof invoice.bdatum);
    TVoucherHeader voucher{};
    headers.DataLen = sizeof voucher;
    // Rows of one invoice stand together in key 5, so the walk ends at the first row referring to
    // something else. hdatum has one leading byte more than bdatum, hence the offset of 1 in the
    // comparison.
    for (bool found = headers.btrv(op::kGetGreaterOrEqual, &voucher, 5, key);
         found && voucher.htip == invoice.btip && std::memcmp(voucher.hszam, invoice.bszam, 8) == 0
         && std::memcmp(voucher.hdatum + 1, invoice.bdatum, 3) == 0;
         found = headers.btrv(op::kGetNext, &voucher, 5, key)) {
        if ((voucher.btip == 7 || voucher.btip == 8) && voucher.stat == 1)
            return BizIdText(&voucher, u'b');
        // Btrieve returns the length read in DataLen, so the buffer size is set again before the
        // next read.
        headers.DataLen = sizeof voucher;
    }
    return QString();
}

// Only types 1 and 2 can get a settlement icon; others keep siNone, and so does the main voucher.
// Main must therefore be decided before this runs.
void SettlementOf(TTopFile& headers, TTopFile& items, TCollectorVoucher& row)
{
    const TVoucherHeader& header = row.Header;
    if (row.Main) {
        row.Icon = siNone;
        return;
    }
    if (header.btip != 1 && header.btip != 2)
        return;
    // The walks below move the files' positions: the caller's walk is by key.
    const double open = vouchers::GetVoucherOpenAmount(&headers, &items, nullptr, false, QByteArray(8, ' '),
                                                       header, header.btip == 1 ? 1 : 2);
    // Compared with a tolerance of 1. For a value of 10000, an open amount of 10000 means nothing
    // is settled, 4000 gives siPartlySettled, and 0 or less gives siSettled. Only the last two
    // look for a cash voucher.
    if (std::abs(header.ertek - open) < 1) {
        row.Icon = siOpen;
        return;
    }
    row.CashVoucher = CashVoucherText(headers, header);
    row.Icon = open > 0 ? siPartlySettled : siSettled;
}

// Only the voucher's 12 bytes are filled in the key and the rest stays zero, so the read lands on
// the first item at or after them. That may belong to the next voucher, which the comparison rules
// out.
void FirstItem(TTopFile& items, TCollectorVoucher& row)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &row.Header, 12);
    schema::BIZTET_Record item{};
    items.DataLen = sizeof item;
    if (!items.btrv(op::kGetGreaterOrEqual, &item, 0, key) || std::memcmp(&item, &row.Header, 12) != 0)
        return;
    row.HasItem = true;
    row.ArticleCode = Text(item.ckod, sizeof item.ckod);
    // The main voucher takes res169 when it is positive: with res169 5 and menny 3 it shows 5, any
    // other voucher shows 3.
    row.Quantity = row.Main && item.res169 > 0 ? item.res169 : item.menny;
}

// Without a partner file or a matching partner, name and address stay empty and the row is still
// listed.
void PartnerOf(TTopFile* partners, TCollectorVoucher& row)
{
    if (!partners)
        return;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, row.Header.ugyf, sizeof row.Header.ugyf);
    schema::UGYFEL_Record partner{};
    partners->DataLen = sizeof partner;
    if (!partners->btrv(op::kGetEqual, &partner, 0, key))
        return;
    row.PartnerName = Text(partner.nev, sizeof partner.nev);
    // The text starts with the name, as in "Name 1234-City Street".
    row.PartnerAddress = row.PartnerName + u' ' + QString::number(partner.irsz) + u'-'
                         + Text(partner.varos, sizeof partner.varos) + u' ' + Text(partner.utca, sizeof partner.utca);
}

} // namespace

QList<TVoucherHeader> SelectableVouchers()
{
    auto headers = CurrentYearHeaders();
    // Set before the first read, since the extended reads below return only the headers that pass
    // this filter.
    headers->SetWhere(QString::fromLatin1(kSelectableFilter));
    QList<TVoucherHeader> list;
    TVoucherHeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    headers->DataLen = sizeof header;
    for (bool found = headers->btrv(filtered_op::kGetFirst, &header, 0, key); found;
         found = headers->btrv(op::kGetNextExtended, &header, 0, key)) {
        list << header;
        headers->DataLen = sizeof header;
    }
    return list;
}

TVoucherMove JoinVouchers(int code, const QStringList& identifiers) { return SetCollector(identifiers, 0, code); }
TVoucherMove RemoveVouchers(int code, const QStringList& identifiers) { return SetCollector(identifiers, code, 0); }

// Both years have two digits: from 5 to 7 the files 05, 06 and 07 are read, and a year lacking its
// header or item file is left out. Partners come from the current year's file for the vouchers of
// every year.
QList<TCollectorVoucher> CollectorVouchers(const TCollector& collector, int lastYear)
{
    QList<TCollectorVoucher> rows;
    const QString mainName = CollectorText(collector.nev, sizeof collector.nev);
    const auto partners = OpenYearFile(QStringLiteral("UGYFEL"), PrgIni().YearText.toInt());
    for (int year = collector.ev; year <= lastYear; ++year) {
        auto headers = OpenYearFile(QStringLiteral("BIZFEJ"), year);
        auto items = OpenYearFile(QStringLiteral("BIZTET"), year);
        if (!headers || !items)
            continue;
        // The filtered walk reads every voucher first: the settlement reads
        // move the file's position.
        QList<TVoucherHeader> found;
        headers->SetWhere(QStringLiteral("(tura=%1)").arg(collector.kod));
        TVoucherHeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        headers->DataLen = sizeof header;
        for (bool any = headers->btrv(filtered_op::kGetFirst, &header, 0, key); any;
             any = headers->btrv(op::kGetNextExtended, &header, 0, key)) {
            found << header;
            headers->DataLen = sizeof header;
        }
        // The filter is dropped before the settlement reads use the same file, as the cash
        // vouchers they look for need not be in this collector.
        headers->SetWhere(QString());
        for (const TVoucherHeader& each : found) {
            TCollectorVoucher row;
            row.Year = year;
            row.Header = each;
            row.Identifier = BizIdText(&each, u'b');
            row.Caption = row.Identifier + u'-' + Text(each.LBszam, sizeof each.LBszam);
            // Set before FirstItem and SettlementOf, which both depend on it. A collector with a
            // blank name has no main voucher.
            row.Main = !mainName.isEmpty() && row.Identifier == mainName;
            if (collector.tipus == ckContract)
                FirstItem(*items, row);
            PartnerOf(partners.get(), row);
            SettlementOf(*headers, *items, row);
            rows << row;
        }
    }
    return rows;
}

QString PartnerNameOf(const QString& code)
{
    const auto partners = OpenYearFile(QStringLiteral("UGYFEL"), PrgIni().YearText.toInt());
    TCollectorVoucher row;
    // Padded with blanks, or cut, to exactly the field width, because the stored code is compared
    // byte by byte. A scratch row then lets PartnerOf do the lookup.
    const QByteArray bytes = ToCp1250(code).leftJustified(sizeof row.Header.ugyf, ' ', true);
    std::memcpy(row.Header.ugyf, bytes.constData(), sizeof row.Header.ugyf);
    PartnerOf(partners.get(), row);
    return row.PartnerName;
}

TPartnerInfo PartnerInfoOf(const QString& code)
{
    TPartnerInfo info;
    const auto partners = OpenYearFile(QStringLiteral("UGYFEL"), PrgIni().YearText.toInt());
    // A blank code gives Found false without a read.
    if (!partners || code.trimmed().isEmpty())
        return info;
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray bytes = ToCp1250(code).leftJustified(6, ' ', true);
    std::memcpy(key, bytes.constData(), 6);
    schema::UGYFEL_Record partner{};
    partners->DataLen = sizeof partner;
    if (!partners->btrv(op::kGetEqual, &partner, 0, key))
        return info;
    info.Found = true;
    info.Name = Text(partner.nev, sizeof partner.nev);
    info.CityAndStreet = Text(partner.varos, sizeof partner.varos) + QStringLiteral(", ") + Text(partner.utca, sizeof partner.utca);
    return info;
}

QString ArticleOfForeignCode(const QString& foreignCode)
{
    const auto articles = OpenYearFile(QStringLiteral("CTORZS"), PrgIni().YearText.toInt());
    if (!articles)
        return QString();
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray code = ToCp1250(foreignCode).leftJustified(sizeof article.ikod, ' ', true);
    std::memcpy(key, code.constData(), sizeof article.ikod);
    articles->DataLen = sizeof article;
    // Key 8 is searched with the blank-filled foreign code; the record found supplies the
    // company's own code.
    return articles->btrv(op::kGetEqual, &article, 8, key) ? Text(article.ckod, sizeof article.ckod) : QString();
}

bool ReadCurrentYearVoucher(const QString& identifier, TVoucherHeader& header)
{
    auto headers = CurrentYearHeaders();
    return ReadByIdentifier(*headers, identifier, header);
}

TVoucherHeader CollectorVoucherHeader(const TCollector& collector, int type)
{
    const vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
    TVoucherHeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    header.btip = static_cast<uint8_t>(type);
    std::memset(header.bszam, ' ', sizeof header.bszam);
    if (collector.tipus == ckTour) {
        // The collector's date has four bytes and the voucher date three, so the first byte is
        // left out here and kept for the other dates.
        std::memcpy(header.bdatum, collector.tdatum + 1, sizeof header.bdatum);
        for (uint8_t* date : {header.edatum, header.tdatum, header.kdatum})
            std::memcpy(date, collector.tdatum, 4);
    } else {
        std::memcpy(header.bdatum, &TPrfStdDates::Today3, sizeof header.bdatum);
        for (uint8_t* date : {header.edatum, header.tdatum, header.kdatum})
            std::memcpy(date, &TPrfStdDates::Today, 4);
    }
    if (collector.tipus == ckContract) {
        std::memcpy(header.ugyf, collector.ugyf, sizeof header.ugyf);
        if (CollectorText(collector.nev, sizeof collector.nev).isEmpty()) {
            // Replaces the type passed in and must precede the numbering, which goes by type. A
            // contract that already has a name keeps the passed type and a blank number.
            header.btip = 14;
            auto headers = CurrentYearHeaders();
            vouchers::AssignNextVoucherNumber(settings, headers.get(), header);
        }
    }
    return header;
}

QString CollectorJobNumber(const TCollector& collector)
{
    if (collector.tipus != ckWorkSheet)
        return QString();
    const QString sheetType = CollectorText(collector.tarifa, sizeof collector.tarifa);
    const int open = sheetType.indexOf(u'(');
    // Cost centre "120" with sheet type "Repair (ABC)" gives "120ABC"; without a "(" the cost
    // centre stands alone.
    return CollectorText(collector.kltghely, sizeof collector.kltghely) + (open < 0 ? QString() : sheetType.mid(open + 1, 3));
}

void TakeEnteredVoucher(int code, const QString& identifier)
{
    // Joining comes first, so when it raises no name is written. The name makes this the main
    // voucher in CollectorVouchers; later vouchers leave it unchanged.
    JoinVouchers(code, {identifier});
    NameCollectorIfBlank(code, identifier);
}

} // namespace collectors
