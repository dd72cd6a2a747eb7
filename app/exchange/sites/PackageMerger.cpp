/*
 * Unpacks a package into a buffer folder and merges it into the live files. Unpack has to succeed
 * first, because the merge methods read what it imported into the buffer. Merge then follows the
 * transfer list: vouchers are inserted whole together with their stock effect, dated master
 * records replace older live ones, and tables without a date follow their parent record. Each
 * voucher, dated record or parent record has a transaction of its own, so a refusal costs one log
 * line and the run goes on.
 */
#include "app/exchange/sites/PackageMerger.h"

#include "base/core/Exceptions.h"
#include "base/records/RecordTransaction.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/zip/TXZip.h"
#include "schema/records/BIZFEJ.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>
#include <cstring>
#include <memory>
#include <vector>

namespace exchange {

namespace {

namespace status = engine::status;

// The package's entry of a file, its name in any case.
QString EntryOf(const QString& folder, const QString& fileName)
{
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + u'/' + name;
    return {};
}

// The same record length and keys as the live file.
bool SameShape(const QString& liveFolder, const QString& bufferFolder, const QString& fileName)
{
    TTopFile live(liveFolder, fileName, 0, nullptr);
    TTopFile received(bufferFolder, fileName, 0, nullptr);
    // For the keys it is their number that is compared, not their segments.
    return live.RecordLength() == received.RecordLength() && live.KeyCount() == received.KeyCount();
}

namespace op = engine::op;

// Found or not; anything else the engine says raises.
bool Lookup(TTopFile& file, TRecordImage& record, const void* key)
{
    // Copies 255 bytes, so key must point to at least that many readable ones, even when key 0 is
    // shorter. The copy also keeps the engine from writing into the caller's record.
    std::vector<uint8_t> buffer(static_cast<const uint8_t*>(key), static_cast<const uint8_t*>(key) + 255);
    if (ReadRecord(file, op::kGetEqual, record, 0, buffer.data()))
        return true;
    if (file.Status == status::kKeyNotFound || file.Status == status::kEndOfFile)
        return false;
    throw ETranException(QStringLiteral("%1: %2").arg(file.FileName, file.StatusText()));
}

// An update or delete acts on the record the file is positioned on, so a successful Lookup on the
// same file must come right before it; an insert needs none. A refusal throws, which ends the
// caller's transaction without a commit.
void Write(TTopFile& file, uint16_t operation, TRecordImage& record)
{
    std::vector<uint8_t> key(255, 0);
    if (!QuietOp(file, operation, record.Data(), record.Length, 0, key.data()))
        throw ETranException(QStringLiteral("%1: %2").arg(file.FileName, file.StatusText()));
}

// Can be true for two tables only, told by a part of their name in any case. The 40 bytes from
// offset 9 or 7 must all be spaces or zeros, so with offset 9 the record needs at least 49 bytes.
// MergeByDate lets the package win over such a live record whatever its date.
bool BlankName(const QString& tableName, TRecordImage& live)
{
    const QString upper = tableName.toUpper();
    const int offset = upper.contains(u"CTORZS") ? 9 : upper.contains(u"UGYFEL") ? 7 : -1;
    if (offset < 0 || live.Length < offset + 40)
        return false;
    return std::all_of(live.Data() + offset, live.Data() + offset + 40, [](uint8_t c) { return c == ' ' || c == 0; });
}

// One record's merge in a transaction of its own; a refusal is logged and
// the run goes on.
template <typename Step>
void InTransaction(const QString& what, QStringList& log, Step step)
{
    // A return inside step leaves only the lambda, so Commit still runs; a throw skips it.
    // Exceptions other than ETranException pass through to the caller.
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(QStringLiteral("Tranzakció hiba"));
        step();
        transaction.Commit();
    } catch (const ETranException& error) {
        log << QStringLiteral("%1: %2").arg(what, error.Message());
    }
}

QString Shown(TRecordImage& record, int length)
{
    // The record's own length caps what is read, so a short record is not read past its end.
    return QString::fromLatin1(reinterpret_cast<const char*>(record.Data()), std::min<int>(length, record.Length)).trimmed();
}

} // namespace

void TPackageMerger::MergeMasters()
{
    log_.clear();
    // The list order is kept, since MergeByParent compares against live parents that must have
    // been merged already.
    for (const TTransferLine& line : job_.List.Lines())
        if (!line.IsVoucher)
            MergeMaster(line);
}

