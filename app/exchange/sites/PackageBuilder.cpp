/*
 * Builds a package in a fixed sequence: empty record files are created in the work folder, the
 * live files are copied to a temporary snapshot, the work files are filled from that snapshot, and
 * the result is exported and zipped. The order of the transfer list matters, because a table that
 * follows a parent reads the parent records already written to the work folder. Voucher rows are
 * gathered through their header, so the other voucher lines are passed over in the main loop. A
 * failed step ends in error_, a refused record in log_, and packed_ carries header keys and
 * statuses to the final marking.
 */
#include "app/exchange/sites/PackageBuilder.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/DataDictionary.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

namespace exchange {

namespace {

namespace op = engine::op;
namespace status = engine::status;

// An item key is the 12 bytes of the header key followed by one byte with the line number, hence
// 13.
constexpr int kHeaderKey = 12, kItemKey = 13;

std::unique_ptr<TTopFile> OpenIn(const QString& folder, const QString& fileName)
{
    return std::make_unique<TTopFile>(folder, fileName, 0, nullptr);
}

bool Insert(TTopFile& file, TRecordImage& record)
{
    // The engine hands the key value back through this buffer, so it has room for the longest key
    // and not just for key 0.
    std::vector<uint8_t> key(255);
    return QuietOp(file, op::kInsert, record.Data(), record.Length, 0, key.data());
}

// Every record of `from` whose first `prefix` bytes are those given, in
// the key's order, into `to`.
void CopyRun(TTopFile& from, TTopFile& to, const uint8_t* prefix, int length, uint8_t keyNum, int offset,
             QStringList& log)
{
    // The tail stays zero, so the search value carries nothing but the prefix.
    std::vector<uint8_t> key(255, 0);
    std::memcpy(key.data(), prefix, size_t(length));
    TRecordImage record;
    // Matching records stand together in key order, so the first one that differs ends the run.
    // The prefix is compared in the record at offset, not in the key buffer: item rows have it at
    // 0, extension keys at 30. The length test comes first and keeps the comparison inside the
    // record.
    for (bool found = ReadRecord(from, op::kGetGreaterOrEqual, record, keyNum, key.data());
         found && record.Length >= offset + length && std::memcmp(record.Data() + offset, prefix, size_t(length)) == 0;
         found = ReadRecord(from, op::kGetNext, record, keyNum, key.data()))
        if (!Insert(to, record))
            log << QStringLiteral("%1: %2").arg(from.FileName, to.StatusText());
}

} // namespace

// Has to run before the other steps, which open the work files by name. The template is found by
// TableName, while the copy takes the line's FileName.
bool TPackageBuilder::MakeTemplates()
{
    for (const TTransferLine& line : job_.List.Lines()) {
        const QString source = (line.InProgram ? job_.ProgramTemplateDir : job_.TemplateDir) + line.TableName;
        if (const int16_t result = engine::CreateFromTemplate(EnginePath(source), EnginePath(job_.WorkDir + line.FileName));
            result != status::kOk) {
            error_ = QStringLiteral("%1: %2").arg(source, TTopFile::StatusText(result));
            return false;
        }
    }
    return true;
}

// Fills two parallel lists, where live[i] is exported to exports[i], and hands them to the engine
// in a single call. Splitting that call per file would lose the common moment.
bool TPackageBuilder::TakeSnapshot(const QString& snapshotDir, const QString& exportDir)
{
    // The live files as they stood at one moment, so that a voucher saved
    // meanwhile elsewhere travels with all its rows or not at all; the
    // program folder's files are exported for the package at the same time.
    std::vector<std::string> live, exports;
    for (const TTransferLine& line : job_.List.Lines()) {
        live.push_back(EnginePath(job_.Folders.DataDir + line.FileName));
        exports.push_back(EnginePath(snapshotDir + QStringLiteral("export/") + line.FileName));
        // Such a line is taken from two places: the data folder's file goes to the snapshot, the
        // program folder's straight to the export folder, where ExportPackage only lists it.
        if (line.InProgram) {
            live.push_back(EnginePath(job_.Folders.ProgramDir + line.FileName));
            exports.push_back(EnginePath(exportDir + line.FileName));
        }
    }
    QDir().mkpath(snapshotDir + QStringLiteral("export"));
    // Starting from the locked status lets the loop run at least once. A lock is tried ten times
    // at most; success or another error ends the loop at once.
    int16_t result = status::kFileLocked;
    for (int attempt = 0; attempt < 10 && result == status::kFileLocked; ++attempt)
        result = engine::ExportRecordFiles(live, exports);
    if (result != status::kOk) {
        error_ = QStringLiteral("%1: %2").arg(job_.Folders.DataDir, TTopFile::StatusText(result));
        return false;
    }
    // The exports are turned back into record files in the snapshot folder, because the packing
    // steps read them by key and by position.
    for (const TTransferLine& line : job_.List.Lines())
        if (const int16_t imported = engine::ImportRecordFile(
                EnginePath(snapshotDir + QStringLiteral("export/") + line.FileName), EnginePath(snapshotDir + line.FileName));
            imported != status::kOk) {
            error_ = QStringLiteral("%1: %2").arg(line.FileName, TTopFile::StatusText(imported));
            return false;
        }
    return true;
}

// Reads only the snapshot and writes only the work folder. A refused header insert drops the whole
// voucher, while a refused item or side row is just logged and the voucher still counts as packed.
void TPackageBuilder::PackVouchers(const QString& snapshotDir)
{
    const TTransferList& list = job_.List;
    // Gives null for a table that is not in the list. The side tables are optional and tested
    // before use; the header and item tables must be listed.
    const auto open = [&](const char* table, const QString& folder) -> std::unique_ptr<TTopFile> {
        const TTransferLine* line = list.Find(QLatin1String(table));
        return line ? OpenIn(folder, line->FileName) : nullptr;
    };
    auto headers = open("bizfej", snapshotDir), headersOut = open("bizfej", job_.WorkDir);
    auto items = open("biztet", snapshotDir), itemsOut = open("biztet", job_.WorkDir);
    auto mins = open("bizmin", snapshotDir), minsOut = open("bizmin", job_.WorkDir);
    auto vars = open("bizvar", snapshotDir), varsOut = open("bizvar", job_.WorkDir);
    auto devs = open("bizdev", snapshotDir), devsOut = open("bizdev", job_.WorkDir);
    auto extend = open("extend", snapshotDir), extendOut = open("extend", job_.WorkDir);
    auto extkey = open("extkey", snapshotDir), extkeyOut = open("extkey", job_.WorkDir);

    Show(job_.Progress, TTransferShown::File, QStringLiteral("BIZ***"));
    schema::BIZFEJ_Record header{};
    std::vector<uint8_t> key(255, 0);
    for (bool found = QuietOp(*headers, op::kGetFirst, &header, uint16_t(sizeof header), 0, key.data()); found;
         found = QuietOp(*headers, op::kGetNext, &header, uint16_t(sizeof header), 0, key.data())) {
        // This only leaves the loop. Run asks Stopped again afterwards and that answer turns the
        // stop into a failure, so the callback has to go on returning true.
        if (job_.Stopped && job_.Stopped())
            return;
        // 10 or more: packed before, never again.
        if (header.stat >= 10 || (header.stat == 0 && !job_.VoidVouchers))
            continue;
        // The order of the tests counts: btip is checked against the range before it indexes
        // Types, and RuleRight is asked only for selected types.
        if (header.btip >= kVoucherTypes || !job_.Types[header.btip].Selected || !RuleRight(header, *items, job_.Rules)
            || !DateRight(header, job_.Types))
            continue;
        const QString number = FromCp1250(QByteArrayView(header.bszam, sizeof header.bszam));
        Show(job_.Progress, TTransferShown::Data, number);
        // The insert gets a copy, since it takes a writable buffer. header must stay as read: its
        // first 12 bytes are the key for the items, the side rows and packed_.
        schema::BIZFEJ_Record copy = header;
        if (!QuietOp(*headersOut, op::kInsert, &copy, uint16_t(sizeof copy), 0, key.data())) {
            log_ << QStringLiteral("%1: %2").arg(number, headersOut->StatusText());
            continue;
        }
        const auto* headerKey = reinterpret_cast<const uint8_t*>(&header);
        // Lines are numbered from 1, so tetdb 3 looks up the header key followed by 1, 2 and 3. A
        // number with no item is skipped together with its side rows, without a log line.
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t itemKey[kItemKey];
            std::memcpy(itemKey, headerKey, kHeaderKey);
            itemKey[kHeaderKey] = uint8_t(line);
            TRecordImage item;
            // Padded to 255 bytes as the engine may write the key back; itemKey itself stays
            // intact for the side tables.
            std::vector<uint8_t> lookup(itemKey, itemKey + kItemKey);
            lookup.resize(255);
            if (!ReadRecord(*items, op::kGetEqual, item, 0, lookup.data()))
                continue;
            if (!Insert(*itemsOut, item))
                log_ << QStringLiteral("%1/%2: %3").arg(number).arg(line).arg(itemsOut->StatusText());
            if (mins && minsOut)
                CopyRun(*mins, *minsOut, itemKey, kItemKey, 0, 0, log_);
            // At most one record is taken here, by the exact 13-byte key, where the tables before
            // and after it can have several per item.
            if (devs && devsOut) {
                TRecordImage dev;
                std::vector<uint8_t> devKey(itemKey, itemKey + kItemKey);
                devKey.resize(255);
                if (ReadRecord(*devs, op::kGetEqual, dev, 0, devKey.data()) && !Insert(*devsOut, dev))
                    log_ << QStringLiteral("%1: %2").arg(number, devsOut->StatusText());
            }
            if (vars && varsOut)
                CopyRun(*vars, *varsOut, itemKey, kItemKey, 0, 0, log_);
        }
        // Zero means no extension. The extension is one record found by its id on key 0; its key
        // rows are a run on key 1 with the same id at byte 30.
        if (header.extazon != 0) {
            int32_t id = header.extazon;
            TRecordImage extension;
            if (extend && extendOut && ReadRecord(*extend, op::kGetEqual, extension, 0, &id) && !Insert(*extendOut, extension))
                log_ << QStringLiteral("%1: %2").arg(number, extendOut->StatusText());
            if (extkey && extkeyOut)
                CopyRun(*extkey, *extkeyOut, reinterpret_cast<const uint8_t*>(&id), int(sizeof id), 1, 30, log_);
        }
        // The status is kept as the snapshot had it, so that MarkPacked can tell whether the live
        // header has changed since.
        packed_.push_back({QByteArray(reinterpret_cast<const char*>(headerKey), kHeaderKey), header.stat});
    }
}

