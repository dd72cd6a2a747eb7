/*
 * Computes a workbook's formulas by mirroring its cells into an ixion model. Changes arrive
 * through Invalidate, which marks the whole mirror stale, or Track, which copies a single cell
 * where that is enough; neither computes anything. Result first calls Update, which rebuilds a
 * stale mirror and calculates the waiting formulas, and then reads the cell's value. Each formula
 * is checked and its large ranges are cut before the engine parses it.
 */
#include "base/sheet/SheetCalc.h"

#include "base/sheet/SheetFormulaCheck.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/formula_tokens.hpp>
#include <ixion/matrix.hpp>
#include <ixion/model_context.hpp>

#include <algorithm>

struct TSheetCalc::Impl {
    std::unique_ptr<ixion::model_context> Context;
    // Built on Context and declared after it, so it is destroyed first.
    std::unique_ptr<ixion::formula_name_resolver> Resolver;
    // Cells holding a value, an error or nothing that changed since the last calculation; formulas
    // depending on them need computing again.
    ixion::abs_range_set_t Modified;
    // Formula cells parsed and registered since the last calculation, which need computing
    // themselves.
    ixion::abs_range_set_t DirtyFormulas;
    // The used extent of each sheet that large ranges were cut to: a cell
    // entered beyond it rebuilds the mirror.
    std::vector<std::pair<int, int>> Extents;
    // Set once any range has been cut. Until then no formula depends on the extents, and they may
    // simply grow.
    bool Bounded = false;
    // The error of a failed computation; every formula shows it until the
    // next change rebuilds the mirror and computes again.
    QString Failure;
};

namespace {

// The engine's dependency tracking takes about half a second per million
// cells of a range, for every formula that names it: a larger range is cut
// to the used cells of its sheet, and one still larger than the second
// limit after that is #REF!.
constexpr qint64 kBoundedRangeCells = 65536;
constexpr qint64 kMaxRangeCells = qint64(1) << 20;

// Both corners belong to the range: A1:C10 has 10 * 3 = 30 cells. The cast comes before the
// multiplication, so the product is formed in 64 bits.
qint64 CellCount(int row1, int col1, int row2, int col2)
{
    return qint64(row2 - row1 + 1) * (col2 - col1 + 1);
}

// The workbook counts rows and columns from 1, the engine from 0: row 3, column 2 becomes (2, 1).
// Sheets count from 0 in both.
ixion::abs_address_t Address(int sheetIndex, int row, int col)
{
    return ixion::abs_address_t(sheetIndex, row - 1, col - 1);
}

// A formula the sheet cannot compute is kept in the engine as a formula
// cell whose result is its error, so that its dependants see the error too;
// its text never reaches the engine's parser.
void SetErrorCell(ixion::model_context& cxt, const ixion::abs_address_t& pos, const QString& formula,
                  ixion::formula_error_t error)
{
    auto tokens = ixion::formula_tokens_store::create();
    tokens->get() = ixion::create_formula_error_tokens(cxt, formula.toStdString(), ixion::get_formula_error_name(error));
    cxt.set_formula_cell(pos, tokens, ixion::formula_result(error));
}

} // namespace

TSheetCalc::TSheetCalc(const TF1Book6& book) : book_(book), impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
TSheetCalc::~TSheetCalc() = default;

void TSheetCalc::Invalidate()
{
    stale_ = true;
}

void TSheetCalc::Track(int sheetIndex, int row, int col)
{
    // Before the first rebuild Extents is empty, so this also keeps Mirror from running without a
    // context. A kept failure is cleared only by a rebuild, so it asks for one as well.
    if (!impl_->Failure.isEmpty() || size_t(sheetIndex) >= impl_->Extents.size()) {
        stale_ = true;
        return;
    }
    auto& [rows, cols] = impl_->Extents[size_t(sheetIndex)];
    if (row > rows || col > cols) {
        // With rows used up to 10, a range cut to row 10 would miss a value entered in row 12, so
        // the formulas must be cut anew. With nothing cut, the extent just becomes 12.
        if (impl_->Bounded) {
            stale_ = true;
            return;
        }
        rows = std::max(rows, row);
        cols = std::max(cols, col);
    }
    Mirror(sheetIndex, row, col);
}

// Sheet names must match exactly, case included.
TSheetFormulaFault TSheetCalc::Check(const QString& formula, QList<TSheetFormulaRange>* ranges) const
{
    return SheetCheckFormula(
        formula,
        [this](const QString& sheet) {
            return std::any_of(book_.sheets_.begin(), book_.sheets_.end(),
                               [&](const auto& data) { return data->Name == sheet; });
        },
        ranges);
}

