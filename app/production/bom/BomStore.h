// The writes of the bills of materials: the save of a header with its item
// rows and characteristic values, the delete of an unused one and the
// divisor mend of old data. Each runs in one transaction and writes nothing
// when it is refused or fails.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class TTopFile;

namespace bom {

struct TBomFiles {
    TTopFile* Headers = nullptr;  // STRFEJ
    TTopFile* Lines = nullptr;    // STRTET
    TTopFile* Values = nullptr;   // STRTER
};

// One item row as the grid holds it; a row with a blank code is no item.
struct TBomRow {
    QByteArray Code;
    int Variant = 0;
    double Norma = 0;
    double Price = 0;
    int IssueContainer = 0;
    int Divisor = 1;
    int OrderContainer = 0;
    // Characteristic number -> value, for the characteristics the grid shows.
    std::map<int, double> Characteristics;
};

// The values a header gets when the save creates it.
struct TNewHeader {
    QString Name;
    int Kind = 0;
};

// Saves the rows as the items of the bill of materials of the key (article
// code and variant, 9 bytes): the header updated (its own stored name, with
// the user and today) or created from newHeader, the old lines replaced by
// the non-blank rows numbered 1.., the characteristic values of the new
// line numbers written. Raises EBorvikaException and writes nothing when the
// rows do not fit the records (naming the row), when they would make the
// bill of materials contain itself, when the transaction cannot begin or a
// write fails.
void SaveBom(const TBomFiles& files, const QByteArray& key, const TNewHeader& newHeader,
             const std::vector<TBomRow>& rows);

// Sets the kind and name of the stored header of the key; its own lines,
// user and date stay. Raises EBorvikaException when the write fails.
void UpdateBomHeader(const TBomFiles& files, const QByteArray& key, const QString& name, int kind);

// Deletes the header of the key and its lines in one transaction; the
// characteristic values stay. Raises EBorvikaException with "A törlendő
// tétel a(z) "%s" anyagnormában is beépült!" when another bill of materials
// uses it, or with the failure, and then deletes nothing.
void DeleteBom(const TBomFiles& files, const QByteArray& key);

// Sets every divisor 0 of the year's items to 1.
void MendDivisors(TTopFile* lines);

} // namespace bom
