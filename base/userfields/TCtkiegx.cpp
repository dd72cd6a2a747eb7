/*
 * Keeps the user-defined values of one master record in a flat buffer: the fixed part, then each
 * defined field's value at an offset worked out from the field definitions. The constructor
 * settles the layout from the file name and builds the slot list through which the value methods
 * find their place. ReadRecord brings both stored forms of the value area into definition order;
 * Post turns the buffer back into values keyed by code. The single-value getters reuse the buffer
 * while the key stays the same, so they also return values not yet posted.
 */
#include "base/userfields/TCtkiegx.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "schema/records/BFKIEG.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/UTKIEG.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr int KeyBufferLength = 255;
constexpr int CodeLength = 3;
constexpr int CaptionLength = 40;
constexpr int MaxPrecision = 15;
constexpr int MaxDecimals = 18;

struct TKindLayout {
    const char* FilePrefix;
    const char* TableName;
    int KeyLength;
    int FixedPart;
    // The first byte of the reserved part carries the storage marker.
    int StorageMarker;
};

// Indexed by TKind, so the rows must stay in the order of that enum. TableName keeps its trailing
// blanks because the constructor compares it with the whole Filename field of a definition.
constexpr TKindLayout KindLayouts[] = {
    {"", "", 0, 0, 0},
    {"CTKIEG", "CTORZS  ", sizeof schema::CTKIEG_Record::ckod, sizeof(schema::CTKIEG_Record),
     offsetof(schema::CTKIEG_Record, tarolas)},
    {"UTKIEG", "UGYFEL  ", sizeof schema::UTKIEG_Record::kod, sizeof(schema::UTKIEG_Record),
     offsetof(schema::UTKIEG_Record, tarolas)},
    {"BFKIEG", "BIZFEJ  ",
     sizeof schema::BFKIEG_Record::btip + sizeof schema::BFKIEG_Record::bszam + sizeof schema::BFKIEG_Record::bdatum,
     sizeof(schema::BFKIEG_Record),
     offsetof(schema::BFKIEG_Record, tarolas)},
};
static_assert(sizeof(schema::CTKIEG_Record) + MaxUserValueArea == TCtkiegx::BufferSize);

// Brings a code to the form in which slot codes are compared: A becomes A and two blanks, and a
// longer code loses everything after its third byte.
QByteArray CodeField(QByteArrayView code)
{
    return code.first(std::min<qsizetype>(code.size(), CodeLength)).toByteArray().leftJustified(CodeLength, ' ');
}

// Fixed notation with decimals digits after the point, the value first
// rounded to maxLength significant digits; a value with more integer digits
// than that comes out in exponent notation. A field without a length (0)
// takes every digit a double has.
QString NumberText(double value, int maxLength, int decimals)
{
    const int precision = maxLength > 0 ? std::min(maxLength, MaxPrecision) : MaxPrecision;
    decimals = std::clamp(decimals, 0, MaxDecimals);
    if (value == 0 || !std::isfinite(value))
        return TPrfStdNumbers::FloatToFixed(value, decimals);
    const QString rounded = QString::number(value, 'e', precision - 1);
    // The exponent is read after rounding, which can add an integer digit: 999.6 with maxLength 3
    // becomes 1.00e+03, needs 4 digits and so is shown as 1.00E+03. With maxLength 5, 1234.567
    // becomes 1234.6 and stays in fixed notation.
    const int exponent = rounded.mid(rounded.indexOf(u'e') + 1).toInt();
    if (exponent + 1 > precision) {
        QString text = QString::number(value, 'E', precision - 1);
        return text.replace(u'.', QLocale().decimalPoint());
    }
    return TPrfStdNumbers::FloatToFixed(rounded.toDouble(), decimals);
}

bool IsBlank(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == 0; });
}

}  // namespace

