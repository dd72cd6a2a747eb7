// Compilation of an expression text: tokens, their preparation (signs,
// "not" runs, the checks between neighbours, string calls and string
// comparisons), the tree, folding of the parts that cannot vary, and the
// chain of steps in post-order that evaluation walks.
#include "base/formula/TExpressionParser.h"

#include "base/formula/ExprTokenizer.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

const QString MathError = QStringLiteral("Error in math expression: ");

// Bracket nesting and trees deeper than this are refused, so that no text
// can exhaust the stack of the recursive compile steps.
constexpr int MaxDepth = 1000;

// A word with its operand subtrees. The word is not owned: it belongs to the parser, to the
// builder's new variables or to the compiled literals. Depth is 1 for a leaf and is kept by Make.
struct Node {
    TExprWord* Word = nullptr;
    int Depth = 1;
    std::vector<std::unique_ptr<Node>> Args;
};


// Accepts null, which stands for a neighbour beyond either end of the token list.
bool Is(const TExprWord* word, int type) { return word && word->ResultType() == type; }
// Constants and variables: the words that hold a number of their own.
bool IsValue(const TExprWord* word) { return dynamic_cast<const TDoubleConstant*>(word) != nullptr; }
bool IsVariable(const TExprWord* word) { return dynamic_cast<const TGeneratedVariable*>(word) != nullptr; }
// typeid admits TDoubleConstant itself but no class derived from it, unlike the dynamic_cast tests
// beside it.
bool IsNumericLiteral(const TExprWord* word) { return word && typeid(*word) == typeid(TDoubleConstant); }
bool IsStringLiteral(const TExprWord* word) { return dynamic_cast<const TStringConstant*>(word) != nullptr; }
// A string function still without operands. One that Bind has made is not matched, so a finished
// call is not bound again.
TSimpleStringFunction* AsStringPattern(TExprWord* word)
{
    auto* function = dynamic_cast<TSimpleStringFunction*>(word);
    return function && !function->IsBound() ? function : nullptr;
}
int PriorityOf(const TExprWord* word)
{
    auto* function = dynamic_cast<const TFunction*>(word);
    return function ? function->Priority() : 0;
}

// Answers an empty routine for any other word, which BindStrings tests. The order is that of
// UTF-16 code units, so "Z" < "a". For "in" the right string is cut at commas with blanks kept:
// "b" is in "a,b" but not in "a, b".
TStringRoutine StringComparison(const QString& op)
{
    if (op == u"=") return [](const QString& a, const QString& b) { return double(a == b); };
    if (op == u"<>") return [](const QString& a, const QString& b) { return double(a != b); };
    if (op == u">") return [](const QString& a, const QString& b) { return double(a > b); };
    if (op == u"<") return [](const QString& a, const QString& b) { return double(a < b); };
    if (op == u">=") return [](const QString& a, const QString& b) { return double(a >= b); };
    if (op == u"<=") return [](const QString& a, const QString& b) { return double(a <= b); };
    if (op == u"in")
        return [](const QString& a, const QString& b) { return double(b.split(u',').contains(a)); };
    return {};
}

} // namespace

// Raises the floating-point errors of a step: a NaN or an infinity made from
// ordinary numbers.
static void CheckStepResult(const TExprWord* word, TExprArgs args, double result)
{
    if (std::isfinite(result))
        return;
    // An error is raised at the step that creates the bad value; a NaN or infinity that came in
    // with an operand is passed on. Infinity minus infinity still raises, since it makes a new
    // NaN.
    bool nanArgument = false, infiniteArgument = false;
    for (int i = 0; i < word->NArgs(); ++i) {
        nanArgument = nanArgument || std::isnan(*args[i]);
        infiniteArgument = infiniteArgument || std::isinf(*args[i]);
    }
    if (std::isnan(result) && !nanArgument)
        throw EMathException(QStringLiteral("Invalid floating point operation"));
    if (std::isinf(result) && !nanArgument && !infiniteArgument)
        throw EMathException(word->Name() == u"/" ? QStringLiteral("Floating point division by zero")
                                                   : QStringLiteral("Floating point overflow"));
}