// Cuts the formula's large ranges to the used extent of their sheets; false
// when one is still too large to compute.
bool TSheetCalc::BoundRanges(QString& formula, const QList<TSheetFormulaRange>& ranges, int sheetIndex)
{
    // From the last range to the first, so that the places of the others hold.
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        // A1:A65536 is just within the limit and stays as written; A1:B65536 has 131072 cells and
        // is cut.
        if (CellCount(range->Row1, range->Col1, range->Row2, range->Col2) <= kBoundedRangeCells)
            continue;
        // The check found the range's sheet in the workbook.
        size_t sheet = size_t(sheetIndex);
        if (!range->Sheet.isEmpty())
            sheet = size_t(std::find_if(book_.sheets_.begin(), book_.sheets_.end(),
                                        [&](const auto& data) { return data->Name == range->Sheet; })
                           - book_.sheets_.begin());
        const auto [rows, cols] = impl_->Extents[sheet];
        // On a sheet used up to row 500 and column 3, A1:C100000 becomes A1:C500. A range starting
        // below the used rows keeps its first row: A1000:C100000 becomes A1000:C1000, so the
        // corners never swap.
        const int row2 = std::clamp(rows, range->Row1, range->Row2);
        const int col2 = std::clamp(cols, range->Col1, range->Col2);
        // Ranges further right may already be rewritten by now, so the caller must not use the
        // formula after false.
        if (CellCount(range->Row1, range->Col1, row2, col2) > kMaxRangeCells)
            return false;
        formula.replace(range->Start, range->Length,
                        SheetCellName(range->Row1, range->Col1) + u':' + SheetCellName(row2, col2));
        impl_->Bounded = true;
    }
    return true;
}

// Copies one workbook cell into the engine and notes what has to be computed. A formula that
// parses goes into DirtyFormulas; everything else, error cells included, goes into Modified so
// that its dependants are computed again.
void TSheetCalc::Mirror(int sheetIndex, int row, int col)
{
    auto& cxt = *impl_->Context;
    const auto pos = Address(sheetIndex, row, col);
    // The old formula's references are unregistered while it is still in the cell, since the
    // engine reads them from there. Left registered, they would keep tying this cell to its former
    // sources.
    if (cxt.get_celltype(pos) == ixion::celltype_t::formula) {
        try {
            ixion::unregister_formula_cell(cxt, pos);
        } catch (const std::exception&) {
            stale_ = true; // the mirror is rebuilt from the workbook
            return;
        }
    }
    const TSheetCell* cell = book_.sheets_[sheetIndex]->Find(row, col);
    const TSheetCellKind kind = cell ? cell->Kind : TSheetCellKind::Empty;
    switch (kind) {
    case TSheetCellKind::Empty:
        cxt.empty_cell(pos);
        break;
    case TSheetCellKind::Number:
        cxt.set_numeric_cell(pos, cell->Number);
        break;
    case TSheetCellKind::Text:
        cxt.set_string_cell(pos, cell->Text().toStdString());
        break;
    case TSheetCellKind::Formula: {
        QList<TSheetFormulaRange> ranges;
        const QString text = cell->Text();
        // Only this copy is cut to the used extent; an error cell gets the text as entered.
        QString formula = text;
        TSheetFormulaFault fault = Check(formula, &ranges);
        if (fault == TSheetFormulaFault::None && !BoundRanges(formula, ranges, sheetIndex))
            fault = TSheetFormulaFault::BadReference;
        switch (fault) {
        case TSheetFormulaFault::None:
            try {
                auto tokens = ixion::parse_formula_string(cxt, pos, *impl_->Resolver,
                                                          SheetGroupedFormula(formula).toStdString());
                // The cell is set before it is registered, because registering looks up its tokens
                // at that position.
                cxt.set_formula_cell(pos, std::move(tokens));
                ixion::register_formula_cell(cxt, pos);
                impl_->DirtyFormulas.insert(ixion::abs_range_t(pos));
                return;
            } catch (const std::exception&) {
                SetErrorCell(cxt, pos, text, ixion::formula_error_t::invalid_expression);
            }
            break;
        case TSheetFormulaFault::BadReference:
            SetErrorCell(cxt, pos, text, ixion::formula_error_t::ref_result_not_available);
            break;
        case TSheetFormulaFault::Syntax:
        case TSheetFormulaFault::UnknownName:
            SetErrorCell(cxt, pos, text, ixion::formula_error_t::name_not_found);
            break;
        }
        break;
    }
    }
    // Reached by all but a successfully parsed formula, which has returned above.
    impl_->Modified.insert(ixion::abs_range_t(pos));
}

