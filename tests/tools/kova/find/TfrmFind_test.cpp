// "Keresés" and "Azonosító szerinti keresés" as the service object shows
// them: the search's refusal, its hits, focus, history and order, the row
// actions, the queued keyword link; the ID dialog's OK and history.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/find/TfrmFind.h"
#include "tools/kova/find/TfrmGoID.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace kova::common;
using kova::find::TfrmFind;
using kova::find::TfrmGoID;

// Drives the real search window, which the service object makes, over events and keywords stored
// by the helpers. Report views, the editor and the keyword window are replaced by functions that
// only record the call. A test must call Window() before the other window helpers, because they
// all go through window_.
class TfrmFindTest : public KovaSessionTest {
protected:
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        kova::data::TKovaProjects projects(dm());
        project_ = projects.InsertProject(QStringLiteral("Gyümölcsös"), 1, QString(), QString());
        area_ = projects.InsertArea(project_, QStringLiteral("Kert"), QString(), kova::data::NoDate(), -1, 1);
        com_->Windows.NewReportWindow = [this](QWidget*, int reportId) {
            opened_.push_back(reportId);
            return new QWidget;
        };
        com_->Windows.EditReport = [this](int reportId) { edited_.push_back(reportId); };
        com_->Windows.ShowKeywords = [this] { ++keywordWindows_; };
    }

    // Report views have no parent and are found by the property that marks them. The search window
    // may already be gone: window_ is null then and deleting it does nothing. Both are cleared
    // before the base fixture is taken down.
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->property("kovaReportID").isValid())
                delete window;
        delete window_;
        KovaSessionTest::TearDown();
    }

    int Word(const QString& keyword)
    {
        kova::data::KovaQueryPtr insert =
            dm().GetQuery(QStringLiteral("INSERT INTO kova.WORDS (ID, Keyword, OWord) VALUES (?, ?, ?)"), true);
        // Only parameters 2 and 3 are bound here; the first one, the ID, is left to
        // ExecInsertNewID, which also returns it.
        insert->BindText(2, keyword);
        insert->BindText(3, keyword);
        return dm().ExecInsertNewID(*insert, kova::data::KovaTable::WORDS, 1);
    }

    // An event created on the day, with these keywords (each a new word).
    int AddEvent(const QString& subject, const QStringList& keywords, const QDate& created)
    {
        const int event = kova::data::TKovaReports(dm(), com_->Caches())
                              .InsertReport(project_, area_, 0, subject, -1, -1, 0, -1, 2, -1, -1);
        // InsertReport takes no creation time, so it is overwritten afterwards. The hour is the
        // same for all events, so their order depends on the day alone.
        kova::data::KovaQueryPtr update =
            dm().GetQuery(QStringLiteral("UPDATE kova.REPORTS SET Created = ? WHERE ID = ?"), true);
        update->BindDateTime(1, QDateTime(created, QTime(10, 0)));
        update->BindInt(2, event);
        update->Exec();
        for (const QString& keyword : keywords) {
            // A keyword used by several events gets one WORDS row and a link from each. The three
            // "gyumolcs" events of the sorting test share a single word.
            if (!words_.contains(keyword))
                words_.insert(keyword, Word(keyword));
            dm().ExecWithTwoIDs(QStringLiteral("INSERT INTO kova.KEYREL (WordID, RepID) VALUES (?, ?)"),
                                words_.value(keyword), event);
        }
        return event;
    }

    // The one window, shown by the service object.
    TfrmFind& Window()
    {
        // Makes the window or brings back the existing one. It is then looked up again, since
        // window_ turns null when a test deletes the window.
        com_->ShowFind();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* find = qobject_cast<TfrmFind*>(top))
                window_ = find;
        EXPECT_NE(window_, nullptr);
        return *window_;
    }

    QComboBox* Text() { return window_->findChild<QComboBox*>(QStringLiteral("cbText")); }
    QTableView* List() { return window_->findChild<QTableView*>(QStringLiteral("lvResults")); }
    QAction* Action(const char* name) { return window_->findChild<QAction*>(QLatin1String(name)); }

    // The text goes in first because an empty one disables aFind, and triggering a disabled action
    // does nothing.
    void Search(const QString& text)
    {
        Text()->setEditText(text);
        Action("aFind")->trigger();
    }

    // The IDs come in the order of the result rows, so this checks sorting as well as the hits.
    std::vector<int> HitIds() const
    {
        std::vector<int> ids;
        for (const TResultData& hit : window_->Results().Hits())
            ids.push_back(hit.ReportID);
        return ids;
    }

    int project_ = -1;
    int area_ = -1;
    QHash<QString, int> words_;
    std::vector<int> opened_;
    std::vector<int> edited_;
    int keywordWindows_ = 0;
    // Clears itself when a test deletes the window.
    QPointer<TfrmFind> window_;
};

