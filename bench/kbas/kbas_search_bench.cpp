// The knowledge base's document search against the bare work it cannot
// avoid, over a "Help" made once: 5 000 topics, each with about 4 KB of
// RTF and three keywords out of twenty.
// - BM_TextSearch: 'alma near körte' in the texts (TKbaSearch, the dialog's
//   run without the window), one in ten topics found;
// - BM_BareTextReads: every record read whole by key 0 and its RTF turned
//   into plain text;
// - BM_KeywordSearch: one keyword's topics (the keyword key, each topic's
//   fixed part for the filters);
// - BM_BareKeywordWalk: the same keyword's records walked by key 0 and the
//   fixed part of each topic they name read by key 0 (what the filters
//   need: a private topic is never found);
// - BM_KeywordRecordsOnly: the keyword's records alone, for the share of
//   the topic reads.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/ProcessCpu.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/search/KbaSearch.h"
#include "tools/kbas/sidelists/KbaSideLists.h"

#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/btrcall.h"
#include "schema/records/KEYWORDS.h"

#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace kbas;

constexpr int kTopics = 5000;
// Each topic has three of these words, so one word belongs to 3 * 5000 / 20 = 750 topics. The
// labels in main name that number and must follow a change here.
constexpr int kKeywordPool = 20;

// About 4 KB of RTF: paragraphs of words, every seventh bold; the tenth
// topics hold "alma" a few words before "körte".
QByteArray TopicRtf(int n)
{
    // The loop steps through the twelve words by five, which has no common factor with twelve, so
    // all of them come up before one repeats. Neither "alma" nor "körte" is among them, or topics
    // outside the tenth ones could match.
    static const QStringList words = {QStringLiteral("könyvelés"), QStringLiteral("számla"), QStringLiteral("egyenleg"),
                                      QStringLiteral("napló"),     QStringLiteral("bevallás"), QStringLiteral("időszak"),
                                      QStringLiteral("főkönyv"),   QStringLiteral("tétel"),    QStringLiteral("partner"),
                                      QStringLiteral("áfa"),       QStringLiteral("zárás"),    QStringLiteral("nyitás")};
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    int written = 0;
    // Counts characters of plain text, not bytes of RTF. The words average a little over seven
    // characters with their space, so the loop ends after about 327 words.
    for (int i = 0; written < 2400; ++i) {
        const QString word = words[(n + i * 5) % words.size()];
        cursor.insertText(word + u' ', i % 7 == 0 ? bold : plain);
        written += int(word.size()) + 1;
        if (i % 15 == 14)
            cursor.insertBlock();
        // Word 200 must be reached for the phrase to get in, so the limit of 2400 characters
        // cannot be lowered much below 1500. Since 200 % 15 is 5, the phrase falls inside a
        // paragraph and is not split by a block border.
        if (n % 10 == 0 && i == 200)
            cursor.insertText(QStringLiteral("alma a kosárban és körte "), plain);
    }
    return DocumentToRtf(document);
}

