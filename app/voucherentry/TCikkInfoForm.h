// "Cikk információ": trading information on the article of the item row
// being typed: its catalogue, customer, supplier, special and cost prices,
// the discounted price for the voucher's partner with the margin, customs
// and product fee, the stock in the voucher's warehouse and the last
// purchase, with a warning when the row's price is too far from it. The
// header window owns it; the item window feeds it the row.
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace costs { class TKltg; }
class TTopMan;

class TCikkInfoForm : public QDialog {
    Q_OBJECT
public:
    TCikkInfoForm(TTopMan& man, QWidget* owner);
    ~TCikkInfoForm() override;

    // The article is read; a missing one leaves an empty record.
    void SetArticle(const QByteArray& code);
    // The voucher's header: its partner is read, its warehouse taken.
    void SetVoucher(const schema::BIZFEJ_Record& header);
    void SetDocumentPrice(float price);
    // Compare the row's price with the last purchase (a purchase voucher).
    bool PurchaseCheck = false;
    // Refills the window; withSuppliers refills the supplier choice too.
    void Refresh(bool withSuppliers);
    // The voucher's unit price of the article for its partner (the header
    // window's price rules).
    std::function<float(schema::CTORZS_Record& article)> UnitPrice;

    QLabel* SBszam = nullptr;      // "Utolsó beszerzés:"
    QLabel* SevHoNap = nullptr;    // "Dátum:"
    QLabel* Beszerzar = nullptr;   // "Beszerzési ár:"
    QLineEdit* Katar = nullptr;    // "Katalógus ár:"
    QComboBox* SzallitoNev = nullptr;
    QLabel* SzKatar = nullptr;     // "Szállítói ár:"
    QLabel* DevizaSzallitAr = nullptr;
    QLabel* DevizaBazisAr = nullptr;  // "Deviza:"
    QLabel* EngedmenyesAr = nullptr;
    QLabel* Fedezet = nullptr;
    QLabel* FedezetSzazalek = nullptr;
    QLabel* Vam = nullptr;
    QLabel* Termekdij = nullptr;
    QLabel* Keszlet = nullptr;
    QLabel* JelenAr = nullptr;
    QLabel* ArDif = nullptr;
    QLabel* Warning = nullptr;     // "Túl nagy áreltérés"
    QSpinBox* SpinEdit = nullptr;  // "Megengedett eltérés"
    std::array<QLineEdit*, 3> Spec{};
    std::array<QPushButton*, 3> SpecSave{};
    QLabel* NettoAr = nullptr;
    QLabel* ElabeAr = nullptr;
    QLabel* KeszletAr = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ClearPrices();
    void PriceAndMargin();
    void SupplierPrice();
    void ShowStock();
    void LastPurchase();
    void SaveSpecialPrice(int number);
    void SavePlacement();

    TTopMan& man_;
    std::unique_ptr<costs::TKltg> costs_;
    schema::CTORZS_Record article_{};
    schema::BIZFEJ_Record header_{};
    schema::UGYFEL_Record partner_{};
    QByteArray warehouse_ = QByteArray(6, ' ');
    float documentPrice_ = 0;
    double catalogue_ = 0;
    bool placed_ = false;
};
