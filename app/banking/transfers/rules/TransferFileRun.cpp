/*
 * Builds a bank file in memory from a list of orders, puts it on disk as a whole and then flags
 * the vouchers it covers. WriteTransferFile leads: it settles the file name, collects the format's
 * records, hands the bytes to WriteWhole and calls MarkAll last. An error before the marking
 * leaves the vouchers untouched, whereas an error in the marking leaves the finished file in
 * place. Mode 8 differs throughout, as it makes a pair of files.
 */
#include "app/banking/transfers/rules/TransferFileRun.h"

#include "app/banking/transferfiles/TransferFileName.h"
#include "app/banking/transferfiles/TransferFormat.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace transfers {

namespace {

// Must equal kTransferredBit in TransferCollection.cpp, which reads this flag when it filters the
// vouchers.
constexpr uint8_t kTransferFileRunTransferredBit = 0x02;

QString WriteFailed(const QString& fileName)
{
    return Tr(QStringLiteral("rsUtalFajlHiba=Az utalási állomány nem írható: %1")).arg(fileName);
}

// The bytes the file holds, read without following a link; false when it
// cannot be read.
bool ReadWithoutLink(const QString& fileName, QByteArray& bytes)
{
    // O_NOFOLLOW makes the open itself fail on a link, so one put there after the caller's lstat
    // is not followed either.
    const int handle = open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    QFile file;
    // Once QFile has opened the handle it also closes it; if that open fails, the handle must be
    // closed by hand.
    if (handle < 0 || !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (handle >= 0)
            close(handle);
        return false;
    }
    bytes = file.readAll();
    // readAll can return part of the bytes when reading fails. Without this test an appending run
    // could replace the file with a shortened copy.
    return file.error() == QFileDevice::NoError;
}

// Writes the bytes at the end of the file, or in place of it, through a new
// file that takes its place whole: on failure the file is left as it was.
// The bank folder is often shared with the bank's client: a link there is
// never written through, and the file is readable by the user alone, or by
// the members of the group the setting names. The error's text, or empty.
QString WriteWhole(const QString& fileName, const QByteArray& bytes, bool appends, const QString& group)
{
    struct stat status{};
    // lstat looks at the link itself, where stat would report its target. A missing file is no
    // error, it just means there is nothing to keep.
    const bool existed = lstat(QFile::encodeName(fileName).constData(), &status) == 0;
    if (existed && !S_ISREG(status.st_mode))
        return Tr(QStringLiteral("rsUtalFajlHivatkozas=Az utalási állomány helyén hivatkozás vagy nem állomány "
                                 "áll, a program nem ír rajta keresztül: %1"))
            .arg(fileName);
    QByteArray whole;
    if (appends && existed && !ReadWithoutLink(fileName, whole))
        return WriteFailed(fileName);
    whole += bytes;
    // For fchown an id of -1 means "leave unchanged"; here it also stands for "no group set".
    gid_t groupId = gid_t(-1);
    if (!group.isEmpty()) {
        // An unknown group ends the run before a new file is opened, rather than falling back to
        // the user alone.
        const struct group* found = getgrnam(QFile::encodeName(group).constData());
        if (!found)
            return Tr(QStringLiteral("rsUtalCsoport=Az utalási állományok csoportja (%1) nem létezik: %2"))
                .arg(group, fileName);
        groupId = found->gr_gid;
    }
    // QSaveFile writes to a temporary file and renames it over the target in commit, so the old
    // file stays whole until then.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailed(fileName);
    // Group and mode are set before the first byte is written, so the contents are not exposed
    // under wider rights, even for a moment.
    const bool owned = (groupId == gid_t(-1) || fchown(file.handle(), uid_t(-1), groupId) == 0)
                       && fchmod(file.handle(), groupId == gid_t(-1) ? 0600 : 0660) == 0;
    if (!owned || file.write(whole) != whole.size() || !file.commit()) {
        file.cancelWriting();
        return WriteFailed(fileName);
    }
    return {};
}

// Returning before Commit leaves the transaction uncommitted, so one failing voucher undoes the
// marks of those before it. DataLen is restored on each way out after it was saved.
bool MarkAll(const std::vector<const vouchers::THeader*>& vouchersToMark, const QDate& today,
             TTopFile& bizfej, int& marked)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    const uint16_t savedLength = bizfej.DataLen;
    for (const vouchers::THeader* wanted : vouchersToMark) {
        vouchers::THeader header = *wanted;
        uint8_t key[engine::kMaxKeyLength] = {};
        uint8_t voucherKey[vouchers::kVoucherKeyLength];
        vouchers::VoucherKeyOf(header, voucherKey);
        std::memcpy(key, voucherKey, sizeof voucherKey);
        bizfej.DataLen = sizeof header;
        // The stored header is read again rather than written back from the caller's copy, so
        // changes made since the listing survive. The read also sets the position that the update
        // works on.
        if (!bizfej.btrv(engine::op::kGetEqual, &header, 0, key) || bizfej.Status != 0) {
            bizfej.DataLen = savedLength;
            return false;
        }
        MarkTransferred(header, today);
        if (!bizfej.btrv(engine::op::kUpdate, &header, 0, key) || bizfej.Status != 0) {
            bizfej.DataLen = savedLength;
            return false;
        }
    }
    bizfej.DataLen = savedLength;
    transaction.Commit();
    // Set only after the commit, so a failed run reports 0.
    marked = int(vouchersToMark.size());
    return true;
}

} // namespace

