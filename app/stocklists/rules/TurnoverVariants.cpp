/*
 * Lists the movement-code variant files of a data folder and loads a chosen one, checked against
 * the movement table. Both functions open the files afresh on each call and keep nothing between
 * calls. The title line that ListTurnoverVariants reads is the one ReadTurnoverVariant skips.
 */
#include "app/stocklists/rules/TurnoverVariants.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace stocklists {

namespace {

constexpr int kTurnoverVariantsTitleLength = 80;

QByteArray TurnoverVariantsChomped(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

std::vector<TTurnoverVariant> ListTurnoverVariants(const QString& dataDir)
{
    std::vector<TTurnoverVariant> variants;
    const QDir folder(dataDir);
    // Taken in file name order, which the stable sort below keeps for variants with equal titles.
    for (const QString& name : folder.entryList({QStringLiteral("ELIS01??.PAR")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The cut is made on the raw bytes before decoding; code page 1250 has one byte per
        // character, so 80 bytes are 80 characters.
        variants.push_back({FromCp1250(TurnoverVariantsChomped(file.readLine()).left(kTurnoverVariantsTitleLength)), name});
    }
    std::stable_sort(variants.begin(), variants.end(), [](const TTurnoverVariant& a, const TTurnoverVariant& b) {
        return a.Title.localeAwareCompare(b.Title) < 0;
    });
    return variants;
}

bool ReadTurnoverVariant(const QString& path, TTopFile& movements, std::vector<TMovementEntry>& entries,
                         std::map<uint16_t, int>& signs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    entries.clear();
    signs.clear();
    file.readLine();  // the title
    while (!file.atEnd()) {
        const QByteArray line = TurnoverVariantsChomped(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const uint16_t code = uint16_t(line.toUInt());
        schema::MOZGAS_Record movement{};
        // The code's two bytes lead the buffer as they lie in memory, the rest stays zero.
        uint8_t key[255] = {};
        std::memcpy(key, &code, sizeof code);
        if (!movements.btrv(engine::op::kGetEqual, &movement, 0, key) || movement.ervenyes != 1
            || movement.keszlet == 0)
            continue;
        // Code 7 becomes "[0007] " and the name.
        entries.push_back({code, QStringLiteral("[%1] ").arg(code, 4, 10, QLatin1Char('0'))
                                     + FromCp1250(QByteArrayView(movement.nev, 40)).trimmed()});
        // Only the sign of keszlet is kept: -3 gives -1.
        signs[code] = movement.keszlet > 0 ? 1 : -1;
    }
    return true;
}

} // namespace stocklists
