// Sales and purchase parameters of the ERT parameter file, with the lists of
// PARAM that go with them: partner-voucher and movement codes, advance
// invoices, returnable packaging, orders, price steps and tax currencies.
// It also answers whether a movement is an advance or a packaging one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class TllIni;

class Tert {
public:
    Tert();
    ~Tert();
    Tert(const Tert&) = delete;
    Tert& operator=(const Tert&) = delete;
    Tert(Tert&&) noexcept;
    Tert& operator=(Tert&&) noexcept;

    // Count byte and up to 19 numbers.
    std::array<std::uint8_t, 20> termrendel{}, termagkiad{};

    // Codes of partner vouchers and movements.
    std::uint16_t vevo = 0, vevodev = 0, szalldev = 0, szallito = 0, kpvevo = 0, kpvevodev = 0,
                  kpszalldev = 0, kpszallito = 0, vevobank = 0, vevorend = 0, vevojovair = 0,
                  szallrend = 0, szallbank = 0, termkiad = 0, termbevet = 0, elolegkont = 0;
    // The cash settlement of cash-paid customer and supplier invoices.
    std::uint16_t kpkiegy = 0, kpkiegysz = 0;
    // Consignment: the movement codes of the note out to the consignee and
    // of the note into the consignment warehouse, and that warehouse (6).
    std::uint16_t bizertret = 0, bizertmoz = 0;
    QByteArray bizberakt;
    // Default movement codes of delivery notes out (12) and in (13) and of
    // planning vouchers (14).
    std::uint16_t kiszallito = 0, beszallito = 0, tervezes = 0;
    // The movement code of a supplier invoice's settlement against its
    // incoming delivery notes: its second account is the clearing account.
    std::uint16_t szlevlikv = 0;
    // Movement codes of invoice rows made from delivery-note rows, by the
    // invoice type 1, 2, 7, 8: plain, credit (delivery note qualified 2 or
    // 3) and foreign-currency.
    std::uint16_t szallszla1 = 0, szallszla2 = 0, szallszla7 = 0, szallszla8 = 0, szalljov1 = 0, szalljov2 = 0,
                  szalljov7 = 0, szalljov8 = 0, szallszld1 = 0, szallszld2 = 0, szallszld7 = 0, szallszld8 = 0;
    // Advance invoices.
    std::uint16_t eloleg3 = 0, eloleg7 = 0, eloleg4 = 0, eloleg8 = 0, elolegvevo = 0, elolegbek1 = 0,
                  elolegbek2 = 0, elolegpt = 0, elolegafa = 0, elolegnyit = 0, elolegszal = 0,
                  elolegptsz = 0;
    QByteArray eloleg, elolegazon, elolegckod;
    // Returnable packaging.
    std::uint16_t gongyelad = 0, gongyvesz = 0, gongy12 = 0, gongy13 = 0, gongynyit = 0;
    bool gongyszlev = false, gongyszla = false;
    // Groups, delivery notes, reservations and prices.
    std::uint8_t ugyfcsop = 0, cikkcsop = 0, diagtip = 0, foglaltip = 0;
    // Which article group code (1 to 3) and partner collector code (1, 2)
    // carries the movement-code assignments, and which article group code
    // the job-number assignments; 0 none.
    std::uint8_t tkontirgy = 0, pkontirgy = 0, mkontirgy = 0;
    // Net revenue of a partner on an article: which partner collector (1, 2)
    // and which article group code (1 to 3) widen the sum, 0 none; the
    // revenue account and the prefix of revenue accounts (8 each).
    std::uint8_t netbevugyf = 0, netbevcikk = 0;
    QByteArray netbevsum, netbevszla;
    bool szlevhitel = false, vevarszint = false, elabenetto = false, autonorma = false, igenyszum = false;
    bool arellenor = false, arstop = false;
    // The price limit is special price arelindex (1-8) rather than the
    // supplier's catalogue price; 0 the catalogue price.
    std::uint8_t arelindex = 0;
    // Permits of plant-protection products: the partner's and the header's
    // user field (3), whether the paying centre (1) or the collector (2)
    // may hold it; sales contracts of job numbers are checked.
    QByteArray engszam, bizengszam;
    std::uint8_t engcsop = 0;
    // The partner user field (3) holding the excise licence.
    QByteArray jovedeki;
    bool szerzcsop = false;
    std::int32_t kotar = 0;
    // Item prices: the retail partner group (6), the article group sold at
    // its special price without rules (8), the partner extension field of
    // the price step (3); which article group code (1 to 3) carries the
    // customs-duty and the profit rate, 0 none.
    QByteArray kiskercsop, alaparas, arlepcso;
    // The article of one-amount collective invoices (8).
    QByteArray cikksumkod;
    std::uint8_t vamgyujto = 0, profit = 0;
    QString rendvtsdir;
    // The prefixes of the sales-revenue and the subcontracting accounts.
    QString arbevetel, alvallalk; // s 9
    QByteArray pgbizazon;

