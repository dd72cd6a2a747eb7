/*
 * Turns the fields of a mask page into fixed-length code page records and back, one record per
 * field, each repeating the form name, the page number and the page settings. Reading finds the
 * first record of a form and page and follows the key order until the key changes; writing deletes
 * the page's records and inserts the new ones within a transaction. RecordOf and FieldOf are the
 * two directions of the conversion and also serve the functions that handle single records outside
 * a file. Because the settings live only in field records, a page written without fields leaves
 * nothing behind and reads back as absent.
 */
#include "base/masks/TMaskFile.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/MASZK.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

namespace op = engine::op;
using TRecord = schema::MASZK_Record;

constexpr int kFormKeyLength = 31;  // form name and page

// Pads with blanks and writes no terminating zero, so a text may fill the field. The cut comes
// after the conversion: CP1250 has one byte per character, so no character is split.
template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(int(N));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

// A length-prefixed text: the length byte never exceeds the field.
template <size_t N>
void PutCounted(uint8_t& length, char (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(int(N));
    // Zeros, not blanks, fill the rest: the length byte marks the end, so GetCounted can keep
    // trailing blanks that GetText would trim. N must not exceed 255, or the length would not fit
    // its byte.
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    length = uint8_t(bytes.size());
}

template <size_t N>
QString GetText(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, qsizetype(N))).trimmed();
}

// A damaged length byte reads no further than its field.
template <size_t N>
QString GetCounted(uint8_t length, const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, std::min<qsizetype>(length, qsizetype(N))));
}

// The search key must match byte for byte what PutText stores: form "Abc" on page 2 gives the
// three letters, 27 blanks and a byte of value 2. The rest of the buffer stays zero.
void FormKey(const QString& form, int page, uint8_t (&key)[engine::kMaxKeyLength])
{
    std::memset(key, 0, sizeof key);
    const QByteArray name = ToCp1250(form).left(30).leftJustified(30, ' ');
    std::memcpy(key, name.constData(), 30);
    key[30] = uint8_t(page);
}

TRecord RecordOf(const QString& form, int page, const TMaskPage& content, const TMaskField& field)
{
    TRecord r;
    // Bytes that no line below sets stay zero, so equal input gives equal records.
    std::memset(&r, 0, sizeof r);
    PutText(r.urlap, form);
    r.oldal = uint8_t(page);
    PutText(r.hatter, content.background);
    PutText(r.mezo, field.name);
    QString text = field.text;
    // No blank replaces the line break: "Net" and "total" on two lines become "Nettotal". This
    // must precede PutCounted, so that the length counts what is really stored.
    text.remove(u'\r').remove(u'\n');  // display lines are stored as one
    PutCounted(r.szovegh, r.szoveg, text);
    // The casts drop high bits without an error. Callers keep positions and sizes within 0 to
    // 65535, and the item count and row distance below within 0 to 255; a row distance of 300
    // would become 44.
    r.bal = uint16_t(field.left);
    r.felso = uint16_t(field.top);
    r.szel = uint16_t(field.width);
    r.allo = content.portrait ? 1 : 0;
    r.tipus = field.kind;
    r.igazit = field.alignment;
    r.hatterszin = int32_t(field.background);
    r.betuszin = int32_t(field.fontColor);
    PutCounted(r.betuh, r.betu, field.fontName);
    r.betumeret = uint8_t(field.fontSize);  // the low byte, as stored
    r.betustilus = field.fontStyle;
    r.tetelszam = uint8_t(content.itemCount);
    r.sortav = uint8_t(content.rowDistance);
    r.magas = uint16_t(field.height);
    r.nullamegj = field.zeroToNote ? 1 : 0;
    r.vonalkod = field.barcode;
    r.rendez = content.itemOrder;
    r.csekk = content.cheque ? 1 : 0;
    PutText(r.nyelv, field.language);
    return r;
}

