/*
 * Stores designed lists, their templates and the templates' cells in three keyed record files,
 * plus one workbook file per list in the DESLIST folder, and reads them back. A list id leads to a
 * LISFEJ header that names the workbook; list id plus template id lead to a LISTMP record and its
 * LISTET cells. Files are reached through one shared TTopMan, except while templates are copied. A
 * btrv call takes its buffer size from DataLen and writes the returned length back, so DataLen is
 * set anew before each read. Multi-record changes run in a TRecordTransaction, and leaving it by a
 * throw skips Commit.
 */
#include "app/designedlists/engine/TDM.h"

#include "app/designedlists/engine/DesignText.h"
#include "base/containers/SmallDialogs.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/report/SheetClipboard.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/LISFEJ.h"
#include "schema/records/LISTET.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace designedlists {

namespace {

constexpr int kReadOnly = -2;
// With kEndOfFile, one of the two statuses by which a keyed read says that no further record
// exists. DeleteCellRecords takes any other status after its loop as a real failure.
constexpr int kNotFound = 4;
constexpr int kEndOfFile = 9;

QString SaveFailedText()
{
    return Tr(QStringLiteral("rsSikertelenMentes=Hiba a mentés közben"));
}

// Throws, so code after a failed btrv call is not reached and the caller's transaction scope is
// left without Commit.
[[noreturn]] void SaveFailed()
{
    throw EBorvikaException(SaveFailedText());
}

// The temporary file a workbook is written to before it replaces the old one.
QString PendingPath(const QString& path)
{
    return path + QStringLiteral(".new");
}

} // namespace

TDM::TDM() : man_(std::make_unique<TTopMan>()) {}

// Defined here, where TTopMan is a complete type, because the unique_ptr needs that to destroy it.
TDM::~TDM() = default;

// Sets the mode on the manager before the accessor runs, so that a file opened by that accessor is
// opened with it. The order of the two statements matters.
template <typename Accessor>
TTopFile* TDM::ReadOnly(Accessor accessor)
{
    man_->OpenMode = kReadOnly;
    return accessor(*man_);
}

TTopFile* TDM::Ctorzs() { return ReadOnly([](TTopMan& man) -> TTopFile* { return man.Ctorzs(); }); }
TTopFile* TDM::Mozgas() { return ReadOnly([](TTopMan& man) -> TTopFile* { return man.Mozgas(); }); }
TTopFile* TDM::Akeszl() { return ReadOnly([](TTopMan& man) { return man.Akeszl(); }); }
TTopFile* TDM::Szalit() { return ReadOnly([](TTopMan& man) { return man.Szalit(); }); }
TTopFile* TDM::Specar() { return ReadOnly([](TTopMan& man) { return man.Specar(); }); }
TTopFile* TDM::Deviza() { return ReadOnly([](TTopMan& man) { return man.Deviza(); }); }
TTopFile* TDM::Muszam() { return ReadOnly([](TTopMan& man) -> TTopFile* { return man.Muszam(); }); }
TTopFile* TDM::Szamla() { return ReadOnly([](TTopMan& man) -> TTopFile* { return man.Szamla(); }); }
TTopFile* TDM::Ugyfel() { return ReadOnly([](TTopMan& man) { return man.Ugyfel(); }); }

// These three hold the designs themselves. This class inserts, updates and deletes in them, so
// they are not fetched through ReadOnly.
TTopFile* TDM::Lisfej() { return man_->Lisfej(); }
TTopFile* TDM::Listmp() { return man_->Listmp(); }
TTopFile* TDM::Listet() { return man_->Listet(); }

void TDM::FindArticle(const QString& code, void* rec) { man_->FindCtorzs(code, rec); }
void TDM::FindList(int32_t id, void* rec) { man_->FindLisfej(id, rec); }
void TDM::FindMovementCode(uint16_t code, void* rec) { man_->FindMozgas(code, rec); }
void TDM::FindJobNumber(const QString& code, void* rec) { man_->FindMuszam(code, rec); }
void TDM::FindPartner(const QString& code, void* rec) { man_->FindUgyfel(code, rec); }
void TDM::FindAccount(const QString& code, void* rec) { man_->FindSzamla(code, rec); }

// Takes the last record by key 0, which is ordered by list id, and adds one: after 41 comes 42,
// and an empty file gives 1. Nothing is reserved, so two calls without an insert between them
// return the same id.
int32_t TDM::NextListId()
{
    schema::LISFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* file = Lisfej();
    file->DataLen = sizeof header;
    return file->btrv(engine::op::kGetLast, &header, 0, key) ? header.lista + 1 : 1;
}