    // Orders.
    bool rendertek = false, rendteljes = false, rendelstep = false, rendtelj = false, renteljtip = false,
         rendstat = false, rendenged = false, berendtelj = false;
    // Reservation lists take orders of any status, not only those above 1.
    bool foglalall = false;
    std::uint8_t rendeltran = 0, nemrendel = 0, rendeltdat = 0, rendelvisz = 0, rendelvdat = 0;
    QByteArray rendelkarb, rendeluj;  // c 40, c 1
    // Delivery notes and invoices.
    bool szallfizh = false, szalltelj = false, szallkeszl = false, tetelossz = false, tetelexist = false,
         szllikvdev = false, szlevdat = false, szlevnetto = false, termresz = false, mozgasnem = false,
         arkat = false;
    QString tetmanpar, parmanpar;  // s 13
    QByteArray teteltorol;          // c 8
    // Production norms.
    std::uint8_t keszaruar = 0;
    QByteArray kesznorma, normauzem;  // c 8, c 6
    // Dangerous goods: the article user fields (codes of 3) holding the UN
    // number, the shipping description and the packing group.
    QByteArray unazonosit, unszazon, unpg;
    bool egymuszam = false, anartolt = false, k64 = false;
    // Batch numbers: required on incoming rows, and their quantity in full.
    bool bevcharge = false, fullcharge = false;
    // The item rows carry a fulfilment mark, shown in their first column.
    bool tetjel = false;
    // Cash register.
    std::uint8_t pgport = 0, pgtipus = 0, pggyujto0 = 0, pggyujto15 = 0, pggyujto20 = 0, turavezjel = 0;

    // [FORMULA]: two codes of 3 and fifteen words a row; [AMOUNTFORMULA]:
    // a text of 8, a text of 3 and fifteen words a row. At most 39 rows each.
    struct TFormulaRow {
        QByteArray First, Second;
        std::array<std::uint16_t, 15> Values{};
    };
    QList<TFormulaRow> Formulas, AmountFormulas;
    // engbtn1, engbtn2, ...: "caption(value)[code]{text}".
    struct TEngBtn {
        QString Caption;
        float Value = 0;
        QByteArray Code;  // 3
        QString Text;
    };
    QList<TEngBtn> engbtn;

    QList<QByteArray> TaxCurrencies;  // codes of 8
    QList<std::uint16_t> ReturnGoodsAccounts, SalesAccounts, PurchaseAccounts;
    QList<QByteArray> AdvanceItems;   // article codes of 8
    std::uint16_t impszolg12 = 0, impszolg25 = 0;

    // Nothing without a data folder; a missing ERT or PARAM file raises
    // EBorvikaException with "Az állomány nem található (2)".
    void Load();

    double LepcsoValue(int step) const;
    bool IsAdvanceItem(int kind, const QByteArray& article, int movement);
    bool IsAdvanceMove(int kind, int movement);
    int AdvanceAccount(int kind, const QString& currency);
    bool IsPackagingMove(int movement) const;

private:
    TllIni& AdvanceIni();
    // The currency codes of DEVIZA.DAT of the program folder.
    const QList<QByteArray>& Currencies();
    // The advance movement codes of the voucher type in the ERT section.
    const QSet<int>& AdvanceMoves(int kind);
    QList<std::pair<int, double>> lepcso_;
    std::unique_ptr<TllIni> advanceIni_;
    QString advanceIniFolder_;
    QList<QByteArray> currencies_;
    QString currenciesFolder_;
    std::map<int, QSet<int>> advanceMoves_;
};

Tert& Ert();
