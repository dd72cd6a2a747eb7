// "Emlékeztetők": the due reminders the poll found, merged by ID, with
// snooze, dismiss, dismiss all and the event's view. Snooze and dismiss act
// on the row only while it still holds what this window fetched (its user
// and due time): a reminder snoozed on another
// workstation, moved or handed over in the event editor meanwhile keeps
// that state and leaves the window. Made once, then hidden and shown.
#pragma once

#include "tools/kova/common/KovaReminderPoll.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::reminders {

class TfrmReminders : public QWidget {
    Q_OBJECT
public:
    TfrmReminders(common::TKovaCom& com, QWidget* owner);

    // The reminders not listed yet join the list; a hidden window with items
    // is shown, a visible one raised only when something was new.
    void ShowReminders(const common::TKovaReminderList& reminders);
    int ReminderCount() const;
    QTreeWidget* List() const { return lv_; }

    // On the selected items, from the last to the first.
    void Snooze();
    void Dismiss();
    void DismissAll();
    void OpenReport();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QTreeWidgetItem*> SelectedFromLast() const;
    common::TKovaReminder ReminderOf(const QTreeWidgetItem* item) const;
    void RemoveItem(QTreeWidgetItem* item);
    // Closes by program, without the question, once the list is empty.
    void CloseWhenEmpty();
    void ShowSelected();
    void UpdateActions();

    common::TKovaCom& com_;
    QTreeWidget* lv_;
    QLabel* lbSubject_;
    QLabel* lbReport_;
    QLabel* lbDue_;
    QLabel* lbOwner_;
    QLabel* lbCreated_;
    QPlainTextEdit* memo_;
    QLineEdit* edTime_;
    QMap<int, common::TKovaReminder> reminders_;
    bool closingByProgram_ = false;
};

}  // namespace kova::reminders
