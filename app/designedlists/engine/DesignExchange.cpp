/*
 * Moves designed lists between the record store and one binary file. On export, WriteExchangeFile
 * writes a header with a zero count, lets WriteList append one block per ticked list and fills in
 * the count at the end. On import, ReadExchangeFile takes one list at a time: ReadList brings it
 * into memory through TExchangeReader, then StoreList settles its ids and names and inserts it.
 * Both directions must agree on tags, field order and record sizes. Workbooks are handled only
 * inside OnWindowThread, and a failed list is reported through messages, while a file that cannot
 * be opened throws.
 */
#include "app/designedlists/engine/DesignExchange.h"

#include "app/designedlists/engine/DesignText.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/LISFEJ.h"
#include "schema/records/LISTET.h"
#include "schema/records/LISTMP.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace designedlists {

namespace {

// These values are stored in the files, so changing one makes existing files unreadable. The end
// tags replace counts: the reader goes on until it meets them.
enum TTag : int32_t { kTagTemplate = 1, kTagCell = 2, kTagListEnd = 3, kTagTemplateEnd = 4 };
// 4 bytes of count, 4 of version and 1 of templates flag.
constexpr int kHeaderLength = 9;

// The records go into the file as raw memory, so a changed size would shift everything behind
// them; the build stops instead. LISTET must also end exactly where the cell's text begins.
static_assert(sizeof(schema::LISFEJ_Record) == 156);
static_assert(sizeof(schema::LISTMP_Record) == 200);
static_assert(sizeof(schema::LISTET_Record) == kCellFixedLength);

// The callers pass lambdas that capture locals by reference and use the results right afterwards,
// so a hook must not return before the work is done. Without a hook the work runs on the calling
// thread.
void OnWindowThread(const TExchangeHooks& hooks, const std::function<void()>& work)
{
    if (hooks.OnWindowThread)
        hooks.OnWindowThread(work);
    else
        work();
}

bool Stopped(const TExchangeHooks& hooks)
{
    return hooks.Stopped && hooks.Stopped();
}

// The lowest byte comes first on every platform: 3 becomes 03 00 00 00.
QByteArray Int32Bytes(int32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

[[noreturn]] void InsertFailed(const QString& what)
{
    throw EBorvikaException(Tr(QStringLiteral("rsInsertFailed=Hiba a rekord beszúrása közben: %1")).arg(what));
}

// The data file read with every length checked against what is left of it.
class TExchangeReader {
public:
    explicit TExchangeReader(QFile& file) : file_(file) {}

    QByteArray Bytes(qint64 length)
    {
        // The length may come from the file itself, so it is checked before anything is allocated:
        // a length of 12 with 10 bytes left, or a negative one, ends in Damaged.
        if (length < 0 || length > file_.size() - file_.pos())
            Damaged();
        QByteArray bytes = file_.read(length);
        if (bytes.size() != length)
            Damaged();
        return bytes;
    }
    int32_t Int32() { return qFromLittleEndian<int32_t>(Bytes(4).constData()); }
    template <typename Record>
    Record Read()
    {
        // Copied byte by byte, so Record must be a plain structure whose memory layout is the
        // file's layout.
        Record record;
        const QByteArray bytes = Bytes(sizeof record);
        std::memcpy(&record, bytes.constData(), sizeof record);
        return record;
    }
    [[noreturn]] void Damaged() const
    {
        throw EBorvikaException(
            Tr(QStringLiteral("rsDamagedExchangeFile=Sérült vagy hiányos állomány: %1")).arg(file_.fileName()));
    }

private:
    QFile& file_;
};

// Text stays empty for version 1 files; StoreList appends it to Fixed to form the variable-length
// record.
struct TImportedCell {
    schema::LISTET_Record Fixed;
    QByteArray Text;
};

struct TImportedTemplate {
    schema::LISTMP_Record Record;
    std::vector<TImportedCell> Cells;
};

struct TImportedList {
    schema::LISFEJ_Record Header;
    QByteArray Workbook;
    std::vector<TImportedTemplate> Templates;
};

// Reads a whole list before anything of it is stored, so damage inside it leaves no records
// behind. Here withTemplates is the flag of the file, not the caller's wish: templates that will
// not be stored must still be read past to reach the next list.
TImportedList ReadList(TExchangeReader& reader, int32_t version, bool withTemplates)
{
    TImportedList list;
    list.Header = reader.Read<schema::LISFEJ_Record>();
    list.Workbook = reader.Bytes(reader.Int32());
    if (!withTemplates)
        return list;
    for (int32_t tag = reader.Int32(); tag != kTagListEnd; tag = reader.Int32()) {
        if (tag != kTagTemplate)
            reader.Damaged();
        TImportedTemplate entry;
        entry.Record = reader.Read<schema::LISTMP_Record>();
        for (int32_t cellTag = reader.Int32(); cellTag != kTagTemplateEnd; cellTag = reader.Int32()) {
            if (cellTag != kTagCell)
                reader.Damaged();
            TImportedCell cell;
            cell.Fixed = reader.Read<schema::LISTET_Record>();
            if (version >= 2) {
                const int32_t length = reader.Int32();
                // Only the upper limit is checked here; a negative length is taken as no text by
                // the max below.
                if (length > kMaxGeneralText)
                    reader.Damaged();
                cell.Text = reader.Bytes(std::max(length, 0));
            }
            entry.Cells.push_back(cell);
        }
        list.Templates.push_back(std::move(entry));
    }
    return list;
}

// Stores one list read from the file in one transaction; its workbook file
// goes only when the records could not be stored.
void StoreList(TDM& dm, TImportedList& list, bool withTemplates, const TExchangeHooks& hooks)
{
    // Started before the ids and names are looked up, so the lookups and the inserts based on them
    // fall within the same transaction.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw EBorvikaException(Tr(QStringLiteral("rsSikertelenMentes=Hiba a mentés közben")));
    schema::LISFEJ_Record& header = list.Header;
    // The id from the file is kept when it is free. The templates and cells below take
    // header.lista, so it must be settled before them.
    if (dm.ListExists(header.lista))
        header.lista = dm.NextListId();
    PutDbText(header.fajl, dm.NextWorkbookFileName());
    const QString listName =
        UniqueExchangeName(GetDbText(header.nev), [&dm](const QString& name) { return dm.ListNameExists(name); });
    PutDbText(header.nev, listName);
    TTopFile* headers = dm.Lisfej();
    headers->ErrorMsg = false;
    uint8_t key[engine::kMaxKeyLength] = {};
    headers->DataLen = sizeof header;
    if (!headers->btrv(engine::op::kInsert, &header, 0, key))
        InsertFailed(listName);

    // Taken from the record after the new file name was put in, so the file written is the one the
    // record names. It is written only after the header was inserted.
    const QString path = dm.WorkbookPath(GetDbText(header.fajl));
    OnWindowThread(hooks, [&] {
        TF1Book6 book;
        book.ReadFromBlob(list.Workbook);
        book.Write(path, SheetFileNative);
    });
    try {
        if (withTemplates) {
            TTopFile* templates = dm.Listmp();
            TTopFile* cells = dm.Listet();
            templates->ErrorMsg = cells->ErrorMsg = false;
            for (TImportedTemplate& entry : list.Templates) {
                schema::LISTMP_Record& record = entry.Record;
                record.lista = header.lista;
                // Only a probe: the record read into taken is not used. Key 2 is searched by the
                // template id alone, so an id in use under another list counts as taken too.
                schema::LISTMP_Record taken{};
                int32_t idKey = record.sablon;
                templates->DataLen = sizeof taken;
                if (templates->btrv(engine::op::kGetEqual, &taken, 2, &idKey))
                    record.sablon = dm.NextTemplateId();
                // Names are compared within the target list only, so two lists may hold templates
                // of the same name.
                const QString name = UniqueExchangeName(GetDbText(record.nev), [&](const QString& candidate) {
                    return dm.TemplateNameExists(header.lista, candidate);
                });
                PutDbText(record.nev, name);
                const QString what = QStringLiteral("%1 - %2").arg(listName, name);
                templates->DataLen = sizeof record;
                if (!templates->btrv(engine::op::kInsert, &record, 0, key))
                    InsertFailed(what);
                for (TImportedCell& cell : entry.Cells) {
                    // The cells still carry the ids of the exporting store; without the new ones
                    // they would belong to another list or template.
                    cell.Fixed.lista = header.lista;
                    cell.Fixed.sablon = record.sablon;
                    QByteArray bytes(reinterpret_cast<const char*>(&cell.Fixed), sizeof cell.Fixed);
                    bytes += cell.Text;
                    // The record's length varies with its text: 168 fixed bytes and 20 of text
                    // give 188.
                    cells->DataLen = uint16_t(bytes.size());
                    if (!cells->btrv(engine::op::kInsert, bytes.data(), 0, key))
                        InsertFailed(QStringLiteral("%1: Sor: %2 Oszlop: %3")
                                         .arg(what)
                                         .arg(cell.Fixed.sor)
                                         .arg(cell.Fixed.oszlop));
                }
            }
        }
        // Committed inside the try, so a failed commit removes the workbook file as well.
        if (!transaction.Commit())
            InsertFailed(listName);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

// One list into the file: its header, its workbook and, when asked, its
// templates with their cells.
void WriteList(TDM& dm, int32_t listId, bool withTemplates, const TExchangeHooks& hooks, QFile& file)
{
    schema::LISFEJ_Record header{};
    dm.FindList(listId, &header);
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    QByteArray workbook;
    // The book is created, filled and destroyed inside the window thread's work; only the finished
    // bytes come out.
    OnWindowThread(hooks, [&] {
        TF1Book6 book;
        QString name;
        dm.LoadList(book, listId, name);
        workbook = book.WriteToBlob();
    });
    bytes += Int32Bytes(int32_t(workbook.size())) + workbook;
    if (withTemplates) {
        TTopFile* templates = dm.Listmp();
        TTopFile* cells = dm.Listet();
        schema::LISTMP_Record record{};
        // The id 0 places the start before the list's templates with positive ids; the walk ends
        // at the first record of another list.
        int32_t key[2] = {listId, 0};
        templates->DataLen = sizeof record;
        std::vector<schema::LISTMP_Record> found;
        for (bool more = templates->btrv(engine::op::kGetGreaterOrEqual, &record, 0, key);
             more && record.lista == listId; more = templates->btrv(engine::op::kGetNext, &record, 0, key)) {
            found.push_back(record);
            // DataLen carries the buffer's size in and the record's length out, so it is set again
            // before each read.
            templates->DataLen = sizeof record;
        }
        std::vector<char> buffer(kCellFixedLength + kMaxGeneralText);
        for (const schema::LISTMP_Record& entry : found) {
            bytes += Int32Bytes(kTagTemplate);
            bytes += QByteArray(reinterpret_cast<const char*>(&entry), sizeof entry);
            // Zero row and column start at the template's first cell.
            int32_t cellKey[4] = {listId, entry.sablon, 0, 0};
            cells->DataLen = uint16_t(buffer.size());
            for (bool more = cells->btrv(engine::op::kGetGreaterOrEqual, buffer.data(), 0, cellKey); more;
                 more = cells->btrv(engine::op::kGetNext, buffer.data(), 0, cellKey)) {
                schema::LISTET_Record fixed;
                std::memcpy(&fixed, buffer.data(), sizeof fixed);
                if (fixed.lista != listId || fixed.sablon != entry.sablon)
                    break;
                // What was read beyond the fixed part is the text: a DataLen of 188 gives 20.
                // DataLen must be used before it is reset for the next read.
                const int textLength = std::max(0, int(cells->DataLen) - kCellFixedLength);
                bytes += Int32Bytes(kTagCell);
                bytes += QByteArray(buffer.data(), kCellFixedLength);
                bytes += Int32Bytes(textLength);
                bytes += QByteArray(buffer.data() + kCellFixedLength, textLength);
                cells->DataLen = uint16_t(buffer.size());
            }
            bytes += Int32Bytes(kTagTemplateEnd);
        }
        bytes += Int32Bytes(kTagListEnd);
    }
    // The block is gathered in memory and written at once, so an error while reading the records
    // leaves the file untouched.
    if (file.write(bytes) != bytes.size())
        throw EBorvikaIOException(file.errorString());
}

} // namespace

// With "Stock" taken it tries "Stock2", then "Stock3". Five digits at most behind 35 characters
// keep a numbered name within 40; a free name is only trimmed, not shortened.
QString UniqueExchangeName(const QString& name, const std::function<bool(const QString&)>& exists)
{
    const QString trimmed = name.trimmed();
    QString candidate = trimmed;
    for (int number = 2; exists(candidate) && number <= 99999; ++number)
        candidate = trimmed.left(35) + QString::number(number);
    return candidate;
}

int WriteExchangeFile(TDM& dm, const std::vector<TExportItem>& items, const QString& path, bool withTemplates,
                      const TExchangeHooks& hooks, QStringList& messages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw EBorvikaIOException(Tr(QStringLiteral("rsFileCreateError=Az állomány nem hozható létre: %1")).arg(path));
    // The count stays 0 until the end, so a file whose writing broke off reads as one without
    // lists.
    QByteArray head = Int32Bytes(0) + Int32Bytes(kExchangeVersion);
    head += char(withTemplates ? 1 : 0);
    if (file.write(head) != kHeaderLength)
        throw EBorvikaIOException(file.errorString());
    int32_t count = 0;
    // The stop test comes between lists, so a stopped export still ends as a complete file of the
    // lists done so far. Unticked items count in the percentage: with 8 items the third shows 2 *
    // 100 / 8 = 25.
    for (size_t j = 0; j < items.size() && !Stopped(hooks); ++j) {
        const TExportItem& item = items[j];
        if (hooks.Progress)
            hooks.Progress(int(j * 100 / items.size()), item.Caption);
        if (!item.Ticked)
            continue;
        const qint64 position = file.pos();
        try {
            WriteList(dm, item.ListId, withTemplates, hooks, file);
            ++count;
        } catch (const Exception&) {
            // The next list overwrites whatever the failed one had written.
            file.seek(position);
            messages << Tr(QStringLiteral("rsExportListError=Hiba a(z) %1 lista exportálása közben")).arg(item.Caption);
        }
    }
    const qint64 end = file.pos();
    // Cuts off the rest of a failed last list before the real count replaces the zero at the
    // start.
    if (!file.resize(end) || !file.seek(0) || file.write(Int32Bytes(count)) != 4 || !file.flush())
        throw EBorvikaIOException(file.errorString());
    return count;
}

int ReadExchangeFile(TDM& dm, const QString& path, bool withTemplates, const TExchangeHooks& hooks,
                     QStringList& messages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaException(Tr(QStringLiteral("rsNotFoundFile=Nem található állomány: %1")).arg(path));
    TExchangeReader reader(file);
    int imported = 0;
    try {
        const int32_t count = reader.Int32();
        const int32_t version = reader.Int32();
        const bool hasTemplates = reader.Bytes(1).at(0) != 0;
        if (count < 0 || (version != 1 && version != 2))
            reader.Damaged();
        for (int32_t j = 0; j < count && !Stopped(hooks); ++j) {
            if (hooks.Progress)
                hooks.Progress(int(j * 100 / count), QString());
            // Read with the file's own flag; the caller's withTemplates only decides below whether
            // the templates are stored.
            TImportedList list = ReadList(reader, version, hasTemplates);
            // Reported a second time because the list's name is known only after reading it.
            if (hooks.Progress)
                hooks.Progress(int(j * 100 / count), GetDbText(list.Header.nev));
            StoreList(dm, list, hasTemplates && withTemplates, hooks);
            ++imported;
        }
    } catch (const Exception& error) {
        // What follows a failed list cannot be told apart from the rest of it.
        messages << Tr(QStringLiteral("rsImportError=Hiba az import közben (%1)")).arg(error.Message());
    } catch (const std::exception& error) {
        // Takes the errors that are not an Exception, such as a failed allocation, so they too end
        // as a message and the lists already stored are still counted.
        messages << Tr(QStringLiteral("rsImportError=Hiba az import közben (%1)")).arg(QString::fromUtf8(error.what()));
    }
    return imported;
}

} // namespace designedlists
