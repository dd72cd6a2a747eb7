// "Leltár előkészítő ív" (LIV): the count sheets of the chosen stock-taking
// laid out per warehouse against the book stock at its date (the rules are
// PreparationWorkbook). The first run keeps the workbook as "lelt<n>.vts",
// locked, in the company folder; later runs take the location warehouses'
// book quantities from it and never write it again. One run per opening.
#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QTreeWidget;
class TBtnFeldolg;
class TBtnPardon;
class TF1Form;
class TProcessBar;
class TTopMan;

namespace stocktaking {

struct TStockTaking;

class TLeltivForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltivForm(QWidget* owner);
    ~TLeltivForm() override;

    QTreeWidget* XLVLeltar;
    TProcessBar* ProcessBar1;
    TBtnFeldolg* Feldolgoz;
    TBtnPardon* BtnPardon;
    // The workbook of a finished run, else null.
    TF1Form* Viewer() const { return viewer_; }

    void FeldolgozClick();

private:
    std::unique_ptr<TTopMan> man_;
    std::vector<TStockTaking> stockTakings_;
    TF1Form* viewer_ = nullptr;
};

QWidget* CreateLeltivForm(QWidget* owner);

} // namespace stocktaking
