// KOVA's discussion topics: a topic and its links, contributions moving its
// last change, the changed topics, deleting a topic with all that hangs on
// it, the topic views and the users' favourites.
#include "tests/tools/kova/kit/KovaFixture.h"

#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaTopics.h"

#include <algorithm>
#include <functional>

using namespace kova::data;
using namespace kovatest;

namespace {

// Works on topics, their contributions and the users' favourites through TKovaTopics, and looks at
// the tables directly where a call could hide leftover rows. The user set on dm_ becomes the
// author of new topics and contributions and decides whose favourites are listed. SetUp makes that
// user 1, and the tests switch it to act as somebody else. A contribution also writes to its
// topic, whose last change then brings it among the changed topics.
class KovaTopicsTest : public KovaTest {
protected:
    void SetUp() override
    {
        KovaTest::SetUp();
        dm_.SetUserID(1);
    }

    // The topics' IDs in the order they were made.
    std::vector<int> AllTopics() { return Column(dm_, QStringLiteral("SELECT ID FROM kova.TOPICS ORDER BY ID")); }

    // A topic of the current user; its ID.
    int NewTopic(const QString& name, int projectId = 1, int areaId = -1, int reportId = -1)
    {
        topics_.InsertTopic(name, QStringLiteral("Miről szól: ") + name, projectId, areaId, reportId);
        // The new ID is read back as the highest one in the table. This holds as long as IDs grow
        // and nothing else adds a topic in between.
        return AllTopics().back();
    }

    // Created before SetUp sets the user, so it has to take the current user from dm_ at each
    // call.
    TKovaTopics topics_{dm_};
};

// Sorted, so the tests compare which topics are in a list and not their order.
QStringList TopicTexts(const TStringObjects& list)
{
    QStringList texts;
    for (const TStringObject& item : list)
        texts << item.Text;
    texts.sort();
    return texts;
}

}  // namespace

TEST_F(KovaTopicsTest, ATopicWithItsNotesAndLinks)
{
    const int topic = NewTopic("Év végi zárás", 1, 2, 3);
    const TTopicRecord record = topics_.GetTopic(topic);
    EXPECT_EQ(record.Name, "Év végi zárás");
    EXPECT_EQ(record.UserID, 1);
    EXPECT_TRUE(record.Created.isValid());
    EXPECT_EQ(record.LastMod, record.Created) << "a new topic's last change is its creation";
    EXPECT_EQ(topics_.GetTopicNotes(topic), "Miről szól: Év végi zárás");
    TTopicLinks links = topics_.GetTopicLinks(topic);
    EXPECT_EQ(links.PrID, 1);
    EXPECT_EQ(links.AreaID, 2);
    EXPECT_EQ(links.RpID, 3);
    EXPECT_EQ(links.Name, "Év végi zárás");

    // An update writes all three links anew. A link given as -1 is removed, not left as it was, so
    // a caller has to pass on the links it wants to keep.
    topics_.UpdateTopic(topic, "Zárás", "Új jegyzet", 4, -1, -1);
    links = topics_.GetTopicLinks(topic);
    EXPECT_EQ(links.PrID, 4);
    EXPECT_EQ(links.AreaID, -1);
    EXPECT_EQ(links.RpID, -1);
    EXPECT_EQ(links.Name, "Zárás");
    EXPECT_EQ(topics_.GetTopicNotes(topic), "Új jegyzet");
    EXPECT_EQ(topics_.GetTopic(topic).LastMod, record.LastMod) << "editing the topic is no contribution";

    // All three lookups throw for an unknown topic, with the ID in the message, and return no
    // empty record that could be taken for a real one.
    const std::function<void()> lookups[] = {[&] { topics_.GetTopic(99); }, [&] { topics_.GetTopicNotes(99); },
                                             [&] { topics_.GetTopicLinks(99); }};
    for (const auto& lookup : lookups) {
        try {
            lookup();
            ADD_FAILURE() << "an absent topic was found";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), "Nem található a(z) 99 kódú téma rekord.");
        }
    }
}

