/*
 * Computes production line durations by walking a line's steps and, recursively, the lines those
 * steps run. Steps overlap, so a line lasts until its latest step ends, not for the sum of its
 * steps. LineMinutes collects the steps first, then asks MachineStepMinutes or itself for each
 * duration, with the path of open lines guarding against a loop.
 */
#include "app/records/term/ProductionLines.h"

#include "base/core/Exceptions.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/settings/TTermRec.h"
#include "engine/btrcall.h"
#include "schema/records/GYSFEJ.h"
#include "schema/records/GYSTET.h"
#include "schema/records/KAPACITA.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

namespace op = engine::op;

// The steps of the line, read whole before any sub-line is, so that the
// walk of one line never depends on where a sub-line left the file.
std::vector<schema::GYSTET_Record> LineSteps(TTopFile& gystet, int32_t line)
{
    std::vector<schema::GYSTET_Record> steps;
    schema::GYSTET_Record step{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the line and step number 1; reading on from there stops at the first record of
    // another line.
    const int32_t first[2] = {line, 1};
    std::memcpy(key, first, sizeof first);
    for (bool on = gystet.btrv(op::kGetEqual, &step, 0, key); on && step.azon == line;
         on = gystet.btrv(op::kGetNext, &step, 0, key))
        steps.push_back(step);
    return steps;
}

int ClampedMinutes(double minutes)
{
    // Clamping comes before the cast, because converting a double outside the range of int is
    // undefined; a negative duration becomes 0.
    return int(std::clamp(minutes, 0.0, double(std::numeric_limits<int>::max())));
}

int LineMinutes(TTopFile& gystet, TTopFile& kapacita, int32_t line, QList<int32_t>& path)
{
    if (path.contains(line)) {
        QString met;
        for (const int32_t id : path.mid(path.indexOf(line)))
            met += QString::number(id) + u';';
        throw EBorvikaException(QStringLiteral("Körkörös hivatkozás: %1").arg(met + QString::number(line) + u';'));
    }
    path.append(line);
    int longest = 0;
    for (const schema::GYSTET_Record& step : LineSteps(gystet, line)) {
        const int minutes = step.algys != 0 ? LineMinutes(gystet, kapacita, step.algys, path)
                                            : MachineStepMinutes(kapacita, step.gep, step.termek);
        // Delay 0 with 30 minutes and delay 20 with 25 minutes give 45. The sum is formed in 64
        // bits so that it cannot overflow before it is clamped.
        longest = std::max(longest, ClampedMinutes(qint64(step.keslelt) + minutes));
    }
    path.removeLast();
    return longest;
}

} // namespace

int MachineStepMinutes(TTopFile& kapacita, const char* machine, const char* product)
{
    schema::KAPACITA_Record capacity{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, machine, 8);
    std::memcpy(key + 8, product, 8);
    // Written as not greater than 0, the test turns away negative capacities and a NaN too,
    // keeping them out of the division. A shift of 480 minutes at capacity 192 gives 2.5, rounded
    // to 2.
    if (!kapacita.btrv(op::kGetEqual, &capacity, 0, key) || !(capacity.kapacitas > 0))
        return 0;
    // The default rounding mode rounds halves to even; a tiny capacity
    // stops at the largest number of minutes.
    return ClampedMinutes(std::nearbyint(TermRec().ShiftMinutes() / capacity.kapacitas));
}

int LongestStepTime(TTopFile& gystet, TTopFile& kapacita, int32_t line)
{
    const TWaitCursor wait;
    QList<int32_t> path;
    return LineMinutes(gystet, kapacita, line, path);
}

int DefaultDelay(TTopFile& gystet, TTopFile& kapacita, int32_t line)
{
    const int minutes = LongestStepTime(gystet, kapacita, line);
    return minutes > 0 ? minutes + 1 : 0;
}

int32_t NewLineId(TTopFile& gysfej)
{
    schema::GYSFEJ_Record last{};
    uint8_t key[engine::kMaxKeyLength] = {};
    return gysfej.btrv(op::kGetLast, &last, 0, key) ? last.azon + 1 : 1;
}
