// The booking remarks of the company's "fkvmegj.ini", one a line, to pick
// one from. Chosen tells the caller that "Rendben" took a line.
#pragma once

#include "base/grids/TXListView.h"

#include <QDialog>

class TXButton;

class TFkvMegjLis : public QDialog {
    Q_OBJECT
public:
    explicit TFkvMegjLis(QWidget* parent = nullptr);

    TXListView* lista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    QPushButton* BtnRendezes = nullptr;
    bool Chosen = false;

    // The selected remark; empty when none is selected.
    QString SelectedLine() const;
    void Rendben();
    void Rendezes();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void ReadRemarks();
    void SavePlacement();
};

// A remark line as stored: one enclosing quote each side dropped, trimmed,
// from the records' code page.
QString RemarkFromLine(const QByteArray& line);
