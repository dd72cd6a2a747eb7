/*
 * Turns a table name into an open record file and keeps that file for later requests. An accessor
 * calls Table, which looks in found_, then lets OpenTable search cache_, and opens a new file when
 * both miss; a forced request skips both lookups. cache_ owns the files, while found_ and further_
 * hold bare pointers to them and must lose an entry before its file is destroyed. The finders and
 * name readers get their file from an accessor, build a key and read one record with it.
 */
#include "base/tables/TTopMan.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "engine/RecordFiles.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kKeyBufferLength = 255;
constexpr int kTopManNameLength = 40;

// A folder as the cache compares it: "/" separators and a trailing "/".
QString FolderKey(const QString& folder)
{
    QString key = folder;
    key.replace(u'\\', u'/');
    // An empty folder stays empty, since a lone "/" would name the root. "C:\DATA" becomes
    // "C:/DATA/".
    if (!key.isEmpty() && !key.endsWith(u'/'))
        key.append(u'/');
    return key;
}

// Resets the request of a manager when an accessor call ends, however it ends.
class RequestReset {
public:
    explicit RequestReset(TTopMan& manager) : manager_(manager) {}
    ~RequestReset() { manager_.ResetRequest(); }
    RequestReset(const RequestReset&) = delete;
    RequestReset& operator=(const RequestReset&) = delete;

private:
    TTopMan& manager_;
};

// The classes made here must match the casts in the accessors: Bizfej() casts its file to
// TTopBizfej without a check, so a table given a typed accessor also needs its branch here and in
// TopFileClassOf.
std::unique_ptr<TTopFile> CreateOfClass(const QString& table, const QString& folder,
                                        const QString& fileName, int openMode)
{
    const QString name = table.trimmed().toUpper();
    if (name == u"SZAMLA")
        return std::make_unique<TTopSzamla>(folder, fileName, openMode, nullptr);
    if (name == u"MOZGAS")
        return std::make_unique<TTopMozgas>(folder, fileName, openMode, nullptr);
    if (name == u"CTORZS")
        return std::make_unique<TTopCtorzs>(folder, fileName, openMode, nullptr);
    if (name == u"MUSZAM")
        return std::make_unique<TTopMuszam>(folder, fileName, openMode, nullptr);
    if (name == u"STRFEJ")
        return std::make_unique<TTopStrFej>(folder, fileName, openMode, nullptr);
    if (name == u"MENNYI")
        return std::make_unique<TTopMennyi>(folder, fileName, openMode, nullptr);
    if (name == u"BIZTET")
        return std::make_unique<TTopBiztet>(folder, fileName, openMode, nullptr);
    if (name == u"BIZFEJ")
        return std::make_unique<TTopBizfej>(folder, fileName, openMode, nullptr);
    if (name == u"USERSNAM")
        return std::make_unique<TTopUsersNam>(folder, fileName, openMode, nullptr);
    return std::make_unique<TTopFile>(folder, fileName, openMode, nullptr);
}

QString TextOf(const uint8_t* bytes, int length)
{
    return PrfStd().FromDbText(QByteArrayView(reinterpret_cast<const char*>(bytes), length));
}

} // namespace

TTopMan::TTopMan(QObject* owner)
    : QObject(owner), Year(PrgIni().Year() % 100), DefaultFolder(PrgIni().DataDir)
{
    // During construction this runs the version of this class, even when a derived class overrides
    // it.
    ResetRequest();
}

TTopMan::~TTopMan()
{
    CloseAll();
}

void TTopMan::ResetRequest()
{
    OpenMode = 0;
    Folder = DefaultFolder;
    ForceNew = false;
}

QString TTopMan::ExtensionOf(const QString& table)
{
    static const QStringList datTables = {
        QStringLiteral("WINPAR"),   QStringLiteral("INIPARAM"), QStringLiteral("MENUW"),
        QStringLiteral("RECLEIRO"), QStringLiteral("UMFORM"),   QStringLiteral("TLISTFEJ"),
        QStringLiteral("TLISTTET"), QStringLiteral("USERS"),    QStringLiteral("USERSPER"),
        QStringLiteral("USERSNAM"), QStringLiteral("USERSSTR")};
    const QString name = table.trimmed().toUpper();
    if (datTables.contains(name))
        return QStringLiteral("DAT");
    // An empty extension makes FileNameOf leave out the dot as well.
    if (name == u"JOG")
        return QString();
    if (name == u"SCR")
        return QStringLiteral("SCR");
    return QStringLiteral("BDT");
}

