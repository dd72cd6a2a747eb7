// The columns of the bill-of-materials item grid, as the workstation's TERM
// parameter file sets them in its section ANYAGNORMATETELEK (one line a
// column: field and number = caption ; decimals ; price kind), followed by
// the seven columns every grid has when the section did not set them. The
// widths are kept per user under "Norma." + field + number.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

struct TAnyagnormaTetel {
    QString Field;      // kod, varia, nev, norma, mee, term, ar, ertek, oszto, indexa, indexr
    int Number = 1;     // for "term" the characteristic number
    QString Caption;
    bool RightAligned = false;
    QChar ValueType = u's';
    int Width = 0;
    bool Editable = false;
    int Decimals = 0;
    int PriceKind = -1; // the valued total of a "term" column; -1 none
};

class TAnyagnormaTetelek {
public:
    // The section of the TERM parameter file of the company folder; no file
    // or no section gives the seven defaults.
    TAnyagnormaTetelek();
    // The columns of these section lines ("key=value").
    explicit TAnyagnormaTetelek(const QStringList& sectionLines);
    // Writes every column's width to the user's settings.
    ~TAnyagnormaTetelek();
    TAnyagnormaTetelek(const TAnyagnormaTetelek&) = delete;
    TAnyagnormaTetelek& operator=(const TAnyagnormaTetelek&) = delete;

    int Count() const { return int(columns_.size()); }
    // The column at the position; EBorvikaException when there is none.
    const TAnyagnormaTetel& GetItem(int position) const;
    // The position of the field's column of that number; -1 when absent.
    int IndexOf(const QString& field, int number = 1) const;
    // The highest number among the field's columns; -1 when none.
    int HighestNumber(const QString& field) const;
    void SetWidth(int position, int width);
    // Total rows under the items: the value total, and a second one when a
    // "term" column has a price kind.
    int TotalRows() const;

private:
    void Read(const QStringList& lines);
    void Add(const QString& field, int number, const QString& caption, int decimals, int priceKind);

    std::vector<TAnyagnormaTetel> columns_;
};
