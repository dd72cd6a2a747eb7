// "Munkaszámok" (FKV687): job numbers against chosen ledger accounts
// (JobNumberTable), built into the workbook on the window, printed or
// saved there in any of the sheet file types.
#pragma once

#include "base/sheet/TF1Book6.h"

#include <QStringList>
#include <QWidget>

class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TSheetView;
class TSuperIO;
class TTopMan;

namespace ledger::jobs {

class TMszam02Form : public QWidget {
    Q_OBJECT
public:
    explicit TMszam02Form(QWidget* owner);

    QTabWidget* XPageControl1;
    QTreeWidget* Szamla1; // the accounts that can be chosen
    QTreeWidget* Szamla2; // the chosen accounts
    QPushButton* Button4; // ">"
    QPushButton* Button3; // "<"
    TSheetView* Eredmeny;
    QPushButton* BtnFeldolg;
    QPushButton* XButton2; // "N&yomtatás"
    QPushButton* BtnSave;
    QPushButton* BtnPardon;
    TSuperIO* DatumTol;
    TSuperIO* DatumIg;
    QStringList Texts; // the "FKV687" lines, from the first

    TF1Book6& Book() { return book_; }
    QString SavedFile() const { return savedFile_; }
    int SavedType() const { return savedType_; }

    void Szamla1Load();
    // The item moves when the other list takes it (fewer than 80 chosen).
    void MoveAccount(QTreeWidgetItem* item, bool choose);
    // False when nothing was built (no chosen account).
    bool BtnFeldolgClick();
    void XButton2Click();
    // The last file again, or the save dialog.
    void BtnSaveClick();
    void MentClick();
    // Writes the workbook in the filter's type (1 to 8) and remembers it.
    bool SaveAs(const QString& path, int filterIndex);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadPlacement();
    void StorePlacement();

    TTopMan* man_;
    TF1Book6 book_;
    QString savedFile_;
    int savedType_ = 0; // the stored code of the filter
};

QWidget* CreateMszam02Form(QWidget* owner);

} // namespace ledger::jobs
