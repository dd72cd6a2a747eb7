// The error entries of the event log, written to syslog under the source name
// the program gives. Tests install a sink that receives the entries instead.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class ENTLogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TfisNTEventLog {
public:
    TfisNTEventLog();
    ~TfisNTEventLog();
    TfisNTEventLog(const TfisNTEventLog&) = delete;
    TfisNTEventLog& operator=(const TfisNTEventLog&) = delete;

    // An empty name gives the placeholder name again.
    void SetAppName(const QString& name);
    const QString& AppName() const { return appName_; }
    bool Enabled() const { return enabled_; }

    // Opens the log under AppName; raises ENTLogError when it cannot.
    void Open();
    // One error entry; nothing while the log is not open.
    void WriteError(const QString& text);

    static QString PlaceholderName();

    // Receives every entry instead of syslog while set; an empty function
    // restores syslog.
    using Sink = std::function<void(const QString& source, const QString& text)>;
    static void SetSink(Sink sink);

private:
    QString appName_;
    QByteArray ident_;  // syslog keeps the pointer while the log is open
    bool enabled_ = false;
};
