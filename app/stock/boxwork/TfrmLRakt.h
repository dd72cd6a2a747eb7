// "Lokációs raktárak": a date and a location warehouse, the check of book
// against box stock and the way into the work on the warehouse's boxes.
#pragma once

#include "app/stock/TLokDM.h"

#include <QMainWindow>

#include <memory>

class TBtnFeldolg;
class TBtnLista;
class TBtnPardon;
class TSuperIO;
class TfrmList;

namespace stock {

class TfrmArrangeLok;
class TfrmLokHist;

class TfrmLRakt : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmLRakt(QWidget* owner = nullptr);
    ~TfrmLRakt() override;

    // Shows the warehouse's name, or "(Ismeretlen raktár-kód)".
    void ShowWarehouse(const QString& code);
    void btnListClick();
    // Raises the first refusal, else opens the re-arrangement.
    TfrmArrangeLok* btnProcessClick();
    void mCheckListClick();
    TfrmLokHist* mLokHistoryClick();

    TSuperIO* ioDate;
    TSuperIO* ioLokRaktar;
    TBtnLista* btnList;
    TBtnFeldolg* btnProcess;
    TBtnPardon* btnCancel;

private:
    std::unique_ptr<TLokDM> data_;
    TfrmList* list_;
};

} // namespace stock
