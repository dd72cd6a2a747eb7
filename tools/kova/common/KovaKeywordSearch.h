// Finding events by their keywords: the search window's boolean expression
// of words, and the keyword window's lists. The expression is read once into
// words and operators; the store gives the events having a keyword that
// begins with any of its words, and each event is kept when the expression
// holds on its keywords.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kova::data {
class TKovaCaches;
class TKovaDM;
class TKovaQuery;
}  // namespace kova::data

namespace kova::common {

// One found event of the search and of a keyword's list; the window shows
// the subject as its caption.
struct TResultData {
    int ReportID = -1;
    int ProjectID = -1;
    QString ProjectName;
    QString Subject;
    int OwnerID = -1;
    int AssignID = -1;
    QString OwnerName;
    QString AssignName;
    QDateTime Created;
    QString CreatedText;  // "yyyy.mm.dd hh:nn", empty for no date
    int Status = 0;
};

// A search text read into words and operators: words side by side or joined
// by "és" must all match, "vagy" joins alternatives, parentheses group. The
// text is taken in lower case without accents, so "és" stands as "es"; an
// operator with nothing to join on one side is passed over. Unbalanced or
// empty parentheses make an expression that holds for no event.
class TKeywordExpression {
public:
    // Lower case, accents off, every run of blanks one blank.
    static QString Normalised(const QString& text);

    explicit TKeywordExpression(const QString& text);

    // The distinct words, in the order they first stand.
    const QStringList& Words() const { return words_; }
    // A word matches when one of the keywords begins with it, or, with
    // wholeWord, equals it.
    bool Holds(const QStringList& keywords, bool wholeWord) const;

private:
    struct Node {
        enum Kind { Word, And, Or } kind = Word;
        int word = -1;               // Word: index in words_
        std::vector<int> operands;  // And, Or: node indexes
    };
    class Parser;
    bool Value(int node, const std::vector<bool>& matches) const;

    QStringList words_;
    std::vector<Node> nodes_;
    int root_ = -1;  // -1: holds for nothing
};

class TKovaKeywordSearch {
public:
    TKovaKeywordSearch(kova::data::TKovaDM& dm, kova::data::TKovaCaches& caches) : dm_(dm), caches_(caches) {}

    // The events whose keywords the search text holds for, in the order the
    // store first gives them; only active ones (status 0) when asked; never
    // one of an area the current user does not see. A text
    // of blanks raises EKovaException "Événytelen szöveg".
    std::vector<TResultData> KeywordSearch(const QString& text, bool activeOnly, bool wholeWord);
    // The keywords that begin with the letter (accents and case not
    // regarded): each as it was written, with its word ID.
    TStringObjects FillKeywordList(const QString& letter);
    // The events of a keyword, those of areas the current user sees.
    std::vector<TResultData> FillKeywordReports(int wordId);

private:
    // The report columns from `first` on: ID, PrID, project Name, Subject,
    // OwnerID, AssignID, Created, Status.
    static TResultData ResultOf(const kova::data::TKovaQuery& row, int first);
    // Whether the current user sees the row's event: the PrvIndex column
    // after the report columns.
    bool IsVisible(const kova::data::TKovaQuery& row, int first) const;
    // The owner's and the responsible user's names, from the user cache.
    void Name(TResultData& data);

    kova::data::TKovaDM& dm_;
    kova::data::TKovaCaches& caches_;
};

}  // namespace kova::common
