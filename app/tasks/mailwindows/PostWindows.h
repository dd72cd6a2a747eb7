// The mail post's windows: the accounts "Fiókok" with their dialog
// "Postafiók", the stored messages "Üzenetek" by mailbox and period, and one
// message "Üzenet". Each keeps its placement.
#pragma once

#include "app/tasks/mail/TPostMaster.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TXButton;

namespace tasks {

// "Postafiók": the values are written back only on "&Rendben".
class TfrmAccEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAccEdit(QWidget* owner);
    ~TfrmAccEdit() override;

    QLineEdit* EdName = nullptr;
    QLineEdit* EdAddress = nullptr;
    QCheckBox* CbEndMarker = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
};

bool EditMailAccount(QWidget* owner, QString& name, QString& address, bool& endMarker);

// "Fiókok": the active accounts; a row changes only after the post took the
// change.
class TfrmAccounts : public QDialog {
    Q_OBJECT
public:
    TfrmAccounts(TPostMaster& post, QWidget* owner);
    ~TfrmAccounts() override;

    QTreeWidget* LvAccounts = nullptr;
    TXButton* BtnNew = nullptr;
    TXButton* BtnModify = nullptr;
    TXButton* BtnDelete = nullptr;
    TXButton* BtnPardon = nullptr;
    QAction* AAddUser = nullptr;

    void NewAccount();
    void AddUserAccount();
    void ModifyAccount();
    void DeleteAccount();

private:
    void Fill();
    void SetRow(QTreeWidgetItem* row, int32_t id, const QString& name, const QString& address, bool endMarker);
    void UpdateButtons();

    TPostMaster& post_;
};

// "Üzenetek": the mailbox tree, a box's sub-boxes or its messages of the
// period, and the selected message's text.
class TfrmPMList : public QDialog {
    Q_OBJECT
public:
    TfrmPMList(TPostMaster& post, QWidget* owner);
    ~TfrmPMList() override;

    QTreeWidget* TvBoxes = nullptr;
    QLabel* LbCaption = nullptr;
    QStackedWidget* Pages = nullptr;
    QTreeWidget* LvFolders = nullptr;
    QTreeWidget* LvMessages = nullptr;
    QPlainTextEdit* MmText = nullptr;
    QDateEdit* EdFrom = nullptr;
    QDateEdit* EdTo = nullptr;
    TXButton* BtnApply = nullptr;
    TXButton* BtnToday = nullptr;
    TXButton* BtnWeek = nullptr;
    TXButton* BtnMonth = nullptr;
    QAction* AOpen = nullptr;
    QAction* AResend = nullptr;
    QAction* AContent = nullptr;
    QAction* AExit = nullptr;

    void SetPeriod(const QDate& from, const QDate& to);
    void Reload();
    void OpenMessage();
    void ResendMessage();

    // The failure box's text of a resend.
    static QString ResendFailureText(const TPostResend& result);

private:
    void BuildBoxes();
    void BoxChanged();
    void MessageChanged();
    const TPostListRow* SelectedMessage() const;
    void UpdateActions();

    TPostMaster& post_;
    std::vector<TPostListRow> rows_;
    int direction_ = 0;
};

// "Üzenet": one message, freed when closed.
class TfrmPMMail : public QDialog {
    Q_OBJECT
public:
    TfrmPMMail(const TPostListRow& row, const QString& statusText, const QStringList& lines, QWidget* owner);
    ~TfrmPMMail() override;

    QLabel* LbParty = nullptr;
    QLabel* LbNumber = nullptr;
    QLabel* LbTime = nullptr;
    QLabel* LbStatus = nullptr;
    QPlainTextEdit* MmText = nullptr;
};

// The status text and icon index of a message of the direction (0
// received, 1 sent); an unknown status has neither (-1).
QString PostStatusText(int direction, int32_t status);
int PostStatusImage(int direction, int32_t status);

// The task manager's two commands: "Postafiókok szerkesztése..." and
// "Elküldött levelek...".
void EditMailAccounts(TPostMaster& post, QWidget* owner);
void ShowMailMessages(TPostMaster& post, QWidget* owner);

} // namespace tasks
