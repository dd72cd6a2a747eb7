// "Nyomtatás": the print dialog of the print form. Besides the printer, the
// pages and the copies it chooses a second paper tray for the summary (final)
// page: on every copy ("Két tálcás nyomtatás:") or on the first copy only
// ("Csekk nyomtatás:"). It only collects the choices, on the printer it was
// given: the settings of "Tulajdonságok" are that printer's and so the job's.
//
// The trays of a printer are the input slots its driver description (the
// PPD of the print system) lists, numbered from 1 in its order; a printer
// without one (a PDF printer) has none. The printers end with the PDF
// writer, which is there also when no printer is installed.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

struct TPrinterTray {
    QString name;  // as the driver names it, at most 24 characters
    int number = 0;
    QString key;   // the driver's own key of the slot
};

// The trays of a driver description file; trays numbered 1000 or above are left out.
QList<TPrinterTray> ReadPpdTrays(const QString& ppdFile);
// The trays of the printer; empty when its driver reports none.
QList<TPrinterTray> PrinterTrays(const QPrinter& printer);
// The trays' names, with numbers each as "name [number]".
QStringList ListTrays(const QPrinter& printer, bool withNumbers);
// The printer takes its paper from the tray from now on; 0 the driver's default.
void SelectTray(QPrinter& printer, int tray);
// The driver's defaults again (no tray, no other option of the print system).
void ResetPrinterSettings(QPrinter& printer);

class TXPrintDialog : public QDialog {
    Q_OBJECT

public:
    enum TPageChoice { AllPages = 0, SelectedPages = 2 };

    TXPrintDialog(QPrinter& printer, QWidget* parent = nullptr);


    void SetFirstPage(int page);
    void SetLastPage(int page);
    int FromPage() const;
    int ToPage() const;
    void SetFromPage(int page);
    void SetToPage(int page);
    int Copies() const;
    void SetCopies(int copies);
    int PageChoice() const;
    // Shows the dialog modally; true for "&Rendben".
    bool Execute();
    // The "Alapértelmezett tálca:" choice; 0 when the printer has no trays.
    int DefaultTray() const;
    // -1 when neither tray option is ticked (or there are no trays), else
    // the "2. tálca (összesítő lap):" choice.
    int SecondTray() const;

    QComboBox* SioPrinters = nullptr;
    QPushButton* XButton1 = nullptr;
    QRadioButton* RbAll = nullptr;
    QRadioButton* RbSelected = nullptr;
    QSpinBox* SioFromPage = nullptr;
    QSpinBox* SioToPage = nullptr;
    QSpinBox* SioCopies = nullptr;
    QComboBox* SioDefTray = nullptr;
    QCheckBox* Cb2Tray = nullptr;
    QCheckBox* CbCTray = nullptr;
    QComboBox* SioTray = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrinterChanged();
    void PageRangeChanged();
    void TrayOptionChanged(QCheckBox* ticked);

    QPrinter& printer_;
};
