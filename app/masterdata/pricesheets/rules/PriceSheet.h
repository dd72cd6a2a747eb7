// The prices of the articles in one sheet, a row an article: the kind of
// prices chosen (the article's base and special prices, the customers', the
// suppliers' or one partner's currency prices), loaded and written back.
// A save writes by the kind the sheet was loaded with, in one transaction:
// a failed write leaves every price table as it was. A cell that holds no
// number leaves its price and is listed; a code that is no article writes
// nothing; a zero price never makes a new record.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class TF1Book6;
class TTopFile;

namespace pricesheet {

// The kinds by their place in "Árazás".
enum TPriceKind : int { kArticlePrices = 0, kCustomerPrices = 1, kSupplierPrices = 2, kCurrencyPrices = 3 };
// Which partners become columns of kinds 1 and 2.
enum TPartnerChoice : int { kNonCollectors = 0, kCollectors = 1, kOfTickedCollectors = 2 };

constexpr int kCodeCol = 1;
constexpr int kNameCol = 2;
constexpr int kFirstPriceCol = 3;
constexpr int kMaxCurrencies = 10;

struct TSheetChoice {
    TPriceKind Kind = kArticlePrices;
    uint8_t Order = 0;               // CTORZS key: 0 code, 1 name
    bool AllArticles = true;
    QList<QByteArray> Groups;        // the ticked article groups (8 bytes)
    TPartnerChoice Partners = kNonCollectors;
    QList<QByteArray> Collectors;    // the ticked partner collectors (6 bytes)
    QByteArray CurrencyPartner;      // kind 3's partner (6 bytes)
    Date3 From, To;                  // kind 3's validity
    QList<QByteArray> Currencies;    // the alternative currencies, at most ten
    int Decimals = 2;
};

struct TPriceSheetFiles {
    TTopFile* Ctorzs = nullptr;
    TTopFile* Specar = nullptr;
    TTopFile* Vevokx = nullptr;
    TTopFile* Szalit = nullptr;
    TTopFile* Engtip = nullptr;
    TTopFile* Ugyfel = nullptr;
};

// The alternative currencies of the system parameters up to the first blank one.
QList<QByteArray> AlternativeCurrencies();
// "#,##0.00" in the locale's separators, as many zeros as decimals.
QString PriceNumberFormat(int decimals);
// The question "Mentés" asks for a kind.
QString SaveQuestion(TPriceKind kind);

// Clears the sheet and loads the headings and a row per chosen article;
// the number of article rows.
int LoadSheet(TF1Book6& book, const TPriceSheetFiles& files, const TSheetChoice& choice);

struct TSaveOutcome {
    int Written = 0;          // records inserted or updated
    QStringList NotNumbers;   // "code: heading" of each cell left as it was
};

// Writes the sheet back as loaded by loaded; kinds 1 and 2 take the partner
// columns firstCol to lastCol only. user and today go into currency prices.
// Raises EBorvikaException (nothing written) for a failed write or a
// currency heading that names no alternative currency.
TSaveOutcome SaveSheet(const TF1Book6& book, const TPriceSheetFiles& files, const TSheetChoice& loaded, int firstCol,
                       int lastCol, uint8_t user, const Date3& today);

} // namespace pricesheet
