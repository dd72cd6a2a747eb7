// The keyword window and the rich-text editor as the service object opens
// them: letters folded as the keywords are stored, a keyword's events, and
// a note's formatted text edited in the pad and taken back only on
// "Mentés és bezárás".
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/common/KovaComFixture.h"

#include "base/core/TPrfStdFields.h"
#include "base/richtext/RichText.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTables.h"
#include "tools/kova/helpers/KovaRichTransfer.h"
#include "tools/kova/text/InstallTextWindows.h"
#include "tools/kova/text/TfrmKeyList.h"
#include "tools/kova/text/TfrmPad.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTreeWidget>

#include <memory>

using namespace kova::common;
using namespace kova::data;
using kova::text::TfrmKeyList;
using kova::text::TfrmPad;

namespace {

// A missing action is recorded with EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value; the name is printed so that the failure tells which action was
// sought.
QAction* Action(QWidget* window, const char* name)
{
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Reads the top-level rows in the order the tree shows them, so comparing the result also checks
// the sorting.
QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int n = 0; n < list->topLevelItemCount(); ++n)
        texts << list->topLevelItem(n)->text(column);
    return texts;
}

// The character format at the first occurrence of the word.
QTextCharFormat FormatOf(QTextDocument& document, const QString& word)
{
    QTextCursor found = document.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor at(&document);
    // A cursor reports the format of the character before it, so one step past the start reads the
    // word's first letter. For "Vastag" at 0 the cursor stands at 1 and reads the "V".
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

}  // namespace

// Gives each test a session for user 1, the text windows installed on com_, and one project with
// one area for the events that Report() inserts.
class KovaTextTest : public KovaComTest {
protected:
    void SetUp() override
    {
        KovaComTest::SetUp();
        com_->SetSession(1, QStringLiteral("07"), true);
        // Has to come before a test body asks com_ for the keyword window or the pad, and after
        // the base SetUp, which provides com_.
        kova::text::InstallTextWindows(*com_);
        TKovaProjects projects(com_->DM());
        project_ = projects.InsertProject(QStringLiteral("Gyümölcsös"), 1, QString(), QString());
        // The area is inserted under the project just made, so the two inserts cannot change
        // places.
        area_ = projects.InsertArea(project_, QStringLiteral("Kert"), QString(), NoDate(), -1, 1);
    }
    void TearDown() override
    {
        // A keyword window left open would stay among the top-level widgets, where the next test's
        // KeyList() could find it. When the test opened none, KeyList() gives null and the delete
        // does nothing.
        delete KeyList();
        KovaComTest::TearDown();
    }

    // Stores a keyword in two forms, folded in Keyword and as written in OWord, and returns the
    // new row's ID for use in Report().
    int Word(const QString& written)
    {
        KovaQueryPtr insert =
            com_->DM().GetQuery(QStringLiteral("INSERT INTO kova.WORDS (ID, Keyword, OWord) VALUES (?, ?, ?)"));
        // The folded form is what lets "Ásó" and "alma" come up under the same letter A, while the
        // list still shows them as written.
        insert->BindText(2, TPrfStdFields::StripAccents(written.toLower()));
        insert->BindText(3, written);
        return com_->DM().ExecInsertNewID(*insert, KovaTable::WORDS, 1);
    }
    // An event of user 1, responsible 2, with the keyword, created then.
    int Report(const QString& subject, int wordId, const QDateTime& created, int status = 0)
    {
        TKovaReports reports(com_->DM(), com_->Caches());
        const int id = reports.InsertReport(project_, area_, 0, subject, -1, -1, 0, -1, 2, -1, -1);
        // Status and creation time are set by updates after the insert, so a test can choose both
        // and predict the row's texts and its place in the order.
        Exec(QStringLiteral("UPDATE kova.REPORTS SET Status = ? WHERE ID = ?"), {status, id});
        KovaQueryPtr update = com_->DM().GetQuery(QStringLiteral("UPDATE kova.REPORTS SET Created = ? WHERE ID = ?"));
        update->BindDateTime(1, created);
        update->BindInt(2, id);
        update->Exec();
        // This row ties the event to the keyword; the IDs follow the order of the columns, the
        // word first and then the event.
        com_->DM().ExecWithTwoIDs(QStringLiteral("INSERT INTO kova.KEYREL (WordID, RepID) VALUES (?, ?)"), wordId, id);
        return id;
    }
    TfrmKeyList* KeyList()
    {
        // ShowKeywords() hands no window back to the test, so it is looked up by type among the
        // application's top-level widgets. The result is null when none exists.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<TfrmKeyList*>(window))
                return list;
        return nullptr;
    }

