/*
 * Fills the empty menu file of an installation with the built-in menu. DefaultRecords builds the
 * complete list in memory, entries and help texts mixed, and WriteDefaultMenuFile inserts it
 * record by record in that order. The target folder is not passed to the file object: it is put
 * into the shared program settings while the file is being written, and a scope object puts the
 * former folder back on return as well as on an exception. A file that already holds records is
 * left as it is, which the return value tells; failures to open or insert come as
 * EBorvikaException.
 */
#include "app/menu/DefaultMenuFile.h"

#include "app/menu/TMenuFile.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"

namespace {

// The Btrieve operation code for Insert. It adds a new record and does not overwrite an existing
// one; a record that would repeat a value in a key without duplicates is refused with a status,
// which makes the loop below throw.
constexpr std::uint16_t OpInsert = 2;

// The program folder of the settings points at the new installation while
// its menu file is written.
class TProgramDirScope {
public:
    // The member initializer copies the current folder before the body overwrites it. The order
    // matters: were saved_ filled after the assignment, the destructor would "restore" the new
    // folder and the program would go on working with it. Passing the folder that is already set
    // does no harm, as saved_ then holds the same text.
    explicit TProgramDirScope(const QString& programDir) : saved_(PrgIni().ProgramDir)
    {
        // Changes the settings object that PrgIni() hands out, not a local copy, so other code
        // that reads ProgramDir in the meantime gets the new folder as well. Keep the life of a
        // scope object as short as the file work needs.
        PrgIni().ProgramDir = programDir;
    }
    // Runs however the surrounding block is left, by a normal return, the early return for a
    // filled file or a thrown exception. Scopes nested in one another unwind in reverse order:
    // with folder A set, an outer scope for B and an inner one for C, the end of the inner brings
    // back B and the end of the outer A.
    ~TProgramDirScope() { PrgIni().ProgramDir = saved_; }
    // One object stands for one change and one restore. A copy would write the old folder back a
    // second time, perhaps after somebody else had set a new one. Declaring the copy constructor
    // deleted also leaves the class without a move constructor.
    TProgramDirScope(const TProgramDirScope&) = delete;
    // Assignment would replace saved_ with the folder another scope remembered, and the folder
    // this one has to bring back would be lost.
    TProgramDirScope& operator=(const TProgramDirScope&) = delete;

private:
    // A value, not a reference: a reference to ProgramDir would follow the change and leave
    // nothing to restore.
    QString saved_;
};

// Each call starts with the number of the heading the record belongs to, then the record's own
// number and the program code. Headings have 0 as the first number and an empty code: "Rendszer"
// is (0, 1), and its user maintenance is (1, 11) with USER02. The first number alone ties an entry
// to its heading; it cannot be worked out from the digits of the second. The ledger runs from 41
// to 49 and goes on at 450, and the entries 61 to 68 belong to heading 5. No two entries share a
// number, and a new one has to keep to that.
QList<QByteArray> DefaultRecords()
{
    // A help record repeats the heading number, own number and code of its entry and stands right
    // behind it, so a change to any of these three must be made in both calls. Help is optional:
    // TRANPAR has none. The texts come in one to three short lines. The list order is the order of
    // insertion and does not follow the numbers: 481 stands between 474 and 476, 520 after 522,
    // and stock entries from 830 on come behind those of heading 9. When looking for a free
    // number, search the whole list and not just the neighbouring rows.
    return {
        MenuEntryRecord(0, 1, QString(), QString(), QStringLiteral("Rendszer"), QString()),
        MenuHelpRecord(0, 1, QString(), QString(),
                       {QStringLiteral("A rendszer beállításai:"), QStringLiteral("a felhasználók és"),
                        QStringLiteral("jogosultságaik.")}),
        MenuEntryRecord(1, 11, QStringLiteral("USER02"), QString(), QStringLiteral("Felhasználók karbantartása"),
                        QString()),
        MenuHelpRecord(1, 11, QStringLiteral("USER02"), QString(),
                       {QStringLiteral("Felhasználók és csoportok"), QStringLiteral("felvétele, módosítása"),
                        QStringLiteral("és törlése.")}),
        MenuEntryRecord(1, 12, QStringLiteral("NAPTAR"), QString(), QStringLiteral("Naptár"), QString()),
        MenuHelpRecord(1, 12, QStringLiteral("NAPTAR"), QString(),
                       {QStringLiteral("Az üzleti év munkanapjai"), QStringLiteral("és munkaszüneti napjai.")}),
        MenuEntryRecord(1, 13, QStringLiteral("SYSCONF"), QString(), QStringLiteral("Cégadatok karbantartása"),
                        QString()),
        MenuHelpRecord(1, 13, QStringLiteral("SYSCONF"), QString(),
                       {QStringLiteral("A cég neve, címe, bankszámlája,"), QStringLiteral("adószámai és gazdasági éve.")}),
        MenuEntryRecord(1, 14, QStringLiteral("PRMINS"), QString(), QStringLiteral("Bizonylatok iktatása a folyamatokba"),
                        QString()),
        MenuHelpRecord(1, 14, QStringLiteral("PRMINS"), QString(),
                       {QStringLiteral("Az üzleti év bizonylatai"), QStringLiteral("újra a folyamatokba,"),
                        QStringLiteral("az új szabályok szerint.")}),
        MenuEntryRecord(1, 15, QStringLiteral("TRANPAR"), QString(), QStringLiteral("Adatátviteli paraméterek"),
                        QString()),
        MenuEntryRecord(1, 16, QStringLiteral("SYSEDIT"), QString(), QStringLiteral("Rendszer paraméterezés"),
                        QString()),
        MenuHelpRecord(1, 16, QStringLiteral("SYSEDIT"), QString(),
                       {QStringLiteral("A paraméter állományok"), QStringLiteral("és táblázatok szerkesztése.")}),
        MenuEntryRecord(1, 17, QStringLiteral("SZINBEAL"), QString(), QStringLiteral("Színek beállítása"), QString()),
        MenuHelpRecord(1, 17, QStringLiteral("SZINBEAL"), QString(),
                       {QStringLiteral("A listák betűi és színei.")}),
        MenuEntryRecord(1, 18, QStringLiteral("TITOK"), QString(), QStringLiteral("Állományok titkosítása"), QString()),
        MenuHelpRecord(1, 18, QStringLiteral("TITOK"), QString(),
                       {QStringLiteral("A bizonylatok, partnerek és"), QStringLiteral("cikkek állományainak védelme.")}),
        MenuEntryRecord(1, 19, QStringLiteral("KARB"), QString(), QStringLiteral("Jogosultságok"), QString()),
        MenuHelpRecord(1, 19, QStringLiteral("KARB"), QString(),
                       {QStringLiteral("Mit használhatnak a felhasználók"), QStringLiteral("és a csoportok.")}),
        MenuEntryRecord(0, 3, QString(), QString(), QStringLiteral("Bizonylatok"), QString()),
        MenuEntryRecord(3, 31, QStringLiteral("FKV32"), QString(), QStringLiteral("Bizonylatok rögzítése"), QString()),
        MenuHelpRecord(3, 31, QStringLiteral("FKV32"), QString(),
                       {QStringLiteral("Bizonylatok felvitele,"), QStringLiteral("módosítása és"),
                        QStringLiteral("tételeik rögzítése.")}),
        MenuEntryRecord(3, 32, QStringLiteral("FKV32B"), QString(), QStringLiteral("Bank könyvelés"), QString()),
        MenuHelpRecord(3, 32, QStringLiteral("FKV32B"), QString(),
                       {QStringLiteral("Bankkivonatok rögzítése,"), QStringLiteral("a kiegyenlített számlák"),
                        QStringLiteral("megadásával.")}),
        MenuEntryRecord(3, 33, QStringLiteral("FKV32P"), QString(), QStringLiteral("Pénztár könyvelés"), QString()),
        MenuEntryRecord(0, 4, QString(), QString(), QStringLiteral("Főkönyv"), QString()),
        MenuHelpRecord(0, 4, QString(), QString(),
                       {QStringLiteral("A főkönyv törzsadatai:"), QStringLiteral("számlatükör, kontírkódok,"),
                        QStringLiteral("munkaszámok, devizák.")}),
        MenuEntryRecord(4, 41, QStringLiteral("FKV1"), QString(), QStringLiteral("Főkönyvi számok"), QString()),
        MenuEntryRecord(4, 42, QStringLiteral("FKV2"), QString(), QStringLiteral("Kontírkódok"), QString()),
        MenuEntryRecord(4, 43, QStringLiteral("FKV101"), QString(), QStringLiteral("Munkaszámok"), QString()),
        MenuEntryRecord(4, 44, QStringLiteral("FKV42"), QString(), QStringLiteral("Devizák, árfolyamok, bankok"),
                        QString()),
        MenuEntryRecord(4, 45, QStringLiteral("FKV6"), QString(), QStringLiteral("Főkönyvi karton"), QString()),
        MenuEntryRecord(4, 46, QStringLiteral("FKV18"), QString(), QStringLiteral("Főkönyvi kivonat mérleg-eredmény"),
                        QString()),
        MenuEntryRecord(4, 47, QStringLiteral("FKV26"), QString(), QStringLiteral("Jelentés"), QString()),
        MenuEntryRecord(4, 48, QStringLiteral("DES01"), QString(), QStringLiteral("Jelentés tervező"), QString()),
        MenuEntryRecord(4, 49, QStringLiteral("DES02"), QString(), QStringLiteral("Jelentés kiértékelő"), QString()),
        MenuEntryRecord(4, 450, QStringLiteral("FKV61"), QString(), QStringLiteral("Főkönyvi karton tól-ig"), QString()),
        MenuEntryRecord(4, 451, QStringLiteral("FKV8"), QString(), QStringLiteral("Főkönyvi kivonat teljes"), QString()),
        MenuEntryRecord(4, 452, QStringLiteral("FKV6G"), QString(), QStringLiteral("Főkönyvi naplók"), QString()),
        MenuEntryRecord(4, 455, QStringLiteral("FKV67"), QString(), QStringLiteral("Pénztár és bank jelentés"),
                        QString()),
        MenuEntryRecord(4, 456, QStringLiteral("FKV16"), QString(), QStringLiteral("ÁFA karton"), QString()),
        MenuEntryRecord(4, 457, QStringLiteral("FKV9"), QString(), QStringLiteral("Bizonylat analitika"), QString()),
        MenuEntryRecord(4, 460, QStringLiteral("FKV7"), QString(), QStringLiteral("Folyószámla karton"), QString()),
        MenuEntryRecord(4, 461, QStringLiteral("FKV71"), QString(), QStringLiteral("Deviza folyószámla karton"),
                        QString()),
        MenuEntryRecord(4, 462, QStringLiteral("FKV91"), QString(), QStringLiteral("Partner analitika"), QString()),
        MenuEntryRecord(4, 463, QStringLiteral("FKV93"), QString(), QStringLiteral("Partner szerinti bizonylat analitika"),
                        QString()),
        MenuEntryRecord(4, 464, QStringLiteral("FKV73"), QString(), QStringLiteral("Deviza folyószámla kipontozás"),
                        QString()),
        MenuEntryRecord(4, 465, QStringLiteral("ALTTET"), QString(),
                        QStringLiteral("Devizában nyilvántartás létrehozása"), QString()),
        MenuEntryRecord(4, 466, QStringLiteral("ARFDIF"), QString(), QStringLiteral("Árfolyam különbözet"), QString()),
        // The ledger group's rows from 70 on: the job-number analyses.
        MenuEntryRecord(4, 470, QStringLiteral("FKV63"), QString(), QStringLiteral("Munkaszám elemzés"), QString()),
        MenuEntryRecord(4, 471, QStringLiteral("FKV68"), QString(), QStringLiteral("Munkaszámok analitikája"),
                        QString()),
        MenuEntryRecord(4, 472, QStringLiteral("FKV681"), QString(), QStringLiteral("Analitika egy főkönyviszámra"),
                        QString()),
        MenuEntryRecord(4, 473, QStringLiteral("FKV682"), QString(), QStringLiteral("Munkaszámok vizsgálata"),
                        QString()),
        MenuEntryRecord(4, 474, QStringLiteral("FKV684"), QString(),
                        QStringLiteral("Költségfelosztás munkaszámokra"), QString()),
        MenuEntryRecord(4, 481, QStringLiteral("FKV685"), QString(), QStringLiteral("Munkaszám menedzser"), QString()),
        MenuEntryRecord(4, 476, QStringLiteral("FKV69"), QString(), QStringLiteral("Munkaszám elemzés tervezo"),
                        QString()),
        MenuEntryRecord(4, 477, QStringLiteral("FKV691"), QString(), QStringLiteral("Munkaszám jelentés készítés"),
                        QString()),
        MenuEntryRecord(4, 478, QStringLiteral("FKV687"), QString(), QStringLiteral("Munkaszámok"), QString()),
        MenuEntryRecord(4, 479, QStringLiteral("UTKALK"), QString(), QStringLiteral("Utókalkulációs egységek"),
                        QString()),
        MenuEntryRecord(4, 480, QStringLiteral("ELIS02"), QString(), QStringLiteral("Összerendelés ellenőrzés"),
                        QString()),
        // From 490 on: the checks and corrections of the posted vouchers.
        MenuEntryRecord(4, 490, QStringLiteral("FKV62"), QString(), QStringLiteral("Könyvelés ellenőrzés"), QString()),
        MenuEntryRecord(4, 491, QStringLiteral("FKV17"), QString(), QStringLiteral("Kontírozás módosítás"), QString()),
        MenuEntryRecord(4, 492, QStringLiteral("NAPLO"), QString(), QStringLiteral("Bizonylat változásnapló"), QString()),
        MenuEntryRecord(4, 493, QStringLiteral("BIZREC03"), QString(), QStringLiteral("Adatbázis elemzés"), QString()),
        MenuEntryRecord(4, 494, QStringLiteral("FKV202"), QString(), QStringLiteral("Pénztárbizonylatok"), QString()),
        // From 500 on: the receivables listings.
        MenuEntryRecord(4, 500, QStringLiteral("FKV11"), QString(), QStringLiteral("Nyitott tételek listája"), QString()),
        MenuEntryRecord(4, 501, QStringLiteral("FKV11DEV"), QString(), QStringLiteral("Nyitott deviza tételek listája"),
                        QString()),
        MenuEntryRecord(4, 502, QStringLiteral("FKV10"), QString(), QStringLiteral("Határidőn túli kintlevőségek"),
                        QString()),
        MenuEntryRecord(4, 503, QStringLiteral("FKV74"), QString(), QStringLiteral("Folyószámla forgalom"), QString()),
        MenuEntryRecord(4, 504, QStringLiteral("FKV75"), QString(), QStringLiteral("Vevők fizetési teljesítése"),
                        QString()),
        MenuEntryRecord(4, 505, QStringLiteral("AGE"), QString(), QStringLiteral("Ageing List"), QString()),
        // From 510 on: paying by bank transfer.
        MenuEntryRecord(4, 510, QStringLiteral("FKV28"), QString(), QStringLiteral("Átutalási megbízások"),
                        QString()),
        MenuEntryRecord(4, 511, QStringLiteral("AUTOCASH"), QString(),
                        QStringLiteral("Automatikus készpénzes kiegyenlítés"), QString()),
        MenuEntryRecord(4, 512, QStringLiteral("POSTA"), QString(), QStringLiteral("Posta adatok"), QString()),
        // From 520 on: reminders and late-payment interest.
        MenuEntryRecord(4, 521, QStringLiteral("FKV13"), QString(), QStringLiteral("Fizetési felszólítás"), QString()),
        MenuEntryRecord(4, 522, QStringLiteral("FKV13E"), QString(), QStringLiteral("Egyenlegközlő levél"), QString()),
        MenuEntryRecord(4, 520, QStringLiteral("FKV751"), QString(), QStringLiteral("Késedelmi kamat kimutatás"),
                        QString()),
        MenuEntryRecord(4, 523, QStringLiteral("FKV14"), QString(), QStringLiteral("Késedelmi kamat"), QString()),
        MenuEntryRecord(4, 524, QStringLiteral("KOMP"), QString(), QStringLiteral("Kompenzálás"), QString()),
        MenuEntryRecord(4, 525, QStringLiteral("FKV111"), QString(), QStringLiteral("Folyószámla kerekítés"),
                        QString()),
        MenuEntryRecord(4, 526, QStringLiteral("ARFERT"), QString(), QStringLiteral("Árfolyam átértékelés"),
                        QString()),
        MenuEntryRecord(0, 5, QString(), QString(), QStringLiteral("Törzsadatok"), QString()),
        MenuEntryRecord(5, 51, QStringLiteral("FKV4"), QString(), QStringLiteral("Tétel-cikk törzs"), QString()),
        MenuEntryRecord(5, 52, QStringLiteral("FKV5"), QString(), QStringLiteral("Partner törzs"), QString()),
        MenuEntryRecord(5, 53, QStringLiteral("TASAK"), QString(), QStringLiteral("Tasakok"), QString()),
        MenuEntryRecord(5, 54, QStringLiteral("TERMTERV"), QString(), QStringLiteral("Termelési terv"), QString()),
        MenuEntryRecord(5, 55, QStringLiteral("FKV01"), QString(), QStringLiteral("Mennyiségi egység"), QString()),
        MenuEntryRecord(5, 56, QStringLiteral("CRM03"), QString(), QStringLiteral("Ügyfél körlevél"), QString()),
        MenuEntryRecord(5, 57, QStringLiteral("FKV21"), QString(), QStringLiteral("Anyagnorma"), QString()),
        MenuEntryRecord(5, 61, QStringLiteral("FKV12"), QString(), QStringLiteral("Partnernek adott engedmény"),
                        QString()),
        MenuEntryRecord(5, 62, QStringLiteral("FKV27"), QString(), QStringLiteral("Cikk árkedvezmények"), QString()),
        MenuEntryRecord(5, 63, QStringLiteral("ERT01"), QString(), QStringLiteral("Egyedi árak karbantartása"),
                        QString()),
        MenuEntryRecord(5, 64, QStringLiteral("FORDIT"), QString(), QStringLiteral("Nyelvi megnevezések"), QString()),
        MenuEntryRecord(5, 65, QStringLiteral("LISLIS"), QString(), QStringLiteral("Törzslisták kezelése"), QString()),
        MenuEntryRecord(5, 66, QStringLiteral("ERT02"), QString(), QStringLiteral("Akciók"), QString()),
        MenuEntryRecord(5, 67, QStringLiteral("ARLIS"), QString(), QStringLiteral("Árak karbantartása táblázatban"),
                        QString()),
        MenuEntryRecord(5, 68, QStringLiteral("ARIN"), QString(), QStringLiteral("Árak beolvasása táblázatból"),
                        QString()),
        MenuEntryRecord(0, 7, QString(), QString(), QStringLiteral("Számlázás"), QString()),
        MenuHelpRecord(0, 7, QString(), QString(),
                       {QStringLiteral("Számlák egy menetben:"), QStringLiteral("kötelezettségekből, szállító-"),
                        QStringLiteral("levelekből és foglalásokból.")}),
        MenuEntryRecord(7, 71, QStringLiteral("ISZ01"), QString(), QStringLiteral("Csoportos számlázás"), QString()),
        MenuHelpRecord(7, 71, QStringLiteral("ISZ01"), QString(),
                       {QStringLiteral("A partnerek kötelezettségei"), QStringLiteral("egy időszakra, partnerenként"),
                        QStringLiteral("és bizonylattípusonként.")}),
        MenuEntryRecord(7, 72, QStringLiteral("CSSZ2"), QString(), QStringLiteral("Számlázás szállítólevelekből"),
                        QString()),
        MenuEntryRecord(7, 73, QStringLiteral("CSSZ2A"), QString(), QStringLiteral("Bizonylatok együttes nyomtatása"),
                        QString()),
        MenuEntryRecord(7, 74, QStringLiteral("CSSZ3"), QString(), QStringLiteral("Foglalt rendelések számlázása"),
                        QString()),
        MenuEntryRecord(7, 75, QStringLiteral("ELIS03"), QString(), QStringLiteral("Rendezetlen szállítólevelek"),
                        QString()),
        MenuEntryRecord(7, 76, QStringLiteral("SZLMLIS"), QString(), QStringLiteral("Szállítólevelek számlái"),
                        QString()),
        MenuEntryRecord(7, 77, QStringLiteral("MOBIL"), QString(), QStringLiteral("Mobiltelefon számla feladás"),
                        QString()),
        MenuEntryRecord(7, 78, QStringLiteral("ERTV09"), QString(), QStringLiteral("Túrák, munkalapok"), QString()),
        MenuEntryRecord(0, 8, QString(), QString(), QStringLiteral("Készlet"), QString()),
        MenuHelpRecord(0, 8, QString(), QString(),
                       {QStringLiteral("Készletek raktáranként,"), QStringLiteral("leltár, elábé és"),
                        QStringLiteral("lokációs raktárak.")}),
        MenuEntryRecord(8, 800, QStringLiteral("KESZ2"), QString(), QStringLiteral("Készlet karton"), QString()),
        MenuEntryRecord(8, 801, QStringLiteral("FKV22"), QString(), QStringLiteral("Aktuális készlet raktáranként"),
                        QString()),
        MenuEntryRecord(8, 802, QStringLiteral("KESZ15"), QString(), QStringLiteral("Készlet állapot"), QString()),
        MenuEntryRecord(8, 810, QStringLiteral("KESZ05"), QString(), QStringLiteral("Eladott/felhasznált készletek értéke"),
                        QString()),
        MenuEntryRecord(8, 811, QStringLiteral("ELKONYV"), QString(), QStringLiteral("Elábé könyvelés"), QString()),
        MenuEntryRecord(8, 812, QStringLiteral("CHARGE01"), QString(), QStringLiteral("Charge ELÁBÉ"), QString()),
        MenuEntryRecord(8, 813, QStringLiteral("KLTG01"), QString(), QStringLiteral("Költség"), QString()),
        MenuEntryRecord(8, 840, QStringLiteral("LBIZ"), QString(), QStringLiteral("Leltárjegyek rögzítése"),
                        QString()),
        MenuEntryRecord(8, 841, QStringLiteral("LIV"), QString(), QStringLiteral("Leltár előkészítő ív"), QString()),
        MenuEntryRecord(8, 842, QStringLiteral("LKON"), QString(), QStringLiteral("Leltár bizonylatok értékelése"),
                        QString()),
        MenuEntryRecord(8, 843, QStringLiteral("STOCKLIS"), QString(), QStringLiteral("Fizikai raktárak aktuális készlete"),
                        QString()),
        MenuEntryRecord(8, 860, QStringLiteral("LTOTAL"), QString(), QStringLiteral("Teljes leltár"), QString()),
        MenuEntryRecord(8, 861, QStringLiteral("VLELTAR"), QString(), QStringLiteral("Vakleltár"), QString()),
        MenuEntryRecord(8, 862, QStringLiteral("KESZV09"), QString(), QStringLiteral("Charge leltár"), QString()),
        MenuEntryRecord(8, 863, QStringLiteral("LNYITO"), QString(), QStringLiteral("Nyitó leltár bizonylatok"), QString()),
        MenuEntryRecord(8, 864, QStringLiteral("LERTEK"), QString(), QStringLiteral("Leltár érték könyvelés"), QString()),
        MenuEntryRecord(8, 865, QStringLiteral("LCHARGE"), QString(), QStringLiteral("Nyitó értékek charge szerint"), QString()),
        MenuEntryRecord(8, 866, QStringLiteral("KESZV10"), QString(), QStringLiteral("Nyitó készlet gyári szám, charge szerint"), QString()),
        MenuEntryRecord(8, 820, QStringLiteral("LOCATION"), QString(), QStringLiteral("Lokáció"), QString()),
        MenuHelpRecord(8, 820, QStringLiteral("LOCATION"), QString(),
                       {QStringLiteral("Boxok a raktárakban:"), QStringLiteral("felvitel, kapacitás.")}),
        MenuEntryRecord(8, 870, QStringLiteral("LOK02"), QString(), QStringLiteral("Lokációs raktárak"), QString()),
        MenuEntryRecord(8, 871, QStringLiteral("LOK03"), QString(), QStringLiteral("Helyretárolás"), QString()),
        MenuEntryRecord(8, 880, QStringLiteral("RELABE"), QString(),
                        QStringLiteral("Készlet érték tényleges beszerzési áron"), QString()),
        MenuEntryRecord(8, 881, QStringLiteral("ATMIN"), QString(), QStringLiteral("Cikk átminősítése"), QString()),
        MenuEntryRecord(8, 882, QStringLiteral("DEVKESZ"), QString(), QStringLiteral("Deviza készletkarton"), QString()),
        MenuEntryRecord(8, 883, QStringLiteral("ONKLTLST"), QString(), QStringLiteral("OnLine költség elemzés"), QString()),
        MenuEntryRecord(0, 9, QString(), QString(), QStringLiteral("Rendelések"), QString()),
        MenuHelpRecord(0, 9, QString(), QString(),
                       {QStringLiteral("Vevői és szállítói"), QStringLiteral("rendelések, foglalások,"),
                        QStringLiteral("minimumkészlet és fuvar.")}),
        MenuEntryRecord(9, 900, QStringLiteral("ERTV04"), QString(), QStringLiteral("Vevői rendelések"), QString()),
        MenuEntryRecord(9, 905, QStringLiteral("STOCKRES"), QString(),
                        QStringLiteral("Készlet foglalás, rendelések alapján"), QString()),
        MenuEntryRecord(9, 906, QStringLiteral("RESLIS"), QString(), QStringLiteral("Foglalt készletek listája"),
                        QString()),
        MenuEntryRecord(9, 907, QStringLiteral("ERTTABLE"), QString(), QStringLiteral("Értékesítési tábla"), QString()),
        MenuEntryRecord(9, 908, QStringLiteral("RENDM"), QString(), QStringLiteral("Rendelés menedzser"), QString()),
        MenuEntryRecord(9, 910, QStringLiteral("MINKESZL"), QString(), QStringLiteral("Minimumkészlet-kezelés"), QString()),
        MenuEntryRecord(9, 911, QStringLiteral("FUVAR01"), QString(), QStringLiteral("Fuvarösszesítő"), QString()),
        MenuEntryRecord(8, 830, QStringLiteral("ELIS01"), QString(), QStringLiteral("Áruforgalmi elemzés"), QString()),
        MenuEntryRecord(8, 831, QStringLiteral("FKV221"), QString(), QStringLiteral("Készlet áttekintés"), QString()),
        MenuEntryRecord(8, 850, QStringLiteral("KESZ16"), QString(), QStringLiteral("Készlet diagnózis"), QString()),
        MenuEntryRecord(8, 851, QStringLiteral("CIKKPATH"), QString(), QStringLiteral("Készletmozgás figyelése"),
                        QString()),
        MenuEntryRecord(8, 852, QStringLiteral("GYSZ01"), QString(), QStringLiteral("Gyáriszám követés"), QString()),
        MenuEntryRecord(8, 853, QStringLiteral("AGEMAIN"), QString(), QStringLiteral("Korosító készletlista"),
                        QString()),
        MenuEntryRecord(8, 854, QStringLiteral("GONGYLIS"), QString(), QStringLiteral("Gönygölegek lista"), QString()),
        MenuEntryRecord(8, 855, QStringLiteral("TOROL"), QString(), QStringLiteral("Készlet nélküli cikkek törlése"),
                        QString()),
        MenuEntryRecord(8, 832, QStringLiteral("KESZ08"), QString(), QStringLiteral("Készlet mennyiség és érték"), QString()),
        MenuEntryRecord(8, 833, QStringLiteral("KESZ12"), QString(), QStringLiteral("Készlet-állomány változás"), QString()),
        MenuEntryRecord(8, 836, QStringLiteral("KESZ14"), QString(), QStringLiteral("Készlet forgalom partnerenként"),
                        QString()),
        MenuEntryRecord(0, 10, QString(), QString(), QStringLiteral("Tárgyi eszközök"), QString()),
        MenuHelpRecord(0, 10, QString(), QString(),
                       {QStringLiteral("Költséghelyek, eszközök,"), QStringLiteral("bizonylataik és az"),
                        QStringLiteral("amortizáció.")}),
        MenuEntryRecord(10, 1000, QStringLiteral("ESZK01"), QString(), QStringLiteral("Tárgyi eszközök költséghelyei"),
                        QString()),
        MenuEntryRecord(10, 1003, QStringLiteral("ESZK05"), QString(), QStringLiteral("Amortizáció"), QString()),
        MenuEntryRecord(0, 2, QString(), QString(), QStringLiteral("Segédeszközök"), QString()),
        MenuEntryRecord(2, 21, QStringLiteral("CF"), QString(), QStringLiteral("Folyamatjelző ablak"), QString()),
        MenuEntryRecord(2, 22, QStringLiteral("HELP"), QString(), QStringLiteral("Ismerettár"), QString()),
        MenuHelpRecord(2, 22, QStringLiteral("HELP"), QString(),
                       {QStringLiteral("A BORVIKA Ismerettár"), QStringLiteral("indítása.")}),
    };
}

} // namespace

