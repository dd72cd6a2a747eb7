// The command-file editor as the settings windows open it: through the
// opener the program registers.
#include "app/kxr/editor/TKxrEditForm.h"
#include "app/kxr/editor/TKxrSideList.h"

#include "app/print/TXPrintDialog.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/core/CodePage.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxrEditFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        path_ = installation_.ProgramDir() + QStringLiteral("NAPI.KXR");
    }
    void TearDown() override { delete editor_.data(); }

    // The editor over the file holding the text, shown and active.
    TKxrEditForm* Open(const QByteArray& text)
    {
        installation_.WriteFile(path_, text);
        EXPECT_TRUE(bool(ScriptEditorOpener()));
        editor_ = qobject_cast<TKxrEditForm*>(ScriptEditorOpener()(nullptr, path_));
        EXPECT_NE(editor_, nullptr);
        editor_->show();
        editor_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor_));
        editor_->Memo->setFocus();
        return editor_;
    }

    // Back to the editor after a window of its own took the keyboard.
    void Activate()
    {
        editor_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor_));
        editor_->Memo->setFocus();
    }

    void PutCaret(int line, int column)
    {
        QTextCursor cursor(editor_->Memo->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        editor_->Memo->setTextCursor(cursor);
    }

    QString Line(int line) const { return editor_->Memo->document()->findBlockByNumber(line).text(); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString path_;
    QPointer<TKxrEditForm> editor_;
};

QTextCharFormat FormatAt(const QPlainTextEdit* memo, int column)
{
    const QTextBlock block = memo->document()->firstBlock();
    QTextCharFormat found;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (column >= range.start && column < range.start + range.length)
            found = range.format;
    return found;
}

TEST_F(KxrEditFormTest, BlockWordsAreBoldQuotedTextsRedVariablesBlueAndCommentsNavyItalic)
{
    const QColor none;
    const QColor navy(0, 0, 128);
    const struct {
        const char* Line;
        int Column;
        bool Bold;
        QColor Colour;
        bool Italic;
    } cases[] = {
        {"if %A%=1", 0, true, none, false},
        {"if %A%=1", 3, false, Qt::blue, false},
        {"ifx %A%=1", 0, false, none, false},
        {"  endwhile  ", 2, true, none, false},
        {"endwhile x", 0, false, none, false},
        {"While %I%<3", 1, true, none, false},
        {"  procedure szamol", 2, true, none, false},
        {"showmessage 'szia'", 12, false, Qt::red, false},
        // The text functions' arguments are black again, their texts red.
        {"%X%=%MASOL('abcd',1,2)%", 5, false, Qt::blue, false},
        {"%X%=%MASOL('abcd',1,2)%", 12, false, Qt::red, false},
        {"%X%=%MASOL('abcd',1,2)%", 18, false, Qt::black, false},
        {"  // if 'x'", 5, false, navy, true},
    };
    TKxrEditForm* editor = Open("");
    for (const auto& c : cases) {
        editor->Memo->setPlainText(QString::fromLatin1(c.Line));
        const QTextCharFormat format = FormatAt(editor->Memo, c.Column);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, c.Bold) << c.Line;
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : none, c.Colour)
            << c.Line;
        EXPECT_EQ(format.fontItalic(), c.Italic) << c.Line;
    }
}