    int project_ = -1;
    int area_ = -1;
};

TEST_F(KovaTextTest, ALetterListsItsWordsWhateverTheirCaseAndAccent)
{
    // The words mix small and capital, plain and accented first letters for A and B; "cékla"
    // belongs to neither and must appear in neither list.
    for (const char* word : {"alma", "Ablak", "ágy", "Ásó", "barack", "Bálna", "cékla"})
        Word(QString::fromUtf8(word));
    com_->Windows.ShowKeywords();
    TfrmKeyList* window = KeyList();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulcsszavak - A"));
    QStringList words = Column(window->Keywords(), 0);
    // Only membership is tested here, so both sides are put in one fixed order. QStringList sorts
    // by character code, which places "Ablak" before "alma" and both before "Ásó" and "ágy"; the
    // expected list has to be written in that order.
    words.sort();
    EXPECT_EQ(words, QStringList({QStringLiteral("Ablak"), QStringLiteral("alma"), QStringLiteral("Ásó"),
                                  QStringLiteral("ágy")}));
    EXPECT_NE(window->Keywords()->currentItem(), nullptr) << "the first keyword selected";

    auto* linkB = window->findChild<QWidget*>(QStringLiteral("lblB"));
    ASSERT_NE(linkB, nullptr);
    QTest::mouseClick(linkB, Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kulcsszavak - B"));
    words = Column(window->Keywords(), 0);
    words.sort();
    EXPECT_EQ(words, QStringList({QStringLiteral("Bálna"), QStringLiteral("barack")}));

    // No stored word starts with Z, so this is the empty case: no rows, and the actions that need
    // a keyword or an event are disabled.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("lblZ")), Qt::LeftButton);
    EXPECT_EQ(window->Keywords()->topLevelItemCount(), 0);
    EXPECT_FALSE(Action(window, "aSearch")->isEnabled()) << "no keyword to search";
    EXPECT_FALSE(Action(window, "aOpen")->isEnabled());
}

TEST_F(KovaTextTest, AKeywordsEventsAreListedSortedAscendingAndOpened)
{
    const int word = Word(QStringLiteral("Alma"));
    const QDateTime early(QDate(2026, 3, 1), QTime(9, 0));
    const QDateTime late(QDate(2026, 3, 9), QTime(14, 5));
    // The later event is inserted first, so a list left in insertion order would fail the
    // ascending check on the creation date.
    const int first = Report(QStringLiteral("Zöld alma"), word, late, 2);
    const int second = Report(QStringLiteral("Piros alma"), word, early, 0);
    std::vector<int> opened;
    // Replaces the maker of event windows with one that notes the ID and returns an empty widget,
    // so opening an event can be checked without its real window.
    com_->Windows.NewReportWindow = [&](QWidget*, int id) {
        opened.push_back(id);
        return new QWidget;
    };
    com_->Windows.ShowKeywords();
    TfrmKeyList* window = KeyList();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window->Keywords(), Qt::Key_Return);  // Enter searches
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblKeyword"))->text(), QStringLiteral(" Alma"));
    QTreeWidget* reports = window->Reports();
    ASSERT_EQ(reports->topLevelItemCount(), 2);
    EXPECT_EQ(reports->headerItem()->text(4), QStringLiteral("Létrehozva"));

    // A header usually turns the order round when the same column is clicked again; two passes
    // prove that this list stays ascending. The signal is emitted directly, so only what is
    // connected to it runs.
    for (int click = 0; click < 2; ++click) {
        reports->header()->sectionClicked(4);
        EXPECT_EQ(Column(reports, 0), QStringList({QStringLiteral("Piros alma"), QStringLiteral("Zöld alma")}))
            << "ascending again on click " << click;
    }
    // Row 1 is the event created on 9 March at 14:05 with status 2, which the list has to show as
    // "2026.03.09 14:05" and "Lezárt".
    const QStringList row{reports->topLevelItem(1)->text(0), reports->topLevelItem(1)->text(1),
                          reports->topLevelItem(1)->text(2), reports->topLevelItem(1)->text(3),
                          reports->topLevelItem(1)->text(4), reports->topLevelItem(1)->text(5)};
    EXPECT_EQ(row, QStringList({QStringLiteral("Zöld alma"), QStringLiteral("Gyümölcsös"), QStringLiteral("user1"),
                                QStringLiteral("user2"), QStringLiteral("2026.03.09 14:05"),
                                QStringLiteral("Lezárt")}));
    reports->header()->sectionClicked(0);
    EXPECT_EQ(Column(reports, 0), QStringList({QStringLiteral("Piros alma"), QStringLiteral("Zöld alma")}));
    reports->header()->sectionClicked(5);
    EXPECT_EQ(Column(reports, 5), QStringList({QStringLiteral("Aktív"), QStringLiteral("Lezárt")}));

    // The list is now sorted by its status column, so row 1 is the "Lezárt" event, the one whose
    // ID is in first.
    reports->setCurrentItem(reports->topLevelItem(1));
    Action(window, "aOpen")->trigger();
    EXPECT_EQ(opened, std::vector<int>({first}));
    // The widget returned by the replaced maker is looked up through com_ by its event ID and
    // deleted here, before the fixture is torn down.
    delete com_->FindReportWindow(first);
    (void)second;
}

