// The document search as a reader runs it in the main window: the dialog
// filled and confirmed, the result list read back. The demo's search topics
// (family S) answer the cases.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/search/TfrmFind.h"
#include "tools/kbas/search/TfrmKeys.h"

#include "base/records/TTopFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kbas;

namespace {

// Takes exactly eight bytes, the length of every topic id used here, so a shorter literal must not
// be passed: the constructor would read past its end.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

using TIds = QSet<QByteArray>;
// Builds the expected side of a comparison with Found. As a set it ignores the order of the rows
// and any repeats.
TIds Ids(std::initializer_list<const char*> ids)
{
    TIds set;
    for (const char* id : ids)
        set.insert(Id(id));
    return set;
}

// GoogleTest makes a new fixture object for each test, so every case starts from its own
// installation, its own two users and freshly seeded topics.
class DocumentSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before any window is built, because Qt widgets need an application object.
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        // Every right bit but rtPrivate. DEMO below gets all 32 bits, so the two users differ in
        // rights by that one bit, and a difference in what they find can be put down to it.
        TUserRecord user = MakeUser(QString(), QStringLiteral("Kovács"), QStringLiteral("titok"), QStringLiteral("k@x.hu"),
                                    0xFFFFFFFFu & ~uint32_t(rtPrivate));
        ASSERT_TRUE(InsertNewUser(*files.Users, user));
        TUserRecord demo = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"), QStringLiteral("d@x.hu"),
                                    0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, demo));
        // Lets go of the user and topic files before seeding, which is given directories instead
        // of these open objects.
        files.Users.reset();
        files.Topics.reset();
        QString error;
        ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas_.HelpDir(), kbas_.ProgramDir(), error),
                  0)
            << error.toStdString();
    }

    // Returns a main window with the named user logged in. The answer to the login is armed before
    // the window is constructed, since a modal dialog holds up its caller until somebody closes
    // it.
    std::unique_ptr<TfrmMain> LogIn(const QString& name, const QString& password)
    {
        WhenModal<TfrmKbasLogin>([name, password](TfrmKbasLogin* login) {
            login->edtUser->setText(name);
            login->edtPassword->setText(password);
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        window->WaitForPaths();
        return window;
    }

    // Fills the dialog (the word and place, then whatever more), confirms it.
    static void Search(TfrmMain& window, const QString& word, int place,
                       const std::function<void(TfrmFind*)>& more = {})
    {
        // Armed before FindItems, which opens the dialog. The captures are references, so the
        // dialog has to be answered before this function returns. Only the word and the place are
        // set on every search. Other options stay as the dialog shows them, so a case that needs
        // one off clears it in its own callback.
        WhenModal<TfrmFind>([&](TfrmFind* find) {
            find->cmbWord->setCurrentText(word);
            find->cbIn->setCurrentIndex(place);
            if (more)
                more(find);
            // Confirms last, after the callback has set its options.
            find->Button1->click();
        });
        window.FindItems();
        window.WaitForPaths();
    }
    // Reads the topic id kept under UserRole in column 0 of each row. Order and repeats survive,
    // so the cases that count rows use this and not Found.
    static QList<QByteArray> Rows(TfrmMain& window)
    {
        QList<QByteArray> rows;
        for (int i = 0; i < window.lvResult->topLevelItemCount(); ++i)
            rows << window.lvResult->topLevelItem(i)->data(0, Qt::UserRole).toByteArray();
        return rows;
    }
    static TIds Found(TfrmMain& window)
    {
        // The list is held in a variable because both iterators must come from the same object;
        // two calls to Rows would give iterators into two different lists.
        const QList<QByteArray> rows = Rows(window);
        return TIds(rows.begin(), rows.end());
    }

    // Records the message boxes raised during a test. Declared before the installation, so it is
    // destroyed after it.
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST_F(DocumentSearch, TheTextSearchsExpressions)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    // In the seeded texts alma is in topics 1, 2 and 4, körte in 1, 3 and 4, kosárban in 1, 2 and
    // 3. "and" binds tighter than "or": körte and kosárban gives 1 and 3, and joining alma makes 1
    // to 4. With the brackets, 1 to 4 is cut by kosárban to 1, 2 and 3. "not" binds tighter still,
    // leaving just 3. Topic 4 has both words but fails "near", and "android" shows that an
    // operator's letters inside a word do not split it.
    const struct {
        const char* word;
        TIds found;
    } cases[] = {
        {"alma and körte", Ids({"S0000001", "S0000004"})},
        {"alma or körte", Ids({"S0000001", "S0000002", "S0000003", "S0000004"})},
        {"alma xor körte", Ids({"S0000002", "S0000003"})},
        {"alma and not körte", Ids({"S0000002"})},
        {"alma near körte", Ids({"S0000001"})},
        {"alma or körte and kosárban", Ids({"S0000001", "S0000002", "S0000003", "S0000004"})},
        {"(alma or körte) and kosárban", Ids({"S0000001", "S0000002", "S0000003"})},
        {"not alma and kosárban", Ids({"S0000003"})},
        {"ALMA AND KÖRTE", Ids({"S0000001", "S0000004"})},
        {"kettős könyvvitel", Ids({"S0000005"})},
        {"könyvvitel kettős", {}},  // a phrase, in its order
        {"android", Ids({"S0000006"})},
        {"joggal látható", {}},  // only the private topic says it
    };
    for (const auto& c : cases) {
        Search(*window, QString::fromUtf8(c.word), spText);
        EXPECT_EQ(Found(*window), c.found) << c.word;
        // The tab at index 3 carries the row count, 0 included. It is compared with the raw number
        // of rows, not with the set, so a repeated row would show up here.
        EXPECT_EQ(window->pcLists->tabText(3),
                  QStringLiteral("&Eredemény lista: %1").arg(window->lvResult->topLevelItemCount()))
            << c.word;
    }
    // An expression that finds nothing is not a fault: two of the cases have no hits, and still no
    // box appears.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DocumentSearch, ThePlacesAndTheEmptyWord)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    Search(*window, QStringLiteral("alma"), spKeywords);
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000002", "S0000004"})) << "the whole keyword, upper-cased";
    Search(*window, QStringLiteral("alm"), spKeywords);
    EXPECT_TRUE(Found(*window).isEmpty()) << "a keyword matches whole";
    Search(*window, QStringLiteral("körte"), spCaptions);
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000003"}));
    // The text and the keywords each give the same three topics, so without merging there would be
    // six rows. Found would hide that, hence the count on Rows.
    Search(*window, QStringLiteral("alma"), spTextAndKeywords);
    EXPECT_EQ(Rows(*window).size(), 3) << "found by the text and a keyword, listed once";
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000002", "S0000004"}));

    // The empty word: every visible topic with text; one row per keyword;
    // every visible caption.
    Search(*window, QString(), spKeywords);
    // Rows again, because here repeats are wanted: a topic with two keywords takes two rows,
    // unlike in the combined search above.
    const QList<QByteArray> perKeyword = Rows(*window);
    EXPECT_EQ(perKeyword.count(Id("S0000001")), 2) << "two keywords, two rows";
    EXPECT_FALSE(perKeyword.contains(Id("S0000007"))) << "private";
    Search(*window, QString(), spCaptions);
    const TIds captions = Found(*window);
    EXPECT_TRUE(captions.contains(Id("A0000008"))) << "an alias without text has its caption";
    EXPECT_FALSE(captions.contains(Id("S0000007")));
    Search(*window, QString(), spText);
    const TIds texts = Found(*window);
    EXPECT_FALSE(texts.contains(Id("A0000008"))) << "no text";
    EXPECT_TRUE(texts.contains(Id("S0000005")));
    EXPECT_FALSE(texts.contains(Id("B0000005"))) << "private";
}

TEST_F(DocumentSearch, PrivateTopicsAreFoundOnlyWithTheRight)
{
    const std::unique_ptr<TfrmMain> demo = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    // The same words and places are run for both users. The hits for DEMO prove that the private
    // topic matches, so its absence for the other user comes from the missing right and not from a
    // poor search word.
    for (int place : {spKeywords, spText, spTextAndKeywords, spCaptions}) {
        Search(*demo, place == spCaptions ? QStringLiteral("privát alma") : QStringLiteral("alma"), place);
        EXPECT_TRUE(Found(*demo).contains(Id("S0000007"))) << place;
    }
    demo->close();
    const std::unique_ptr<TfrmMain> kovacs = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    for (int place : {spKeywords, spText, spTextAndKeywords, spCaptions}) {
        Search(*kovacs, place == spCaptions ? QStringLiteral("privát alma") : QStringLiteral("alma"), place);
        EXPECT_FALSE(Found(*kovacs).contains(Id("S0000007"))) << place;
    }
}

TEST_F(DocumentSearch, TheDatesFromExcludeAndToIncludeTheDay)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    TTopicHead head{};
    ASSERT_TRUE(ReadTopicHead(*window->Files().Topics, Id("S0000001"), head));
    // The date is stored in four parts: century, year within it, month, day. For example 20 and 24
    // give 20 * 100 + 24 = 2024. Reading it from the record keeps the cases valid whatever day the
    // seeding stored.
    const QDate day(head.Changed[0] * 100 + head.Changed[1], head.Changed[2], head.Changed[3]);
    // With D as the day of change, "from" asks for a change later than the given date and "to" for
    // one no later than it. From D therefore misses the topic and from D-1 finds it, while to D
    // finds it and to D-1 misses it.
    const struct {
        const char* id;
        bool from;
        QDate date;
        bool found;
    } cases[] = {
        {"from the day", true, day, false},
        {"from the day before", true, day.addDays(-1), true},
        {"to the day", false, day, true},
        {"to the day before", false, day.addDays(-1), false},
    };
    for (const auto& c : cases) {
        Search(*window, QStringLiteral("körte"), spCaptions, [&c](TfrmFind* find) {
            // Both boxes are set on every pass, so exactly one limit is in force and nothing
            // carries over from the case before.
            find->cbDatefrom->setChecked(c.from);
            find->cbDateTo->setChecked(!c.from);
            (c.from ? find->dpFrom : find->dpTo)->setDate(c.date);
        });
        EXPECT_EQ(Found(*window).contains(Id("S0000001")), c.found) << c.id;
    }
}