TCtkiegx::TCtkiegx(TTopFile* extensionFile, QObject* owner) : QObject(owner), file_(extensionFile)
{
    const QString name = extensionFile->FileName.toUpper();
    for (int kind = ArticleKind; kind <= VoucherKind; ++kind)
        if (name.startsWith(QLatin1String(KindLayouts[kind].FilePrefix)))
            kind_ = static_cast<TKind>(kind);
    tableName_ = KindLayouts[kind_].TableName;
    fieldDefs_ = new TTopFile(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, this);
    if (kind_ == NoKind)
        return;

    TFieldDef def{};
    uint8_t key[KeyBufferLength] = {};
    std::memcpy(key, tableName_.constData(), sizeof def.Filename);
    // DataLen is set before every call because btrv leaves the length it read there, which
    // ReadStored relies on.
    fieldDefs_->DataLen = sizeof def;
    // Operation 9 finds the first key at or after the given one; with the table name followed by
    // zeros that is the table's first definition. Operation 6 then steps on until another table's
    // name, the end of the file or the limit of MaxDefinitions.
    bool ok = fieldDefs_->btrv(9, &def, 0, key);
    int offset = 0;
    while (ok && QByteArrayView(def.Filename, sizeof def.Filename) == tableName_ &&
           slots_.size() < MaxDefinitions) {
        TUserFieldSlot slot;
        slot.Index = def.Index;
        slot.Code = DefCode(def);
        slot.Caption = DefCaption(def);
        slot.Type = def.Tip;
        slot.Max = def.Max;
        slot.Dec = def.Dec;
        slot.EditWidth = def.Ew;
        // Sizes of 8, 4 and 21 bytes give offsets 0, 8 and 12 and a value area of 33 bytes.
        slot.Offset = offset;
        slot.Size = UserValueSize(def.Tip, def.Max);
        offset += slot.Size;
        slots_.push_back(slot);
        fieldDefs_->DataLen = sizeof def;
        ok = fieldDefs_->btrv(6, &def, 0, key);
    }
    valueAreaSize_ = offset;
}

TCtkiegx::~TCtkiegx() = default;

int TCtkiegx::KeyLength() const { return KindLayouts[kind_].KeyLength; }
int TCtkiegx::FixedPartSize() const { return KindLayouts[kind_].FixedPart; }
int TCtkiegx::StorageMarkerOffset() const { return KindLayouts[kind_].StorageMarker; }

// --- definitions ---

void TCtkiegx::GetFieldCode(int index, char* field) const
{
    const QByteArray code = index >= 0 && index < GetFieldCount() ? slots_[index].Code : QByteArray();
    std::memcpy(field, code.leftJustified(CodeLength, ' ', true).constData(), CodeLength);
}

void TCtkiegx::GetFieldCaption(int index, char* field) const
{
    const QString caption = index >= 0 && index < GetFieldCount() ? slots_[index].Caption : QString();
    std::memcpy(field, ToCp1250(caption).leftJustified(CaptionLength, ' ', true).constData(), CaptionLength);
}

// fieldNumber is the definition's Index, not the position in slots_ that GetFieldCode and
// GetFieldCaption take. The pointer refers into slots_, which is filled only in the constructor.
const TUserFieldSlot* TCtkiegx::SlotOfNumber(int fieldNumber) const
{
    for (const TUserFieldSlot& slot : slots_)
        if (slot.Index == fieldNumber)
            return &slot;
    return nullptr;
}

const TUserFieldSlot* TCtkiegx::SlotOfCode(QByteArrayView code) const
{
    const QByteArray wanted = CodeField(code);
    for (const TUserFieldSlot& slot : slots_)
        if (slot.Code == wanted)
            return &slot;
    return nullptr;
}

int TCtkiegx::FieldIndexOfCode(QByteArrayView code) const
{
    const TUserFieldSlot* slot = SlotOfCode(code);
    // The ByCode readers pass NoField on as an ordinary field number and count on no slot having
    // it, so 255 must stay free as an Index.
    return slot ? slot->Index : NoField;
}

char TCtkiegx::GetFieldType(int fieldNumber) const
{
    const TUserFieldSlot* slot = SlotOfNumber(fieldNumber);
    return slot ? slot->Type : ' ';
}

QString TCtkiegx::GetFieldCaptionByCode(QByteArrayView code) const
{
    const TUserFieldSlot* slot = SlotOfCode(code);
    return slot ? slot->Caption.trimmed() : QString();
}

int TCtkiegx::GetFieldDisplayWidth(QByteArrayView code) const
{
    const TUserFieldSlot* slot = SlotOfCode(code);
    return slot ? slot->EditWidth : 0;
}

int TCtkiegx::GetFieldLength(QByteArrayView code) const
{
    const TUserFieldSlot* slot = SlotOfCode(code);
    return slot ? slot->Max : 0;
}