// Reads the last record by key 2, not key 0. Key 0 starts with the list id, so its last record
// would only tell the highest template id within the last list, while template ids count on across
// lists.
int32_t TDM::NextTemplateId()
{
    schema::LISTMP_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* file = Listmp();
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetLast, &record, 2, key) ? record.sablon + 1 : 1;
}

// Derives the name from the last one by key 1, the file name key. The letter is kept and the seven
// digits are counted up with leading zeros, which keeps text order and number order the same:
// "A0000041.vts" gives 41, then "A0000042.vts".
QString TDM::NextWorkbookFileName()
{
    schema::LISFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* file = Lisfej();
    file->DataLen = sizeof header;
    if (!file->btrv(engine::op::kGetLast, &header, 1, key))
        return QStringLiteral("A0000001.vts");
    const QString last = GetDbText(header.fajl);
    const int number = last.mid(1, 7).toInt() + 1;
    return last.left(1) + QStringLiteral("%1").arg(number, 7, 10, QChar(u'0')) + QStringLiteral(".vts");
}

// Walks all headers by list id, then sorts by name. The sort is stable, so equal names stay in id
// order. The comparison is case-sensitive and goes by character code, so "Zala" comes before
// "alma".
std::vector<std::pair<QString, int32_t>> TDM::ListNames()
{
    std::vector<std::pair<QString, int32_t>> names;
    schema::LISFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* file = Lisfej();
    file->DataLen = sizeof header;
    for (bool found = file->btrv(engine::op::kGetFirst, &header, 0, key); found;
         found = file->btrv(engine::op::kGetNext, &header, 0, key)) {
        names.emplace_back(GetDbText(header.nev), header.lista);
        file->DataLen = sizeof header;
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    return names;
}

// Starts at the first key not below (listId, 0) and stops at the first record of another list. Key
// 0 keeps a list's templates together, so the result is in template id order and is empty for a
// list without templates.
std::vector<std::pair<QString, int32_t>> TDM::TemplateNames(int32_t listId)
{
    std::vector<std::pair<QString, int32_t>> names;
    schema::LISTMP_Record record{};
    int32_t key[2] = {listId, 0};
    TTopFile* file = Listmp();
    file->DataLen = sizeof record;
    for (bool found = file->btrv(engine::op::kGetGreaterOrEqual, &record, 0, key); found && record.lista == listId;
         found = file->btrv(engine::op::kGetNext, &record, 0, key)) {
        names.emplace_back(GetDbText(record.nev), record.sablon);
        file->DataLen = sizeof record;
    }
    return names;
}

// The key is blank-filled to 40 bytes just as names are stored, since the engine compares the full
// key width. An unpadded name would not match its own record.
bool TDM::ListNameExists(const QString& name)
{
    schema::LISFEJ_Record header{};
    char key[40];
    PutDbText(key, name);
    TTopFile* file = Lisfej();
    file->DataLen = sizeof header;
    return file->btrv(engine::op::kGetEqual, &header, 2, key);
}

bool TDM::ListExists(int32_t id)
{
    schema::LISFEJ_Record header{};
    TTopFile* file = Lisfej();
    file->DataLen = sizeof header;
    return file->btrv(engine::op::kGetEqual, &header, 0, &id);
}

bool TDM::TemplateNameExists(int32_t listId, const QString& name)
{
    return TemplateIdOfName(listId, name) >= 0;
}

// Gives the id to save under: the existing list's id when the name is taken, so that SaveList
// updates that list, otherwise the next free id. The result alone does not tell the two cases
// apart; ListNameExists does.
int32_t TDM::ListIdOfName(const QString& name)
{
    schema::LISFEJ_Record header{};
    char key[40];
    PutDbText(key, name);
    TTopFile* file = Lisfej();
    file->DataLen = sizeof header;
    return file->btrv(engine::op::kGetEqual, &header, 2, key) ? header.lista : NextListId();
}

// Key 1 is the list id followed by the name, 4 + 40 = 44 bytes, so the same template name may be
// looked up separately in each list. Returns -1 when there is none, which TemplateNameExists
// relies on.
int32_t TDM::TemplateIdOfName(int32_t listId, const QString& name)
{
    schema::LISTMP_Record record{};
    uint8_t key[44];
    std::memcpy(key, &listId, 4);
    PutDbText(reinterpret_cast<char*>(key + 4), 40, name);
    TTopFile* file = Listmp();
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, 1, key) ? record.sablon : -1;
}

