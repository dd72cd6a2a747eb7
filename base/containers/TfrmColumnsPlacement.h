// "Oszlopok": the check list of a list's columns in display order; the
// definitions live here, one item each.
#pragma once

#include "base/containers/TColumnsPlacement.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class TXButton;

class TfrmColumnsPlacement : public QDialog {
    Q_OBJECT
public:
    explicit TfrmColumnsPlacement(QWidget* parent = nullptr);
    ~TfrmColumnsPlacement() override;

    QListWidget* clbOszlopok;
    TXButton* btnElore;
    TXButton* btnHatra;
    TXButton* btnRendben;

    void Append(const TColumnDefinition& definition);
    TColumnDefinition Definition(int index) const;
    void SetDefinition(int index, const TColumnDefinition& definition);
    int Count() const;
    void Clear();
    // Moves the selected item one place (nothing at the ends) and keeps it selected.
    void MoveSelected(int delta);
    // A click on an item's box: an always-visible item stays greyed.
    void ItemChecked(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
