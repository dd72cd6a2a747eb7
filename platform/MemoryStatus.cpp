/*
 * Reads total and available memory from the kernel and formats them for display.
 */
#include "platform/MemoryStatus.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLocale>

std::pair<qint64, int> MemoryStatus()
{
    // From the kernel's table.
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0};
    qint64 total = 0;
    qint64 available = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Collapses the padding, so the number is always the second part.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "MemTotal:")
            total = parts[1].toLongLong();
        else if (parts[0] == "MemAvailable:")
            available = parts[1].toLongLong();
    }
    // With 16000000 total and 4000000 available the free share is 25 and the load 75. An unknown
    // total gives 0 instead of a division by zero.
    const int load = total > 0 ? static_cast<int>(100 - available * 100 / total) : 0;
    return {total, load};
}

QString MemoryText(qint64 totalKb, int loadPercent)
{
    // A fixed locale keeps the grouping independent of the user's settings.
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    return hungarian.toString(totalKb) + QStringLiteral(" KB / ") + QStringLiteral("%1 %").arg(loadPercent);
}