// --- records ---

int TCtkiegx::ReadStored(const void* key, std::vector<uint8_t>& record)
{
    // After a successful read, record has the length actually stored. Status 22 means the stored
    // record is longer than the buffer, and both ReadRecord and Post go on with the part that
    // fitted; status 4 means there is no record with this key.
    record.assign(BufferSize, 0);
    uint8_t keyBuffer[KeyBufferLength] = {};
    // btrv works on a copy of the key, since key may point at the start of buffer_, as it does
    // when Post calls.
    std::memcpy(keyBuffer, key, static_cast<size_t>(KeyLength()));
    file_->DataLen = BufferSize;
    if (file_->btrv(5, record.data(), 0, keyBuffer))
        record.resize(std::min<size_t>(file_->DataLen, BufferSize));
    return file_->Status;
}

// A failed read leaves the whole buffer zero, the key bytes included, so no value of the previous
// record can be taken for one of this key.
bool TCtkiegx::ReadRecord(const void* key)
{
    buffer_.fill(0);
    if (kind_ == NoKind)
        return false;
    std::vector<uint8_t> stored;
    const int status = ReadStored(key, stored);
    if (status != 0 && status != 22)
        return false;
    const auto fixed = static_cast<size_t>(FixedPartSize());
    std::memcpy(buffer_.data(), stored.data(), std::min(fixed, stored.size()));
    const QByteArrayView values = stored.size() > fixed
        ? QByteArrayView(reinterpret_cast<const char*>(stored.data() + fixed), stored.size() - fixed)
        : QByteArrayView();
    uint8_t& marker = buffer_[StorageMarkerOffset()];
    // Values keyed by code are placed at the offsets of the current slots; an area in definition
    // order already has the buffer's layout and is copied as it stands, up to the end of the
    // buffer.
    if (marker == UserValuesByCode)
        ReadKeyedValues(values, slots_, buffer_.data() + fixed);
    else if (!values.isEmpty())
        std::memcpy(buffer_.data() + fixed, values.data(), std::min<size_t>(values.size(), BufferSize - fixed));
    // The buffer always holds the values in definition order.
    marker = UserValuesInDefinitionOrder;
    return true;
}

bool TCtkiegx::KeyChanged(const void* key) const
{
    return std::memcmp(buffer_.data(), key, static_cast<size_t>(KeyLength())) != 0;
}

void TCtkiegx::PutValue(const TUserFieldSlot& slot, QByteArrayView value)
{
    uint8_t* target = buffer_.data() + FixedPartSize() + slot.Offset;
    // The whole slot is cleared first, so a shorter text leaves no remains of the longer one
    // before it.
    std::memset(target, 0, static_cast<size_t>(slot.Size));
    if (UserStorageClass(slot.Type) == 's') {
        if (value.isEmpty())
            return;
        // The prefix byte counts only as far as both the field and the given bytes allow: prefix
        // 12, Max 10 and 13 bytes passed in store a text of 10.
        const auto length = std::min<qsizetype>({static_cast<uint8_t>(value[0]), slot.Max, value.size() - 1});
        target[0] = static_cast<uint8_t>(length);
        std::memcpy(target + 1, value.data() + 1, static_cast<size_t>(length));
    } else {
        std::memcpy(target, value.data(), static_cast<size_t>(std::min<qsizetype>(slot.Size, value.size())));
    }
}

void TCtkiegx::SetFieldValue(QByteArrayView value, int fieldNumber)
{
    const TUserFieldSlot* slot = SlotOfNumber(fieldNumber);
    if (slot && slot->Size > 0)
        PutValue(*slot, value);
}

void TCtkiegx::RaiseTooLarge(int size) const
{
    QString text = Tr(QStringLiteral("rsUserRecSize=Túl nagy felhasználói adat rekord! (Méret:%d byte Max:%d byte)"));
    // Each pass fills the first placeholder still left, so the size goes in before the limit.
    for (int number : {size, MaxUserValueArea})
        if (const auto at = text.indexOf(QLatin1String("%d")); at >= 0)
            text.replace(at, 2, QString::number(number));
    throw EBorvikaException(text);
}

