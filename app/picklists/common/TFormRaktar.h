// The warehouses to pick one from. Warehouses are partner records with the
// warehouse bit in their kind byte. In collector mode the list holds the
// warehouses that partners are linked to instead; a collector warehouse
// shows the codes of its member warehouses.
#pragma once

#include "base/grids/TXListView.h"

#include <QByteArray>
#include <QDialog>

class TTopFile;
class TXButton;

class TFormRaktar : public QDialog {
    Q_OBJECT
public:
    static constexpr int CodeLength = 6;
    static constexpr int NameLength = 40;

    explicit TFormRaktar(QWidget* parent = nullptr);
    ~TFormRaktar() override;

    // The partner file the warehouses are read from (not owned).
    TTopFile* Ugyfel = nullptr;
    // Read at the first show, when the list is filled.
    bool Gyujto = false;
    bool Chosen = false;

    TXListView* lista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The selected warehouse's code, blank-padded to CodeLength; blanks when
    // none is selected.
    QByteArray SelectedCode() const;
    QString SelectedName() const;
    void Rendben();
    void Pardon();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();

    bool filled_ = false;
};