// An empty result means that nothing is to be saved: either AskText returned false or the text was
// only blanks. Otherwise the name is returned as typed, with its outer blanks.
QString TDM::AskName(const QString& defaultName, bool isTemplate)
{
    QString name = defaultName;
    const QString prompt = isTemplate ? Tr(QStringLiteral("rsTemplateName=Menteni kívánt sablon neve:"))
                                      : Tr(QStringLiteral("rsListName=Menteni kívánt lista neve:"));
    if (!AskText(Tr(QStringLiteral("rsNev=Név")), prompt, name))
        return QString();
    return name.trimmed().isEmpty() ? QString() : name;
}

// Turns a stored file name into a full path under DataDir and creates the DESLIST folder if it is
// missing. With a DataDir of "/data", "A0000007.vts" becomes "/data/DESLIST/A0000007.vts". Throws
// on an empty name, on "." or "..", on either kind of slash, and when the folder can't be created.
QString TDM::WorkbookPath(const QString& fileName)
{
    // The stored name is the list's own file in DESLIST: one that names
    // another folder is a damaged record, never a path to follow.
    const QString name = fileName.trimmed();
    if (name.isEmpty() || name == u'.' || name == QLatin1String("..") || name.contains(u'/') || name.contains(u'\\'))
        throw EBorvikaException(
            Tr(QStringLiteral("rsListWorkbookDamaged=A tervezett lista sérült: a munkafüzetének neve (%1) nem "
                              "állománynév"))
                .arg(fileName.trimmed()));
    QString data = PrgIni().DataDir;
    if (!data.endsWith(u'/'))
        data += u'/';
    const QString folder = data + QStringLiteral("DESLIST");
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        throw EBorvikaException(Tr(QStringLiteral("rsFailedCreateFolder=Hiba a %1 mappa létrehozása közben")).arg(folder));
    return folder + u'/' + name;
}

QString TDM::WorkbookPathOfList(int32_t listId)
{
    schema::LISFEJ_Record header{};
    man_->FindLisfej(listId, &header);
    return WorkbookPath(GetDbText(header.fajl));
}

// Fills both the book and the caller's name from the list's header. PrepareBook comes after Read
// so that the defaults are set on the loaded book.
void TDM::LoadList(TF1Book6& book, int32_t listId, QString& name)
{
    schema::LISFEJ_Record header{};
    man_->FindLisfej(listId, &header);
    name = GetDbText(header.nev);
    book.Read(WorkbookPath(GetDbText(header.fajl)));
    PrepareBook(book);
}

// Inserts or updates the header and writes the workbook to a side file inside the transaction; the
// side file takes the real name only after Commit. A failure before that leaves the old workbook
// as it was.
void TDM::SaveList(TF1Book6& book, int32_t listId, const QString& name)
{
    // Declared outside the try so that the handler can see them. An empty pending means that the
    // failure came before a side file was named, and there is nothing to remove.
    QString path;
    QString pending;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            SaveFailed();
        schema::LISFEJ_Record header{};
        TTopFile* file = Lisfej();
        file->ErrorMsg = false;
        file->DataLen = sizeof header;
        int32_t key = listId;
        if (file->btrv(engine::op::kGetEqual, &header, 0, &key)) {
            // Only the name changes on an update. The header read above keeps its fajl, so the
            // list goes on using the same workbook file.
            PutDbText(header.nev, name);
            file->DataLen = sizeof header;
            if (!file->btrv(engine::op::kUpdate, &header, 0, &key))
                SaveFailed();
        } else {
            // Starts from a blank record, so that nothing from the unsuccessful read gets into the
            // new header.
            header = schema::LISFEJ_Record{};
            header.lista = listId;
            PutDbText(header.nev, name);
            PutDbText(header.fajl, NextWorkbookFileName());
            // Has to follow NextWorkbookFileName, which reads through Lisfej() too and sets
            // DataLen for its own call.
            file->DataLen = sizeof header;
            if (!file->btrv(engine::op::kInsert, &header, 0, &key))
                SaveFailed();
        }
        path = WorkbookPath(GetDbText(header.fajl));
        pending = PendingPath(path);
        book.Write(pending, SheetFileNative);
        if (!transaction.Commit())
            SaveFailed();
    } catch (...) {
        if (!pending.isEmpty())
            QFile::remove(pending);
        throw;
    }
    // rename() replaces the old workbook in one step: a reader sees the old
    // file or the new one, never a part.
    if (std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(pending);
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(path));
    }
}