void TPackageMerger::Merge(const vouchers::TVoucherSettings& settings, bool keepStatus)
{
    log_.clear();
    for (const TTransferLine& line : job_.List.Lines()) {
        if (job_.Stopped && job_.Stopped())
            return;
        if (line.IsVoucherHeader) {
            // MergeVouchers clears the log because it can also be called alone. The lines gathered
            // so far are set aside and put back in front of its own.
            const QStringList before = std::exchange(log_, {});
            MergeVouchers(settings, keepStatus);
            log_ = before + log_;
        } else if (!line.IsVoucher) {
            MergeMaster(line);
        }
    }
}

void TPackageMerger::MergeMaster(const TTransferLine& line)
{
    Show(job_.Progress, TTransferShown::Data, line.TableName);
    Show(job_.Progress, TTransferShown::File, line.TableName);
    // The same choice as when packing: by date if the table has one, otherwise by parent. A table
    // with neither is left untouched.
    if (const int position = DatePosition(line.TableName)) {
        MergeByDate(line, position);
        return;
    }
    const QString parent = ParentTable(line.TableName.section(u'.', 0, 0));
    if (const TTransferLine* parentLine = parent.isEmpty() ? nullptr : job_.List.Find(parent))
        MergeByParent(line, *parentLine);
}

