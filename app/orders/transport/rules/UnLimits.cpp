/*
 * Keeps the quantity limits as text in an ini file and answers whether a net weight exceeds one.
 * Editing works on rows of raw text, while the summary gets the same rows turned into numbers in a
 * map. Saving starts from the file's present content, so only what it rewrites changes. Saving,
 * loading the map and querying it all build their key through one helper, which is what makes a
 * stored limit findable again.
 */
#include "app/orders/transport/rules/UnLimits.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/helpers/FileHelpers.h"
#include "base/ll/TllIni.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace transport {

namespace {

const QString kLimits = QStringLiteral("Hatar");
const QString kMultipliers = QStringLiteral("Szorzo");
const QString kFile = QStringLiteral("unmenny.ini");

TllIni Open(const QString& fileName)
{
    TllIni ini;
    // A missing file leaves the ini empty, which lets the first save create it.
    if (QFileInfo(fileName).isFile())
        ini.Open(fileName);
    return ini;
}

QString KeyOf(const QString& unNumber, const QString& packingGroup)
{
    // Both parts are trimmed, so " 1203" and "II " give "1203;II". A key built any other way would
    // miss the stored entry.
    return unNumber.trimmed() + u';' + packingGroup.trimmed();
}

} // namespace

QString UnLimitsFileName()
{
    QString folder;
    LocateDataOrProgramFile(kFile, folder);
    return FindFileNoCase(folder, kFile);
}

std::vector<TUnLimitRow> LoadUnLimitRows(const QString& fileName)
{
    std::vector<TUnLimitRow> rows;
    const TllIni ini = Open(fileName);
    QStringList lines;
    ini.ReadSection(kLimits, lines);
    for (const QString& line : lines) {
        const QString key = TllIni::GetKeyPart(line);
        if (key.isEmpty())
            continue;  // a comment
        const qsizetype semicolon = key.indexOf(u';');
        TUnLimitRow row;
        row.UnNumber = semicolon < 0 ? QString() : key.left(semicolon);
        row.PackingGroup = semicolon < 0 ? key : key.mid(semicolon + 1);
        row.Limit = TllIni::GetValuePart(line);
        row.Multiplier = ini.ReadString(kMultipliers, key, QStringLiteral("0"));
        rows.push_back(row);
    }
    return rows;
}

void SaveUnLimitRows(const QString& fileName, const std::vector<TUnLimitRow>& rows)
{
    TllIni ini = Open(fileName);
    ini.EraseSection(kLimits);
    for (const TUnLimitRow& row : rows) {
        // A row blank in both parts would be stored under the bare key ";".
        if (row.UnNumber.trimmed().isEmpty() && row.PackingGroup.trimmed().isEmpty())
            continue;
        const QString key = KeyOf(row.UnNumber, row.PackingGroup);
        ini.WriteString(kLimits, key, row.Limit);
        ini.WriteString(kMultipliers, key, row.Multiplier);
    }
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    ini.SaveToStream(text);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data()) != text.data().size() || !file.commit())
        throw EBorvikaIOException(QStringLiteral("A \"%1\" fájl nem írható!").arg(fileName));
}

TUnLimits LoadUnLimits(const QString& fileName)
{
    TUnLimits limits;
    // Rows whose keys become equal after trimming collapse into one entry, and the last one in
    // file order wins.
    for (const TUnLimitRow& row : LoadUnLimitRows(fileName))
        limits.insert(KeyOf(row.UnNumber, row.PackingGroup),
                      TUnLimit{TPrfStdNumbers::StrToNum(row.Limit), TPrfStdNumbers::ValInt(row.Multiplier)});
    return limits;
}

bool IsOverLimit(const TUnLimits& limits, const QString& unNumber, const QString& packingGroup, double net)
{
    const auto limit = limits.constFind(KeyOf(unNumber, packingGroup));
    // A group without an entry is never over. With multiplier 3 and limit 1000, a net of 400 gives
    // 1200 and is over; a product of exactly 1000 is not.
    return limit != limits.constEnd() && limit->Multiplier * net > limit->Limit;
}

} // namespace transport
