// "Költségfelosztás munkaszámokra" (FKV684): the posted costs of ticked
// accounts laid out over job-number entries on a sheet. The plan page
// picks the accounts and the entries and the layout (a matrix, or a sheet
// per entry with "Sheets"), "&Tábla" builds the table, "&Feldolgozás" fills
// it from the period's items (CostSplit, in TMuszamFelosztThread), and the
// plan is saved to and read back from a workbook. The window reads the
// record files only.
#pragma once

#include "app/ledger/jobs/CostSplitSheets.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/sheet/TF1Book6.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class TSheetView;
class TSuperIO;
class TTopMan;

namespace ledger::jobs {

class TMuszamFelosztThread;

class TMuszamFeloszt : public QWidget {
    Q_OBJECT
public:
    explicit TMuszamFeloszt(QWidget* owner);
    ~TMuszamFeloszt() override;

    QTabWidget* XPC;
    QWidget* PlanPage;
    QWidget* ParamPage;
    QWidget* EvalPage;
    QListWidget* FkvList;
    QListWidget* MuszamList;
    QCheckBox* FkvOszlop;
    QCheckBox* MuszamOszlop;
    QCheckBox* MuszamSheet; // "Sheets"
    TSuperIO* DatTol;
    TSuperIO* DatIg;
    TSuperIO* cikk;
    TSuperIO* partner;
    QLabel* CikkNev;
    QLabel* PartnerNev;
    QCheckBox* MuszamKitolt; // "Munkaszám kitöltéssel"
    // "Partner" ... "Cikkcsoport3", in the order of TCostSplitExtra.
    std::array<QCheckBox*, ExtraCount> ExtraChk{};
    QListWidget* XLV; // the sheets of the per-entry layout
    QPushButton* BtnTableEdit;
    QPushButton* Karton;
    QPushButton* BtnLoad;
    QPushButton* BtnSave;
    QPushButton* BtnLista;
    QPushButton* BtnPardon;
    QPushButton* SBtnPrint;
    QPushButton* PPreview;
    QPushButton* SBtnCopy;
    QPushButton* SBtnPaste;
    QAction* MnuUj;
    QAction* MnuModos;
    TSheetView* Sheet;
    QStringList ListTexts;

    TF1Book6& Book() { return book_; }
    bool Running() const { return running_; }
    // False when nothing was built ("Túl sok" or an empty plan).
    bool BtnTableEditClick();
    void KartonClick();
    void BtnPardonClick();
    // The plan from the sheet read (or as it stands when path is empty).
    void LoadPlan(const QString& path);
    // False when the file exists and the user keeps it.
    bool SavePlan(const QString& path, int filterIndex);
    // "Munkaszám kitöltéssel": the job numbers of the filters appended.
    void FillJobsFromFilters();
    // The open and save dialogs of "&Beolvasás" and "&Kiírás".
    void BtnLoadClick();
    void BtnSaveClick();
    // "Töröl" on the sheet: the rows of the selection, when it spans more than one.
    void DeleteSheetRows();
    void SBtnPrintClick();
    void PPreviewClick();
    void SBtnCopyClick();
    void SBtnPasteClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakePlanPage();
    QWidget* MakeParamPage();
    QWidget* MakeEvalPage();
    void ListAccounts();
    void MnuUjClick();
    void MnuModosClick();
    void MnuDelClick();
    void SetAllTicks(Qt::CheckState state);
    void MnuChangeClick();
    void MnuSelClick();
    void XPCChange();
    bool FilterExit(TSuperIO* field);
    void BtnListaClick();
    QString PeriodText() const;
    QString EntryName(const QByteArray& entry) const;
    void ThreadDone(TMuszamFelosztThread* thread);
    void ShowRunResult(const std::optional<TCostSplitResult>& result);
    void SetButtonsEnabled(bool enabled);
    TCostSplitPlan PlanOfRun() const;
    std::vector<TCostSplitExtra> TickedExtras() const;
    void LoadPlacement();
    void SavePlacement();

    TTopMan* man_;
    TF1Book6 book_;
    std::vector<QByteArray> accounts_;
    std::vector<QByteArray> entries_; // in the per-entry layout: those with a sheet
    bool sheetsBuilt_ = false;        // the table was built in the per-entry layout
    bool running_ = false;
    bool closing_ = false;
    bool stopAsked_ = false;
    bool placementRead_ = false;
    int openFilter_ = 0;
    int saveFilter_ = 1;
    QString lastFile_;
    QPointer<TMuszamFelosztThread> thread_;
    picklists::TCodePickTable picks_;
};

QWidget* CreateMuszamFeloszt(QWidget* owner);

} // namespace ledger::jobs
