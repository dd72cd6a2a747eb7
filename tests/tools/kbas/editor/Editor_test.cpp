// The topic text in the main window: taking a topic over, correction,
// formatting, the ruler, and the saves on leaving that never write over
// another user's change nor lose a text too large.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/editor/KbaTextSave.h"
#include "tools/kbas/editor/TKbaEditor.h"
#include "tools/kbas/editor/TKbaRuler.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/search/KbaSearch.h"
#include "tools/kbas/search/TfrmFind.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "tools/kbas/data/KbaKey.h"

#include <QAction>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kbas;

namespace {

// Drives the real main window through login, takeover, typing and leaving, then reads the topic
// records back to see what was saved. The fixture builds a fresh installation with three users and
// seeded topics, and LogIn answers the modal login to give a window. Tests act through the
// window's actions and editor, jump to another topic to make the editor save, and compare the
// stored record with the one read before. The conflict test also runs a task in a second process,
// registered before the tests start, against the same files. Topic ids are eight bytes throughout.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

// The other workstation: user 2 takes the topic over and saves a text of
// its own, as its editor does.
int SaveFromTheOtherWorkstation()
{
    // Set before any file is opened: the test's own window still has the same database open while
    // this task runs.
    engine::SetBusyTimeout(30000);
    TestApplication();
    UseKnowledgeBaseDictionary();
    TKbaFiles files;
    files.OpenUsers(PrgIni().ProgramDir);
    files.OpenDatabase(PrgIni().RootDir + QStringLiteral("Help/"));
    const QByteArray id = Id("B0000002");
    const QByteArray user("000002");
    TTopicText before;
    TTextStamp stamp;
    // Takeover fills in the stamp that the save below is checked against, so it has to come first.
    // The distinct results, 1 for a failed takeover and 2 for a refused save, show which step
    // broke when the caller's check for 0 fails.
    if (!TakeOverTopic(*files.Topics, id, user, QDateTime::currentDateTime(), before, stamp))
        return 1;
    return SaveEditedText(files, id, stamp, "{\\rtf1 A masik munkaallomas szovege.}", false, user) == TEditSave::Saved ? 0 : 2;
}

// Google Test runs an environment's SetUp before the first test, so the task is known by the time
// a test asks for it. The framework owns the object made below and deletes it itself.
class EditorWorkstationTasks : public ::testing::Environment {
public:
    // The name must match the one the conflict test passes to Run.
    void SetUp() override { otherworkstation::Register("kbas-save-topic", [] { return SaveFromTheOtherWorkstation(); }); }
};

::testing::Environment* const kEditorTasks = ::testing::AddGlobalTestEnvironment(new EditorWorkstationTasks);

// Fixture for the tests that need a window. Windows are locals of the test bodies, so they are
// destroyed before the installation and the message box recorder held here.
class TopicEditor : public ::testing::Test {
protected:
    // Users go in first, then the topics are seeded. The ASSERT checks matter here: a fatal
    // failure in SetUp makes Google Test skip the test body, so no test runs on a half-built
    // installation.
    void SetUp() override
    {
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        // Three levels of rights: everything, editing only, and editing with correction. The
        // takeover test needs the last two to show that correction depends on its own right.
        const struct {
            const char* name;
            uint32_t rights;
        } users[] = {
            {"DEMO", 0xFFFFFFFFu},
            {"SZERKESZTO", rtEditText},
            {"KORREKTOR", rtEditText | rtCorrection},
        };
        for (const auto& user : users) {
            // The password is the one LogIn types for each user; change both together.
            TUserRecord record = MakeUser(QString(), QString::fromLatin1(user.name), QStringLiteral("jelszo"),
                                          QStringLiteral("u@x.hu"), user.rights);
            ASSERT_TRUE(InsertNewUser(*files.Users, record));
        }
        // The open files are let go before seeding, because SeedTopics is given the directories
        // and not these objects.
        files.Users.reset();
        files.Topics.reset();
        QString error;
        ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas_.HelpDir(), kbas_.ProgramDir(), error),
                  0)
            << error.toStdString();
    }

    // Logs in by name and returns a shown window. The handler is set up before the window is made,
    // because a modal dialog holds up its caller and nothing after it could fill in the fields.
    // Names other than those inserted in SetUp will not get in.
    std::unique_ptr<TfrmMain> LogIn(const char* name = "DEMO")
    {
        WhenModal<TfrmKbasLogin>([name](TfrmKbasLogin* login) {
            login->edtUser->setText(QString::fromLatin1(name));
            login->edtPassword->setText(QStringLiteral("jelszo"));
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        window->WaitForPaths();
        window->show();
        return window;
    }
    // Looks the action up by object name anywhere below the window, so a renamed action shows up
    // as a failure quoting the name.
    static QAction* Action(TfrmMain& window, const char* name)
    {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Reads the record from the topic file and not from the editor, so a change still waiting in
    // the editor does not appear here. That is what lets tests tell typed text from saved text.
    static TTopicText Stored(TfrmMain& window, const char* id)
    {
        TTopicText topic;
        EXPECT_TRUE(ReadTopicText(*window.Files().Topics, Id(id), topic)) << id;
        return topic;
    }
    // Moves to the end first, which also drops any selection. Without that, text inserted after a
    // selectAll would replace the topic instead of extending it.
    static void Type(TfrmMain& window, const QString& text)
    {
        window.reText->moveCursor(QTextCursor::End);
        window.reText->insertPlainText(text);
    }
    // Parses the stored text back into a document, so tests compare words and formats and need not
    // depend on the exact RTF written.
    static std::unique_ptr<QTextDocument> Read(const TTopicText& topic)
    {
        auto document = std::make_unique<QTextDocument>();
        RtfToDocument(topic.Text, *document);
        return document;
    }

    // Collects the message boxes shown during a test. Tests read the last one, or compare counts
    // to prove that a step showed none.
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST(KbaRuler, MarkersStandByTheIndentsRoundingHalvesToEven)
{
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2, and -1.5 gives -2. Values that are
    // not ties, such as 2.4 and 2.6, round to the nearest as usual.
    const struct {
        double x;
        int rounded;
    } rounding[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}, {20.0, 20}};
    for (const auto& c : rounding)
        EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
    // Indents are in points and markers in pixels, at 4/3 pixel per point. The left indent counts
    // from the first-line one: {30, -15, 9} puts the first marker at 40 + 2 = 42, the left one at
    // (30 - 15) * 4/3 + 2 = 22, and the right one at 400 - 14 - 12 = 374.
    const struct {
        TIndents indents;
        int first, left, right;
    } markers[] = {
        {{15, 0, 0}, 22, 22, 400 - 6 - 8},
        {{0, 0, 0}, 2, 2, 386},
        {{3, 6, 3}, 6, 14, 400 - 6 - 12},  // 4, 12, 12
        {{30, -15, 9}, 42, 22, 374},
    };
    for (const auto& c : markers) {
        EXPECT_EQ(FirstMarkerAt(c.indents), c.first) << c.indents.First;
        EXPECT_EQ(LeftMarkerAt(c.indents), c.left) << c.indents.First;
        EXPECT_EQ(RightMarkerAt(400, c.indents), c.right) << c.indents.First;
    }
}

TEST_F(TopicEditor, TakingOverStampsCorrectionDoesNotAndAnAliasStaysReadOnly)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    TKbaEditor& editor = *window->Editor();
    QAction* readOnly = Action(*window, "mnuReadOnly");
    const QByteArray demo = window->CurrentUserId();
    // One topic is left without typing and one with it, so both the untouched and the changed text
    // are followed through leaving.
    const struct {
        const char* id;
        bool typed;
    } cases[] = {{"B0000002", false}, {"B0000003", true}};
    for (const auto& c : cases) {
        window->JumpTo(Id(c.id));
        const TTopicText before = Stored(*window, c.id);
        // A precondition: if the topic already belonged to this user, the owner check after
        // takeover would prove nothing.
        ASSERT_NE(QByteArray(before.Head.Owner, 6), demo);
        EXPECT_TRUE(window->reText->isReadOnly());
        EXPECT_EQ(window->sbReadOnly->text(), QStringLiteral("Csak olvasható"));
        EXPECT_FALSE(Action(*window, "tbBold")->isEnabled()) << "read-only";
        readOnly->trigger();
        EXPECT_FALSE(window->reText->isReadOnly()) << c.id;
        EXPECT_TRUE(Action(*window, "tbBold")->isEnabled());
        const TTopicText taken = Stored(*window, c.id);
        EXPECT_EQ(QByteArray(taken.Head.Owner, 6), demo) << c.id;
        EXPECT_EQ(DateText(taken.Head), QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm"))) << c.id;
        // Takeover changes the owner and date at once, before any typing, but must leave the text
        // alone.
        EXPECT_EQ(taken.Text, before.Text) << c.id;
        EXPECT_EQ(window->sbOwner->text(), QStringLiteral("Tulaj.: DEMO"));
        if (c.typed)
            Type(*window, QStringLiteral(" Kiegészítés."));
        // Leaving the topic is what saves the editor's text; the tests use this jump wherever they
        // need a save.
        window->JumpTo(Id("A0000000"));
        const TTopicText after = Stored(*window, c.id);
        // Comparing with the flag covers both cases: the addition must be there when typed and
        // absent when not.
        EXPECT_EQ(Read(after)->toPlainText().endsWith(QStringLiteral(" Kiegészítés.")), c.typed) << c.id;
        EXPECT_EQ(QByteArray(after.Head.Owner, 6), demo);
    }

    // Back to read-only: the record is not touched.
    window->JumpTo(Id("B0000001"));
    const TTopicText shown = Stored(*window, "B0000001");
    readOnly->trigger();
    const TTopicText taken = Stored(*window, "B0000001");
    readOnly->trigger();
    EXPECT_TRUE(window->reText->isReadOnly());
    const TTopicText again = Stored(*window, "B0000001");
    // Compares the whole header byte for byte, so a change to any field is caught, not only to
    // owner and date.
    EXPECT_EQ(std::memcmp(&again.Head, &taken.Head, sizeof taken.Head), 0);
    EXPECT_EQ(Stored(*window, "B0000001").Text, shown.Text);

    // An alias: its text is the target's.
    window->JumpTo(Id("A0000008"));
    EXPECT_FALSE(readOnly->isEnabled());
    // Called directly because triggering a disabled action does nothing. The methods themselves
    // have to refuse an alias, and without a message box.
    editor.ToggleReadOnly();
    editor.Correction();
    EXPECT_TRUE(window->reText->isReadOnly());
    EXPECT_TRUE(boxes_.Boxes().empty());

    // "Korrekció": editable, owner and date as they were, the text saved.
    const std::unique_ptr<TfrmMain> corrector = LogIn("KORREKTOR");
    corrector->JumpTo(Id("B0000009"));
    const TTopicText before = Stored(*corrector, "B0000009");
    QAction* correction = Action(*corrector, "mnuCorrection");
    // Must hold before the trigger: a disabled action would ignore it, and the later checks would
    // fail for a misleading reason.
    ASSERT_TRUE(correction->isEnabled());
    correction->trigger();
    EXPECT_FALSE(corrector->reText->isReadOnly());
    EXPECT_FALSE(correction->isEnabled()) << "only while read-only";
    Type(*corrector, QStringLiteral(" Javítva."));
    corrector->JumpTo(Id("A0000000"));
    const TTopicText corrected = Stored(*corrector, "B0000009");
    EXPECT_EQ(QByteArray(corrected.Head.Owner, 6), QByteArray(before.Head.Owner, 6));
    EXPECT_EQ(DateText(corrected.Head), DateText(before.Head));
    EXPECT_TRUE(Read(corrected)->toPlainText().endsWith(QStringLiteral(" Javítva.")));

    // Without the correction right there is no "Korrekció".
    const std::unique_ptr<TfrmMain> writer = LogIn("SZERKESZTO");
    writer->JumpTo(Id("B0000009"));
    EXPECT_TRUE(Action(*writer, "mnuReadOnly")->isEnabled());
    EXPECT_FALSE(Action(*writer, "mnuCorrection")->isEnabled());
}

TEST_F(TopicEditor, HighlightedTermsNeverReachTheRecord)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    // Set up before FindItems, which opens the dialog. The search is in the texts, so the hit is a
    // topic whose body holds the term and has something to highlight.
    WhenModal<TfrmFind>([](TfrmFind* find) {
        find->cmbWord->setCurrentText(QStringLiteral("alma"));
        find->cbIn->setCurrentIndex(spText);
        find->Button1->click();
    });
    window->FindItems();
    window->WaitForPaths();
    window->JumpTo(Id("S0000002"));
    // Counts the runs of text heavier than normal across all blocks. Highlighting shows as bold,
    // so in a topic with no bold of its own this counts the highlights.
    const auto boldRuns = [&] {
        int bold = 0;
        for (QTextBlock block = window->reText->document()->begin(); block.isValid(); block = block.next())
            for (auto run = block.begin(); !run.atEnd(); ++run)
                bold += run.fragment().charFormat().fontWeight() > QFont::Normal;
        return bold;
    };
    // Without highlights to begin with, the zero expected after takeover would pass for nothing.
    ASSERT_GT(boldRuns(), 0) << "the term is highlighted";
    Action(*window, "mnuReadOnly")->trigger();
    EXPECT_EQ(boldRuns(), 0) << "read again before editing";
    Type(*window, QStringLiteral(" Még egy alma."));
    window->JumpTo(Id("A0000000"));
    const TTopicText stored = Stored(*window, "S0000002");
    // Bold on is the control word \b ended by a space or by the next backslash. Searching for \b
    // alone would also hit words such as \blue in a colour table.
    EXPECT_FALSE(stored.Text.contains("\\b ")) << stored.Text.constData();
    EXPECT_FALSE(stored.Text.contains("\\b\\")) << stored.Text.constData();
    EXPECT_TRUE(Read(stored)->toPlainText().endsWith(QStringLiteral("Még egy alma.")));
}

TEST_F(TopicEditor, FormattingReachesTheStoredText)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    window->JumpTo(Id("B0000001"));
    Action(*window, "mnuReadOnly")->trigger();
    // Character formats apply to the selection, and the first run is checked for bold further
    // down, so the whole text is selected first.
    window->reText->selectAll();
    Action(*window, "tbBold")->trigger();
    EXPECT_TRUE(Action(*window, "tbBold")->isChecked());
    Action(*window, "tbAlignCentre")->trigger();
    EXPECT_TRUE(Action(*window, "tbAlignCentre")->isChecked());
    EXPECT_FALSE(Action(*window, "tbAlignLeft")->isChecked());
    Action(*window, "tbIndentMore")->trigger();
    EXPECT_EQ(window->Editor()->CurrentIndents().First, 10);
    Action(*window, "tbBullets")->trigger();
    window->JumpTo(Id("A0000000"));
    TTopicText stored = Stored(*window, "B0000001");
    // \qc is RTF for a centred paragraph and \pnlvlblt for a bulleted one. They are looked for in
    // the raw text to show that the formats reached the record and not just the screen.
    EXPECT_TRUE(stored.Text.contains("\\qc")) << stored.Text.constData();
    EXPECT_TRUE(stored.Text.contains("\\pnlvlblt")) << stored.Text.constData();
    const auto document = Read(stored);
    EXPECT_GT(document->begin().begin().fragment().charFormat().fontWeight(), QFont::Normal);
    EXPECT_FALSE(stored.Head.Flags & kFlagPlain);

    // Right is 1, centre 2 on the menu's values; plain text drops it all.
    window->JumpTo(Id("B0000001"));
    Action(*window, "mnuReadOnly")->trigger();
    window->Editor()->Align(1);
    EXPECT_TRUE(Action(*window, "tbAlignRight")->isChecked());
    Action(*window, "mnuPlainText")->trigger();
    EXPECT_TRUE(Action(*window, "mnuPlainText")->isChecked());
    EXPECT_FALSE(Action(*window, "tbBold")->isEnabled()) << "no styles in plain text";
    window->JumpTo(Id("A0000000"));
    stored = Stored(*window, "B0000001");
    EXPECT_TRUE(stored.Head.Flags & kFlagPlain);
    // Plain text is stored as bare code page 1250 bytes with no RTF around it, so it is decoded
    // with FromCp1250 here and not through Read.
    EXPECT_FALSE(IsRtf(stored.Text));
    EXPECT_TRUE(FromCp1250(stored.Text).contains(QStringLiteral("főkönyvi kivonat")));
}

