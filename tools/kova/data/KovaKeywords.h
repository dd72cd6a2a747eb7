// The keywords of events (WORDS, one row a word, and KEYREL, one row an
// event's use of it), as the search window and the keyword window read them.
// A keyword is stored in lower case without accents; a search word finds the
// keywords that begin with it. Only read here.
#pragma once

#include "tools/kova/data/TKovaQuery.h"

#include <QString>
#include <QStringList>

namespace kova::data {

class TKovaDM;

// The first text after every text that begins with the word, in the byte
// order of the stored texts: the word with its last character raised by
// one. The words that begin with w are those >= w and < this.
QString KeywordUpperBound(const QString& word);

class TKovaKeywords {
public:
    explicit TKovaKeywords(TKovaDM& dm) : dm_(dm) {}

    // The events having a keyword that begins with one of the words (at
    // least one), only the active ones (status 0) when asked; one row per
    // keyword and event: Keyword, ID, PrID, project Name, Subject, OwnerID,
    // AssignID, Created, Status, and the current user's PrvIndex on the
    // event's area (null without a rights row). Bound, not opened.
    KovaQueryPtr OpenKeywordSearch(const QStringList& words, bool activeOnly);
    // The keywords that begin with the letter, as it is stored (lower case,
    // no accents): ID, OWord (the word as written).
    KovaQueryPtr OpenWordsByLetter(const QString& letter);
    // The events of a keyword: ID, PrID, project Name, Subject, OwnerID,
    // AssignID, Created, Status, PrvIndex as above.
    KovaQueryPtr OpenWordReports(int wordId);

private:
    // The keyword column compared in byte order on either backend.
    QString KeywordInByteOrder() const;

    TKovaDM& dm_;
};

}  // namespace kova::data