TEST_F(DocumentSearch, AddingAndNarrowingTheResults)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    // Selects a topic first, because the add option works only while the tree has a selection.
    window->JumpTo(Id("S0000000"));
    Search(*window, QStringLiteral("alma"), spText);
    Search(*window, QStringLiteral("körte"), spText, [](TfrmFind* find) { find->cbAdd->setChecked(true); });
    // Three hits for alma and three for körte share topics 1 and 4, which leaves four rows.
    EXPECT_EQ(Rows(*window).size(), 4) << "a topic already listed is not added twice";
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000002", "S0000003", "S0000004"}));
    // The history joins an added search with "+" and, further down, a narrowing one with "-".
    EXPECT_EQ(window->ResultHistory(), QStringLiteral("alma+körte"));
    EXPECT_EQ(window->HighlightTerms(), (QStringList{"alma", QStringLiteral("körte")}));

    // Ticking the second option clears the first, so this search narrows: topics 1 to 4 cut by
    // kosárban leave 1, 2 and 3.
    Search(*window, QStringLiteral("kosárban"), spText, [](TfrmFind* find) {
        find->cbAdd->setChecked(true);
        find->cbinResult->setChecked(true);
        EXPECT_FALSE(find->cbAdd->isChecked()) << "the two options exclude each other";
    });
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000002", "S0000003"}));
    EXPECT_EQ(window->ResultHistory(), QStringLiteral("alma+körte-kosárban"));

    // Without a selection the add option counts as off: the list is new.
    window->tvTopics->setCurrentIndex(QModelIndex());
    // Had the add option worked, the three earlier rows would still be there beside the new one.
    Search(*window, QStringLiteral("android"), spText, [](TfrmFind* find) {
        find->cbinResult->setChecked(false);
        find->cbAdd->setChecked(true);
    });
    EXPECT_EQ(Found(*window), Ids({"S0000006"}));
}

