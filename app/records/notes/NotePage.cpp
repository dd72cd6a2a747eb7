/*
 * Loads and saves the notes attached to vouchers, partners, orders and other owners. A table gives
 * each mode its files and byte offsets, and the owner record holds the number that links it to its
 * note. Loading goes from the owner's number to the note record and its key words, which are
 * marked red again by searching the text. Saving runs in one transaction: the owner is read
 * afresh, the note and its key words are written, then the number goes back into the owner.
 * PrepareOwner must run before Files, FixedPart and NumberIn are used, as it settles which owner
 * and which year's tables count.
 */
#include "app/records/notes/NotePage.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace notes {
namespace {

namespace op = engine::op;

// A key record is the word in 30 bytes followed by the note number, so 34 bytes, or 32 where the
// number has two.
constexpr int kKeyWordLength = 30;
constexpr int kHeaderLength = 161;
constexpr int kEtipOffset = 115;
constexpr int kReferenceOffset = 17;  // htip, hszam (8), hdatum (date4)
constexpr uint8_t kReferringVoucher = 250;
constexpr uint8_t kNumberKey = 1;  // key files: the notes number

// Where each mode keeps its notes: files, the owner's number field, and
// the owner bytes the fixed part repeats after the number (its key).
struct TModeSpec {
    const char16_t* notes;
    const char16_t* keys;
    bool perYear;
    int numberOffset;  // in the owner record; -1: none
    int numberWidth;   // 4, or 2 in mode 2
    int ownerKeyOffset;
    int ownerKeyLength;  // 0: the fixed part has ownerKeyLength zero bytes
    // The key of the owner file by which Save finds the record again; the owner key bytes above
    // must form exactly this key.
    uint8_t ownerKeyNum;
    // Bytes before the text: the number, the owner key and any zero bytes. In the first row 4 + 12
    // = 16; the reservation row has no owner key, so 4 of its 8 bytes stay zero.
    int fixedLength;
};

// The row is the mode less one, so the rows must stay in mode order. Mode 4 has a row without file
// names, which Load and Save treat as having no notes; a mode outside 1 to 9 gives null.
const TModeSpec* SpecOf(int mode)
{
    static const TModeSpec specs[] = {
        {u"EXTEND", u"EXTKEY", true, 67, 4, 0, 12, 0, 16},
        {u"UGYFEX", u"UGYFIN", true, 252, 2, 0, 6, 0, 8},
        {u"RENDEX", u"RENDIN", false, 61, 4, 0, 8, 0, 12},
        {nullptr, nullptr, false, -1, 4, 0, 0, 0, 0},
        {u"RESEXT", u"RESIND", false, -1, 4, 0, 0, 0, 8},
        {u"ESZKEX", u"ESZKIN", false, 125, 4, 0, 16, 0, 20},
        {u"UZEMEX", u"UZEMIN", false, 46, 4, 50, 4, 3, 8},
        {u"BGYUEX", u"BGYUIN", false, 16, 4, 0, 4, 0, 8},
        {u"MSZEXT", u"MSZIND", true, 77, 4, 0, 12, 0, 16},
    };
    return mode >= 1 && mode <= 9 ? &specs[mode - 1] : nullptr;
}

QString NotesError() { return Tr(QStringLiteral("rsNotesz=NOTESZ írás/olvasás hiba")); }

QString TooLongText(int area)
{
    return Tr(QStringLiteral("rsNoteTooLong=A feljegyzés túl hosszú, legfeljebb %1 bájt lehet")).arg(area);
}

// The text comes from the file's last status, so this has to be called before another operation on
// the same file.
[[noreturn]] void Fail(TTopFile* file) { throw EBorvikaException(file->StatusText()); }

int32_t NumberAt(const char* bytes, int width)
{
    // Two-byte numbers are unsigned: bytes FF FF read as 65535, not -1. The copy by memcpy also
    // allows offsets that are not aligned, such as 67.
    if (width == 2) {
        uint16_t number = 0;
        std::memcpy(&number, bytes, 2);
        return number;
    }
    int32_t number = 0;
    std::memcpy(&number, bytes, 4);
    return number;
}

void PutNumber(char* bytes, int width, int32_t number)
{
    if (width == 2) {
        const uint16_t small = uint16_t(number);
        std::memcpy(bytes, &small, 2);
    } else {
        std::memcpy(bytes, &number, 4);
    }
}

QByteArray KeyRecord(const QString& word, int32_t number, int width)
{
    // The cut is made after the conversion, so it counts bytes of the stored code page. A word
    // longer than 30 bytes is kept by its beginning.
    QByteArray record = TPrfStd::ToDbText(word).left(kKeyWordLength).leftJustified(kKeyWordLength, ' ');
    record.resize(kKeyWordLength + width);
    PutNumber(record.data() + kKeyWordLength, width, number);
    return record;
}

// The key records of the number, read by key 1.
QStringList StoredKeys(TTopFile* keys, int32_t number, int width, bool remove)
{
    QStringList words;
    // When reading, one pass collects the words and returns. When removing, each round fetches the
    // first record of the number, deletes it and starts again until none is left; the returned
    // list is then empty.
    for (;;) {
        char record[64] = {};
        uint8_t key[255] = {};
        PutNumber(reinterpret_cast<char*>(key), width, number);
        keys->DataLen = uint16_t(kKeyWordLength + width);
        bool more = keys->btrv(op::kGetEqual, record, kNumberKey, key);
        for (; more && NumberAt(record + kKeyWordLength, width) == number && !remove;
             more = keys->btrv(op::kGetNext, record, kNumberKey, key))
            words.append(TPrfStd::FromDbText(QByteArrayView(record, kKeyWordLength)));
        // The number is compared as well, since a get next runs on into the following note's
        // records.
        if (!remove || !more || NumberAt(record + kKeyWordLength, width) != number)
            return words;
        uint8_t none[255] = {};
        // Deletes the record the get has just made current, hence the empty key buffer.
        if (!keys->btrv(op::kDelete, record, 0, none))
            Fail(keys);
    }
}

} // namespace