void TDM::PrepareBook(TF1Book6& book)
{
    SetDesignBookDefaults(book);
}

// Reads the template record, then collects its cells by walking LISTET from the first key of the
// template. The table is emptied first, so cells of a formerly loaded template do not remain.
void TDM::LoadTemplate(int32_t listId, int32_t templateId, QString& name, schema::LISTMP_Record& record,
                       TCellTable& cells)
{
    man_->FindListmp(listId, templateId, &record);
    name = GetDbText(record.nev);
    cells.clear();
    // A cell record is a fixed part followed by general text of varying length, so the buffer has
    // room for the longest text.
    std::vector<uint8_t> buffer(kCellFixedLength + kMaxGeneralText);
    int32_t key[4] = {listId, templateId, 0, 0};
    TTopFile* file = Listet();
    file->DataLen = uint16_t(buffer.size());
    for (bool found = file->btrv(engine::op::kGetGreaterOrEqual, buffer.data(), 0, key); found;
         found = file->btrv(engine::op::kGetNext, buffer.data(), 0, key)) {
        // Copied out of the byte buffer rather than cast, so that the fields are read from a
        // properly aligned record.
        schema::LISTET_Record fixed;
        std::memcpy(&fixed, buffer.data(), sizeof fixed);
        // The walk does not end with the template by itself: after its last cell the next key
        // belongs to another template or list.
        if (fixed.lista != listId || fixed.sablon != templateId)
            break;
        TCellData cell;
        cell.Row = fixed.sor;
        cell.Col = fixed.oszlop;
        cell.Cikk = GetDbText(fixed.cikk);
        cell.DatumTol = fixed.datumtol;
        cell.DatumIg = fixed.datumig;
        cell.Partner = GetDbText(fixed.partner);
        cell.Munkaszam = GetDbText(fixed.muszam);
        cell.Fkv = GetDbText(fixed.fkv);
        cell.Mozgaskod = fixed.mozgas;
        // DataLen now holds the length of the record just read, and what exceeds the fixed part is
        // the text. With 12 bytes beyond it, 12 bytes are decoded; with none, Altalanos stays
        // empty. Trailing blanks are dropped but leading ones are kept, unlike in the fixed
        // fields.
        if (file->DataLen > kCellFixedLength)
            cell.Altalanos = DbTextOf(reinterpret_cast<const char*>(buffer.data()) + kCellFixedLength,
                                      file->DataLen - kCellFixedLength);
        // The table is keyed by column first, then row, the reverse of the sor and oszlop order
        // above.
        cells[{cell.Col, cell.Row}] = cell;
        file->DataLen = uint16_t(buffer.size());
    }
}

// Replaces the template as a whole: the record is updated or inserted, the old cells are deleted
// and the given ones inserted, all in one transaction. A template is therefore never committed
// with only part of its cells.
void TDM::SaveTemplate(int32_t listId, int32_t templateId, const schema::LISTMP_Record& record, const QString& name,
                       const TCellTable& cells)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        SaveFailed();
    schema::LISTMP_Record stored{};
    TTopFile* file = Listmp();
    file->ErrorMsg = false;
    int32_t key[2] = {listId, templateId};
    file->DataLen = sizeof stored;
    const bool found = file->btrv(engine::op::kGetEqual, &stored, 0, key);
    schema::LISTMP_Record written = record;
    // The ids and name come from the arguments and override whatever the passed record holds, so a
    // record loaded from one template can be saved as another.
    written.lista = listId;
    written.sablon = templateId;
    PutDbText(written.nev, name);
    file->DataLen = sizeof written;
    if (!file->btrv(found ? engine::op::kUpdate : engine::op::kInsert, &written, 0, key))
        SaveFailed();
    // The old cells go first because a cell removed from the table would otherwise stay on file,
    // and one that is still there would be inserted next to its old record.
    DeleteCellRecords(listId, templateId);
    TTopFile* cellFile = Listet();
    cellFile->ErrorMsg = false;
    for (const auto& [position, cell] : cells) {
        schema::LISTET_Record fixed{};
        fixed.lista = listId;
        fixed.sablon = templateId;
        fixed.sor = cell.Row;
        fixed.oszlop = cell.Col;
        PutParamFields(cell, fixed);
        QByteArray bytes(reinterpret_cast<const char*>(&fixed), sizeof fixed);
        // The text follows the fixed part directly and is cut to kMaxGeneralText bytes after
        // conversion to the records' code page, so the limit counts bytes and the record fits the
        // buffers that read it back.
        bytes += PrfStd().ToDbText(cell.Altalanos).left(kMaxGeneralText);
        uint8_t cellKey[engine::kMaxKeyLength] = {};
        cellFile->DataLen = uint16_t(bytes.size());
        if (!cellFile->btrv(engine::op::kInsert, bytes.data(), 0, cellKey))
            SaveFailed();
    }
    if (!transaction.Commit())
        SaveFailed();
}

