/*
 * Turns the text of a design cell into its displayed value and works out the order in which cells
 * can be computed. BuildEvaluationOrder sorts the workbook's expression cells so that each comes
 * after those it refers to. EvaluateCell then takes one text through fixed stages: effective
 * parameters, "#" references, brackets from the inside out, bare names, final arithmetic. Each
 * stage hands plain text to the next, and named functions are reached through CallFunction, which
 * reads Template and Effective. A store must be bound with SetDataModule before the cost engine or
 * the private table handles are requested.
 */
#include "app/designedlists/engine/TDesignCom.h"

#include "app/costs/TKltg.h"
#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/helpers/FileHelpers.h"
#include "base/report/SheetHelpers.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"

#include <QDate>

#include <algorithm>

namespace designedlists {

namespace {

constexpr int kMaxRecentLists = 9;
// Counts the substitutions made in one cell text, not the depth of nesting, so a wide but finite
// expansion is also held to it.
constexpr int kMaxExpansions = 10000;
const QString kRecentValue = QStringLiteral("DesignedOpenedFiles");

// These characters end a function or reference name as well as separating operands. A space is not
// among them, so names may carry blanks and callers trim them.
bool IsOperator(QChar ch)
{
    switch (ch.unicode()) {
    case u'(': case u')': case u'*': case u'+': case u'-': case u'/': case u';': case u'<': case u'=': case u'>':
        return true;
    default:
        return false;
    }
}

bool IsNumber(const QString& token)
{
    bool invalid = false;
    TPrfStdNumbers::StrToNumEx(token, invalid);
    return !invalid;
}

// An entry whose own arithmetic would bind to its neighbours once put in
// place of its reference: 1+2 in #A1*2.
bool HasOuterArithmetic(const QString& entry)
{
    int depth = 0;
    // Only depth 0 matters: the plus in AB(1+2) is already enclosed. The test i > 0 lets a leading
    // sign pass, so -5 goes in without brackets.
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar ch = entry[i];
        if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
        else if (depth == 0 && i > 0 && (ch == u'+' || ch == u'-' || ch == u'*' || ch == u'/'))
            return true;
    }
    return false;
}

// The reference's name after the "#" at `at`, up to the next operator.
QString ReferenceName(const QString& text, qsizetype at, qsizetype& end)
{
    // On return end is one past the name, so [at, end) covers the "#" too and can be replaced as a
    // whole. For #A1*2 with at = 0, end is 3 and the name is A1.
    end = at + 1;
    while (end < text.size() && !IsOperator(text[end]))
        ++end;
    return text.mid(at + 1, end - at - 1);
}

bool ParseReference(const QString& name, int& row, int& col)
{
    return SheetParseCellName(name.trimmed(), row, col);
}

// Used for bracketed groups as well as the final result, so precision is cut at each group:
// (1/3)*3 goes on as 0.33*3 and ends as 0.99.
QString Fixed2(long double value)
{
    return TPrfStdNumbers::FloatToFixed(double(value), 2);
}

} // namespace

QString DesignDateText(double date)
{
    // Zero stands for "no date" here and has to be caught before the conversion, which would treat
    // it as a day number.
    if (date == 0)
        return QStringLiteral("0000.00.00");
    PackedDate packed;
    TPrfStdDates::DateToDatum(packed, date);
    return TPrfStdDates::DatumToStr(packed);
}

TDesignCom::TDesignCom()
{
    // Although virtual, this call runs the version of TDesignCom itself while the base is being
    // constructed; an override in a derived class is not reached from here.
    RegisterFunctions();
    NewTemplate();
    const QDate today = QDate::currentDate();
    // Dates are day counts from the fixed base day, held as doubles. The default interval is the
    // whole current month, both ends included, so a 30-day month gives two values 29 apart. Set
    // after NewTemplate so that these values stand.
    Template.DatumTol = double(QDate(1899, 12, 30).daysTo(QDate(today.year(), today.month(), 1)));
    Template.DatumIg = double(QDate(1899, 12, 30).daysTo(QDate(today.year(), today.month(), today.daysInMonth())));
    ReadRecentLists();
}