// A refused search changes nothing: the earlier hits stay and the text doesn't join the history.
// The three texts lack a closing parenthesis, lack an opening one, and open two but close one.
TEST_F(TfrmFindTest, UnbalancedParenthesesAreRefusedBeforeAnythingChanges)
{
    const int apple = AddEvent(QStringLiteral("Alma szüret"), {"alma", "szuret"}, QDate(2026, 3, 1));
    AddEvent(QStringLiteral("Körte"), {"korte"}, QDate(2026, 3, 2));
    TfrmFind& window = Window();
    Search(QStringLiteral("(alma) szuret"));
    EXPECT_EQ(HitIds(), std::vector<int>{apple});
    EXPECT_TRUE(boxes_->Boxes().empty());

    for (const QString& text : {QStringLiteral("(korte"), QStringLiteral("korte)"), QStringLiteral("((a) b")}) {
        SCOPED_TRACE(text.toStdString());
        // Boxes add up over the loop, so each pass compares with the count just before its own
        // search.
        const size_t shown = boxes_->Boxes().size();
        Search(text);
        ASSERT_EQ(boxes_->Boxes().size(), shown + 1);
        EXPECT_EQ(boxes_->LastBox().Text, "Hibás zárójelezés a keresendő kifejezésben");
        EXPECT_EQ(HitIds(), std::vector<int>{apple});  // the previous hits stay
        EXPECT_EQ(Text()->findText(text), -1);         // nor is it remembered
    }
    // The last unbalanced text is still in the box. Called directly, the search throws; started
    // through the action, the same refusal ends up as a message box.
    EXPECT_THROW(window.Search(), Exception);
}