QString TTopMan::TopFileClassOf(const QString& table)
{
    const QString name = table.trimmed().toUpper();
    if (name == u"SZAMLA") return QStringLiteral("TTopSzamla");
    if (name == u"MOZGAS") return QStringLiteral("TTopMozgas");
    if (name == u"CTORZS") return QStringLiteral("TTopCtorzs");
    if (name == u"MUSZAM") return QStringLiteral("TTopMuszam");
    if (name == u"STRFEJ") return QStringLiteral("TTopStrFej");
    if (name == u"MENNYI") return QStringLiteral("TTopMennyi");
    if (name == u"BIZTET") return QStringLiteral("TTopBiztet");
    if (name == u"BIZFEJ") return QStringLiteral("TTopBizfej");
    if (name == u"USERSNAM") return QStringLiteral("TTopUsersNam");
    return QStringLiteral("TTopFile");
}

QString TTopMan::FileNameOf(const QString& table, bool perYear) const
{
    QString name = table.trimmed();
    // The double remainder keeps the result within 0 to 99 for a negative year too: 2007 gives
    // "07" and -1 gives "99".
    if (perYear)
        name += QStringLiteral("%1").arg(((Year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
    const QString extension = ExtensionOf(table);
    if (!extension.isEmpty())
        name += u'.' + extension;
    return name;
}

TTopFile* TTopMan::Cached(const QString& folder, const QString& fileName) const
{
    // The cached files hold the folder the redirect table sent them to.
    QString wantedFolder = folder;
    // There is no early exit, so the last matching entry decides when a file name is listed more
    // than once.
    for (const TTopFileMapEntry& entry : TTopFileMap()) {
        if (entry.FileName.compare(fileName, Qt::CaseInsensitive) == 0)
            wantedFolder = entry.Folder;
    }
    wantedFolder = FolderKey(wantedFolder);
    for (const auto& file : cache_) {
        // Further files are the private cursors of whoever forced them; sharing one would move its
        // position under its owner.
        if (further_.count(file.get()))
            continue;
        if (FolderKey(file->FilePath).compare(wantedFolder, Qt::CaseInsensitive) == 0
            && file->FileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return file.get();
    }
    return nullptr;
}

TTopFile* TTopMan::OpenTable(const QString& folder, const QString& table, bool forceNew,
                             int openMode, bool perYear)
{
    // The reset runs when the function is left, by return or by exception. It must not come
    // earlier, because folder may refer to the member Folder, which the reset overwrites.
    RequestReset reset(*this);
    if (!forceNew) {
        if (TTopFile* cached = Cached(folder, FileNameOf(table, perYear)))
            return cached;
        return OpenNew(folder, table, openMode, perYear);
    }
    TTopFile* file = OpenNew(folder, table, openMode, perYear);
    // Marked only after the open succeeded, so a failed one leaves no entry behind.
    further_.insert(file);
    return file;
}

TTopFile* TTopMan::OpenNew(const QString& folder, const QString& table, int openMode, bool perYear)
{
    // The file is built before it joins the cache, so an open that raises adds nothing. The
    // pointer returned stays valid while the cache grows, because only the owning pointers move.
    cache_.push_back(CreateOfClass(table, FolderKey(folder), FileNameOf(table, perYear), openMode));
    return cache_.back().get();
}

TTopFile* TTopMan::Found(const char16_t* table, const QString& folder) const
{
    for (const TFoundTable& found : found_) {
        // Compares the address of the name literal, not its text; a different address for the same
        // name merely misses and takes the slower way through OpenTable. The folder and name
        // checks drop an entry whose file has since been pointed elsewhere, and the redirect count
        // drops entries found before the table grew.
        if (found.table == table && found.year == Year && found.folder == folder
            && found.redirects == TTopFileMap().size() && found.file->FilePath == found.filePath
            && found.file->FileName == found.fileName)
            return found.file;
    }
    return nullptr;
}

void TTopMan::Forget(const TTopFile* file)
{
    std::erase_if(found_, [file](const TFoundTable& found) { return found.file == file; });
}

TTopFile* TTopMan::Table(const char16_t* table, TableGroup group)
{
    const QString& folder = group == TableGroup::Shared ? PrgIni().ProgramDir : Folder;
    const bool perYear = group == TableGroup::PerYear;
    // A further file of the table is never what a later plain request finds.
    if (ForceNew)
        return OpenTable(folder, QString::fromUtf16(table), true, OpenMode, perYear);
    // The open mode takes no part in the lookup: a table already open is returned in the mode of
    // its first open, and another mode needs ForceNew.
    if (TTopFile* file = Found(table, folder)) {
        ResetRequest();
        return file;
    }
    const QString folderAsked = folder; // the request resets below
    const int yearAsked = Year;
    TTopFile* file = OpenTable(folder, QString::fromUtf16(table), false, OpenMode, perYear);
    // An entry for the same request that no longer holds is replaced, so found_ does not grow with
    // each miss.
    std::erase_if(found_, [&](const TFoundTable& found) {
        return found.table == table && found.year == yearAsked && found.folder == folderAsked;
    });
    found_.push_back({table, folderAsked, yearAsked, TTopFileMap().size(), file, file->FilePath, file->FileName});
    return file;
}

void TTopMan::CloseFile(TTopFile* file)
{
    const auto it = std::find_if(cache_.begin(), cache_.end(),
                                 [file](const auto& cached) { return cached.get() == file; });
    if (it != cache_.end()) {
        // Both lists are cleaned before the cache destroys the file. A pointer left behind could
        // match a later file made at the same address, which would then be taken for a further
        // one.
        Forget(file);
        further_.erase(file);
        cache_.erase(it);
    }
}

void TTopMan::CloseAll()
{
    found_.clear();
    further_.clear();
    cache_.clear();
}

void TTopMan::ResetYear()
{
    // Files of the former year stay open; their names carry the year, so later requests do not mix
    // them up.
    Year = PrgIni().Year() % 100;
}

int TTopMan::EarliestYear()
{
    const int savedYear = Year;
    int year = PrgIni().Year();
    int earliest = year + 1;
    // Two-digit names repeat after a century; no installation is older.
    for (int steps = 0; steps < 100; ++steps, --year) {
        Year = year % 100;
        const QString path = FolderKey(Folder) + FileNameOf(QStringLiteral("UGYFEL"), true);
        // The first gap ends the search: with files for 2007, 2006 and 2004, starting from 2007,
        // the answer is 2006.
        if (!engine::RecordFileExists(QFile::encodeName(path).toStdString()))
            break;
        earliest = year;
    }
    Year = savedYear;
    return earliest;
}

void TTopMan::FindByKey(TTopFile* file, const void* key, int keyLength, void* rec,
                        const QString& message)
{
    uint8_t keyBuffer[kKeyBufferLength] = {};
    std::memcpy(keyBuffer, key, std::min(keyLength, kKeyBufferLength));
    // Whatever makes the read fail raises the caller's message, not just a missing key.
    if (!file->btrv(5, rec, 0, keyBuffer))
        throw EBorvikaException(message);
}

namespace {

QString VoucherDateText(const uint8_t* key)
{
    Date3 date;
    // In both voucher keys byte 0 is a number, bytes 1 to 8 are text and bytes 9 to 11 the date;
    // the item key adds its item number as byte 12.
    std::memcpy(&date, key + 9, 3);
    return PrfStd().DatumToStr(PrfStd().ToPacked(date));
}

QByteArray CodeField(const QString& code, int length)
{
    // The length must be the width of the key field in the table, such as 6 for Ugyfel and 12 for
    // Muszam.
    QByteArray field(length, ' ');
    PrfStd().StrToField(code, field.data(), length);
    return field;
}

} // namespace

void TTopMan::FindBizfej(const void* key12, void* rec)
{
    const auto* key = static_cast<const uint8_t*>(key12);
    FindByKey(Bizfej(), key, 12, rec,
              Tr(QStringLiteral("rsNotFoundBizfej=Nem található bizonylat fej (%1 - %2 - %3)"))
                  .arg(int(key[0]))
                  .arg(TextOf(key + 1, 8), VoucherDateText(key)));
}

void TTopMan::FindBiztet(const void* key13, void* rec)
{
    const auto* key = static_cast<const uint8_t*>(key13);
    FindByKey(Biztet(), key, 13, rec,
              Tr(QStringLiteral("rsNotFoundBiztet=Nem található bizonylat tétel (%1 - %2 - %3 - %4)"))
                  .arg(int(key[0]))
                  .arg(TextOf(key + 1, 8), VoucherDateText(key))
                  .arg(int(key[12])));
}

void TTopMan::FindCtorzs(const QString& code, void* rec)
{
    // The temporary field lives until the whole call has ended, so the pointer into it is still
    // valid during the read.
    FindByKey(Ctorzs(), CodeField(code, 8).constData(), 8, rec,
              Tr(QStringLiteral("rsNotFoundCikk=Nem található cikk (%1)")).arg(code));
}

void TTopMan::FindLisfej(int32_t id, void* rec)
{
    FindByKey(Lisfej(), &id, 4, rec, Tr(QStringLiteral("rsNotFoundLista=Nem található lista (%1)")).arg(id));
}

void TTopMan::FindListmp(int32_t id1, int32_t id2, void* rec)
{
    // The key is both numbers in this order, 8 bytes together; the message shows just the second.
    const int32_t key[2] = {id1, id2};
    FindByKey(Listmp(), key, 8, rec,
              Tr(QStringLiteral("rsNotFoundTemplate=Nem található sablon (%1)")).arg(id2));
}

void TTopMan::FindMozgas(uint16_t code, void* rec)
{
    FindByKey(Mozgas(), &code, 2, rec,
              Tr(QStringLiteral("rsNotFoundMozgaskod=Nem található mozgáskód (%1)")).arg(code));
}

void TTopMan::FindMuszam(const QString& code, void* rec)
{
    FindByKey(Muszam(), CodeField(code, 12).constData(), 12, rec,
              Tr(QStringLiteral("rsNotFoundMuszam=Nem található munkaszám (%1)")).arg(code));
}

void TTopMan::FindSzamla(const QString& code, void* rec)
{
    FindByKey(Szamla(), CodeField(code, 8).constData(), 8, rec,
              Tr(QStringLiteral("rsNotFoundFKV=Nem található főkönyvi szám (%1)")).arg(code));
}

void TTopMan::FindUgyfel(const QString& code, void* rec)
{
    FindByKey(Ugyfel(), CodeField(code, 6).constData(), 6, rec,
              Tr(QStringLiteral("rsNotFoundPartner=Nem található ügyfél (%1)")).arg(code));
}

void TTopMan::FindBizgyu(int32_t code, void* rec)
{
    FindByKey(Bizgyu(), &code, 4, rec, Tr(QStringLiteral("rsNotFoundTasak=Nem található tasak [%1]")).arg(code));
}

void TTopMan::FindLokbox(int32_t code, void* rec)
{
    FindByKey(Lokbox(), &code, 4, rec, Tr(QStringLiteral("rsNotFoundLokbox=Nem található box (%1)")).arg(code));
}

void TTopMan::FindPpnode(int32_t code, void* rec)
{
    FindByKey(Ppnode(), &code, 4, rec, QStringLiteral("Nem található a(z) %1 kódú feladat").arg(code));
}

void TTopMan::FindPptree(int32_t code, void* rec)
{
    FindByKey(Pptree(), &code, 4, rec, QStringLiteral("Nem található a(z) %1 kódú project").arg(code));
}

QString TTopMan::NameOf(TTopFile* file, const void* key, int keyLength, int nameOffset)
{
    // The buffer covers the name field even if the file reports a shorter record: a length of 30
    // with offset 9 still gives 49 bytes, so TextOf stays inside it.
    std::vector<uint8_t> record(std::max<int>(file->DataLen, nameOffset + kTopManNameLength), 0);
    uint8_t keyBuffer[kKeyBufferLength] = {};
    std::memcpy(keyBuffer, key, keyLength);
    // Unlike the finders, a failed read gives an empty name and raises nothing.
    if (!file->btrv(5, record.data(), 0, keyBuffer))
        return {};
    return TextOf(record.data() + nameOffset, kTopManNameLength);
}

QString TTopMan::CtorzsName(const QString& code)
{
    // A blank code is answered before the accessor runs, so no table is opened for it and no
    // pending request is used up.
    if (code.trimmed().isEmpty())
        return {};
    return NameOf(Ctorzs(), CodeField(code, 8).constData(), 8, 9);
}

QString TTopMan::MuszamName(const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    return NameOf(Muszam(), CodeField(code, 12).constData(), 12, 12);
}

QString TTopMan::UgyfelName(const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    return NameOf(Ugyfel(), CodeField(code, 6).constData(), 6, 7);
}

QString TTopMan::SzamlaName(const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    return NameOf(Szamla(), CodeField(code, 8).constData(), 8, 8);
}

QString TTopMan::MozgasName(uint16_t code)
{
    // A numeric code has no blank form, so 0 is looked up like any other.
    return NameOf(Mozgas(), &code, 2, 2);
}
