// "Jogosultságok": the function rights of the groups, one RTFUNC row a
// group, position p of the rights list being bit p mod 32 of word p div 32.
// The save rewrites RTFUNC in one transaction, refused when another
// workstation changed it after the load.
#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::rights {

struct TFuncRightRow {
    int UserID = -1;
    std::array<int, 3> Flags{};
    bool operator==(const TFuncRightRow&) const = default;
};

// The rights in bit order.
extern const QStringList FuncRightNames;

class TfrmFunc : public QDialog {
    Q_OBJECT
public:
    TfrmFunc(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmFunc() override;

    // The groups of RTFUNC, the first selected; what is read is what the
    // save compares the store with.
    void Load();
    // The listed groups, the selected one's checks included.
    std::vector<TFuncRightRow> Rows();
    // RTFUNC rewritten from the rows in one transaction; EKovaStoredMeanwhile
    // when the store no longer holds what Load read.
    void Save();

    void accept() override;

private:
    void ShowGroup(QTreeWidgetItem* item);
    void StoreChecks(QTreeWidgetItem* item);
    void AddGroup();
    void DeleteGroup();
    void UpdateButtons();
    QTreeWidgetItem* AppendGroup(const TFuncRightRow& row);

    kova::common::TKovaCom& com_;
    QTreeWidget* lvUsers_;
    QTreeWidget* lvFunc_;
    QPushButton* btnDelete_;
    QTreeWidgetItem* shown_ = nullptr;
    std::vector<TFuncRightRow> loaded_;
};

// The dialog over RTFUNC: true when OK saved. A save refused for a change
// made elsewhere is told and offers the stored rights to be loaded again.
bool EditFuncRights(kova::common::TKovaCom& com);

}  // namespace kova::rights
