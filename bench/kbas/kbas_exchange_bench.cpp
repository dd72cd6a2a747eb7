// The knowledge base's exchange against the bare work it cannot avoid.
// - BM_HelpExport: "Create Help..." (ExportHelp) over a "Help" of 2 000
//   topics with about 2 KB of RTF each (100 top-level topics, 19 children
//   each, two keywords per topic): the tree walk, every topic's RTF with its
//   caption lines and footnotes, the contents and project files;
// - BM_BareRtfReadWrite: the same topics read by key 0, their RTF loaded
//   into a document and written out again as one file each;
// - BM_BareRtfCopy: the stored RTF bytes alone read and written, for the
//   share of the conversion;
// - BM_MailMerge: 500 mail blocks (50 messages of 10, each block three text
//   lines, two keywords and a link) merged by MergeMailMessage, one
//   transaction per message with its id;
// - BM_DirectInserts: the same 500 topics inserted directly, their RTF made
//   beforehand: topic with text, keywords, link and unread marks, one
//   transaction per ten.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/ProcessCpu.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/exchange/KbaHelpExport.h"
#include "tools/kbas/exchange/KbaMail.h"

#include "base/core/TPrfStdFields.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/btrcall.h"
#include "schema/records/KBALINKS.h"
#include "schema/records/KEYWORDS.h"

#include <QDir>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace kbas;

constexpr int kTopLevel = 100;
constexpr int kChildren = 19;
// 100 * (1 + 19) = 2 000, the top-level topics included. The ids run from 0 to kTopics - 1 without
// a gap, and ReadAndWrite counts on that.
constexpr int kTopics = kTopLevel * (1 + kChildren);
constexpr int kMessages = 50;
constexpr int kBlocksEach = 10;
// MarkForEverybody is handed the Users file for each directly inserted topic, so this number bears
// on the measured time.
constexpr int kUsers = 5;

// TopicId('A', 42) is "A0000042". Callers copy exactly eight bytes, so n must be at most seven
// digits long. Family A holds the store's topics and Z the directly inserted ones, which keeps the
// two apart.
QByteArray TopicId(char family, int n) { return family + QByteArray::number(n).rightJustified(7, '0'); }

// About 2 KB of RTF: paragraphs of words, every fifth bold.
QByteArray TopicRtf(int n)
{
    static const QStringList words = {QStringLiteral("könyvelés"), QStringLiteral("számla"), QStringLiteral("egyenleg"),
                                      QStringLiteral("napló"),     QStringLiteral("bevallás"), QStringLiteral("időszak"),
                                      QStringLiteral("főkönyv"),   QStringLiteral("tétel"),    QStringLiteral("partner")};
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // A new paragraph starts before words 22, 44 and so on up to 198, which makes ten paragraphs
    // of 22 words.
    for (int w = 0; w < 220; ++w) {
        if (w > 0 && w % 22 == 0)
            cursor.insertBlock();
        // n shifts the starting word, so neighbouring topics differ, while the text repeats after
        // nine topics. The same n always gives the same text.
        cursor.insertText(words[(n + w) % words.size()] + u' ', w % 5 == 0 ? bold : plain);
    }
    return DocumentToRtf(document);
}

// Inserts the fixed part first and then writes the text to the record found by its id, so the two
// steps cannot change places. An empty rtf leaves the topic without text. The transaction is the
// caller's business.
void InsertTopic(TKbaFiles& files, const QByteArray& id, const QByteArray& parent, const QString& caption,
                 int order, const QByteArray& rtf)
{
    TTopicHead head = NewTopicHead(parent, caption, "000001", 0, QDateTime(QDate(2026, 12, 30), QTime(12, 0)));
    std::memcpy(head.TopicId, id.constData(), 8);
    head.SiblingPos = order;
    uint8_t key[255] = {};
    files.Topics->DataLen = kTopicFixedLength;
    files.Topics->btrv(engine::op::kInsert, &head, 0, key);
    if (!rtf.isEmpty())
        WriteTopicText(*files.Topics, id, rtf, false);
}

// Adds one record for one word, so a topic with two keywords takes two calls. The record is zeroed
// first, which leaves no stray bytes beside the two fields set here.
void InsertKeyword(TKbaFiles& files, const QByteArray& id, const QString& word)
{
    schema::KEYWORDS_Record keyword{};
    SetField(keyword.Keyword, sizeof keyword.Keyword, word);
    std::memcpy(keyword.TopicId, id.constData(), 8);
    TKey key(id);
    files.Keywords->DataLen = sizeof keyword;
    files.Keywords->btrv(engine::op::kInsert, &keyword, 0, key.bytes);
}

