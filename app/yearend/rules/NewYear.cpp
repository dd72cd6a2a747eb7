/*
 * Builds the file set of a new business year in two independent steps. LayNewYearTemplates creates
 * the per-year files from templates, moving existing ones aside so that they can be restored on
 * failure. CarryMasterData then runs a TCarry inside one transaction, reading the current year's
 * files raw and inserting into the files of the second table manager. TCarry works in dependency
 * order: later tables are filtered by looking up accounts, partners and articles already written
 * to the new year, so a record whose referent was dropped is dropped too. The walking and writing
 * helpers share one pattern: a file's DataLen holds the buffer size before a read and the record's
 * real length after it.
 */
#include "app/yearend/rules/NewYear.h"

#include "app/masterdata/articles/Vat2006.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUNTET.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTER.h"
#include "schema/records/STRTET.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/UGYFEX.h"
#include "schema/records/UGYFIN.h"
#include "schema/records/VEVOKX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace yearend {

namespace op = engine::op;

namespace {

// Compared with the result of RenameRecordFile to tell a file in use, which gets its own message,
// from other refusals.
constexpr uint16_t kStatusLocked = 85;
// Large enough for every record of the carried tables with its tail.
constexpr int kBufferLength = 16642 + 64;

// Inserts the year's last two digits before the first dot, padded with a zero: "SZAMLA.BDT"
// becomes "SZAMLA26.BDT" for 2026 and "SZAMLA05.BDT" for 2005. The table name must contain a dot.
QString YearName(const QString& table, int year)
{
    QString name = table;
    name.insert(name.indexOf(u'.'), QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')));
    return name;
}

QString RecordText(const void* data, int length)
{
    return FromCp1250(QByteArray(static_cast<const char*>(data), length)).trimmed();
}

// Reads keyLength bytes from the start of the record for the message, so the caller must pass a
// buffer at least that long. It never returns, which lets callers go on without an else branch.
[[noreturn]] void Refused(TTopFile& file, const void* record, int keyLength)
{
    throw EBorvikaException(QStringLiteral("Hiba az adatok rögzítése közben: %1, %2 (%3)")
                                .arg(file.FileName, RecordText(record, keyLength), file.StatusText()));
}

// Inserts the record. The new year's files are fresh from the templates
// (step A lays them down on every opening) and the chart and codes they
// come with are emptied before they are refilled, so no key is met twice.
void Write(TTopFile& file, void* record, int length)
{
    // The engine writes the inserted record's key back into this buffer, so it has the largest key
    // length although the input is not used.
    uint8_t key[engine::kMaxKeyLength] = {};
    file.ErrorMsg = false;
    file.DataLen = uint16_t(length);
    if (!file.btrv(op::kInsert, record, 0, key))
        Refused(file, record, 12);
}

// Deletes every record of the file.
void Empty(TTopFile& file)
{
    // Reads the first record again after each deletion instead of stepping on, so no position has
    // to survive the delete. The loop ends when no first record can be read; an already empty file
    // is left at once.
    std::vector<uint8_t> record(kBufferLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    file.ErrorMsg = false;
    file.DataLen = uint16_t(record.size());
    while (file.btrv(op::kGetFirst, record.data(), 0, key)) {
        if (!file.btrv(op::kDelete, record.data(), 0, key))
            Refused(file, record.data(), 12);
        // The read left the deleted record's length here; without the reset a longer record would
        // not fit the next read.
        file.DataLen = uint16_t(record.size());
    }
}

// Visits each record of the file from the key image on (keyNum), while
// its first prefixLength key bytes equal those of from; the record's
// length read is handed on. prefixLength 0 walks the whole file.
template <typename Visit>
void Walk(TTopFile& file, uint8_t keyNum, const void* from, int fromLength, int prefixLength, Visit visit)
{
    // Each walk has its own record buffer, so a visitor may start walks on other files and still
    // use its record. It must not read or walk the same TTopFile, because the position and DataLen
    // belong to that object. Changes the visitor makes to the record stay in memory unless it
    // writes them.
    std::vector<uint8_t> record(kBufferLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    if (fromLength > 0)
        std::memcpy(key, from, size_t(fromLength));
    uint8_t first[engine::kMaxKeyLength] = {};
    // Every read replaces key with the key of the record found, so the starting image is kept
    // apart for the prefix comparison.
    std::memcpy(first, key, sizeof key);
    file.DataLen = uint16_t(record.size());
    const uint16_t start = fromLength > 0 ? op::kGetGreaterOrEqual : op::kGetFirst;
    for (bool found = file.btrv(start, record.data(), keyNum, key); found;
         found = file.btrv(op::kGetNext, record.data(), keyNum, key)) {
        // Keys arrive in order, so the first one with another prefix ends the range. When nothing
        // matches, the greater-or-equal read lands on a foreign key and the walk ends without a
        // visit.
        if (prefixLength > 0 && std::memcmp(key, first, size_t(prefixLength)) != 0)
            break;
        visit(record.data(), int(file.DataLen));
        file.DataLen = uint16_t(record.size());
    }
}

// Looks up an exact match on key 0, with the bytes beyond keyLength zero. Any read that does not
// succeed counts as absent. The lookup moves the file's position, which is why callers use it on
// the new year's files and not on the source being walked.
bool Exists(TTopFile& file, const void* key, int keyLength)
{
    std::vector<uint8_t> record(kBufferLength);
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file.ErrorMsg = false;
    file.DataLen = uint16_t(record.size());
    return file.btrv(op::kGetEqual, record.data(), 0, buffer);
}

// The first account at or after the text up to its first blank begins
// with that text; a blank account leads nowhere and passes.
bool LeadsAnAccount(TTopFile& szamla, const char (&field)[8])
{
    // The field is cut at its first blank, so one starting with a blank gives an empty lead and
    // passes.
    const QByteArray text = QByteArray(field, 8);
    const qsizetype blank = text.indexOf(' ');
    const QByteArray lead = blank < 0 ? text : text.left(blank);
    if (lead.isEmpty())
        return true;
    schema::SZAMLA_Record account;
    uint8_t key[engine::kMaxKeyLength] = {};
    // For the field "38" the search key is "38" and six blanks. If the chart's next account is
    // "381", its first two characters match and the result is true; if it is "39", the result is
    // false.
    std::memcpy(key, lead.constData(), size_t(lead.size()));
    std::memset(key + lead.size(), ' ', size_t(8 - lead.size()));
    szamla.DataLen = sizeof account;
    return szamla.btrv(op::kGetGreaterOrEqual, &account, 0, key)
           && std::memcmp(account.kod, lead.constData(), size_t(lead.size())) == 0;
}

// Carries the master data from the current year's files to the new year's. It keeps references to
// both managers and to the progress callbacks, so these must outlive it. The source files it opens
// stay open until it is destroyed.
class TCarry {
public:
    TCarry(TTopMan& current, TTopMan& next, const TNewYearProgress& progress)
        : current_(current), next_(next), progress_(progress)
    {
    }

    // The order matters. The chart must stand before movement codes and job numbers are checked
    // against it, partners before relations, article suppliers and discounts, and articles before
    // discounts and bills of materials. Without previousChart the template's chart and codes stay,
    // and job numbers are checked against that chart.
    void Run(const TNewYearChoice& choice)
    {
        CopyWhole(Source("FILEXX"), *next_.Filexx());
        // Emptied once up front, because AltNames later adds rows to this one file for accounts,
        // movement codes, articles, bills of materials and job numbers.
        Empty(*next_.Altnev());
        if (choice.previousChart) {
            Accounts(choice.accounts);
            Title(1, Source("MOZGAS"));
            MovementCodes();
        }
        Title(3, Source("UGYFEL"));
        Partners();
        PartnerRelations();
        Title(2, Source("CTORZS"));
        Articles();
        Title(4, Source("ENGTIP"));
        DiscountTypes();
        CopyWhole(Source("LOKCLS"), *next_.Lokcls());
        Title(5, Source("STRFEJ"));
        BillsOfMaterials();
        Title(6, Source("MUSZAM"));
        JobNumbers();
    }

private:
    // The current year's file of the table as stored: the typed files put
    // the chosen language's names into what they read, which must not be
    // carried.
    TTopFile& Source(const char* table)
    {
        // The map slot is created empty on first use and filled below, so each table is opened
        // once. Callers share the one TTopFile and with it a single read position per table.
        std::unique_ptr<TTopFile>& file = sources_[table];
        if (!file) {
            const QString name = QString::fromLatin1(table)
                                 + QStringLiteral("%1.BDT").arg(current_.Year % 100, 2, 10, QLatin1Char('0'));
            file = std::make_unique<TTopFile>(current_.DefaultFolder, name, 0, nullptr);
        }
        return *file;
    }

    void Title(int line, TTopFile& walked)
    {
        // The record count is asked for only when somebody listens.
        if (progress_.title)
            progress_.title(line, walked.RecordCount());
    }
    void Step()
    {
        if (progress_.step)
            progress_.step();
    }

    // Clears the target first, since its template may have brought rows whose keys would collide
    // with the copied ones.
    void CopyWhole(TTopFile& from, TTopFile& to)
    {
        Empty(to);
        Walk(from, 0, nullptr, 0, 0, [&](uint8_t* record, int length) { Write(to, record, length); });
    }

    // The names in other languages of the record's code (kind, code bytes).
    void AltNames(uint8_t kind, const char* code, int length)
    {
        // The search key is the kind byte, the code and zeros, which sorts at or before the first
        // name of that code. The walk then compares 1 + length bytes: for an account that is kind
        // 1 and 8 characters, so 9 bytes. A code may have at most 33 bytes to fit the buffer.
        uint8_t from[34] = {};
        from[0] = kind;
        std::memcpy(from + 1, code, size_t(length));
        Walk(Source("ALTNEV"), 0, from, sizeof from, 1 + length,
             [&](uint8_t* record, int recordLength) { Write(*next_.Altnev(), record, recordLength); });
    }

    void Accounts(const std::set<QByteArray>& accounts)
    {
        TTopFile& target = *next_.Szamla();
        Empty(target);
        // The movement codes are emptied together with the chart, because those of the template
        // refer to the accounts just removed; MovementCodes refills them.
        Empty(*next_.Mozgas());
        for (const QByteArray& code : accounts) {
            schema::SZAMLA_Record account;
            uint8_t key[engine::kMaxKeyLength] = {};
            // The code is padded with blanks, or cut, to the 8 bytes of the key, so the copy never
            // reads past the text.
            std::memcpy(key, code.leftJustified(8, ' ', true).constData(), 8);
            TTopFile& source = Source("SZAMLA");
            source.DataLen = sizeof account;
            // A chosen account the current year does not have is skipped without an error.
            if (!source.btrv(op::kGetEqual, &account, 0, key))
                continue;
            // The account is carried without its balance; the new year starts it at zero.
            account.egyenleg = 0;
            Write(target, &account, sizeof account);
            AltNames(1, account.kod, 8);
        }
    }

    void MovementCodes()
    {
        TTopFile& szamla = *next_.Szamla();
        Walk(Source("MOZGAS"), 0, nullptr, 0, 0, [&](uint8_t* record, int length) {
            Step();
            auto& code = *reinterpret_cast<schema::MOZGAS_Record*>(record);
            // A code is dropped when it is marked invalid or when even one of its four account
            // fields no longer leads to an account in the new chart. Blank fields do not stand in
            // the way.
            if (code.ervenyes == 0 || !LeadsAnAccount(szamla, code.fk1) || !LeadsAnAccount(szamla, code.fk2)
                || !LeadsAnAccount(szamla, code.fk3) || !LeadsAnAccount(szamla, code.fk4))
                return;
            Write(*next_.Mozgas(), record, length);
            // The code is taken as its two raw bytes, as it stands in the names' key.
            AltNames(3, reinterpret_cast<const char*>(&code.kod), 2);
        });
    }

    void Partners()
    {
        const bool sites = Sysr().teleph;
        Walk(Source("UGYFEL"), 0, nullptr, 0, 0, [&](uint8_t* record, int length) {
            Step();
            auto& partner = *reinterpret_cast<schema::UGYFEL_Record*>(record);
            // Skipping here also leaves out the partner's side records. Later steps look the
            // partner up in the new file, do not find it and drop what refers to it.
            if (partner.ervenyes == 0 || partner.torlendo == 1)
                return;
            // Points into the outer walk's buffer. It stays valid during the nested walks because
            // each of them reads into a buffer of its own.
            const char* code = partner.kod;
            Walk(Source("UTKIEG"), 0, code, 6, 6,
                 [&](uint8_t* side, int sideLength) { Write(*next_.Utkieg(), side, sideLength); });
            // Key 2 is searched with an 18-byte image: the partner code and twelve zero bytes,
            // which sorts before the rows of that partner. Only the six code bytes decide where
            // the walk ends.
            uint8_t box[18] = {};
            std::memcpy(box, code, 6);
            Walk(Source("LOKBOX"), 2, box, 6, 6,
                 [&](uint8_t* side, int sideLength) { Write(*next_.Lokbox(), side, sideLength); });
            Walk(Source("UINDEX"), 1, code, 6, 6,
                 [&](uint8_t* side, int sideLength) { Write(*next_.Uindex(), side, sideLength); });
            // Done before the partner is written, because the extension gets a new identifier in
            // the new file and the partner record must hold that one.
            if (partner.notesz != 0)
                partner.notesz = CarryExtension(partner.notesz, code);
            // Clears the whole balance array, so the partner starts the year without turnover from
            // the old one.
            std::memset(partner.egyenleg, 0, sizeof partner.egyenleg);
            Write(*next_.Ugyfel(), record, length);
            Walk(Source("UGYFEN"), 0, code, 6, 6,
                 [&](uint8_t* side, int sideLength) { Write(*next_.Ugyfen(), side, sideLength); });
            if (sites)
                Walk(Source("TELEPH"), 0, code, 6, 6,
                     [&](uint8_t* side, int sideLength) { Write(*next_.Teleph(), side, sideLength); });
        });
    }

    // The partner's extension under the identifier the new file gives it,
    // with all its rows; 0 when the old one is missing.
    uint16_t CarryExtension(uint16_t id, const char* partner)
    {
        // Works in stages: read the old extension and its rows, insert an empty record to obtain
        // an identifier, overwrite that record with the old content, then insert the rows. If the
        // old identifier is 57 and the new file gives 12, the extension, its rows and the
        // partner's notesz all end up with 12.
        std::vector<uint8_t> old(kBufferLength);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &id, sizeof id);
        TTopFile& source = Source("UGYFEX");
        source.ErrorMsg = false;
        source.DataLen = uint16_t(old.size());
        if (!source.btrv(op::kGetEqual, old.data(), 0, key))
            return 0;
        // The stored length is kept, since the record may be longer than the UGYFEX_Record
        // structure.
        const int length = source.DataLen;
        std::vector<std::vector<uint8_t>> rows;
        Walk(Source("UGYFIN"), 1, &id, sizeof id, sizeof id, [&](uint8_t* row, int rowLength) {
            rows.emplace_back(row, row + rowLength);
        });
        // Inserted with identifier 0. The insert puts the number the file assigned into fresh,
        // from where it is read below.
        schema::UGYFEX_Record fresh{};
        Write(*next_.Ugyfex(), &fresh, sizeof fresh);
        const uint16_t newId = fresh.jegyzet;
        // The identifier occupies the first two bytes of the old image; together with the partner
        // code it must be replaced before the image is written over the new record.
        std::memcpy(old.data(), &newId, sizeof newId);
        std::memcpy(old.data() + offsetof(schema::UGYFEX_Record, ugyf), partner, 6);
        uint8_t newKey[engine::kMaxKeyLength] = {};
        std::memcpy(newKey, &newId, sizeof newId);
        TTopFile& target = *next_.Ugyfex();
        std::vector<uint8_t> placed(kBufferLength);
        target.DataLen = uint16_t(placed.size());
        // The update needs a current record, so the one just inserted is read back by its new
        // identifier first.
        if (!target.btrv(op::kGetEqual, placed.data(), 0, newKey))
            Refused(target, &newId, 2);
        // Restores the old record's full length. With the length left by the read above, the
        // update would write only as much as the empty record had.
        target.DataLen = uint16_t(length);
        if (!target.btrv(op::kUpdate, old.data(), 0, newKey))
            Refused(target, &newId, 2);
        for (std::vector<uint8_t>& row : rows) {
            reinterpret_cast<schema::UGYFIN_Record*>(row.data())->jegyzet = newId;
            Write(*next_.Ugyfin(), row.data(), int(row.size()));
        }
        return newId;
    }

    void PartnerRelations()
    {
        TTopFile& target = *next_.Ugykap();
        Empty(target);
        Walk(Source("UGYKAP"), 0, nullptr, 0, 0, [&](uint8_t* record, int length) {
            // The relation's kind is the first four bytes, copied out because the buffer gives no
            // alignment for an int32_t. Kinds below 3 go over unconditionally, kind 3 only if the
            // partner at offset 12 was carried, and kinds above 3 are left behind.
            int32_t kind;
            std::memcpy(&kind, record, sizeof kind);
            if (kind < 3 || (kind == 3 && Exists(*next_.Ugyfel(), record + 12, 6)))
                Write(target, record, length);
        });
    }

    void Articles()
    {
        const bool customerCodes = Sysr().vevokx;
        Walk(Source("CTORZS"), 0, nullptr, 0, 0, [&](uint8_t* record, int length) {
            Step();
            auto& article = *reinterpret_cast<schema::CTORZS_Record*>(record);
            // An article without status or marked for deletion is left out with its side records;
            // discounts and bills of materials that need it then fall out by their own lookups.
            if (article.stat == 0 || article.torlendo == 1)
                return;
            const char* code = article.ckod;
            Walk(Source("CTKIEG"), 0, code, 8, 8,
                 [&](uint8_t* side, int sideLength) { Write(*next_.Ctkieg(), side, sideLength); });
            Walk(Source("CINDEX"), 1, code, 8, 8,
                 [&](uint8_t* side, int sideLength) { Write(*next_.Cindex(), side, sideLength); });
            Walk(Source("SZALIT"), 0, code, 8, 8, [&](uint8_t* side, int sideLength) {
                // A supplier row is kept only if its partner reached the new year. The article
                // itself is carried even when it loses all its suppliers.
                if (Exists(*next_.Ugyfel(), reinterpret_cast<schema::SZALIT_Record*>(side)->szallito, 6))
                    Write(*next_.Szalit(), side, sideLength);
            });
            if (customerCodes)
                Walk(Source("VEVOKX"), 0, code, 8, 8, [&](uint8_t* side, int sideLength) {
                    // The customers' own article codes follow the same rule as the supplier rows.
                    if (Exists(*next_.Ugyfel(), reinterpret_cast<schema::VEVOKX_Record*>(side)->vevo, 6))
                        Write(*next_.Vevokx(), side, sideLength);
                });
            Walk(Source("ENGEDM"), 0, code, 8, 8,
                 [&](uint8_t* side, int sideLength) { Write(*next_.Engedm(), side, sideLength); });
            Write(*next_.Ctorzs(), record, length);
            AltNames(2, code, 8);
        });
        // The customs tariffs are opened only for the change after 2005.
        if (PrgIni().YearText == QStringLiteral("05"))
            masterdata::UpdateArticlesForVat2006(*next_.Ctorzs(), *current_.Vamtar());
    }

    void DiscountTypes()
    {
        Walk(Source("ENGTIP"), 0, nullptr, 0, 0, [&](uint8_t* record, int length) {
            Step();
            const auto& discount = *reinterpret_cast<schema::ENGTIP_Record*>(record);
            // Both ends must have been carried, so this has to run after Partners and Articles.
            if (discount.stat != 0 && Exists(*next_.Ugyfel(), discount.ugyf, 6)
                && Exists(*next_.Ctorzs(), discount.cikk, 8))
                Write(*next_.Engtip(), record, length);
        });
    }

    void BillsOfMaterials()
    {
        Walk(Source("STRFEJ"), 0, nullptr, 0, 0, [&](uint8_t* record, int length) {
            Step();
            auto& header = *reinterpret_cast<schema::STRFEJ_Record*>(record);
            // Only the first 8 characters of the code are looked up as an article, while items and
            // names below are found by 9 bytes.
            if (header.stat == 0 || !Exists(*next_.Ctorzs(), header.kod, 8))
                return;
            int carried = 0;
            // The header record begins with the 9 bytes that also begin the keys of its items, so
            // the record itself serves as the search key.
            Walk(Source("STRTET"), 0, &header, 9, 9, [&](uint8_t* itemRecord, int itemLength) {
                auto& item = *reinterpret_cast<schema::STRTET_Record*>(itemRecord);
                if (!Exists(*next_.Ctorzs(), item.kod, 8))
                    return;
                // The line number is about to change, but the rows of STRTER are still stored
                // under the old one and must be searched by it.
                const uint8_t oldLine = item.sor;
                item.sor = uint8_t(++carried);
                std::vector<uint8_t> copy(itemRecord, itemRecord + itemLength);
                uint8_t from[10];
                std::memcpy(from, &header, 9);
                from[9] = oldLine;
                Walk(Source("STRTER"), 0, from, sizeof from, sizeof from, [&](uint8_t* row, int rowLength) {
                    reinterpret_cast<schema::STRTER_Record*>(row)->sor = uint8_t(carried);
                    Write(*next_.Strter(), row, rowLength);
                });
                Write(*next_.Strtet(), copy.data(), int(copy.size()));
            });
            // The header is written after its items because the number of items kept is known only
            // now.
            header.db = uint8_t(carried);
            Write(*next_.Strfej(), record, length);
            AltNames(4, header.kod, 9);
        });
    }

    void JobNumbers()
    {
        Walk(Source("MUSZAM"), 0, nullptr, 0, 0, [&](uint8_t* record, int length) {
            Step();
            auto& job = *reinterpret_cast<schema::MUSZAM_Record*>(record);
            if (job.stat == 0)
                return;
            int carried = 0;
            Walk(Source("MUNTET"), 0, job.kod, 12, 12, [&](uint8_t* row, int rowLength) {
                auto& plan = *reinterpret_cast<schema::MUNTET_Record*>(row);
                // A plan row is dropped when its account is not in the new chart; the rows kept
                // are numbered anew from 1.
                if (!Exists(*next_.Szamla(), plan.fkv, 8))
                    return;
                plan.sor = uint8_t(++carried);
                Write(*next_.Muntet(), row, rowLength);
            });
            // The count must match the rows actually written. A job number whose rows were all
            // dropped is still carried, with a count of 0.
            job.tetdb = uint8_t(carried);
            Write(*next_.Muszam(), record, length);
            AltNames(5, job.kod, 12);
        });
    }

    TTopMan& current_;
    TTopMan& next_;
    const TNewYearProgress& progress_;
    // Keyed by the table's bare name without year or extension. The map owns the files and closes
    // them with the object.
    std::map<std::string, std::unique_ptr<TTopFile>> sources_;
};

} // namespace

QString NullFolderOfInstallation()
{
    QString root = PrgIni().ProgramDir;
    // Trailing separators go first, otherwise the last one found would be the program folder's
    // own. "C:/App/Prog/" becomes "C:/App/Prog", is cut after "C:/App/" and gives "C:/App/Null/".
    // A path without a separator gives the relative "Null/".
    while (root.endsWith(u'/') || root.endsWith(u'\\'))
        root.chop(1);
    const qsizetype slash = std::max(root.lastIndexOf(u'/'), root.lastIndexOf(u'\\'));
    return root.left(slash + 1) + QStringLiteral("Null/");
}

void LayNewYearTemplates(const QString& nullFolder, const QString& dataFolder, int newYear)
{
    std::vector<std::string> names;
    engine::ListRecordFiles(nullFolder.toStdString(), "*", names);
    std::vector<std::pair<std::string, std::string>> laying;
    for (const std::string& name : names) {
        // Files the schema does not know and tables that are not kept per year are passed over.
        const schema::TableDef* table = schema::FindTable(name);
        if (table == nullptr || !table->perYear)
            continue;
        // Folder and name are joined directly, so both folders must end with a separator.
        const QString target = dataFolder + YearName(QString::fromStdString(name).toUpper(), newYear);
        laying.emplace_back(nullFolder.toStdString() + name, target.toStdString());
    }
    // The new year's files step aside first: one that is open anywhere
    // refuses its move, and the ones moved come back, so nothing is replaced.
    std::vector<std::pair<std::string, std::string>> aside;
    // Renames the moved files back to their own names. The targets must be free by then, so the
    // failure path of the creation loop deletes the new files first.
    const auto putBack = [&aside] {
        for (const auto& [to, side] : aside)
            engine::RenameRecordFile(side, to);
    };
    for (const auto& [from, to] : laying) {
        if (!engine::RecordFileExists(to))
            continue;
        // Replaces the four characters of the extension: "SZAMLA26.BDT" steps aside as
        // "SZAMLA26.OLD". A leftover of that name is deleted so that the rename finds it free.
        const std::string side = to.substr(0, to.size() - 4) + ".OLD";
        engine::DeleteRecordFile(side);
        const int16_t status = engine::RenameRecordFile(to, side);
        if (status != 0) {
            putBack();
            if (status == kStatusLocked)
                throw EBorvikaException(QStringLiteral("Valaki használja a rendszert"));
            throw EBorvikaException(QStringLiteral("A rekordállomány nem cserélhető (%1): %2")
                                        .arg(status)
                                        .arg(QString::fromStdString(to)));
        }
        aside.emplace_back(to, side);
    }
    for (const auto& [from, to] : laying) {
        // With rows: the chart and the movement codes come with the templates.
        const int16_t status = engine::CreateFromTemplate(from, to, true);
        if (status != 0) {
            // The files just created under the moved files' names have to go before the old ones
            // can take their names back.
            for (const auto& [moved, side] : aside)
                engine::DeleteRecordFile(moved);
            putBack();
            throw EBorvikaException(QStringLiteral("A sablon nem másolható (%1): %2")
                                        .arg(status)
                                        .arg(QString::fromStdString(to)));
        }
    }
    // The old files are given up only here, when every template has been laid down.
    for (const auto& [to, side] : aside)
        engine::DeleteRecordFile(side);
}

void CarryMasterData(TTopMan& current, TTopMan& next, const TNewYearChoice& choice, const TNewYearProgress& progress)
{
    {
        // Made before the transaction: the files it opens close after it.
        TCarry carry(current, next, progress);
        // If Run throws, Commit is not reached and the transaction's end undoes the inserts and
        // deletions made so far.
        TRecordTransaction transaction(true);
        carry.Run(choice);
        transaction.Commit();
    }
    // The settings file is outside the record transaction, so it is copied only after the data is
    // through; a failed carry leaves the target as it was.
    const QString data = PrgIni().DataDir;
    const QString system = data + QStringLiteral("SYSTEM") + PrgIni().YearText + QStringLiteral(".INI");
    const QString target = data + QStringLiteral("SYSTEM%1.INI").arg(next.Year % 100, 2, 10, QLatin1Char('0'));
    if (QFileInfo::exists(system)) {
        // QFile::copy does not overwrite, so an existing target has to be removed first. Without a
        // current settings file the target is left alone.
        QFile::remove(target);
        QFile::copy(system, target);
    }
}

} // namespace yearend
