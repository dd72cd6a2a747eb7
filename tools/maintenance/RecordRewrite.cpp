/*
 * Moves a record file's contents into a new file through two engine handles, one reading the
 * original and one filling the copy, with the caller's map run on each record in between. Failures
 * inside the copy loop are gathered and judged once the loop has ended, while those before and
 * after it return at once. The original's handle stays open until the replacement has been tried,
 * so the key build and the swap also happen under its exclusive open. Paths that give up after the
 * copy was created delete it before they return.
 */
#include "tools/maintenance/RecordRewrite.h"

#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tools/maintenance/RecordHandle.h"

#include <array>
#include <cstring>

namespace maintenance {
namespace {

namespace op = engine::op;
namespace st = engine::status;

constexpr uint32_t kBufferSize = 65534;
constexpr long kBatch = 1000;
constexpr long kCommit = 20000;  // records per commit of the copy

std::string WithoutExtension(const std::string& path) {
    // A dot counts only after the last slash: "/data.d/A.BDT" gives "/data.d/A", while "/data.d/A"
    // comes back whole.
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

TRewriteResult Failed(TRewriteResult result, TRewriteResult::Step step, int16_t status) {
    result.step = step;
    result.status = status;
    return result;
}

} // namespace

std::string RewriteCopyName(const std::string& path) { return WithoutExtension(path) + ".~NEW"; }

std::string FreeBackupName(const std::string& path) {
    const std::string stem = WithoutExtension(path) + ".~";
    // Two digits are built by hand, so n = 7 tests ".~07". The fallback ".~100" is returned
    // without a test whether it exists.
    for (int n = 0; n < 100; ++n) {
        const std::string name = stem + char('0' + n / 10) + char('0' + n % 10);
        if (!engine::RecordFileExists(name))
            return name;
    }
    return stem + "100";
}

TRewriteResult RewriteRecordFile(const std::string& path, const std::string& templatePath, const TRecordMap& map,
                                 const std::function<void(long)>& progress, const std::string& backupName) {
    using Step = TRewriteResult::Step;
    TRewriteResult result;
    THandle original;
    int16_t status = original.Open(path, engine::openmode::kExclusive);
    // Both statuses mean that the file is in use elsewhere, so the caller needs to know only one
    // of them.
    if (status == st::kIncompatibleMode)
        status = st::kFileLocked;
    if (status != st::kOk)
        return Failed(result, Step::Open, status);
    const std::string copyPath = RewriteCopyName(path);
    status = engine::DeleteRecordFile(copyPath);  // a copy a killed run left
    if (status != st::kOk && status != st::kFileNotFound)
        return Failed(result, Step::Template, status);
    // The copy's keys that allow duplicates are built once it holds every record.
    status = engine::CreateForFill(templatePath.empty() ? path : templatePath, copyPath);
    if (status != st::kOk)
        return Failed(result, Step::Template, status);
    {
        // The inner block ends this handle before the key build and the swap, which work on the
        // copy by name.
        THandle copy;
        status = copy.Open(copyPath, engine::openmode::kExclusive);
        if (status != st::kOk) {
            engine::DeleteRecordFile(copyPath);
            return Failed(result, Step::Template, status);
        }
        std::vector<uint8_t> buffer(kBufferSize), record;
        Step failedStep = Step::Done;
        int16_t failedStatus = st::kOk;
        // Counts each failure but keeps the step and status of the first, since later ones are
        // often only its consequences.
        auto fail = [&](Step step, int16_t code) {
            ++result.failed;
            if (failedStep == Step::Done) {
                failedStep = step;
                failedStatus = code;
            }
        };
        // The copy is written in batches, each one commit; the original is only read.
        bool inBatch = false;
        uint32_t length = kBufferSize;
        status = original.Call(op::kStepFirst, buffer.data(), length);
        while (status == st::kOk) {
            // The map gets a vector of exactly the record's length, apart from the read buffer, so
            // it can lengthen or shorten the record freely.
            record.assign(buffer.begin(), buffer.begin() + length);
            if (!inBatch) {
                // A batch begins only when a record is at hand, so a file ending exactly on a
                // commit leaves no empty transaction open.
                const int16_t begun = Transaction(op::kBeginTransaction);
                if (begun != st::kOk) {
                    fail(Step::Write, begun);
                    break;
                }
                inBatch = true;
            }
            // A refused record does not stop the loop: the rest is still read, so the failed count
            // covers the whole file, though the copy is now lost.
            if (!map(record)) {
                fail(Step::Write, st::kInvalidRecordLength);
            } else {
                uint32_t written = uint32_t(record.size());
                const int16_t inserted = copy.Call(op::kInsert, record.data(), written);
                if (inserted != st::kOk)
                    fail(Step::Write, inserted);
                else if (++result.copied % kCommit == 0) {
                    // With 45,000 records this commits after 20,000 and 40,000; the last 5,000 are
                    // committed after the loop.
                    const int16_t ended = Transaction(op::kEndTransaction);
                    inBatch = false;
                    if (ended != st::kOk) {
                        fail(Step::Write, ended);
                        break;
                    }
                }
                if (progress && inserted == st::kOk && result.copied % kBatch == 0)
                    progress(result.copied);
            }
            // The read left the record's own length here; without the reset, a longer next record
            // would not fit.
            length = kBufferSize;
            status = original.Call(op::kStepNext, buffer.data(), length);
        }
        // A read error ends the copy: reading on could repeat it for ever.
        if (status != st::kOk && status != st::kEndOfFile)
            fail(Step::Read, status);
        if (inBatch) {
            const int16_t ended = Transaction(op::kEndTransaction);
            if (ended != st::kOk)
                fail(Step::Write, ended);
        }
        long inOriginal = 0, inCopy = 0;
        if (failedStep == Step::Done) {
            // Three numbers must agree: the original's count, the copy's count and the inserts
            // made. If both calls succeed but the numbers differ, kIoError stands in as the
            // status.
            const int16_t a = original.Records(inOriginal), b = copy.Records(inCopy);
            if (a != st::kOk || b != st::kOk || inOriginal != inCopy || inCopy != result.copied)
                fail(Step::Count, a != st::kOk ? a : b != st::kOk ? b : int16_t(st::kIoError));
        }
        if (failedStep != Step::Done) {
            // The copy is open exclusively, so its handle goes before the file is deleted; the
            // destructor then finds nothing to close.
            copy.Close();
            engine::DeleteRecordFile(copyPath);
            return Failed(result, failedStep, failedStatus);
        }
    }
    status = engine::BuildKeys(copyPath);
    if (status != st::kOk) {
        engine::DeleteRecordFile(copyPath);
        return Failed(result, Step::Write, status);
    }
    const std::string backup = backupName.empty() ? FreeBackupName(path) : backupName;
    // The verb takes over the exclusive open, so nothing slips in between.
    status = engine::ReplaceRecordFiles(path, copyPath, backup);
    original.Close();
    if (status != st::kOk) {
        engine::DeleteRecordFile(copyPath);
        return Failed(result, Step::Replace, status);
    }
    result.backup = backup;
    return result;
}

} // namespace maintenance