TEST_F(TopicEditor, TheRulerMovesTheIndentsOfTheParagraph)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    TKbaRuler& ruler = *window->Ruler();
    Action(*window, "mnuViewRuler")->trigger();
    window->JumpTo(Id("B0000001"));
    EXPECT_FALSE(ruler.lblFirstIndent->isEnabled()) << "read-only";
    Action(*window, "mnuReadOnly")->trigger();
    EXPECT_TRUE(ruler.lblFirstIndent->isEnabled());
    window->Editor()->SetIndents({15, 0, 0});
    EXPECT_EQ(ruler.lblFirstIndent->x(), 22);
    EXPECT_EQ(ruler.lblLeftIndent->x(), 22);

    // The first-line marker moved: the left-indent marker stays.
    ruler.Press(0, 60);
    ruler.Release();
    // The marker's left at 56: N((56 + 4 - 6) * 3/4) = N(40.5) = 40.
    EXPECT_EQ(window->Editor()->CurrentIndents().First, 40);
    // The left marker can stay only if its indent takes up the difference, since it counts from
    // the first-line one. The first goes from 15 to 40, so the left goes from 0 to -25, and 40 -
    // 25 is still 15 points, or pixel 22.
    EXPECT_EQ(ruler.lblLeftIndent->x(), 22);
    // Not compared with the 56 it was dropped at: the indent is kept in whole points, and 40
    // points give 53.3 + 2, so the marker settles at 55.
    EXPECT_EQ(ruler.lblFirstIndent->x(), FirstMarkerAt(window->Editor()->CurrentIndents()));
    ruler.Press(2, ruler.width() - 40);
    ruler.Release();
    EXPECT_EQ(ruler.lblRightIndent->x(), RightMarkerAt(ruler.width(), window->Editor()->CurrentIndents()));
    // The tolerance is for whole points: at width - 44 the marker is 30 pixels from its zero place
    // at width - 14, which is 22.5 points and cannot be kept exactly.
    EXPECT_NEAR(ruler.lblRightIndent->x(), ruler.width() - 44, 2);
    window->JumpTo(Id("A0000000"));
    const auto stored = Read(Stored(*window, "B0000001"));
    // In a Qt block the first line starts at the left margin plus the text indent, so the sum is
    // what must equal 40 points, about 53.3 pixels.
    EXPECT_NEAR(stored->begin().blockFormat().leftMargin() + stored->begin().blockFormat().textIndent(), 40 * 4.0 / 3, 1);
}

