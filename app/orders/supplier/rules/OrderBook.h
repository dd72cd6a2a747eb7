// The order workbook itself: sheet 1 "SUM" sets the suppliers side by side
// per article through link formulas into the supplier sheets (sheet 2 on,
// each named after its supplier), whose item rows from row 11 hold the
// article, name, quantity, price, last purchase price and date, the
// line's text (column 7) and the mark (column 9). The run reads the marked
// rows from here and writes the new marks back.
#pragma once

#include "app/orders/supplier/rules/OrderRun.h"
#include "app/orders/supplier/rules/Renv02File.h"
#include "app/orders/supplier/rules/Workbook.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class TF1Book6;
class TTopMan;

namespace supplierorders {

constexpr int kSupplierRow = 7;    // column 3: code, ", " and name
constexpr int kFirstItemRow = 11;  // on a supplier sheet
constexpr int kFirstSumRow = 9;    // on the summary sheet
constexpr int kMarkColumn = 9;

// What the sheets' heads show.
struct TBookHead {
    uint16_t project = 0;
    QByteArray jobNumber;
    QString groupName;
};

// Per article: the demand and the user's reservations made by hand.
struct TArticleDemand {
    double demand = 0;
    double reserved = 0;
};
using TDemandByArticle = std::map<QByteArray, TArticleDemand>;  // trimmed article codes

// A new workbook: "SUM" and a sheet per supplier of the candidates.
void BuildOrderBook(TF1Book6& book, TTopMan& man, const std::vector<TCandidateRecord>& candidates,
                    const TRenv02Texts& texts, const TBookHead& head, const TDemandByArticle& demand);
// Takes the candidates into the workbook: a supplier without a sheet gets
// one; an article's row is written anew with slot 7 unless it is already
// ordered (slot 26) or missing (slot 27); then the summary is rebuilt.
void RefreshOrderBook(TF1Book6& book, TTopMan& man, const std::vector<TCandidateRecord>& candidates,
                      const TRenv02Texts& texts, const TBookHead& head, const TDemandByArticle& demand);
// The summary sheet anew from the supplier sheets.
void WriteSummary(TF1Book6& book, const TRenv02Texts& texts, const TBookHead& head, const TDemandByArticle& demand);

// The supplier sheets' item rows as the run takes them.
std::vector<TSupplierSheet> ReadSupplierSheets(TF1Book6& book);
// The marks of the sheets (as ReadSupplierSheets gave them) written back.
void WriteMarks(TF1Book6& book, const std::vector<TSupplierSheet>& sheets);

// "Rendel&hető" on the current sheet's selection: a supplier sheet's
// column 9, or a mark column of the summary; each row's mark toggles
// between slots 7 and 8 and the article's summary row is recomputed. False
// when the selection is no mark column.
bool ToggleMarks(TF1Book6& book, const TRenv02Texts& texts, const TDemandByArticle& demand);
// A value typed into the summary right of column 2 goes to the supplier
// sheet's quantity (column 3) or price (column 4); the summary cell gets
// its link back.
void TakeSummaryEntry(TF1Book6& book, int row, int col, const TRenv02Texts& texts, const TDemandByArticle& demand);

// The articles on the supplier sheets (for "&Kijelölés").
std::vector<QByteArray> ArticlesOnSheets(TF1Book6& book);

// The group's workbook file: data folder, the sub-folder, "R", the
// two-digit year, the group number, ".vts".
QString OrderBookFileName(const QString& dataFolder, const QString& subFolder, int year, int32_t group);

} // namespace supplierorders