// Writes each voucher in one transaction: items with their side rows, then the extension, the
// header and the stock effect. A refusal at any of these steps gives up the whole voucher.
void TPackageMerger::MergeVouchers(const vouchers::TVoucherSettings& settings, bool keepStatus)
{
    log_.clear();
    const TTransferList& list = job_.List;
    const auto received = [&](const char* table) -> std::unique_ptr<TTopFile> {
        const TTransferLine* line = list.Find(QLatin1String(table));
        return line ? std::make_unique<TTopFile>(job_.BufferDir, line->FileName, 0, nullptr) : nullptr;
    };
    // Without both tables no voucher can be put together, so nothing is merged. The tables below
    // are optional.
    const auto headers = received("bizfej"), items = received("biztet");
    if (!headers || !items)
        return;
    const auto mins = received("bizmin"), vars = received("bizvar"), devs = received("bizdev");
    const auto extend = received("extend"), extkey = received("extkey");

    TTopMan man;
    man.DefaultFolder = job_.Folders.DataDir;
    man.Year = job_.Folders.YearText.toInt();
    man.ResetRequest();
    // Works on a copy, so the caller's settings keep their values while these three are off for
    // the merge.
    vouchers::TVoucherSettings own = settings;
    own.minKeszl = false;
    own.minStop = false;
    own.interactive = false;
    vouchers::TTetelSave saver(own);
    // What the saver would show goes into the run's log line.
    QString refusal;
    saver.OnMessage = [&refusal](const QString& text, const QString& detail) { refusal = text + detail; };
    saver.BindTables(&man);
    saver.LoadProcessRules();
    TTopFile& liveHeaders = *man.Bizfej();
    TTopFile& liveItems = *man.Biztet();
    // A live side table is asked for only when the package has its counterpart. A live pointer
    // that is set therefore implies the received one, and the loop below tests only the live side.
    TTopFile* liveMins = mins ? man.Bizmin() : nullptr;
    TTopFile* liveVars = vars ? man.Bizvar() : nullptr;
    TTopFile* liveDevs = devs ? man.Bizdev() : nullptr;
    TTopFile* liveExtend = extend ? man.Extend() : nullptr;
    TTopFile* liveExtkey = extkey ? man.Extkey() : nullptr;

    // Every record of `from` whose first bytes are the item key, into `to`.
    const auto copyRun = [](TTopFile& from, TTopFile& to, const uint8_t* prefix, int length, uint8_t keyNum,
                            int offset, const std::function<void(TRecordImage&)>& change) {
        std::vector<uint8_t> key(255, 0);
        std::memcpy(key.data(), prefix, size_t(length));
        TRecordImage record;
        for (bool found = ReadRecord(from, op::kGetGreaterOrEqual, record, keyNum, key.data());
             found && record.Length >= offset + length
             && std::memcmp(record.Data() + offset, prefix, size_t(length)) == 0;
             found = ReadRecord(from, op::kGetNext, record, keyNum, key.data())) {
            TRecordImage copy = record;
            if (change)
                change(copy);
            // A refused row throws here, where the packing side only logs it, so no voucher is
            // stored with a side row short.
            Write(to, op::kInsert, copy);
        }
    };

    Show(job_.Progress, TTransferShown::File, QStringLiteral("BIZ***"));
    schema::BIZFEJ_Record header{};
    std::vector<uint8_t> key(255, 0);
    for (bool found = QuietOp(*headers, op::kGetFirst, &header, uint16_t(sizeof header), 0, key.data()); found;
         found = QuietOp(*headers, op::kGetNext, &header, uint16_t(sizeof header), 0, key.data())) {
        // Vouchers committed before the stop stay in the live files.
        if (job_.Stopped && job_.Stopped()) {
            log_ << QStringLiteral("Megszakítva");
            return;
        }
        // The filters of the packing side again, with this job's own selection; the rules are not
        // asked here.
        if (header.stat >= 10 || (header.stat == 0 && !job_.VoidVouchers))
            continue;
        if (header.btip >= kVoucherTypes || !job_.Types[header.btip].Selected || !DateRight(header, job_.Types))
            continue;
        const QString number = FromCp1250(QByteArrayView(header.bszam, sizeof header.bszam)).trimmed();
        Show(job_.Progress, TTransferShown::Data, number);
        try {
            // Declared inside the try block, so that both the continue below and a throw leave it
            // without a commit.
            TRecordTransaction transaction(true);
            if (!transaction.Started())
                throw ETranException(liveHeaders.StatusText());
            // Asked again inside the transaction: another workstation may
            // have received it meanwhile.
            if (!SaveRight(header, liveHeaders))
                continue;
            const auto* headerKey = reinterpret_cast<const uint8_t*>(&header);
            for (int line = 1; line <= header.tetdb; ++line) {
                std::vector<uint8_t> itemKey(headerKey, headerKey + 12);
                itemKey.push_back(uint8_t(line));
                itemKey.resize(255);
                TRecordImage item;
                // A missing line number is skipped together with its side rows, as it was when the
                // package was made.
                if (!ReadRecord(*items, op::kGetEqual, item, 0, itemKey.data()))
                    continue;
                Write(liveItems, op::kInsert, item);
                if (liveMins)
                    copyRun(*mins, *liveMins, itemKey.data(), 13, 0, 0, {});
                if (liveDevs) {
                    TRecordImage dev;
                    if (ReadRecord(*devs, op::kGetEqual, dev, 0, itemKey.data()))
                        Write(*liveDevs, op::kInsert, dev);
                }
                if (liveVars)
                    copyRun(*vars, *liveVars, itemKey.data(), 13, 0, 0, {});
            }
            // A voucher sent with 3 is stored as 13, so this site's own packing skips it, unless
            // keepStatus leaves it at 3. Status 0 stays 0 either way.
            schema::BIZFEJ_Record stored = header;
            if (!keepStatus && stored.stat > 0)
                stored.stat = uint8_t(stored.stat + 10);
            // The extension under the id this site's file gives it, its
            // keys pointing there.
            const int32_t sent = header.extazon;
            // Stays zero when the package has no such extension, so the stored header never points
            // to an id of the sending site.
            stored.extazon = 0;
            TRecordImage extension;
            // The read takes a writable key, so it gets its own variable; sent is still needed to
            // find the key rows.
            int32_t id = sent;
            if (sent != 0 && liveExtend && ReadRecord(*extend, op::kGetEqual, extension, 0, &id)) {
                // A zero id makes the engine assign the next one at insert and return it in the
                // record, from where it goes into the header. If 17 was sent and 42 is assigned,
                // the header gets 42, and the key rows found under 17 are written with 42 at byte
                // 30.
                std::memset(extension.Data(), 0, sizeof(int32_t));
                Write(*liveExtend, op::kInsert, extension);
                std::memcpy(&stored.extazon, extension.Data(), sizeof(int32_t));
                if (liveExtkey) {
                    const int32_t assigned = stored.extazon;
                    copyRun(*extkey, *liveExtkey, reinterpret_cast<const uint8_t*>(&sent), int(sizeof sent), 1, 30,
                            [assigned](TRecordImage& record) {
                                std::memcpy(record.Data() + 30, &assigned, sizeof assigned);
                            });
                }
            }
            // The header goes in after the extension because it carries the id assigned there.
            TRecordImage image;
            image.Length = uint16_t(sizeof stored);
            std::memcpy(image.Data(), &stored, sizeof stored);
            Write(liveHeaders, op::kInsert, image);
            // A storno moves the stock of the reversed voucher's external
            // warehouse; the stored header keeps its own.
            const bool storno = stored.btip == 9;
            schema::BIZFEJ_Record effect = stored;
            if (storno) {
                // Rebuilds the reversed voucher's 12-byte header key: the type in byte 0, the
                // number from byte 1, and three date bytes from byte 9, leaving out the first byte
                // of hdatum. If no such voucher is found, effect keeps the warehouse it came with.
                std::vector<uint8_t> reversed(255, 0);
                reversed[0] = stored.htip;
                std::memcpy(reversed.data() + 1, stored.hszam, sizeof stored.hszam);
                std::memcpy(reversed.data() + 9, stored.hdatum + 1, 3);
                schema::BIZFEJ_Record original{};
                if (QuietOp(liveHeaders, op::kGetEqual, &original, uint16_t(sizeof original), 0, reversed.data()))
                    std::memcpy(effect.kulso_rakt, original.kulso_rakt, sizeof effect.kulso_rakt);
            }
            bool stopped = false;
            // Cleared for each voucher, so the log line cannot show the message of an earlier one.
            refusal.clear();
            if (!saver.ApplyStockEffect(effect, +1, storno, stopped))
                throw ETranException(refusal.isEmpty() ? saver.LastMessage.trimmed() : refusal);
            // A refused commit is logged like any other refusal, and the voucher does not count as
            // received.
            if (!transaction.Commit())
                throw ETranException(liveHeaders.StatusText());
        } catch (const ETranException& error) {
            log_ << QStringLiteral("%1: %2").arg(number, error.Message());
        }
    }
}

