/*
 * Picks the movement code of an item row and turns a code into its four checked accounts and a
 * job-number record. Code selection goes from the specific to the general, with 0 meaning "none
 * yet" at each step: ItemMovementCode tries the article, then its group, then hands over to the
 * partner functions, which end in the defaults held by Ert(). ResolveMovementAccounts takes the
 * chosen code through MOZGAS, the kontir list and SZAMLA, stopping at the first refusal, and reads
 * MUSZAM last. The kontir lists are the only state kept between calls; everything else is read
 * anew from the table files passed in.
 */
#include "app/vouchers/MovementAccounts.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "schema/Tables.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LABFEJ.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/PROTET.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstring>
#include <map>

namespace vouchers {
namespace {

constexpr uint8_t kType97 = 97;
constexpr int kJobNumberLength = 12;

// The leading integer of a line, as the kontir files hold it.
int LeadingNumber(const QByteArray& line)
{
    // Only digits at the front count, so "120;abc" gives 120. A blank line or one that starts with
    // text leaves an empty string, and toInt turns that into 0, which then stands in the list as
    // code 0.
    const QByteArray text = line.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return text.left(end).toInt();
}

// Record fields are fixed-width with no terminator, so the width must be given; trailing blanks
// stay in the result, and callers that need a number trim them.
QByteArray CodeOf(const char* field, int width) { return QByteArray(field, width); }

// The suppressed error box of a file for the time of a lookup.
class TQuietFile {
public:
    // The old flag is saved, not assumed to be true, and the destructor puts it back on every
    // return path. Copying is deleted because a second object would restore the flag a second
    // time.
    explicit TQuietFile(TTopFile* file) : file_(file), saved_(file->ErrorMsg) { file_->ErrorMsg = false; }
    ~TQuietFile() { file_->ErrorMsg = saved_; }
    TQuietFile(const TQuietFile&) = delete;
    TQuietFile& operator=(const TQuietFile&) = delete;

private:
    TTopFile* file_;
    bool saved_;
};

void MovementAccountsRefuse(const char* text, const QString& detail)
{
    PrfStd().Alert(QString::fromUtf8(text), detail, true);
}

} // namespace

namespace {

// The codes of a voucher type's kontír file ("kontir<type>.<user>", else
// "kontir<type>.ini"), kept while neither the folder (a file added or
// removed) nor the file changes: every row of a posting asks. A time stamp
// only tells changes apart that lie further apart than its granularity, so
// what was read while the folder or file was fresh is read again next time.
struct TKontirCodes {
    QString folder, stem;
    int user = -1;
    QDateTime folderModified, fileModified;
    qint64 fileSize = 0;
    // False makes the next call read the file again, even if all the time stamps match.
    bool settled = false;
    QString path;  // empty: no file, every code is allowed
    QList<int> codes;
};

bool SettledBefore(const QDateTime& modified, const QDateTime& readAt)
{
    // With a change at 12:00:00, a read at 12:00:01 is not settled, since a second change might
    // carry the same stamp; a read at 12:00:03 is.
    return modified.addSecs(2) < readAt;
}

// The returned reference points into the static map. It stays valid when other types are added,
// but a later call for the same type may replace its contents.
const TKontirCodes& KontirCodes(int btip)
{
    static std::map<int, TKontirCodes> cache;
    TKontirCodes& entry = cache[btip];
    const QString folder = PrgIni().DataDir;
    const QString stem = QStringLiteral("kontir") + QString::number(btip);
    const QDateTime folderModified = QFileInfo(folder).lastModified();
    const bool sameFolder = entry.folder == folder && entry.stem == stem && entry.user == PrgIni().UserNumber
                            && entry.folderModified == folderModified;
    const auto fileUnchanged = [&entry] {
        const QFileInfo info(entry.path);
        return info.lastModified() == entry.fileModified && info.size() == entry.fileSize;
    };
    // An entry without a file depends on the folder stamp alone, since adding a kontir file
    // changes the folder; with a file, its own time and size are compared too.
    if (entry.settled && sameFolder && (entry.path.isEmpty() || fileUnchanged()))
        return entry;
    // Taken before the file is looked up and read, so that a change made during the read counts as
    // too recent and the entry stays unsettled.
    const QDateTime readAt = QDateTime::currentDateTime();
    // The values are positional and must follow the member order of TKontirCodes. The codes start
    // empty here, so a reread never adds to an old list.
    entry = TKontirCodes{folder, stem, PrgIni().UserNumber, folderModified, {}, 0, SettledBefore(folderModified, readAt), {}, {}};
    // The user number is padded to three digits: type 1 and user 7 look for "kontir1.007" before
    // "kontir1.ini".
    QString path = FindFileNoCase(folder, stem + u'.' + QStringLiteral("%1").arg(PrgIni().UserNumber, 3, 10, QChar(u'0')));
    if (!QFile::exists(path))
        path = FindFileNoCase(folder, stem + QStringLiteral(".ini"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    entry.path = path;
    entry.fileModified = QFileInfo(path).lastModified();
    entry.fileSize = QFileInfo(path).size();
    // Both the folder and the file must be old enough; one recent stamp is enough to force a
    // reread.
    entry.settled = entry.settled && SettledBefore(entry.fileModified, readAt);
    while (!file.atEnd())
        entry.codes.append(LeadingNumber(file.readLine()));
    return entry;
}

} // namespace

bool IsMovementCodeAllowed(int btip, uint16_t kod)
{
    const TKontirCodes& kontir = KontirCodes(btip);
    // The test is on the path, not on the list: a file that exists but is empty allows no code at
    // all.
    if (kontir.path.isEmpty() || kontir.codes.contains(kod))
        return true;
    MovementAccountsRefuse("rsKontirini=A bizonylattípussal nem egyező kontírkód", QString::number(kod));
    return false;
}

bool CheckAccountLength(const char (&account)[8], uint8_t& length, TTopFile* szamla)
{
    const char* blank = static_cast<const char*>(std::memchr(account, ' ', sizeof account));
    // "3111    " gives 4, eight characters without a blank give 8, and a blank account gives 0.
    // The length is set before any check, so it is valid on refusal too.
    length = uint8_t(blank ? blank - account : sizeof account);
    if (IsBlank(account, sizeof account))
        return true;
    schema::SZAMLA_Record record{};
    szamla->DataLen = sizeof record;
    if (ops::ReadEqual(szamla, 0, account, sizeof account, record))
        return true;
    MovementAccountsRefuse("rsNofkv=A főkönyvi számla hiányzik a törzsből", FromCp1250(CodeOf(account, 8)).trimmed());
    return false;
}

void ReadJobNumberOfMovement(TTopFile* muszam, schema::MUSZAM_Record& record, uint16_t kod,
                             const QByteArray& jobNumber)
{
    const QByteArray job = ops::FixedCode(jobNumber, kJobNumberLength);
    const auto blanks = [&record] { std::memset(&record, ' ', sizeof record); };
    // The fallback is laid down first: blanks with the job number in front. A lookup that finds
    // nothing simply returns and leaves it standing.
    blanks();
    std::memcpy(record.kod, job.constData(), kJobNumberLength);
    const TQuietFile quiet(muszam);
    // Read into a separate buffer, so that record keeps the fallback until a usable record is
    // known.
    schema::MUSZAM_Record found{};
    muszam->DataLen = sizeof found;
    // Key 1 finds the record by movement code; key 0, by job number, is tried only if that fails
    // and the job number is not blank.
    bool read = ops::ReadEqual(muszam, 1, &kod, 2, found);
    if (!read && !job.trimmed().isEmpty()) {
        muszam->DataLen = sizeof found;
        read = ops::ReadEqual(muszam, 0, job.constData(), kJobNumberLength, found);
    }
    if (!read)
        return;
    // A record with stat 0 blanks the job number as well. If it came from the movement code, the
    // given job number is not tried after it.
    if (found.stat == 0)
        blanks();
    else
        record = found;
}

QByteArray NextType97Number(TTopFile* bizfej)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = kType97;
    // Filling the rest of the key with 0xFF puts it behind all numbers of this type, so "less or
    // equal" lands on the last one.
    std::memset(key + 1, 0xFF, kVoucherKeyLength - 1);
    schema::BIZFEJ_Record header{};
    bizfej->DataLen = sizeof header;
    // Without any voucher of this type the read can land on a lower type, hence the check of btip.
    const bool found = bizfej->btrv(ops::op::kGetLessOrEqual, &header, 0, key) && header.btip == kType97;
    // "00000041" leads to "00000042". Nothing is reserved here: until a voucher with the new
    // number is stored, another call gives the same one.
    const int last = found ? CodeOf(header.bszam, 8).trimmed().toInt() : 0;
    return QByteArray::number(last + 1).rightJustified(8, '0');
}

QByteArray NextLabNumber(TTopFile* labfej)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the number alone, so no type check is needed after the read as it is in
    // NextType97Number.
    std::memset(key, 0xFF, 8);
    schema::LABFEJ_Record last{};
    labfej->DataLen = sizeof last;
    const bool found = labfej->btrv(ops::op::kGetLessOrEqual, &last, 0, key);
    const int number = found ? CodeOf(last.azon, 8).trimmed().toInt() : 0;
    return QByteArray::number(number + 1).rightJustified(8, '0');
}

bool FindLabFilingOfRow(const uint8_t (&rowKey)[13], const QByteArray& labNumber, TLabFilingItem& item,
                        TTopFile* protet)
{
    constexpr size_t kRowKeyOffset = offsetof(schema::PROTET_Record, bizkulcs);
    constexpr size_t kLabNumberOffset = 307;
    const QByteArray number = ops::FixedCode(labNumber, 8);
    // The bytes after the row key stay zero, so the search starts at the first item of the row and
    // the loop runs until the row key changes.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, rowKey, sizeof rowKey);
    item.fill(0);
    protet->DataLen = kLabFilingLength;
    for (bool found = protet->btrv(ops::op::kGetGreaterOrEqual, item.data(), 1, key);
         found && std::memcmp(item.data() + kRowKeyOffset, rowKey, sizeof rowKey) == 0;
         found = protet->btrv(ops::op::kGetNext, item.data(), 1, key)) {
        // DataLen now holds the length actually read. An item shorter than 315 bytes has no full
        // number, and the buffer may still hold that part of an earlier, longer item.
        if (protet->DataLen >= kLabNumberOffset + 8
            && std::memcmp(item.data() + kLabNumberOffset, number.constData(), 8) == 0)
            return true;
        // Each read overwrites DataLen, so the buffer size must be set again before the next one.
        protet->DataLen = kLabFilingLength;
    }
    return false;
}

bool IsYearDependentTable(const QString& name)
{
    QString table = name.toUpper();
    // "bizfej" becomes "BIZFEJ.BDT"; a name that already has a dot is looked up with its own
    // extension.
    if (!table.contains(u'.'))
        table += QStringLiteral(".BDT");
    const schema::TableDef* def = schema::FindTable(ToCp1250(table).toStdString());
    return def != nullptr && def->perYear;
}

// Only types 1, 2, 7 and 8 have a foreign-currency form; the others listed ignore the flag, and an
// unlisted type gives 0.
uint16_t DefaultMovementCode(int btip, bool foreign)
{
    const Tert& ert = Ert();
    switch (btip) {
    case 1: return foreign ? ert.vevodev : ert.vevo;
    case 2: return foreign ? ert.szalldev : ert.szallito;
    case 3: return ert.vevobank;
    case 4: return ert.szallbank;
    case 7: return foreign ? ert.kpvevodev : ert.kpvevo;
    case 8: return foreign ? ert.kpszalldev : ert.kpszallito;
    case 10: return ert.vevorend;
    case 11: return ert.szallrend;
    case 12: return ert.kiszallito;
    case 13: return ert.beszallito;
    case 14: return ert.tervezes;
    default: return 0;
    }
}

uint16_t DeliveryInvoiceMovementCode(int invoiceType, int noteQualification, bool foreign)
{
    const Tert& ert = Ert();
    const bool credit = noteQualification == 2 || noteQualification == 3;
    switch (invoiceType) {
    // Foreign currency wins over the credit case: a note qualified 2 on a foreign type 1 invoice
    // gives szallszld1, not szalljov1.
    case 1: return foreign ? ert.szallszld1 : credit ? ert.szalljov1 : ert.szallszla1;
    case 2: return foreign ? ert.szallszld2 : credit ? ert.szalljov2 : ert.szallszla2;
    case 7: return foreign ? ert.szallszld7 : credit ? ert.szalljov7 : ert.szallszla7;
    case 8: return foreign ? ert.szallszld8 : credit ? ert.szalljov8 : ert.szallszla8;
    default: return 0;
    }
}

uint16_t AssignedPartnerMovementCode(const std::vector<TUgyfMkod>& partners, int btip,
                                     const schema::UGYFEL_Record& partner)
{
    uint16_t kod = FindPartnerMovementCode(partners, btip, CodeOf(partner.kod, 6));
    const uint8_t collector = Ert().pkontirgy;
    // Setting 1 takes the collector in gy1 and 2 the one in gy2; with other values only the
    // partner's own assignment counts.
    if (kod == 0 && (collector == 1 || collector == 2))
        kod = FindPartnerMovementCode(partners, btip, CodeOf(collector == 1 ? partner.gy1 : partner.gy2, 6));
    return kod;
}

uint16_t PartnerMovementCode(const std::vector<TUgyfMkod>& partners, int btip, int qualification, bool foreign,
                             const schema::UGYFEL_Record& partner)
{
    const uint16_t kod = AssignedPartnerMovementCode(partners, btip, partner);
    if (kod != 0)
        return kod;
    // Qualification 2 takes vevojovair whatever the type or currency; it is reached only when
    // neither partner nor collector has an assignment.
    return qualification == 2 ? Ert().vevojovair : DefaultMovementCode(btip, foreign);
}

uint16_t ItemMovementCode(const std::vector<TCikkMkod>& articles, const std::vector<TUgyfMkod>& partners, int btip,
                          bool usePartner, bool foreign, const schema::UGYFEL_Record& partner,
                          const schema::CTORZS_Record& article, int qualification)
{
    uint16_t kod = FindArticleMovementCode(articles, btip, CodeOf(article.ckod, 8));
    const uint8_t group = Ert().tkontirgy;
    // The range check guards the array index below: setting 2 reads groups[1], which is csop2.
    if (kod == 0 && group >= 1 && group <= 3) {
        const char* groups[] = {article.csop1, article.csop2, article.csop3};
        kod = FindArticleMovementCode(articles, btip, CodeOf(groups[group - 1], 8));
    }
    // Without usePartner the result stays 0, so the caller must be ready for a row without a code.
    if (kod == 0 && usePartner)
        kod = PartnerMovementCode(partners, btip, qualification, foreign, partner);
    return kod;
}

QByteArray ItemJobNumber(const std::vector<TCikkMszam>& articles, int btip, const schema::CTORZS_Record& article)
{
    QByteArray job = FindArticleJobNumber(articles, btip, CodeOf(article.ckod, 8));
    const uint8_t group = Ert().mkontirgy;
    // Works like the group step of ItemMovementCode, but under its own setting, and "none" is a
    // blank job number instead of 0.
    if (job.trimmed().isEmpty() && group >= 1 && group <= 3) {
        const char* groups[] = {article.csop1, article.csop2, article.csop3};
        job = FindArticleJobNumber(articles, btip, CodeOf(groups[group - 1], 8));
    }
    return job;
}

bool ResolveMovementAccounts(TTopFile* mozgas, TTopFile* szamla, TTopFile* muszam, const QByteArray& jobNumber,
                             schema::MUSZAM_Record& assignment, char mode, int btip, TMovementAccounts& accounts,
                             schema::MOZGAS_Record& movement)
{
    // Cleared first, so that after an early refusal the accounts not yet reached are blank with
    // length 0.
    std::memset(accounts.accounts, ' ', sizeof accounts.accounts);
    std::memset(accounts.lengths, 0, sizeof accounts.lengths);
    // The code is copied out because the read below overwrites movement, the record it came from;
    // the key and the messages need the original value.
    const uint16_t kod = movement.kod;
    mozgas->DataLen = sizeof movement;
    if (!ops::ReadEqual(mozgas, 0, &kod, 2, movement)) {
        MovementAccountsRefuse("rsNomozgas=A mozgáskód hiányzik a törzsből", QString::number(kod));
        return false;
    }
    if (movement.ervenyes == 0) {
        MovementAccountsRefuse("rsErvenytelen=Érvénytelen", QString::number(kod));
        return false;
    }
    if (mode != 'c' && !IsMovementCodeAllowed(btip, kod))
        return false;
    const char* sources[] = {movement.fk1, movement.fk2, movement.fk3, movement.fk4};
    for (int n = 0; n < 4; ++n) {
        std::memcpy(accounts.accounts[n], sources[n], 8);
        // The account is copied before its check, so on refusal the missing one is still in
        // accounts. Blank accounts pass, so a code may use fewer than four.
        if (!CheckAccountLength(accounts.accounts[n], accounts.lengths[n], szamla))
            return false;
    }
    // Reached only when all checks have passed; after a refusal assignment is left as the caller
    // gave it.
    ReadJobNumberOfMovement(muszam, assignment, kod, jobNumber);
    return true;
}

} // namespace vouchers
