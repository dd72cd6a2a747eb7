// Print masks: ".WMS" record files holding the layouts vouchers and other
// documents print by. A file holds any number of forms, each known by its
// name (30 characters); a form has pages 0, 1 and 2; a page is a background
// picture, six page settings and the fields placed over it, one record per
// field (schema table MASZK). The mask editor writes masks, the graphic
// print form reads them.
//
// Positions and sizes are pixels of the background picture at its own size.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TTopFile;

struct TMaskField {
    QString name;          // "*" header field, "+" item field, "$SpecPanel1"/"2" style, else a literal
    QString text;          // what the editor shows; a header field is looked up by it
    int left = 0, top = 0, width = 0;
    int height = 0;        // 0: none stored
    uint8_t kind = 0;      // 0 placed from the field list, 1 typed
    uint8_t alignment = 0; // 0 left, 1 right, 2 centre
    uint32_t background = 0x00FFFFFF;  // 0x00BBGGRR; white = no fill
    uint32_t fontColor = 0;
    QString fontName;
    int fontSize = 10;
    uint8_t fontStyle = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    bool zeroToNote = false;  // a zero value puts the text into the note block
    uint8_t barcode = 0;      // 0 = not a bar code
    QString language;

    // The height the voucher printer draws: the stored one, else the font size plus 8.
    int PrintHeight() const { return height != 0 ? height : fontSize + 8; }
};

// A field of a mask the program writes itself: a name beginning with "*" or
// "+" is placed from the field list, anything else is typed text; the
// suite's own font.
TMaskField DefaultMaskField(const QString& name, int left, int top, int width, int alignment = 0, uint8_t style = 0,
                            int size = 9);

struct TMaskPage {
    QString background;  // file name beside the mask; empty = none
    bool portrait = true;
    int itemCount = 0;    // item rows a sheet of this page holds
    int rowDistance = 0;  // step from one item row to the next
    uint8_t itemOrder = 0;  // 0 as on the voucher, 1 by article code
    bool cheque = false;
    std::vector<TMaskField> fields;  // in creation order (later ones on top)
};

class TMaskFile {
public:
    // Opens the mask file at path; a missing file or one that is no record
    // file raises the record file's error ("... Az állomány nem található (2)").
    explicit TMaskFile(const QString& path);
    // Over a record file already open (a test's stand-in that fails on purpose).
    TMaskFile(const QString& path, std::unique_ptr<TTopFile> file);
    ~TMaskFile();
    TMaskFile(const TMaskFile&) = delete;
    TMaskFile& operator=(const TMaskFile&) = delete;

    // Whether a record file lies at path (the engine may keep it elsewhere
    // than a plain file of that name).
    static bool Exists(const QString& path);
    // A new empty mask file at path from the MASZK.WMS template of the
    // template folder (the installation's "Null" folder); raises on failure.
    static void Create(const QString& templateFolder, const QString& path);

    // The page of the form; false (and a page of default settings) when the
    // form has no record for it. A damaged record (longer than a field
    // record) raises EBorvikaException when it is the page's first, and ends
    // the page without a message when a later one.
    bool ReadPage(const QString& form, int page, TMaskPage& result);
    // Replaces the page's records with one per field, in one transaction:
    // on failure the file stays as it was and the error is raised.
    void WritePage(const QString& form, int page, const TMaskPage& content);
    // The three pages of the form (0, 1, 2) in one transaction: on failure
    // the file stays as it was and the error is raised.
    void WriteForm(const QString& form, const std::array<TMaskPage, 3>& pages);
    // Every record of the form's three pages, in one transaction.
    void DeleteForm(const QString& form);
    // The form names in key order, each once, blanks trimmed.
    QStringList Forms();
    // Gives every record of the form (all three pages) the new name, in one
    // transaction.
    void RenameForm(const QString& form, const QString& newName);

    const QString& Path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<TTopFile> file_;
};

// One field as its 492-byte record, with the page's settings (the mask
// editor's copy buffer holds these), and the field of such a record.
constexpr int kMaskRecordLength = 492;
QByteArray MaskFieldRecord(const QString& form, int page, const TMaskPage& settings, const TMaskField& field);
TMaskField MaskFieldOfRecord(const QByteArray& record);

// The field-list entries "Mask.ini" in folder adds (none when it is
// missing): "name[code]", or the whole line without its first "|".
QStringList ReadMaskIniFields(const QString& folder);