// There are three outcomes. True means that every default record was inserted, false that the file
// already had at least one record and nothing was written, and an exception that the file could
// not be opened or a record not inserted. A caller that only wants a menu to exist can treat true
// and false alike. Calling it again after a success is harmless: the count is then above zero and
// the second call returns false, so the defaults are not added twice.
bool WriteDefaultMenuFile(const QString& programDir)
{
    // Must come before file is declared and stay a named variable. Locals are destroyed in reverse
    // order, so the file object goes first, while the settings still point at the new
    // installation, and only then does the former folder return. An unnamed temporary would end at
    // the semicolon and the open below would use the old folder.
    const TProgramDirScope scope(programDir);
    TTopFile file;
    // Set ahead of the open so that it applies to the open and to the inserts alike. This function
    // reports failures itself, by exceptions that carry the status and the path.
    file.ErrorMsg = false;
    // The call names the file but no folder. Which installation is meant depends on ProgramDir, so
    // the switch above has to be in force by now.
    file.PrepareOpen(QStringLiteral("program"), TMenuFile::FileName(), 0, TMenuFile::FileName());
    // Btrieve reports success as status 0; any other value ends the function before the file is
    // counted or written. The message joins folder and file name with nothing in between, so for a
    // readable path the separator has to be part of one of them. The text is put together before
    // the stack unwinds, while file and its Status still exist.
    if (file.Status != 0)
        throw EBorvikaException(QStringLiteral("A menü állomány nem nyitható meg (%1): %2")
                                    .arg(file.Status)
                                    .arg(programDir + TMenuFile::FileName()));
    // Protects a menu that is already there, including one the users have changed: a single record
    // is enough to keep the defaults out. The test must stay before the loop, because the first
    // insert makes the count positive.
    if (file.RecordCount() > 0)
        return false;
    // Taken by value on purpose: btrv gets a writable pointer, and data() on a non-const
    // QByteArray gives the copy a buffer of its own. The list returned by DefaultRecords is a
    // temporary that the range-for keeps alive until the loop ends.
    for (QByteArray record : DefaultRecords()) {
        // The key buffer of the call. Btrieve keys are at most 255 bytes long, so a key of any
        // length fits. Insert takes the key values from the record itself and uses this buffer for
        // output, which is why it can start out zeroed and is not read afterwards.
        std::uint8_t key[255] = {};
        // Set anew for every record, as the data length belongs to the single call and the lengths
        // of entry and help records need not agree. The field has 16 bits, so a record must not
        // exceed 65535 bytes; a longer one would have its length cut by the cast.
        file.DataLen = static_cast<std::uint16_t>(record.size());
        // The third argument, 0, is the key number. The first refused record stops the loop, so no
        // later record is tried and the result true cannot hide a gap. The status in the message
        // is that of the failed insert, since no other file call comes in between.
        if (!file.btrv(OpInsert, record.data(), 0, key))
            throw EBorvikaException(QStringLiteral("A menü állomány nem írható (%1): %2")
                                        .arg(file.Status)
                                        .arg(programDir + TMenuFile::FileName()));
    }
    // Reached only after the last insert has succeeded. The file object and then the folder scope
    // are cleaned up on the way out, so the caller finds ProgramDir as it was before the call.
    return true;
}