TEST_F(TopicEditor, ATextTooLargeKeepsTheTopicUntilItFitsOrIsReadAgain)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    window->JumpTo(Id("B0000002"));
    const TTopicText before = Stored(*window, "B0000002");
    Action(*window, "mnuReadOnly")->trigger();
    // Added to the text already there, so the characters alone pass the limit before any RTF is
    // counted.
    Type(*window, QString(kTopicTextLimit, u'x'));
    window->JumpTo(Id("A0000000"));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Túl nagy szöveg!"));
    // The jump is refused as well as the save: the selection stays on the topic, so the text on
    // screen still belongs to the selected record.
    EXPECT_EQ(window->SelectedId(), Id("B0000002"));
    EXPECT_GT(window->reText->toPlainText().size(), kTopicTextLimit) << "the editor keeps it";
    EXPECT_EQ(Stored(*window, "B0000002").Text, before.Text);
    // Moved off in the tree by the arrow keys: refused the same way.
    const size_t refused = boxes_.Boxes().size();
    // Keys in the tree change the selection without JumpTo, so this covers the second way of
    // leaving. Exactly one more box may appear.
    QTest::keyClick(window->tvTopics, Qt::Key_Up);
    EXPECT_EQ(boxes_.Boxes().size(), refused + 1);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Túl nagy szöveg!"));
    EXPECT_EQ(window->SelectedId(), Id("B0000002"));
    EXPECT_GT(window->reText->toPlainText().size(), kTopicTextLimit);

    // Cut down, it goes in when the topic is left.
    QTextCursor cursor = window->reText->textCursor();
    cursor.movePosition(QTextCursor::End);
    // Selects backwards from the end all but ten of the added characters. Removing them leaves the
    // old text plus ten x, which is what the stored text must end with.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, kTopicTextLimit - 10);
    cursor.removeSelectedText();
    window->JumpTo(Id("A0000000"));
    EXPECT_EQ(window->SelectedId(), Id("A0000000"));
    EXPECT_TRUE(Read(Stored(*window, "B0000002"))->toPlainText().endsWith(QString(10, u'x')));

    // Too large again, "Újraolvas" drops it.
    window->JumpTo(Id("B0000002"));
    Action(*window, "mnuReadOnly")->trigger();
    // A different letter from the x now stored in the topic, so finding no q proves that the
    // reload dropped this addition.
    Type(*window, QString(kTopicTextLimit, u'q'));
    const size_t shown = boxes_.Boxes().size();
    window->Editor()->pmText->findChild<QAction*>(QStringLiteral("pmReload"))->trigger();
    EXPECT_FALSE(window->reText->toPlainText().contains(u'q'));
    window->JumpTo(Id("A0000000"));
    EXPECT_EQ(window->SelectedId(), Id("A0000000"));
    // After the reload nothing oversized is left to save, so leaving must show no further box.
    EXPECT_EQ(boxes_.Boxes().size(), shown);
}

