// The parameters the voucher engine reads, gathered in one struct so that a
// saver is built from an explicit set of values (tests set them directly).
// Current() fills it from the parameter records of the running program:
// the system parameters (Sysr), the stock parameters (Kesz), the sales
// parameters (Ert) and the cash desks of the PARAM file.
#pragma once

#include "app/vouchers/BankCashParams.h"
#include "app/vouchers/ForwardPostings.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace vouchers {

struct TVoucherSettings {
    // Numbering (SYSTEM).
    bool bizazonmod = false;                 // prefix mode instead of series mode
    std::array<QByteArray, 15> bizazon;      // 8-character prefix of each type
    char rendszJel = '#';                    // base series character
    bool wcashsign = false;                  // cash vouchers numbered per cash desk
    QByteArray penztar = QByteArray(8, ' '); // the cash-desk account
    QList<TBankCashEntry> cashDesks;         // "[Pénztár]" of the PARAM file
    bool bizfill = false;                    // series numbering of new vouchers
    // Dates (SYSTEM).
    bool kdatumdef = false;  // posting date := fulfilment date on save
    bool beerkezes = false, beerkdat = false, teljesites = false, konyveles = false;
    PackedDate yearStart;    // first and last day of the business year
    PackedDate yearEnd;
    // Stock (SYSTEM, KESZLET).
    bool minKeszl = false;   // minus-stock warning
    bool minStop = false;    // minus stock refuses the item
    int kpmenytiz = 0;       // quantity decimals: the minus-stock tolerance
    double keszmin = 0;      // smaller stock quantities are stored as zero
    int kalkkltg = 0;        // which SPECAR price is the valuation price (1..8)
    bool defrakt = false;    // warehouse letters of raktstr fill blank warehouses
    QByteArray raktstr;      // letter "[" warehouse "]" pairs
    bool rakthely = false;   // storage boxes in use
    bool metodfej = false, labfej = false;  // quality methods and laboratory samples
    int foglaltip = 0;       // reservation kind of customer orders
    bool onlinekltg = false; // on-line cost vouchers of outgoing items (KESZLET)
    bool kltgmszam = false;  // the row's job number narrows the cost movement code
    // Change log and side rows (SYSTEM).
    bool biznaplo = false;
    int bizmin = 0;
    bool onchain = false;           // forward postings split off (split-off vouchers exist)
    uint16_t tfkv = 0;              // movement code of the forward rows
    QList<TForwardRule> forwardRules;  // "[Továbbkönyvelés]" of the PARAM file
    // Filing (SYSTEM): a running filing number (iktszam) for every new
    // voucher, and the types filed into processes by hand, not by the save.
    bool iktatoszam = false;
    std::array<bool, TSysr::KindCount> iktat{};
    bool foreignCurrency = false;  // the foreign-currency module writes BIZDEV rows
    QByteArray homedev = "HUF";
    std::array<QByteArray, 10> altdev;  // further currencies (3 each, blank = unused)
    int altdevmod = 0;                  // rate kind of the currency mirror
    QByteArray defaultBank = QByteArray(8, ' ');  // bank whose rates convert
    // Gross-priced articles: the brutto codes (8 each) unless the tckod one.
    QList<QByteArray> grossArticles;
    QByteArray tckod = QByteArray(8, ' ');
    bool nlofkv = false;
    QByteArray ownCountryCode;  // a partner whose EU tax number begins so is domestic
    // Advance item of the sales parameters (type, article, movement code);
    // empty: no item is one.
    std::function<bool(int btip, const QByteArray& article, int kod)> isAdvanceItem;
    // Self-assessed VAT (SYSTEM, PARAM): the VAT rates that get a voucher
    // with their 8-character codes, the movement codes of the generated
    // type 5 and type 6 items, the tax bank (blank: none) and the advance
    // articles ("[ELOLEGCIKK]").
    QList<std::pair<uint8_t, QByteArray>> kiegado;
    uint16_t kozszado = 0, kozdevado = 0, kozszolado = 0, kozszoldev = 0, kozelolado = 0, kozeloldev = 0,
             impszado = 0, expmnbado = 0, hullado = 0;
    QByteArray taxBank = QByteArray(8, ' ');
    QList<QByteArray> advanceArticles;
    uint16_t arresalap = 0;  // margin movement code of the companion voucher
    // VAT rows (SYSTEM, PARAM).
    QByteArray afakod = QByteArray(8, ' ');  // the VAT article
    std::array<TSysr::TKindPairs, 8> kindPairs{};  // types 1..8: movement code, VAT movement code
    QList<TSysr::TReszado> reszado;          // partly deductible VAT per article and type
    int kerekites = 0;                       // decimals of split amounts
    double zerotol = 0.0001;                 // pushes a half away from zero
    uint16_t kompkont2 = 0, kompkont8 = 0;   // reverse-charge movement codes of types 2 and 8
    bool wafamuszam = false;                 // imported VAT rows keep the job number
    QList<std::pair<QString, int>> kompar;   // article or group code, reverse-charge code
    // Decimals of VAT amounts in a currency; empty: 0.
    std::function<int(const QByteArray& currency)> vatDecimals;
    char telephely = ' ';           // site letter stamped in interactive runs
    // Program switches (program settings).
    bool autoNumbering = true;
    bool interactive = true;        // duplicates reported, site letter stamped
    int userNumber = 0;
    int ownCompanyId = 0;

    // The currency mirror is written when a further currency is set up.
    bool CurrencyMirror() const;
    // The warehouse of a site letter in raktstr (six blanks when none).
    QByteArray WarehouseOfLetter(char letter) const;

    // The values of the running program.
    static TVoucherSettings Current();
    // The numbering of a company: its system parameters and the cash desks
    // of the PARAM file of its data folder.
    void TakeNumbering(const TSysr& sysr, const QString& dataDir);
};

} // namespace vouchers
