// "ISZ01" "Csoportos számlázás": invoices the partners' standing
// obligations of a period in one run (ObligationRun.h), with the rows of an
// imported sheet, and prints the invoices together; an obligation invoiced
// before for an overlapping period is asked about first. "&Előrejelzés"
// lists what would be invoiced in a sheet instead, asking nothing.
#pragma once

#include "app/invoicing/collective/ObligationRun.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TDMFkw32;
class TF1Book6;
class TSheetView;
class TSuperIO;
class TSzamla;
class TUgyfLis;

class TCsSzlaForm : public QDialog {
    Q_OBJECT
public:
    explicit TCsSzlaForm(QWidget* owner);
    ~TCsSzlaForm() override;

    TSuperIO* sioUgyftol;
    TSuperIO* sioUgyfig;
    TSuperIO* SioTol;
    TSuperIO* SioIg;
    TSuperIO* SioMegj;
    QCheckBox* CheckBox1;
    TSuperIO* SioTelj;
    QComboBox* SioRend;
    TSuperIO* SioCsop;
    QListWidget* LbCsop;
    QPushButton* BtnUj;
    QPushButton* BtnTorles;
    QPushButton* BtnFeldolgozas;
    QPushButton* BtnElorejelzes;
    QPushButton* BtnLista;
    QPushButton* BtnImport;
    QPushButton* BtnPardon;
    QProgressBar* ProcessBar;
    QLabel* ProcessInfo;
    QTabWidget* Pages;
    TSheetView* F1Import;

    // The import sheet the run reads.
    TF1Book6& ImportBook() { return *importBook_; }
    // Loads a workbook file into the import sheet.
    void ImportFile(const QString& path);
    // The run's settings as the window holds them.
    invoicing::TObligationRunSettings RunSettings(bool preview) const;

    void Run(bool preview);
    void BtnUjClick();
    void BtnTorlesClick();
    void BtnListaClick();
    void BtnImportClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildPage(QWidget* page);
    void ShowPreview(const std::vector<invoicing::TPreviewRow>& rows);
    void TakeListChoice();

    std::unique_ptr<TDMFkw32> data_;
    std::unique_ptr<TF1Book6> importBook_;
    std::unique_ptr<TSzamla> szamla_;
    QByteArray calendar_;
    TUgyfLis* partnerList_ = nullptr;
    schema::UGYFEL_Record chosenPartner_{};
    TSuperIO* listField_ = nullptr;
};

// Registers the window of "ISZ01".
void RegisterCollectiveInvoicingFunctions();
