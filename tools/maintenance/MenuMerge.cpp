#include "tools/maintenance/MenuMerge.h"

#include "base/core/CodePage.h"
#include "engine/RecordFiles.h"
#include "tools/maintenance/RecordFileCheck.h"
#include "tools/maintenance/RecordHandle.h"

#include <array>
#include <cstring>

namespace maintenance {
namespace {

namespace op = engine::op;
namespace st = engine::status;

constexpr uint32_t kReadLength = 32768;
constexpr int kTypeOffset = 5;
constexpr uint8_t kItem = 1;
constexpr uint8_t kHelp = 2;
constexpr uint32_t kItemLength = 314;
constexpr uint32_t kHelpLength = 454;
constexpr int kCaptionOffset = 19;
constexpr int kCaptionWidth = 40;

int ItemNumber(const uint8_t* record) { return int16_t(record[2] | record[3] << 8); }

QString Caption(const uint8_t* record) {
    return FromCp1250(DosToCp1250(QByteArrayView(reinterpret_cast<const char*>(record) + kCaptionOffset,
                                                 kCaptionWidth)))
        .trimmed();
}

} // namespace

bool MergeMenu(const QString& source, const QString& target, const TLogLine& log,
               const std::function<void(const QString&)>& held) {
    log(QStringLiteral("Menü frissítés ") + source + QStringLiteral("->") + target, TMark::Blue);
    for (const QString& file : {source, target}) {
        if (!engine::RecordFileExists(NativePath(file))) {
            log(file + QStringLiteral(" állomány nem található!"), TMark::Red);
            log(QString(), TMark::None);
            return false;
        }
    }
    bool failed = false;
    {
        THandle from, to;
        int16_t status = from.Open(NativePath(source), engine::openmode::kReadOnly);
        if (status == st::kOk) {
            status = to.Open(NativePath(target), engine::openmode::kExclusive);
            if (status == st::kFileLocked || status == st::kIncompatibleMode) {
                held(target);
                failed = true;
            }
        }
        if (status == st::kOk)
            status = Transaction(op::kBeginTransaction);
        if (status != st::kOk) {
            if (!failed)
                log(QStringLiteral("Btrieve hiba %1").arg(status), TMark::Red);
            failed = true;
        } else {
            std::vector<uint8_t> record(kReadLength);
            std::array<char, 256> key{};
            uint32_t length = kReadLength;
            status = from.Call(op::kGetFirst, record.data(), length, key.data(), 0);
            while (status == st::kOk) {
                const uint8_t type = length > kTypeOffset ? record[kTypeOffset] : 0;
                const uint32_t size = type == kItem ? kItemLength : type == kHelp ? kHelpLength : 0;
                if (size > 0 && length >= size && record[size - 1] == 1) {
                    std::vector<uint8_t> item(record.begin(), record.begin() + size);
                    const int number = ItemNumber(item.data());
                    // Key 1 (the item number and the record type) allows duplicates, so
                    // an item the target holds is looked for before it could come twice.
                    std::array<char, 256> byNumber{};
                    std::memcpy(byNumber.data(), item.data() + 2, 2);
                    byNumber[2] = char(type);
                    std::vector<uint8_t> existing(kReadLength);
                    uint32_t existingLength = kReadLength;
                    int16_t inserted = to.Call(op::kGetEqual, existing.data(), existingLength, byNumber.data(), 1);
                    if (inserted == st::kOk) {
                        inserted = st::kDuplicateKey;
                    } else {
                        std::array<char, 256> itemKey{};
                        uint32_t written = size;
                        inserted = to.Call(op::kInsert, item.data(), written, itemKey.data(), 0);
                    }
                    if (inserted == st::kOk) {
                        if (type == kItem)
                            log(Caption(item.data()) + QStringLiteral(" OK"), TMark::Blue);
                    } else {
                        failed = true;
                        log(QStringLiteral("Btrieve írás hiba %1 (").arg(inserted) +
                                (type == kItem ? Caption(item.data()) + QStringLiteral(" %1 menüpont").arg(number)
                                               : QStringLiteral("%1 menüsúgó").arg(number)) +
                                QLatin1Char(')'),
                            TMark::Red);
                        if (type == kItem && inserted == st::kDuplicateKey)
                            log(QStringLiteral("Már létező menüpont: ") + Caption(existing.data()), TMark::Red);
                    }
                }
                length = kReadLength;
                status = from.Call(op::kGetNext, record.data(), length, key.data(), 0);
            }
            if (status != st::kEndOfFile) {
                failed = true;
                log(QStringLiteral("Btrieve olvasás hiba %1").arg(status), TMark::Red);
            }
            const int16_t ended = Transaction(op::kEndTransaction);
            if (ended != st::kOk) {
                failed = true;
                log(QStringLiteral("Btrieve hiba %1").arg(ended), TMark::Red);
            }
        }
    }
    if (failed)
        log(QStringLiteral("Menü frissítés közben hiba lépett fel!"), TMark::Red);
    else
        log(QStringLiteral("Menü frissítés kész") + source + QStringLiteral("->") + target, TMark::Green);
    log(QString(), TMark::None);
    return !failed;
}

} // namespace maintenance
