// The filled label sheets, one tab each ("Nyomtatási kép"), and the print
// dialog "Nyomtatás" that prints all, the current or listed sheets, each
// sheet as its own print job.
#pragma once

#include "base/labels/TllWorkSheet.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class TllSpinFloatEdit;

struct TLabelPrintChoice {
    enum TRange { prAll, prCurrent, prPages };
    TRange Range = prAll;
    bool Collate = true;
    int Copies = 1;
    QList<int> Pages;  // from 1, ascending
    double OffsetX = 0, OffsetY = 0;
};

class TfrmLabelerPrinter : public QDialog {
    Q_OBJECT
public:
    // pageCount: the sheets there are to print, the end of any listed range.
    explicit TfrmLabelerPrinter(int pageCount, QWidget* parent = nullptr);
    ~TfrmLabelerPrinter() override;

    TLabelPrintChoice Choice() const { return choice_; }

    QComboBox* PrinterBox() const { return printers_; }
    QRadioButton* AllPages() const { return all_; }
    QRadioButton* CurrentPage() const { return current_; }
    QRadioButton* ListedPages() const { return listed_; }
    QLineEdit* PageList() const { return pageList_; }
    QSpinBox* CopiesBox() const { return copies_; }
    QCheckBox* CollateBox() const { return collate_; }
    TllSpinFloatEdit* OffsetXEdit() const { return offsetX_; }
    TllSpinFloatEdit* OffsetYEdit() const { return offsetY_; }

    void accept() override;

private:
    void ShowPrinter(int index);

    QComboBox* printers_;
    QLabel* status_;
    QLabel* type_;
    QLabel* place_;
    QLabel* comment_;
    QRadioButton* all_;
    QRadioButton* current_;
    QRadioButton* listed_;
    QLineEdit* pageList_;
    QSpinBox* copies_;
    QCheckBox* collate_;
    TllSpinFloatEdit* offsetX_;
    TllSpinFloatEdit* offsetY_;
    int sheetCount_;
    TLabelPrintChoice choice_;
};

class TfrmLabelerPreview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLabelerPreview(QWidget* parent = nullptr);
    ~TfrmLabelerPreview() override;

    // A new sheet tab "Oldal n." holding a preview page.
    TllWSPage* AddPage();
    int PageCount() const;
    TllWSPage* Page(int index) const;
    QTabWidget* Tabs() const { return tabs_; }
    QSpinBox* ZoomBox() const { return zoom_; }
    QSpinBox* PageBox() const { return pageBox_; }
    QStatusBar* StatusBar() const { return status_; }

    // Runs the print dialog, then prints what it chose.
    void PrintClick();
    // Each sheet its own job; sheets past the last are skipped. A printer
    // writing to a file writes the second job beside it as "name-2.pdf".
    void PrintChosen(const TLabelPrintChoice& choice);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void PrintPage(int index, const TLabelPrintChoice& choice, int& job);

    QTabWidget* tabs_;
    QSpinBox* zoom_;
    QSpinBox* pageBox_;
    QLabel* pageCount_;
    QStatusBar* status_;
    QString baseFileName_;
};
