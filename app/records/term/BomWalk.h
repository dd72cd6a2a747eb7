// The one walk of a bill of materials: its lines 1..db read by key 0 (a
// missing line skipped), the sub-assembly a line names, and the way down
// through sub-assemblies, which refuses a bill of materials met again on it.
// Every reader and total of the bills of materials walks through it, so
// every walk ends, over old data too.
#pragma once

#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopFile;

// The 9-byte key of a bill of materials: article code (8) and variant.
QByteArray BomKey(const char* code, std::uint8_t variant);
QByteArray BomKey(const schema::STRFEJ_Record& header);

// "A termékszerkezet önmagát tartalmazza: <kód>" for the article code of
// the key.
QString SelfContainmentMessage(const QByteArray& key);

// True when the article (8-character code) has a bill of materials of the
// variant.
bool VariantTaken(TTopFile* headers, const QByteArray& code, int variant);
// The lowest variant 1..255 the article has not taken; 0 when all are.
int LowestFreeVariant(TTopFile* headers, const QByteArray& code);

class TBomWalk {
public:
    TBomWalk(TTopFile* headers, TTopFile* lines);

    // The header of the key; false when there is none.
    bool ReadHeader(const QByteArray& key, schema::STRFEJ_Record& header) const;
    // The existing lines 1..db of the header, in line order.
    std::vector<schema::STRTET_Record> Lines(const schema::STRFEJ_Record& header) const;
    // The bill of materials a sub-assembly line names; false for a plain
    // line or when its header is missing.
    bool SubAssembly(const schema::STRTET_Record& line, schema::STRFEJ_Record& sub) const;

    // The sum over the lines of the header of lineValue(line, sub), sub
    // being the value of the line's sub-assembly by the same rule (null for
    // a plain line or a missing header). A bill of materials met again on
    // the way down raises EBorvikaException with SelfContainmentMessage.
    using TLineValue = std::function<double(const schema::STRTET_Record& line, const double* sub)>;
    double Sum(const schema::STRFEJ_Record& header, const TLineValue& lineValue);

    // True when the bill of materials of the key outer is inner or holds it,
    // directly or through sub-assemblies. Ends over old data that already
    // holds a cycle.
    bool Contains(const QByteArray& outer, const QByteArray& inner) const;

private:
    double Sum(const schema::STRFEJ_Record& header, const TLineValue& lineValue, QList<QByteArray>& path);

    TTopFile* headers_;
    TTopFile* lines_;
};
