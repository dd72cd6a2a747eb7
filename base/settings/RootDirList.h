// The roots the root-folder prompt offers: its first entry "Egyéni útvonal..."
// and the machine's numbered values "RootDir1", "RootDir2", ... up to the
// first missing or blank one. Confirming a root stores it as the machine's
// "RootDir" (and, when asked, as the next numbered value).
#pragma once

#include <QString>
#include <QStringList>

class TRootDirList {
public:
    explicit TRootDirList(QString storeFile);

    static QString CustomEntry();
    static QString Caption();

    // The entries in list order, the custom entry first; stored ones end in "/".
    const QStringList& Entries() const { return entries_; }
    bool HasStoredPaths() const { return entries_.size() > 1; }

    // The machine's "RootDir"; empty when none is stored.
    QString StoredRoot() const;
    void Confirm(const QString& root, bool addToList);
    // Removes a stored entry (index above 0) and writes the rest again from 1.
    void Remove(int index);

private:
    void Reload();
    QString storeFile_;
    QStringList entries_;
};
