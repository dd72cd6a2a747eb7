// The search by keywords: the expression of words read once and held per
// event, the events found in the store with their names, and the keyword
// window's lists.
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "tests/tools/kova/kit/KovaCachesFixture.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/KovaKeywordSearch.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaViews.h"

#include <algorithm>

using namespace kova::common;
using namespace kova::data;
using namespace kovatest;

namespace {

// Checks the keyword search from the bare expression up to the rows of a real store. The first
// test evaluates expressions on plain word lists. The others run on a fixture that fills a store
// with users, a project and events, then compare the IDs a search returns with the IDs handed out
// while filling. Words are stored through one helper that folds case and accents, so an expression
// and a stored keyword meet in the same form.
QStringList KovaKeywordListOf(const char16_t* text)
{
    return QString::fromUtf16(text).split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

TEST(KovaKeywordExpression, WordsAndOperatorsHoldOnAnEventsKeywords)
{
    struct Case {
        const char16_t* expression;
        // Written as the store holds them, in lower case without accents and parted by blanks; the
        // expressions keep their accents to show that these are folded before comparing.
        const char16_t* keywords;
        bool wholeWord;
        bool holds;
    };
    // Words side by side are joined as by "és". So "(alma vagy körte) szilva" fails on "alma
    // korte": the group holds, but nothing there begins with "szilva".
    const Case cases[] = {
        {u"alma körte", u"alma korte", false, true},
        {u"alma körte", u"alma", false, false},
        {u"alma és körte", u"almafa korte", false, true},
        {u"alma ÉS körte", u"korte", false, false},
        {u"alma vagy körte", u"korte", false, true},
        {u"alma vagy körte", u"szilva", false, false},
        {u"(alma vagy körte) szilva", u"korte szilva", false, true},
        {u"(alma vagy körte) szilva", u"alma korte", false, false},
        {u"(alma vagy körte)szilva", u"alma szilva", false, true},
        // "és" binds closer than "vagy".
        {u"alma vagy körte szilva", u"alma", false, true},
        {u"alma vagy körte szilva", u"korte", false, false},
        {u"alma vagy (körte vagy (szilva és dió))", u"dio szilva", false, true},
        // A word inside a longer word is a word of its own.
        {u"al alma", u"alma", false, true},
        {u"al alma", u"alfa", false, false},
        {u"es alma", u"alma", false, true},
        {u"alm", u"alma", false, true},
        {u"alm", u"alma", true, false},
        {u"alma", u"alma", true, true},
        {u"ALMÁS  Körte", u"almaspite korte", false, true},
        // An operator with nothing to join is passed over.
        {u"alma vagy", u"alma", false, true},
        {u"vagy alma és", u"alma", false, true},
        {u"alma és vagy körte", u"korte", false, true},
        // Parentheses that do not pair hold for nothing.
        {u"(alma", u"alma", false, false},
        {u"alma)", u"alma", false, false},
        {u"alma ()", u"alma", false, false},
    };
    for (const Case& c : cases) {
        const QString expression = QString::fromUtf16(c.expression);
        // EXPECT_EQ lets the loop go on after a failure, so the trace has to tell which pair
        // failed.
        SCOPED_TRACE(expression.toStdString() + " / " + QString::fromUtf16(c.keywords).toStdString());
        EXPECT_EQ(TKeywordExpression(expression).Holds(KovaKeywordListOf(c.keywords), c.wholeWord), c.holds);
    }

    // "Alma" and "alma" fold to one word, and the operators are left out. The expected list keeps
    // the order of first appearance.
    EXPECT_EQ(TKeywordExpression(QStringLiteral("Alma és (alma vagy Körte) vagy  ő")).Words(),
              (QStringList{QStringLiteral("alma"), QStringLiteral("korte"), QStringLiteral("o")}))
        << "each word once, in lower case without accents";
    // Parentheses that do not pair leave no words at all, in keeping with such an expression
    // holding for nothing.
    EXPECT_EQ(TKeywordExpression(QStringLiteral("(alma")).Words(), QStringList());
}

namespace {

// The users 0 to 2 and, unless the store is for a seed, project 1.
class KovaKeywordSearchTest : public KovaCachesTest {
protected:
    // Passing false leaves out project 1 but not the users. SetUp takes no arguments, so the
    // choice is kept in a member until it runs.
    explicit KovaKeywordSearchTest(bool withProject = true)
        : KovaCachesTest({QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("UGYFEL.BDT"),
                          QStringLiteral("PPNODE.BDT")}),
          withProject_(withProject)
    {
    }

    void SetUp() override
    {
        // The base goes first, since the lines below already use its installation and its store.
        KovaCachesTest::SetUp();
        // A member rather than a local, so that the views stay alive during the whole test body.
        views_ = std::make_unique<TKovaViews>(KovaViewSources{installation_.RootDir(), installation_.CompanyDir(),
                                                              installation_.ProgramDir(), QStringLiteral("07")});
        // The tests expect users 1 and 2 by these names, as the owner and the responsible of each
        // event found.
        AddUser(0, "Rendszergazda");
        AddUser(1, "Kovács Anna");
        AddUser(2, "Szabó Béla");
        if (!withProject_)
            return;
        KovaQueryPtr project = dm_.GetQuery(
            QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) VALUES (1, ?, 1, ?, 0)"));
        // Parameters are counted from 1, while the columns of a result are read from 0, as in
        // find->Int(0) below.
        project->BindText(1, QStringLiteral("Gyümölcsös"));
        project->BindDateTime(2, QDateTime::currentDateTime());
        project->Exec();
    }

    void TearDown() override
    {
        // Released before the base takes down what the views were built on.
        views_.reset();
        KovaCachesTest::TearDown();
    }

    void AddUser(int32_t id, const char* name)
    {
        // The qualification is needed: inside the class a bare AddUser would find this member, not
        // the function of the kit.
        kovatest::AddUser(installation_, id, QString::fromUtf8(name), QString::fromUtf8(name));
    }

    // The word's ID, stored once in lower case without accents.
    int Word(const QString& written)
    {
        // "Érték" and "érték" both become "ertek", so either spelling leads to the same row and
        // the same ID.
        const QString keyword = TPrfStdFields::StripAccents(written.toLower());
        KovaQueryPtr find = dm_.GetQuery(QStringLiteral("SELECT ID FROM kova.WORDS WHERE Keyword = ?"));
        find->BindText(1, keyword);
        find->Open();
        // -1 stands for no row, which relies on stored IDs not being negative.
        const int found = find->Eof() ? -1 : find->Int(0);
        find->Close();
        if (found >= 0)
            return found;
        // OWord keeps the spelling that came first; a later call with another spelling returns
        // above and leaves the row as it is.
        KovaQueryPtr insert =
            dm_.GetQuery(QStringLiteral("INSERT INTO kova.WORDS (ID, Keyword, OWord) VALUES (?, ?, ?)"));
        insert->BindText(2, keyword);
        insert->BindText(3, written);
        // Parameter 1, the ID, is not bound above; its position is passed here, and the new ID
        // comes back as the result.
        return dm_.ExecInsertNewID(*insert, KovaTable::WORDS, 1);
    }

    // An event of owner 1, responsible 2, with these keywords.
    int AddEvent(const QString& subject, const QStringList& keywords, int status = 0)
    {
        // The row is inserted with the kit's own values first; the update then sets the three
        // columns these tests depend on.
        const int event = InsertReport(dm_, subject);
        KovaQueryPtr update =
            dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET Status = ?, AssignID = 2, Created = ? WHERE ID = ?"));
        update->BindInt(1, status);
        // A fixed time, so that a test can compare both the value and its text, "2026.03.09
        // 14:05".
        update->BindDateTime(2, QDateTime(QDate(2026, 3, 9), QTime(14, 5)));
        update->BindInt(3, event);
        update->Exec();
        // One row joins each keyword to the event, so an event with two matching keywords is
        // reached twice by a plain join.
        for (const QString& keyword : keywords)
            dm_.ExecWithTwoIDs(QStringLiteral("INSERT INTO kova.KEYREL (WordID, RepID) VALUES (?, ?)"), Word(keyword),
                               event);
        return event;
    }

    // Sorting makes the comparison independent of the order of the results. Duplicates are kept on
    // purpose: an event returned twice makes the list differ from the expected one. Expected lists
    // must therefore be in ascending order, which here is the order in which the events were
    // added.
    static std::vector<int> Ids(const std::vector<TResultData>& results)
    {
        std::vector<int> ids;
        for (const TResultData& result : results)
            ids.push_back(result.ReportID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::unique_ptr<TKovaViews> views_;
    bool withProject_;
};

// Starts without project 1, because the test loads a seed with rows of its own into the store.
class KovaDemoKeywordsTest : public KovaKeywordSearchTest {
protected:
    KovaDemoKeywordsTest() : KovaKeywordSearchTest(false) {}
};

}  // namespace

TEST_F(KovaKeywordSearchTest, TheExpressionHoldsForTheEventsFoundByTheirKeywords)
{
    const int appleAndPear =
        AddEvent(QStringLiteral("Alma és körte"), {QStringLiteral("alma"), QStringLiteral("körte")});
    const int apple = AddEvent(QStringLiteral("Csak alma"), {QStringLiteral("Alma")});
    const int pearAndPlum =
        AddEvent(QStringLiteral("Körte, szilva"), {QStringLiteral("körte"), QStringLiteral("szilva")});
    const int appleAndPlum =
        AddEvent(QStringLiteral("Alma, szilva"), {QStringLiteral("alma"), QStringLiteral("szilva")});
    // Stored as "almaz", which begins with "alma": found by a search for parts of words and left
    // out by one for whole words.
    const int almaz = AddEvent(QStringLiteral("Almáz"), {QStringLiteral("almáz")});
    // Status 2 makes this the one event that a search for active events must drop.
    const int closed =
        AddEvent(QStringLiteral("Lezárt alma, körte"), {QStringLiteral("alma"), QStringLiteral("körte")}, 2);
    // Its ID is not kept, because no case may find it: "alma" stands inside "balma" but not at its
    // beginning.
    AddEvent(QStringLiteral("Balma"), {QStringLiteral("balma")});

    struct Case {
        const char16_t* text;
        bool activeOnly;
        bool wholeWord;
        std::vector<int> found;
    };
    // For "alma" as a whole word the four events with exactly that keyword remain and "almaz"
    // goes. "Almáz" finds its own event alone, as a longer word does not match the shorter keyword
    // "alma". An unpaired parenthesis or a lone operator gives an empty list, not an exception.
    const Case cases[] = {
        {u"alma körte", false, false, {appleAndPear, closed}},
        {u"alma és körte", false, false, {appleAndPear, closed}},
        {u"alma vagy körte", false, false, {appleAndPear, apple, pearAndPlum, appleAndPlum, almaz, closed}},
        {u"(alma vagy körte) szilva", false, false, {pearAndPlum, appleAndPlum}},
        {u"al alma", false, false, {appleAndPear, apple, appleAndPlum, almaz, closed}},
        {u"alm", true, true, {}},
        {u"alma", false, true, {appleAndPear, apple, appleAndPlum, closed}},
        {u"Almáz", false, false, {almaz}},
        {u"alma körte", true, false, {appleAndPear}},
        {u"(alma körte", false, false, {}},
        {u"vagy", false, false, {}},
    };
    // One object serves all the cases, so nothing of one search may carry over into the next.
    TKovaKeywordSearch search(dm_, *caches_);
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + (c.activeOnly ? " active" : "") + (c.wholeWord ? " whole" : ""));
        EXPECT_EQ(Ids(search.KeywordSearch(text, c.activeOnly, c.wholeWord)), c.found);
    }
}

TEST_F(KovaKeywordSearchTest, AFoundEventCarriesItsProjectNamesAndTimeOnce)
{
    // Both keywords begin with "alma", so the event matches twice and has to be merged into one
    // hit.
    const int event = AddEvent(QStringLiteral("Metszés"), {QStringLiteral("alma"), QStringLiteral("almafa")});
    const std::vector<TResultData> results =
        TKovaKeywordSearch(dm_, *caches_).KeywordSearch(QStringLiteral("alma"), false, false);
    // ASSERT, not EXPECT, since the next line reads the first element.
    ASSERT_EQ(results.size(), 1u) << "two keywords of one event, one hit";
    const TResultData& hit = results[0];
    EXPECT_EQ(hit.ReportID, event);
    EXPECT_EQ(hit.ProjectID, 1);
    EXPECT_EQ(hit.ProjectName, QStringLiteral("Gyümölcsös"));
    EXPECT_EQ(hit.Subject, QStringLiteral("Metszés"));
    EXPECT_EQ(hit.OwnerID, 1);
    EXPECT_EQ(hit.OwnerName, QStringLiteral("Kovács Anna"));
    EXPECT_EQ(hit.AssignID, 2);
    EXPECT_EQ(hit.AssignName, QStringLiteral("Szabó Béla"));
    EXPECT_EQ(hit.Created, QDateTime(QDate(2026, 3, 9), QTime(14, 5)));
    EXPECT_EQ(hit.CreatedText, QStringLiteral("2026.03.09 14:05"));
    EXPECT_EQ(hit.Status, 0);
}

TEST_F(KovaKeywordSearchTest, ATextOfBlanksIsRefused)
{
    // A null string and one of blanks alone are both refused, unlike "vagy", which is searched and
    // finds nothing.
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        try {
            TKovaKeywordSearch(dm_, *caches_).KeywordSearch(text, false, false);
            // Reached when no exception came; without it the test would pass silently.
            ADD_FAILURE() << "searched for '" << text.toStdString() << "'";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Événytelen szöveg"));
        }
    }
}

TEST_F(KovaKeywordSearchTest, TheKeywordWindowListsTheWordsOfALetterAndTheEventsOfAWord)
{
    const int first = AddEvent(QStringLiteral("Első"), {QStringLiteral("Eper"), QStringLiteral("Érték")});
    // "érték" reuses the word of the first event, so the letter "e" lists two words, not three,
    // and "dió" stays out.
    const int second = AddEvent(QStringLiteral("Második"), {QStringLiteral("érték"), QStringLiteral("dió")}, 2);
    TKovaKeywordSearch search(dm_, *caches_);

    TStringObjects words = search.FillKeywordList(QStringLiteral("e"));
    // Plain comparison goes by character code, so "Eper" comes before "Érték", whose first letter
    // has the higher code.
    std::sort(words.begin(), words.end(),
              [](const TStringObject& a, const TStringObject& b) { return a.Text < b.Text; });
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].Text, QStringLiteral("Eper"));
    EXPECT_EQ(words[1].Text, QStringLiteral("Érték")) << "as it was first written";
    EXPECT_EQ(words[1].Object.toInt(), Word(QStringLiteral("érték")));

    const std::vector<TResultData> events = search.FillKeywordReports(words[1].Object.toInt());
    // The second event has status 2 and is still listed: this list does not filter by status.
    EXPECT_EQ(Ids(events), (std::vector<int>{first, second}));
    for (const TResultData& event : events)
        EXPECT_EQ(event.AssignName, QStringLiteral("Szabó Béla"));
    EXPECT_TRUE(search.FillKeywordReports(-1).empty());
}

