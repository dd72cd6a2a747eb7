// The currency pick list: one row per currency number of DEVIZA, with
// today's buying and selling rate and the quoting bank. The caller sets the
// rate and bank files, shows it modally and, when Chosen is set, reads the
// chosen row's ISO code and currency number. The rows are read at the first
// showing only.
#pragma once

#include <QDialog>

class QTreeWidget;
class TTopFile;
class TXButton;

// The currency number (3 bytes) attached to a currency entry field.
struct TDevData {
    char Number[3] = {0, 0, 0};
};

class TDevListaForm : public QDialog {
    Q_OBJECT
public:
    explicit TDevListaForm(QWidget* owner);

    // Not owned; set before the first show.
    TTopFile* Deviza = nullptr;
    TTopFile* Bankxx = nullptr;

    QTreeWidget* Lista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    // Set by "&Rendben" when a row was chosen.
    bool Chosen = false;

    // The chosen row.
    QString ChosenIso() const;
    TDevData ChosenData() const;
    QString ChosenBankName() const;

    void BtnRendben1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    bool filled_ = false;
};
