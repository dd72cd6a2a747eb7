// The notes of a record ("Feljegyzések"): free text of a voucher, partner,
// supplier order, reservation, fixed asset, plant, voucher collection or
// job number, whose red words are its key words. Each kind of owner has
// its notes file (one record per owner: the fixed part, then one
// length-prefixed string per line) and its key file (one record per key
// word); the owner keeps the number of its notes record. The page window
// and the voucher save share the load and the save here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TTopFile;
class TTopMan;

namespace notes {

// One line of the page: its text and its red runs (start, length).
struct TNoteLine {
    QString text;
    QList<QPair<int, int>> red;
    bool operator==(const TNoteLine&) const = default;
};
using TNoteText = QList<TNoteLine>;

enum TNoteMode : uint8_t {
    kVoucherNotes = 1,
    kPartnerNotes = 2,
    kOrderNotes = 3,
    kHandBack = 4,  // the caller takes the text; nothing is stored
    kReservationNotes = 5,
    kAssetNotes = 6,
    kPlantNotes = 7,
    kCollectionNotes = 8,
    kJobNotes = 9,
};

constexpr int kEditorLimit = 2000;

// The text bytes a notes record of the mode holds.
int TextArea(int mode);
// The key words of the text: each red run of a line, trimmed, once each.
QStringList KeyWords(const TNoteText& text);
// The lines as the notes record's text part (length-prefixed strings in
// the database code page; a line over 255 bytes takes several).
QByteArray NoteTextBytes(const TNoteText& text);
// The lines of a text part; every occurrence of each key word red.
TNoteText NoteTextOf(QByteArrayView bytes, const QStringList& keys);
// A reservation note's guests: each non-blank line between "GUEST" and
// "END" ends with "," and its text up to the first "," is red.
void MarkGuests(TNoteText& text);
// The first lines of a new reservation note.
TNoteText NewReservationText(const QString& guest);
// Writes the notes record of fixed (its number, when not 0, at offset 0 as
// an i32, or u16 with a two-byte number) with the text, and its key
// records, inside the caller's transaction; a new record (number 0) gets
// the next number. Without a key file (a note that has no key words and
// none stored) only the notes record is written. Returns the number. A text
// over area raises
// EBorvikaException "rsNoteTooLong" before anything is written; a record
// error raises with the file's status text.
int32_t WriteNote(TTopFile* notes, TTopFile* keys, QByteArray fixed, int numberWidth, const TNoteText& text,
                  int area);

// The page of one owner. The caller fills Owner (a copy of the owner
// record, mode 1: the 161-byte voucher header) or ReservationNoteId, then
// Load and Save. A voucher of etip 250 keeps its notes on the voucher it
// refers to.
class TNotePage {
public:
    TNotePage(TTopMan& man, int mode);
    ~TNotePage();
    TNotePage(const TNotePage&) = delete;
    TNotePage& operator=(const TNotePage&) = delete;

    int Mode() const { return mode_; }
    QByteArray Owner;
    int32_t ReservationNoteId = 0;
    QString GuestText;
    // Mode 1 may hand in its own open files.
    TTopFile* NotesFile = nullptr;
    TTopFile* KeyFile = nullptr;

    // The owner's part of the caption ("voucher number", partner name...).
    QString CaptionPart() const;
    // The stored text, its key words red; keysFound counts the key words
    // found in it. A new reservation note starts with its guest lines.
    TNoteText Load(int& keysFound);
    // Stores the text in its own transaction: the notes record and its keys,
    // then the number into the owner read again (only that field). False,
    // with Message set and nothing written, when it was refused.
    bool Save(TNoteText text);
    QString Message;

private:
    struct TFiles {
        TTopFile* notes = nullptr;
        TTopFile* keys = nullptr;
        TTopFile* owner = nullptr;
    };
    TFiles Files();
    int32_t NumberIn(const QByteArray& owner) const;
    void SetNumber(QByteArray& owner, int32_t number);
    QByteArray FixedPart(int32_t number) const;
    QString ErrorDetail() const;

    // The owner whose notes these are: Owner, or for a voucher of etip 250
    // the voucher it refers to, read from the files of its year (false
    // when it cannot be read: nothing is loaded or saved).
    bool PrepareOwner();

    TTopMan& man_;
    int mode_;
    TTopMan* tables_;
    std::unique_ptr<TTopMan> yearTables_;
    QByteArray notesOwner_;
};

} // namespace notes
