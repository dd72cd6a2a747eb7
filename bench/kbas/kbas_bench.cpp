// The knowledge base's main window against the bare reads of the same
// records, over a "Help" made once: 10 000 top-level topics (one in ten
// with a child), 5 000 of them unread for the user the window logs in as.
// - BM_TopLevel: the tree reloaded, each topic a node (unread mark, child
//   test, owner's name, order sort);
// - BM_BareKeyOneWalk: the same topics read by key 1, fixed part only;
// - BM_NewDocuments: the new-documents list filled and its paths found;
// - BM_BareMarkReads: the user's marks read by key 1 and each topic's fixed
//   part by key 0.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/ProcessCpu.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/NEWDAT.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace kbas;

// Counts the top-level topics alone. The children made beside them (i = 0, 10, 20 and so on, 1 000
// in all) are in the file too, but enter no expected count.
constexpr int kTopics = 10000;
// Must stay equal to the number of even i below kTopics, because the constructor marks a topic
// unread when i % 2 == 0.
constexpr int kUnread = 5000;

struct TStore {
    TStore()
    {
        TestApplication();
        TKbaFiles files;
        kbas.Open(files);
        // The login further down types "mero" into both of its fields, so these values and those
        // must change together.
        TUserRecord user = MakeUser(QString(), QStringLiteral("MERO"), QStringLiteral("mero"), QStringLiteral("m@x.hu"),
                                    0xFFFFFFFFu);
        InsertNewUser(*files.Users, user);
        // Taken from the record after InsertNewUser. Exactly six bytes are copied, since the field
        // has a fixed width and needs no terminator.
        userId = QByteArray(user.UserId, 6);
        const QDateTime moment(QDate(2026, 12, 30), QTime(12, 0));
        BeginTransaction();
        for (int i = 0; i < kTopics; ++i) {
            TTopicHead head = NewTopicHead(TopLevelParent(), QStringLiteral("Téma %1").arg(i), userId, 0, moment);
            // Gives eight bytes, as 42 becomes "A0000042". rightJustified pads but does not cut,
            // so a number of more than seven digits would lose its end in the copy below and ids
            // could coincide.
            const QByteArray id = "A" + QByteArray::number(i).rightJustified(7, '0');
            std::memcpy(head.TopicId, id.constData(), 8);
            // 7919 shares no factor with 10 000, so each topic gets a position of its own, out of
            // insertion order: 0, 7919, 5838, 3757. The order sort therefore has real work. The
            // largest product, about 79 million, still fits an int.
            head.SiblingPos = (i * 7919) % kTopics;
            uint8_t key[255] = {};
            files.Topics->DataLen = kTopicFixedLength;
            files.Topics->btrv(engine::op::kInsert, &head, 0, key);
            // The child takes its parent's number under the letter B, so its id cannot meet a
            // top-level one. It gets no unread mark.
            if (i % 10 == 0) {
                TTopicHead child = NewTopicHead(id, QStringLiteral("Altéma"), userId, 0, moment);
                const QByteArray childId = "B" + QByteArray::number(i).rightJustified(7, '0');
                std::memcpy(child.TopicId, childId.constData(), 8);
                files.Topics->DataLen = kTopicFixedLength;
                files.Topics->btrv(engine::op::kInsert, &child, 0, key);
            }
            if (i % 2 == 0)
                MarkUnread(*files.Marks, id, userId);
        }
        EndTransaction();
        files.Users.reset();
        // Set up before the window is made, because the login runs while TfrmMain is being
        // constructed and this handler has to fill it in and press the button.
        WhenModal<TfrmKbasLogin>([](TfrmKbasLogin* login) {
            login->edtUser->setText(QStringLiteral("mero"));
            login->edtPassword->setText(QStringLiteral("mero"));
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        window = std::make_unique<TfrmMain>(TKbasArguments{});
    }
    TMessageBoxAnswerer boxes;
    TKbasInstallation kbas;
    QByteArray userId;
    std::unique_ptr<TfrmMain> window;
};

TStore& Store()
{
    // Made at the first call and never deleted, so no window or file is taken down at exit. Each
    // benchmark calls Store() before its measuring block, which keeps the filling out of the
    // figures.
    static TStore* store = new TStore;
    return *store;
}

// Called after the measuring block. A wrong count marks the benchmark as failed, so a run that did
// less work does not pass for a faster one.
void Check(benchmark::State& state, int rows, int expected)
{
    if (rows != expected)
        state.SkipWithError(("rows " + std::to_string(rows) + " instead of " + std::to_string(expected)).c_str());
}

void BM_TopLevel(benchmark::State& state)
{
    TStore& store = Store();
    {
        TProcessCpu cpu(state, "TopLevel");
        for (auto _ : state)
            store.window->ReloadTree();
    }
    Check(state, store.window->topics->rowCount(), kTopics);
}

void BM_BareKeyOneWalk(benchmark::State& state)
{
    TStore& store = Store();
    TTopFile& topics = *store.window->Files().Topics;
    int rows = 0;
    {
        TProcessCpu cpu(state, "BareKeyOneWalk");
        for (auto _ : state) {
            rows = 0;
            TTopicHead head{};
            uint8_t key[255] = {};
            // Eight spaces followed by zero bytes stand before the top-level topics in key 1, so
            // the first read lands on the first of them.
            std::memset(key, ' ', 8);
            topics.DataLen = kTopicFixedLength;
            for (bool found = topics.btrv(engine::op::kGetGreaterOrEqual, &head, 1, key);
                 found && IdBytes(head.ParentId) == TopLevelParent();
                 found = topics.btrv(engine::op::kGetNext, &head, 1, key)) {
                ++rows;
                // DataLen carries the buffer's size in and the record's length out, so it is set
                // again before the next read.
                topics.DataLen = kTopicFixedLength;
            }
        }
    }
    Check(state, rows, kTopics);
}

void BM_NewDocuments(benchmark::State& state)
{
    TStore& store = Store();
    {
        TProcessCpu cpu(state, "NewDocuments");
        for (auto _ : state) {
            store.window->NewDocumentsList();
            // Belongs inside the loop: the paths are part of the measured work, and without the
            // wait it could run over into the next round.
            store.window->WaitForPaths();
        }
    }
    // The tree's first topic was opened at the login, and read.
    Check(state, store.window->lvResult->topLevelItemCount(), kUnread - 1);
}

// One mark fewer than kUnread is expected here as well. Topic 0 has position 0 and an even number,
// so it was both marked and first in the tree, and its opening took the mark away.
void BM_BareMarkReads(benchmark::State& state)
{
    TStore& store = Store();
    TTopFile& marks = *store.window->Files().Marks;
    TTopFile& topics = *store.window->Files().Topics;
    int rows = 0;
    {
        TProcessCpu cpu(state, "BareMarkReads");
        for (auto _ : state) {
            rows = 0;
            schema::NEWDAT_Record mark{};
            uint8_t key[255] = {};
            std::memcpy(key, store.userId.constData(), 6);
            marks.DataLen = sizeof mark;
            for (bool found = marks.btrv(engine::op::kGetEqual, &mark, 1, key);
                 found && QByteArray(mark.UserId, 6) == store.userId; found = marks.btrv(engine::op::kGetNext, &mark, 1, key)) {
                TTopicHead head{};
                uint8_t topicKey[255] = {};
                std::memcpy(topicKey, mark.TopicId, 8);
                topics.DataLen = kTopicFixedLength;
                // Adds 1 for a topic found and 0 for a missing one, so a mark without its topic
                // shows up in Check. The separate topicKey leaves the key buffer of the marks'
                // walk untouched.
                rows += topics.btrv(engine::op::kGetEqual, &head, 0, topicKey);
                marks.DataLen = sizeof mark;
            }
        }
    }
    Check(state, rows, kUnread - 1);
}

// With a fixed count the library does not look for one by trial runs, and both sides of each ratio
// do the same number of rounds.
BENCHMARK(BM_TopLevel)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareKeyOneWalk)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_NewDocuments)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareMarkReads)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The short names must match the ones given to TProcessCpu in the benchmarks.
    PrintMeasuredRatio("the top level of 10 000 topics / the bare key-1 walk", "TopLevel", "BareKeyOneWalk", 3);
    PrintMeasuredRatio("5 000 new documents with their paths / the bare mark reads", "NewDocuments", "BareMarkReads", 3);
    // _Exit skips the flushing of the standard streams, so the ratios could be lost without this
    // call. It also skips the static destructors.
    std::fflush(stdout);
    std::_Exit(0);
}