struct TStore {
    TStore()
    {
        TestApplication();
        kbas.Open(files);
        // The same id that Search passes to TKbaSearch, so the searching user owns all the topics.
        const QByteArray owner(kAdminId);
        const QDateTime moment(QDate(2026, 12, 30), QTime(12, 0));
        BeginTransaction();
        for (int i = 0; i < kTopics; ++i) {
            TTopicHead head = NewTopicHead(TopLevelParent(), QStringLiteral("Téma %1").arg(i), owner, 0, moment);
            const QByteArray id = "A" + QByteArray::number(i).rightJustified(7, '0');
            std::memcpy(head.TopicId, id.constData(), 8);
            TKey key(id);
            files.Topics->DataLen = kTopicFixedLength;
            files.Topics->btrv(engine::op::kInsert, &head, 0, key.bytes);
            const QByteArray text = TopicRtf(i);
            textBytes += text.size();
            // Comes after the insert of the fixed part, because the text is written to an existing
            // record found by its id.
            WriteTopicText(*files.Topics, id, text, false);
            for (int k = 0; k < 3; ++k) {
                schema::KEYWORDS_Record keyword{};
                // The steps 0, 7 and 14 stay apart modulo 20, so a topic never gets the same word
                // twice: topic 13 has KULCS13, KULCS0 and KULCS7. KULCS7 goes to the topics whose
                // number modulo 20 is 7, 0 or 13, 250 of each.
                SetField(keyword.Keyword, sizeof keyword.Keyword, QStringLiteral("KULCS%1").arg((i + k * 7) % kKeywordPool));
                std::memcpy(keyword.TopicId, id.constData(), 8);
                TKey wordKey(QByteArray(keyword.Keyword, sizeof keyword.Keyword));
                files.Keywords->DataLen = sizeof keyword;
                files.Keywords->btrv(engine::op::kInsert, &keyword, 0, wordKey.bytes);
            }
        }
        EndTransaction();
        // Shows the average size really made, so the "4 KB" in the ratio's label can be checked
        // against it.
        std::printf("%d topics, %.1f KB of RTF a topic\n", kTopics, double(textBytes) / kTopics / 1024.0);
    }
    TMessageBoxAnswerer boxes;
    TKbasInstallation kbas;
    TKbaFiles files;
    qint64 textBytes = 0;
};

TStore& Store()
{
    // Filled at the first call, before the caller starts measuring, and never deleted. The
    // benchmarks here only read, so they find the same records in whatever order they run.
    static TStore* store = new TStore;
    return *store;
}

void Check(benchmark::State& state, int rows, int expected)
{
    if (rows != expected)
        state.SkipWithError(("rows " + std::to_string(rows) + " instead of " + std::to_string(expected)).c_str());
}

// Makes a new TKbaSearch for each call, so its construction is part of the measured time. The
// callback counts the topics found and does nothing else with them, which leaves the cost of a
// result list out.
int Search(TStore& store, const QString& word, int place)
{
    TKbaSearch search(store.files, QByteArray(kAdminId), 0xFFFFFFFFu);
    TSearchParams params;
    params.Word = word;
    params.Place = place;
    int rows = 0;
    search.Run(params, [&](const TTopicHead&) { ++rows; });
    return rows;
}

void BM_TextSearch(benchmark::State& state)
{
    TStore& store = Store();
    int rows = 0;
    {
        TProcessCpu cpu(state, "TextSearch");
        // The words are in capitals while the texts hold them in small letters, so a match depends
        // on the search disregarding case. The topics 0, 10, 20 and so on match, 500 in all.
        for (auto _ : state)
            rows = Search(store, QStringLiteral("ALMA NEAR KÖRTE"), spText);
    }
    Check(state, rows, kTopics / 10);
}

void BM_BareTextReads(benchmark::State& state)
{
    TStore& store = Store();
    TTopFile& topics = *store.files.TopicsRead;
    int rows = 0;
    {
        TProcessCpu cpu(state, "BareTextReads");
        for (auto _ : state) {
            rows = 0;
            // One buffer of the greatest read length serves the whole walk, so the allocation is
            // paid once a round and not once a record.
            std::vector<char> record(kTopicReadLength);
            TKey key(QByteArray(8, '\0'));
            topics.DataLen = kTopicReadLength;
            // After a read DataLen holds the length of that record. It is set back to the full
            // buffer before each next read, or a longer record following a shorter one would not
            // fit.
            for (bool more = topics.btrv(engine::op::kGetFirst, record.data(), 0, key.bytes); more;
                 topics.DataLen = kTopicReadLength, more = topics.btrv(engine::op::kGetNext, record.data(), 0, key.bytes)) {
                QTextDocument document;
                // The text runs from kTopicTextAt to the length just returned. The view copies
                // nothing and points into the record buffer, so it has to be used before the next
                // read overwrites it.
                RtfToDocument(QByteArrayView(record.data() + kTopicTextAt, int(topics.DataLen) - kTopicTextAt), document);
                // Counts a topic only if its conversion gave some text, so a conversion that
                // yields nothing shows up in Check.
                rows += document.toPlainText().isEmpty() ? 0 : 1;
            }
        }
    }
    Check(state, rows, kTopics);
}