TEST_F(TopicEditor, TwoProcessesSavingOneTopicKeepBothTexts)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    window->JumpTo(Id("B0000002"));
    Action(*window, "mnuReadOnly")->trigger();
    Type(*window, QStringLiteral(" Az első munkaállomás mondata."));
    // Meanwhile the other workstation takes the topic over and saves.
    ASSERT_EQ(otherworkstation::Run("kbas-save-topic"), 0);
    window->JumpTo(Id("A0000000"));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A témát közben másik felhasználó módosította."));
    const TTopicText stored = Stored(*window, "B0000002");
    // The other user's text stands in the topic. The text typed here must not replace it, nor be
    // lost: it goes into a comment below the topic.
    EXPECT_EQ(Read(stored)->toPlainText(), QStringLiteral("A masik munkaallomas szovege."));
    EXPECT_EQ(QByteArray(stored.Head.Owner, 6), QByteArray("000002"));
    std::vector<TTopicHead> children = ReadChildren(*window->Files().Topics, Id("B0000002"), true);
    // Exactly one child, so the refused save is kept once and not repeated.
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(FieldText(children[0].Caption, sizeof children[0].Caption), QStringLiteral("Ütköző módosítás: Napló"));
    EXPECT_TRUE(IsComment(children[0]));
    const TTopicText comment = Stored(*window, IdBytes(children[0].TopicId).constData());
    EXPECT_TRUE(Read(comment)->toPlainText().endsWith(QStringLiteral("Az első munkaállomás mondata.")));
    EXPECT_EQ(QByteArray(comment.Head.Owner, 6), window->CurrentUserId());
}

