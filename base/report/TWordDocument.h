// A word-processor document (.docx) whose variable places are text form
// fields: a FORMTEXT field, named in its form-field data and usually wrapped
// in a bookmark of the same name. The package is read whole into memory;
// SaveAs writes it back with word/document.xml rebuilt and every other part
// as it was. Values are written as XML text, so "&", "<" and quotes stay
// text. A .doc file, a damaged package or one without a document part gives
// EBorvikaException with its message, never a crash; so does a save that
// would change both a field and another field inside its result.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class TWordDocument {
public:
    void Open(const QString& file);
    // An empty document of one empty paragraph, not yet saved anywhere.
    void NewEmpty();
    void SaveAs(const QString& file) const;
    bool IsOpen() const { return !parts_.empty(); }
    const QString& FileName() const { return fileName_; }

    // The bookmark names in document order (form fields' and others alike).
    const QStringList& Bookmarks() const { return bookmarks_; }
    bool HasBookmark(const QString& name) const { return bookmarks_.contains(name); }
    // The text form fields' names in document order.
    QStringList TextFields() const;
    // False when the document has no text form field of that name.
    bool GetFieldResult(const QString& name, QString& text) const;
    // Sets the shown text of every text form field of that name; lines
    // split at "\n", "\r\n" or a lone "\r". False when there is none.
    bool SetFieldResult(const QString& name, const QString& text);
    // The same in a font of that many points, its paragraph justified when
    // asked.
    bool SetFieldResult(const QString& name, const QString& text, int points, bool justify = false);
    // The check box form fields' names in document order.
    const QStringList& CheckBoxes() const { return checkBoxes_; }
    // Checks or clears every check box of that name; false when there is none.
    bool SetCheckBox(const QString& name, bool checked);

private:
    struct Part {
        QString Name;
        QByteArray Bytes;
    };
    void ReadFields();
    QByteArray DocumentXml() const;

    QString fileName_;
    std::vector<Part> parts_;
    int documentPart_ = -1;
    QStringList bookmarks_;
    QStringList fieldOrder_;
    QMap<QString, QString> results_;
    QMap<QString, QString> changed_;
    QMap<QString, int> points_;
    QStringList justified_;
    QStringList checkBoxes_;
    QMap<QString, bool> checks_;
};
