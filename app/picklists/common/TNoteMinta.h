// The note-page samples: the lines of a text file the caller names, one to
// pick; the dialog's result tells whether one was taken.
#pragma once

#include "base/grids/TXListView.h"

#include <QDialog>

class TXButton;

class TNoteMinta : public QDialog {
    Q_OBJECT
public:
    explicit TNoteMinta(QWidget* parent = nullptr);

    // Set before showing.
    QString FileName;
    TXListView* lista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    QString SelectedLine() const;

protected:
    void showEvent(QShowEvent* event) override;
};
