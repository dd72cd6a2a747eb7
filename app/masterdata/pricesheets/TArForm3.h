// Price maintenance in a sheet (ARLIS): "Betöltés" loads the prices of the
// kind and articles chosen in "Cikkek beolvasása", "Mentés" writes them back
// by the kind they were loaded with; price plans are saved to and read
// from files, the workbook is customised in the sheet exchange window, and
// the placement with the decimal count is kept in the registry.
#pragma once

#include "app/masterdata/pricesheets/rules/PriceSheet.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

#include <memory>

class QAction;
class QProgressBar;
class TArlisParForm;
class TF1Book6;
class TSheetView;
class TTopMan;
class TUgyfLis;
class TXButton;

class TArForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TArForm3(QWidget* owner);
    ~TArForm3() override;

    TSheetView* F1Book = nullptr;
    TXButton* BtnLoad = nullptr;
    TXButton* BtnSave = nullptr;
    TXButton* BtnLista1 = nullptr;
    TXButton* BtnPardon1 = nullptr;
    QAction* MnuSave = nullptr;
    QAction* MnuLoad = nullptr;
    QAction* mnuTab = nullptr;
    QAction* MnuTized = nullptr;
    QProgressBar* ProcessBar = nullptr;
    TArlisParForm* ParForm = nullptr;

    TF1Book6& Book() { return *book_; }
    int Decimals() const { return decimals_; }

    void BtnLoadClick();
    // Loads the sheet by the dialog's choices.
    void LoadByChoice();
    void BtnSaveClick();
    // Writes the sheet as the plan file of the save dialog's entry.
    bool SavePlan(const QString& typed, int entry);
    bool LoadPlan(const QString& path);
    void MnuSaveClick();
    void MnuLoadClick();
    void MnuTabClick();
    void MnuTizedClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    pricesheet::TPriceSheetFiles Files() const;

    std::unique_ptr<TF1Book6> book_;
    std::unique_ptr<TTopMan> man_;
    pricesheet::TSheetChoice loaded_;
    int decimals_ = 2;
    int planEntry_ = 1;
    QString planName_;
    int planFileType_ = 0;
    bool placed_ = false;
    TUgyfLis* partnerList_ = nullptr;
    schema::UGYFEL_Record chosenPartner_{};
};

QWidget* CreateArForm3(QWidget* owner);