// Counts the text as NoteTextBytes stores it, length bytes included but without the fixed part.
int TextArea(int mode) { return mode == kJobNotes ? 1992 : 2000; }

QStringList KeyWords(const TNoteText& text)
{
    QStringList words;
    for (const TNoteLine& line : text)
        for (const auto& [start, length] : line.red) {
            // Ranges are trimmed and empty ones skipped; a word marked in several places is listed
            // once, at its first position.
            const QString word = line.text.mid(start, length).trimmed();
            if (!word.isEmpty() && !words.contains(word))
                words.append(word);
        }
    return words;
}

QByteArray NoteTextBytes(const TNoteText& text)
{
    QByteArray bytes;
    for (const TNoteLine& line : text) {
        const QByteArray converted = TPrfStd::ToDbText(line.text);
        qsizetype at = 0;
        // The loop body runs at least once, so an empty line is stored as a single zero byte and
        // survives. A line of 300 bytes becomes parts of 255 and 45, 302 bytes in all, and is read
        // back as two lines.
        do {
            const QByteArray part = converted.mid(at, 255);
            bytes += char(part.size()) + part;
            at += 255;
        } while (at < converted.size());
    }
    return bytes;
}

TNoteText NoteTextOf(QByteArrayView bytes, const QStringList& keys)
{
    TNoteText text;
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = uint8_t(bytes[at]);
        // A length byte pointing past the end is limited to the bytes present; the step below then
        // leaves the buffer and ends the loop.
        const qsizetype available = std::min<qsizetype>(length, bytes.size() - at - 1);
        text.append({TPrfStd::FromDbText(bytes.sliced(at + 1, available)), {}});
        at += 1 + length;
    }
    for (const QString& word : keys) {
        const QString trimmed = word.trimmed();
        if (trimmed.isEmpty())
            continue;
        // The record does not store where the red parts were, so each occurrence of a key word is
        // marked, including those that were not red when the note was saved.
        for (TNoteLine& line : text)
            for (qsizetype at = line.text.indexOf(trimmed); at >= 0; at = line.text.indexOf(trimmed, at + trimmed.size()))
                line.red.append({int(at), int(trimmed.size())});
    }
    // The ranges were added word by word and have to be put in order of position.
    for (TNoteLine& line : text)
        std::sort(line.red.begin(), line.red.end());
    return text;
}