// Deletes the cells one by one, each time looking up the first one left. It opens no transaction:
// SaveTemplate and DeleteTemplate call it within theirs, so that the template record and its cells
// change together.
void TDM::DeleteCellRecords(int32_t listId, int32_t templateId)
{
    std::vector<uint8_t> buffer(kCellFixedLength + kMaxGeneralText);
    int32_t key[4] = {listId, templateId, 0, 0};
    TTopFile* file = Listet();
    file->ErrorMsg = false;
    file->DataLen = uint16_t(buffer.size());
    while (file->btrv(engine::op::kGetGreaterOrEqual, buffer.data(), 0, key)) {
        schema::LISTET_Record fixed;
        std::memcpy(&fixed, buffer.data(), sizeof fixed);
        if (fixed.lista != listId || fixed.sablon != templateId)
            return;
        if (!file->btrv(engine::op::kDelete, buffer.data(), 0, key))
            SaveFailed();
        // The read put the key of the found cell into this buffer. Resetting it makes the next
        // search start at the template's first possible key again.
        key[0] = listId;
        key[1] = templateId;
        key[2] = 0;
        key[3] = 0;
        file->DataLen = uint16_t(buffer.size());
    }
    // The loop also ends when a read fails. Only "not found" and "end of file" mean that the cells
    // have run out; another status must stop the caller before it commits.
    if (file->Status != kNotFound && file->Status != kEndOfFile)
        SaveFailed();
}

void TDM::DeleteTemplate(int32_t listId, int32_t templateId)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        SaveFailed();
    schema::LISTMP_Record record{};
    TTopFile* file = Listmp();
    file->ErrorMsg = false;
    int32_t key[2] = {listId, templateId};
    file->DataLen = sizeof record;
    // A missing template record is no error here, and its cells are still deleted below. The
    // delete acts on the record that the preceding read found, so the two calls belong together.
    if (file->btrv(engine::op::kGetEqual, &record, 0, key) && !file->btrv(engine::op::kDelete, &record, 0, key))
        throw EBorvikaException(Tr(QStringLiteral("rsSikertelenTorles=Hiba a törlés közben")));
    DeleteCellRecords(listId, templateId);
    if (!transaction.Commit())
        SaveFailed();
}