TEST_F(DocumentSearch, ASyntaxFaultIsSaidAndKeepsTheRowsFoundBefore)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    window->JumpTo(Id("S0000000"));
    Search(*window, QStringLiteral("kosárban"), spText);
    ASSERT_EQ(Rows(*window).size(), 3);
    // The closing bracket has no partner. The message quotes the expression in lower case, and
    // since the search was to add to the list, the three earlier rows stay.
    Search(*window, QStringLiteral("Alma)"), spText, [](TfrmFind* find) { find->cbAdd->setChecked(true); });
    // An assertion that stops the test, because LastBox below needs a box to exist.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Invalid formula syntax+: alma)"));
    EXPECT_EQ(Rows(*window).size(), 3);
    EXPECT_EQ(window->pcLists->tabText(3), QStringLiteral("&Eredemény lista: 3"));
    // A bracketed "near" as an operand of another "near" is refused too. The boxes add up over the
    // test, so two means one more.
    Search(*window, QStringLiteral("(alma near körte) near szilva"), spText);
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
}

TEST_F(DocumentSearch, TheCurrentTopicsSubtree)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    const auto within = [](TfrmFind* find) { find->cbOnlySub->setChecked(true); };
    // The alma topics lie under S0000000, so the same search from this branch finds nothing.
    window->JumpTo(Id("B0000000"));
    Search(*window, QStringLiteral("alma"), spText, within);
    EXPECT_TRUE(Found(*window).isEmpty());
    window->JumpTo(Id("S0000000"));
    Search(*window, QStringLiteral("alma"), spText, within);
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000002", "S0000004"}));
    window->tvTopics->setCurrentIndex(QModelIndex());
    Search(*window, QStringLiteral("alma"), spText, within);
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000002", "S0000004"})) << "no selection: the option counts off";
}

