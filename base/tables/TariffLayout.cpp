/*
 * Scans the tariff file for records short enough to be of the old layout, then rewrites them with
 * the text moved to its new place. The scan only gathers positions and bytes; the changes follow
 * in one transaction, where each record is read again by position, compared with the bytes
 * gathered and updated. A failure on the way returns 0 without a commit, so the next run finds the
 * same records again.
 */
#include "base/tables/TariffLayout.h"

#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/VAMTAR.h"

#include <QByteArray>
#include <QFile>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

constexpr int kOldTextAt = 15;
constexpr int kTextAt = offsetof(schema::VAMTAR_Record, vamszov);
constexpr int kLongest = 16555;

// The record in the layout of today: the fixed bytes, zeros up to 171, the
// text with its NUL, at least the table's record length.
QByteArray NewLayout(const QByteArray& old)
{
    // A 40-byte record with 24 characters of text (15 + 24 + NUL) becomes 15 + 156 zeros + 24 +
    // NUL = 196 bytes, or more where the table's record is longer.
    QByteArray text = old.mid(kOldTextAt);
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text.truncate(end);
    QByteArray record = old.left(kOldTextAt);
    record.append(QByteArray(kTextAt - kOldTextAt, '\0'));
    record.append(text);
    record.append('\0');
    if (record.size() < qsizetype(sizeof(schema::VAMTAR_Record)))
        record.append(QByteArray(sizeof(schema::VAMTAR_Record) - record.size(), '\0'));
    return record;
}

} // namespace

int MoveTariffDescriptions(const QString& programDir)
{
    if (!engine::RecordFileExists(QFile::encodeName(programDir + QStringLiteral("VAMTAR.BDT")).toStdString()))
        return 0;
    TTopFile tariffs(programDir, QStringLiteral("VAMTAR.BDT"), 0, nullptr);
    tariffs.ErrorMsg = false;
    std::vector<std::pair<int32_t, QByteArray>> old;
    QByteArray buffer(kLongest, '\0');
    uint8_t key[engine::kMaxKeyLength] = {};
    for (uint16_t op = engine::op::kStepFirst;; op = engine::op::kStepNext) {
        // DataLen goes in as the room in the buffer and comes back as the record's length, so it
        // is set again before each read.
        tariffs.DataLen = kLongest;
        if (!tariffs.btrv(op, buffer.data(), 0, key) || tariffs.Status != 0)
            break;
        // Length alone tells the layouts apart: a converted record has at least 172 bytes, so a
        // second run passes it over.
        if (tariffs.DataLen > kTextAt)
            continue;
        int32_t position = 0;
        tariffs.GetPosition(position);
        old.emplace_back(position, buffer.left(tariffs.DataLen));
    }
    if (old.empty())
        return 0;
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return 0;
    // Any record that cannot be rewritten rolls back those rewritten before it.
    for (const auto& [position, record] : old) {
        tariffs.DataLen = kLongest;
        // This read makes the record current for the update below; the comparison gives up the
        // whole run if the record changed after the scan.
        if (!tariffs.GetDirect(position, buffer.data(), 0, key) || buffer.left(tariffs.DataLen) != record)
            return 0;
        QByteArray converted = NewLayout(record);
        tariffs.DataLen = uint16_t(converted.size());
        if (!tariffs.btrv(engine::op::kUpdate, converted.data(), 0, key) || tariffs.Status != 0) {
            PrfStd().LogError(tariffs.StatusText(), QStringLiteral("MoveTariffDescriptions"));
            return 0;
        }
    }
    try {
        return transaction.Commit() ? int(old.size()) : 0;
    } catch (const Exception& error) {
        // Another workstation holds the file: the next start converts.
        PrfStd().LogError(error.Message(), QStringLiteral("MoveTariffDescriptions"));
        return 0;
    }
}
