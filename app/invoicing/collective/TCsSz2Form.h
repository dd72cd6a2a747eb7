// "CSSZ2": collective invoices from the outgoing delivery notes of a
// period, chosen in the list (NoteInvoicing.h), printed together.
// "CSSZ2A": the same list without the settings panel, a voucher list whose
// "Nézet" menu picks the class of vouchers; the chosen ones are printed
// together.
#pragma once

#include "app/invoicing/collective/NoteInvoicing.h"
#include "schema/records/BIZFEJ.h"

#include <QDialog>

#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TBlstd;
class TDMFkw32;
class TDevListaForm;
class TSuperIO;
class TSzamla;

class TCsSz2Form : public QDialog {
    Q_OBJECT
public:
    // settingsMode: CSSZ2; otherwise the voucher list of CSSZ2A.
    TCsSz2Form(QWidget* owner, bool settingsMode);
    ~TCsSz2Form() override;

    bool SettingsMode() const { return settingsMode_; }

    QTabWidget* Settings = nullptr;  // CSSZ2 only
    TSuperIO* dtol = nullptr;
    TSuperIO* dig = nullptr;
    QRadioButton* rbTeljesit = nullptr;
    QRadioButton* rbKonyvel = nullptr;
    QPushButton* BtnAlkalmaz = nullptr;
    QComboBox* Ossz = nullptr;
    QComboBox* Telephely = nullptr;
    QComboBox* Fizmod = nullptr;
    QComboBox* Megj = nullptr;
    QComboBox* XcgSzlatip = nullptr;
    QPushButton* BtnDeviza = nullptr;
    QLabel* LDev = nullptr;
    TBlstd* BizFejList = nullptr;
    QPushButton* BtnFeldolgozas = nullptr;
    QPushButton* BtnPardon = nullptr;
    QLabel* StatusBar = nullptr;
    QMenuBar* Menu = nullptr;
    // "Nézet" (CSSZ2A): the views in their order, and the three toggles.
    QList<QAction*> Views;
    QAction* SiteOnly = nullptr;
    QAction* ValidOnly = nullptr;
    QAction* NotPrintedOnly = nullptr;

    // The run's settings as the panel holds them.
    invoicing::TNoteRunSettings RunSettings() const;
    // Rebuilds the file filter from the panel or the view and shows the
    // list's first page.
    void ApplyFilter();
    void Process();
    // "Deviza": the invoice currency and its rate from the currency list.
    void ChooseCurrency();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildSettings();
    void BuildMenu();
    void ReadNoteTexts();
    bool ListFilter(uint8_t phase);
    bool IsAdvanceVoucher(const vouchers::THeader& header);
    void InvoiceNotes(const std::vector<int32_t>& positions);
    void PrintVouchers(const std::vector<int32_t>& positions);
    void LoadPlacement();
    void SavePlacement();

    bool settingsMode_;
    std::unique_ptr<TDMFkw32> data_;
    std::unique_ptr<TSzamla> szamla_;
    QByteArray calendar_;
    schema::BIZFEJ_Record buffer_{};
    QActionGroup* viewGroup_ = nullptr;
    bool placementRead_ = false;
    TDevListaForm* currencyList_ = nullptr;
    double rate_ = 0;
};

// Registers the windows of "CSSZ2" and "CSSZ2A".
void RegisterNoteInvoicingFunctions();
