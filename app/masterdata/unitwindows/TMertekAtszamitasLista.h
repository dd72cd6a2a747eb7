// "Képletek listája": every stored conversion of MENNYI with a formula, from
// which a formula is copied into the conversion dialog.
#pragma once

#include <QDialog>

class TTopFile;
class TXButton;
class TXListView;

class TMertekAtszamitasLista : public QDialog {
    Q_OBJECT
public:
    // mennyi: MENNYI of the data folder; nullptr opens it for the filling only.
    explicit TMertekAtszamitasLista(QWidget* owner, TTopFile* mennyi = nullptr);

    TXListView* lista = nullptr;
    TXButton* BtnRendben1 = nullptr;
    TXButton* BtnPardon1 = nullptr;
    bool Chosen = false;

    // The chosen row's formula (its second sub-item).
    QString ChosenFormula() const;

private:
    void Fill(TTopFile& mennyi);
};
