// The program's stores sync their commits to disk; a test's throw-away
// stores may go without (engine::sqlite::SyncStoresToDisk).
#include "Fixture.h"

#include "engine/SqliteBackend.h"
#include "tests/kit/DiskSyncs.h"

using namespace enginetest;

TEST(StoreSync, TheProgramsStoresSyncEveryCommitAndThrowAwayOnesNone)
{
    SKIP_ON_SERVER("the server syncs as its own settings say");
    ASSERT_TRUE(engine::sqlite::StoresSyncToDisk()) << "what the program runs with";
    // The setting is switched before the store is created, so each pass makes, opens and writes
    // its store wholly under one mode.
    for (bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "synced" : "throw-away");
        engine::sqlite::SyncStoresToDisk(sync);
        TempFolder folder;
        const std::string path = folder.path + "/SYNC.BDT";
        ASSERT_EQ(Create(path, FixtureSpec()), 0);
        File file;
        ASSERT_EQ(file.Open(path), 0);
        // Read after Create and Open, so that only syncs caused by the one insert are counted.
        const int before = testkit::diskSyncs;
        Rec record = MakeRec("S", 1, 1, "synced");
        ASSERT_EQ(file.Insert(record), 0);
        if (sync) {
            EXPECT_GT(testkit::diskSyncs, before);
        } else {
            EXPECT_EQ(testkit::diskSyncs, before);
        }
    }
    // The setting outlives the test and the loop's last pass leaves it off; later tests in this
    // process need it on again.
    engine::sqlite::SyncStoresToDisk(true);
}