TDesignCom::~TDesignCom()
{
    WriteRecentLists();
}

// The cost engine and the private handles came from the previous store's table manager, so they
// are dropped here and made again on demand through the new one. With recent lists present, dm
// must not be null, as their ids are looked up at once.
void TDesignCom::SetDataModule(TDM* dm)
{
    dm_ = dm;
    kltg_.reset();
    bizfej_ = biztet_ = stockItems_ = nullptr;
    for (auto& [name, id] : recent_)
        id = dm_->ListIdOfName(name);
}

costs::TKltg& TDesignCom::CostEngine()
{
    if (!kltg_) {
        // Held locally until its tables are open: if OpenTables raises, kltg_ stays empty and the
        // next call starts afresh instead of returning a half-prepared engine.
        auto engine = std::make_unique<costs::TKltg>();
        engine->SetTopMan(&dm_->Man());
        engine->OpenTables();
        kltg_ = std::move(engine);
    }
    return *kltg_;
}

// The caller passes the member that caches the handle, and table counts only while that member is
// null. One member must therefore be used for one table throughout.
TTopFile* TDesignCom::OwnFile(TTopFile*& file, const QString& table)
{
    if (!file) {
        TTopMan& man = dm_->Man();
        file = man.OpenNew(man.DefaultFolder, table, 0, true);
    }
    return file;
}

// The book is borrowed, and null detaches it. The order and pending cells of the former book
// remain until BuildEvaluationOrder runs again.
void TDesignCom::SetBook(TF1Book6* book)
{
    book_ = book;
    if (book_)
        TDM::PrepareBook(*book_);
}

void TDesignCom::ReadRecentLists()
{
    recent_.clear();
    const QString text = PrfStd().RegReadString(TRegRoot::CurrentUser, UserRegKey, kRecentValue);
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        if (int(recent_.size()) == kMaxRecentLists)
            break;
        // Only names are stored, one to a line; the id stays -1 until SetDataModule looks it up.
        recent_.emplace_back(line.trimmed(), -1);
    }
}

void TDesignCom::WriteRecentLists() const
{
    QStringList lines;
    for (const auto& entry : recent_)
        lines << entry.first;
    PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey, kRecentValue, lines.join(u'\n'));
}

void TDesignCom::AddRecentList(const QString& name, int32_t id)
{
    // Matching on either name or id keeps a renamed list from appearing twice. With nine other
    // lists present the insertion makes ten, and the resize drops the oldest.
    std::erase_if(recent_, [&](const auto& entry) { return entry.first == name || entry.second == id; });
    recent_.insert(recent_.begin(), {name, id});
    if (int(recent_.size()) > kMaxRecentLists)
        recent_.resize(kMaxRecentLists);
}

