// MOBIL "MobilSzamlaForm": books a mobile operator's monthly invoice from
// the operator's sheet. "Beolvasás" reads the sheet (the first operator's
// export as it is, the second's converted into the same rows), and
// "&Feldolgozás" saves the supplier invoice and the cost vouchers of the
// phones (RunMobileInvoice), marks the rows whose SIM card is missing or
// whose voucher was not saved, and writes the marked sheet beside the
// source.
#pragma once

#include "app/vouchers/TDMFkw32.h"
#include "base/sheet/TF1Book6.h"

#include <QDialog>

class QComboBox;
class TBorvikaHeader;
class TBtnFeldolg;
class TBtnLista;
class TBtnPardon;
class TProcessBar;
class TSheetView;
class TSuperIO;
class TUgyfLis;
class TXButton;

class TMobilSzlaForm : public QDialog {
    Q_OBJECT
public:
    // The two operators' layouts, in the order of the open dialog's filters.
    enum class TLayout { First, Second };

    explicit TMobilSzlaForm(QWidget* owner);
    ~TMobilSzlaForm() override;

    TBorvikaHeader* Header;
    TSheetView* WorkBook;
    QComboBox* MobilKltg;
    TSuperIO* Ugyfel;
    TSuperIO* Bdatum;
    TSuperIO* Konyveles;
    TSuperIO* Teljesites;
    TSuperIO* Fizetes;
    TSuperIO* Beerkezes;
    TSuperIO* Bszam;
    TSuperIO* IdegenAzon;
    TXButton* BtnRead;
    TBtnFeldolg* BtnFeldolg;
    TBtnLista* BtnLista;
    TBtnPardon* BtnPardon;
    TProcessBar* ProgressBar;

    TF1Book6& Sheet() { return book_; }
    // Where the marked sheet goes; empty before a sheet was read.
    const QString& MarkedFile() const { return markedFile_; }

    void BtnReadClick();
    // Reads the file in the layout; a file that cannot be read is told.
    void ReadSheet(const QString& path, TLayout layout);
    void BtnFeldolgClick();
    void BtnListaClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillCostAccounts();
    void SetButtonsEnabled(bool enabled);

    TDMFkw32 data_;
    TF1Book6 book_;
    TUgyfLis* partnerList_ = nullptr;
    QByteArray chosenPartner_;
    QString markedFile_;
    int fileType_ = 0;
};

void RegisterMobileInvoiceFunction();