TEST_F(DocumentSearch, AFoundTopicShowsItsTermsBoldAndBlue)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    Search(*window, QStringLiteral("kettős könyvvitel or rögzít"), spText);
    // Stops the test unless the one row is there, since the next line takes row 0.
    ASSERT_EQ(Found(*window), Ids({"S0000005"}));
    window->lvResult->setCurrentItem(window->lvResult->topLevelItem(0));
    window->btnView->click();
    ASSERT_EQ(window->SelectedId(), Id("S0000005"));
    QTextDocument* document = window->reText->document();
    // Gives the format of the first character of the text. QTextCursor reports the format of the
    // character before its position, so the cursor is put one past the start; at the start itself
    // it would describe the preceding character.
    const auto formatAt = [document](const QString& text) {
        QTextCursor at = document->find(text);
        EXPECT_FALSE(at.isNull()) << text.toStdString();
        QTextCursor inside(document);
        inside.setPosition(at.selectionStart() + 1);
        return inside.charFormat();
    };
    for (const QString& term : {QStringLiteral("kettős könyvvitel"), QStringLiteral("rögzít")}) {
        const QTextCharFormat format = formatAt(term);
        EXPECT_EQ(format.fontWeight(), QFont::Bold) << term.toStdString();
        EXPECT_EQ(format.foreground().color(), QColor(Qt::blue)) << term.toStdString();
    }
    // A word that was not searched for keeps its colour, so the marking is not simply spread over
    // the whole text.
    EXPECT_NE(formatAt(QStringLiteral("számlán")).foreground().color(), QColor(Qt::blue));
    // The view also puts the caret at the start of the first term.
    EXPECT_EQ(window->reText->textCursor().position(), document->find(QStringLiteral("kettős")).selectionStart());
    // The record keeps its text as stored.
    TTopicText stored;
    // The marking belongs to the view alone: the stored text must have gained neither the colour
    // nor the RTF bold switch.
    ASSERT_TRUE(ReadTopicText(*window->Files().Topics, Id("S0000005"), stored));
    EXPECT_FALSE(stored.Text.contains("blue")) << stored.Text.constData();
    EXPECT_FALSE(stored.Text.contains("\\b ")) << stored.Text.constData();
}

