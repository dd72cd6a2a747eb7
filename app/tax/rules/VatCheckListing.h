// The check listing of the VAT return: one sheet per return row, on which
// every amount of the run stands on the row of its voucher and rate, with
// the voucher's dates, partner, filing text, tax numbers and, for supplier
// invoices, its settlements. Written into a workbook model on the window
// thread after the run.
#pragma once

#include "app/tax/rules/VatReturnRun.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class TF1Book6;
class TF1Pri;
class TTopMan;

namespace tax {

// The row names of the sheets in order (a sheet is named by its row, "/"
// written "-" and cut to 31 characters); the last one, "Kimaradt", is never closed.
const QStringList& CheckListingSheets();

// The names of the VAT parameters: each line of the "Ado" file that is not
// blank gives the text before its first "|" for the integer between its
// first "[" and "]". A line without such a number is named in errors and
// left out.
std::map<int, QString> ReadParameterNames(const QStringList& lines, QStringList& errors);

class TVatCheckListing {
public:
    // ownerName: the window's name for the sheet titles.
    TVatCheckListing(TF1Book6& book, TTopMan& man, const QString& ownerName, std::map<int, QString> parameterNames);
    ~TVatCheckListing();

    // Every sheet empty again under its header.
    void ClearSheets();
    // The amount on its sheet; false, with nothing written, when the row
    // name has no sheet ("A "%s" név nemlétezik!" is the caller's to show).
    bool AddRow(const TListedAmount& amount);
    // The "Összegzés:" row of every sheet.
    void WriteSummaries();

    // The first data row.
    static constexpr int kFirstRow = 6;

private:
    struct TSheetRows;
    void WriteSheetHeader(int sheet);
    void FillVoucherColumns(int row, const TListedAmount& amount);
    int SheetOf(const QString& rowName) const;

    TF1Book6& book_;
    TTopMan& man_;
    QString ownerName_;
    std::map<int, QString> parameterNames_;
    std::unique_ptr<TF1Pri> pri_;
    std::vector<TSheetRows> sheets_;
};

} // namespace tax
