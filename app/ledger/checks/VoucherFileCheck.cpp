/*
 * Runs the ticked checks over the voucher headers, their items and the commitments, and lists each
 * fault found. TCheckRun::Execute starts a new page for each check and calls its walk; a walk
 * returns false when the user stops it, which ends the whole run. With deletion on, missing items
 * lose their side rows during the header walk, while orphan items and faulty commitments are
 * gathered first and deleted after their walk. Each deletion has its own transaction, so a failure
 * is reported and the run goes on with the next one.
 */
#include "app/ledger/checks/VoucherFileCheck.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/LedgerSides.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYKOT.h"

#include <cstring>
#include <memory>
#include <vector>

namespace ledger::checks {
namespace {

namespace op = engine::op;

// Header and item records both begin with the 12 bytes of the voucher's key, so the start of
// either record can be copied as a header key.
constexpr int kVoucherKey = 12;
constexpr int kItemKey = 13;
constexpr int kVoucherFileCheckTextKind = 6;
constexpr int kRightKind = 7;
constexpr int kVoucherFileCheckIntKind = 0;
// The engine's status for reading past the last record, the normal end of a walk.
constexpr int kEndOfFile = 9;
// An exclusive limit: types 0 to 14 have their items checked, 15 and above do not.
constexpr uint8_t kLastOwnType = 15;
// The account type whose balance is kept in the account record itself and must be corrected when a
// posting is deleted.
constexpr uint8_t kOnlineBalance = 2;
constexpr int kVoucherFileCheckColumns = 13;

QString VoucherFileCheckText(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

bool Blank(QByteArrayView bytes)
{
    return bytes.trimmed().isEmpty();
}

// A job number to look up: not all blanks, and not beginning with a control character.
bool LooksUpJob(const char (&job)[12])
{
    return !Blank(QByteArrayView(job, 12)) && uint8_t(job[0]) > 31;
}

// State of one run. It holds references to the parameters and the run, so it must not outlive
// them; man_ and pri_ are set in Execute and are not usable before.
class TCheckRun {
public:
    TCheckRun(const TVoucherFileCheckParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    // Both conditions are needed, so a parameter set with the tick but another user's number lists
    // the faults and deletes nothing.
    bool Deleting() const { return p_.deleteFaulty && p_.userNumber == 0; }
    // Key-only existence test (the key is looked up, no record read).
    bool Exists(TTopFile& file, const void* keyValue, int length);
    bool CheckHeaders();
    bool CheckItemsPhysical();
    bool CheckItemsByKey();
    bool CheckCommitments();
    QString ItemFault(const schema::BIZTET_Record& row);
    void WritePageHead();
    void WriteItemErrorRow(const schema::BIZTET_Record& row, const schema::BIZFEJ_Record& header, const QString& fault);
    void WriteMissingItemRow(const schema::BIZFEJ_Record& header, uint8_t line, const QString& fault);
    void WriteKeyRow(const schema::BIZTET_Record& row, const QString& fault);
    void WriteCommitmentRow(const schema::UGYKOT_Record& record, const QString& fault);
    // The side rows of an item key; its voucher's ALTFEJ too when asked.
    void DeleteSideRows(const uint8_t* itemKey, bool withVoucherRecord);
    void DeleteOrphanItem(int32_t position);
    void DeleteCommitment(const schema::UGYKOT_Record& record);

    const TVoucherFileCheckParams& p_;
    listings::TListingRun& run_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    int running_ = 0;
};

// The position of a name is the number of its check: the form's boxes, the checks array and the
// page title all use it as an index.
QStringList CheckNames()
{
    return {QStringLiteral("Bizonylatfej ellenőrzés"), QStringLiteral("Bizonylattétel ellenőrzés kulcs nélkül"),
            QStringLiteral("Bizonylattétel ellenőrzés kulcs szerint"), QStringLiteral("Kötelezettség ellenőrzés")};
}

// Looks the value up by key 0 of the file. The rest of the key buffer is zero, and the length must
// be that of the whole key field, at most 255 bytes.
bool TCheckRun::Exists(TTopFile& file, const void* keyValue, int length)
{
    uint8_t key[255] = {};
    std::memcpy(key, keyValue, size_t(length));
    uint8_t data[4096];
    return QuietOp(file, op::kGetEqualKeyOnly, data, sizeof data, 0, key);
}

// Tests an item against the master files and returns the first fault, or an empty text when there
// is none. The order is posting code, accounts, job number, article, so an item with several
// faults shows one of them per run.
QString TCheckRun::ItemFault(const schema::BIZTET_Record& row)
{
    schema::MOZGAS_Record code{};
    uint8_t key[255] = {};
    std::memcpy(key, &row.kod, sizeof row.kod);
    // Without the code's record nothing says which accounts have to be tested, so the check ends
    // here.
    if (!QuietOp(*man_->Mozgas(), op::kGetEqual, &code, sizeof code, 0, key))
        return Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből"));
    // The forward code with ellenor 0 has its accounts given in the item itself, so those that are
    // filled in are tested and blank ones are passed over.
    const bool ownAccounts = code.ellenor == 0 && row.kod == p_.forwardCode;
    const struct {
        const char* account;
        bool firstPair;
        const char* fault;
    } sides[] = {{row.fk1, true, "rsTartozik=Tartozik"}, {row.fk2, true, "rsKovetel=Követel"},
                 {row.fk3, false, "rsTartozik=Tartozik"}, {row.fk4, false, "rsKovetel=Követel"}};
    for (const auto& side : sides) {
        // ellenor 1 tests the first pair, 2 the second and 3 both. With ellenor 2 and a missing
        // fk4, fk1 and fk2 are not looked up and the fault reads "Követel (2)". A blank account on
        // a tested side is looked up like any other.
        const int level = side.firstPair ? 1 : 2;
        const bool tested = code.ellenor == level || code.ellenor == 3 || (ownAccounts && side.account[0] != ' ');
        if (tested && !Exists(*man_->Szamla(), side.account, kAccountLength))
            return Tr(QString::fromUtf8(side.fault)) + (side.firstPair ? QStringLiteral(" (1)") : QStringLiteral(" (2)"));
    }
    if (LooksUpJob(row.muszam) && !Exists(*man_->Muszam(), row.muszam, sizeof row.muszam))
        return Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből"));
    if (!Blank(QByteArrayView(row.ckod, sizeof row.ckod)) && !Exists(*man_->Ctorzs(), row.ckod, sizeof row.ckod))
        return Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"));
    return {};
}

bool TCheckRun::CheckHeaders()
{
    TTopFile& headers = *man_->Bizfej();
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    bool more = QuietOp(headers, op::kGetFirst, &header, sizeof header, 0, key);
    while (more) {
        if (run_.Stopped())
            return false;
        run_.Progress([] { return QString(); });
        // The counter is an int although the key holds the line in one byte: a byte counter would
        // go from 255 back to 0. The type test is in the loop condition, so a header of type 15 or
        // more runs through no lines.
        for (int line = 1; header.btip < kLastOwnType && line <= header.tetdb; ++line) {
            schema::BIZTET_Record row{};
            uint8_t itemKey[255] = {};
            std::memcpy(itemKey, &header, kVoucherKey);
            itemKey[kVoucherKey] = uint8_t(line);
            // The header still exists when an item is missing, so its ALTFEJ record is kept and
            // just the side rows of this line go. Those are in other files, and the header walk
            // keeps its place.
            if (!QuietOp(*man_->Biztet(), op::kGetEqual, &row, sizeof row, 0, itemKey)) {
                WriteMissingItemRow(header, uint8_t(line), Tr(QStringLiteral("rsBiztetError=Bizonylat tétel olvasás hiba")));
                // The item is gone: its side rows belong to nothing.
                if (Deleting())
                    DeleteSideRows(itemKey, false);
                continue;
            }
            const QString fault = ItemFault(row);
            if (!fault.isEmpty())
                WriteItemErrorRow(row, header, fault);
        }
        more = QuietOp(headers, op::kGetNext, &header, sizeof header, 0, key);
        // Any status but end of file is a read error and gets a row. Reading on by key value does
        // not depend on the position the failed read left; if that fails too, the walk ends.
        if (!more && headers.Status != 0 && headers.Status != kEndOfFile) {
            // Reported once; the walk goes on after the last header read.
            pri_->WriteCell(1, Tr(QStringLiteral("rsBizfejError=Bizonylat fej olvasás hiba")), kVoucherFileCheckTextKind);
            pri_->NewLine();
            more = QuietOp(headers, op::kGetGreater, &header, sizeof header, 0, key);
        }
    }
    return true;
}

// Steps through the items in their physical order, without an index, and lists those whose header
// is missing.
bool TCheckRun::CheckItemsPhysical()
{
    TTopFile& items = *man_->Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    std::vector<int32_t> orphans;
    for (bool more = QuietOp(items, op::kStepFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(items, op::kStepNext, &row, sizeof row, 0, key)) {
        if (run_.Stopped())
            return false;
        run_.Progress([] { return QString(); });
        if (Exists(*man_->Bizfej(), &row, kVoucherKey))
            continue;
        // The fault column stays empty because this check knows a single fault, the missing
        // header.
        WriteKeyRow(row, QString());
        // The position has to be taken while the item is the current record; the lookup before it
        // used another file and did not move it. An item whose position cannot be had is listed
        // but not deleted.
        int32_t position = 0;
        if (Deleting() && items.GetPosition(position))
            orphans.push_back(position);
    }
    // After the walk, which a deletion would move.
    for (int32_t position : orphans)
        DeleteOrphanItem(position);
    return true;
}

// Walks the items by key and tests the partner and the header. It lists faults and deletes
// nothing.
bool TCheckRun::CheckItemsByKey()
{
    TTopFile& items = *man_->Biztet();
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The walk ends at the first item of type 15 or more, which relies on the key beginning with
    // the type.
    for (bool more = QuietOp(items, op::kGetFirst, &row, sizeof row, 0, key); more && row.btip < kLastOwnType;
         more = QuietOp(items, op::kGetNext, &row, sizeof row, 0, key)) {
        if (run_.Stopped())
            return false;
        run_.Progress([] { return QString(); });
        QString fault;
        if (!Blank(QByteArrayView(row.ugyf, sizeof row.ugyf)) && !Exists(*man_->Ugyfel(), row.ugyf, sizeof row.ugyf))
            fault = Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
        schema::BIZFEJ_Record header{};
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, &row, kVoucherKey);
        if (!QuietOp(*man_->Bizfej(), op::kGetEqual, &header, sizeof header, 0, headerKey))
            fault = Tr(QStringLiteral("rsNoBizfej=Tétel adat fej nélkül"));
        else if (header.tetdb < row.sor)
            fault = Tr(QStringLiteral("rsBiztetSok=Tételsor nagyobb, mint a fejben meghatározott"));
        if (!fault.isEmpty())
            WriteKeyRow(row, fault);
    }
    return true;
}

// Tests the posting code, job number, article and warehouse of each commitment and reports the
// first that is missing. The warehouse is looked up in the partner file.
bool TCheckRun::CheckCommitments()
{
    TTopFile& commitments = *man_->Ugykot();
    schema::UGYKOT_Record record{};
    uint8_t key[255] = {};
    std::vector<schema::UGYKOT_Record> faulty;
    for (bool more = QuietOp(commitments, op::kGetFirst, &record, sizeof record, 0, key); more;
         more = QuietOp(commitments, op::kGetNext, &record, sizeof record, 0, key)) {
        if (run_.Stopped())
            return false;
        run_.Progress([] { return QString(); });
        QString fault;
        if (!Exists(*man_->Mozgas(), &record.kontir, sizeof record.kontir))
            fault = Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből"));
        else if (LooksUpJob(record.muszam) && !Exists(*man_->Muszam(), record.muszam, sizeof record.muszam))
            fault = Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből"));
        else if (!Blank(QByteArrayView(record.cikk, sizeof record.cikk))
                 && !Exists(*man_->Ctorzs(), record.cikk, sizeof record.cikk))
            fault = Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"));
        else if (!Blank(QByteArrayView(record.raktar, sizeof record.raktar))
                 && !Exists(*man_->Ugyfel(), record.raktar, sizeof record.raktar))
            fault = Tr(QStringLiteral("rsNoRaktar=A raktár hiányzik a törzsből"));
        if (fault.isEmpty())
            continue;
        WriteCommitmentRow(record, fault);
        // The whole record is kept, not its key alone, so that DeleteCommitment can tell whether
        // it has changed since.
        if (Deleting())
            faulty.push_back(record);
    }
    for (const schema::UGYKOT_Record& gone : faulty)
        DeleteCommitment(gone);
    return true;
}

template <typename Record>
void DeleteByItemKey(TTopFile& file, const uint8_t* prefix, int length)
{
    // Each round searches from the prefix again, because the record found before is deleted. The
    // loop ends at the first record with another prefix, so finding none is not an error. The
    // record must begin with the key's bytes for this comparison to hold.
    for (;;) {
        Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, prefix, size_t(length));
        if (!QuietOp(file, op::kGetGreaterOrEqual, &record, sizeof record, 0, key)
            || std::memcmp(&record, prefix, size_t(length)) != 0)
            return;
        // The delete works on the record just read, so it gets an empty key buffer. The exception
        // leaves the loop and the caller's transaction uncommitted.
        uint8_t none[255] = {};
        if (!QuietOp(file, op::kDelete, &record, sizeof record, 0, none))
            throw ETranException(file.StatusText());
    }
}

// Removes the rows of three side files as one unit: the commit comes after the last of them, so a
// failed delete keeps the earlier ones from being committed.
void TCheckRun::DeleteSideRows(const uint8_t* itemKey, bool withVoucherRecord)
{
    TRecordTransaction transaction(true);
    try {
        DeleteByItemKey<schema::BIZMIN_Record>(*man_->Bizmin(), itemKey, kItemKey);
        DeleteByItemKey<schema::BIZDEV_Record>(*man_->Bizdev(), itemKey, kItemKey);
        DeleteByItemKey<schema::ALTTET_Record>(*man_->Alttet(), itemKey, kItemKey);
        if (withVoucherRecord)
            DeleteByItemKey<schema::ALTFEJ_Record>(*man_->Altfej(), itemKey, kVoucherKey);
        transaction.Commit();
    } catch (const ETranException& e) {
        run_.Alert(e.Message());
    }
}

// Deletes one orphan item, takes its amounts back from the accounts and removes its side rows in a
// single transaction, so that balances and items cannot part. The early returns leave without a
// commit.
void TCheckRun::DeleteOrphanItem(int32_t position)
{
    TTopFile& items = *man_->Biztet();
    TRecordTransaction transaction(true);
    try {
        schema::BIZTET_Record row{};
        // The other reads hand the buffer length to QuietOp; this direct call takes it from
        // DataLen.
        items.DataLen = sizeof row;
        if (!items.GetDirectRecord(position, &row) || items.Status != 0)
            return;
        // Still without its header inside the transaction.
        if (Exists(*man_->Bizfej(), &row, kVoucherKey))
            return;
        uint8_t none[255] = {};
        if (!QuietOp(items, op::kDelete, &row, sizeof row, 0, none))
            throw ETranException(items.StatusText());
        // An item with stat 0 is deleted without touching the accounts. For the others the posting
        // is reversed: with ertek 1000, the balance of fk1 goes down by 1000 and that of fk2 up by
        // 1000, and likewise for fk3 and fk4.
        if (row.stat != 0) {
            const struct {
                const char* account;
                double sign;
            } postings[] = {{row.fk1, 1}, {row.fk2, -1}, {row.fk3, 1}, {row.fk4, -1}};
            for (const auto& posting : postings) {
                schema::SZAMLA_Record account{};
                uint8_t key[255] = {};
                std::memcpy(key, posting.account, kAccountLength);
                // Blank or unknown accounts and those of another type have no balance to correct.
                // The account is read anew for each side, so when two sides name the same account,
                // the second correction builds on the first.
                if (Blank(QByteArrayView(posting.account, kAccountLength))
                    || !QuietOp(*man_->Szamla(), op::kGetEqual, &account, sizeof account, 0, key)
                    || account.tipus != kOnlineBalance)
                    continue;
                account.egyenleg -= posting.sign * row.ertek;
                if (!QuietOp(*man_->Szamla(), op::kUpdate, &account, sizeof account, 0, key))
                    throw ETranException(man_->Szamla()->StatusText());
            }
        }
        DeleteByItemKey<schema::BIZMIN_Record>(*man_->Bizmin(), reinterpret_cast<const uint8_t*>(&row), kItemKey);
        DeleteByItemKey<schema::BIZDEV_Record>(*man_->Bizdev(), reinterpret_cast<const uint8_t*>(&row), kItemKey);
        DeleteByItemKey<schema::ALTTET_Record>(*man_->Alttet(), reinterpret_cast<const uint8_t*>(&row), kItemKey);
        // With the header gone the ALTFEJ record goes as well, by the 12-byte key. For a second
        // orphan item of the same voucher there is nothing left to find, and the loop simply
        // returns.
        DeleteByItemKey<schema::ALTFEJ_Record>(*man_->Altfej(), reinterpret_cast<const uint8_t*>(&row), kVoucherKey);
        transaction.Commit();
    } catch (const ETranException& e) {
        run_.Alert(e.Message());
    }
}

// The key is the partner code followed directly by azon.
void TCheckRun::DeleteCommitment(const schema::UGYKOT_Record& record)
{
    TRecordTransaction transaction(true);
    try {
        schema::UGYKOT_Record stored = record;
        uint8_t key[255] = {};
        std::memcpy(key, &record, sizeof record.ugyf);
        std::memcpy(key + sizeof record.ugyf, &record.azon, sizeof record.azon);
        // Every byte must equal the record that was listed. A commitment corrected or removed in
        // the meantime is left as it is, without a message.
        if (!QuietOp(*man_->Ugykot(), op::kGetEqual, &stored, sizeof stored, 0, key)
            || std::memcmp(&stored, &record, sizeof stored) != 0)
            return;
        uint8_t none[255] = {};
        if (!QuietOp(*man_->Ugykot(), op::kDelete, &stored, sizeof stored, 0, none))
            throw ETranException(man_->Ugykot()->StatusText());
        transaction.Commit();
    } catch (const ETranException& e) {
        run_.Alert(e.Message());
    }
}

// Called back by the printer object for the head of a page. running_ chooses the title and the
// column captions, so it must be set before a page begins.
void TCheckRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(CheckNames().value(running_), QStringLiteral("BIZREC03"));
    pri.StyleColumnHeader(1, kVoucherFileCheckColumns, pri.Book->Row(), 1);
    // The doubled bars in the commitment captions leave a column empty: the start date stands in
    // column 3, the end date in 5 and the fault in 13, where WriteCommitmentRow puts them.
    pri.WriteRow(1,
                 running_ == CommitmentCheck
                     ? Tr(QStringLiteral("rsBizr031LisH2=Ügyfél||Dátumtól||Dátumig||Cikk|Mozg|Munkaszám||Raktár||Hiba oka"))
                     : Tr(QStringLiteral("rsBizr031LisH=Bt|B.szám|Biz.dát.| N|Mozg|Tart 1|Köv 1|Tart 2|Köv 2|Munkaszám|"
                                         "Cikkód|Iktató|Hiba ok")),
                 QString(kVoucherFileCheckColumns, u'c'));
    pri.NewLine();
}

void TCheckRun::WriteItemErrorRow(const schema::BIZTET_Record& row, const schema::BIZFEJ_Record& header,
                                  const QString& fault)
{
    TF1Pri& pri = *pri_;
    pri.WriteInt(1, row.btip, kVoucherFileCheckIntKind);
    pri.WriteCell(2, VoucherFileCheckText(QByteArrayView(row.bszam, sizeof row.bszam)), kVoucherFileCheckTextKind);
    pri.WriteShortDate(3, row.bdatum[0], row.bdatum[1], row.bdatum[2], kVoucherFileCheckTextKind);
    pri.WriteInt(4, row.sor, kVoucherFileCheckIntKind);
    pri.WriteInt(5, row.kod, kVoucherFileCheckIntKind);
    const char* accounts[4] = {row.fk1, row.fk2, row.fk3, row.fk4};
    // fk1 to fk4 go to columns 6 to 9.
    for (int k = 0; k < 4; ++k)
        pri.WriteCell(6 + k, VoucherFileCheckText(QByteArrayView(accounts[k], kAccountLength)), kVoucherFileCheckTextKind);
    pri.WriteCell(10, VoucherFileCheckText(QByteArrayView(row.muszam, sizeof row.muszam)), kVoucherFileCheckTextKind);
    pri.WriteCell(11, VoucherFileCheckText(QByteArrayView(row.ckod, sizeof row.ckod)), kVoucherFileCheckTextKind);
    pri.WriteInt(12, header.iktszam, kVoucherFileCheckIntKind);
    pri.WriteCell(13, fault, kVoucherFileCheckTextKind);
    pri.NewLine();
}

// There is no item record to print from, so type, number and date come from the header and the
// line number from the caller. Columns 5 to 11, which show item data, stay empty.
void TCheckRun::WriteMissingItemRow(const schema::BIZFEJ_Record& header, uint8_t line, const QString& fault)
{
    TF1Pri& pri = *pri_;
    pri.WriteInt(1, header.btip, kVoucherFileCheckIntKind);
    pri.WriteCell(2, VoucherFileCheckText(QByteArrayView(header.bszam, sizeof header.bszam)), kVoucherFileCheckTextKind);
    pri.WriteShortDate(3, header.bdatum[0], header.bdatum[1], header.bdatum[2], kVoucherFileCheckTextKind);
    pri.WriteInt(4, line, kVoucherFileCheckIntKind);
    pri.WriteInt(12, header.iktszam, kVoucherFileCheckIntKind);
    pri.WriteCell(13, fault, kVoucherFileCheckTextKind);
    pri.NewLine();
}

// Shared by the two item walks; an empty fault writes no cell in column 13.
void TCheckRun::WriteKeyRow(const schema::BIZTET_Record& row, const QString& fault)
{
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, QString::number(row.btip), kRightKind);
    pri.WriteCell(2, VoucherFileCheckText(QByteArrayView(row.bszam, sizeof row.bszam)), kVoucherFileCheckTextKind);
    pri.WriteShortDate(3, row.bdatum[0], row.bdatum[1], row.bdatum[2], kVoucherFileCheckTextKind);
    pri.WriteCell(4, QString::number(row.sor), kRightKind);
    if (!fault.isEmpty())
        pri.WriteCell(13, fault, kVoucherFileCheckTextKind);
    pri.NewLine();
}

// Uses the same 13 columns as the item rows, whose widths are set once for the run. That is why
// the dates and longer texts are followed by an unused column.
void TCheckRun::WriteCommitmentRow(const schema::UGYKOT_Record& record, const QString& fault)
{
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, VoucherFileCheckText(QByteArrayView(record.ugyf, sizeof record.ugyf)), kVoucherFileCheckTextKind);
    pri.WriteLongDate(3, record.kezdet[0], record.kezdet[1], record.kezdet[2], record.kezdet[3], kVoucherFileCheckTextKind);
    pri.WriteLongDate(5, record.vege[0], record.vege[1], record.vege[2], record.vege[3], kVoucherFileCheckTextKind);
    pri.WriteCell(7, VoucherFileCheckText(QByteArrayView(record.cikk, sizeof record.cikk)), kVoucherFileCheckTextKind);
    pri.WriteInt(8, record.kontir, kVoucherFileCheckIntKind);
    pri.WriteCell(9, VoucherFileCheckText(QByteArrayView(record.muszam, sizeof record.muszam)), kVoucherFileCheckTextKind);
    pri.WriteCell(11, VoucherFileCheckText(QByteArrayView(record.raktar, sizeof record.raktar)), kVoucherFileCheckTextKind);
    pri.WriteCell(13, fault, kVoucherFileCheckTextKind);
    pri.NewLine();
}