TEST_F(KovaKeywordSearchTest, AnEventOfAnAreaTheUserDoesNotSeeIsNeverFound)
{
    // Stored before the events so that its ID is at hand for the window's list; AddEvent then
    // finds the same row.
    const int apple = Word(QStringLiteral("alma"));
    // Area 1 without a rights row of the user, area 2 hidden from them by
    // their row, area 3 granted by it.
    const int open = AddEvent(QStringLiteral("Nyitott"), {QStringLiteral("alma")});
    const int hidden = AddEvent(QStringLiteral("Rejtett"), {QStringLiteral("alma")});
    const int granted = AddEvent(QStringLiteral("Megengedett"), {QStringLiteral("alma")});
    dm_.ExecWithTwoIDs(QStringLiteral("UPDATE kova.REPORTS SET AreaID = ? WHERE ID = ?"), 2, hidden);
    dm_.ExecWithTwoIDs(QStringLiteral("UPDATE kova.REPORTS SET AreaID = ? WHERE ID = ?"), 3, granted);
    // In PrvIndex, 1 hides area 2 from the user and 0 leaves area 3 visible.
    for (const auto& [area, privacy] : {std::pair{2, 1}, std::pair{3, 0}}) {
        KovaQueryPtr right = dm_.GetQuery(
            QStringLiteral("INSERT INTO kova.RTAREA (UserID, AreaID, Rights, PrvIndex) VALUES (?, ?, 0, ?)"));
        right->BindInt(1, dm_.CurrentUserID);
        right->BindInt(2, area);
        right->BindInt(3, privacy);
        right->Exec();
    }

    TKovaKeywordSearch search(dm_, *caches_);
    // The setting decides for the area without a row alone: the open event comes and goes with it,
    // while the granted one is seen and the hidden one unseen both times. It changes under a
    // living search object, so it must be read at each search.
    for (const bool visibleWithoutRow : {true, false}) {
        SCOPED_TRACE(visibleWithoutRow ? "areas without a row visible" : "areas without a row hidden");
        dm_.Settings.Lathatosag = visibleWithoutRow;
        const std::vector<int> seen = visibleWithoutRow ? std::vector<int>{open, granted} : std::vector<int>{granted};
        EXPECT_EQ(Ids(search.KeywordSearch(QStringLiteral("alma"), false, false)), seen);
        EXPECT_EQ(Ids(search.FillKeywordReports(apple)), seen);
    }
}