TEST_F(KxrEditFormTest, CtrlSpaceSelectsTheItemOfTheWordBeforeTheCaretOrTheFirstAndEnterInsertsIt)
{
    const struct {
        const char* Line;
        const char* Selected;
        const char* Type;
        const char* Topic;
        const char* Inserted;
    } cases[] = {
        {"messag", "Abort", "parancs", "A0001917", "messagAbort"},
        {"MAINAP", "MAINAP", "függvény", "A0001800", "MAINAP%MAINAP()%"},
        {"%X%=1 mainap", "MAINAP", "függvény", "A0001800", "%X%=1 mainap%MAINAP()%"},
        {"for", "Abort", "parancs", "A0001917", "forAbort"},
        {"  endwhile", "EndWhile", "parancs", "A0001920", "  endwhileEndWhile"},
    };
    TKxrEditForm* editor = Open("");
    QTreeWidget* list = editor->HbLista->Lista;
    // The 14 functions and the 39 commands with a template, by caption.
    ASSERT_EQ(list->topLevelItemCount(), 53);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Abort"));
    EXPECT_FALSE(editor->HbLista->SbtnPaste->isEnabled());
    for (const auto& c : cases) {
        editor->Memo->setPlainText(QString::fromUtf8(c.Line));
        editor->Memo->moveCursor(QTextCursor::End);
        editor->Memo->setFocus();
        QTest::keyClick(editor->Memo, Qt::Key_Space, Qt::ControlModifier);
        ASSERT_NE(list->currentItem(), nullptr) << c.Line;
        EXPECT_EQ(list->currentItem()->text(0), QString::fromUtf8(c.Selected)) << c.Line;
        EXPECT_EQ(list->currentItem()->text(1), QString::fromUtf8(c.Type)) << c.Line;
        EXPECT_EQ(list->currentItem()->text(2), QString::fromUtf8(c.Topic)) << c.Line;
        EXPECT_TRUE(list->hasFocus()) << c.Line;
        EXPECT_TRUE(editor->HbLista->SbtnPaste->isEnabled()) << c.Line;
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(editor->Memo->toPlainText(), QString::fromUtf8(c.Inserted)) << c.Line;
        EXPECT_TRUE(editor->Memo->hasFocus()) << c.Line;
        EXPECT_FALSE(editor->HbLista->SbtnPaste->isEnabled()) << c.Line;
    }

    // The button inserts a command's template at the caret.
    editor->Memo->setPlainText(QStringLiteral("x\n"));
    editor->Memo->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->Memo, Qt::Key_Space, Qt::ControlModifier);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QStringLiteral("For %%= To "))
            list->setCurrentItem(list->topLevelItem(i));
    editor->HbLista->SbtnPaste->click();
    EXPECT_EQ(editor->Memo->toPlainText(), QStringLiteral("x\nFor %%= To "));
}