void MarkGuests(TNoteText& text)
{
    // Between a GUEST and an END line, the part before the first comma becomes the line's red
    // range, which makes it a key word on saving. "first, second" is marked over 5 characters and
    // gets a comma at its end. Earlier marks on such a line are replaced; blank lines are left
    // alone.
    bool inGuests = false;
    for (TNoteLine& line : text) {
        const QString trimmed = line.text.trimmed();
        if (trimmed == u"GUEST") {
            inGuests = true;
            continue;
        }
        if (trimmed == u"END") {
            inGuests = false;
            continue;
        }
        if (!inGuests || trimmed.isEmpty())
            continue;
        if (!line.text.endsWith(u','))
            line.text += u',';
        line.red = {{0, int(line.text.indexOf(u','))}};
    }
}

TNoteText NewReservationText(const QString& guest)
{
    // The frame of GUEST and END is what MarkGuests looks for, so the guest's name becomes a key
    // word at the first save.
    return {{QStringLiteral("GUEST"), {}}, {guest, {}}, {QStringLiteral("END"), {}}};
}

int32_t WriteNote(TTopFile* notes, TTopFile* keys, QByteArray fixed, int numberWidth, const TNoteText& text, int area)
{
    // Measured before the first write, so a text that is too long leaves the files untouched.
    const QByteArray textBytes = NoteTextBytes(text);
    if (textBytes.size() > area)
        throw EBorvikaException(TooLongText(area));
    int32_t number = NumberAt(fixed.constData(), numberWidth);
    uint8_t key[255] = {};
    QByteArray record(fixed.size() + kEditorLimit + 256, '\0');
    // Number 0 means there is no note yet. The fixed part alone is inserted, the new number is
    // read back from the record buffer and put into the fixed part; from there a new note takes
    // the same path as an old one.
    if (number == 0) {
        std::memcpy(record.data(), fixed.constData(), size_t(fixed.size()));
        notes->DataLen = uint16_t(fixed.size());
        if (!notes->btrv(op::kInsert, record.data(), 0, key))
            Fail(notes);
        number = NumberAt(record.constData(), numberWidth);
        PutNumber(fixed.data(), numberWidth, number);
    }
    // Positioned on the record, which may have grown meanwhile.
    PutNumber(reinterpret_cast<char*>(key), numberWidth, number);
    notes->DataLen = uint16_t(record.size());
    // The update below works on the current record, so this get has to come directly before it,
    // even after an insert.
    if (!notes->btrv(op::kGetEqual, record.data(), 0, key))
        Fail(notes);
    // The record is replaced as a whole, so a shorter text leaves nothing of the old one behind.
    record = fixed + textBytes;
    notes->DataLen = uint16_t(record.size());
    uint8_t none[255] = {};
    if (!notes->btrv(op::kUpdate, record.data(), 0, none))
        Fail(notes);
    if (!keys)
        return number;
    // Old key words go first; otherwise words no longer marked would stay and the others would be
    // stored twice.
    StoredKeys(keys, number, numberWidth, true);
    for (const QString& word : KeyWords(text)) {
        QByteArray keyRecord = KeyRecord(word, number, numberWidth);
        keys->DataLen = uint16_t(keyRecord.size());
        if (!keys->btrv(op::kInsert, keyRecord.data(), 0, none))
            Fail(keys);
    }
    return number;
}

