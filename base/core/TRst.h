// The message table. Every text the system shows passes through it as a
// resource text "name=default"; Translate answers the line of the current
// language file ("MESSAGES." + language code in the program folder, found
// without regard to the letter case of its name) that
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

    // The coded lists: the translated entry of the index, the empty text for
    // an index outside the list (callers walk a list until the empty text).
    QString PaymentModeText(int index) const;      // 0-10
    QString TransportModeText(int index) const;    // 0-7
    QString DeliveryTermText(int index) const;     // 0-13
    QString TransactionKindText(int index) const;  // 0-19
    // 1-12 the month names, 13-24 their short forms.
    QString MonthName(int index) const;
    // 0-244: two-letter code, "~", the English name and "/E" for EU members.
    QString CountryText(quint16 index) const;
    // The name alone: "AT~Austria/E" gives "Ausztria" (the Hungarian name
    // where the iso-codes package has one and no language file names it),
    // "Austria" without the package.
    QString CountryName(quint16 index) const;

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
// language of the system parameters; while that language file cannot be read,
// every text is its default and each call tries the load again.
TRst& Rst();

// Shorthand for Rst().Translate(text).
QString Tr(const QString& resourceText);