// Inserts what the live file lacks and updates what is older there. Live records missing from the
// package are not touched.
void TPackageMerger::MergeByDate(const TTransferLine& line, int position)
{
    TTopFile received(job_.BufferDir, line.FileName, 0, nullptr);
    TTopFile live(job_.Folders.DataDir, line.FileName, 0, nullptr);
    std::vector<uint8_t> key(255, 0);
    TRecordImage record;
    for (bool found = ReadRecord(received, op::kStepFirst, record, 0, key.data()); found;
         found = ReadRecord(received, op::kStepNext, record, 0, key.data()))
        InTransaction(line.TableName + QStringLiteral(", ") + Shown(record, 8), log_, [&] {
            if (record.Length >= position + 2)
                Show(job_.Progress, TTransferShown::Changed, ChangeDateText(record.Data() + position - 1));
            TRecordImage current;
            // The record itself is passed as the key, which works because key 0 lies at its start.
            if (!Lookup(live, current, record.Data())) {
                Write(live, op::kInsert, record);
                return;
            }
            // An identical record needs no write, and one too short to hold a date cannot prove
            // itself newer, so the live one stays.
            if (current == record || record.Length < position + 2)
                return;
            // Only a later day wins: 100 against 100 keeps the live record, 101 against 100
            // replaces it. A live record too short for a date counts as day 0, and one with a
            // blank name loses to the largest value.
            const int theirs = BlankName(line.TableName, current) ? INT32_MAX : DayNumber(record.Data() + position - 1);
            const int ours = current.Length >= position + 2 ? DayNumber(current.Data() + position - 1) : 0;
            if (theirs > ours)
                Write(live, op::kUpdate, record);
        });
}

