/*
 * Reads due reminders on a worker thread and reports the outcome by signals on the poll's own
 * thread. Start creates the worker, which posts its result or error as a queued call; the thread's
 * finished signal then clears the pointer and emits Finished. That pointer doubles as the running
 * flag, and the worker itself does not touch it.
 */
#include "tools/kova/common/KovaReminderPoll.h"

#include "base/core/Exceptions.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

#include <QThread>

namespace kova::common {

TKovaReminderList ReadDueReminders(data::TKovaDM& dm, int userId)
{
    data::KovaQueryPtr query = data::TKovaReportLinks(dm).OpenDueReminders(userId);
    query->Open();
    TKovaReminderList reminders;
    for (; !query->Eof(); query->Next()) {
        TKovaReminder reminder;
        // Fields are read by position, so these numbers must follow the query's column order.
        reminder.ID = query->Int(0);
        reminder.ReportID = query->Int(1);
        reminder.DueDate = query->DateTime(2);
        reminder.OwnerID = query->Int(3);
        reminder.Created = query->DateTime(4);
        reminder.Subject = query->Text(5);
        reminder.Message = data::TextOfBlob(query->Blob(6));
        reminder.ReportSubject = query->Text(7);
        reminders.append(reminder);
    }
    query->Close();
    return reminders;
}

TKovaReminderPoll::TKovaReminderPoll(data::TKovaDM& dm, QObject* parent) : QObject(parent), dm_(dm) {}

TKovaReminderPoll::~TKovaReminderPoll()
{
    if (thread_ != nullptr) {
        // Deleting a running QThread aborts the program, hence the wait. An outcome still queued
        // for this object is dropped with it.
        thread_->wait();
        delete thread_;
    }
}

void TKovaReminderPoll::Start(int userId)
{
    if (thread_ != nullptr)
        return;
    thread_ = QThread::create([this, userId] {
        try {
            const TKovaReminderList reminders = ReadDueReminders(dm_, userId);
            // Emitting directly would run directly connected receivers on the worker thread.
            QMetaObject::invokeMethod(this, [this, reminders] { emit Polled(reminders); }, Qt::QueuedConnection);
        } catch (const Exception& error) {
            const QString message = error.Message();
            QMetaObject::invokeMethod(this, [this, message] { emit Failed(message); }, Qt::QueuedConnection);
        } catch (const std::exception& error) {
            const QString message = QString::fromLocal8Bit(error.what());
            QMetaObject::invokeMethod(this, [this, message] { emit Failed(message); }, Qt::QueuedConnection);
        }
    });
    // Queued behind the outcome, on this object's thread.
    connect(thread_, &QThread::finished, this, [this] {
        // Cleared before Finished is emitted, so a handler sees Running() false and may call Start
        // at once.
        thread_->deleteLater();
        thread_ = nullptr;
        emit Finished();
    });
    thread_->start();
}

} // namespace kova::common
