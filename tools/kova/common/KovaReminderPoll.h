// The poll of the current user's due reminders: one read on a thread of its
// own (the data module gives each thread its own statements), its outcome
// queued back to the thread that owns the poll.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class QThread;

namespace kova::data {
class TKovaDM;
}

namespace kova::common {

struct TKovaReminder {
    int ID = -1;
    int ReportID = -1;
    QDateTime DueDate;
    int OwnerID = -1;
    QDateTime Created;
    QString Subject;
    QString Message;
    QString ReportSubject;  // the event's
};

using TKovaReminderList = QList<TKovaReminder>;

// The user's reminders whose time has come, read on the calling thread.
TKovaReminderList ReadDueReminders(data::TKovaDM& dm, int userId);

class TKovaReminderPoll : public QObject {
    Q_OBJECT
public:
    explicit TKovaReminderPoll(data::TKovaDM& dm, QObject* parent = nullptr);
    // Waits for a poll still running: its thread reads the data module.
    ~TKovaReminderPoll() override;

    // Starts one poll; nothing while one runs.
    void Start(int userId);
    bool Running() const { return thread_ != nullptr; }

signals:
    // On the owner's thread: the reminders of a poll that succeeded (maybe
    // none), or the error of one that failed, and then always Finished.
    void Polled(const kova::common::TKovaReminderList& reminders);
    void Failed(const QString& message);
    void Finished();

private:
    data::TKovaDM& dm_;
    QThread* thread_ = nullptr;
};

} // namespace kova::common

Q_DECLARE_METATYPE(kova::common::TKovaReminder)