// A table with a change date is filtered by that date; one without follows its parent table. With
// neither a date nor a listed parent nothing is copied, and the package gets the file as the
// template made it.
void TPackageBuilder::CopyChanged(const TTransferLine& line, const QString& snapshotDir)
{
    auto live = OpenIn(snapshotDir, line.FileName);
    auto out = OpenIn(job_.WorkDir, line.FileName);
    std::vector<uint8_t> key(255, 0);
    TRecordImage record;
    Show(job_.Progress, TTransferShown::Data, line.TableName);
    Show(job_.Progress, TTransferShown::File, line.TableName);
    if (const int position = DatePosition(line.TableName)) {
        // On or after the last transfer day: a record changed that day after
        // the last package travels now (the receiver keeps what it has when
        // the dates are equal).
        const int last = DayNumber(job_.LastTransfer);
        for (bool found = ReadRecord(*live, op::kStepFirst, record, 0, key.data()); found;
             found = ReadRecord(*live, op::kStepNext, record, 0, key.data())) {
            // The position counts from one. At 20 the date is read from offset 19, and the test
            // asks for 22 bytes, so offsets 19 to 21 exist.
            if (record.Length < position + 2)
                continue;
            Show(job_.Progress, TTransferShown::Changed, ChangeDateText(record.Data() + position - 1));
            if (DayNumber(record.Data() + position - 1) < last)
                continue;
            // A key that the work file already holds is passed over without a log line.
            if (!Insert(*out, record) && out->Status != status::kDuplicateKey)
                log_ << QStringLiteral("%1, %2: %3")
                            .arg(line.TableName,
                                 FromCp1250(QByteArrayView(reinterpret_cast<const char*>(record.Data()), 8)),
                                 out->StatusText());
        }
        return;
    }
    const QString parentName = ParentTable(line.TableName.section(u'.', 0, 0));
    const TTransferLine* parentLine = parentName.isEmpty() ? nullptr : job_.List.Find(parentName);
    if (!parentLine)
        return;
    // The parent is read from the work folder, not the snapshot, so only children of records that
    // travel are taken. Its line must therefore come earlier in the list.
    auto parent = OpenIn(job_.WorkDir, parentLine->FileName);
    TRecordImage parentRecord;
    const bool jobItems = parentName == u"muszam";
    for (bool found = ReadRecord(*parent, op::kStepFirst, parentRecord, 0, key.data()); found;
         found = ReadRecord(*parent, op::kStepNext, parentRecord, 0, key.data())) {
        if (!jobItems) {
            // The parent's leading bytes serve as the child's key unchanged, so both records must
            // begin with the same key layout. The engine uses only as many of the 255 bytes as key
            // 0 is long.
            std::vector<uint8_t> lookup(parentRecord.Bytes.begin(), parentRecord.Bytes.begin() + 255);
            if (ReadRecord(*live, op::kGetEqual, record, 0, lookup.data()) && !Insert(*out, record))
                log_ << QStringLiteral("%1: %2").arg(line.TableName, out->StatusText());
            continue;
        }
        // Byte 52 holds the number of items; a shorter record counts as having none. With 2 there,
        // the 12 key bytes are looked up followed by 1 and then 2.
        const int count = parentRecord.Length > 52 ? parentRecord.Data()[52] : 0;
        for (int item = 1; item <= count; ++item) {
            std::vector<uint8_t> lookup(255, 0);
            std::memcpy(lookup.data(), parentRecord.Data(), 12);
            lookup[12] = uint8_t(item);
            if (ReadRecord(*live, op::kGetEqual, record, 0, lookup.data()) && !Insert(*out, record))
                log_ << QStringLiteral("%1: %2").arg(line.TableName, out->StatusText());
        }
    }
}