// Compiles one text. Pointers to words pass from stage to stage, while the literals are owned by
// the Compiled being filled, so they live as long as the chain that reads them.
class TCustomExpressionParser::Builder {
public:
    Builder(TCustomExpressionParser& parser, const QString& text, Compiled& out)
        : parser_(parser), text_(text), out_(out) {}

    // The stages depend on this order: signs and strings must be rewritten before the tree is
    // built, and folding must precede linking, which takes addresses from the final tree.
    void Run()
    {
        Tokenize();
        Prepare();
        std::unique_ptr<Node> tree = Build(0, int(tokens_.size()));
        // Reached for an empty text, whose token range yields no tree.
        if (!tree)
            SyntaxError();
        // Folding evaluates constant parts, so with Optimize set 1/0 already raises its error
        // during compilation.
        if (parser_.Optimize)
            Fold(tree);
        Link(*tree, true);
        // Variables join the parser last, so a text that fails leaves no new names behind. Moving
        // the unique_ptr does not move the word, so pointers in the chain remain valid.
        for (auto& variable : newVariables_)
            parser_.AddWord(std::move(variable));
    }

private:
    // Makes a word owned by the compiled result. The returned pointer survives growth of the
    // vector, because only the unique_ptrs are moved.
    template <class Word, class... Args>
    Word* Literal(Args&&... args)
    {
        auto word = std::make_unique<Word>(std::forward<Args>(args)...);
        Word* raw = word.get();
        out_.Literals.push_back(std::move(word));
        return raw;
    }

    // A defined word, or the variable of this name, created on first use.
    TExprWord* Lookup(const QString& name)
    {
        if (TExprWord* word = parser_.FindWord(name))
            return word;
        // A name used twice in one text must get one variable, and the parser does not know the
        // new ones yet.
        for (auto& variable : newVariables_) {
            if (variable->Name() == name)
                return variable.get();
        }
        newVariables_.push_back(std::make_unique<TGeneratedVariable>(name));
        return newVariables_.back().get();
    }

    // The result goes into the token list untested, so the name must be one that DefineWords
    // registers.
    TExprWord* Defined(const char* name) { return parser_.FindWord(QString::fromLatin1(name)); }

    [[noreturn]] void SyntaxError()
    {
        throw EParserException(MathError + QStringLiteral("Syntax error in expression ") + text_);
    }
    [[noreturn]] void TooFewArguments()
    {
        throw EParserException(MathError + QStringLiteral("Syntax error: function or operand has too few arguments"));
    }

    // The tokenizer calls back for names and literals: names go through Lookup, literals are
    // handed over to the compiled result.
    void Tokenize()
    {
        tokens_ = TokenizeExpression(text_, parser_.decimalSeparator_,
                                     [this](const QString& name) { return Lookup(name); },
                                     [this](std::unique_ptr<TExprWord> literal) {
                                         out_.Literals.push_back(std::move(literal));
                                         return out_.Literals.back().get();
                                     });
    }

