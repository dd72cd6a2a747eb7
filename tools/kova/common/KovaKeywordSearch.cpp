/*
 * Turns a search text into a tree of words and operators and tests events against it. The text is
 * normalised, cut into tokens and parsed into nodes that refer to each other by index; a failed
 * parse leaves no words and no nodes. A search asks the store for rows matching the words, gathers
 * the rows of each event into one candidate, and evaluates the tree on the candidate's keywords.
 * The two list methods read their rows straight from the store without an expression. Events pass
 * the same visibility check on both paths, and user names are filled in at the end.
 */
#include "tools/kova/common/KovaKeywordSearch.h"

#include "base/core/TPrfStdFields.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaKeywords.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/TKovaDM.h"

#include <algorithm>
#include <unordered_map>

namespace kova::common {

using kova::data::KovaQueryPtr;

namespace {

// Written without accents because tokens are compared after normalising. Both are reserved:
// neither can be searched for as a word.
const QString KovaKeywordAnd = QStringLiteral("es");
const QString KovaKeywordOr = QStringLiteral("vagy");

bool KovaKeywordIsOperator(const QString& token)
{
    return token == KovaKeywordAnd || token == KovaKeywordOr;
}

// True for a word or an opening parenthesis. ParseAnd relies on it to see that a neighbour without
// an operator is to be joined.
bool KovaKeywordStartsOperand(const QString& token)
{
    return token == u'(' || (token != u')' && !KovaKeywordIsOperator(token));
}

bool KovaKeywordEndsOperand(const QString& token)
{
    return token == u')' || (token != u'(' && !KovaKeywordIsOperator(token));
}

// Words, operators and parentheses; an operator is kept only between two
// operands.
QStringList KovaKeywordTokens(const QString& normalised)
{
    QString spaced = normalised;
    // Blanks around parentheses make them tokens of their own: "(alma" becomes "(" and "alma".
    spaced.replace(u'(', QStringLiteral(" ( ")).replace(u')', QStringLiteral(" ) "));
    const QStringList tokens = spaced.split(u' ', Qt::SkipEmptyParts);
    QStringList kept;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // Looks back at the tokens kept but forward at the raw ones, so of several operators in a
        // row the last survives: "alma es vagy korte" becomes "alma vagy korte".
        if (KovaKeywordIsOperator(tokens[i]) && (kept.isEmpty() || !KovaKeywordEndsOperand(kept.last()) ||
                                                 i + 1 == tokens.size() || !KovaKeywordStartsOperand(tokens[i + 1])))
            continue;
        kept << tokens[i];
    }
    return kept;
}

QString KovaKeywordListText(const QDateTime& created)
{
    if (!created.isValid() || created.date() == kova::data::NoDate().date())
        return {};
    return created.toString(QStringLiteral("yyyy.MM.dd hh:mm"));
}

}  // namespace

// or := and { "vagy" and }; and := primary { ["es"] primary };
// primary := word | "(" or ")"
class TKeywordExpression::Parser {
public:
    Parser(TKeywordExpression& expression, QStringList tokens) : e_(expression), tokens_(std::move(tokens)) {}

    int Parse()
    {
        const int root = ParseOr();
        // Tokens left over, such as a surplus closing parenthesis, fail the parse as well.
        return failed_ || next_ != tokens_.size() ? -1 : root;
    }

private:
    bool At(const QString& token) const { return next_ < tokens_.size() && tokens_[next_] == token; }

    int Add(Node node)
    {
        // An And or Or with a single operand is replaced by that operand, so a lone word stays one
        // Word node. After a failure the operand may be -1, which Parse never hands out as a root.
        if (node.kind != Node::Word && node.operands.size() == 1)
            return node.operands.front();
        e_.nodes_.push_back(std::move(node));
        return int(e_.nodes_.size()) - 1;
    }

    int ParseOr()
    {
        Node node{Node::Or, -1, {ParseAnd()}};
        while (!failed_ && At(KovaKeywordOr)) {
            ++next_;
            node.operands.push_back(ParseAnd());
        }
        return Add(std::move(node));
    }

    int ParseAnd()
    {
        Node node{Node::And, -1, {ParsePrimary()}};
        // "es" is optional: "alma korte" and "alma es korte" build the same node. A "vagy" or a
        // closing parenthesis ends the loop and is left for the caller.
        while (!failed_ && next_ < tokens_.size() && (At(KovaKeywordAnd) || KovaKeywordStartsOperand(tokens_[next_]))) {
            if (At(KovaKeywordAnd))
                ++next_;
            node.operands.push_back(ParsePrimary());
        }
        return Add(std::move(node));
    }

    int ParsePrimary()
    {
        if (next_ >= tokens_.size() || !KovaKeywordStartsOperand(tokens_[next_])) {
            // The flag stops the loops of all callers, so the parse unwinds without reading on.
            failed_ = true;
            return -1;
        }
        const QString token = tokens_[next_++];
        if (token != u'(') {
            // A repeated word shares one index, so Words stays distinct and Holds matches it once.
            qsizetype word = e_.words_.indexOf(token);
            if (word < 0) {
                word = e_.words_.size();
                e_.words_ << token;
            }
            return Add({Node::Word, int(word), {}});
        }
        const int inner = ParseOr();
        if (!At(QStringLiteral(")")))
            failed_ = true;
        // Steps on even when the parenthesis is missing; failed_ is then set, and next_ is not
        // used to read a token again.
        ++next_;
        return inner;
    }

    TKeywordExpression& e_;
    QStringList tokens_;
    qsizetype next_ = 0;
    bool failed_ = false;
};

