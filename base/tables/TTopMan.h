// The table manager: opens the tables of the current company and business
// year by name and keeps them open. Every window, data module and worker
// thread that works with business data owns one (worker threads their own;
// a manager and its files belong to one thread). The first request for a
// table opens its record file with the right name, folder, class and open
// mode; later requests return the same object.
//
// OpenMode, Folder and ForceNew are a one-shot request: a caller sets them,
// calls one accessor, and the accessor resets them, whether the open
// succeeded or raised.
#pragma once

#include "base/tables/TTopMirrored.h"
#include "base/tables/TTopNamed.h"
#include "base/tables/TTopUsersNam.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class TTopMan : public QObject {
public:
    enum class TableGroup { PerYear, YearIndependent, Shared };

    explicit TTopMan(QObject* owner = nullptr);
    ~TTopMan() override;
    TTopMan(const TTopMan&) = delete;
    TTopMan& operator=(const TTopMan&) = delete;

    virtual void ResetRequest();

    // The cached file of that folder and name unless forceNew; otherwise, or
    // when none is cached, OpenNew. Resets the request either way.
    TTopFile* OpenTable(const QString& folder, const QString& table, bool forceNew, int openMode,
                        bool perYear);
    // Opens a further file of the table in its class and caches it beside
    // any older one (lookups find the older one first).
    TTopFile* OpenNew(const QString& folder, const QString& table, int openMode, bool perYear);

    // "BIZFEJ" in year 7 gives "BIZFEJ07.BDT"; "USERSNAM" gives "USERSNAM.DAT".
    QString FileNameOf(const QString& table, bool perYear) const;
    static QString ExtensionOf(const QString& table);
    // The class name the table opens in ("TTopBizfej", ..., "TTopFile").
    static QString TopFileClassOf(const QString& table);

    // Removes the file from the cache, which closes it; a file not in the
    // cache is left alone.
    void CloseFile(TTopFile* file);
    void CloseAll();
    void ResetYear();
    // The earliest business year whose UGYFEL file exists in the request
    // folder, stepping back from the current one; the current year + 1 when
    // even that one is missing. Year is restored; the request stays.
    int EarliestYear();
    int CachedCount() const { return static_cast<int>(cache_.size()); }

    // Finders: Get Equal on key 0 into rec; EBorvikaException with the
    // table's "not found" text when the record is missing.
    void FindBizfej(const void* key12, void* rec);
    void FindBiztet(const void* key13, void* rec);
    void FindCtorzs(const QString& code, void* rec);
    void FindLisfej(int32_t id, void* rec);
    void FindListmp(int32_t id1, int32_t id2, void* rec);
    void FindMozgas(uint16_t code, void* rec);
    void FindMuszam(const QString& code, void* rec);
    void FindSzamla(const QString& code, void* rec);
    void FindUgyfel(const QString& code, void* rec);
    void FindBizgyu(int32_t code, void* rec);
    void FindLokbox(int32_t code, void* rec);
    void FindPpnode(int32_t code, void* rec);
    void FindPptree(int32_t code, void* rec);

    // Names by code, trimmed; empty for an empty or unknown code. They read
    // through the typed files, so they are in the chosen language.
    QString CtorzsName(const QString& code);
    QString MuszamName(const QString& code);
    QString UgyfelName(const QString& code);
    QString SzamlaName(const QString& code);
    QString MozgasName(uint16_t code);

    // Per-year tables of the request folder.
    TTopBizfej* Bizfej() { return static_cast<TTopBizfej*>(Table(u"BIZFEJ", TableGroup::PerYear)); }
    TTopBiztet* Biztet() { return static_cast<TTopBiztet*>(Table(u"BIZTET", TableGroup::PerYear)); }
    TTopFile* Ctkieg() { return Table(u"CTKIEG", TableGroup::PerYear); }
    TTopCtorzs* Ctorzs() { return static_cast<TTopCtorzs*>(Table(u"CTORZS", TableGroup::PerYear)); }
    TTopMozgas* Mozgas() { return static_cast<TTopMozgas*>(Table(u"MOZGAS", TableGroup::PerYear)); }
    TTopMuszam* Muszam() { return static_cast<TTopMuszam*>(Table(u"MUSZAM", TableGroup::PerYear)); }
    TTopSzamla* Szamla() { return static_cast<TTopSzamla*>(Table(u"SZAMLA", TableGroup::PerYear)); }
    TTopFile* Ugyfel() { return Table(u"UGYFEL", TableGroup::PerYear); }
    TTopFile* Akeszl() { return Table(u"AKESZL", TableGroup::PerYear); }
    TTopFile* Bizkap() { return Table(u"BIZKAP", TableGroup::PerYear); }
    TTopFile* Bizmin() { return Table(u"BIZMIN", TableGroup::PerYear); }
    TTopFile* Bizvar() { return Table(u"BIZVAR", TableGroup::PerYear); }
    TTopFile* Lkeszl() { return Table(u"LKESZL", TableGroup::PerYear); }
    TTopFile* Muntet() { return Table(u"MUNTET", TableGroup::PerYear); }
    TTopStrFej* Strfej() { return static_cast<TTopStrFej*>(Table(u"STRFEJ", TableGroup::PerYear)); }
    TTopFile* Strter() { return Table(u"STRTER", TableGroup::PerYear); }
    TTopFile* Strtet() { return Table(u"STRTET", TableGroup::PerYear); }
    TTopFile* Szalit() { return Table(u"SZALIT", TableGroup::PerYear); }
    TTopFile* Altfej() { return Table(u"ALTFEJ", TableGroup::PerYear); }
    TTopFile* Alttet() { return Table(u"ALTTET", TableGroup::PerYear); }
    TTopFile* Bfkieg() { return Table(u"BFKIEG", TableGroup::PerYear); }
    TTopFile* Bizdev() { return Table(u"BIZDEV", TableGroup::PerYear); }
    TTopFile* Engedm() { return Table(u"ENGEDM", TableGroup::PerYear); }
    TTopFile* Engtip() { return Table(u"ENGTIP", TableGroup::PerYear); }
    TTopFile* Labfej() { return Table(u"LABFEJ", TableGroup::PerYear); }
    TTopFile* Teleph() { return Table(u"TELEPH", TableGroup::PerYear); }
    TTopFile* Ugyfen() { return Table(u"UGYFEN", TableGroup::PerYear); }
    TTopFile* Utkieg() { return Table(u"UTKIEG", TableGroup::PerYear); }
    TTopFile* Vevokx() { return Table(u"VEVOKX", TableGroup::PerYear); }
    TTopFile* Filexx() { return Table(u"FILEXX", TableGroup::PerYear); }
    TTopFile* Ugyfin() { return Table(u"UGYFIN", TableGroup::PerYear); }
    TTopFile* Ugyfex() { return Table(u"UGYFEX", TableGroup::PerYear); }
    TTopFile* Altnev() { return Table(u"ALTNEV", TableGroup::PerYear); }
    TTopFile* Extend() { return Table(u"EXTEND", TableGroup::PerYear); }
    TTopFile* Extkey() { return Table(u"EXTKEY", TableGroup::PerYear); }
    TTopFile* Lokbox() { return Table(u"LOKBOX", TableGroup::PerYear); }
    TTopFile* Lokcik() { return Table(u"LOKCIK", TableGroup::PerYear); }
    TTopFile* Lokcls() { return Table(u"LOKCLS", TableGroup::PerYear); }
    TTopFile* Postak() { return Table(u"POSTAK", TableGroup::PerYear); }
    TTopFile* Ugykap() { return Table(u"UGYKAP", TableGroup::PerYear); }
    TTopFile* Cindex() { return Table(u"CINDEX", TableGroup::PerYear); }
    TTopFile* Uindex() { return Table(u"UINDEX", TableGroup::PerYear); }
    TTopFile* Bindex() { return Table(u"BINDEX", TableGroup::PerYear); }
    // Year-independent tables of the request folder.
    TTopFile* Lisfej() { return Table(u"LISFEJ", TableGroup::YearIndependent); }
    TTopFile* Listet() { return Table(u"LISTET", TableGroup::YearIndependent); }
    TTopFile* Listmp() { return Table(u"LISTMP", TableGroup::YearIndependent); }
    TTopFile* Bizgyu() { return Table(u"BIZGYU", TableGroup::YearIndependent); }
    TTopFile* Foglal() { return Table(u"FOGLAL", TableGroup::YearIndependent); }
    TTopFile* Profej() { return Table(u"PROFEJ", TableGroup::YearIndependent); }
    TTopFile* Protet() { return Table(u"PROTET", TableGroup::YearIndependent); }
    TTopFile* Tetnlo() { return Table(u"TETNLO", TableGroup::YearIndependent); }
    TTopFile* Transz() { return Table(u"TRANSZ", TableGroup::YearIndependent); }
    TTopFile* Akciok() { return Table(u"AKCIOK", TableGroup::YearIndependent); }
    TTopFile* Fieldef() { return Table(u"FIELDEF", TableGroup::YearIndependent); }
    TTopMennyi* Mennyi() { return static_cast<TTopMennyi*>(Table(u"MENNYI", TableGroup::YearIndependent)); }
    TTopFile* Metodfej() { return Table(u"METODFEJ", TableGroup::YearIndependent); }
    TTopFile* Specar() { return Table(u"SPECAR", TableGroup::YearIndependent); }
    TTopFile* Ugykot() { return Table(u"UGYKOT", TableGroup::YearIndependent); }
    TTopFile* Utkalk() { return Table(u"UTKALK", TableGroup::YearIndependent); }
    TTopFile* Renfuj() { return Table(u"RENFUJ", TableGroup::YearIndependent); }
    TTopFile* Rentuj() { return Table(u"RENTUJ", TableGroup::YearIndependent); }
    TTopFile* Diszpo() { return Table(u"DISZPO", TableGroup::YearIndependent); }
    TTopFile* Rendef() { return Table(u"RENDEF", TableGroup::YearIndependent); }
    TTopFile* Rendex() { return Table(u"RENDEX", TableGroup::YearIndependent); }
    TTopFile* Bizall() { return Table(u"BIZALL", TableGroup::YearIndependent); }
    TTopFile* Bizado() { return Table(u"BIZADO", TableGroup::YearIndependent); }
    TTopFile* Alhely() { return Table(u"ALHELY", TableGroup::YearIndependent); }
    TTopFile* Eszkoz() { return Table(u"ESZKOZ", TableGroup::YearIndependent); }
    TTopFile* Fejnlo() { return Table(u"FEJNLO", TableGroup::YearIndependent); }
    TTopFile* Kapacita() { return Table(u"KAPACITA", TableGroup::YearIndependent); }
    TTopFile* Human() { return Table(u"HUMAN", TableGroup::YearIndependent); }
    TTopFile* Kontener() { return Table(u"KONTENER", TableGroup::YearIndependent); }
    TTopFile* Ppmemo() { return Table(u"PPMEMO", TableGroup::YearIndependent); }
    TTopFile* Minkeszl() { return Table(u"MINKESZL", TableGroup::YearIndependent); }
    TTopFile* Gysfej() { return Table(u"GYSFEJ", TableGroup::YearIndependent); }
    TTopFile* Gystet() { return Table(u"GYSTET", TableGroup::YearIndependent); }
    TTopFile* Prolog() { return Table(u"PROLOG", TableGroup::YearIndependent); }
    TTopFile* Ppcond() { return Table(u"PPCOND", TableGroup::YearIndependent); }
    TTopFile* Ppcont() { return Table(u"PPCONT", TableGroup::YearIndependent); }
    TTopFile* Ppnver() { return Table(u"PPNVER", TableGroup::YearIndependent); }
    TTopFile* Ppfields() { return Table(u"PPFIELDS", TableGroup::YearIndependent); }
    TTopFile* Ppform() { return Table(u"PPFORM", TableGroup::YearIndependent); }
    TTopFile* Ppmsg() { return Table(u"PPMSG", TableGroup::YearIndependent); }
    TTopFile* Ppnode() { return Table(u"PPNODE", TableGroup::YearIndependent); }
    TTopFile* Ppnote() { return Table(u"PPNOTE", TableGroup::YearIndependent); }
    TTopFile* Pptree() { return Table(u"PPTREE", TableGroup::YearIndependent); }
    TTopFile* Ppvals() { return Table(u"PPVALS", TableGroup::YearIndependent); }
    TTopFile* Onkltg() { return Table(u"ONKLTG", TableGroup::YearIndependent); }
    // Shared tables: always in the program folder.
    TTopFile* Bankxx() { return Table(u"BANKXX", TableGroup::Shared); }
    TTopFile* Deviza() { return Table(u"DEVIZA", TableGroup::Shared); }
    TTopFile* Vamtar() { return Table(u"VAMTAR", TableGroup::Shared); }
    TTopFile* Mailxx() { return Table(u"MAILXX", TableGroup::Shared); }
    TTopFile* Winpar() { return Table(u"WINPAR", TableGroup::Shared); }
    TTopUsersNam* Usersnam() { return static_cast<TTopUsersNam*>(Table(u"USERSNAM", TableGroup::Shared)); }
    TTopFile* Fiokok() { return Table(u"FIOKOK", TableGroup::Shared); }

    // The request for the next accessor call.
    int OpenMode = 0;
    QString Folder;
    bool ForceNew = false;
    int Year = 0;  // two digits, used in per-year file names
    QString DefaultFolder;

private:
    TTopFile* Table(const char16_t* table, TableGroup group);
    TTopFile* Cached(const QString& folder, const QString& fileName) const;
    void FindByKey(TTopFile* file, const void* key, int keyLength, void* rec, const QString& message);
    QString NameOf(TTopFile* file, const void* key, int keyLength, int nameOffset);

    // What an accessor found, so that asking again for the same table under
    // the same request costs no name building and no search of the cache.
    // Keyed by the accessor's name literal; an entry holds while the file
    // stays in the cache with the folder and name it had when found, and the
    // redirect table keeps its size.
    struct TFoundTable {
        const char16_t* table;
        QString folder;
        int year;
        size_t redirects;
        TTopFile* file;
        QString filePath;
        QString fileName;
    };
    TTopFile* Found(const char16_t* table, const QString& folder) const;
    void Forget(const TTopFile* file);

    std::vector<std::unique_ptr<TTopFile>> cache_;
    std::vector<TFoundTable> found_;
    // The files opened by a forced request: their caller's own cursors,
    // never handed to a later plain request.
    std::set<const TTopFile*> further_;
};
