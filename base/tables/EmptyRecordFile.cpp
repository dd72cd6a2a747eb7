/*
 * Encodes the table's layout from the schema and hands it with the path to the engine's create
 * operation.
 */
#include "base/tables/EmptyRecordFile.h"

#include "base/records/TTopFile.h"
#include "engine/FileSpec.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

int CreateEmptyRecordFile(const char* table, const QString& path)
{
    std::vector<uint8_t> definition = engine::EncodeFileSpec(schema::FindTable(table)->fileSpec);
    QByteArray key = QFile::encodeName(path);
    key.append('\0');
    // A short path is grown to 255 bytes; a longer one keeps its length and ending zero.
    key.resize(std::max<qsizetype>(key.size(), 255));
    std::array<uint8_t, 128> block{};
    uint16_t length = static_cast<uint16_t>(definition.size());
    return BtrvCall(engine::op::kCreate, block.data(), definition.data(), length, key.data(), 0);
}