    // Rewrites the tokens into a new list and refuses neighbours that cannot stand together, so
    // that Build meets signs already told apart from binary plus and minus.
    void Prepare()
    {
        // Only the total is compared, so ")1(" passes with -1 + 1 = 0 and is refused by the
        // neighbour checks below. The deepest nesting is measured here because Build recurses into
        // brackets.
        int balance = 0, deepest = 0;
        for (TExprWord* word : tokens_) {
            balance += Is(word, exprLeftBracket) ? 1 : Is(word, exprRightBracket) ? -1 : 0;
            deepest = std::max(deepest, balance);
        }
        if (balance != 0)
            throw EParserException(QStringLiteral("Unequal brackets"));
        if (deepest > MaxDepth)
            SyntaxError();

        std::vector<TExprWord*> out;
        const int n = int(tokens_.size());
        for (int i = 0; i < n; ++i) {
            TExprWord* word = tokens_[std::size_t(i)];
            // Taken from the rewritten list, while the following token is read from the original
            // one.
            TExprWord* previous = out.empty() ? nullptr : out.back();
            const bool afterOpening = !previous || Is(previous, exprLeftBracket);
            auto isSign = [&](int k) { return k < n && (tokens_[std::size_t(k)]->Name() == u"+" || tokens_[std::size_t(k)]->Name() == u"-"); };
            // A plus or minus is a sign at the start, after "(", after a separator or after a
            // two-operand operator. After a postfix operator it stays binary, as in 50%-3.
            if (isSign(i) && (afterOpening || Is(previous, exprSeparator)
                              || (previous->IsOperator() && previous->NArgs() == 2))) {
                // A run of signs becomes one: -, +, - holds two minuses and gives "+@", while a
                // single minus gives "-@".
                int minus = 0, k = i;
                for (; isSign(k); ++k)
                    minus += tokens_[std::size_t(k)]->Name() == u"-";
                out.push_back(Defined(minus % 2 ? "-@" : "+@"));
                // The loop's own increment then moves on to the first token after the run.
                i = k - 1;
                continue;
            }
            if (word->Name() == u"not" && (afterOpening || previous->IsOperator())) {
                int k = i;
                while (k < n && tokens_[std::size_t(k)]->Name() == u"not") ++k;
                // An even run of "not" vanishes altogether, so its operand keeps its value; an odd
                // run leaves a single "not".
                if ((k - i) % 2)
                    out.push_back(word);
                i = k - 1;
                continue;
            }
            TExprWord* next = i + 1 < n ? tokens_[std::size_t(i) + 1] : nullptr;
            if (IsValue(word) && IsValue(next))
                throw EParserException(MathError + word->Name() + QStringLiteral(" two space limited variables/constants"));
            // Lookup makes a variable of any unknown name, so a misspelt function shows up as a
            // variable before a bracket. This test must precede the general one for a value before
            // "(", which would give the less telling message.
            if (IsVariable(word) && Is(next, exprLeftBracket))
                throw EParserException(MathError + word->Name() + QStringLiteral(" is an unknown function"));
            if (Is(word, exprLeftBracket) && (!next || Is(next, exprRightBracket)))
                throw EParserException(MathError + QStringLiteral("Empty brackets ()"));
            if (Is(word, exprRightBracket) && Is(next, exprLeftBracket))
                throw EParserException(MathError + QStringLiteral("Missing operand between )("));
            if (Is(word, exprRightBracket) && IsValue(next))
                throw EParserException(MathError + QStringLiteral("Missing operand between ) and constant/variable"));
            if (IsValue(word) && Is(next, exprLeftBracket))
                throw EParserException(MathError + QStringLiteral("Missing operand between constant/variable and ("));
            // 2^3 becomes 2 ^@ 3, with an integer exponent; a literal written with a decimal
            // separator, or a variable, keeps "^". The exponent itself is copied on the next pass.
            if (word->Name() == u"^" && IsNumericLiteral(next) && !next->Name().contains(parser_.decimalSeparator_)) {
                out.push_back(Defined("^@"));
                continue;
            }
            out.push_back(word);
        }
        BindStrings(out);
        tokens_ = std::move(out);
    }