void BM_KeywordSearch(benchmark::State& state)
{
    TStore& store = Store();
    int rows = 0;
    {
        TProcessCpu cpu(state, "KeywordSearch");
        for (auto _ : state)
            rows = Search(store, QStringLiteral("KULCS7"), spKeywords);
    }
    Check(state, rows, 3 * kTopics / kKeywordPool);
}

void BM_BareKeywordWalk(benchmark::State& state)
{
    TStore& store = Store();
    TTopFile& keywords = *store.files.KeywordSearch;
    // Brought to the full width of the field, because the walk compares whole fields. That also
    // keeps a word apart from a longer one with the same beginning, such as KULCS1 and KULCS10.
    const QByteArray word = FieldBytes(QStringLiteral("KULCS7"), kKeywordWidth);
    int rows = 0;
    {
        TProcessCpu cpu(state, "BareKeywordWalk");
        for (auto _ : state) {
            rows = 0;
            schema::KEYWORDS_Record keyword{};
            TKey key(word);
            keywords.DataLen = sizeof keyword;
            // Lands on the first record of the word and goes on in key order until another word
            // comes or the file ends. The comparison is needed because kGetNext itself does not
            // stop at the end of the equal keys.
            for (bool more = keywords.btrv(engine::op::kGetEqual, &keyword, 0, key.bytes);
                 more && QByteArray(keyword.Keyword, kKeywordWidth) == word;
                 keywords.DataLen = sizeof keyword, more = keywords.btrv(engine::op::kGetNext, &keyword, 0, key.bytes)) {
                TTopicHead head{};
                // Reads through another file object, so the position of the keyword walk stays
                // where it was. A keyword whose topic is missing adds nothing to the count.
                rows += ReadTopicHead(*store.files.TopicsRead, QByteArray(keyword.TopicId, 8), head) ? 1 : 0;
            }
        }
    }
    Check(state, rows, 3 * kTopics / kKeywordPool);
}

// The walk of BM_BareKeywordWalk without the topic reads, so the difference between the two is the
// price of fetching 750 fixed parts.
void BM_KeywordRecordsOnly(benchmark::State& state)
{
    TStore& store = Store();
    TTopFile& keywords = *store.files.KeywordSearch;
    const QByteArray word = FieldBytes(QStringLiteral("KULCS7"), kKeywordWidth);
    int rows = 0;
    {
        TProcessCpu cpu(state, "KeywordRecordsOnly");
        for (auto _ : state) {
            rows = 0;
            schema::KEYWORDS_Record keyword{};
            TKey key(word);
            keywords.DataLen = sizeof keyword;
            for (bool more = keywords.btrv(engine::op::kGetEqual, &keyword, 0, key.bytes);
                 more && QByteArray(keyword.Keyword, kKeywordWidth) == word;
                 keywords.DataLen = sizeof keyword, more = keywords.btrv(engine::op::kGetNext, &keyword, 0, key.bytes))
                ++rows;
        }
    }
    Check(state, rows, 3 * kTopics / kKeywordPool);
}

// The two text benchmarks convert all 5 000 topics or search their texts in each round, so three
// rounds are set for them against twenty for the keyword ones. Both sides of a ratio have the same
// count.
BENCHMARK(BM_TextSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareTextReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeywordSearch)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareKeywordWalk)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeywordRecordsOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintMeasuredRatio("'alma near körte' over 5 000 topics of 4 KB RTF / the bare reads and conversions", "TextSearch",
                       "BareTextReads", 2);
    PrintMeasuredRatio("a keyword's 750 topics / the bare keyword walk with the topics' fixed parts", "KeywordSearch",
                       "BareKeywordWalk", 2);
    // KeywordSearch is used for a second ratio here, this time against the keyword records without
    // their topics.
    PrintMeasuredRatio("a keyword's 750 topics / its keyword records alone", "KeywordSearch", "KeywordRecordsOnly", 2);
    // Needed before _Exit, which ends the process without flushing stdout or running static
    // destructors.
    std::fflush(stdout);
    std::_Exit(0);
}