void MarkTransferred(vouchers::THeader& header, const QDate& today)
{
    // The other flags are kept. Only month and day are stored, without the year.
    header.fejjel |= kTransferFileRunTransferredBit;
    header.res72[0] = uint8_t(today.month());
    header.res72[1] = uint8_t(today.day());
}

bool MarkStoredTransferred(const std::vector<vouchers::THeader>& vouchers, const QDate& today, TTopFile& bizfej)
{
    // The pointers refer to the caller's vector and are used only during this call.
    std::vector<const vouchers::THeader*> wanted;
    for (const vouchers::THeader& header : vouchers)
        wanted.push_back(&header);
    int marked = 0;
    return MarkAll(wanted, today, bizfej, marked);
}

TransferFileResult WriteTransferFile(const TransferTarget& target, int mode, const TransferRun& run,
                                     const std::vector<TransferItem>& items, TTopFile& bizfej)
{
    TransferFileResult result;
    const QDir folder(target.folder);
    QString orderingFile;
    // Both files of the pair carry the same number: the "C" file takes the header record, the "T"
    // file the items and the trailer.
    if (mode == 8) {
        const std::optional<int> number = NextOtpNumber(target.folder);
        if (!number) {
            result.error = Tr(QStringLiteral("rsOtpSorszam=A mai nap OTP állományainak száma "
                                             "betelt (99): %1"))
                               .arg(folder.filePath(QStringLiteral("C99.DAT")));
            return result;
        }
        orderingFile = folder.filePath(OtpFileName(u'C', *number));
        result.fileName = folder.filePath(OtpFileName(u'T', *number));
    } else {
        result.fileName =
            folder.filePath(TransferFileName(mode, target.company, run.today, target.dateSeparator));
    }
    std::unique_ptr<TransferFormat> format = MakeTransferFormat(mode, run);
    if (!format)
        return result;
    const TransferRecord header = format->Header();
    // A refused header ends the run before the disk is touched, while a refused item further down
    // leaves out only itself.
    if (header.Refused()) {
        result.error = header.error;
        return result;
    }
    QByteArray bytes = mode == 8 ? QByteArray() : header.bytes;
    std::vector<const vouchers::THeader*> vouchersToMark;
    for (const TransferItem& item : items) {
        const TransferRecord record = format->Item(item.order);
        if (record.Refused()) {
            result.refused << record.error;
            continue;
        }
        bytes += record.bytes;
        ++result.written;
        // Reached only for records that were accepted, so a refused transfer leaves its voucher
        // unmarked. The pointer looks into items, which must not change before MarkAll has run.
        if (item.marks)
            vouchersToMark.push_back(&*item.marks);
    }
    bytes += format->Trailer();
    // The "C" file goes first, and the "T" file is tried only if it succeeded. If the "T" file
    // then fails, the "C" file is removed so that no half pair remains.
    if (mode == 8)
        result.error = WriteWhole(orderingFile, header.bytes, false, target.group);
    if (result.error.isEmpty()) {
        result.error = WriteWhole(result.fileName, bytes, TransferFileAppends(mode), target.group);
        if (!result.error.isEmpty() && mode == 8)
            QFile::remove(orderingFile);
    }
    if (!result.error.isEmpty()) {
        // The count was of records built in memory, none of which reached the disk.
        result.written = 0;
        return result;
    }
    if (!MarkAll(vouchersToMark, run.today, bizfej, result.marked))
        result.error = Tr(QStringLiteral("rsUtalJeloles=Az utalási állomány elkészült, de a "
                                         "bizonylatok megjelölése nem sikerült: %1"))
                           .arg(result.fileName);
    return result;
}

} // namespace transfers