// Holds what the five benchmarks share: the open files, the mail messages made in advance and the
// round counter. The mail merge and the direct inserts add topics to these same files, so a later
// benchmark sees what an earlier one left.
struct TStore {
    TStore()
    {
        TestApplication();
        kbas.Open(files);
        for (int u = 0; u < kUsers; ++u) {
            TUserRecord user = MakeUser(QString(), QStringLiteral("MERO%1").arg(u), QStringLiteral("mero"),
                                        QStringLiteral("m%1@ceg.hu").arg(u), 0xFFFFFFFFu);
            InsertNewUser(*files.Users, user);
        }
        BeginTransaction();
        for (int t = 0; t < kTopLevel; ++t) {
            // Each chapter takes a run of twenty numbers: for t = 2 the top-level topic is 40 and
            // its children are 41 to 59.
            const QByteArray top = TopicId('A', t * (1 + kChildren));
            InsertTopic(files, top, TopLevelParent(), QStringLiteral("Fejezet %1").arg(t), t, TopicRtf(t));
            for (int c = 1; c <= kChildren; ++c) {
                const int n = t * (1 + kChildren) + c;
                InsertTopic(files, TopicId('A', n), top, QStringLiteral("Téma %1").arg(n), c, TopicRtf(n));
            }
        }
        for (int n = 0; n < kTopics; ++n) {
            InsertKeyword(files, TopicId('A', n), QStringLiteral("ÁFA"));
            // "ÁFA" is shared by all the topics, while this one spreads them over seven words,
            // SZÁMLA0 to SZÁMLA6.
            InsertKeyword(files, TopicId('A', n), QStringLiteral("SZÁMLA%1").arg(n % 7));
        }
        EndTransaction();
        bareFolder = kbas.HelpDir() + QStringLiteral("Bare/");
        QDir().mkpath(bareFolder);
        // The lines are put together here so that the merge is not charged for making them. A
        // message has two opening lines and ten blocks of twelve lines, 122 in all.
        for (int m = 0; m < kMessages; ++m) {
            QStringList lines = {QStringLiteral("From: <m0@ceg.hu>"), QString()};
            for (int b = 0; b < kBlocksEach; ++b) {
                const int n = m * kBlocksEach + b;
                // The body is quoted-printable: "=E1" stands for one byte, and the "=" ending the
                // second text line joins the third to it. The parent A0000000 and the link target
                // A0000001 are topics of the store, the same two that BM_DirectInserts uses.
                lines << QStringLiteral("<START>") << QStringLiteral("<REPLY: A0000000>")
                      << QStringLiteral("<CAPTION: Levélben %1>").arg(n)
                      << QStringLiteral("Els=F5 sor a t=E9m=E1r=F3l, %1.").arg(n)
                      << QStringLiteral("M=E1sodik sor, amely hosszabb, =") << QStringLiteral("folytat=E1ssal.")
                      << QStringLiteral("<KEYWORDS>") << QStringLiteral("=E1fa") << QStringLiteral("levél")
                      << QStringLiteral("<LINKS>") << QStringLiteral("A0000001") << QStringLiteral("<STOP>");
            }
            messages.push_back(lines);
        }
    }
    TMessageBoxAnswerer boxes;
    TKbasInstallation kbas;
    TKbaFiles files;
    QString bareFolder;
    std::vector<QStringList> messages;
    // Kept here and not in the benchmark, so that the message ids go on growing even if the
    // function is entered again.
    int round = 0;
};

TStore& Store()
{
    static TStore* store = new TStore;
    return *store;
}

void Check(benchmark::State& state, int rows, int expected)
{
    if (rows != expected)
        state.SkipWithError(("rows " + std::to_string(rows) + " instead of " + std::to_string(expected)).c_str());
}

// QSaveFile writes to a temporary file and puts it in place at commit. A failed open, a short
// write or a failed commit gives false, and a file already there under that name then stays as it
// was.
bool Save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void BM_HelpExport(benchmark::State& state)
{
    TStore& store = Store();
    int written = 0;
    {
        TProcessCpu cpu(state, "HelpExport");
        // Keeps the count of the last round, which is what Check looks at.
        for (auto _ : state)
            written = ExportHelp(store.files, true, QStringLiteral("Meres")).Topics;
    }
    Check(state, written, kTopics);
}

// Each topic by key 0 in the order of the ids, its RTF through a document
// and out again.
template <typename Convert>
int ReadAndWrite(TStore& store, Convert convert)
{
    int written = 0;
    for (int n = 0; n < kTopics; ++n) {
        TTopicText topic;
        // The conversion runs only after a successful read. A topic that cannot be read or saved
        // is left out of the count, so Check reports it.
        if (ReadTopicText(*store.files.Topics, TopicId('A', n), topic)
            && Save(store.bareFolder + QString::number(n) + QStringLiteral(".rtf"), convert(topic.Text)))
            ++written;
    }
    return written;
}