class KovaPadTest : public KovaTextTest {
protected:
    void SetUp() override
    {
        KovaTextTest::SetUp();
        note_ = std::make_unique<QTextEdit>();
    }
    void TearDown() override
    {
        // The pane is released before the base class tears down what it set up, the reverse of the
        // order in SetUp().
        note_.reset();
        KovaTextTest::TearDown();
    }

    // The note's pane, as an editor holds it.
    std::unique_ptr<QTextEdit> note_;
};

TEST_F(KovaPadTest, ANoteRoundTripsThroughThePadWithItsFormats)
{
    // A stored note: bold, italic, a centred line and two bullets.
    QTextDocument written;
    QTextCursor cursor(&written);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("Vastag"), bold);
    // The empty format ends the bold run; without it the text would take on the format before it
    // and the later check that " és" is not bold would fail.
    cursor.insertText(QStringLiteral(" és "), QTextCharFormat());
    cursor.insertText(QStringLiteral("dőlt"), italic);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QStringLiteral("Középen"));
    // A fresh block format drops the centring, which the new paragraph would otherwise inherit
    // from the line above.
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("első pont"));
    // A plain insertBlock() carries the block format on, list included, so the second point joins
    // the list that createList() began.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("második pont"));
    ASSERT_EQ(kova::helpers::SetRichRtf(note_.get(), DocumentToRtf(written)), kova::helpers::RichTransferDone);

    bool shownWithSaveClose = false;
    // Arranged before EditRichText() is called, because that call does not return until the pad is
    // closed; the lambda plays the user meanwhile.
    WhenModal<TfrmPad>([&](TfrmPad* pad) {
        shownWithSaveClose = pad->findChild<QAction*>(QStringLiteral("aSaveClose"))->isEnabled();
        // The user underlines a word in the pad.
        QTextEdit* edit = pad->Editor();
        QTextCursor word = edit->document()->find(QStringLiteral("Középen"));
        // Underlining works on the editor's own selection, so the found word has to be set on the
        // editor first.
        edit->setTextCursor(word);
        pad->findChild<QAction*>(QStringLiteral("aUnderline"))->trigger();
        pad->findChild<QAction*>(QStringLiteral("aSaveClose"))->trigger();
    });
    ASSERT_TRUE(com_->EditRichText(note_.get()));
    EXPECT_TRUE(shownWithSaveClose);

    QByteArray blob;
    // The note is read back as RTF and parsed into a new document, so the checks cover the whole
    // way from note to pad and back.
    ASSERT_EQ(kova::helpers::GetRichRtf(note_.get(), blob), kova::helpers::RichTransferDone);
    QTextDocument back;
    RtfToDocument(blob, back);
    EXPECT_EQ(back.toPlainText(),
              QStringLiteral("Vastag és dőlt\nKözépen\nelső pont\nmásodik pont"));
    EXPECT_TRUE(FormatOf(back, QStringLiteral("Vastag")).font().bold());
    EXPECT_FALSE(FormatOf(back, QStringLiteral(" és")).font().bold());
    EXPECT_TRUE(FormatOf(back, QStringLiteral("dőlt")).fontItalic());
    EXPECT_TRUE(FormatOf(back, QStringLiteral("Középen")).fontUnderline()) << "the pad's edit came back";
    // Alignment also holds vertical flags; the mask keeps just the horizontal part for the
    // comparison. Blocks count from 0, so 1 is the centred line and 2 and 3 are the bullets.
    EXPECT_EQ(back.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    ASSERT_NE(back.findBlockByNumber(2).textList(), nullptr);
    // Both blocks must give the same list object; two separate lists of one point each would fail
    // here.
    EXPECT_EQ(back.findBlockByNumber(3).textList(), back.findBlockByNumber(2).textList());
    EXPECT_EQ(back.findBlockByNumber(0).textList(), nullptr);
}