bool TCtkiegx::Post()
{
    if (valueAreaSize_ > MaxUserValueArea)
        RaiseTooLarge(valueAreaSize_);
    if (kind_ == NoKind)
        return false;
    std::vector<uint8_t> stored;
    // The stored record is read first for three reasons: status 4 decides between insert and
    // update, entries of unknown codes are carried over from it, and operation 3 updates the
    // record the file is positioned on. Any other error ends the call with nothing written.
    const int status = ReadStored(buffer_.data(), stored);
    if (status != 0 && status != 22 && status != 4)
        return false;

    const int fixed = FixedPartSize();
    QByteArray values = KeyedValues(buffer_.data() + fixed, slots_);
    if (values.size() > MaxUserValueArea)
        RaiseTooLarge(static_cast<int>(values.size()));
    // Values of fields this component does not know (defined after it was
    // made, or removed since) stay in the record while there is room.
    if (status != 4 && stored.size() > static_cast<size_t>(fixed) &&
        stored[StorageMarkerOffset()] == UserValuesByCode) {
        const QByteArrayView tail(reinterpret_cast<const char*>(stored.data() + fixed), stored.size() - fixed);
        // An entry that no longer fits is dropped, but a shorter one after it can still be kept:
        // with 16380 bytes used, one of 10 bytes is left out and one of 4 is added.
        for (const QByteArray& entry : EntriesOfOtherCodes(tail, slots_))
            if (values.size() + entry.size() <= MaxUserValueArea)
                values += entry;
    }

    // The record is put together apart from buffer_, whose values stay in definition order for
    // later reads and edits; only the copy written out is marked as keyed by code.
    QByteArray record(reinterpret_cast<const char*>(buffer_.data()), fixed);
    record[StorageMarkerOffset()] = static_cast<char>(UserValuesByCode);
    record += values;
    uint8_t keyBuffer[KeyBufferLength] = {};
    std::memcpy(keyBuffer, buffer_.data(), static_cast<size_t>(KeyLength()));
    file_->DataLen = static_cast<uint16_t>(record.size());
    // Operation 2 inserts a new record, 3 replaces the one ReadStored found.
    return file_->btrv(status == 4 ? 2 : 3, record.data(), 0, keyBuffer);
}

// --- single values ---

QByteArray TCtkiegx::StoredText(const TUserFieldSlot& slot) const
{
    return ShortBytes(buffer_.data() + FixedPartSize() + slot.Offset, slot.Max + 1);
}

QString TCtkiegx::GetFieldText(const void* key, int fieldNumber)
{
    const TUserFieldSlot* slot = SlotOfNumber(fieldNumber);
    // The definition is looked up first, so an unknown number costs no read. While the key is
    // unchanged the buffer answers, and a change written by another component is not seen until
    // the next read.
    if (!slot || (KeyChanged(key) && !ReadRecord(key)))
        return {};
    const uint8_t* value = buffer_.data() + FixedPartSize() + slot->Offset;
    switch (UserStorageClass(slot->Type)) {
    case 'd': {
        double number = 0;
        // The slot offset need not be aligned for a double, hence the copy.
        std::memcpy(&number, value, sizeof number);
        return NumberText(number, slot->Max, slot->Dec);
    }
    case 'y': {
        PackedDate date;
        std::memcpy(&date, value, sizeof date);
        return TPrfStdDates::DatumToStr(date);
    }
    case 's':
        return FromCp1250(StoredText(*slot));
    default:
        return {};
    }
}

QString TCtkiegx::GetFieldTextByCode(const void* key, QByteArrayView code)
{
    return GetFieldText(key, FieldIndexOfCode(code));
}

double TCtkiegx::GetFieldNumber(const void* key, int fieldNumber)
{
    const TUserFieldSlot* slot = SlotOfNumber(fieldNumber);
    if (!slot || (KeyChanged(key) && !ReadRecord(key)))
        return 0;
    const uint8_t* value = buffer_.data() + FixedPartSize() + slot->Offset;
    // Decided by the type letter itself, not by the storage class as in GetFieldText: of the text
    // fields only 'r' is parsed as a number, and letters other than d, r and y give 0.
    if (slot->Type == 'd') {
        double number = 0;
        std::memcpy(&number, value, sizeof number);
        return number;
    }
    if (slot->Type == 'r')
        return TPrfStdNumbers::StrToNum(FromCp1250(StoredText(*slot)).trimmed());
    if (slot->Type == 'y') {
        PackedDate date;
        std::memcpy(&date, value, sizeof date);
        try {
            return TPrfStdDates::DatumToDate(date);
        } catch (const EConvertError&) {
            return 0;
        }
    }
    return 0;
}

