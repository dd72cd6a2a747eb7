// "Bizonylat tulajdonságok": the properties of the voucher item selected in
// the process manager, with its voucher data, memo, history and references.
// TItemPropWindow holds what the voucher and the document window share.
#pragma once

#include "app/processes/rules/VoucherData.h"
#include "app/processes/window/TPrmHost.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QWidget;
class TCustomSuperIO;
class TSuperIO;
class TXButton;

namespace processes {

class TItemEventsPage;

class TItemPropWindow : public QDialog {
public:
    ~TItemPropWindow() override;

    QTabWidget* PageControl;
    QWidget* TabAlapadatok;
    QWidget* TabMemo;
    QWidget* TabTortenelem;
    QWidget* TabHivatkozasok;
    TItemEventsPage* TabEsemenyek;
    QPlainTextEdit* Memo;
    QTreeWidget* TorTree;
    QStatusBar* StatusBar;
    QLabel* StatusIktato;
    QLabel* StatusTulajdonos;
    QTreeWidget* XlvHivList;
    TXButton* BtnTorol1;
    TXButton* BtnRendben1;
    TXButton* BtnPardon1;
    TSuperIO* iktato;
    QComboBox* stat;
    QComboBox* FhStat;

    // The item id shown; -1 for none.
    int32_t ItemId() const { return itemId_; }

protected:
    TItemPropWindow(QWidget* parent, TPrmHost& host, const QString& objectName, const QString& title);
    // The pages in their order: the first page's content is the subclass's.
    void AddPages(QWidget* firstPage, const QString& firstTitle, const QList<std::pair<QWidget*, QString>>& middle,
                  TXButton* newReference);
    // Fills the shared controls from the block and keeps its ids.
    void FrissShared(const TItemBlock& block);
    // Stores the shared controls into the block's head.
    void StoreShared(TItemBlock& block) const;
    // Right 6 on the selected box enables the fields and the memo.
    bool EditAllowed() const;
    // Under a command file the dialog of a pick list does not wait.
    void Front();
    // After a save: the memo saved, the first page shown, the attachment's
    // attributes checked and the list repainted.
    void AfterSave(const QString& oldFile, const QString& newFile);
    // A failed save is shown in the record layer's or the check's words.
    bool Guarded(const std::function<void()>& action);
    // The attachment picked for the selected box's item; false, the name
    // unchanged, when cancelled or refused.
    bool PickFile(QString& name);
    void BtnUjHivClick();
    void BtnTorol1Click();

    void showEvent(QShowEvent* event) override;
    virtual void FormShow() = 0;

    TPrmHost& host_;
    int32_t itemId_ = -1;
    int32_t memoId_ = 0;
    // The attachment name when the window was shown.
    QString shownFile_;

private:
    void PageControlChange(int index);
    void TorTreeChange();

    int page_ = 0;
};

class TBizProp : public TItemPropWindow {
public:
    TBizProp(QWidget* parent, TPrmHost& host);
    ~TBizProp() override;

    // Fills the window from the row's item and enables it.
    void Friss(TItemBlock& block);
    // Stores the fields into the selected row's item and writes it; eight
    // blanks for an item whose voucher data are not being saved.
    void SaveItem(const QByteArray& voucherNumber);
    // The voucher data of the item shown, read-only.
    void LoadVoucherData();

    QWidget* TabBizadat;
    QWidget* TabSzerviz;
    TSuperIO* bszam;
    TSuperIO* kitol;
    TXButton* XSpeedButton1;
    TSuperIO* ertek;
    TSuperIO* beerk;
    TSuperIO* Teljesites;
    TSuperIO* Fizetes;
    QComboBox* RgTipus;
    TSuperIO* FileName;
    TSuperIO* bizonylat;
    QTableWidget* SgBizadat;
    TSuperIO* sioDev;
    TXButton* BtnUj2;
    TXButton* BtnModos1;
    TXButton* BtnLista;
    TXButton* BtnTorol;
    TXButton* BtnRendben;
    TXButton* BtnPardon;
    TXButton* BtnElokep;
    TXButton* BruttoNetto;
    TXButton* BtnUjHiv;
    QList<TSuperIO*> Szerviz;
    QComboBox* GumiKulcs;

    // The partner chosen in the window: code (blanks for none) and days.
    QByteArray PartnerCode() const { return partnerCode_; }

private:
    void BuildBasicPage();
    void BuildDataPage();
    void BuildServicePage();
    void FormShow() override;
    void FillService(const TItemBlock& block);
    // The fields into the block's item and the item into its file, in the
    // caller's transaction when one is open.
    void WriteItem(TItemBlock& block, const QByteArray& voucherNumber);
    void kitolDropDownClick();
    void XSpeedButton1Click();
    bool bszamExit();
    bool TeljesitesExit();
    void FileNameDropDownClick();
    void SetGridEditing(bool editing);
    void BtnUj2Click();
    void BtnModos1Click();
    void BtnListaClick();
    void BtnTorolClick();
    void BruttoNettoClick();
    void BtnRendbenClick();
    void BtnPardonClick();
    bool CheckDataCell(int row, int column);
    std::vector<TVoucherDataRow> GridRows() const;
    TVoucherDataFiles DataFiles();

    QByteArray partnerCode_ = QByteArray(6, ' ');
    int paymentDays_ = -1;
    bool voucherDataAllowed_ = false;
};

} // namespace processes
