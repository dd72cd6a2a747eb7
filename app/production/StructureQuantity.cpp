/*
 * Totals a bill of materials by recursion: it reads a structure's header, then its numbered lines,
 * and a line with a variant calls the same function for that sub-structure. The shared path set
 * holds the structures still open, which is what ends a loop.
 */
#include "app/production/StructureQuantity.h"

#include "app/vouchers/RecordOps.h"
#include "base/tables/TTopMan.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"

#include <cstring>
#include <set>

namespace {

// The structures on the way down to the one being totalled.
using TStructurePath = std::set<QByteArray>;

QByteArray StructureKey(const char* code, uint8_t variant)
{
    QByteArray key(code, 8);
    key.append(char(variant));
    return key;
}

double StructureTotal(TTopMan& man, const QByteArray& key, TStructurePath& path)
{
    schema::STRFEJ_Record header{};
    if (path.count(key) || !vouchers::ops::ReadEqual(man.Strfej(), 0, key.constData(), 9, header))
        return 0;
    path.insert(key);
    double total = 0;
    for (int n = 1; n <= header.db; ++n) {
        uint8_t lineKey[10];
        std::memcpy(lineKey, key.constData(), 9);
        lineKey[9] = uint8_t(n);
        schema::STRTET_Record line{};
        if (!vouchers::ops::ReadEqual(man.Strtet(), 0, lineKey, 10, line))
            continue;
        // A line with term1 2 and a sub-structure totalling 3 adds 6; with varia 0 it adds 2.
        const double unit = line.varia != 0 ? StructureTotal(man, StructureKey(line.kod, line.varia), path) : 1;
        total += line.term1 * unit;
    }
    // Taken out again so that a sibling branch can count the same sub-assembly; left in, its
    // second use would add 0.
    path.erase(key);
    return total;
}

} // namespace

double ArticleStructureQuantity(TTopMan& man, const QByteArray& articleCode, int variant)
{
    // The variant is one byte of the key, so 256 would turn into 0.
    if (variant < 0 || variant > 255)
        return 0;
    TStructurePath path;
    return StructureTotal(man, StructureKey(vouchers::ops::FixedCode(articleCode, 8).constData(), uint8_t(variant)),
                          path);
}