// The table manager is kept by reference and has to outlive the page.
TNotePage::TNotePage(TTopMan& man, int mode) : man_(man), mode_(mode), tables_(&man) {}

TNotePage::~TNotePage() = default;

bool TNotePage::PrepareOwner()
{
    // Reset on each call, as Owner may have changed since the last one and tables_ may still point
    // to another year.
    tables_ = &man_;
    notesOwner_ = Owner;
    if (mode_ != kVoucherNotes || Owner.size() < kHeaderLength || uint8_t(Owner[kEtipOffset]) != kReferringVoucher)
        return true;
    // The referred voucher (htip, hszam, hdatum) in the files of its year.
    yearTables_ = std::make_unique<TTopMan>();
    yearTables_->DefaultFolder = man_.DefaultFolder;
    yearTables_->ResetRequest();
    // The year has to be set before the voucher file is opened, as it decides which year's file
    // that is.
    yearTables_->Year = uint8_t(Owner[kReferenceOffset + 10]);
    tables_ = yearTables_.get();
    uint8_t key[255] = {};
    // The key is the type byte, eight bytes of number and three date bytes. These start at byte 10
    // of the reference, the byte that also gives the year; byte 9 is left out.
    key[0] = uint8_t(Owner[kReferenceOffset]);
    std::memcpy(key + 1, Owner.constData() + kReferenceOffset + 1, 8);
    std::memcpy(key + 9, Owner.constData() + kReferenceOffset + 10, 3);
    QByteArray referred(kHeaderLength, '\0');
    try {
        // A voucher that cannot be found or opened gives false: Load then shows an empty page, and
        // Save reports an error.
        if (!tables_->Bizfej()->btrv(op::kGetEqual, referred.data(), 0, key))
            return false;
    } catch (const Exception&) {
        return false;
    }
    notesOwner_ = referred;
    return true;
}

TNotePage::TFiles TNotePage::Files()
{
    const TModeSpec* spec = SpecOf(mode_);
    TFiles files;
    if (!spec || !spec->notes)
        return files;
    // The files handed in belong to the page's own tables. For a voucher of another year they
    // would be the wrong ones, so that year's files are opened instead.
    files.notes = mode_ == kVoucherNotes && NotesFile && tables_ == &man_ ? NotesFile
                                                     : tables_->OpenTable(tables_->DefaultFolder, QString::fromUtf16(spec->notes),
                                                                      false, 0, spec->perYear);
    files.keys = mode_ == kVoucherNotes && KeyFile && tables_ == &man_ ? KeyFile
                                                  : tables_->OpenTable(tables_->DefaultFolder, QString::fromUtf16(spec->keys),
                                                                   false, 0, spec->perYear);
    // Reservations have no owner file here; owner keeps its initial value and their number is held
    // in ReservationNoteId.
    switch (mode_) {
    case kVoucherNotes: files.owner = tables_->Bizfej(); break;
    case kPartnerNotes: files.owner = tables_->Ugyfel(); break;
    case kOrderNotes: files.owner = tables_->Renfuj(); break;
    case kAssetNotes: files.owner = tables_->Eszkoz(); break;
    case kJobNotes: files.owner = tables_->Muszam(); break;
    case kPlantNotes: files.owner = tables_->OpenTable(tables_->DefaultFolder, QStringLiteral("UZEM"), false, 0, false); break;
    case kCollectionNotes:
        files.owner = tables_->OpenTable(tables_->DefaultFolder, QStringLiteral("BIZGYU"), false, 0, false);
        break;
    default: break;
    }
    return files;
}

int32_t TNotePage::NumberIn(const QByteArray& owner) const
{
    const TModeSpec* spec = SpecOf(mode_);
    if (mode_ == kReservationNotes)
        return ReservationNoteId;
    // An owner record too short to hold the number reads as 0, the same as having no note.
    if (!spec || spec->numberOffset < 0 || owner.size() < spec->numberOffset + spec->numberWidth)
        return 0;
    return NumberAt(owner.constData() + spec->numberOffset, spec->numberWidth);
}