TEST_F(TfrmFindTest, HitsTakeTheFocusAndNoHitLeavesItInTheText)
{
    const int apple = AddEvent(QStringLiteral("Alma"), {"alma"}, QDate(2026, 3, 1));
    TfrmFind& window = Window();
    // Qt gives keyboard focus only to widgets of the active window, so without this the hasFocus()
    // checks would fail.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(window.windowTitle(), "Keresés");
    EXPECT_TRUE(Text()->lineEdit()->hasFocus());
    EXPECT_FALSE(Action("aOpen")->isEnabled());

    Search(QStringLiteral("alma"));
    ASSERT_EQ(HitIds(), std::vector<int>{apple});
    EXPECT_TRUE(List()->hasFocus());
    // The first hit is selected for the user, which is what enables the row actions.
    EXPECT_EQ(List()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(Action("aOpen")->isEnabled());
    EXPECT_TRUE(Action("aModify")->isEnabled());
    const QModelIndex first = window.Results().index(0, 0);
    EXPECT_EQ(first.data().toString(), "Alma");
    EXPECT_EQ(window.Results().index(0, 1).data().toString(), "Gyümölcsös");
    EXPECT_EQ(window.Results().index(0, 5).data().toString(), "Aktív");

    // The hits took the focus before, so it is put back to show that a search without hits leaves
    // it in the text.
    Text()->setFocus();
    Text()->setEditText(QStringLiteral("szilva"));
    // Enter in the text searches too: the keyboard gives it to the combo box,
    // which hands it to its line edit past the line edit's filters.
    QTest::keyClick(Text(), Qt::Key_Return);
    // A text without hits is remembered too, at the top.
    EXPECT_EQ(Text()->itemText(0), "szilva");
    EXPECT_TRUE(HitIds().empty());
    EXPECT_TRUE(Text()->lineEdit()->hasFocus());
    EXPECT_FALSE(Action("aOpen")->isEnabled());

    Text()->setEditText(QString());
    EXPECT_FALSE(Action("aFind")->isEnabled());
}

// The history holds ten texts, newest first. After eleven searches "szo1" has dropped out, and
// repeating "szo5" neither adds an entry nor moves it up.
TEST_F(TfrmFindTest, TheEleventhTextPushesOutTheOldestAndTheTextsOutliveTheWindow)
{
    Window();
    for (int text = 1; text <= 11; ++text)
        Search(QStringLiteral("szo%1").arg(text));
    Search(QStringLiteral("szo5"));  // known already: stays where it is
    ASSERT_EQ(Text()->count(), 10);
    EXPECT_EQ(Text()->itemText(0), "szo11");
    EXPECT_EQ(Text()->itemText(9), "szo2");
    EXPECT_EQ(Text()->findText(QStringLiteral("szo1")), -1);

    // The history is read from the registry after the window is destroyed, as one string with a
    // line break between texts and none at the end.
    delete window_;
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadString(QStringLiteral("FindFormList")).value_or(QString()),
              "szo11\r\nszo10\r\nszo9\r\nszo8\r\nszo7\r\nszo6\r\nszo5\r\nszo4\r\nszo3\r\nszo2");
    Window();
    ASSERT_EQ(Text()->count(), 10);
    EXPECT_EQ(Text()->itemText(0), "szo11");
    // The old texts are offered in the list, but the box itself starts empty.
    EXPECT_EQ(Text()->currentText(), "");
}

