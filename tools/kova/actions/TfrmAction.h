// "Szerkesztés", "Megoldás", ... : the modal dialog of one action on an
// event. It gathers the comment, responsible, priority, due date, work time
// and level; the common services store them (SaveReportAction). OK checks
// what a save would refuse, so the dialog closes only with an answer that
// can be stored: the status still taking the kind (or the user's yes to an
// edit), a responsible the area takes, the work time the type asks for.
#pragma once

#include "tools/kova/common/KovaActions.h"

#include <QDialog>
#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::actions {

class TfrmAction : public QDialog, public common::TKovaActionDialog {
    Q_OBJECT
public:
    TfrmAction(common::TKovaCom& com, QWidget* owner);
    ~TfrmAction() override;

    void SetActionKind(int kind) override;
    void SetReport(int reportId) override;
    void SetPrefillText(const QString& text) override;
    bool Execute() override;
    bool Reopen() override;
    common::TReportActionInput Answer() const override;

    // The event's status, read again, still takes the dialog's kind;
    // an event gone raises its not-found text.
    bool ActionStillValid() const;
    int WorkTimeMode() const { return workTimeMode_; }
    int Level() const { return level_; }
    void SetLevel(int level) { level_ = level; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildActions();
    void UpdateActions();
    void OkClicked();
    void ExitClicked();
    int WorkMinutes() const;
    int SelectedAssign() const;
    void AssignChosen();
    void ShowFiles(bool show);
    void ShowNotifies(bool show);
    QString SelectedFilePath() const;
    void LinkFile();
    void NewPicture();
    void RemoveFile();
    void NewNotify();
    void ModifyNotify();
    void DeleteNotify();

    common::TKovaCom& com_;
    int kind_ = 2;
    int reportId_ = -1;
    int loadedAssign_ = -1;
    int areaId_ = -1;
    int workTimeMode_ = 0;
    int level_ = 0;
    bool mailToMyself_ = false;
    bool stillValid_ = true;
    QString prefill_;

    QLineEdit* edSubject_;
    QComboBox* cbAssign_;
    QComboBox* cbStatus_;
    QComboBox* cbPriority_;
    QLineEdit* edDueDate_;
    QLineEdit* edWorkTime_;
    QTextEdit* rich_;
    QTreeWidget* lvFiles_;
    QTreeWidget* lvNotify_;

    QAction* aOk_;
    QAction* aExit_;
    QAction* aRemoveFile_;
    QAction* aOpenFile_;
    QAction* aOpenFolder_;
    QAction* aProperties_;
    QAction* aModifyNotify_;
    QAction* aDelNotify_;
    QAction* aShowFiles_;
    QAction* aShowNotify_;
    QAction* aMailToMyself_;
};

} // namespace kova::actions
