// The document search's places and filters over a database's files: the
// keyword file by its key, the captions and the texts of every topic. The
// main window gathers the parameters in its dialog and shows each topic
// found as a result row; nothing here draws.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

namespace kbas {

enum TSearchPlace { spKeywords, spText, spTextAndKeywords, spCaptions };

// What "&Rendben" of the search dialog hands over.
struct TSearchParams {
    QString Word;     // Hungarian upper case
    int Place = spKeywords;
    QString Owner;    // empty: any owner
    bool DateFrom = false;
    QDate From;
    bool DateTo = false;
    QDate To;
    bool ReadFilter = false;
    int Read = 0;     // 0 read, 1 unread
    bool AttachFilter = false;
    int Attach = 0;   // 0 with attached files, 1 without
    bool Add = false;
    bool InResult = false;
    bool OnlySub = false;
};

// The topic's plain text: lines joined by CR LF.
QString TopicPlainText(const TTopicText& topic);

class TKbaSearch {
public:
    using TFound = std::function<void(const TTopicHead&)>;
    TKbaSearch(TKbaFiles& files, const QByteArray& userId, uint32_t rights) :
        files_(files), userId_(userId), rights_(rights)
    {}

    // Ids of the rows in the result list (the found topics are added here
    // too), of the rows before a within-results search, and of the
    // selected topic's subtree.
    QSet<QByteArray> Listed;
    QSet<QByteArray> Previous;
    QSet<QByteArray> Subtree;

    // Calls found for each topic of the chosen place that passes the
    // filters; a syntax fault of the word throws after the topics found so
    // far were handed over.
    void Run(const TSearchParams& params, const TFound& found);
    bool TopicPassesFilter(const TTopicHead& head, const TSearchParams& params);

private:
    void FindInKeywords(const TSearchParams& params, bool alsoText, const TFound& found);
    void FindInCaptions(const TSearchParams& params, const TFound& found);
    void FindInText(const TSearchParams& params, const TFound& found);
    void Add(const TTopicHead& head, const TFound& found);

    TKbaFiles& files_;
    QByteArray userId_;
    uint32_t rights_;
};

} // namespace kbas
