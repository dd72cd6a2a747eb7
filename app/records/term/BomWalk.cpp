/*
 * Reads bills of materials by exact 9-byte key and walks them in two ways. Sum recurses and lets
 * the caller's function value each line once its sub-assembly is summed, raising on a cycle.
 * Contains searches with its own stack and a set of keys seen, so a cycle merely ends a branch.
 * Both get their lines from Lines and share the two file objects, whose position and DataLen
 * change with each read.
 */
#include "app/records/term/BomWalk.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>
#include <set>

namespace {

template <typename Record>
bool ReadEqual(TTopFile* file, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, 0, buffer);
}

} // namespace

QByteArray BomKey(const char* code, uint8_t variant)
{
    // Takes exactly eight bytes, so the code needs no terminator but must be blank-padded to its
    // full width.
    QByteArray key(code, 8);
    key.append(char(variant));
    return key;
}

QByteArray BomKey(const schema::STRFEJ_Record& header) { return BomKey(header.kod, header.varia); }

QString SelfContainmentMessage(const QByteArray& key)
{
    return Tr(QStringLiteral("rsStrukturaKor=A termékszerkezet önmagát tartalmazza")) + QStringLiteral(": ")
           + FromCp1250(key.left(8)).trimmed();
}

bool VariantTaken(TTopFile* headers, const QByteArray& code, int variant)
{
    // Checked before the cast to one byte, where 256 would become variant 0.
    if (variant < 1 || variant > 255)
        return false;
    schema::STRFEJ_Record header;
    const QByteArray key = BomKey(code.leftJustified(8, ' ', true).constData(), uint8_t(variant));
    return ReadEqual(headers, key.constData(), 9, header);
}

int LowestFreeVariant(TTopFile* headers, const QByteArray& code)
{
    for (int variant = 1; variant <= 255; ++variant)
        if (!VariantTaken(headers, code, variant))
            return variant;
    return 0;
}

TBomWalk::TBomWalk(TTopFile* headers, TTopFile* lines) : headers_(headers), lines_(lines) {}

bool TBomWalk::ReadHeader(const QByteArray& key, schema::STRFEJ_Record& header) const
{
    return key.size() == 9 && ReadEqual(headers_, key.constData(), 9, header);
}

std::vector<schema::STRTET_Record> TBomWalk::Lines(const schema::STRFEJ_Record& header) const
{
    std::vector<schema::STRTET_Record> result;
    uint8_t lineKey[10];
    // Copies nine bytes starting at kod, so varia must directly follow the 8-byte code in the
    // record; the line number becomes the tenth byte.
    std::memcpy(lineKey, header.kod, 9);
    for (int n = 1; n <= header.db; ++n) {
        lineKey[9] = uint8_t(n);
        schema::STRTET_Record line;
        if (ReadEqual(lines_, lineKey, 10, line))
            result.push_back(line);
    }
    return result;
}

bool TBomWalk::SubAssembly(const schema::STRTET_Record& line, schema::STRFEJ_Record& sub) const
{
    return line.varia != 0 && ReadHeader(BomKey(line.kod, line.varia), sub);
}

double TBomWalk::Sum(const schema::STRFEJ_Record& header, const TLineValue& lineValue)
{
    QList<QByteArray> path;
    return Sum(header, lineValue, path);
}

double TBomWalk::Sum(const schema::STRFEJ_Record& header, const TLineValue& lineValue, QList<QByteArray>& path)
{
    const QByteArray key = BomKey(header);
    if (path.contains(key))
        throw EBorvikaException(SelfContainmentMessage(key));
    // Holds the way down, not everything visited: a sub-assembly used by two lines is summed
    // twice, while one met below itself raises.
    path.append(key);
    double total = 0;
    for (const auto& line : Lines(header)) {
        schema::STRFEJ_Record sub;
        if (SubAssembly(line, sub)) {
            const double subValue = Sum(sub, lineValue, path);
            // The pointer is to a local value, so lineValue must not keep it after the call.
            total += lineValue(line, &subValue);
        } else {
            total += lineValue(line, nullptr);
        }
    }
    path.removeLast();
    return total;
}

bool TBomWalk::Contains(const QByteArray& outer, const QByteArray& inner) const
{
    std::set<QByteArray> seen;
    std::vector<QByteArray> pending{outer};
    while (!pending.empty()) {
        const QByteArray key = pending.back();
        pending.pop_back();
        // Compared before the header is read, so equal keys answer true even when no such bill of
        // materials is stored.
        if (key == inner)
            return true;
        schema::STRFEJ_Record header;
        // A key enters the set before its header is read; meeting it again costs no read and adds
        // no lines, which is what ends a cycle.
        if (!seen.insert(key).second || !ReadHeader(key, header))
            continue;
        for (const auto& line : Lines(header))
            if (line.varia != 0)
                pending.push_back(BomKey(line.kod, line.varia));
    }
    return false;
}
