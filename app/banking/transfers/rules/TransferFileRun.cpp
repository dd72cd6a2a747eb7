#include "app/banking/transfers/rules/TransferFileRun.h"

#include "app/banking/transferfiles/TransferFileName.h"
#include "app/banking/transferfiles/TransferFormat.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace transfers {

namespace {

constexpr uint8_t kTransferredBit = 0x02;

QString WriteFailed(const QString& fileName)
{
    return Tr(QStringLiteral("rsUtalFajlHiba=Az utalási állomány nem írható: %1")).arg(fileName);
}

// Writes the bytes at the end of the file, or in place of it; on failure the
// file is left as it was: an appended one cut back, a new one removed.
bool WriteWhole(const QString& fileName, const QByteArray& bytes, bool appends)
{
    QFile file(fileName);
    const bool existed = file.exists();
    const qint64 oldSize = existed && appends ? file.size() : 0;
    if (!file.open(appends ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) == bytes.size() && file.flush()) {
        file.close();
        return file.error() == QFileDevice::NoError;
    }
    if (appends)
        file.resize(oldSize);
    file.close();
    if (!appends || !existed)
        QFile::remove(fileName);
    return false;
}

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
    marked = int(vouchersToMark.size());
    return true;
}

} // namespace

void MarkTransferred(vouchers::THeader& header, const QDate& today)
{
    header.fejjel |= kTransferredBit;
    header.res72[0] = uint8_t(today.month());
    header.res72[1] = uint8_t(today.day());
}

bool MarkStoredTransferred(const std::vector<vouchers::THeader>& vouchers, const QDate& today, TTopFile& bizfej)
{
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
        if (item.marks)
            vouchersToMark.push_back(&*item.marks);
    }
    bytes += format->Trailer();
    if (mode == 8 && !WriteWhole(orderingFile, header.bytes, false)) {
        result.error = WriteFailed(orderingFile);
        result.written = 0;
        return result;
    }
    if (!WriteWhole(result.fileName, bytes, TransferFileAppends(mode))) {
        if (mode == 8)
            QFile::remove(orderingFile);
        result.error = WriteFailed(result.fileName);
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