    // Right to left: string calls take their string operands, and two strings
    // around an operator become a string comparison.
    void BindStrings(std::vector<TExprWord*>& t)
    {
        // Going from the right, an erasure shifts only tokens already visited, so the indices
        // still to come stay valid.
        for (int i = int(t.size()) - 1; i >= 0; --i) {
            if (!IsStringLiteral(t[std::size_t(i)]))
                continue;
            // Gives null outside the list, so the look-ahead and look-behind below need no bounds
            // tests of their own.
            auto tokenAt = [&](int k) { return k >= 0 && k < int(t.size()) ? t[std::size_t(k)] : nullptr; };
            TSimpleStringFunction* pattern = AsStringPattern(tokenAt(i - 2));
            if (pattern && Is(tokenAt(i - 1), exprLeftBracket)) {
                TExprWord* call = nullptr;
                int last = 0;
                // For pos("b","abc") the tokens are pos ( "b" , "abc" ) at 0 to 5. At i = 2 the
                // function is found at 0 and last is 5; tokens 1 to 5 are erased, the bound call
                // takes place 0, and i becomes 0.
                if (Is(tokenAt(i + 1), exprSeparator) && IsStringLiteral(tokenAt(i + 2)) && Is(tokenAt(i + 3), exprRightBracket)) {
                    call = Bind(pattern, t[std::size_t(i)], t[std::size_t(i) + 2]);
                    last = i + 3;
                } else if (Is(tokenAt(i + 1), exprRightBracket)) {
                    call = Bind(pattern, t[std::size_t(i)], nullptr);
                    last = i + 1;
                }
                if (call) {
                    t.erase(t.begin() + i - 1, t.begin() + last + 1);
                    t[std::size_t(i) - 2] = call;
                    i -= 2;
                }
                continue;
            }
            if (IsStringLiteral(tokenAt(i + 2))) {
                TExprWord* op = t[std::size_t(i) + 1];
                TStringRoutine routine = StringComparison(op->Name());
                // Between two strings an operator without a string meaning, such as "*", is an
                // error; a word that is no operator, such as the argument separator, is left
                // alone.
                if (!routine) {
                    if (op->IsOperator())
                        throw EParserException(op->Name() + QStringLiteral(" is not a valid string operand"));
                    continue;
                }
                // One word takes the place of the three tokens, with both strings already inside
                // it, so the tree sees it as a single operand.
                TExprWord* comparison = Literal<TLogicalStringOper>(op->Name(), routine, t[std::size_t(i)], t[std::size_t(i) + 2]);
                t.erase(t.begin() + i + 1, t.begin() + i + 3);
                t[std::size_t(i)] = comparison;
            }
        }
    }

    // Makes a new word for each call and leaves the pattern unbound for further calls. If an
    // operand can vary, the varying class is used, so that Fold does not freeze the result.
    TExprWord* Bind(TSimpleStringFunction* pattern, TExprWord* operand1, TExprWord* operand2)
    {
        const bool varies = (operand1 && operand1->CanVary()) || (operand2 && operand2->CanVary());
        if (varies)
            return Literal<TVaryingStringFunction>(pattern, operand1, operand2);
        return Literal<TSimpleStringFunction>(pattern, operand1, operand2);
    }

    TExprWord* Token(int i) const { return tokens_[std::size_t(i)]; }

    // Expects an opening bracket at open and searches up to but not including hi; -1 means that it
    // is not closed within the range.
    int MatchingClose(int open, int hi) const
    {
        int depth = 0;
        for (int i = open; i < hi; ++i) {
            if (Is(Token(i), exprLeftBracket))
                ++depth;
            else if (Is(Token(i), exprRightBracket) && --depth == 0)
                return i;
        }
        return -1;
    }

    // The one place where nodes are made, so operand count and depth are checked here for the
    // whole tree. A null argument comes from an empty range, as the missing right side of "2+",
    // and is reported as too few arguments.
    std::unique_ptr<Node> Make(TExprWord* word, std::vector<std::unique_ptr<Node>> args = {})
    {
        if (int(args.size()) < word->NArgs())
            TooFewArguments();
        for (auto& arg : args) {
            if (!arg)
                TooFewArguments();
        }
        auto node = std::make_unique<Node>();
        for (const auto& arg : args)
            node->Depth = std::max(node->Depth, arg->Depth + 1);
        if (node->Depth > MaxDepth)
            SyntaxError();
        node->Word = word;
        node->Args = std::move(args);
        return node;
    }

