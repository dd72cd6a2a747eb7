#include "base/sheet/SheetCalc.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/formula_tokens.hpp>
#include <ixion/matrix.hpp>
#include <ixion/model_context.hpp>

#include <vector>

struct TSheetCalc::Impl {
    std::unique_ptr<ixion::model_context> Context;
    std::unique_ptr<ixion::formula_name_resolver> Resolver;
    ixion::abs_range_set_t Modified;
    ixion::abs_range_set_t DirtyFormulas;
    bool Stale = true;
};

namespace {

ixion::abs_address_t Address(int sheetIndex, int row, int col)
{
    return ixion::abs_address_t(sheetIndex, row - 1, col - 1);
}

// The parser of the engine only splits a formula into tokens; the order of
// operands, operators and parentheses is checked here so that a formula that
// cannot be computed is refused when it is entered.
bool ParsesCleanly(const ixion::formula_tokens_t& tokens)
{
    bool expectOperand = true;
    ixion::fopcode_t previous = ixion::fop_unknown;
    std::vector<bool> groups; // true: the parentheses of a function call
    for (const auto& token : tokens) {
        const ixion::fopcode_t op = token->get_opcode();
        if (previous == ixion::fop_function && op != ixion::fop_open)
            return false;
        switch (op) {
        case ixion::fop_value:
        case ixion::fop_string:
        case ixion::fop_single_ref:
        case ixion::fop_range_ref:
        case ixion::fop_table_ref:
        case ixion::fop_named_expression:
            if (!expectOperand)
                return false;
            expectOperand = false;
            break;
        case ixion::fop_function:
            if (!expectOperand)
                return false;
            break;
        case ixion::fop_open:
            if (!expectOperand)
                return false;
            groups.push_back(previous == ixion::fop_function);
            break;
        case ixion::fop_close:
            // Only a function call may be empty: PI().
            if (groups.empty() || (expectOperand && !(groups.back() && previous == ixion::fop_open)))
                return false;
            groups.pop_back();
            expectOperand = false;
            break;
        case ixion::fop_sep:
            if (expectOperand || groups.empty() || !groups.back())
                return false;
            expectOperand = true;
            break;
        case ixion::fop_plus:
        case ixion::fop_minus:
            expectOperand = true; // also a sign before an operand
            break;
        case ixion::fop_divide:
        case ixion::fop_multiply:
        case ixion::fop_exponent:
        case ixion::fop_concat:
        case ixion::fop_equal:
        case ixion::fop_not_equal:
        case ixion::fop_less:
        case ixion::fop_greater:
        case ixion::fop_less_equal:
        case ixion::fop_greater_equal:
            if (expectOperand)
                return false;
            expectOperand = true;
            break;
        default:
            return false;
        }
        previous = op;
    }
    return !tokens.empty() && !expectOperand && groups.empty();
}

} // namespace

TSheetCalc::TSheetCalc(const TF1Book6& book) : book_(book), impl_(std::make_unique<Impl>()) {}

TSheetCalc::~TSheetCalc() = default;

void TSheetCalc::Invalidate()
{
    impl_->Stale = true;
}

void TSheetCalc::CellChanged(int sheetIndex, int row, int col)
{
    if (impl_->Stale)
        return;
    Mirror(sheetIndex, row, col);
}

void TSheetCalc::Mirror(int sheetIndex, int row, int col)
{
    auto& cxt = *impl_->Context;
    const auto pos = Address(sheetIndex, row, col);
    if (cxt.get_celltype(pos) == ixion::celltype_t::formula)
        ixion::unregister_formula_cell(cxt, pos);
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
        cxt.set_string_cell(pos, cell->Text.toStdString());
        break;
    case TSheetCellKind::Formula: {
        auto tokens = ixion::parse_formula_string(cxt, pos, *impl_->Resolver, cell->Text.toStdString());
        cxt.set_formula_cell(pos, std::move(tokens));
        ixion::register_formula_cell(cxt, pos);
        impl_->DirtyFormulas.insert(ixion::abs_range_t(pos));
        return;
    }
    }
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
    for (const auto& sheet : book_.sheets_)
        impl_->Context->append_sheet(sheet->Name.toStdString());
    impl_->Stale = false;
    for (int s = 0; s < int(book_.sheets_.size()); ++s) {
        const auto& rows = book_.sheets_[s]->Rows;
        for (int r = 0; r < int(rows.size()); ++r)
            for (const auto& cell : rows[r].Cells)
                if (cell.Kind != TSheetCellKind::Empty)
                    Mirror(s, r + 1, cell.Col);
    }
}

void TSheetCalc::Update()
{
    if (impl_->Stale) {
        if (book_.formulaCount_ == 0)
            return;
        Rebuild();
    }
    if (impl_->Modified.empty() && impl_->DirtyFormulas.empty())
        return;
    auto& cxt = *impl_->Context;
    const auto sorted = ixion::query_and_sort_dirty_cells(cxt, impl_->Modified, &impl_->DirtyFormulas);
    ixion::calculate_sorted_cells(cxt, sorted, 0);
    impl_->Modified.clear();
    impl_->DirtyFormulas.clear();
}

TSheetValue TSheetCalc::Result(int sheetIndex, int row, int col)
{
    Update();
    TSheetValue value;
    if (impl_->Stale)
        return value;
    const auto pos = Address(sheetIndex, row, col);
    try {
        ixion::formula_result result = impl_->Context->get_formula_result(pos);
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

void TSheetCalc::CheckFormula(int sheetIndex, int row, int col, const QString& formula)
{
    if (impl_->Stale)
        Rebuild();
    bool ok = false;
    try {
        const auto tokens = ixion::parse_formula_string(*impl_->Context, Address(sheetIndex, row, col),
                                                        *impl_->Resolver, formula.toStdString());
        ok = ParsesCleanly(tokens);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetBadFormula=Hibás képlet: %1"))
                                    .arg(QStringLiteral("=") + formula));
}