TEST_F(KovaTopicsTest, AContributionMovesItsTopicIntoTheChangedTopics)
{
    const int quiet = NewTopic("Csendes");
    const int busy = NewTopic("Élénk");
    // Both topics are set back ten days, otherwise their creation just now would count as a recent
    // change as well.
    topics_.SetTopicLastMod(quiet, QDateTime::currentDateTime().addDays(-10));
    topics_.SetTopicLastMod(busy, QDateTime::currentDateTime().addDays(-10));

    // The contribution comes from another user than the topic's author, so the item's UserID shows
    // who wrote it and not who owns the topic.
    dm_.SetUserID(2);
    const int item = topics_.AddTopicItem(busy, "Hozzászólás", "Egyetértek.");
    EXPECT_GT(item, 0);
    KovaQueryPtr items = topics_.OpenTopicItems(busy);
    items->Open();
    ASSERT_EQ(items->RecordCount(), 1);
    EXPECT_EQ(items->Int("UserID"), 2);
    EXPECT_EQ(items->Text("Subject"), "Hozzászólás");
    const QDateTime created = items->DateTime("Created");
    items->Close();
    EXPECT_EQ(topics_.GetTopic(busy).LastMod, created) << "one time for the item and the topic";

    struct Case {
        const char* id;
        QDateTime since;
        QStringList changed;
    };
    // The limit itself is included: a change at exactly that time is listed, and one millisecond
    // later it is not. Eleven days back lies before the quiet topic's change of ten days ago, so
    // both come.
    for (const Case& c : {Case{"a day before", created.addDays(-1), {"Élénk"}},
                          Case{"the item's own time", created, {"Élénk"}},
                          Case{"just after it", created.addMSecs(1), {}},
                          Case{"before every change", created.addDays(-11), {"Csendes", "Élénk"}}}) {
        // The entry already in the list must be gone afterwards, as the call replaces the content
        // and does not add to it.
        TStringObjects list{{"régi", -5}};
        topics_.FillChangedTopics(list, c.since);
        EXPECT_EQ(TopicTexts(list), c.changed) << c.id;
        if (c.changed == QStringList{"Élénk"}) {
            EXPECT_EQ(list[0].Object.toInt(), busy) << c.id;
        }
    }
}

TEST_F(KovaTopicsTest, DeletingATopicTakesItsItemsAndEveryUsersFavourites)
{
    const int gone = NewTopic("Megszűnik");
    const int kept = NewTopic("Marad");
    // Both topics get the same rows, two contributions and a favourite for each of two users. A
    // delete that took too much or too little would show in the counts.
    for (const int topic : {gone, kept}) {
        topics_.AddTopicItem(topic, "egy", QString());
        topics_.AddTopicItem(topic, "kettő", QString());
        topics_.AddFavorite(1, topic);
        topics_.AddFavorite(2, topic);
    }

    dm_.StartTransaction();
    // Inside a transaction of the caller the delete must not commit by itself. After the rollback
    // both topics and all 2 * 2 = 4 contributions are back.
    topics_.DeleteTopic(gone);
    dm_.Rollback();
    EXPECT_EQ(AllTopics(), (std::vector<int>{gone, kept})) << "rolled back with the caller";
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.TPITEMS")), 4);

    topics_.DeleteTopic(gone);
    EXPECT_EQ(AllTopics(), std::vector<int>{kept});
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT DISTINCT TopicID FROM kova.TPITEMS")), std::vector<int>{kept});
    // The kept topic stands here twice, once for user 1 and once for user 2. Nothing may still
    // point to the deleted one.
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT TopicID FROM kova.FAVOR")), (std::vector<int>{kept, kept}));
    TStringObjects favourites;
    topics_.FillFavorites(favourites);
    EXPECT_EQ(TopicTexts(favourites), QStringList{"Marad"});
}

