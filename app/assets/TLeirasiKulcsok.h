// The depreciation-key window of the asset card: a borderless grid of the
// calendar years and their keys. Only the key column is edited, and only
// while the card edits; "&Uj sor" adds the next year.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QAction;
class QTableWidget;

namespace assets {

class TLeirasiKulcsok : public QWidget {
    Q_OBJECT
public:
    explicit TLeirasiKulcsok(QWidget* owner);

    QTableWidget* lista;
    QAction* Ujsor;
    // The card edits: the key cells can be chosen and typed.
    void SetEditing(bool editing);
    bool Editing() const { return editing_; }
    // Rows 1.. of the grid: the year and the key text.
    void SetRows(const QList<QPair<int, QString>>& rows);
    void UjsorClick();

private:
    void AddRow(int year, const QString& key);

    bool editing_ = false;
};

} // namespace assets