double TCtkiegx::GetFieldNumberByCode(const void* key, QByteArrayView code)
{
    return GetFieldNumber(key, FieldIndexOfCode(code));
}

// --- user-field pages ---

void TCtkiegx::LoadUserForm(const void* key, TUserForm* form)
{
    // Reads from the file even when the key is already the buffer's, so changes not yet posted are
    // lost.
    const bool found = ReadRecord(key);
    for (int tag = 0; tag < form->GetFieldCount(); ++tag) {
        TSuperIO* field = form->GetField(tag);
        const TSIOData* data = SIODataOf(field);
        if (!data)
            continue;
        if (!found) {
            field->SetText(QString());
            continue;
        }
        const TUserFieldSlot* slot = SlotOfCode(data->Azon);
        // A control whose code has no definition here keeps the text it had.
        if (!slot)
            continue;
        const uint8_t* value = buffer_.data() + FixedPartSize() + slot->Offset;
        switch (UserStorageClass(slot->Type)) {
        case 'd': {
            double number = 0;
            std::memcpy(&number, value, sizeof number);
            field->SetAsDouble(number);
            break;
        }
        case 'y': {
            PackedDate date;
            std::memcpy(&date, value, sizeof date);
            field->SetText(TPrfStdDates::DatumToStr(date));
            break;
        }
        case 's': {
            const QByteArray bytes = StoredText(*slot);
            field->SetText(field->DOSConvert ? TPrfStdFields::FromDbText(bytes) : FromCp1250(bytes).trimmed());
            break;
        }
        default:
            break;
        }
    }
}

bool TCtkiegx::HasFixedPartData() const
{
    if (kind_ != ArticleKind)
        return false;
    schema::CTKIEG_Record rec;
    std::memcpy(&rec, buffer_.data(), sizeof rec);
    return !IsBlank(QByteArrayView(rec.szoveg, sizeof rec.szoveg)) || rec.minimum != 0 || rec.maximum != 0 ||
           std::any_of(std::begin(rec.szamok), std::end(rec.szamok), [](uint16_t n) { return n != 0; });
}

bool TCtkiegx::SaveUserForm(const void* key, TUserForm* form)
{
    const int fixed = FixedPartSize();
    // From here the buffer belongs to the given key, but slots without a control on the form, and
    // the fixed part between key and storage marker, keep what the last read left there.
    std::memcpy(buffer_.data(), key, static_cast<size_t>(KeyLength()));
    std::fill(buffer_.begin() + StorageMarkerOffset(), buffer_.begin() + fixed, 0);
    for (int tag = 0; tag < form->GetFieldCount(); ++tag) {
        TSuperIO* field = form->GetField(tag);
        const TSIOData* data = SIODataOf(field);
        const TUserFieldSlot* slot = data ? SlotOfCode(data->Azon) : nullptr;
        if (!slot)
            continue;
        switch (UserStorageClass(slot->Type)) {
        case 'd': {
            const double number = field->GetAsDouble();
            PutValue(*slot, QByteArrayView(reinterpret_cast<const char*>(&number), sizeof number));
            break;
        }
        case 'y': {
            PackedDate date;
            TPrfStdDates::StrToDatum(field->Text(), date);
            PutValue(*slot, QByteArrayView(reinterpret_cast<const char*>(&date), sizeof date));
            break;
        }
        case 's': {
            const QString text = field->GetAsString();
            // Cut to 255 because the length has to fit the single prefix byte; PutValue then cuts
            // to the field's Max. A text of 300 bytes for a field with Max 40 ends up as its first
            // 40 bytes.
            const QByteArray bytes = (field->DOSConvert ? TPrfStdFields::ToDbText(text) : ToCp1250(text)).left(255);
            PutValue(*slot, char(bytes.size()) + bytes);
            break;
        }
        default:
            break;
        }
    }
    // With nothing to store, only a missing record (status 4) ends the save here; for a record
    // that exists Post must run so that the emptied values replace the old ones.
    if (!HasUserValues(buffer_.data() + fixed, slots_) && !HasFixedPartData()) {
        std::vector<uint8_t> stored;
        if (ReadStored(key, stored) == 4)
            return true;
    }
    return Post();
}