bool TPackageBuilder::ExportPackage(const QString& exportDir, QStringList& files)
{
    for (const TTransferLine& line : job_.List.Lines()) {
        const QString file = exportDir + line.FileName;
        if (!line.InProgram)
            if (const int16_t result = engine::ExportRecordFile(EnginePath(job_.WorkDir + line.FileName), EnginePath(file));
                result != status::kOk) {
                error_ = QStringLiteral("%1: %2").arg(line.FileName, TTopFile::StatusText(result));
                return false;
            }
        files << file;
    }
    return true;
}

void TPackageBuilder::MarkPacked()
{
    // Each header read again inside the transaction and only its status
    // byte changed, and only while it is still the one packed: another
    // workstation's change stays, a voucher voided meanwhile stays unmarked.
    const TTransferLine* line = job_.List.VoucherHeaders();
    if (!line || packed_.empty())
        return;
    auto headers = OpenIn(job_.Folders.DataDir, line->FileName);
    // One transaction covers all the marks, and each failure in the loop throws before Commit is
    // reached.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(headers->StatusText());
    for (const TPacked& voucher : packed_) {
        // A voucher packed with status 0 is not marked, so a later run with VoidVouchers set packs
        // it again.
        if (voucher.Status == 0)
            continue;
        schema::BIZFEJ_Record header{};
        std::vector<uint8_t> key(255, 0);
        std::memcpy(key.data(), voucher.Key.constData(), kHeaderKey);
        if (!QuietOp(*headers, op::kGetEqual, &header, uint16_t(sizeof header), 0, key.data())) {
            if (headers->Status == status::kKeyNotFound)
                continue;
            throw ETranException(QStringLiteral("%1: %2").arg(line->FileName, headers->StatusText()));
        }
        if (header.stat != voucher.Status)
            continue;
        // A header packed with 3 and still at 3 becomes 13, which PackVouchers then skips. The
        // update acts on the record the read above positioned on, so no other operation on headers
        // may come between them.
        header.stat = uint8_t(header.stat + 10);
        if (!QuietOp(*headers, op::kUpdate, &header, uint16_t(sizeof header), 0, key.data()))
            throw ETranException(QStringLiteral("%1: %2").arg(line->FileName, headers->StatusText()));
    }
    transaction.Commit();
}