void TNotePage::SetNumber(QByteArray& owner, int32_t number)
{
    const TModeSpec* spec = SpecOf(mode_);
    if (mode_ == kReservationNotes) {
        ReservationNoteId = number;
        return;
    }
    if (spec && spec->numberOffset >= 0 && owner.size() >= spec->numberOffset + spec->numberWidth)
        PutNumber(owner.data() + spec->numberOffset, spec->numberWidth, number);
}

QByteArray TNotePage::FixedPart(int32_t number) const
{
    const TModeSpec* spec = SpecOf(mode_);
    QByteArray fixed(spec->fixedLength, '\0');
    PutNumber(fixed.data(), spec->numberWidth, number);
    // For a plant, 4 bytes from offset 50 of the owner follow the 4-byte number. If the owner
    // record is too short, the key bytes stay zero.
    if (spec->ownerKeyLength > 0 && notesOwner_.size() >= spec->ownerKeyOffset + spec->ownerKeyLength)
        std::memcpy(fixed.data() + spec->numberWidth, notesOwner_.constData() + spec->ownerKeyOffset,
                    size_t(spec->ownerKeyLength));
    return fixed;
}

QString TNotePage::ErrorDetail() const
{
    // An owner record too short for the field gives an empty text instead of a read past its end.
    auto text = [this](int offset, int length) {
        return Owner.size() >= offset + length ? TPrfStd::FromDbText(QByteArrayView(Owner).sliced(offset, length))
                                               : QString();
    };
    switch (mode_) {
    case kVoucherNotes: return text(1, 8);
    case kPartnerNotes: return text(7, 40);
    case kOrderNotes: return text(0, 8);
    case kAssetNotes: return text(0, 16);
    case kJobNotes: return text(0, 12);
    case kCollectionNotes: return QString::number(Owner.size() >= 4 ? NumberAt(Owner.constData(), 4) : 0);
    case kPlantNotes: return text(0, 8) + u'-' + text(17, 8);
    default: return QString();
    }
}

QString TNotePage::CaptionPart() const
{
    auto text = [this](int offset, int length) {
        return Owner.size() >= offset + length ? TPrfStd::FromDbText(QByteArrayView(Owner).sliced(offset, length))
                                               : QString();
    };
    // Mostly the fields of ErrorDetail, but jobs and collections show a 40-byte text instead of
    // their code or number.
    switch (mode_) {
    case kVoucherNotes: return text(1, 8);
    case kPartnerNotes: return text(7, 40);
    case kOrderNotes: return text(0, 8);
    case kReservationNotes: return text(0, 8);
    case kAssetNotes: return text(0, 16);
    case kPlantNotes: return text(0, 8) + u'(' + text(17, 8) + u')';
    case kCollectionNotes: return text(24, 40);
    case kJobNotes: return text(12, 40);
    default: return QString();
    }
}

TNoteText TNotePage::Load(int& keysFound)
{
    keysFound = 0;
    const TModeSpec* spec = SpecOf(mode_);
    if (!spec || !spec->notes || !PrepareOwner())
        return {};
    const int32_t number = NumberIn(notesOwner_);
    // Without a number there is nothing to read; a reservation starts with its guest block instead
    // of an empty page.
    if (number == 0)
        return mode_ == kReservationNotes ? NewReservationText(GuestText) : TNoteText{};
    TFiles files;
    try {
        files = Files();
    } catch (const Exception&) {
        return {};  // a file that cannot be opened leaves the page empty
    }
    QByteArray record(spec->fixedLength + kEditorLimit, '\0');
    uint8_t key[255] = {};
    PutNumber(reinterpret_cast<char*>(key), spec->numberWidth, number);
    files.notes->DataLen = uint16_t(record.size());
    if (!files.notes->btrv(op::kGetEqual, record.data(), 0, key) && files.notes->Status != 0) {
        PrfStd().Alert(NotesError(), ErrorDetail());
        return {};
    }
    // DataLen now holds the length actually read, which limits the text and keeps the zero bytes
    // behind it out.
    const int length = std::min<int>(files.notes->DataLen, int(record.size()));
    const QStringList keys = StoredKeys(files.keys, number, spec->numberWidth, false);
    TNoteText text = NoteTextOf(QByteArrayView(record).sliced(spec->fixedLength, length - spec->fixedLength), keys);
    // Lines are joined by a line break, so a key word is not found across the end of a line.
    const QString all = [&] {
        QStringList lines;
        for (const TNoteLine& line : text)
            lines.append(line.text);
        return lines.join(u'\n');
    }();
    // Counts stored words that still occur in the text, not their occurrences: a word found twice
    // adds 1.
    for (const QString& word : keys)
        if (!word.trimmed().isEmpty() && all.contains(word.trimmed()))
            ++keysFound;
    return text;
}

