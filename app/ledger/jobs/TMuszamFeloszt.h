// "Költségfelosztás munkaszámokra" (FKV684): the posted costs of ticked
// accounts laid out over job-number entries on a sheet. The plan page
// picks the accounts and the entries, "&Tábla" builds the matrix,
// "&Feldolgozás" fills it from the period's items (CostSplit), and the plan
// is saved to and read back from a workbook.
#pragma once

#include "base/sheet/TF1Book6.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class TSheetView;
class TSuperIO;
class TTopMan;

namespace ledger::jobs {

class TMuszamFeloszt : public QWidget {
    Q_OBJECT
public:
    explicit TMuszamFeloszt(QWidget* owner);

    QTabWidget* XPC;
    QListWidget* FkvList;
    QListWidget* MuszamList;
    QCheckBox* FkvOszlop;
    QCheckBox* MuszamOszlop;
    TSuperIO* DatTol;
    TSuperIO* DatIg;
    TSuperIO* cikk;
    TSuperIO* partner;
    QPushButton* BtnTableEdit;
    QPushButton* Karton;
    QPushButton* BtnLoad;
    QPushButton* BtnSave;
    QPushButton* BtnPardon;
    TSheetView* Sheet;
    QStringList ListTexts;

    TF1Book6& Book() { return book_; }
    // False when nothing was built ("Túl sok" or an empty plan).
    bool BtnTableEditClick();
    void KartonClick();
    void BtnPardonClick();
    // The plan from the sheet read (or as it stands when path is empty).
    void LoadPlan(const QString& path);
    // False when the file exists and the user keeps it.
    bool SavePlan(const QString& path, int filterIndex);

private:
    void ListAccounts();
    void MnuUjClick();
    void MnuDelClick();
    void SetAllTicks(Qt::CheckState state);
    QString PeriodText() const;

    TTopMan* man_;
    TF1Book6 book_;
    std::vector<QByteArray> accounts_;
    std::vector<QByteArray> entries_;
    bool running_ = false;
    bool stopAsked_ = false;
};

QWidget* CreateMuszamFeloszt(QWidget* owner);

} // namespace ledger::jobs
