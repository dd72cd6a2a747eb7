#include "app/records/term/ProductionLines.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/settings/TTermRec.h"
#include "engine/btrcall.h"
#include "schema/records/GYSTET.h"
#include "schema/records/KAPACITA.h"

#include <QStringList>

#include <cmath>
#include <cstring>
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
    const int32_t first[2] = {line, 1};
    std::memcpy(key, first, sizeof first);
    for (bool on = gystet.btrv(op::kGetEqual, &step, 0, key); on && step.azon == line;
         on = gystet.btrv(op::kGetNext, &step, 0, key))
        steps.push_back(step);
    return steps;
}

int MachineMinutes(TTopFile& kapacita, const schema::GYSTET_Record& step)
{
    schema::KAPACITA_Record capacity{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, step.gep, 8);
    std::memcpy(key + 8, step.termek, 8);
    if (!kapacita.btrv(op::kGetEqual, &capacity, 0, key) || !(capacity.kapacitas > 0))
        throw EBorvikaException(QStringLiteral("Hiányzik a gép kapacitása: %1 / %2")
                                    .arg(FromCp1250(QByteArrayView(step.gep, 8)).trimmed(),
                                         FromCp1250(QByteArrayView(step.termek, 8)).trimmed()));
    // The default rounding mode rounds halves to even.
    return int(std::nearbyint(TermRec().ShiftMinutes() / capacity.kapacitas));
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
        const int minutes = step.algys != 0 ? LineMinutes(gystet, kapacita, step.algys, path) : MachineMinutes(kapacita, step);
        longest = std::max(longest, step.keslelt + minutes);
    }
    path.removeLast();
    return longest;
}

} // namespace

int LongestStepTime(TTopFile& gystet, TTopFile& kapacita, int32_t line)
{
    const TWaitCursor wait;
    QList<int32_t> path;
    return LineMinutes(gystet, kapacita, line, path);
}