TEST_F(TfrmFindTest, ColumnsSortTheHitsCreatedNewestFirst)
{
    const int old = AddEvent(QStringLiteral("Bodza"), {"gyumolcs"}, QDate(2025, 1, 10));
    const int newest = AddEvent(QStringLiteral("Alma"), {"gyumolcs"}, QDate(2026, 4, 1));
    const int middle = AddEvent(QStringLiteral("Cseresznye"), {"gyumolcs"}, QDate(2026, 2, 1));
    Window();
    Search(QStringLiteral("gyumolcs"));
    QHeaderView* header = List()->horizontalHeader();
    struct Case {
        int column;
        std::vector<int> order;
    } cases[] = {
        {4, {newest, middle, old}},
        {0, {newest, old, middle}},  // "Cs" after "B" as Hungarian reads it
        {4, {newest, middle, old}},  // the same column again sorts the same way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Sends the header's signal directly in place of a mouse click on the column.
        emit header->sectionClicked(c.column);
        EXPECT_EQ(HitIds(), c.order);
    }
    EXPECT_EQ(window_->Results().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Tulajdonos ");

    // Typing finds the subject, whichever column was clicked.
    emit header->sectionClicked(0);
    // Makes a cell outside the subject column current, on the row of "Alma". Typing "cs" must
    // still match subjects and move to "Cseresznye"; selectedRows() reports column 0, so the text
    // read there is the subject.
    List()->setCurrentIndex(window_->Results().index(0, 3));
    QTest::keyClicks(List(), QStringLiteral("cs"));
    ASSERT_EQ(List()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(List()->selectionModel()->selectedRows().first().data().toString(), "Cseresznye");
}

TEST_F(TfrmFindTest, RowActionsOpenOrEditTheSelectedHitAndTheKeywordLinkWaitsForTheClickToEnd)
{
    const int event = AddEvent(QStringLiteral("Alma"), {"alma"}, QDate(2026, 3, 1));
    Window();
    Search(QStringLiteral("alma"));
    Action("aOpen")->trigger();
    Action("aModify")->trigger();
    EXPECT_EQ(opened_, std::vector<int>{event});
    EXPECT_EQ(edited_, std::vector<int>{event});
    // The factory isn't called a second time for the same event, so opened_ keeps its single
    // entry.
    Action("aOpen")->trigger();  // the open view comes to the front
    EXPECT_EQ(opened_, std::vector<int>{event});

    auto* link = window_->findChild<QWidget*>(QStringLiteral("llKeywords"));
    QTest::mouseClick(link, Qt::LeftButton);
    // The click only queues the call. Nothing is opened until the event loop runs, which
    // processEvents() does next.
    EXPECT_EQ(keywordWindows_, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(keywordWindows_, 1);
}

// Closing hides the window without destroying it, so the next showing gives the same object with
// its search history still in place.
TEST_F(TfrmFindTest, ClosingOnlyHidesTheOneWindow)
{
    TfrmFind& window = Window();
    Search(QStringLiteral("alma"));
    Action("aClose")->trigger();
    EXPECT_FALSE(window.isVisible());
    QPointer<TfrmFind> kept = window_;
    TfrmFind& again = Window();
    EXPECT_EQ(&again, kept.data());
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(Text()->itemText(0), "alma");
}

using TfrmGoIDTest = KovaSessionTest;

// OK follows the text as it changes: zero, negative numbers, letters and an empty box disable it,
// and any positive number enables it.
TEST_F(TfrmGoIDTest, OkWantsAPositiveNumber)
{
    struct Case {
        const char* text;
        bool enabled;
    } cases[] = {{"0", false}, {"-5", false}, {"x", false}, {"", false}, {"7", true}, {"12", true}};
    TfrmGoID dialog(nullptr);
    auto* id = dialog.findChild<QComboBox*>(QStringLiteral("cbID"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("btnOk"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        id->setEditText(QString::fromUtf8(c.text));
        EXPECT_EQ(ok->isEnabled(), c.enabled);
    }
}

TEST_F(TfrmGoIDTest, TheIdComesBackOnOkAndJoinsTheRecentOnes)
{
    for (int text = 1; text <= 11; ++text) {
        SCOPED_TRACE(text);
        // Set up before InputReportID(), which doesn't return until the dialog is closed. Even
        // rounds confirm with Enter and odd ones with the button, so both ways are covered.
        WhenModal<TfrmGoID>([text](TfrmGoID* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Azonosító szerinti keresés");
            auto* id = dialog->findChild<QComboBox*>(QStringLiteral("cbID"));
            id->setEditText(QString::number(text * 10));
            if (text % 2 == 0)
                QTest::keyClick(id->lineEdit(), Qt::Key_Return);
            else
                dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        int reportId = -1;
        ASSERT_TRUE(com_->InputReportID(reportId));
        EXPECT_EQ(reportId, text * 10);
    }
    // Of the IDs 10 to 110 the first has been pushed out, leaving the ten newest with the latest
    // on top.
    EXPECT_EQ(kova::helpers::KovaRegistry().ReadString(QStringLiteral("GoList")).value_or(QString()),
              "110\r\n100\r\n90\r\n80\r\n70\r\n60\r\n50\r\n40\r\n30\r\n20");

    WhenModal<TfrmGoID>([](TfrmGoID* dialog) {
        auto* id = dialog->findChild<QComboBox*>(QStringLiteral("cbID"));
        EXPECT_EQ(id->count(), 10);
        id->setEditText(QStringLiteral("-5"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();  // disabled: nothing
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    // Cancelling returns false and leaves the caller's number as it was.
    int reportId = -1;
    EXPECT_FALSE(com_->InputReportID(reportId));
    EXPECT_EQ(reportId, -1);
}