TEST_F(KovaPadTest, ACancelledEditKeepsTheNote)
{
    note_->setPlainText(QStringLiteral("eredeti"));
    WhenModal<TfrmPad>([](TfrmPad* pad) {
        // The pad's text differs from the note before aExit is triggered, so an unchanged note
        // shows that the edit was dropped.
        pad->Editor()->setPlainText(QStringLiteral("átírva"));
        pad->findChild<QAction*>(QStringLiteral("aExit"))->trigger();
    });
    EXPECT_FALSE(com_->EditRichText(note_.get()));
    EXPECT_EQ(note_->toPlainText(), QStringLiteral("eredeti"));
}

TEST_F(KovaPadTest, APadShownForAPrintoutCannotSaveAndClose)
{
    QTextEdit* printout = com_->CreatePrintPad(QStringLiteral("Események nyomtatása"));
    ASSERT_NE(printout, nullptr);
    // CreatePrintPad() returns the text pane inside the pad, so the pad itself is reached through
    // window().
    QWidget* pad = printout->window();
    EXPECT_EQ(pad->windowTitle(), QStringLiteral("Események nyomtatása"));
    EXPECT_FALSE(Action(pad, "aSaveClose")->isEnabled());
    EXPECT_TRUE(pad->testAttribute(Qt::WA_DeleteOnClose));
    // The pad would delete itself on closing, but the test never closes it and so deletes it by
    // hand.
    delete pad;
}