void TSheetCalc::Rebuild()
{
    impl_->Context = std::make_unique<ixion::model_context>(
        ixion::rc_size_t(TF1Book6::kMaxRow, TF1Book6::kMaxCol + 1));
    impl_->Resolver = ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1,
                                                        impl_->Context.get());
    impl_->Modified.clear();
    impl_->DirtyFormulas.clear();
    impl_->Failure.clear();
    impl_->Extents.clear();
    impl_->Bounded = false;
    // All sheets and extents are in place before any cell is mirrored, since a formula may name a
    // later sheet, both for the parser and for cutting its ranges.
    for (const auto& sheet : book_.sheets_) {
        impl_->Context->append_sheet(sheet->Name.toStdString());
        impl_->Extents.emplace_back(sheet->LastRow, sheet->LastCol);
    }
    // Cleared before the mirroring, so that a stale mark set by Mirror is not lost.
    stale_ = false;
    for (int s = 0; s < int(book_.sheets_.size()); ++s) {
        const auto& rows = book_.sheets_[s]->Rows;
        // Entry r of the rows is row r + 1 of the sheet, while a cell carries its own column.
        for (int r = 0; r < int(rows.size()); ++r)
            for (const auto& cell : rows[r].Cells)
                if (cell.Kind != TSheetCellKind::Empty)
                    Mirror(s, r + 1, cell.Col);
    }
}

void TSheetCalc::Update()
{
    if (stale_) {
        // Without formulas there is nothing to compute, so no mirror is built and it stays stale.
        if (book_.formulaCount_ == 0)
            return;
        Rebuild();
    }
    if (impl_->Modified.empty() && impl_->DirtyFormulas.empty())
        return;
    auto& cxt = *impl_->Context;
    try {
        // Finds the formulas affected by the changed cells, adds the dirty ones and sorts them so
        // that each comes after those it depends on. The 0 asks for no extra threads.
        const auto sorted = ixion::query_and_sort_dirty_cells(cxt, impl_->Modified, &impl_->DirtyFormulas);
        ixion::calculate_sorted_cells(cxt, sorted, 0);
    } catch (const ixion::not_implemented_error&) {
        impl_->Failure = QStringLiteral("#NAME?");
    } catch (const std::exception&) {
        impl_->Failure = QStringLiteral("#VALUE!");
    }
    // Emptied after a failure too, so that the same calculation is not repeated for every cell
    // read.
    impl_->Modified.clear();
    impl_->DirtyFormulas.clear();
}

TSheetValue TSheetCalc::Result(int sheetIndex, int row, int col)
{
    Update();
    TSheetValue value;
    // Still stale after Update, as in a workbook without formulas: the mirror can't be read, and
    // the default value is returned.
    if (stale_)
        return value;
    if (!impl_->Failure.isEmpty()) {
        value.Type = TSheetValue::Kind::Error;
        value.Text = impl_->Failure;
        return value;
    }
    const auto pos = Address(sheetIndex, row, col);
    try {
        ixion::formula_result result = impl_->Context->get_formula_result(pos);
        // A matrix result is shown by its top left element: {1,2;3,4} gives 1. An empty matrix or
        // a first element that is not a number gives #VALUE!.
        if (result.get_type() == ixion::formula_result::result_type::matrix) {
            const auto& m = result.get_matrix();
            if (m.row_size() > 0 && m.col_size() > 0 && m.is_numeric(0, 0)) {
                value.Type = TSheetValue::Kind::Number;
                value.Number = m.get_numeric(0, 0);
            } else {
                value.Type = TSheetValue::Kind::Error;
                value.Text = QStringLiteral("#VALUE!");
            }
            return value;
        }
        switch (result.get_type()) {
        case ixion::formula_result::result_type::value:
            value.Type = TSheetValue::Kind::Number;
            value.Number = result.get_value();
            break;
        case ixion::formula_result::result_type::string:
            value.Type = TSheetValue::Kind::Text;
            value.Text = QString::fromStdString(result.get_string());
            break;
        default:
            value.Type = TSheetValue::Kind::Error;
            value.Text = QString::fromUtf8(ixion::get_formula_error_name(result.get_error()));
            break;
        }
    } catch (const std::exception&) {
        value.Type = TSheetValue::Kind::Error;
        value.Text = QStringLiteral("#REF!");
    }
    return value;
}

// Refuses only formulas with a syntax fault. An unknown name or a bad reference passes, and Mirror
// turns it into an error shown in the cell. The formula comes without its "=", which the message
// puts back.
void TSheetCalc::CheckFormula(const QString& formula) const
{
    if (Check(formula) == TSheetFormulaFault::Syntax)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetBadFormula=Hibás képlet: %1"))
                                    .arg(QStringLiteral("=") + formula));
}
