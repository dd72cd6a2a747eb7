// "Leltárjegyek rögzítése" (LBIZ): the count sheets of a numbered
// stock-taking typed one by one. The list names each stock-taking of the
// count file; "Uj l&eltár" adds one until its first sheet is saved. Mode 0
// browses, 1 enters new sheets, 2 changes the one shown. A count on a
// location-managed warehouse names its box ("Tárolóhely", F4 opens "Boxok").
// "&Lista" opens the stock-taking's "Leltár lista" in mode 0, else the list
// of the field left last: the articles or the warehouses.
#pragma once

#include "app/stocktaking/rules/CountSheets.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QTreeWidget;
class TFormRaktar;
class TSharedComPort;
class TSuperIO;
class TTopMan;
class TXButton;

namespace picklists {
class TCodePick;
}

namespace stock {
class TLokDM;
}

namespace stocktaking {

class TLeltarBiz : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarBiz(QWidget* owner);
    ~TLeltarBiz() override;

    QTreeWidget* XLVLeltar;
    QGroupBox* GroupData;
    TSuperIO* Bszam;
    TSuperIO* SIOCKod;
    TSuperIO* SIORaktar;
    TSuperIO* SIOLeltar;
    TSuperIO* SIOLokacio;
    TXButton* BtnUjElem;
    TXButton* BtnModos;
    TXButton* BtnLista;
    TXButton* BtnPardon;
    TXButton* BtnUjLeltar;
    // The bar-code reader's line (7 data bits) with SYSTEM "vonalread" on.
    std::unique_ptr<TSharedComPort> Reader;

    int Mode() const { return mode_; }
    void FormShow();
    void BtnUjElemClick();
    void BtnModosClick();
    void BtnListaClick();
    void BtnPardonClick();
    void BtnUjLeltarClick();
    // Only while a sheet is typed: with "vonalmulti" each known code and
    // quantity pair is saved as a sheet of the typed warehouse, else the
    // code fills "Cikk:".
    void ReaderData(const QByteArray& bytes);

private:
    void SelectStockTaking();
    void SetMode(int mode);
    void ShowCount(const TCount& count);
    // The article of "Cikk:" with its name and unit shown; false with the
    // message shown when it is missing or void.
    bool TakeArticle();
    // The warehouse of "Raktár:" with its name shown (blank: the base
    // warehouse); false with the message shown when it is no partner.
    bool TakeWarehouse();
    void ShowArticle(const QString& code);
    void ShowWarehouse(const QString& code);
    // A count chosen in "Leltár lista": a posted one is not taken.
    void TakeChosenCount(const QByteArray& record);
    void PickWarehouse();
    bool TowardsPardonOrLista() const;
    // The fields into the buffer; false with the message shown.
    bool TakeFields();
    // The box of "Tárolóhely" for the sheet's warehouse into the sheet;
    // false with the message shown.
    bool TakeBox(TCount& sheet);
    // "Boxok" over the boxes of the typed warehouse.
    void PickBox();
    void ShowBox(std::int32_t box);
    char NumberPrefix() const;
    void AddListRow(int number, const Date3& date);

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<stock::TLokDM> location_;
    picklists::TCodePick* countPick_ = nullptr;
    picklists::TCodePick* articlePick_ = nullptr;
    TFormRaktar* warehouseList_ = nullptr;
    // The box chosen in "Boxok": it stays while its code is in the field.
    std::int32_t pickedBox_ = 0;
    int mode_ = 0;
    int stockTaking_ = 0;
    Date3 date_;
    TCount buffer_{};
};

QWidget* CreateLeltarBiz(QWidget* owner);

} // namespace stocktaking
