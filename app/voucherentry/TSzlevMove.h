// "Szállítások tételeinek megbontása": the single rows of one partner's
// open delivery notes of a warehouse, with the quantity of each to hand over
// to another partner ("Átadott") and what stays ("Maradvány"). Only reads:
// the rearrangement of the header window writes.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TTopFile;
class TUgyfelSegedLista;
class TXButton;

class TSzlevMove : public QDialog {
    Q_OBJECT
public:
    enum { cBizonylat, cCikk, cNeve, cAtadott, cMaradvany, cColumns };

    explicit TSzlevMove(QWidget* owner);
    ~TSzlevMove() override;

    // Set by the caller before the dialog is shown.
    QByteArray PartnerCode = QByteArray(6, ' ');
    uint8_t VoucherType = 12;
    QByteArray WarehouseCode = QByteArray(6, ' ');
    TTopFile* Bizfej = nullptr;
    TTopFile* Biztet = nullptr;
    TTopFile* Ctorzs = nullptr;
    TTopFile* Ugyfel = nullptr;
    // Which partners "&Lista" offers (the header window's partner filter).
    std::function<bool(uint8_t kind, const schema::UGYFEL_Record& partner)> PartnerFilter;

    QLineEdit* UgyfelIO = nullptr;  // "Partner"
    QLabel* UgyfelNev = nullptr;
    QTreeWidget* Szlev = nullptr;   // "Bizonylat", "Cikk", "Neve", "Átadott", "Maradvány"
    TXButton* BtnLista = nullptr;
    TXButton* BtnMeny = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    // The receiving partner, once its code was accepted.
    schema::UGYFEL_Record Partner{};

    // A row to hand over: the note's key (type, number, date), the row's
    // number, the quantity and the list row's caption.
    struct TMove {
        std::array<uint8_t, 12> Note{};
        int Row = 0;
        double Quantity = 0;
        QString Caption;
    };
    // The list rows with a quantity to hand over above 0, in list order.
    std::vector<TMove> Moves() const;
    // "&Mennyiség": asks the quantity to hand over of the row.
    void EditQuantity(QTreeWidgetItem* row);
    // The typed partner code checked as the field is left; false when it
    // was emptied.
    bool UgyfelIOExit();
    void Load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunPartnerList();
    void ShowPartner(const schema::UGYFEL_Record& partner);
    void ClearPartner();
    void Accept();
    std::unique_ptr<TUgyfelSegedLista> partnerList_;
    bool loaded_ = false;
};