bool TNotePage::Save(TNoteText text)
{
    Message.clear();
    const TModeSpec* spec = SpecOf(mode_);
    if (!spec || !spec->notes)
        return true;
    // The guest marking adds commas, so it has to come before the length is measured. It changes
    // this method's own copy of the text, not the editor's.
    if (mode_ == kReservationNotes)
        MarkGuests(text);
    // Refused before anything is written; the editor keeps the text.
    if (NoteTextBytes(text).size() > TextArea(mode_)) {
        Message = TooLongText(TextArea(mode_));
        PrfStd().Alert(Message, ErrorDetail());
        return false;
    }
    try {
        if (!PrepareOwner())
            throw EBorvikaException(NotesError());
        const TFiles files = Files();
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw EBorvikaException(NotesError());
        // The owner as stored now: its notes number, and only that, changes.
        QByteArray stored = notesOwner_;
        bool ownerFound = false;
        if (files.owner && spec->numberOffset >= 0) {
            // The buffer is larger than the header may be, so that the whole stored record fits
            // and is written back complete.
            stored = QByteArray(std::max<int>(int(notesOwner_.size()), 4096), '\0');
            QByteArray key(255, '\0');
            if (notesOwner_.size() >= spec->ownerKeyOffset + spec->ownerKeyLength)
                std::memcpy(key.data(), notesOwner_.constData() + spec->ownerKeyOffset, size_t(spec->ownerKeyLength));
            files.owner->DataLen = uint16_t(stored.size());
            ownerFound = files.owner->btrv(op::kGetEqual, stored.data(), spec->ownerKeyNum, key.data());
            // Cut to the length read, which is also the length of the update. If the owner is not
            // stored, the header in memory supplies the number and nothing is written back to it.
            stored.resize(ownerFound ? files.owner->DataLen : 0);
            if (!ownerFound)
                stored = notesOwner_;
        }
        // The number comes from the record as stored now. If a note was started elsewhere since
        // the page was loaded, that note is updated and no second one is created.
        const int32_t number = WriteNote(files.notes, files.keys, FixedPart(NumberIn(stored)), spec->numberWidth, text,
                                         TextArea(mode_));
        if (ownerFound) {
            SetNumber(stored, number);
            files.owner->DataLen = uint16_t(stored.size());
            uint8_t none[255] = {};
            // Rewrites the record the get above made current in the owner file.
            if (!files.owner->btrv(op::kUpdate, stored.data(), spec->ownerKeyNum, none))
                Fail(files.owner);
        }
        if (!transaction.Commit())
            throw EBorvikaException(NotesError());
        // Done after the commit, so a failed save leaves the number in memory unchanged. With a
        // referred voucher the note belongs to the other record, and Owner keeps its own number.
        if (tables_ == &man_)
            SetNumber(Owner, number);
        return true;
    } catch (const Exception& error) {
        // Message gets the general text, while the alert adds the owner's name and the cause.
        Message = NotesError();
        PrfStd().Alert(Message, ErrorDetail() + QStringLiteral(" (") + error.Message() + u')');
        return false;
    }
}

} // namespace notes
