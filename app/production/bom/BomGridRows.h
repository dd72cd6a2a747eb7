// The cells of the bill-of-materials item grid, without the grid: the rows
// of a stored bill of materials with its total rows, the defaults of a new
// row, the checks of an edited cell and the rows as the save takes them.
// Every row holds one text per column of the column list.
#pragma once

#include "app/production/bom/BomStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TAnyagnormaTetelek;
class TTerm;
class TTopMan;

namespace bom {

class TBomGridRows {
public:
    // priceKind: 0 "Bázis ár", 1..8 the special prices.
    TBomGridRows(TTopMan& man, TTerm& term, const TAnyagnormaTetelek& columns, int priceKind);

    // The item rows of the bill of materials of the key (one new row when
    // it is missing or has no readable items) followed by the total rows;
    // itemRows tells how many item rows there are. A missing article raises
    // "Nem található cikk (%s)".
    std::vector<QStringList> Rows(const QByteArray& key, int& itemRows);
    // The rows of another bill of materials' items, without total rows (the
    // paste).
    std::vector<QStringList> ItemRows(const QByteArray& key);
    QStringList NewRow();
    // The check of a cell the user has left: a code resets the row, a
    // variant names it, norm and price give the value, a divisor at least 1.
    void CellEdited(QStringList& row, int column);
    // The rows as the save takes them.
    std::vector<TBomRow> SaveRows(const std::vector<QStringList>& rows);

private:
    QString Fixed(double value, int decimals) const;
    QString ContainerName(int number) const;
    int ContainerNumber(const QString& name) const;
    // The row price of the article at the chosen kind.
    double RowPrice(const char* article);
    double Number(const QString& text) const;
    void Set(QStringList& row, const QString& field, const QString& text) const;
    void SetNumber(QStringList& row, const QString& field, double value) const;
    QString Get(const QStringList& row, const QString& field) const;

    TTopMan& man_;
    TTerm& term_;
    const TAnyagnormaTetelek& columns_;
    int priceKind_;
    std::vector<std::pair<int, QString>> containers_;
};

} // namespace bom
