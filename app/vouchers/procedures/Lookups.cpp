/*
 * Answers a window's questions mostly from one table at a time: a choice list, a field of a
 * matching record, a next number, a yes or no. Walk hands a table's records in key order to a
 * callback and ReadEqual fetches one record by its key; the lists and most single lookups are
 * built on these two. Both borrow the caller's open TTopFile and put its DataLen back, but leave
 * its position moved, so a walk must be finished before the same file is read by key. Codes go in
 * as blank-padded CP1250 bytes, texts come out trimmed.
 */
#include "app/vouchers/procedures/Lookups.h"

#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/BusinessYear.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/UGYFEL.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace vouchers {

namespace op = engine::op;

namespace {

// The fields are fixed-width and blank-padded without a closing zero, so the caller has to pass
// the exact field width.
QString Text(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

// Reads on key from the start (key bytes zero) while each returns true.
template <typename Record, typename Each>
void Walk(TTopFile& file, int keyNumber, Each each)
{
    // One record buffer serves the whole walk: a callback must copy what it wants to keep. DataLen
    // is both the buffer size given and the length returned, hence it is set again before every
    // read.
    Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const uint16_t saved = file.DataLen;
    file.DataLen = sizeof record;
    for (bool on = file.btrv(op::kGetFirst, &record, keyNumber, key); on && each(record);
         on = file.btrv(op::kGetNext, &record, keyNumber, key))
        file.DataLen = sizeof record;
    file.DataLen = saved;
}

// Compares on the full key, so value must already be padded to the key's width. When false is
// returned the record holds nothing usable; callers start from a zeroed one.
template <typename Record>
bool ReadEqual(TTopFile& file, int keyNumber, const QByteArray& value, Record& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    // The copy is cut at the key buffer's size; bytes beyond a shorter value stay zero.
    std::memcpy(key, value.constData(), size_t(std::min<qsizetype>(value.size(), sizeof key)));
    const uint16_t saved = file.DataLen;
    file.DataLen = sizeof record;
    const bool found = file.btrv(op::kGetEqual, &record, keyNumber, key);
    file.DataLen = saved;
    return found;
}

// A postcode of 0 counts as none. Empty parts are removed before joining so no double or leading
// blank appears: postcode 0, "Szeged" and "Fő u. 1" give "Szeged Fő u. 1".
TChoiceRow PartnerRow(const schema::UGYFEL_Record& partner)
{
    const QString postcode = partner.irsz != 0 ? QString::number(partner.irsz) : QString();
    QStringList address{postcode, Text(partner.varos, 30), Text(partner.utca, 30)};
    address.removeAll(QString());
    return {Text(partner.kod, 6), Text(partner.nev, 40), address.join(u' ')};
}

} // namespace

void SetYearStartDate(TCustomSuperIO& field)
{
    PackedDate date;
    TPrfStdBusinessYear::YearStartDatum(date);
    field.SetDate(date);
}

void SetYearEndDate(TCustomSuperIO& field)
{
    PackedDate date;
    TPrfStdBusinessYear::YearEndDatum(date);
    field.SetDate(date);
}

int32_t NextRecordId(TTopFile& table)
{
    // Room for the fixed part plus 16384 bytes of a longer record: a record length of 200 gives
    // 16584. DataLen has 16 bits, hence the cap at 65535 below.
    std::vector<uint8_t> record(size_t(std::max(table.RecordLength(), 4)) + 16384);
    uint8_t key[engine::kMaxKeyLength] = {};
    const uint16_t saved = table.DataLen;
    table.DataLen = uint16_t(std::min<size_t>(record.size(), 65535));
    const bool found = table.btrv(op::kGetLast, record.data(), 0, key);
    table.DataLen = saved;
    // The id is taken from the first four bytes, low byte first, so key 0 must sort by that field
    // for the last record to hold the highest one: 41 there gives 42.
    return found ? qFromLittleEndian<int32_t>(record.data()) + 1 : 1;
}

bool ExistsInNamedTable(const QString& fileName, const std::optional<QString>& code, const QString& name)
{
    // Only a table of the two folders, never a path the caller slips in.
    if (fileName.isEmpty() || QFileInfo(fileName).fileName() != fileName || fileName == QLatin1String(".."))
        return false;
    const bool inData = engine::RecordFileExists(QFile::encodeName(PrgIni().DataDir + fileName).toStdString());
    TTopFile table;
    // Switched off before Open, because a table that cannot be opened is an ordinary answer here,
    // told by Status.
    table.ErrorMsg = false;
    table.Open(inData ? PrgIni().DataDir : PrgIni().ProgramDir, fileName, QString(), engine::openmode::kReadOnly);
    if (table.Status != 0)
        return false;
    // Padded and cut to exactly 40 bytes, which the fixed-size copies and the comparison below
    // rely on.
    const QByteArray nameBytes = ToCp1250(name).leftJustified(40, ' ', true);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, nameBytes.constData(), 40);
    if (code)
        std::memcpy(key + 40, ToCp1250(*code).leftJustified(30, ' ', true).constData(), 30);
    uint8_t unused = 0;
    table.DataLen = 0;
    // Only the key is read, so no data buffer is needed. With a code all 70 bytes must match.
    // Without one the code part stays zero, which sorts before any text; the read lands on the
    // first entry of that name or on a later name, and comparing the returned key's 40 bytes tells
    // which.
    const uint16_t read = code ? op::kGetEqualKeyOnly : uint16_t(op::kKeyOnlyBias + op::kGetGreaterOrEqual);
    const bool found = table.btrv(read, &unused, 1, key) && (code || std::memcmp(key, nameBytes.constData(), 40) == 0);
    table.Close();
    return found;
}