TEST_F(TopicEditor, TheLayoutKeepsTheRulerTheBarsAndTheSearchPlace)
{
    {
        // The braces end this window's life before the next login, so the second window starts
        // from what the first one left behind.
        const std::unique_ptr<TfrmMain> window = LogIn();
        EXPECT_TRUE(window->Ruler()->isHidden()) << "hidden at start";
        EXPECT_EQ(window->FindDialog()->cbIn->currentIndex(), 0);
        Action(*window, "mnuViewRuler")->trigger();
        window->findChild<QToolBar*>(QStringLiteral("tbFormat"))->hide();
        window->FindDialog()->cbIn->setCurrentIndex(spCaptions);
    }
    {
        const std::unique_ptr<TfrmMain> window = LogIn();
        EXPECT_FALSE(window->Ruler()->isHidden());
        EXPECT_TRUE(window->findChild<QToolBar*>(QStringLiteral("tbFormat"))->isHidden());
        EXPECT_FALSE(window->findChild<QToolBar*>(QStringLiteral("tbStandard"))->isHidden());
        EXPECT_EQ(window->FindDialog()->cbIn->currentIndex(), int(spCaptions));
    }
    // A value of another length, or a place out of range, is not applied.
    RegistryStore machine = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine);
    // Kept as the good value. Both damaged versions below are made from it, so whatever the
    // windows in between write back does not matter.
    const QByteArray stored = machine.ReadValue(QString::fromUtf8(kProgramKey), QStringLiteral("Datas"))->Data;
    ASSERT_EQ(stored.size(), 35);
    QByteArray outOfRange = stored;
    // Only the byte for the search place is changed and the length stays 35, so this tests the
    // range check apart from the length check.
    outOfRange[31] = char(9);
    machine.WriteBinary(QString::fromUtf8(kProgramKey), QStringLiteral("Datas"), outOfRange);
    EXPECT_EQ(LogIn()->FindDialog()->cbIn->currentIndex(), 0);
    // One byte short. The ruler is hidden and the format bar shown again, the opposite of what was
    // saved, so the whole value was passed over and not read in part.
    machine.WriteBinary(QString::fromUtf8(kProgramKey), QStringLiteral("Datas"), stored.left(34));
    const std::unique_ptr<TfrmMain> window = LogIn();
    EXPECT_TRUE(window->Ruler()->isHidden());
    EXPECT_FALSE(window->findChild<QToolBar*>(QStringLiteral("tbFormat"))->isHidden());
}