QStringList TDesignCom::FunctionNames(int kind) const
{
    QStringList names;
    for (auto [it, end] = byKind_.equal_range(kind); it != end; ++it)
        names << functions_[size_t(it->second)].Name;
    // Sorted for display, so an index into this result is not a dispatch code.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TDesignCom::FunctionDescription(const QString& name) const
{
    const auto found = byName_.find(name.toUpper());
    return found == byName_.end() ? QString() : functions_[size_t(found->second)].Description;
}

QString TDesignCom::DesignEntry(int row, int col) const
{
    // A copy in use replaces the workbook entirely: a cell missing from it reads as empty, with no
    // fallback to the book. CopyDesignEntries relies on this when it leaves out empty cells.
    if (entries_) {
        const auto found = entries_->find({row, col});
        return found == entries_->end() ? QString() : found->second;
    }
    return book_ ? book_->Entry(row, col) : QString();
}

TDesignEntries TDesignCom::CopyDesignEntries() const
{
    TDesignEntries entries;
    if (!book_)
        return entries;
    for (int row = 1; row <= book_->LastRow(); ++row)
        for (int col = 1; col <= book_->LastCol(); ++col)
            if (QString entry = book_->Entry(row, col); !entry.isEmpty())
                entries[{row, col}] = entry;
    return entries;
}

QString TDesignCom::CellText(int row, int col) const
{
    return DesignEntry(row, col);
}

QString TDesignCom::CellTextByName(const QString& cellName) const
{
    int row = 0;
    int col = 0;
    ParseCellName(cellName, row, col);
    return DesignEntry(row, col);
}

void TDesignCom::SetEffectiveParams(int row, int col)
{
    CurrentRow = row;
    CurrentCol = col;
    // Cells is keyed by (column, row), the reverse of the design entries' (row, column).
    const auto found = Cells.find({col, row});
    // Start from the complete template, then overlay what the cell fills in: a template partner P1
    // with a cell that sets only movement code 5 gives P1 and 5. A cell cannot blank out a
    // template value. The general text has no template counterpart, so it is cleared lest the
    // previous cell's text remain.
    static_cast<TDesignParams&>(Effective) = Template;
    Effective.Altalanos.clear();
    if (found == Cells.end())
        return;
    const TCellData& cell = found->second;
    if (!cell.Cikk.trimmed().isEmpty())
        Effective.Cikk = cell.Cikk;
    if (cell.DatumTol != 0)
        Effective.DatumTol = cell.DatumTol;
    if (cell.DatumIg != 0)
        Effective.DatumIg = cell.DatumIg;
    if (!cell.Partner.trimmed().isEmpty())
        Effective.Partner = cell.Partner;
    if (!cell.Munkaszam.trimmed().isEmpty())
        Effective.Munkaszam = cell.Munkaszam;
    if (!cell.Fkv.trimmed().isEmpty())
        Effective.Fkv = cell.Fkv;
    if (cell.Mozgaskod != 0)
        Effective.Mozgaskod = cell.Mozgaskod;
    Effective.Altalanos = cell.Altalanos;
}

// Substitutes the text of the referred cells, not their computed values. The search restarts from
// the beginning after each replacement, so references inside an inserted entry are expanded too:
// with A1 = #B1+1 and B1 = 3, #A1*2 becomes (#B1+1)*2, then (3+1)*2. An empty cell leaves nothing
// in its place.
QString TDesignCom::ExpandReferences(const QString& input) const
{
    QString text = input;
    int expanded = 0;
    for (qsizetype at = text.indexOf(u'#'); at >= 0; at = text.indexOf(u'#')) {
        // A circle of references would expand for ever: the run leaves such
        // cells pending, a single evaluation stops here.
        if (++expanded > kMaxExpansions)
            throw EBorvikaException(Tr(QStringLiteral("rsRecursiveCell=A jelentés rekurzív hivatkozásokat tartalmaz.")));
        qsizetype end = 0;
        const QString name = ReferenceName(text, at, end);
        int row = 0;
        int col = 0;
        if (!ParseReference(name, row, col))
            throw EBorvikaException(Tr(QStringLiteral("rsInvalidParameter=Érvénytelen paraméter")));
        QString entry = DesignEntry(row, col);
        // In brackets, so that the entry is computed before the arithmetic
        // around the reference: #A1*2 with A1 = 1+2 is (1+2)*2.
        if (HasOuterArithmetic(entry))
            entry = u'(' + entry + u')';
        text.replace(at, end - at, entry);
    }
    return text;
}

// Splits the text at operators and calls each piece that is neither blank nor a number as a
// function without parameters. Operators and numbers are copied through unchanged.
QString TDesignCom::ResolveBareNames(const QString& text)
{
    QString result;
    QString token;
    auto flush = [&] {
        if (!token.isEmpty() && !token.trimmed().isEmpty() && !IsNumber(token)) {
            try {
                // If the call raises, token keeps its old value, so ordinary words stay in the
                // text as written. The failure is only recorded, and only while a message list is
                // set.
                token = CallFunction(token.trimmed(), {});
            } catch (const Exception& error) {
                if (messages_)
                    messages_->append(Tr(QStringLiteral("rsFunctionError=Hiba a(z) %1 függvény feldolgozása közben (%2)"))
                                          .arg(token.trimmed(), error.Message()));
            }
        }
        result += token;
        token.clear();
    };
    for (QChar ch : text) {
        if (IsOperator(ch)) {
            flush();
            result += ch;
        } else {
            token += ch;
        }
    }
    flush();
    return result;
}

// Expects a name followed by its bracket, as EvaluateCell cuts it out. Parameters are split at ";"
// and passed on as raw text: AB(1+2;3) hands over "1+2" and "3" without computing the sum. Empty
// brackets give no parameters.
QString TDesignCom::RunCall(const QString& callText)
{
    const qsizetype open = callText.indexOf(u'(');
    const QString name = callText.left(open);
    QString rest = callText.mid(open + 1);
    QStringList parameters;
    if (!rest.isEmpty()) {
        if (!rest.endsWith(u')'))
            throw EBorvikaException(Tr(QStringLiteral("rsExpectedBracket=Hiányzó záró zárójel")));
        rest.chop(1);
        if (!rest.isEmpty())
            parameters = rest.split(u';');
    }
    return CallFunction(name, parameters);
}

QString TDesignCom::EvaluateCell(const QString& input, int row, int col)
{
    SetEffectiveParams(row, col);
    QString text = ExpandReferences(input);
    // The first ")" paired with the last "(" before it is an innermost group. Its result replaces
    // it as text and the scan starts over, so an enclosing call or group sees finished contents.
    for (qsizetype close = text.indexOf(u')'); close >= 0; close = text.indexOf(u')')) {
        const qsizetype open = text.lastIndexOf(u'(', close);
        if (open < 0)
            break;  // a ")" without its "(" is left to the arithmetic, which refuses it
        // A name directly before the bracket makes it a call; an operator, a space or too little
        // text before it makes it a plain group. In 1+AB(3) the bracket is at 4 and start walks
        // back to 2, just after the plus, so AB(3) is run and replaced.
        if (open >= 2 && !IsOperator(text[open - 1]) && text[open - 1] != u' ') {
            qsizetype start = open - 1;
            while (start > 0 && !IsOperator(text[start - 1]))
                --start;
            const QString result = RunCall(text.mid(start, close - start + 1).trimmed());
            text.replace(start, close - start + 1, result);
        } else {
            // Arithmetic errors inside a group go to the caller, unlike those of the final pass
            // below.
            const QString inner = ResolveBareNames(text.mid(open + 1, close - open - 1).trimmed());
            text.replace(open, close - open + 1, Fixed2(EvalArithmetic(inner)));
        }
    }
    const QString resolved = ResolveBareNames(text);
    // A function that found nothing leaves the cell empty, not 0.
    if (resolved.trimmed().isEmpty())
        return resolved;
    // A result that is not arithmetic, such as a name or a date text, is the cell's value as it
    // stands.
    try {
        return Fixed2(EvalArithmetic(resolved));
    } catch (const Exception&) {
        return resolved;
    }
}

// Repeated passes move entries from pending_ to order_ once all they refer to is already there.
// With A1 = #B1 and B1 = 5, the first pass moves B1 and the second A1. A pass that moves nothing
// ends the search, and what is left in pending_ could not be ordered. Without a book both lists
// are empty and the result is true.
bool TDesignCom::BuildEvaluationOrder()
{
    order_.clear();
    pending_.clear();
    if (!book_)
        return true;
    for (int row = 1; row <= book_->LastRow(); ++row) {
        for (int col = 1; col <= book_->LastCol(); ++col) {
            const QString entry = book_->Entry(row, col);
            if (entry.isEmpty() || entry.startsWith(u'='))
                continue;
            if (entry.startsWith(u'~')) {
                // This rewrites the workbook itself, not just the text being examined.
                if (StripLiteralPrefix)
                    book_->SetEntry(row, col, entry.mid(1));
                continue;
            }
            pending_.push_back({entry, row, col});
        }
    }
    auto ordered = [&](int row, int col) {
        return std::any_of(order_.begin(), order_.end(),
                           [&](const TOrderEntry& entry) { return entry.Row == row && entry.Col == col; });
    };
    auto ready = [&](const TOrderEntry& entry) {
        // Reads the unexpanded text, so only direct references are checked; indirect ones are
        // covered because their cells had to be ordered first. A name that is no cell name holds
        // the entry back for good.
        for (qsizetype at = entry.Text.indexOf(u'#'); at >= 0; at = entry.Text.indexOf(u'#', at + 1)) {
            qsizetype end = 0;
            int row = 0;
            int col = 0;
            if (!ParseReference(ReferenceName(entry.Text, at, end), row, col) || !ordered(row, col))
                return false;
        }
        return true;
    };
    for (bool moved = true; moved && !pending_.empty();) {
        moved = false;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (ready(*it)) {
                order_.push_back(*it);
                it = pending_.erase(it);
                moved = true;
            } else {
                ++it;
            }
        }
    }
    if (pending_.empty())
        return true;
    if (AskYesNo(Tr(QStringLiteral("rsRecursion=A jelentés rekurzív hivatkozásokat tartalmaz.\rKívánja megtekinteni "
                                   "a rekurzív hívásokat tartalmazó listát?"))))
        ShowRecursiveCells();
    // The answer to the question does not alter the result; order_ still holds the cells that
    // could be placed.
    return false;
}