std::vector<TChoiceRow> ListArticlesOrGroups(TTopFile& ctorzs, bool groups)
{
    std::vector<TChoiceRow> rows;
    if (!groups) {
        Walk<schema::CTORZS_Record>(ctorzs, 0, [&rows](const schema::CTORZS_Record& article) {
            rows.push_back({Text(article.ckod, 8), Text(article.cnev, 40), {}});
            return true;
        });
        return rows;
    }
    // Shared by the three passes, so a code used as group 1 and again as group 2 is listed once,
    // at its first place.
    std::set<QByteArray> shown;
    for (const int keyNumber : {3, 4, 5}) {
        // The codes are collected first and read afterwards: ReadEqual on the same file would move
        // the position from which Walk takes its next record.
        std::vector<QByteArray> codes;
        Walk<schema::CTORZS_Record>(ctorzs, keyNumber, [&](const schema::CTORZS_Record& article) {
            const char* group = keyNumber == 3 ? article.csop1 : keyNumber == 4 ? article.csop2 : article.csop3;
            const QByteArray code(group, 8);
            // Equal codes stand side by side in key order, so comparing with the last one is
            // enough: A, A, B gives A, B.
            if (!code.trimmed().isEmpty() && (codes.empty() || codes.back() != code))
                codes.push_back(code);
            return true;
        });
        for (const QByteArray& code : codes) {
            schema::CTORZS_Record article{};
            // The code is marked as shown even when no article bears it, so a later pass does not
            // look it up again.
            if (shown.insert(code).second && ReadEqual(ctorzs, 0, code, article))
                rows.push_back({Text(article.ckod, 8), Text(article.cnev, 40), {}});
        }
    }
    return rows;
}