// Walks the package's parent records and brings the dependent records of each into line, with one
// transaction per parent.
void TPackageMerger::MergeByParent(const TTransferLine& line, const TTransferLine& parentLine)
{
    TTopFile parents(job_.BufferDir, parentLine.FileName, 0, nullptr);
    TTopFile liveParents(job_.Folders.DataDir, parentLine.FileName, 0, nullptr);
    TTopFile received(job_.BufferDir, line.FileName, 0, nullptr);
    TTopFile live(job_.Folders.DataDir, line.FileName, 0, nullptr);
    const bool jobItems = parentLine.TableName.startsWith(u"muszam");
    std::vector<uint8_t> key(255, 0);
    TRecordImage parent;
    for (bool found = ReadRecord(parents, op::kStepFirst, parent, 0, key.data()); found;
         found = ReadRecord(parents, op::kStepNext, parent, 0, key.data()))
        InTransaction(line.TableName + QStringLiteral(", ") + Shown(parent, jobItems ? 12 : 8), log_, [&] {
            // Only for a parent the package now agrees with.
            TRecordImage current;
            // The parent's own merge must have run before. Where the live parent was newer and
            // stayed different, its dependent records stay as they are too.
            if (!Lookup(liveParents, current, parent.Data()) || !(current == parent))
                return;
            if (!jobItems) {
                TRecordImage theirs, ours;
                // A dependent record missing from the package does not delete the live one.
                if (!Lookup(received, theirs, parent.Data()))
                    return;
                if (!Lookup(live, ours, parent.Data()))
                    Write(live, op::kInsert, theirs);
                else if (!(ours == theirs))
                    Write(live, op::kUpdate, theirs);
                return;
            }
            // A job's items travel whole; the same items are not rewritten.
            // The live side's are all those under its number: its count may
            // already be the package's, its own merge having run.
            const int count = parent.Length > 52 ? parent.Data()[52] : 0;
            // One slot per item number. Numbers the package lacks get length 0 and are dropped
            // before the comparison: with a count of 3 and number 2 missing, two records remain.
            std::vector<TRecordImage> theirs(static_cast<size_t>(count));
            std::vector<TRecordImage> ours;
            for (int item = 1; item <= count; ++item) {
                std::vector<uint8_t> lookup(parent.Bytes.begin(), parent.Bytes.begin() + 12);
                lookup.push_back(uint8_t(item));
                lookup.resize(255);
                if (!Lookup(received, theirs[size_t(item - 1)], lookup.data()))
                    theirs[size_t(item - 1)].Length = 0;
            }
            // The bytes after the 12 of the job's key are zero, so the scan starts at its first
            // item and ends at the first record of another job.
            std::vector<uint8_t> start(parent.Bytes.begin(), parent.Bytes.begin() + 12);
            start.resize(255);
            TRecordImage mine;
            for (bool more = ReadRecord(live, op::kGetGreaterOrEqual, mine, 0, start.data());
                 more && mine.Length >= 12 && std::memcmp(mine.Data(), parent.Data(), 12) == 0;
                 more = ReadRecord(live, op::kGetNext, mine, 0, start.data()))
                ours.push_back(mine);
            std::erase_if(theirs, [](const TRecordImage& r) { return r.Length == 0; });
            // Both lists run in the order of the item numbers, so comparing them element by
            // element is enough.
            if (ours == theirs)
                return;
            // All old items go before the first new one is inserted, since the same numbers would
            // collide on the key. Each is looked up again because the scan has moved on and a
            // delete needs its record as the current one. If the package has no items for the job,
            // the live ones are all deleted.
            for (TRecordImage& old : ours) {
                std::vector<uint8_t> lookup(old.Bytes.begin(), old.Bytes.begin() + 255);
                TRecordImage positioned;
                if (Lookup(live, positioned, lookup.data()))
                    Write(live, op::kDelete, positioned);
            }
            for (TRecordImage& item : theirs)
                Write(live, op::kInsert, item);
        });
}

// Deletes every record file in BufferDir, so that folder must hold nothing but a received package.
bool TPackageMerger::EmptyBuffer()
{
    std::vector<std::string> names;
    if (const int16_t listed = engine::ListRecordFiles(EnginePath(job_.BufferDir), "*", names); listed != status::kOk) {
        error_ = QStringLiteral("%1: %2").arg(job_.BufferDir, TTopFile::StatusText(listed));
        return false;
    }
    for (const std::string& name : names)
        if (const int16_t deleted = engine::DeleteRecordFile(EnginePath(job_.BufferDir + QString::fromStdString(name)));
            deleted != status::kOk) {
            error_ = QStringLiteral("%1: %2").arg(QString::fromStdString(name), TTopFile::StatusText(deleted));
            return false;
        }
    return true;
}

bool TPackageMerger::Unpack(TXZip& zip)
{
    error_.clear();
    QTemporaryDir unpacked;
    if (!unpacked.isValid()) {
        error_ = unpacked.errorString();
        return false;
    }
    // Leftovers of an earlier package must be gone before the import, or they could be merged with
    // this one.
    if (!EmptyBuffer())
        return false;
    zip.ZipFilename = job_.PackagePath;
    zip.UnzipToFolder = unpacked.path();
    // Puts all entries directly into the folder, the only level EntryOf looks at.
    zip.PreservePaths = false;
    if (const int result = zip.Unzip(); result != TXZip::ResultOk) {
        error_ = TXZip::ResultText(result);
        return false;
    }
    try {
        // Every listed file must be in the package; entries that are not on the list are ignored.
        for (const TTransferLine& line : job_.List.Lines()) {
            const QString entry = EntryOf(unpacked.path(), line.FileName);
            if (entry.isEmpty()) {
                error_ = QStringLiteral("A csomagból hiányzik: %1").arg(line.FileName);
                return false;
            }
            // The import comes first because the shape is read from the imported file. A failure
            // here leaves the buffer partly filled, so no merge may follow a false result.
            if (engine::ImportRecordFile(EnginePath(entry), EnginePath(job_.BufferDir + line.FileName)) != status::kOk
                || !SameShape(job_.Folders.DataDir, job_.BufferDir, line.FileName)) {
                error_ = QStringLiteral("Hibás csomag: %1").arg(line.FileName);
                return false;
            }
        }
    } catch (const Exception& error) {
        error_ = error.Message();
        return false;
    }
    return true;
}

} // namespace exchange