// Runs the ticked checks in the order of their numbers on one book. The printer object is made
// once, so all checks share its column widths and page settings.
void TCheckRun::Execute()
{
    man_ = &run_.Man();
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); },
                                    Tr(QStringLiteral("rsBizr031LisW=2,8,8,5,8,8,12,12,12,10,8,5,25")),
                                    run_.Options().pageFeed);
    bool first = true;
    for (int check = 0; check < kCheckCount; ++check) {
        if (!p_.checks[size_t(check)])
            continue;
        // Set before NewPage, because the page head takes its title from it.
        running_ = check;
        if (!first)
            pri_->NewLine();
        pri_->NewPage(false);
        first = false;
        const bool done = check == HeaderCheck          ? CheckHeaders()
                          : check == PhysicalItemCheck ? CheckItemsPhysical()
                          : check == KeyItemCheck      ? CheckItemsByKey()
                                                       : CheckCommitments();
        // A stop ends the run here; the checks still to come are not started, and the rows written
        // so far remain.
        if (!done)
            return;
    }
}

} // namespace

QStringList VoucherFileCheckNames()
{
    return CheckNames();
}

// The run object lives for this call alone, which is as long as the references it holds are
// needed.
void TVoucherFileCheck::Execute(listings::TListingRun& run)
{
    TCheckRun(params_, run).Execute();
}

} // namespace ledger::checks
