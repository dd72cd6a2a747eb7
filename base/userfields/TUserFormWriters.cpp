// The writers of the page control: the definition records of its fields
// into FIELDEF.BDT and the text form, beside the reader in TUserForm.cpp.
#include "base/userfields/TUserForm.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TSIOData.h"

#include <QLabel>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace {

// Size of the key buffers for key 0; a buffer starts zeroed, so bytes not filled in sort below any
// real key.
constexpr int WriterKeyLength = 255;

// Blanks go in first and the text over them, so a short text is padded and a long one cut without
// a terminating zero: with width 3, "AB" becomes "AB " and "ABCD" becomes "ABC".
void SetBlankPadded(char* field, int width, QByteArrayView bytes)
{
    std::memset(field, ' ', static_cast<size_t>(width));
    std::memcpy(field, bytes.data(), static_cast<size_t>(std::min<qsizetype>(width, bytes.size())));
}


// Only direct children of the content widget count, in child order, which is neither number nor
// tab order. A null page or one without a scroll box gives an empty list.
QList<TSuperIO*> FieldsOn(const QWidget* page)
{
    const auto* box = qobject_cast<const QScrollArea*>(page);
    if (!box || !box->widget())
        return {};
    return box->widget()->findChildren<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
}

// Runs a record operation of the save; anything but success raises, so the
// transaction is rolled back.
void Run(TTopFile& file, uint16_t op, TFieldDef& record, uint8_t keyNum, uint8_t* key)
{
    // Set before each call because the length is in and out in Btrieve: a read may leave it at the
    // length of the record it returned.
    file.DataLen = sizeof record;
    if (!file.btrv(op, &record, keyNum, key))
        throw EBorvikaException(QStringLiteral("FIELDEF.BDT: %1 (%2)").arg(file.StatusText()).arg(file.Status));
}

// The codes the other tables' forms hold with their table, read before the
// transaction.
std::vector<std::pair<QByteArray, QByteArray>> CodesOfOtherTables(TTopFile& file, const QByteArray& tableField)
{
    // Walks the whole file in key 0 order. Names are compared as the full padded field, so
    // tableField must come from UserTableField.
    std::vector<std::pair<QByteArray, QByteArray>> owners;
    TFieldDef def{};
    uint8_t key[WriterKeyLength] = {};
    file.DataLen = sizeof def;
    for (bool ok = file.btrv(12, &def, 0, key); ok; ok = file.btrv(6, &def, 0, key)) {
        const QByteArray table(def.Filename, sizeof def.Filename);
        if (table != tableField)
            owners.emplace_back(DefCode(def), table.trimmed());
        file.DataLen = sizeof def;
    }
    // The walk ends at the first failed call, and only status 9, the end of the file, is a
    // complete walk. After another status the list would be partial and a code already held
    // elsewhere could pass the check.
    if (file.Status != 9)
        throw EBorvikaException(QStringLiteral("FIELDEF.BDT: %1 (%2)").arg(file.StatusText()).arg(file.Status));
    return owners;
}

}  // namespace

// Numbers may have gaps after a deletion. Fields with equal numbers keep their page order and then
// their child order, because the sort is stable.
std::vector<TSuperIO*> TUserForm::FieldsInNumberOrder() const
{
    // The number is a dynamic property: read once per field, not per comparison.
    std::vector<std::pair<int, TSuperIO*>> numbered;
    for (int page = 0; page < count(); ++page)
        for (TSuperIO* field : FieldsOn(widget(page)))
            numbered.emplace_back(FieldTag(field), field);
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TSuperIO*> fields;
    fields.reserve(numbered.size());
    for (const auto& entry : numbered)
        fields.push_back(entry.second);
    return fields;
}

// The bits add up, so a bold and underlined caption gives 1 + 4 = 5.
uint8_t TUserForm::CaptionStyleBits(const TSuperIO* field)
{
    const QFont font = field->CaptionLabel()->font();
    return static_cast<uint8_t>((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0));
}

void TUserForm::FieldToRecord(const TSuperIO* field, int number, TFieldDef& record, const QString& tableName) const
{
    // Cleared first, so that members not set below, such as the code of a field without TSIOData,
    // are zero bytes and not remains of an earlier record.
    record = TFieldDef{};
    const QByteArray table = UserTableField(tableName);
    std::memcpy(record.Filename, table.constData(), sizeof record.Filename);
    // Narrowed to one byte, so the caller must pass a number from 0 to 255.
    record.Index = static_cast<uint8_t>(number);
    SetShortBytes(record.Caption, sizeof record.Caption, ToCp1250(field->Caption()));
    SetShortBytes(record.Ps, sizeof record.Ps, ToCp1250(field->PostScript()));
    record.Cw = static_cast<uint16_t>(field->CaptionWidth());
    record.Psw = static_cast<uint16_t>(field->PostScriptWidth());
    record.Ew = static_cast<uint16_t>(field->EditWidth());
    // The record holds unsigned 16-bit positions; without the lower limit, a field at -5 would be
    // stored as 65531.
    record.X = static_cast<uint16_t>(std::max(0, field->x()));
    record.Y = static_cast<uint16_t>(std::max(0, field->y()));
    record.Max = static_cast<uint16_t>(field->MaxLength());
    if (const TSIOData* data = SIODataOf(field)) {
        SetBlankPadded(record.Azon, sizeof record.Azon, data->Azon);
        record.Tip = data->Tip;
        record.Dec = data->Dec;
    }
    record.TabOrder = static_cast<int16_t>(FieldTabOrder(field));
    const int page = indexOf(ScrollBoxOf(field));
    // The page is stored by its caption, not by its index. A field on no page gets a blank sheet
    // name.
    SetBlankPadded(record.Sheet, sizeof record.Sheet, ToCp1250(page >= 0 ? tabText(page) : QString()));
    record.CaptionS = CaptionStyleBits(field);
    SetBlankPadded(record.Mask, sizeof record.Mask, ToCp1250(field->EditMask()));
}