    // Builds the tree of the tokens from lo up to but not including hi, or null for an empty
    // range. In 2+3*4 the right side of "+" runs to the end, as "*" binds more tightly, giving
    // 2+(3*4); in 2*3+4 it stops at "+", giving (2*3)+4.
    std::unique_ptr<Node> Build(int lo, int hi)
    {
        // Brackets are stripped only when they enclose the whole range: in (a)+(b) the first one
        // closes at index 2, not at the end, so both pairs stay.
        while (hi - lo >= 2 && Is(Token(lo), exprLeftBracket) && MatchingClose(lo, hi) == hi - 1) {
            ++lo;
            --hi;
        }
        if (hi <= lo)
            return nullptr;
        if (hi - lo == 1) {
            TExprWord* word = Token(lo);
            if (Is(word, exprLeftBracket) || Is(word, exprRightBracket) || Is(word, exprSeparator))
                SyntaxError();
            return Make(word);
        }
        // Finds the first word outside brackets that takes arguments; whatever stands before it is
        // its left operand.
        int k = -1;
        for (int i = lo, depth = 0; i < hi && k < 0; ++i) {
            if (Is(Token(i), exprLeftBracket))
                ++depth;
            else if (Is(Token(i), exprRightBracket))
                --depth;
            else if (depth == 0 && Token(i)->NArgs() > 0)
                k = i;
        }
        if (k < 0)
            SyntaxError();

        std::unique_ptr<Node> tree;
        int pos = k;
        // A function must open its range; an operand directly before it, as in 2 sin(1), has no
        // operator to join them. An operator at the start leaves the tree empty, which marks it as
        // a prefix.
        if (!Token(k)->IsOperator()) {
            if (k > lo)
                SyntaxError();
            tree = FunctionCall(k, hi, pos);
        } else if (k > lo) {
            tree = Build(lo, k);
        }
        while (pos < hi) {
            TExprWord* op = Token(pos);
            if (!op->IsOperator())
                SyntaxError();
            // With something on its left a one-operand operator is a postfix, as in 5!, and wraps
            // the tree built so far. Without it, the operator is a prefix and takes its operand
            // from the right below.
            if (op->NArgs() == 1 && tree) {
                std::vector<std::unique_ptr<Node>> args;
                args.push_back(std::move(tree));
                tree = Make(op, std::move(args));
                ++pos;
                continue;
            }
            // The right operand ends at the first operator outside brackets that binds as loosely
            // or more loosely. Stopping at equal priority groups from the left: 8-3-2 is (8-3)-2 =
            // 3.
            int end = pos + 1;
            for (int depth = 0; end < hi; ++end) {
                TExprWord* word = Token(end);
                if (Is(word, exprLeftBracket))
                    ++depth;
                else if (Is(word, exprRightBracket))
                    --depth;
                else if (depth == 0 && word->IsOperator() && PriorityOf(word) >= PriorityOf(op))
                    break;
            }
            std::unique_ptr<Node> right = Build(pos + 1, end);
            std::vector<std::unique_ptr<Node>> args;
            // The left side is null when a two-operand operator opens the range, as in "*3"; Make
            // then refuses it.
            if (op->NArgs() == 2)
                args.push_back(std::move(tree));
            args.push_back(std::move(right));
            tree = Make(op, std::move(args));
            pos = end;
        }
        return tree;
    }

    // A function at `at` with its bracketed arguments; `next` gets the index after them.
    std::unique_ptr<Node> FunctionCall(int at, int hi, int& next)
    {
        TExprWord* function = Token(at);
        // A string function still unbound here was not given string operands in a form BindStrings
        // accepts, so it cannot be called.
        if (AsStringPattern(function) || at + 1 >= hi || !Is(Token(at + 1), exprLeftBracket))
            SyntaxError();
        const int close = MatchingClose(at + 1, hi);
        if (close < 0)
            SyntaxError();
        std::vector<std::unique_ptr<Node>> args;
        int start = at + 2;
        // Splits at separators outside inner brackets: max(1,min(2,3)) gives the two arguments 1
        // and min(2,3). The closing bracket ends the last one.
        for (int i = start, depth = 0; i <= close; ++i) {
            TExprWord* word = Token(i);
            if (Is(word, exprLeftBracket))
                ++depth;
            else if (Is(word, exprRightBracket) && i < close)
                --depth;
            if (i == close || (depth == 0 && Is(word, exprSeparator))) {
                args.push_back(Build(start, i));
                start = i + 1;
            }
        }
        // Too many arguments are refused here; too few, or an empty one as in max(1,), are left to
        // Make.
        if (int(args.size()) > function->NArgs())
            SyntaxError();
        next = close + 1;
        return Make(function, std::move(args));
    }