TEST_F(KovaDemoKeywordsTest, TheDemosKeywordsAreStoredAsTheSearchReadsThemAndFindItsEvents)
{
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED "/kova/kova.seed"));
    KovaQueryPtr words = dm_.GetQuery(QStringLiteral("SELECT Keyword, OWord FROM kova.WORDS"));
    words->Open();
    // An empty table would let the loop below pass without comparing anything.
    ASSERT_FALSE(words->Eof());
    // A keyword stored in any other form could not be matched by the words of an expression.
    for (; !words->Eof(); words->Next())
        EXPECT_EQ(words->Text(0), TKeywordExpression::Normalised(words->Text(1)));
    words->Close();

    TKovaKeywordSearch search(dm_, *caches_);
    EXPECT_EQ(Ids(search.KeywordSearch(QStringLiteral("nyomtatás és lista"), false, false)), std::vector<int>{1});
    EXPECT_EQ(Ids(search.KeywordSearch(QStringLiteral("partner"), false, false)), (std::vector<int>{3, 4, 5}));
    // Event 3 drops out here, so the demo holds it as no longer active.
    EXPECT_EQ(Ids(search.KeywordSearch(QStringLiteral("partner"), true, false)), (std::vector<int>{4, 5}));
    EXPECT_EQ(Ids(search.KeywordSearch(QStringLiteral("(lista vagy oktatás) partner"), false, false)),
              std::vector<int>{4});
}
