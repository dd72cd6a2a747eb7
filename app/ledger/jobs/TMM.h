// "MM" (FKV685): everything booked on one job number, or on the codes a
// job-number mask gives, within a period: the vouchers with their items,
// the account balance, the article movements, the production summary, and
// the notes and attached files of the job number.
#pragma once

#include "app/ledger/jobs/JobManager.h"

#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QTabWidget;
class QTextEdit;
class QTreeWidget;
class TF1Book6;
class TFileContainer;
class TSheetView;
class TSuperIO;
class TColumnsHeader;
class TXButton;

namespace ledger::jobs {

class TDMMM;
class TMMLoader;

class TMM : public QWidget {
    Q_OBJECT
public:
    explicit TMM(QWidget* owner);
    ~TMM() override;

    enum TPage { PageVouchers, PageBalance, PageArticles, PageProduction, PageEvaluation, PageOther, PageCount };

    // One entry of the item columns: kind 1 to 25, width in pixels, shown.
    struct TItemColumn {
        int kind = 0;
        int width = 0;
        bool shown = false;
    };

    QMenuBar* MainMenu = nullptr;
    QAction* MnuMuszam = nullptr;
    QAction* MnuMaszk = nullptr;
    QAction* MnuKdat = nullptr;
    QAction* MnuTdat = nullptr;
    QAction* MnuOpciok = nullptr;
    QAction* MnuBoxLista = nullptr;
    QMenu* MnuTabs = nullptr;
    QStackedWidget* XBox = nullptr;
    QTreeWidget* MuszamLis = nullptr;
    QLineEdit* MszamMaszk = nullptr;
    TXButton* BtnKeres = nullptr;
    QTreeWidget* XLVMuszam = nullptr;
    QTabWidget* PC = nullptr;
    QTreeWidget* XLVBizFej = nullptr;
    QTreeWidget* XLVTetel = nullptr;
    TSheetView* F1Szamla = nullptr;
    TSheetView* F1Cikk = nullptr;
    TSheetView* F1Term = nullptr;
    QComboBox* TermParam = nullptr;
    QComboBox* TermBeszerzes = nullptr;
    QComboBox* TermTermelesbe = nullptr;
    QComboBox* TermKeszaru = nullptr;
    QTextEdit* Memo = nullptr;
    TXButton* Mdosts1 = nullptr;
    TFileContainer* FileContainer = nullptr;
    TSuperIO* DatTol = nullptr;
    TSuperIO* DatIg = nullptr;
    TXButton* BtnNyomtat = nullptr;
    TXButton* BtnSave = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnService = nullptr;

    // "Tétel fejléc": the order and ticks of the item columns, kept while the window lives.
    TColumnsHeader* ColumnsHeader = nullptr;

    QStringList Texts; // the list text lines, from 0
    TDMMM& Data() { return *dm_; }
    TF1Book6& SheetOf(TPage page);
    // The item columns shown, in the order of the dialog's rows when last confirmed.
    std::vector<TItemColumn> ItemColumns;

    // The vouchers of the current job number, then the active page.
    void BizLoad();
    // The mask list from the typed mask.
    void MuszamLoad();
    // The active page from the loaded vouchers.
    void MuszamInfoLoad();
    // The items of one voucher of the current job number.
    void TetelLoad(const TVoucherKey& key);
    void TetelColumnLoad();
    double ErteKeres(const schema::BIZTET_Record& item);
    TJobChoice Choice() const;
    QByteArray CurrentJob() const;

    // "Bizonylat tétel opciók": the item columns from the dialog once it is confirmed.
    void MnuOpciokClick();
    void SetMaskMode(bool byMask);
    void TermParamChange();
    void BtnKeresClick(const QString& wanted);
    void Mdosts1Click();
    void BtnSaveToFile(const QString& path, int filterIndex);
    void BtnNyomtatClick();
    void BtnServiceClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    QWidget* BuildJobBox();
    QWidget* BuildVouchersPage();
    QWidget* BuildProductionPage();
    QWidget* BuildOtherPage();
    void FillJobList();
    void LoadVariants();
    void LoadNotes();
    void SaveFiles();
    void ColumnsFromRows();
    void KeepColumnWidths();
    void LoadPlacement();
    void SavePlacement();
    QWidget* PageWidget(TPage page) const { return pages_[page]; }

    TDMMM* dm_ = nullptr;
    TMMLoader* loader_ = nullptr;
    std::unique_ptr<TF1Book6> books_[3];
    QWidget* pages_[PageCount] = {};
    QList<QAction*> tabActions_;
    std::vector<TMovementVariant> variants_;
    TRoleSettings roles_;
    QByteArray maskCode_; // the selected code of the mask list
    QString loadedMask_;  // the mask the list was built of
    bool closing_ = false;
    bool filesLoaded_ = false;
};

QWidget* CreateMM(QWidget* owner);

} // namespace ledger::jobs
