// The item manager's notes sheet "Note504.xls" in the company folder, which
// several workstations share: a save writes a new file and renames it over
// the old, so that a crash leaves the old file whole, and it refuses to
// overwrite a file that another user saved after this one loaded it.
#pragma once

#include <QByteArray>
#include <QString>

class TF1Book6;

namespace itemmanager {

class TItemNotesFile {
public:
    explicit TItemNotesFile(QString path) : path_(std::move(path)) {}

    // Reads the file into the book; a missing file gives the heading row
    // (headings split by "|", centred) with the widths of widthsText (a comma-separated list).
    void Load(TF1Book6& book, const QString& headings, const QString& widthsText);
    // Writes the book; false with message when the file changed since the
    // load (the user may load again).
    bool Save(TF1Book6& book, QString& message);

    const QString& Path() const { return path_; }

private:
    QString path_;
    QByteArray loadedDigest_;  // empty: no file when loaded
};

// "Törlés": the sheet back to its heading row.
void ClearNotes(TF1Book6& book);
// "Beilleszt": the article (and with a "Charge" column the batch) into the
// active row below the heading row; false when the active row is the heading.
bool PasteArticle(TF1Book6& book, const QString& code, const QString& name, const QString& batch);

} // namespace itemmanager
