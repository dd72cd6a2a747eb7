// "Tulajdonságok": the properties of the box selected in the process
// manager's tree, its users' rights and its forwarding list. It stays on top
// beside the window, follows the tree's selection and closes when the focus
// leaves the tree for another part of the window. The rights ticked are kept
// in a copy until "&Rendben" writes them; the forwarding list is saved at
// once. Every save changes only what the window edits in the box as stored.
#pragma once

#include "app/vouchers/ProcessFiling.h"
#include "schema/records/PROFEJ.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTabWidget;
class QTreeWidgetItem;
class TSuperIO;
class TUsersList;
class TTopUsersNam;
class TXButton;

namespace processes {

class TPrM;

class TPrmProp : public QDialog {
    Q_OBJECT
public:
    explicit TPrmProp(TPrM& window);
    ~TPrmProp() override;

    // The window of the process manager, made at its first use and shown
    // for the selected box.
    static TPrmProp& Show(TPrM& window);

    // Fills the window from the box.
    void ShowBox(const schema::PROFEJ_Record& box);
    // Writes the controls and the ticked rights into the box as stored and
    // saves it; false, nothing written, when the name of the user to notify
    // is unknown or the box is no longer the one shown.
    bool ApplyBox();
    // Adds the boxes to the forwarding list and saves it; the box itself, a
    // box already listed and one beyond the last slot are refused with a beep.
    void AddTargets(const std::vector<int32_t>& boxes);
    // Removes the line's target, moving the later ones up, and saves the list.
    void RemoveTarget(int line);
    bool Cancelled() const { return cancelled_; }

    QTabWidget* PageControl = nullptr;
    QWidget* TabAlap = nullptr;
    QWidget* TabJogok = nullptr;
    QWidget* TabPostazo = nullptr;
    TSuperIO* Megnev = nullptr;
    TSuperIO* prmazon = nullptr;
    TSuperIO* dattol = nullptr;
    TSuperIO* datig = nullptr;
    QGroupBox* GbIktatas = nullptr;
    QCheckBox* chkIktat = nullptr;
    TSuperIO* SioIktatFix = nullptr;
    TSuperIO* SioIktatLen = nullptr;
    QLabel* LbMinta = nullptr;
    QGroupBox* RgTipus = nullptr;
    QRadioButton* RgTipus0 = nullptr;
    QRadioButton* RgTipus1 = nullptr;
    QGroupBox* RgVerzio = nullptr;
    QRadioButton* RgVerzio0 = nullptr;
    QRadioButton* RgVerzio1 = nullptr;
    TSuperIO* SioUser = nullptr;
    QCheckBox* CbMail = nullptr;
    TUsersList* UsersList = nullptr;
    QListWidget* CheckList = nullptr;
    QListWidget* LbPostazo = nullptr;
    TXButton* BtnUj1 = nullptr;
    TXButton* BtnTorol1 = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void BuildWindow();
    void EnableSettings();
    void ShowSample();
    void ShowRights();
    void RightClicked(QListWidgetItem* item);
    void ChooseUser();
    void NewTargets();
    void TreeChanged(QTreeWidgetItem* node);
    void FocusChanged(QWidget* old, QWidget* now);
    bool Allows(int right) const;
    // The selected node when it is still the box shown; nullptr otherwise.
    QTreeWidgetItem* ShownNode() const;
    // Saves the stored box with its forwarding list changed.
    void ChangeTargets(const std::function<void(std::vector<int32_t>&)>& change);
    void FillTargets();

    TPrM& window_;
    std::unique_ptr<TTopUsersNam> users_;
    schema::PROFEJ_Record box_{};
    // The rights as ticked, and the bits ticked on and off since the box showed.
    int32_t rights_[vouchers::kRightsEntries] = {};
    int32_t rightsSet_[vouchers::kRightsEntries] = {};
    int32_t rightsClear_[vouchers::kRightsEntries] = {};
    bool cancelled_ = false;
    bool showingRights_ = false;
};

} // namespace processes