// Works in three steps: build and check all records in memory, compare their codes with those of
// other tables, then delete and insert inside the transaction. Each refusal thus comes before the
// first write.
void TUserForm::SaveToFieldDef(const QString& tableName, TTopFile* file) const
{
    if (tableName.trimmed().isEmpty())
        throw EBorvikaException(QStringLiteral("Szöveges űrlap: mentse szövegként."));
    const QByteArray tableField = UserTableField(tableName);
    const QString table = tableName.trimmed();

    std::vector<TFieldDef> records;
    std::set<QByteArray> codes;
    for (const TSuperIO* field : FieldsInNumberOrder()) {
        TFieldDef record{};
        FieldToRecord(field, FieldTag(field), record, tableName);
        const QByteArray code = DefCode(record);
        if (code.trimmed().isEmpty())
            throw EBorvikaException(
                QStringLiteral("A mező azonosítója üres: \"%1\" (%2)").arg(field->Caption().trimmed(), table));
        // insert reports false when the set already holds the code, which finds the second field
        // of a pair.
        if (!codes.insert(code).second)
            throw EBorvikaException(
                QStringLiteral("Az azonosító kétszer szerepel: %1 (%2)").arg(FromCp1250(code).trimmed(), table));
        records.push_back(record);
    }

    // Declared before the transaction and so destroyed after it: when an exception leaves this
    // method, the file is still open while the transaction ends.
    std::unique_ptr<TTopFile> own;
    if (!file) {
        own = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        file = own.get();
    }
    file->ErrorMsg = false;
    for (const auto& [code, owner] : CodesOfOtherTables(*file, tableField))
        if (codes.contains(code))
            throw EBorvikaException(QStringLiteral("Az azonosító a(z) %1 űrlapján már szerepel: %2 (%3)")
                                        .arg(FromCp1250(owner), FromCp1250(code).trimmed(), table));

    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw EBorvikaException(QStringLiteral("FIELDEF.BDT: %1").arg(TTopFile::StatusText(file->Status)));
    uint8_t key[WriterKeyLength] = {};
    TFieldDef old{};
    // The key begins with the table name and the rest stays zero, so operation 9 (get greater or
    // equal) lands on the table's first record.
    std::memcpy(key, tableField.constData(), sizeof old.Filename);
    file->DataLen = sizeof old;
    // The name test stops the loop at the first record of the next table, which must not be
    // deleted. Operation 6 steps on from the record just removed.
    for (bool ok = file->btrv(9, &old, 0, key); ok && QByteArrayView(old.Filename, sizeof old.Filename) == tableField;
         ok = file->btrv(6, &old, 0, key)) {
        Run(*file, 4, old, 0, key);
        file->DataLen = sizeof old;
    }
    // Status 0 means the loop stopped at another table's record, 9 that no record follows; both
    // mean the old form is fully removed.
    if (file->Status != 0 && file->Status != 9)
        throw EBorvikaException(QStringLiteral("FIELDEF.BDT: %1 (%2)").arg(file->StatusText()).arg(file->Status));
    for (TFieldDef& record : records) {
        file->DataLen = sizeof record;
        // The old records are already gone here, so a duplicate key is a clash with what the file
        // still holds. It gets its own message naming the code.
        if (!file->btrv(2, &record, 0, key) && file->Status == 5)
            throw EBorvikaException(QStringLiteral("Ilyen adat már létezik (%1)").arg(FromCp1250(DefCode(record)).trimmed()));
        if (file->Status != 0)
            throw EBorvikaException(QStringLiteral("FIELDEF.BDT: %1 (%2)").arg(file->StatusText()).arg(file->Status));
    }
    // Reached only when every insert succeeded; an exception before this line leaves the
    // transaction uncommitted.
    transaction.Commit();
}

void TUserForm::ExportToText(const QString& fileName) const
{
    std::vector<TFieldDef> defs;
    for (const TSuperIO* field : FieldsInNumberOrder()) {
        defs.emplace_back();
        FieldToRecord(field, FieldTag(field), defs.back(), QString::fromLatin1(KxrFieldTable));
    }
    // The text is complete before the file is opened, so a failure while building it does not
    // touch the disk.
    const QByteArray text = FieldDefText(defs);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        PrfStd().ReportIOError(5, fileName);
    // QSaveFile writes to a temporary file and replaces the old one in commit. A short write is
    // cancelled before the error is raised, so the old file stays.
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        PrfStd().ReportIOError(101, fileName);
    }
    if (!file.commit())
        PrfStd().ReportIOError(101, fileName);
}

void TUserForm::ClearFields()
{
    RemovePages();
}

// The index follows child order, not tab order, and can shift when a field is deleted. Without a
// page the list is empty and every index gives nullptr.
TSuperIO* TUserForm::ActivePageField(int index) const
{
    const QList<TSuperIO*> fields = FieldsOn(currentWidget());
    return index >= 0 && index < fields.size() ? fields[index] : nullptr;
}

int TUserForm::ActivePageFieldCount() const
{
    return static_cast<int>(FieldsOn(currentWidget()).size());
}

void TUserForm::DeleteField(TSuperIO* field)
{
    if (!field)
        return;
    // Fetched before the delete, since the box can no longer be reached through the field
    // afterwards. The focus chain is then rebuilt from the fields that remain.
    TUserFormScrollBox* box = ScrollBoxOf(field);
    if (current_ == field)
        current_ = nullptr;
    delete field;
    if (box)
        box->ApplyFocusChain();
}