    static bool Varies(const Node& node)
    {
        if (node.Word->CanVary())
            return true;
        for (const auto& arg : node.Args) {
            if (Varies(*arg))
                return true;
        }
        return false;
    }

    // Runs a subtree at compile time under the same checks as a normal evaluation. The arrays hold
    // six operands, so no defined word may take more.
    static double EvaluateTree(Node& node)
    {
        std::array<double, 6> values{};
        std::array<double*, 6> pointers{};
        for (std::size_t i = 0; i < node.Args.size(); ++i) {
            Node& arg = *node.Args[i];
            // A leaf with a number of its own is passed by its own address, as Link does; other
            // operands are computed into a local slot.
            double* own = arg.Args.empty() ? arg.Word->AsPointer() : nullptr;
            if (own) {
                pointers[i] = own;
            } else {
                values[i] = EvaluateTree(arg);
                pointers[i] = &values[i];
            }
        }
        const double result = node.Word->Evaluate(pointers.data());
        CheckStepResult(node.Word, pointers.data(), result);
        return result;
    }

    // Works from the top, so the largest constant subtree is replaced at once: in x+2*3 the
    // product becomes 6. In x*2*3, grouped as (x*2)*3, nothing folds, since both products contain
    // x.
    void Fold(std::unique_ptr<Node>& node)
    {
        if (!Varies(*node) && node->Word->AsPointer() == nullptr) {
            const double value = EvaluateTree(*node);
            // Seventeen significant digits identify a double exactly. A boolean result keeps a
            // boolean constant, so the type of the word does not change by folding.
            const QString name = QString::number(value, 'g', 17);
            TExprWord* constant = node->Word->ResultType() == exprBoolean
                ? static_cast<TExprWord*>(Literal<TBooleanConstant>(name, value))
                : Literal<TDoubleConstant>(name, value);
            node = Make(constant);
            return;
        }
        for (auto& arg : node->Args)
            Fold(arg);
    }

    // Appends steps operands first and returns the address where the node's value will be found: a
    // word's own number or a step's Result. These addresses are kept in later steps, so Chain must
    // not move its elements when it grows.
    double* Link(Node& node, bool root)
    {
        // The root gets a step even when it is a lone variable or constant; otherwise the chain
        // would be empty and Evaluate would have no last result to return.
        if (!root && node.Args.empty() && node.Word->AsPointer())
            return node.Word->AsPointer();
        Step step;
        step.Word = node.Word;
        // For 2*x+1 without folding, the first step multiplies through pointers to 2 and x, and
        // the second adds that step's Result and 1.
        for (std::size_t i = 0; i < node.Args.size(); ++i)
            step.Args[i] = Link(*node.Args[i], false);
        out_.Chain.push_back(step);
        return &out_.Chain.back().Result;
    }

    TCustomExpressionParser& parser_;
    const QString text_;
    Compiled& out_;
    std::vector<TExprWord*> tokens_;
    std::vector<std::unique_ptr<TExprWord>> newVariables_;
};

// The result points at words owned by the parser, so it must not be evaluated after those words
// are gone.
std::unique_ptr<TCustomExpressionParser::Compiled> TCustomExpressionParser::Compile(const QString& text)
{
    auto compiled = std::make_unique<Compiled>();
    Builder(*this, text, *compiled).Run();
    return compiled;
}

// Operands are read through pointers on each run, so a changed variable takes effect without
// compiling again. The last step is the root and holds the value. An exception stops the walk, but
// assignments made by earlier steps remain.
double TCustomExpressionParser::Evaluate(Compiled& compiled)
{
    for (Step& step : compiled.Chain) {
        const double result = step.Word->Evaluate(step.Args.data());
        CheckStepResult(step.Word, step.Args.data(), result);
        step.Result = result;
    }
    return compiled.Chain.empty() ? std::numeric_limits<double>::quiet_NaN() : compiled.Chain.back().Result;
}