TEST_F(KovaPadTest, UndoAndRedoArePlainAndOnlyOfferedWithAStep)
{
    TfrmPad pad(*com_, nullptr);
    QAction* undo = Action(&pad, "aUndo");
    QAction* redo = Action(&pad, "aRedo");
    EXPECT_EQ(undo->text(), QStringLiteral("Visszavonás"));
    EXPECT_EQ(redo->text(), QStringLiteral("Ismétlés"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // One insertion makes one undo step: undoing it must empty the editor and make redo available.
    pad.Editor()->textCursor().insertText(QStringLiteral("gépelés"));
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_TRUE(pad.Editor()->toPlainText().isEmpty());
    EXPECT_TRUE(redo->isEnabled());
    // The label must still be the bare word after a step has been undone, with no name of the step
    // added.
    EXPECT_EQ(undo->text(), QStringLiteral("Visszavonás"));
}

TEST_F(KovaPadTest, TheFormattingShownFollowsTheSelectionAndABadSizeIsPutBack)
{
    TfrmPad pad(*com_, nullptr);
    QTextEdit* edit = pad.Editor();
    QTextCharFormat big;
    big.setFontPointSize(14);
    big.setFontWeight(QFont::Bold);
    // textCursor() returns a copy, but the editor's own cursor moves along with the insertion, so
    // the next call carries on after "nagy".
    edit->textCursor().insertText(QStringLiteral("nagy"), big);
    edit->textCursor().insertText(QStringLiteral(" kicsi"), QTextCharFormat());
    QTextCursor cursor(edit->document());
    // "nagy" fills positions 0 to 4 and " kicsi" 4 to 10, so 2 lies inside the bold 14-point run
    // and 8 inside the plain one.
    cursor.setPosition(2);
    // Moving the local cursor changes nothing in the editor; the shown formatting can follow only
    // once the cursor is set on it.
    edit->setTextCursor(cursor);
    auto* size = pad.findChild<QComboBox*>(QStringLiteral("cbFontSize"));
    EXPECT_EQ(size->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(Action(&pad, "aBold")->isChecked());
    EXPECT_TRUE(Action(&pad, "aAlignLeft")->isChecked());

    cursor.setPosition(8);
    edit->setTextCursor(cursor);
    EXPECT_FALSE(Action(&pad, "aBold")->isChecked());

    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    // "1x" is not a number, so Enter must leave the text alone and put 14 back in the box; the
    // valid 20 afterwards is applied to the selected "nagy".
    size->setEditText(QStringLiteral("1x"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(size->currentText(), QStringLiteral("14")) << "no whole number: the selection's size";
    size->setEditText(QStringLiteral("20"));
    QTest::keyClick(size, Qt::Key_Return);
    EXPECT_EQ(FormatOf(*edit->document(), QStringLiteral("nagy")).fontPointSize(), 20);

    Action(&pad, "aAlignRight")->trigger();
    EXPECT_TRUE(edit->alignment().testFlag(Qt::AlignRight));
    EXPECT_FALSE(Action(&pad, "aAlignLeft")->isChecked());
    // The same action switches the list on and off, so the second trigger must leave the paragraph
    // without one.
    Action(&pad, "aBullet")->trigger();
    EXPECT_NE(edit->textCursor().currentList(), nullptr);
    Action(&pad, "aBullet")->trigger();
    EXPECT_EQ(edit->textCursor().currentList(), nullptr);
}

TEST_F(KovaPadTest, FilesAreWrittenAndReadAsRtfOrPlainTextAndAFailureIsShown)
{
    QTemporaryDir dir;
    TfrmPad pad(*com_, nullptr);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    pad.Editor()->textCursor().insertText(QStringLiteral("Árvíztűrő"), bold);
    const QString rtf = dir.filePath(QStringLiteral("jegyzet.rtf"));
    const QString txt = dir.filePath(QStringLiteral("jegyzet.txt"));
    // The same content is saved twice and just the file name differs, so the ending decides
    // between RTF and plain text.
    pad.SaveFile(rtf);
    pad.SaveFile(txt);
    QFile plain(txt);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    // Nine letters give nine bytes, one for each: Á is C1, í is ED, ű is FB and ő is F5. In UTF-8
    // the accented ones would take two bytes each.
    EXPECT_EQ(plain.readAll(), QByteArray("\xc1rv\xedzt\xfbr\xf5")) << "Windows-1250 text";

    TfrmPad other(*com_, nullptr);
    other.Editor()->setPlainText(QStringLiteral("marad"));
    // The editor holds text beforehand, so a load that cleared it before finding the file missing
    // would be noticed.
    other.LoadFile(dir.filePath(QStringLiteral("nincs.rtf")));
    EXPECT_EQ(other.Editor()->toPlainText(), QStringLiteral("marad")) << "a file not there does nothing";
    other.LoadFile(rtf);
    EXPECT_EQ(other.Editor()->toPlainText(), QStringLiteral("Árvíztűrő"));
    EXPECT_TRUE(FormatOf(*other.Editor()->document(), QStringLiteral("Árvíztűrő")).font().bold());

    TMessageBoxAnswerer boxes;
    // The path treats jegyzet.rtf, an ordinary file written above, as a folder, so the file cannot
    // be created and the save must fail.
    const QString blocked = dir.filePath(QStringLiteral("jegyzet.rtf/alatta.rtf"));
    other.SaveFile(blocked);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.LastBox().Text.contains(blocked));
}

TEST_F(KovaPadTest, PasteSpecialOffersWhatTheClipboardHolds)
{
    // One clipboard object carries three kinds of data with different contents, so the pasted
    // result tells which kind was taken. The clipboard takes ownership in setMimeData(), so the
    // test must not delete it.
    auto* held = new QMimeData;
    held->setText(QStringLiteral("sima"));
    held->setHtml(QStringLiteral("<b>vastag</b>"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    held->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(held);

    struct Case {
        QString choice;
        std::function<void(QTextEdit*)> check;
    } cases[] = {
        {QStringLiteral("Szöveg"), [](QTextEdit* e) { EXPECT_EQ(e->toPlainText(), QStringLiteral("sima")); }},
        {QStringLiteral("Formázott szöveg (HTML)"),
         [](QTextEdit* e) {
             EXPECT_EQ(e->toPlainText(), QStringLiteral("vastag"));
             EXPECT_TRUE(FormatOf(*e->document(), QStringLiteral("vastag")).font().bold());
         }},
        {QStringLiteral("Kép"),
         [](QTextEdit* e) { EXPECT_TRUE(FormatOf(*e->document(), QString(QChar::ObjectReplacementCharacter)).isImageFormat()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.toStdString());
        // Each choice gets its own empty pad, so a check sees nothing pasted by the case before
        // it.
        TfrmPad pad(*com_, nullptr);
        QStringList offered;
        // Set up before aPasteSpecial is triggered, as the dialog is modal. It notes each kind
        // offered, selects the wanted one and accepts.
        WhenModal<QDialog>([&](QDialog* dialog) {
            auto* kinds = dialog->findChild<QListWidget*>(QStringLiteral("lbFormats"));
            for (int n = 0; n < kinds->count(); ++n) {
                offered << kinds->item(n)->text();
                if (kinds->item(n)->text() == c.choice)
                    kinds->setCurrentRow(n);
            }
            dialog->accept();
        });
        Action(&pad, "aPasteSpecial")->trigger();
        EXPECT_EQ(offered.size(), 3);
        c.check(pad.Editor());
    }
}

TEST_F(KovaPadTest, AClickedEventLinkOffersThatEventsMenu)
{
    TfrmPad pad(*com_, nullptr);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("#42"));
    pad.Editor()->textCursor().insertText(QStringLiteral("lásd "));
    pad.Editor()->textCursor().insertText(QStringLiteral("#42"), link);
    pad.resize(400, 300);
    pad.show();
    // The click positions come from the laid-out text, so the window has to be on screen before
    // they are worked out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
    QTextCursor at(pad.Editor()->document());
    // "lásd " takes positions 0 to 5 and "#42" 5 to 8, so 6 falls between "#" and "4", well inside
    // the link.
    at.setPosition(6);
    const QPoint onLink = pad.Editor()->cursorRect(at).center();
    QMenu* menu = com_->Menus().PopupReport();
    // The miss is tried first, since a menu already open would hide a wrong result. The point lies
    // 60 pixels below the only line of text, where there is no link.
    QTest::mouseClick(pad.Editor()->viewport(), Qt::LeftButton, {}, QPoint(2, onLink.y() + 60));
    EXPECT_FALSE(menu->isVisible()) << "no link there";
    QTest::mouseClick(pad.Editor()->viewport(), Qt::LeftButton, {}, onLink);
    EXPECT_TRUE(menu->isVisible());
    // The tag must be the number from the link's "#42", which ties the menu to the clicked event.
    EXPECT_EQ(kova::data::TKovaMenus::MenuTag(menu), 42);
    // An open popup would go on taking mouse input, so it is closed before the test ends.
    menu->hide();
}