// Ignores the form, the page and the page settings in the record; ReadPage takes the settings
// separately through PageSettingsOf.
TMaskField FieldOf(const TRecord& r)
{
    TMaskField f;
    f.name = GetText(r.mezo);
    f.text = GetCounted(r.szovegh, r.szoveg);
    f.left = r.bal;
    f.top = r.felso;
    f.width = r.szel;
    f.height = r.magas;
    f.kind = r.tipus;
    f.alignment = r.igazit;
    f.background = uint32_t(r.hatterszin);
    f.fontColor = uint32_t(r.betuszin);
    f.fontName = GetCounted(r.betuh, r.betu);
    f.fontSize = r.betumeret;
    f.fontStyle = r.betustilus;
    f.zeroToNote = r.nullamegj != 0;
    f.barcode = r.vonalkod;
    f.language = GetText(r.nyelv);
    return f;
}

void PageSettingsOf(const TRecord& r, TMaskPage& page)
{
    page.background = GetText(r.hatter);
    page.portrait = r.allo != 0;
    page.itemCount = r.tetelszam;
    page.rowDistance = r.sortav;
    page.itemOrder = r.rendez;
    page.cheque = r.csekk != 0;
}

// Reports the status the file holds at this moment, so call it before any further operation on the
// same file.
[[noreturn]] void Fail(TTopFile& file)
{
    throw EBorvikaException(file.StatusText() + u": "_qs + file.OpenedPath + file.OpenedName);
}

// Compares the key with the start of the record itself, so the form name and the page must remain
// its first 31 bytes.
bool SameKey(const TRecord& r, const uint8_t* key)
{
    return std::memcmp(&r, key, kFormKeyLength) == 0;
}

} // namespace

TMaskFile::TMaskFile(const QString& path) : path_(path)
{
    if (!Exists(path))
        throw EBorvikaIOException(path + u' ' + Tr(u"rsFileNotExist=Az állomány nem található (2)"_qs));
    const QFileInfo info(path);
    // absolutePath gives the folder without a closing slash, so it is added here.
    file_ = std::make_unique<TTopFile>(info.absolutePath() + u'/', info.fileName(), 0, nullptr);
}

TMaskFile::TMaskFile(const QString& path, std::unique_ptr<TTopFile> file) : path_(path), file_(std::move(file)) {}

// Defined here because the header only declares TTopFile, and unique_ptr needs the complete type
// to delete it.
TMaskFile::~TMaskFile() = default;

bool TMaskFile::Exists(const QString& path)
{
    return engine::RecordFileExists(QFile::encodeName(path).toStdString());
}

void TMaskFile::Create(const QString& templateFolder, const QString& path)
{
    const QString from = QDir(templateFolder).filePath(u"MASZK.WMS"_qs);
    const int16_t status = engine::CreateFromTemplate(QFile::encodeName(from).toStdString(),
                                                      QFile::encodeName(path).toStdString());
    if (status != 0)
        throw EBorvikaException(TTopFile::StatusText(status) + u": "_qs + path);
}

bool TMaskFile::ReadPage(const QString& form, int page, TMaskPage& result)
{
    result = TMaskPage{};
    uint8_t key[engine::kMaxKeyLength];
    FormKey(form, page, key);
    uint8_t wanted[kFormKeyLength];
    // The get operations return the found record's key in the key buffer, so the wanted key is
    // kept apart for the comparison that ends the loop.
    std::memcpy(wanted, key, kFormKeyLength);
    TRecord r;
    file_->DataLen = sizeof r;
    if (!file_->btrv(op::kGetEqual, &r, 0, key)) {
        if (file_->Status == engine::status::kKeyNotFound)
            return false;
        Fail(*file_);
    }
    if (file_->Status == engine::status::kDataBufferTooShort)
        throw EBorvikaException(file_->StatusText() + u": "_qs + path_);
    PageSettingsOf(r, result);
    // The first record is already in r and is taken before the next is asked for. Reading page 1
    // of a form thus stops at the first record of its page 2, or of another form.
    do {
        if (file_->Status == engine::status::kDataBufferTooShort)
            break;
        result.fields.push_back(FieldOf(r));
        file_->DataLen = sizeof r;
    } while (file_->btrv(op::kGetNext, &r, 0, key) && SameKey(r, wanted));
    return true;
}

