// TITOK: the owner name of the year's voucher headers, voucher items,
// partners and articles. "&Titkosítás" sets the installation's owner name on
// them (access by owner name only), "Titkosítás &feloldás" clears it; the
// one that applies is enabled, found by opening the voucher headers under a
// name that is not the installation's.
#pragma once

#include <QDialog>
#include <QStringList>

class TBorvikaHeader;
class TBtnPardon;
class TXButton;

class TTitokForm : public QDialog {
    Q_OBJECT
public:
    explicit TTitokForm(QWidget* owner);

    TBorvikaHeader* Header;
    TXButton* BtnTitkositas;
    TXButton* BtnFeloldas;
    TBtnPardon* BtnPardon;

    // The four files of the business year, in the order they are handled.
    static QStringList GuardedFiles();
    // Enables the action that applies to the files as they are.
    void Probe();
    void BtnTitkositasClick();
    void BtnFeloldasClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetOwners(bool guard);
};

void RegisterTitokFunction();