// Copies all templates of one list, with their cells, to another list under new template ids. The
// target's existing templates are kept. Either all copies are committed or the call throws.
void TDM::CopyTemplates(int32_t fromListId, int32_t toListId)
{
    // Handles of their own: the walk over the source keeps its place while
    // the copies are inserted.
    TTopFile* templates = man_->OpenNew(man_->DefaultFolder, QStringLiteral("LISTMP"), 0, false);
    TTopFile* cells = man_->OpenNew(man_->DefaultFolder, QStringLiteral("LISTET"), 0, false);
    templates->ErrorMsg = cells->ErrorMsg = false;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            SaveFailed();
        // Read once and then counted up locally: if the highest id on file is 17, the copies get
        // 18, 19 and so on.
        int32_t nextId = NextTemplateId();
        // The source's templates first, so that the copies never meet the walk.
        std::vector<schema::LISTMP_Record> sources;
        schema::LISTMP_Record record{};
        int32_t key[2] = {fromListId, 0};
        templates->DataLen = sizeof record;
        for (bool found = templates->btrv(engine::op::kGetGreaterOrEqual, &record, 0, key);
             found && record.lista == fromListId; found = templates->btrv(engine::op::kGetNext, &record, 0, key)) {
            sources.push_back(record);
            templates->DataLen = sizeof record;
        }
        std::vector<uint8_t> buffer(kCellFixedLength + 57000);
        for (const schema::LISTMP_Record& source : sources) {
            schema::LISTMP_Record copy = source;
            copy.lista = toListId;
            copy.sablon = nextId++;
            int32_t copyKey[2] = {copy.lista, copy.sablon};
            templates->DataLen = sizeof copy;
            if (!templates->btrv(engine::op::kInsert, &copy, 0, copyKey))
                SaveFailed();
            // The copies are gathered first and inserted after the walk, because both use the same
            // handle and an insert in between would move the position that the next read goes on
            // from.
            std::vector<QByteArray> copies;
            int32_t cellKey[4] = {fromListId, source.sablon, 0, 0};
            cells->DataLen = uint16_t(buffer.size());
            for (bool found = cells->btrv(engine::op::kGetGreaterOrEqual, buffer.data(), 0, cellKey); found;
                 found = cells->btrv(engine::op::kGetNext, buffer.data(), 0, cellKey)) {
                schema::LISTET_Record fixed;
                std::memcpy(&fixed, buffer.data(), sizeof fixed);
                if (fixed.lista != fromListId || fixed.sablon != source.sablon)
                    break;
                fixed.lista = copy.lista;
                fixed.sablon = copy.sablon;
                // Takes the record at its actual length, general text included, without decoding
                // it.
                QByteArray bytes(reinterpret_cast<const char*>(buffer.data()), cells->DataLen);
                // Overwrites only the first 8 bytes, the two 4-byte ids lista and sablon. The rest
                // of the cell is carried over byte for byte.
                std::memcpy(bytes.data(), &fixed, 8);
                copies.push_back(bytes);
                cells->DataLen = uint16_t(buffer.size());
            }
            for (QByteArray& bytes : copies) {
                uint8_t insertKey[engine::kMaxKeyLength] = {};
                cells->DataLen = uint16_t(bytes.size());
                if (!cells->btrv(engine::op::kInsert, bytes.data(), 0, insertKey))
                    SaveFailed();
            }
        }
        if (!transaction.Commit())
            SaveFailed();
    } catch (...) {
        // By the time the handler runs, the transaction object declared in the try block has been
        // destroyed, so the handles outlive it. The normal path below closes them in the same
        // order.
        man_->CloseFile(cells);
        man_->CloseFile(templates);
        throw;
    }
    man_->CloseFile(cells);
    man_->CloseFile(templates);
}

void TDM::DeleteList(int32_t listId)
{
    // Has to be worked out before the header is deleted, since only the header knows the file
    // name. If the name is refused, the call throws before any record is touched.
    const QString path = WorkbookPathOfList(listId);
    {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            SaveFailed();
        std::vector<uint8_t> buffer(kCellFixedLength + kMaxGeneralText);
        TTopFile* cells = Listet();
        cells->ErrorMsg = false;
        int32_t cellKey[4] = {listId, 0, 0, 0};
        cells->DataLen = uint16_t(buffer.size());
        // The list id is the first field of a cell record, so the first four bytes tell whether
        // the cell still belongs to this list. Cells of all its templates are removed, whether or
        // not a template record exists.
        while (cells->btrv(engine::op::kGetGreaterOrEqual, buffer.data(), 0, cellKey)
               && *reinterpret_cast<const int32_t*>(buffer.data()) == listId) {
            if (!cells->btrv(engine::op::kDelete, buffer.data(), 0, cellKey))
                SaveFailed();
            cellKey[0] = listId;
            cellKey[1] = cellKey[2] = cellKey[3] = 0;
            cells->DataLen = uint16_t(buffer.size());
        }
        schema::LISTMP_Record record{};
        TTopFile* templates = Listmp();
        templates->ErrorMsg = false;
        int32_t key[2] = {listId, 0};
        templates->DataLen = sizeof record;
        while (templates->btrv(engine::op::kGetGreaterOrEqual, &record, 0, key) && record.lista == listId) {
            if (!templates->btrv(engine::op::kDelete, &record, 0, key))
                SaveFailed();
            // Back to the list's first possible key, as the read replaced it with the key of the
            // template just deleted.
            key[0] = listId;
            key[1] = 0;
            templates->DataLen = sizeof record;
        }
        schema::LISFEJ_Record header{};
        TTopFile* headers = Lisfej();
        headers->ErrorMsg = false;
        int32_t id = listId;
        headers->DataLen = sizeof header;
        if (headers->btrv(engine::op::kGetEqual, &header, 0, &id) && !headers->btrv(engine::op::kDelete, &header, 0, &id))
            SaveFailed();
        if (!transaction.Commit())
            SaveFailed();
    }
    // Comes after the commit, so a failed deletion of the records leaves the list with its
    // workbook.
    QFile::remove(path);
}

} // namespace designedlists