namespace {

void StartTransaction(TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw EBorvikaException(Tr(u"rsTranError=A tranzakció nem indítható"_qs));
}

// Deletes the page's records; inside the caller's transaction.
void DeletePage(TTopFile& file, const QString& form, int page)
{
    uint8_t key[engine::kMaxKeyLength];
    FormKey(form, page, key);
    TRecord r;
    // Each pass finds the first record still under the key and deletes it: three records take
    // three deletes and a fourth search. Key not found is the normal end, so deleting an absent
    // page succeeds; any other failed search raises.
    for (;;) {
        uint8_t search[engine::kMaxKeyLength];
        // The search goes through a copy, since the engine may overwrite the buffer and each pass
        // needs the original key.
        std::memcpy(search, key, sizeof search);
        file.DataLen = sizeof r;
        if (!file.btrv(op::kGetEqual, &r, 0, search)) {
            if (file.Status == engine::status::kKeyNotFound)
                break;
            Fail(file);
        }
        // Deletes the record the search just made current, so no other operation on this file may
        // come between the two.
        if (!file.btrv(op::kDelete, &r, 0, search))
            Fail(file);
    }
}

void ReplacePage(TTopFile& file, const QString& form, int page, const TMaskPage& content)
{
    DeletePage(file, form, page);
    // The inserts follow the order of content.fields, which matters because later fields lie on
    // top.
    for (const TMaskField& field : content.fields) {
        TRecord record = RecordOf(form, page, content, field);
        uint8_t insertKey[engine::kMaxKeyLength] = {};
        file.DataLen = sizeof record;
        if (!file.btrv(op::kInsert, &record, 0, insertKey))
            Fail(file);
    }
}

} // namespace

void TMaskFile::WritePage(const QString& form, int page, const TMaskPage& content)
{
    // True is passed only when no transaction is running yet. An exception from ReplacePage leaves
    // the method before Commit is reached.
    TRecordTransaction transaction(!InTransaction());
    StartTransaction(transaction);
    ReplacePage(*file_, form, page, content);
    if (!transaction.Commit())
        Fail(*file_);
}

void TMaskFile::WriteForm(const QString& form, const std::array<TMaskPage, 3>& pages)
{
    TRecordTransaction transaction(!InTransaction());
    StartTransaction(transaction);
    // All three pages are replaced, so an entry of pages without fields removes that page from the
    // file.
    for (int page = 0; page < 3; ++page)
        ReplacePage(*file_, form, page, pages[size_t(page)]);
    if (!transaction.Commit())
        Fail(*file_);
}

void TMaskFile::DeleteForm(const QString& form)
{
    TRecordTransaction transaction(!InTransaction());
    StartTransaction(transaction);
    // A page or a whole form that does not exist raises nothing here, as DeletePage takes key not
    // found for its end.
    for (int page = 0; page < 3; ++page)
        DeletePage(*file_, form, page);
    if (!transaction.Commit())
        Fail(*file_);
}

QStringList TMaskFile::Forms()
{
    QStringList forms;
    uint8_t key[engine::kMaxKeyLength] = {};
    TRecord r;
    QByteArray previous;
    file_->DataLen = sizeof r;
    // Key order puts the records of one form side by side, so comparing with the previous name is
    // enough: records A, A, B give A and B.
    for (bool found = file_->btrv(op::kGetFirst, &r, 0, key); found;
         file_->DataLen = sizeof r, found = file_->btrv(op::kGetNext, &r, 0, key)) {
        const QByteArray name(r.urlap, 30);
        if (name != previous)
            forms << GetText(r.urlap);
        previous = name;
    }
    return forms;
}

