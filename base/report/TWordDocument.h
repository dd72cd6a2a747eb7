// A word-processor document (.docx) whose variable places are text form
// fields: a FORMTEXT field, named in its form-field data and usually wrapped
// in a bookmark of the same name. The package is read whole into memory;
// SaveAs writes it back with word/document.xml rebuilt and every other part
// as it was. Values are written as XML text, so "&", "<" and quotes stay
// text. A .doc file, a damaged package or one without a document part gives
// EBorvikaException with its message, never a crash; so does a save that
// would change both a field and another field inside its result.
// A new document can be built in memory: styles, paragraphs, numbered
// headings, tables, a contents field and page numbers, saved in one go.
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

    // --- A new document built in memory (NewEmpty, the Append calls, SaveAs)
    // Sizes in points; alignment 0 left, 1 centred, 2 right, 3 justified;
    // colours as "RRGGBB", empty for automatic; spacing -1 leaves the style's.
    struct TRun {
        QString Text;
        bool Bold = false;
        int Size = 0;
        QString Color;
        QString Font;
        bool Break = false;  // a line break before the text
    };
    struct TParagraph {
        std::vector<TRun> Runs;
        QString Style;  // a style name DefineStyles made, empty for the normal one
        int Alignment = 0;
        int SpaceBefore = -1;
        int SpaceAfter = -1;
        // An outline-numbered heading at this level (1-9), 0 for none.
        int OutlineLevel = 0;
    };
    struct TCell {
        std::vector<TParagraph> Paragraphs;
        QString Shading;  // "RRGGBB", empty for none
    };
    // A row of fewer cells than the table's columns: its last cell spans the rest.
    using TRow = std::vector<TCell>;

    // The normal style and the paragraph styles "<base> 1" to "<base> 9",
    // named as given (the editor's language decides which names it knows).
    void DefineStyles(const QString& normalStyle, const QString& headingBase);
    QString HeadingStyle(int level) const;
    void AppendParagraph(const TParagraph& paragraph);
    void AppendTable(const std::vector<TRow>& rows, int columns);
    // A table of contents of the heading levels 1-9, as a field the editor
    // fills when it opens the document.
    void AppendContents();
    void AppendSectionBreak();
    // Page numbers centred in the footer, on the first page too.
    void AddPageNumbers();
    // The number of body blocks appended.
    int BlockCount() const { return int(blocks_.size()); }

    // --- The tables of an opened document
    // Rows and the most cells a row of the index-th top-level table has; false
    // when there is no such table.
    bool TableShape(int table, int& rows, int& columns) const;
    // The cell's content replaced by the value's paragraphs when saved
    // (1-based row and column of the index-th top-level table, its cell
    // properties kept); false when there is no such cell.
    bool SetTableCell(int table, int row, int column, const TCell& value);

    // A part of the package as stored, empty when there is none.
    QByteArray PartBytes(const QString& name) const;

private:
    struct Block {
        enum Kind { Paragraph, Table, Contents, SectionBreak } What = Paragraph;
        TParagraph Para;
        std::vector<TRow> Rows;
        int Columns = 0;
    };
    struct CellEdit {
        int Table = 0;
        int Row = 0;
        int Column = 0;
        TCell Value;
    };
    QByteArray BuiltDocumentXml() const;
    QByteArray WithCellEdits(const QByteArray& xml) const;
    std::vector<std::pair<QString, QByteArray>> BuiltParts() const;

    bool built_ = false;
    std::vector<Block> blocks_;
    QString normalStyle_;
    QString headingBase_;
    bool pageNumbers_ = false;
    std::vector<CellEdit> cellEdits_;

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
