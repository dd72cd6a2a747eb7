// Standard procedures of the error log and the file error texts. An entry of
// the error log carries the message with enough of the program's environment
// to reproduce it; it goes to the event log under the source "BORVIKA".
#pragma once

#include <QString>

// The program's name and edition texts that every entry names; set by start-up.
inline QString LogProgramName;
inline QString LogProgramEdition;

class TPrfStdErrorLog {
public:
    // Writes one entry; silent on every failure.
    void LogError(const QString& text, const QString& lastFunction) const;
    // The entry text that LogError writes, lines separated by CR LF.
    QString LogEntryText(const QString& text, const QString& lastFunction) const;
    // Above 0: raises EBorvikaIOException "<translated text of the code>: <file name>".
    void ReportIOError(int code, const QString& fileName) const;
    // The translated text of a file error code.
    QString IOErrorText(int code) const;
};