void TMaskFile::RenameForm(const QString& form, const QString& newName)
{
    TRecordTransaction transaction(!InTransaction());
    StartTransaction(transaction);
    for (int page = 0; page < 3; ++page) {
        uint8_t key[engine::kMaxKeyLength];
        FormKey(form, page, key);
        TRecord r;
        // Each update moves the record out of the old key, so the next get
        // equal finds the following one.
        file_->DataLen = sizeof r;
        // The loop ends only because updated records leave the old key, so newName must differ
        // from form within the 30 stored bytes.
        while (file_->btrv(op::kGetEqual, &r, 0, key)) {
            PutText(r.urlap, newName);
            file_->DataLen = sizeof r;
            if (!file_->btrv(op::kUpdate, &r, 0, key))
                Fail(*file_);
            // The update may leave the record's new key in the buffer, so the old one is built
            // again for the next search.
            FormKey(form, page, key);
            file_->DataLen = sizeof r;
        }
        // The loop stops at any failed search; only key not found means that every record of the
        // page was renamed.
        if (file_->Status != engine::status::kKeyNotFound)
            Fail(*file_);
    }
    if (!transaction.Commit())
        Fail(*file_);
}

QByteArray MaskFieldRecord(const QString& form, int page, const TMaskPage& settings, const TMaskField& field)
{
    // Ties the length promised in the header to the schema: a changed record layout stops the
    // build instead of silently changing what the copy buffer holds.
    static_assert(sizeof(TRecord) == kMaskRecordLength);
    const TRecord r = RecordOf(form, page, settings, field);
    return QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
}

TMaskField MaskFieldOfRecord(const QByteArray& record)
{
    TRecord r;
    std::memset(&r, 0, sizeof r);
    // A shorter record leaves the remaining bytes zero and a longer one is cut. A missing font
    // size therefore comes back as 0, not as the 10 a new TMaskField has.
    std::memcpy(&r, record.constData(), std::min(sizeof r, size_t(record.size())));
    return FieldOf(r);
}

QStringList ReadMaskIniFields(const QString& folder)
{
    QStringList entries;
    QFile file(QDir(folder).filePath(u"Mask.ini"_qs));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // The file is in the DOS code page, hence the two conversions; trimming also takes off the
        // carriage return left by the split.
        const QString line = FromCp1250(DosToCp1250(raw)).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? QString() : line.left(equals).trimmed();
        // Reached without "=" and also with nothing before it: "Price|old" gives "Priceold", and
        // "=A|B" gives "=AB".
        if (name.isEmpty()) {
            QString whole = line;
            const qsizetype bar = whole.indexOf(u'|');
            if (bar >= 0)
                whole.remove(bar, 1);
            entries << whole.trimmed();
            continue;
        }
        QString code;
        // SUM counts anywhere in the line, and the code is then the three characters after the
        // first "(": "Total=SUM(ABC)" gives "Total[ABC]".
        if (line.contains(u"SUM"_qs)) {
            const qsizetype open = line.indexOf(u'(');
            if (open >= 0)
                code = line.mid(open + 1, 3).trimmed();
        } else {
            const qsizetype bar = line.indexOf(u'|');
            // The code stands between "=" and the first "|": "Price=AB|x" gives "Price[AB]".
            // Without a bar after the "=" the brackets stay empty.
            if (bar > equals)
                code = line.mid(equals + 1, bar - equals - 1).trimmed();
        }
        entries << name + u'[' + code + u']';
    }
    return entries;
}

TMaskField DefaultMaskField(const QString& name, int left, int top, int width, int alignment, uint8_t style, int size)
{
    TMaskField field;
    field.name = name;
    field.text = name;
    // The condition covers both tests, as || binds tighter than the question mark.
    field.kind = name.startsWith(u'*') || name.startsWith(u'+') ? 0 : 1;
    field.left = left;
    field.top = top;
    field.width = width;
    field.alignment = uint8_t(alignment);
    field.fontName = QStringLiteral("DejaVu Sans");
    // The height stays 0, so PrintHeight answers size plus 8, which is 17 for the default size 9.
    field.fontSize = size;
    field.fontStyle = style;
    return field;
}