TEST_F(DocumentSearch, TheKeywordListPutsItsChoiceIntoTheWord)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    QStringList offered;
    // Does not go through Search, because the dialog's own controls are checked and a second modal
    // dialog is opened from inside it.
    WhenModal<TfrmFind>([&offered](TfrmFind* find) {
        EXPECT_EQ(find->pcFind->currentIndex(), 0);
        EXPECT_EQ(find->cbFrom->itemText(0), QString());
        EXPECT_NE(find->cbFrom->findText(QStringLiteral("KOVÁCS")), -1);
        EXPECT_FALSE(find->dpFrom->isEnabled());
        // Clicked on and then off again, so that no date limit affects the search confirmed at the
        // end.
        find->cbDatefrom->click();
        EXPECT_TRUE(find->dpFrom->isEnabled());
        find->cbDatefrom->click();
        // Armed before the button is clicked, as that click returns only once the keyword dialog
        // has closed. The word can therefore be checked right after it.
        WhenModal<TfrmKeys>([&offered](TfrmKeys* keys) {
            for (int i = 0; i < keys->lvKeys->model()->rowCount(); ++i)
                offered << keys->lvKeys->model()->index(i, 0).data().toString();
            const int at = int(offered.indexOf(QStringLiteral("KÖRTE")));
            keys->lvKeys->setCurrentIndex(keys->lvKeys->model()->index(at, 0));
            keys->Button1->click();
        });
        find->btnlist->click();
        EXPECT_EQ(find->cmbWord->currentText(), QStringLiteral("KÖRTE"));
        find->Button1->click();
    });
    window->FindItems();
    window->WaitForPaths();
    EXPECT_EQ(offered.count(QStringLiteral("ALMA")), 1) << "each keyword once";
    // The order follows the alphabet and not the character codes, by which Á would come after B.
    EXPECT_LT(offered.indexOf(QStringLiteral("ÁFA")), offered.indexOf(QStringLiteral("BEÁLLÍTÁS")));
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000003", "S0000004"}));
}

TEST_F(DocumentSearch, TheOwnerFilter)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    Search(*window, QStringLiteral("körte"), spCaptions, [](TfrmFind* find) {
        find->cbFrom->setCurrentIndex(find->cbFrom->findText(QStringLiteral("KOVÁCS")));
    });
    EXPECT_TRUE(Found(*window).isEmpty()) << "the demo's topics are DEMO's";
    // Entry 0 is the empty one, which lifts the owner filter.
    Search(*window, QStringLiteral("körte"), spCaptions, [](TfrmFind* find) { find->cbFrom->setCurrentIndex(0); });
    EXPECT_EQ(Found(*window), Ids({"S0000001", "S0000003"}));
}

TEST_F(DocumentSearch, TheReadAndAttachmentFilters)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    // Returns a callback for Search. The choice is captured by value because the callback outlives
    // this call.
    const auto attached = [](int choice) {
        return [choice](TfrmFind* find) {
            find->cbAttach->setChecked(true);
            find->cmbAttach->setCurrentIndex(choice);
        };
    };
    // An empty word in the captions would list every visible topic, so the single row is the work
    // of the filter.
    Search(*window, QString(), spCaptions, attached(0));
    EXPECT_EQ(Found(*window), Ids({"S0000000"})) << "the demo's one attached file";
    Search(*window, QStringLiteral("példák"), spCaptions, attached(1));
    EXPECT_TRUE(Found(*window).isEmpty());

    const auto read = [](int choice) {
        return [choice](TfrmFind* find) {
            // Turns the attachment filter off, so that the read filter acts alone.
            find->cbAttach->setChecked(false);
            find->cbRead->setChecked(true);
            find->cmbRead->setCurrentIndex(choice);
        };
    };
    Search(*window, QString(), spCaptions, read(1));
    const TIds unread = Found(*window);
    Search(*window, QString(), spCaptions, read(0));
    const TIds seen = Found(*window);
    EXPECT_FALSE(unread.isEmpty()) << "the demo marks every third topic";
    EXPECT_FALSE(seen.isEmpty());
    // No topic may be both read and unread. The two checks above keep this from passing merely
    // because one side is empty.
    EXPECT_TRUE((unread & seen).isEmpty());
}

} // namespace