bool TPackageBuilder::Run(TXZip& zip)
{
    error_.clear();
    log_.clear();
    packed_.clear();
    // The folder is removed when Run returns, so the zip has to be finished while this object
    // lives.
    QTemporaryDir temporary;
    if (!temporary.isValid()) {
        error_ = temporary.errorString();
        return false;
    }
    const QString snapshotDir = temporary.path() + QStringLiteral("/pillanat/");
    const QString exportDir = temporary.path() + QStringLiteral("/csomag/");
    QDir().mkpath(snapshotDir);
    QDir().mkpath(exportDir);
    try {
        if (!MakeTemplates() || !TakeSnapshot(snapshotDir, exportDir))
            return false;
        for (const TTransferLine& line : job_.List.Lines()) {
            if (line.IsVoucherHeader)
                PackVouchers(snapshotDir);
            else if (!line.IsVoucher)
                CopyChanged(line, snapshotDir);
        }
        if (job_.Stopped && job_.Stopped()) {
            error_ = QStringLiteral("Megszakítva");
            // Emptied so that PackedVouchers reports none for a run that marked nothing.
            packed_.clear();
            return false;
        }
        QStringList files;
        if (!ExportPackage(exportDir, files))
            return false;
        zip.FilesToProcess = files;
        // Entries carry bare file names, which is how the merger looks for them.
        zip.PreservePaths = false;
        zip.BaseFolder.clear();
        zip.ZipFilename = job_.PackagePath;
        const int result = zip.Zip();
        // The zip object belongs to the caller, and the listed paths vanish with the temporary
        // folder.
        zip.FilesToProcess.clear();
        if (result != TXZip::ResultOk) {
            error_ = TXZip::ResultText(result);
            packed_.clear();
            return false;
        }
        MarkPacked();
    } catch (const Exception& error) {
        error_ = error.Message();
        return false;
    }
    return true;
}

} // namespace exchange