std::vector<TChoiceRow> ListPartnersByKind(TTopFile& ugyfel, TPartnerChoice kind)
{
    using namespace partner_kind;
    std::vector<TChoiceRow> rows;
    if (kind != TPartnerChoice::Groups) {
        // Every bit of the mask must be set in kapcs, so a paying centre without the trading bit
        // is left out of PayingCentres.
        const uint8_t bits = kind == TPartnerChoice::Trading ? kTrading : kTrading | kPayingCentre;
        Walk<schema::UGYFEL_Record>(ugyfel, 0, [&](const schema::UGYFEL_Record& partner) {
            if ((partner.kapcs & bits) == bits)
                rows.push_back(PartnerRow(partner));
            return true;
        });
        return rows;
    }
    // One list for both keys: a code met under gy2 may already have come from gy1, so the whole
    // list is searched, not just its end. The partners are read after both walks, as ReadEqual
    // moves the file's position.
    std::vector<QByteArray> codes;
    for (const int keyNumber : {4, 5})
        Walk<schema::UGYFEL_Record>(ugyfel, keyNumber, [&](const schema::UGYFEL_Record& partner) {
            const QByteArray code(keyNumber == 4 ? partner.gy1 : partner.gy2, 6);
            if (!code.trimmed().isEmpty() && std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
            return true;
        });
    for (const QByteArray& code : codes) {
        schema::UGYFEL_Record group{};
        if (ReadEqual(ugyfel, 0, code, group))
            rows.push_back(PartnerRow(group));
    }
    return rows;
}

QByteArray SeriesCurrency(TTopFile& deviza, const QByteArray& series)
{
    schema::DEVIZA_Record rate{};
    return ReadEqual(deviza, 1, series.leftJustified(3, ' ', true), rate) ? QByteArray(rate.iso, 3) : QByteArray(3, ' ');
}

QByteArray BankCurrencySeries(TTopFile& deviza, const QByteArray& bank, const QByteArray& currency)
{
    // Eleven bytes, the bank padded to 8 and the currency to 3: bank "AB" and "EUR" give "AB", six
    // blanks, "EUR".
    const QByteArray wanted = bank.leftJustified(8, ' ', true) + currency.leftJustified(3, ' ', true);
    schema::DEVIZA_Record rate{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, wanted.constData(), size_t(wanted.size()));
    const uint16_t saved = deviza.DataLen;
    deviza.DataLen = sizeof rate;
    // The read takes the first record at or after the wanted key, which may belong to another bank
    // or currency; comparing both fields rejects it. When several series match, the first in key
    // order wins.
    const bool found = deviza.btrv(op::kGetGreaterOrEqual, &rate, 0, key)
                       && QByteArray(rate.bank, 8) + QByteArray(rate.iso, 3) == wanted;
    deviza.DataLen = saved;
    return found ? QByteArray(rate.szam, 3) : QByteArray(3, ' ');
}

void ShowPartnerNamePostScript(TCustomSuperIO& control, TTopFile& ugyfel)
{
    const QString code = control.Text().trimmed();
    if (code.isEmpty()) {
        // An emptied control must lose the name shown for its former code.
        control.SetPostScript(QString());
        return;
    }
    schema::UGYFEL_Record partner{};
    control.SetPostScript(ReadEqual(ugyfel, 0, ToCp1250(code).leftJustified(6, ' ', true), partner)
                              ? Text(partner.nev, 40)
                              : Tr(QStringLiteral("rsUnkownPartner=(Ismeretlen partner)")));
}

QStringList WarehousePartnerPairs()
{
    QStringList lines;
    // Built from raktstr at each call, in the same "letter=code" form for every pair: K mapped to
    // 000012 gives "K=000012".
    for (const TWarehouseLetter& pair : WarehouseLetters(ToCp1250(Sysr().raktstr)))
        lines << QString(QChar::fromLatin1(pair.Letter)) + u'=' + FromCp1250(pair.Code);
    return lines;
}

QByteArray WarehousePartnerCode(char letter)
{
    return WarehouseOfLetterIn(ToCp1250(Sysr().raktstr), letter);
}

// A letter without a mapping is looked up as six blanks, so it normally ends as a missing partner.
bool ReadWarehousePartner(TTopFile& ugyfel, char letter, schema::UGYFEL_Record& partner)
{
    return ReadEqual(ugyfel, 0, WarehousePartnerCode(letter), partner);
}

QString WarehousePartnerName(TTopFile& ugyfel, char letter)
{
    schema::UGYFEL_Record partner{};
    return ReadWarehousePartner(ugyfel, letter, partner) ? FromCp1250(QByteArrayView(partner.nev, 40)).trimmed()
                                                         : QString();
}

QString WarehousePartnerAddress(TTopFile& ugyfel, char letter)
{
    schema::UGYFEL_Record partner{};
    if (!ReadWarehousePartner(ugyfel, letter, partner))
        return QString();
    // Both parts are filled in one arg call, so a percent sign in the city is not taken for a
    // placeholder. The comma stays even when one part is blank.
    return QStringLiteral("%1, %2").arg(FromCp1250(QByteArrayView(partner.varos, 30)).trimmed(),
                                        FromCp1250(QByteArrayView(partner.utca, 30)).trimmed());
}

} // namespace vouchers
