// "Tárgyi eszközök költséghelyei" (ESZK01): the location tree of ALHELY, up
// to three levels below the root. New locations are named as their code
// until renamed in place; a delete asks first and takes the subtree in one
// transaction. With its three editing buttons hidden it is the location
// picker of the asset windows: Chosen and the first 27 bytes of Record.
#pragma once

#include "schema/records/ALHELY.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;
class TBorvikaHeader;
class TBtnModos;
class TBtnPardon;
class TBtnRendben;
class TBtnTorol;
class TBtnUj;
class TSuperIO;
class TTopMan;

namespace assets {

class TEszkTree : public QDialog {
    Q_OBJECT
public:
    explicit TEszkTree(QWidget* owner);
    ~TEszkTree() override;

    TBorvikaHeader* BorvikaHeader1;
    QGroupBox* Group;
    QTreeWidget* TreeView;
    TSuperIO* kod;
    TBtnUj* BtnUj;
    TBtnModos* BtnModos;
    TBtnTorol* BtnTorol;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    bool Chosen = false;
    schema::ALHELY_Record Record{};

    // Hides "&Uj", "&Módosít" and "&Törlés".
    void UseAsPicker();
    void BtnUjClick();
    void BtnModosClick();
    void BtnTorolClick();
    void BtnRendbenClick();
    void BtnPardonClick();

private:
    void LoadTree();
    void TreeViewChange();
    void TreeViewEdited(QTreeWidgetItem* item);
    // Leaving the enabled code field makes the new location.
    void KodExit();
    void EndNewLocation();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const schema::ALHELY_Record& record);

    std::unique_ptr<TTopMan> man_;
    QTreeWidgetItem* root_ = nullptr;
    bool renaming_ = false;
};

QWidget* CreateEszkTree(QWidget* owner);

} // namespace assets
