// "Tágyi eszköz bizonylatok karbantartása" (ESZK03): the asset documents one
// at a time, tab "Számvitel" on the accounting journal, "Adó" on the tax
// journal. The saves, checks and the ledger effect are the documents rules';
// the window takes the fields in and shows the document and its asset's
// documents.
#pragma once

#include "app/assets/rules/AssetDocuments.h"
#include "app/frames/masterdataform/TMasterDataForm.h"

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QStatusBar;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class TEszkozLis;
class TSuperIO;
class TTAEBizLis;
class TTopMan;

namespace assets {

class TEszkTree;

class TTAEBiz : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TTAEBiz(QWidget* owner);
    ~TTAEBiz() override;

    QTabWidget* Pages;
    QCheckBox* Konyvel;
    TSuperIO* Lszam;
    TSuperIO* Aktiv;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* Ertek;
    TSuperIO* Lbszam;
    TSuperIO* KltgHely;
    QTreeWidget* Biz;
    QTabBar* TabSet;
    QStatusBar* LedgerBar;
    QAction* MnuPrint;
    QLabel* LedgerPanels[3] = {};

    const TAssetDocument& Current() const { return current_; }
    TJournal Journal() const { return journal_; }

    // Opens the window on the document (another window's double click).
    void ShowDocument(const TAssetDocument& document);
    void FormShow();
    void FormOut();
    // The controls into the document; false when a check refuses it.
    bool BizallLoad();
    void KonyvelClick();
    void TabSetChange(int index);
    void BizDblClick();
    // "Üzembehelyezési dokumentum" of the activation shown.
    void MnuPrintClick();

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override;
    void RekordErvtlenClick() override;

protected:
    void DefStat() override;
    void ModStat() override;
    void TakeListChoices() override;

private:
    void ShowDocuments();
    void ShowAssetName();
    void ShowLocation();
    void ReadCurrent(int32_t number);
    void SetValid(uint8_t valid);
    QString EventName(int event) const;

    std::unique_ptr<TTopMan> man_;
    TDocumentFiles files_;
    TDocumentTexts texts_;
    QStringList lines_;
    TJournal journal_ = TJournal::Accounting;
    TAssetDocument current_{};
    TAssetDocument copy_{};
    TAssetDocument chosenDocument_{};
    schema::ESZKOZ_Record chosenAsset_{};
    int32_t position_ = 0;
    QString lastField_;
    TEszkozLis* assetList_ = nullptr;
    TTAEBizLis* documentList_ = nullptr;
    TEszkTree* locations_ = nullptr;
};

QWidget* CreateTAEBiz(QWidget* owner);

} // namespace assets