TEST_F(KxrEditFormTest, HelpWithoutATopicSaysSoAndWithOneGoesToTheKnowledgeBase)
{
    TKxrEditForm* editor = Open("postkey '{ENTER}'\r\nshowmessage 'x'\r\nxyz\r\n");
    const struct {
        int Line;
        const char* Told;
    } cases[] = {
        {0, "Ehhez a funkcióhoz nincs leírás!"},
        {2, "Ehhez a funkcióhoz nincs leírás!"},
        // The test machine has no knowledge base: the help component says so.
        {1, "A BORVIKA Ismerettár nincs telepítve!"},
    };
    for (const auto& c : cases) {
        PutCaret(c.Line, 2);
        editor->Memo->setFocus();
        QTest::keyClick(editor->Memo, Qt::Key_F1);
        ASSERT_FALSE(boxes_.Boxes().empty()) << c.Line;
        EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.Told)) << c.Line;
    }
    // In the list, the selected item's topic: "PostKey" has none.
    PutCaret(0, 7);
    QTest::keyClick(editor->Memo, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(editor->HbLista->Lista->currentItem()->text(0), QStringLiteral("PostKey"));
    const size_t before = boxes_.Boxes().size();
    QTest::keyClick(editor->HbLista->Lista, Qt::Key_F1);
    ASSERT_EQ(boxes_.Boxes().size(), before + 1);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Ehhez a funkcióhoz nincs leírás!"));
    // Esc from the list goes back to the text, the window stays.
    QTest::keyClick(editor->HbLista->Lista, Qt::Key_Escape);
    EXPECT_TRUE(editor->Memo->hasFocus());
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(KxrEditFormTest, TabIndentsUnderTheNextWordOfTheLineAboveAndShiftsSelectedLines)
{
    const struct {
        const char* Text;
        int Line, Column;
        const char* After;
        int CaretColumn;
    } cases[] = {
        {"if  %A%=1\n", 1, 0, "    ", 4},
        {"if  %A%=1\nx", 1, 1, "x   ", 4},
        {"  showmessage 'a b'\nab", 1, 2, "ab            ", 14},
        // Nothing on the first line, past the end of the line above, or where no word follows.
        {"if  %A%=1", 0, 0, "if  %A%=1", 0},
        {"if\nabcdef", 1, 4, "abcdef", 4},
        {"if   \nx", 1, 1, "x", 1},
    };
    TKxrEditForm* editor = Open("");
    for (const auto& c : cases) {
        editor->Memo->setPlainText(QString::fromLatin1(c.Text));
        PutCaret(c.Line, c.Column);
        QTest::keyClick(editor->Memo, Qt::Key_Tab);
        EXPECT_EQ(Line(c.Line), QString::fromLatin1(c.After)) << c.Text;
        EXPECT_EQ(editor->Memo->textCursor().positionInBlock(), c.CaretColumn) << c.Text;
        EXPECT_EQ(editor->CaretPanel->text(), QStringLiteral("%1:%2").arg(c.Line + 1).arg(c.CaretColumn + 1)) << c.Text;
        EXPECT_TRUE(editor->Memo->hasFocus()) << c.Text;
    }

    // Every selected line gets a blank and the selection takes them in.
    editor->Memo->setPlainText(QStringLiteral("a\nbc\nd"));
    QTextCursor selection(editor->Memo->document());
    selection.setPosition(1);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    editor->Memo->setTextCursor(selection);
    QTest::keyClick(editor->Memo, Qt::Key_Tab);
    EXPECT_EQ(editor->Memo->toPlainText(), QStringLiteral(" a\n bc\nd"));
    EXPECT_EQ(editor->Memo->textCursor().selectedText(), QStringLiteral("\u2029 bc"));
}

TEST_F(KxrEditFormTest, TheCtrlAltArrowsJumpToTheIdentifierAtTheCaretLetterCaseNotRegarded)
{
    TKxrEditForm* editor = Open("%Sor_1%=1\r\nx\r\nif %sor_1%=2\r\n");
    PutCaret(0, 3);
    QTest::keyClick(editor->Memo, Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(editor->Memo->textCursor().blockNumber(), 2);
    EXPECT_EQ(editor->Memo->textCursor().positionInBlock(), 4);
    QTest::keyClick(editor->Memo, Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(editor->Memo->textCursor().blockNumber(), 0);
    EXPECT_EQ(editor->Memo->textCursor().positionInBlock(), 1);
    // Nothing above the first.
    QTest::keyClick(editor->Memo, Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(editor->Memo->textCursor().position(), 1);
}

TEST_F(KxrEditFormTest, FindSearchesOnFromTheLastHitWithHungarianCapitalsAndBeepsWithoutOne)
{
    TKxrEditForm* editor = Open(ToCp1250(QStringLiteral("showmessage 'őr'\r\n%A%='ŐR'\r\n")));
    QTest::keyClick(editor->Memo, Qt::Key_F6);
    auto* dialog = editor->findChild<QDialog*>(QStringLiteral("FindDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    dialog->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("Őr"));
    auto* find = dialog->findChild<QPushButton*>(QStringLiteral("BtnFind"));
    find->click();
    EXPECT_EQ(editor->Memo->textCursor().selectionStart(), 13);
    Activate();
    QTest::keyClick(editor->Memo, Qt::Key_F7);
    EXPECT_EQ(editor->Memo->textCursor().selectionStart(), 22);
    EXPECT_EQ(boxes_.Beeps(), 0);
    QTest::keyClick(editor->Memo, Qt::Key_F7);
    EXPECT_EQ(boxes_.Beeps(), 1);
    // A new search starts at the top; with the letter case regarded only the exact text is a hit.
    Activate();
    QTest::keyClick(editor->Memo, Qt::Key_F6);
    dialog->findChild<QCheckBox*>(QStringLiteral("MatchCase"))->setChecked(true);
    dialog->findChild<QLineEdit*>(QStringLiteral("FindText"))->setText(QStringLiteral("ŐR"));
    find->click();
    EXPECT_EQ(editor->Memo->textCursor().selectionStart(), 22);
    EXPECT_EQ(boxes_.Beeps(), 1);
}

TEST_F(KxrEditFormTest, LongLinesAreSavedWholeAndTheLinesTheInterpreterCutsAreNamed)
{
    const QString cut = QStringLiteral("showmessage '") + QString(300, u'x') + u'\'';
    const QString full = QStringLiteral("%A%=") + QString(255, u'y');
    const QString over = QStringLiteral("%A%=") + QString(256, u'z');
    TKxrEditForm* editor = Open("");
    editor->Memo->setPlainText(QStringList({QStringLiteral("showmessage 'ő'"), cut, full, over}).join(u'\n'));
    editor->findChild<QAction*>(QStringLiteral("MnuMentes"))->trigger();
    EXPECT_EQ(ReadAll(path_), ToCp1250(QStringLiteral("showmessage 'ő'\r\n") + cut + QStringLiteral("\r\n") + full +
                                       QStringLiteral("\r\n") + over + QStringLiteral("\r\n")));
    EXPECT_EQ(editor->MessagePanel->text(), QStringLiteral("A futtató a parancsszó után legfeljebb 255 karaktert "
                                                           "olvas, ezt a sort nem olvassa végig: 2, 4."));
    EXPECT_FALSE(editor->Memo->document()->isModified());

    // Read back as the interpreter reads it: the same lines.
    editor->OpenFile(path_);
    EXPECT_EQ(editor->Memo->toPlainText().split(u'\n').value(1), cut);
    EXPECT_TRUE(editor->MessagePanel->text().isEmpty());
    editor->Memo->setPlainText(QStringLiteral("abort"));
    ASSERT_TRUE(editor->SaveFile());
    EXPECT_TRUE(editor->MessagePanel->text().isEmpty());
    // An emptied text leaves a file of no lines.
    editor->Memo->clear();
    ASSERT_TRUE(editor->SaveFile());
    EXPECT_EQ(ReadAll(path_), QByteArray());
}

TEST_F(KxrEditFormTest, AFailedSaveSaysSoAndKeepsTheTextAndTheWindow)
{
    TKxrEditForm* editor = Open("abort\r\n");
    editor->OpenFile(installation_.ProgramDir() + QStringLiteral("nincs/ILYEN.KXR"));
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Állomány írás/olvasás hiba!")));
    QTest::keyClicks(editor->Memo, QStringLiteral("close"));
    boxes_.Answer(mrYes);
    QTest::keyClick(editor->Memo, Qt::Key_Escape);
    ASSERT_EQ(boxes_.Boxes().size(), 3u);
    EXPECT_EQ(boxes_.Boxes()[1].Text, QStringLiteral("A módosításokat elmentsem?"));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Állomány írás/olvasás hiba!")));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Memo->toPlainText(), QStringLiteral("close"));
}

TEST_F(KxrEditFormTest, TheSaveQuestionComesOnlyOverChanges)
{
    // Closing an unchanged file asks nothing.
    TKxrEditForm* editor = Open("abort\r\n");
    QTest::keyClick(editor->Memo, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(editor_.isNull());

    // "Uj" over changes asks; No leaves the file as it was.
    editor = Open("abort\r\n");
    editor->Memo->setFocus();
    QTest::keyClicks(editor->Memo, QStringLiteral("x"));
    boxes_.Answer(mrNo);
    editor->MnuUj->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A módosításokat elmentsem?"));
    EXPECT_EQ(editor->FileName(), installation_.ProgramDir() + QStringLiteral("UJ.KXR"));
    EXPECT_EQ(editor->windowTitle(), editor->FileName());
    EXPECT_TRUE(editor->Memo->toPlainText().isEmpty());
    EXPECT_EQ(ReadAll(path_), "abort\r\n");
    // "Uj" over no changes asks nothing.
    editor->MnuUj->trigger();
    EXPECT_EQ(boxes_.Boxes().size(), 1u);

    // Closing over changes asks, and Yes saves.
    QTest::keyClicks(editor->Memo, QStringLiteral("close"));
    boxes_.Answer(mrYes);
    QTest::keyClick(editor->Memo, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_TRUE(editor_.isNull());
    EXPECT_EQ(ReadAll(installation_.ProgramDir() + QStringLiteral("UJ.KXR")), "close\r\n");
}

TEST_F(KxrEditFormTest, PrintingThroughThePdfWriterPrintsTheTextAndCancellingPrintsNothing)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is missing: scripts/install-deps.sh installs poppler-utils";
    TKxrEditForm* editor = Open(ToCp1250(QStringLiteral("showmessage 'Árvíztűrő'\r\nabort\r\n")));
    QAction* print = editor->findChild<QAction*>(QStringLiteral("MnuNyomtatas"));
    const QString pdf = installation_.RootDir() + QStringLiteral("napi.pdf");

    WhenModal<TXPrintDialog>([](TXPrintDialog* dialog) { dialog->reject(); });
    print->trigger();
    EXPECT_FALSE(QFile::exists(pdf));

    WhenModal<TXPrintDialog>([pdf](TXPrintDialog* dialog) {
        dialog->SioPrinters->setCurrentIndex(dialog->SioPrinters->count() - 1);
        WhenModal<QFileDialog>([pdf](QFileDialog* files) {
            files->selectFile(pdf);
            QMetaObject::invokeMethod(files, "accept");
        });
        dialog->accept();
    });
    print->trigger();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("showmessage 'Árvíztűrő'"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("abort"))) << printed.toStdString();
}

} // namespace
