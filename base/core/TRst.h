// The message table. Every text the system shows passes through it as a
// resource text "name=default"; Translate answers the line of the current
// language file ("MESSAGES." + language code in the program folder) that
// carries the same name, or the default when there is none. A missing
// language file is not an error: every text then falls back to its default.
//
// Loads build the new tables aside and swap them in under a lock, so worker
// threads may translate while the window thread switches language.
#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>

class TRst {
public:
    TRst();

    // Loads the language file of this code; a code whose file does not
    // exist empties the table. A file that exists but cannot be read
    // raises EBorvikaIOException and leaves the table as it was.
    void LoadLanguage(const QString& code);

    // The translation of a resource text; a text without "=" is returned whole.
    QString Translate(const QString& resourceText) const;

    QString LanguageCode() const;
    QString FileName() const;

private:
    struct Table {
        QStringList Lines;
        // Name prefix (up to and including the first "=") in lower case,
        // mapped to the number of the first line that carries it.
        std::map<QString, int> NameIndex;
    };

    mutable std::mutex mutex_;
    std::shared_ptr<const Table> table_;
    QString languageCode_;
    QString fileName_;
};

// The one message table of the process, created on first use with the
// language of the system parameters.
TRst& Rst();

// Shorthand for Rst().Translate(text).
QString Tr(const QString& resourceText);
