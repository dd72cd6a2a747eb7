// "Átutalási megbízások" (FKV28): the supplier invoices still open for
// transfer, the amounts to pay, and the run that writes them into one file
// in the chosen bank's format and marks the vouchers paid in full.
#pragma once

#include "app/banking/transferfiles/TransferOrder.h"
#include "app/banking/transfers/rules/OtherTransfers.h"
#include "app/banking/transfers/rules/TransferParties.h"
#include "app/vouchers/VoucherImage.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TRadioGroup;
class TSuperIO;
class TXGrid;
class TTopMan;

namespace transfers {

class TUtal : public QDialog {
    Q_OBJECT
public:
    explicit TUtal(QWidget* owner);
    ~TUtal() override;

    QTabWidget* Tabs = nullptr;
    // "Utalási paraméterek"
    TSuperIO* DatTol = nullptr;
    TSuperIO* DatIg = nullptr;
    TRadioGroup* DateKind = nullptr;   // "Könyvelés", "Bizonylat", "Teljesítés", "Fizetés"
    TRadioGroup* UtalTipus = nullptr;  // "Szállító számlák" ... "Vevő számlák+előleg"
    TSuperIO* Munkaszam = nullptr;
    TSuperIO* Bank = nullptr;        // the partner whose account the run pays from
    QCheckBox* BankTip = nullptr;    // "Utalás számlanévvel:": its name orders
    QComboBox* UtalMod = nullptr;
    QCheckBox* CBKeszpenz = nullptr;
    QCheckBox* CButaltIs = nullptr;
    QCheckBox* CButalt = nullptr;
    QPushButton* BtnFeldolg1 = nullptr;
    // "Bizonylatok"
    QTreeWidget* Biz = nullptr;
    QPushButton* BtnUtal = nullptr;
    QPushButton* BtnNyomtat = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* BtnPardon = nullptr;
    QAction* MnuMessage = nullptr;  // the list's popup "Megjegyzés"
    // "Egyéb utalások": up to 1000 transfers of no voucher
    TXGrid* UtalGrid = nullptr;
    QPushButton* BtnUj = nullptr;
    QPushButton* BtnTorol = nullptr;
    QPushButton* BtnGridPardon = nullptr;
    QPushButton* BtnUtalKezi = nullptr;  // "Utalá&s"
    QAction* MnuTorol = nullptr;         // the grid's popup "Utalások törlése"
    // "Adatállomány" / "Árfolyam beolvasás" / "MKB Edifact"
    QAction* MnuMkbEdifact = nullptr;
    // "Adatállomány" / "CitiBank paraméterek": enabled with the CitiBank mode only
    QAction* MnuCitiBank = nullptr;

    // "&Feldolgozás": the vouchers of the chosen kind the filters take, open
    // by more than 0.99; shows the "Bizonylatok" tab.
    void Collect();
    // "&Utalások": the selected rows into the file of the chosen mode.
    void Transfer();
    // "&Reset": the selected rows' amounts back to their gross amounts.
    void ResetAmounts();
    // "Megjegyzés": the current row's transfer note, at most 100 characters.
    void EditNote();
    // "Utalá&s": the grid's rows into the file of the chosen mode; the grid
    // is cleared when the file is complete.
    void TransferOthers();
    // A transfer line dropped on the grid (a voucher's item row dragged
    // here) becomes a row after the others; a new row not yet given a
    // partner gives way first. False when the grid is full.
    bool AppendTransferLine(const QByteArray& line);
    // "&Nyomtat": the list as a sheet, with a "SUM" row closing each group of
    // the sort column when it is a date, partner, name or currency column.
    void PrintList();
    // "MKB Edifact": the newest rate file of a chosen folder into the rate
    // series of the ordering account's bank; answers the rates added.
    int ImportRates();
    // "CitiBank paraméterek": the parameter window "CITIBANK".
    void MnuCitiBankClick();
    // A mode chosen: CitiBank enables its parameters and asks for them at
    // once while none are stored.
    void UtalModChange(int mode);

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The 49-byte value "Utal": bounds, column widths, "Készpénz:" and the
    // mode; without it the window is centred.
    void LoadPlacement();
    void SavePlacement() const;
    struct Row {
        vouchers::THeader header;
        double gross = 0;
        double open = 0;
    };
    // "Munkaszám:" on leaving: an unknown or inactive job number is cleared
    // with its message.
    void CheckJobNumber();
    // "Bank:" on leaving: an unknown or inactive partner is cleared with its
    // message; a known one shows its name and account after the field.
    void CheckBank();
    // The partner "Bank:" names; false when blank or missing.
    bool ReadBankPartner(schema::UGYFEL_Record& partner) const;
    // The "Bank:" partner's account through its bank (empty when the bank
    // is missing); without one, none.
    std::optional<QByteArray> BankAccount(OrderingBank* bank) const;
    TransferRun OwnRun() const;
    QWidget* BuildOtherTransfers(QWidget* parent);
    QMenuBar* BuildMenu();
    // Leaving the partner column: its name, or the message of a missing or
    // inactive partner.
    bool PartnerTest(int row);
    void ClearOthers();
    struct PrintedOrder {
        TransferOrder order;
        std::optional<vouchers::THeader> marks;  // the voucher it pays in full
        double gross = 0;
        QDate due;
        bool noteEmpty = false;
    };
    // "Nyomtatvány": one order per transfer over the mask "utal.wms" in the
    // print form; a voucher is marked when its order is printed.
    void PrintOrders(const TransferRun& run, const std::vector<PrintedOrder>& orders);
    // The run's file in the folder of `bankdir`, its messages shown; true
    // when the file is complete.
    bool WriteRun(int mode, const TransferRun& run, const std::vector<TransferItem>& items);
    // Line 1-20 of the window's text file "Fkv28": the 14 headings, the
    // sheet titles, "no bank account" (18), "file complete" (19).
    QString Text(int line) const;
    // The list column of a standard column: the same without the plug-in,
    // after the plug-in's own columns with it (the amount stays first).
    int ListColumn(int standard) const;
    // The plug-in's columns, or the 14 standard ones.
    void BuildListColumns();

    std::unique_ptr<TTopMan> man_;
    std::vector<Row> rows_;
    std::vector<OtherTransfer> others_;
    QStringList texts_;
    QStringList dateKinds_, kinds_;  // the captions of the two radio groups
    int sortColumn_ = -1;            // the column the list was last sorted by
    // The plug-in "Hulvanat" laid out the list: its columns come first, the
    // standard values follow them unseen; "&Utalások" and "Utalá&s" are off.
    bool pluginColumns_ = false;
    int firstStandard_ = 1;          // the list column of the voucher, the first after the amount
    std::array<uint16_t, 14> storedWidths_{};  // written back as read while the plug-in lays out
};

// Registers the window of "FKV28".
void RegisterTransferFunctions();

} // namespace transfers
