/*
 * Passes error entries either to a process-wide sink or to syslog. Open must come before
 * WriteError, which otherwise drops the entry, sink or not. Each of the two targets has its own
 * mutex.
 */
#include "platform/EventLog.h"

#include <mutex>

#include <syslog.h>

namespace {

std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

TfisNTEventLog::Sink& CurrentSink()
{
    static TfisNTEventLog::Sink sink;
    return sink;
}

// syslog has one identity per process; entries are written one at a time.
std::mutex& SyslogMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

TfisNTEventLog::TfisNTEventLog() : appName_(PlaceholderName()) {}

TfisNTEventLog::~TfisNTEventLog() = default;

QString TfisNTEventLog::PlaceholderName()
{
    return QStringLiteral("EventLog");
}

void TfisNTEventLog::SetAppName(const QString& name)
{
    appName_ = name.isEmpty() ? PlaceholderName() : name;
}

void TfisNTEventLog::Open()
{
    if (appName_.isEmpty())
        throw ENTLogError("Unable to register event source.");
    // The UTF-8 name is fixed here: a later SetAppName reaches the sink at once, but syslog after
    // the next Open.
    ident_ = appName_.toUtf8();
    enabled_ = true;
}

void TfisNTEventLog::WriteError(const QString& text)
{
    if (!enabled_)
        return;
    {
        // The sink runs under this lock, so it must not call WriteError or SetSink itself.
        std::lock_guard lock(SinkMutex());
        if (CurrentSink()) {
            CurrentSink()(appName_, text);
            return;
        }
    }
    std::lock_guard lock(SyslogMutex());
    openlog(ident_.constData(), LOG_PID, LOG_USER);
    // The "%s" keeps percent signs in the text from being read as a format.
    syslog(LOG_ERR, "%s", text.toUtf8().constData());
    closelog();
}

void TfisNTEventLog::SetSink(Sink sink)
{
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}
