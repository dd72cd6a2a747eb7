#include "tools/maintenance/LayoutUpgrade.h"

#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tools/maintenance/RecordFileCheck.h"
#include "tools/maintenance/RecordRewrite.h"

#include <array>
#include <cstring>

namespace maintenance {
namespace {

constexpr size_t kNewLength = 178;

// The record length of a file's definition; 0 when it cannot be read.
int RecordLengthOf(const QString& path) {
    std::array<uint8_t, engine::kPosBlockSize> block{};
    std::array<char, 256> key{};
    const std::string name = NativePath(path);
    std::strncpy(key.data(), name.c_str(), key.size() - 1);
    uint32_t length = 0;
    if (BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, engine::openmode::kReadOnly) != 0)
        return 0;
    std::vector<uint8_t> buffer(16384);
    length = uint32_t(buffer.size());
    const int16_t status = BTRCALL(engine::op::kStat, block.data(), buffer.data(), &length, key.data(), 255, 0);
    length = 0;
    BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    return status == 0 ? buffer[0] | buffer[1] << 8 : 0;
}

} // namespace

bool UpgradeAssetRecord(std::vector<uint8_t>& record, size_t oldLength, bool widenLast) {
    if (record.size() != oldLength)
        return false;
    std::vector<uint8_t> out(kNewLength, 0);
    const uint32_t first = uint32_t(record[0] | record[1] << 8);  // unsigned: 65535 stays 65535
    std::memcpy(out.data(), &first, 4);
    std::memcpy(out.data() + 4, record.data() + 2, 82);  // old bytes 2-83 at 4-85
    if (widenLast) {
        const uint32_t last = uint32_t(record[84] | record[85] << 8);
        std::memcpy(out.data() + 86, &last, 4);
    }
    record.swap(out);
    return true;
}

TLayoutUpgrade::TLayoutUpgrade(QString root, TLog log, std::function<void(const QString&)> held)
    : root_(std::move(root)), log_(std::move(log)), held_(std::move(held)) {}

void TLayoutUpgrade::UpgradeCompany(const QString& companyFolder) {
    if (!engine::RecordFileExists(NativePath(companyFolder + QStringLiteral("/BIZADO.BDT"))))
        return;
    UpgradeFile(companyFolder, QStringLiteral("BIZALL"), 84, false);
    UpgradeFile(companyFolder, QStringLiteral("BIZADO"), 86, true);
}

void TLayoutUpgrade::UpgradeFile(const QString& folder, const QString& name, size_t oldLength, bool widenLast) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".BDT");
    const QString backup = folder + QLatin1Char('/') + name + QStringLiteral(".~18");
    const QString templatePath = root_ + QStringLiteral("Null/") + name + QStringLiteral(".BDT");
    if (engine::RecordFileExists(NativePath(path)) && RecordLengthOf(path) == int(kNewLength)) {
        log_(path + QStringLiteral(" már frissítve"), TMark::Green);
        log_(QString(), TMark::None);
        return;
    }
    if (engine::RecordFileExists(NativePath(backup)) || !engine::RecordFileExists(NativePath(path))) {
        log_(QStringLiteral("Hiba az átnevezéskor: ") + path + QStringLiteral(" ->") + backup, TMark::Red);
        log_(QString(), TMark::None);
        return;
    }
    log_(backup + QStringLiteral(" -> ") + path, TMark::Blue);
    const TRecordMap map = [=](std::vector<uint8_t>& record) { return UpgradeAssetRecord(record, oldLength, widenLast); };
    auto progress = [this](long done) { log_(QStringLiteral("%1 rekord módosítva").arg(done), TMark::Blue); };
    const TRewriteResult result =
        RewriteRecordFile(NativePath(path), NativePath(templatePath), map, progress, NativePath(backup));
    if (result.step == TRewriteResult::Step::Open && result.status == engine::status::kFileLocked) {
        held_(path);
        log_(QString(), TMark::None);
        return;
    }
    QString count = QStringLiteral("%1 rekord módosítva").arg(result.copied);
    if (result.failed > 0)
        count += QStringLiteral("  %1 hibás").arg(result.failed);
    log_(count, result.failed > 0 ? TMark::Red : TMark::Blue);
    if (result.Ok())
        log_(QStringLiteral("Kész"), TMark::Green);
    else
        log_(path + QStringLiteral(" - Btrieve hiba %1, az állomány változatlan. HIBA!!!").arg(result.status), TMark::Red);
    log_(QString(), TMark::None);
}

} // namespace maintenance
