// "Munkaszám elemzés tervezo" (FKV69): the job-report tree of the company
// edited in place: reports, their groups, the groups' accounts and the
// accounts' job-number masks (JobTree), saved to MSZTREE.DAT.
#pragma once

#include "app/ledger/jobs/JobTree.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QStringList>
#include <QWidget>

class QMenu;
class QPushButton;
class QTreeWidgetItem;
class TMuszamView;
class TTopMan;

namespace ledger::jobs {

class TMAnal : public QWidget {
    Q_OBJECT
public:
    explicit TMAnal(QWidget* owner);
    ~TMAnal() override;

    TMuszamView* MV;
    QPushButton* BtnUj1;
    QPushButton* BtnUj2;
    QPushButton* BtnLista;
    QPushButton* BtnTorol1;
    QPushButton* BtnSave;
    QPushButton* BtnPardon1;
    QMenu* PopupMenu;
    QStringList Texts; // the "FKV69" lines, from the first

    bool Modified() const { return modified_; }
    TJobTree Tree() const;
    // The tree of the file put into the view.
    void LoadTree(const QString& path);

    void BtnUj1Click();
    void BtnUj2Click();
    void BtnListaClick();
    void BtnTorol1Click();
    void MnuNevModosClick();
    bool BtnSaveClick();
    // An in-place edit has ended.
    void MVEdited(QTreeWidgetItem* node);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MVChange();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text);
    void Changed() { modified_ = true; }
    void TakeIntoSelected(const QString& code);

    TTopMan* man_;
    // Into the selected node of the tree, opened where they were left.
    picklists::TCodePick* accountPick_;
    picklists::TCodePick* jobPick_;
    bool modified_ = false;
    bool loading_ = false;
};

QWidget* CreateMAnal(QWidget* owner);

} // namespace ledger::jobs