TEST_F(KovaTopicsTest, TheTopicViews)
{
    TKovaProjects projects(dm_);
    const int first = projects.InsertProject("Egy", 1, QString(), QString());
    const int second = projects.InsertProject("Kettő", 1, QString(), QString());
    projects.InsertProject("Téma nélkül", 1, QString(), QString());
    const int ofProject = NewTopic("Projekté", first);
    const int ofArea = NewTopic("Területé", second, 5);
    const int ofReport = NewTopic("Eseményé", second, 5, 9);
    dm_.SetUserID(2);
    // Made by user 2 on a project number that was not inserted here. It must not turn up in any of
    // the views user 1 opens below.
    const int others = NewTopic("Másé", 77);
    dm_.SetUserID(1);

    struct Case {
        int kind;
        int id;
        std::vector<int> rows;
    };
    // Kind 0 gives projects and not topics, and the project without a topic is missing from it.
    // Kinds 1, 2 and 3 go by project, area and event. A topic is found by each link it has, so the
    // one on event 9 also comes up under its project and its area 5.
    for (const Case& c : {Case{0, -1, {first, second}}, Case{1, second, {ofArea, ofReport}},
                          Case{2, 5, {ofArea, ofReport}}, Case{3, 9, {ofReport}},
                          Case{7, 3, {ofProject, ofArea, ofReport}}, Case{-1, -1, {ofProject, ofArea, ofReport}}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(kovatest::SortedFirstColumn(topics_.OpenTopicView(c.kind, c.id)), c.rows);
    }
    EXPECT_EQ(kovatest::SortedFirstColumn(topics_.OpenUserTopics(2)), std::vector<int>{others});
}

TEST_F(KovaTopicsTest, AFavouriteOnceAUserEvenInsideATransaction)
{
    const int topic = NewTopic("Kedvenc");
    const int other = NewTopic("Másik");

    dm_.StartTransaction();
    const int favourite = topics_.AddFavorite(1, topic);
    try {
        // The row of the first call is not committed yet, but the check has to see it, as it runs
        // in the same transaction.
        topics_.AddFavorite(1, topic);
        ADD_FAILURE() << "the same favourite was stored twice";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Ezt a témát már felvette a kedvencek közé");
    }
    // Only the pair of user and topic has to be unique: another user may take the same topic, and
    // the same user another one.
    topics_.AddFavorite(2, topic);
    topics_.AddFavorite(1, other);
    dm_.Commit();
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.FAVOR")), 3)
        << "the refusal left the caller's transaction going";

    TStringObjects favourites{{"régi", 0}};
    topics_.FillFavorites(favourites);
    ASSERT_EQ(TopicTexts(favourites), (QStringList{"Kedvenc", "Másik"})) << "the current user's only";
    const auto mine = std::find_if(favourites.begin(), favourites.end(),
                                   [](const TStringObject& item) { return item.Text == "Kedvenc"; });
    // Each entry carries the ID of the favourite beside that of the topic, because a favourite is
    // removed by its own ID and not by the topic's.
    EXPECT_EQ(mine->Object.value<TFavorite>().FavoriteID, favourite);
    EXPECT_EQ(mine->Object.value<TFavorite>().TopicID, topic);

    topics_.DeleteFavorite(favourite);
    topics_.FillFavorites(favourites);
    EXPECT_EQ(TopicTexts(favourites), QStringList{"Másik"});
    // The check regards the rows there are now, so a removed favourite may be taken again.
    EXPECT_NE(topics_.AddFavorite(1, topic), favourite) << "taken again after its removal, with a new ID";
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.FAVOR WHERE UserID = 1")), 2);
}

TEST_F(KovaTest, TheDemoSeedHasATopicWithAContribution)
{
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED) + QStringLiteral("/kova/kova.seed"));
    TKovaTopics topics(dm_);
    const std::vector<int> ids = Column(dm_, QStringLiteral("SELECT ID FROM kova.TOPICS"));
    // Has to stop the test on a wrong count, since the first ID is used right below.
    ASSERT_EQ(ids.size(), 1u);
    KovaQueryPtr items = topics.OpenTopicItems(ids[0]);
    items->Open();
    ASSERT_EQ(items->RecordCount(), 1);
    // The seed has to keep the rule that AddTopicItem keeps for new contributions: the topic's
    // last change is the time of its item.
    EXPECT_EQ(topics.GetTopic(ids[0]).LastMod, items->DateTime("Created"));
    items->Close();
}
