// "Késedelmi kamat" (FKV14): late-payment interest notes over a dated rate
// table, printed in the graphic print form; a printed note of paid invoices
// charges them (each invoice once) and, per partner, may write an interest
// invoice, printed after the notes.
#pragma once

#include "app/banking/reminders/rules/InterestNotes.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TBiz;
class TGSzamlaForm;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace reminders {

class TKamat : public QDialog {
    Q_OBJECT
public:
    explicit TKamat(QWidget* owner);
    ~TKamat() override;

    QLineEdit* ugyint = nullptr;
    QLineEdit* alairo = nullptr;
    QLineEdit* titul = nullptr;
    QSpinBox* Minimum = nullptr;
    QComboBox* KamatTabla = nullptr; // full paths of the rate files
    TRadioGroup* Teljesites = nullptr; // "Teljesített számla", "Részteljesitett számla", "Nem teljesített számla"
    TSuperIO* partner = nullptr;
    QLabel* PartnerName = nullptr;
    TRadioGroup* Csoport = nullptr; // "Bizonylatonként", "Partnerenként"
    QCheckBox* CBKamatSzamla = nullptr;
    TSuperIO* SIODatum = nullptr;
    QPushButton* BtnFeldolg = nullptr;
    QPushButton* BtnLista = nullptr; // the partner pick list (F6), while "Partner:" has the focus
    QPushButton* BtnPardon = nullptr;

    // "&Feldolgozás": the notes of the run into the print form; false when
    // the rate file cannot be read or no note is due.
    bool Process();
    // Whether a rate file was found: without one the window closes on show.
    bool HasRateFiles() const;

protected:
    void showEvent(QShowEvent* event) override;
    // The pick list's choice lands in "Partner:" when the window is active again.

private:
    void ShowPartnerName();
    void EnableInvoice();
    bool CheckInvoiceDate();
    // After a printed note: files it (SYSTEM "kamatiktat") and charges what
    // it names, all or nothing; a failure is shown.
    void Charge(TGSzamlaForm& form, TBiz& printed, const TInterestNote& note);
    void PrintInterestInvoices(TGSzamlaForm& form);

    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
    std::vector<std::array<uint8_t, vouchers::kVoucherKeyLength>> invoices_;
};

QWidget* CreateKamat(QWidget* owner);

} // namespace reminders