void BM_BareRtfReadWrite(benchmark::State& state)
{
    TStore& store = Store();
    int written = 0;
    {
        TProcessCpu cpu(state, "BareRtfReadWrite");
        for (auto _ : state)
            written = ReadAndWrite(store, [](const QByteArray& rtf) {
                // A new document for each topic, so no text or format carries over from the one
                // before.
                QTextDocument document;
                RtfToDocument(rtf, document);
                return DocumentToRtf(document);
            });
    }
    Check(state, written, kTopics);
}

void BM_BareRtfCopy(benchmark::State& state)
{
    TStore& store = Store();
    int written = 0;
    {
        TProcessCpu cpu(state, "BareRtfCopy");
        for (auto _ : state)
            written = ReadAndWrite(store, [](const QByteArray& rtf) { return rtf; });
    }
    Check(state, written, kTopics);
}

void BM_MailMerge(benchmark::State& state)
{
    TStore& store = Store();
    TMailMerge merge;
    {
        TProcessCpu cpu(state, "MailMerge");
        for (auto _ : state) {
            // Starts the tally afresh, so Stored is the result of one round, 50 * 10 = 500, and
            // not a sum over all of them.
            merge = TMailMerge();
            // The round is part of each message id: message 17 of round 3 has an id starting with
            // 3.17. Without it the second round would bring the ids of the first again.
            const int round = ++store.round;
            for (int m = 0; m < kMessages; ++m)
                MergeMailMessage(store.files, QStringLiteral("<%1.%2@ceg.hu>").arg(round).arg(m),
                                 QStringLiteral("m0@ceg.hu"), store.messages[size_t(m)], merge);
        }
    }
    Check(state, merge.Stored, kMessages * kBlocksEach);
}

void BM_DirectInserts(benchmark::State& state)
{
    TStore& store = Store();
    QTextDocument document;
    document.setPlainText(QStringLiteral("Első sor a témáról, 1.\nMásodik sor, amely hosszabb, folytatással."));
    // Converted once, outside the measurement. The merge has to make its RTF from the mail lines,
    // so that work is part of the ratio.
    const QByteArray rtf = DocumentToRtf(document);
    int inserted = 0;
    // The first id is Z5000001. Twenty rounds of 500 topics end at Z5010000, still within seven
    // digits.
    int next = 5000000;
    {
        TProcessCpu cpu(state, "DirectInserts");
        for (auto _ : state) {
            inserted = 0;
            for (int m = 0; m < kMessages; ++m) {
                // One transaction for ten topics, the same grouping as a mail message of ten
                // blocks, so both sides commit equally often.
                BeginTransaction();
                for (int b = 0; b < kBlocksEach; ++b) {
                    const QByteArray id = TopicId('Z', ++next);
                    InsertTopic(store.files, id, TopicId('A', 0), QStringLiteral("Levélben"), 0, rtf);
                    InsertKeyword(store.files, id, QStringLiteral("ÁFA"));
                    InsertKeyword(store.files, id, QStringLiteral("LEVÉL"));
                    schema::KBALINKS_Record link{};
                    std::memcpy(link.FromId, id.constData(), 8);
                    std::memcpy(link.ToId, "A0000001", 8);
                    TKey key(id);
                    store.files.Links->DataLen = sizeof link;
                    store.files.Links->btrv(engine::op::kInsert, &link, 0, key.bytes);
                    // Inside the transaction, so a topic and its unread marks are committed
                    // together.
                    MarkForEverybody(*store.files.Marks, *store.files.Users, id);
                    ++inserted;
                }
                EndTransaction();
            }
        }
    }
    Check(state, inserted, kMessages * kBlocksEach);
}

// The library runs these in the order they are registered, and the order matters: the last two
// benchmarks each add 500 topics a round, so an export after them would meet more than the 2 000
// topics its check expects.
BENCHMARK(BM_HelpExport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareRtfReadWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareRtfCopy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MailMerge)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DirectInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The export is set against two baselines: this one includes the RTF conversion both ways, the
    // next only the reading and writing of the stored bytes. The names must match those given to
    // TProcessCpu.
    PrintMeasuredRatio("the export of 2 000 topics / their RTF read and written", "HelpExport", "BareRtfReadWrite", 2);
    PrintMeasuredRatio("the export of 2 000 topics / their stored RTF copied", "HelpExport", "BareRtfCopy", 2);
    PrintMeasuredRatio("500 mail blocks merged / the topics inserted directly", "MailMerge", "DirectInserts", 2);
    return 0;
}