QString TKeywordExpression::Normalised(const QString& text)
{
    return TPrfStdFields::StripAccents(text.toLower()).simplified();
}

TKeywordExpression::TKeywordExpression(const QString& text)
{
    // The parser fills words_ and nodes_ through its reference to this object while it runs.
    root_ = Parser(*this, KovaKeywordTokens(Normalised(text))).Parse();
    if (root_ < 0) {
        // Clears what a failed parse had collected, so callers can take empty Words as nothing to
        // search for.
        words_.clear();
        nodes_.clear();
    }
}

// First matches each distinct word against the keywords, then lets Value combine the answers by
// word index. The comparison is exact, so the keywords must come in the normalised form the words
// have.
bool TKeywordExpression::Holds(const QStringList& keywords, bool wholeWord) const
{
    if (root_ < 0)
        return false;
    std::vector<bool> matches;
    matches.reserve(size_t(words_.size()));
    for (const QString& word : words_)
        matches.push_back(std::any_of(keywords.begin(), keywords.end(), [&](const QString& keyword) {
            return wholeWord ? keyword == word : keyword.startsWith(word);
        }));
    return Value(root_, matches);
}

// Recurses from the node down to its words; it may be called only with a node of a successful
// parse, since -1 is no index.
bool TKeywordExpression::Value(int node, const std::vector<bool>& matches) const
{
    const Node& n = nodes_[size_t(node)];
    switch (n.kind) {
        case Node::Word:
            return matches[size_t(n.word)];
        case Node::And:
            return std::all_of(n.operands.begin(), n.operands.end(),
                               [&](int operand) { return Value(operand, matches); });
        case Node::Or:
            return std::any_of(n.operands.begin(), n.operands.end(),
                               [&](int operand) { return Value(operand, matches); });
    }
    return false;
}

TResultData TKovaKeywordSearch::ResultOf(const kova::data::TKovaQuery& row, int first)
{
    TResultData data;
    data.ReportID = row.Int(first);
    data.ProjectID = row.Int(first + 1);
    data.ProjectName = row.Text(first + 2);
    data.Subject = row.Text(first + 3);
    data.OwnerID = row.Int(first + 4);
    data.AssignID = row.Int(first + 5);
    data.Created = row.DateTime(first + 6);
    data.CreatedText = KovaKeywordListText(data.Created);
    data.Status = row.Int(first + 7);
    return data;
}

bool TKovaKeywordSearch::IsVisible(const kova::data::TKovaQuery& row, int first) const
{
    // The visibility column follows the eight report columns: column 9 when first is 1, column 8
    // when it is 0. NULL is passed on as no area.
    const int column = first + 8;
    return kova::data::IsAreaVisible(row.IsNull(column) ? std::nullopt : std::optional<int>(row.Int(column)),
                                     dm_.Settings.Lathatosag);
}

void TKovaKeywordSearch::Name(TResultData& data)
{
    data.OwnerName = caches_.Users.GetUserName(data.OwnerID);
    data.AssignName = caches_.Users.GetUserName(data.AssignID);
}

std::vector<TResultData> TKovaKeywordSearch::KeywordSearch(const QString& text, bool activeOnly, bool wholeWord)
{
    if (text.trimmed().isEmpty())
        throw kova::data::EKovaException(QStringLiteral("Événytelen szöveg"));
    const TKeywordExpression expression(text);
    // Reached by text that is not blank but holds no usable expression, such as "es" or "()"; the
    // store is not asked.
    if (expression.Words().isEmpty())
        return {};

    // An event with the keywords from its rows. The store gives a row for each keyword, so an
    // event can occur in several.
    struct Candidate {
        TResultData data;
        QStringList keywords;
    };
    std::vector<Candidate> candidates;
    std::unordered_map<int, size_t> candidateOf;
    KovaQueryPtr rows = kova::data::TKovaKeywords(dm_).OpenKeywordSearch(expression.Words(), activeOnly);
    rows->Open();
    for (; !rows->Eof(); rows->Next()) {
        if (!IsVisible(*rows, 1))
            continue;
        // The size before the insertion is the index the new candidate will get. An index stays
        // right when the vector grows, as a pointer would not.
        const auto [found, added] = candidateOf.try_emplace(rows->Int(1), candidates.size());
        if (added)
            candidates.push_back({ResultOf(*rows, 1), {}});
        candidates[found->second].keywords << rows->Text(0);
    }
    rows->Close();

    std::vector<TResultData> results;
    for (Candidate& candidate : candidates)
        if (expression.Holds(candidate.keywords, wholeWord)) {
            // Names are looked up only for events that are kept.
            Name(candidate.data);
            results.push_back(std::move(candidate.data));
        }
    return results;
}

TStringObjects TKovaKeywordSearch::FillKeywordList(const QString& letter)
{
    KovaQueryPtr rows = kova::data::TKovaKeywords(dm_).OpenWordsByLetter(letter);
    rows->Open();
    TStringObjects words;
    for (; !rows->Eof(); rows->Next())
        words.append({rows->Text(1), rows->Int(0)});
    rows->Close();
    return words;
}

std::vector<TResultData> TKovaKeywordSearch::FillKeywordReports(int wordId)
{
    KovaQueryPtr rows = kova::data::TKovaKeywords(dm_).OpenWordReports(wordId);
    rows->Open();
    std::vector<TResultData> results;
    for (; !rows->Eof(); rows->Next())
        if (IsVisible(*rows, 0))
            results.push_back(ResultOf(*rows, 0));
    rows->Close();
    for (TResultData& data : results)
        Name(data);
    return results;
}

}  // namespace kova::common