TEST(KbaTextFind, FindsOnwardWithWholeWordAndCase)
{
    TestApplication();
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("almafa Alma alma almaecet"));
    // The words start at 0, 7, 12 and 17. Whole words drop almafa and almaecet, leaving 7 and 12;
    // matching case drops Alma, leaving 0, 12 and 17; both together leave 12.
    const struct {
        bool wholeWord, matchCase;
        QList<int> starts;  // each search onward from the last match, then none
    } cases[] = {
        {false, false, {0, 7, 12, 17}},
        {true, false, {7, 12}},
        {true, true, {12}},
        {false, true, {0, 12, 17}},
    };
    for (const auto& c : cases) {
        edit.moveCursor(QTextCursor::Start);
        QList<int> starts;
        // Ends only because the search does not wrap round to the start; a search that did would
        // find the first word again and never stop.
        while (FindOnward(&edit, QStringLiteral("alma"), c.wholeWord, c.matchCase))
            starts << edit.textCursor().selectionStart();
        EXPECT_EQ(starts, c.starts) << c.wholeWord << c.matchCase;
        EXPECT_EQ(edit.textCursor().selectionStart(), c.starts.last()) << "nothing found: the selection stays";
    }
}

TEST_F(TopicEditor, FilesOpenAndSaveInTheTextsMode)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    TKbaEditor& editor = *window->Editor();
    const QString rtf = kbas_.HelpDir() + QStringLiteral("/mentett.rtf");
    const QString txt = kbas_.HelpDir() + QStringLiteral("/mentett.txt");
    window->JumpTo(Id("B0000001"));
    // The method is called while the topic is read-only, and the missing file shows that it wrote
    // nothing.
    editor.SaveFile(rtf);
    EXPECT_FALSE(QFile::exists(rtf)) << "read-only: no save";
    Action(*window, "mnuReadOnly")->trigger();
    window->reText->selectAll();
    Action(*window, "tbBold")->trigger();
    // Saved before the switch to plain text, so this file keeps the bold that is looked for after
    // it is opened into the other topic.
    editor.SaveFile(rtf);
    QFile saved(rtf);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(IsRtf(bytes));
    EXPECT_TRUE(bytes.contains("\\b"));
    Action(*window, "mnuPlainText")->trigger();
    editor.SaveFile(txt);
    QFile plain(txt);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    // The text file holds code page 1250 bytes and nothing else: decoded, it equals the topic's
    // whole text.
    EXPECT_EQ(FromCp1250(plain.readAll()), QStringLiteral("A főkönyvi kivonat a számlák egyenlegét mutatja."));

    // Opened into another topic: its text, saved there on leaving.
    Action(*window, "mnuReadOnly")->trigger();
    window->JumpTo(Id("B0000002"));
    Action(*window, "mnuReadOnly")->trigger();
    editor.OpenFile(rtf);
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("A főkönyvi kivonat a számlák egyenlegét mutatja."));
    window->JumpTo(Id("A0000000"));
    const auto stored = Read(Stored(*window, "B0000002"));
    EXPECT_EQ(stored->toPlainText(), QStringLiteral("A főkönyvi kivonat a számlák egyenlegét mutatja."));
    // The bold survives the full round: editor to file, file into another topic, and that topic's
    // record read back.
    EXPECT_GT(stored->begin().begin().fragment().charFormat().fontWeight(), QFont::Normal);
}

} // namespace