bool TDesignCom::IsOrderedCell(int row, int col) const
{
    return std::any_of(order_.begin(), order_.end(),
                       [&](const TOrderEntry& entry) { return entry.Row == row && entry.Col == col; });
}

QString TDesignCom::CallFunction(const QString& name, const QStringList& parameters)
{
    const auto found = byName_.find(name.toUpper());
    if (found == byName_.end())
        throw EBorvikaException(Tr(QStringLiteral("rsInvalidFunctionName=Érvénytelen függvény-név (%1)")).arg(name));
    // Demands the exact number, so a surplus is refused with the same message as a shortage.
    // Functions called without this check ignore whatever parameters were given.
    auto demand = [&](int count) {
        if (parameters.size() != count)
            throw EBorvikaException(Tr(QStringLiteral("rsNotEnoughParameters=Nincs elég paraméter megadva")));
    };
    // The code is the function's position in functions_, so the registration order and
    // TFunctionCode must be changed together.
    switch (found->second) {
    case kCikkCsoportFirst:
        demand(1);
        return GroupFirst(parameters);
    case kCikkCsoportNext:
        demand(2);
        return GroupNext(parameters);
    case kSzamlaEgyenleg:
        return AccountBalance(false);
    case kIdoaranyosSzamlaEgyenleg:
        return AccountBalance(true);
    case kSzamlaEgyenlegP:
        return AccountListBalance();
    case kLejartBizonylatVevo:
        return OverdueVouchers(1, false);
    case kLejartBizonylatSzallito:
        return OverdueVouchers(2, false);
    case kLejartBizonylatVevoKizaro:
        return OverdueVouchers(1, true);
    case kLejartBizonylatSzallitoKizaro:
        return OverdueVouchers(2, true);
    case kKorositottKintlevosegKonyvel:
        return AgedReceivables(true);
    case kKorositottKintlevosegMenedzser:
        return AgedReceivables(false);
    case kNev:
        return ObjectName();
    case kKeszletertek:
        return StockValue();
    case kKeszletertekIg:
        return StockValueUntil();
    case kTermelesJellemzo1:
        return ProductionValue();
    case kEgysegar:
        return UnitPrice();
    // The list properties read Template rather than Effective, so a cell's own overrides do not
    // change what they return.
    case kListaDatumtol:
        return u'\'' + DesignDateText(Template.DatumTol);
    case kListaDatumig:
        return u'\'' + DesignDateText(Template.DatumIg);
    case kListaPartner:
        return Template.Partner;
    case kListaMunkaszam:
        return Template.Munkaszam;
    case kListaMozgaskod:
        return QString::number(Template.Mozgaskod);
    case kListaCikk:
        return Template.Cikk;
    case kListaFkv:
        return Template.Fkv;
    case kEladottMennyisegMozgas:
        demand(4);
        return SoldByMovement(parameters, false);
    case kEladottErtekMozgas:
        demand(5);
        return SoldByMovement(parameters, true);
    case kElabe:
        return CostOfSales();
    case kKonstans:
        return Effective.Altalanos;
    // Every code of the enumeration has a case above; a function registered beyond them yields an
    // empty text unless an override of CallFunction handles it.
    default:
        return QString();
    }
}

} // namespace designedlists
