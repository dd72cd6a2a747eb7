/*
 * Holds one command file in a text pane and routes the menu, the keys and the side list to it.
 * path_ names the file that loading, saving and running work on, so it is set before LoadFile or
 * SaveFile is called. The document's modified flag decides whether leaving the text asks first;
 * SavedOrDiscarded guards closing, opening and starting anew. searchStart_ is where the next find
 * begins and goes back to 0 with a new text. The side list never touches the pane itself: it sends
 * signals, and the form inserts the text or opens the help.
 */
#include "app/kxr/editor/TKxrEditForm.h"

#include "app/kxr/KxrText.h"
#include "app/kxr/editor/KxrEditRules.h"
#include "app/kxr/editor/KxrHighlighter.h"
#include "app/kxr/editor/TKxrSideList.h"
#include "app/print/TXPrintDialog.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TFindDialog.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/settings/StartupFolders.h"
#include "platform/ProgramStart.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString FileFilter = QStringLiteral("Parancsállományok (*.kxr)");

// Empty keys leave the item without a shortcut.
QAction* AddAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

TKxrEditForm::TKxrEditForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("KxrEditForm"));
    // The form deletes itself once a close goes through, so a pointer kept to it must not be used
    // or deleted afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFont(QFont(QStringLiteral("Monospace")));
    // The document owns the highlighter, which works through the document's change signals; no
    // pointer needs keeping.
    new TKxrHighlighter(Memo->document());
    HbLista = new TKxrSideList(this);
    Splitter1 = new QSplitter(this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(Memo);
    Splitter1->addWidget(HbLista);
    Splitter1->setStretchFactor(0, 3);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    CaretPanel = new QLabel(StatusBar);
    CaretPanel->setObjectName(QStringLiteral("CaretPanel"));
    CaretPanel->setMinimumWidth(80);
    MessagePanel = new QLabel(StatusBar);
    MessagePanel->setObjectName(QStringLiteral("MessagePanel"));
    StatusBar->addWidget(CaretPanel);
    StatusBar->addWidget(MessagePanel, 1);
    sugo_ = new TBorvikaSugo(this);
    sugo_->Form = this;
    sugo_->BuildHelpMenu(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(StatusBar);
    // Needs Memo as a receiver of the edit commands and the layout to put the menu bar in, so both
    // must exist by now.
    BuildMenus();
    resize(900, 600);

    // The text pane would type the Tab itself before any shortcut sees it.
    Memo->installEventFilter(this);
    connect(Memo, &QPlainTextEdit::cursorPositionChanged, this, &TKxrEditForm::ShowCaret);
    connect(HbLista, &TKxrSideList::InsertRequested, this, &TKxrEditForm::InsertText);
    connect(HbLista, &TKxrSideList::HelpRequested, this, &TKxrEditForm::Help);
    // The signal comes only when the caret moves, so the first position is written by hand.
    ShowCaret();
}

void TKxrEditForm::BuildMenus()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&Fájl"));
    MnuUj = AddAction(file, "MnuUj", QStringLiteral("Uj"), {});
    connect(MnuUj, &QAction::triggered, this, &TKxrEditForm::NewFile);
    const auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys,
                            auto* receiver, auto slot) {
        connect(AddAction(menu, name, text, keys), &QAction::triggered, receiver, slot);
    };
    add(file, "MnuNyitas", QStringLiteral("&Nyitás"), {}, this, &TKxrEditForm::OpenOther);
    add(file, "MnuMentes", QStringLiteral("&Mentés"), {}, this, &TKxrEditForm::SaveFile);
    add(file, "MnuMentesMaskent", QStringLiteral("Menté&s másként"), {}, this, &TKxrEditForm::SaveAs);
    add(file, "MnuNyomtatas", QStringLiteral("Nyomtatás"), {}, this, &TKxrEditForm::Print);
    file->addSeparator();
    // As a shortcut the key comes to Escape() before QDialog can treat it as a reject, which lets
    // it lead from the list back to the text first.
    add(file, "MnuKilepes", QStringLiteral("&Kilépés"), Qt::Key_Escape, this, &TKxrEditForm::Escape);

    QMenu* edit = menuBar->addMenu(QStringLiteral("S&zerkesztés"));
    add(edit, "MnuParancsVisszavonas", QStringLiteral("&Parancs visszavonás"), Qt::ALT | Qt::Key_Backspace, Memo,
        &QPlainTextEdit::undo);
    add(edit, "MnuKivagas", QStringLiteral("&Kivágás"), Qt::SHIFT | Qt::Key_Delete, Memo, &QPlainTextEdit::cut);
    add(edit, "MnuMasolas", QStringLiteral("&Másolás"), Qt::CTRL | Qt::Key_Insert, Memo, &QPlainTextEdit::copy);
    add(edit, "MnuBeillesztes", QStringLiteral("&Beillesztés"), Qt::SHIFT | Qt::Key_Insert, Memo,
        &QPlainTextEdit::paste);
    // With the focus in the list its selected topic is passed on; otherwise the empty topic tells
    // Help to look at the word under the caret.
    add(edit, "MnuSugo", QStringLiteral("Súgó"), Qt::Key_F1, this,
        [this] { Help(HbLista->Lista->hasFocus() ? HbLista->SelectedTopic() : QString()); });
    // F6 starts from the top of the text again, while F7 goes on behind the last hit with the text
    // and case setting still in the dialog. Before the dialog was first opened, F7 has nothing to
    // search for and opens it.
    add(edit, "MnuKereses", QStringLiteral("Ke&resés"), Qt::Key_F6, this, [this] {
        searchStart_ = 0;
        ShowFindDialog();
    });
    add(edit, "MnuKovetkezoKereses", QStringLiteral("Kö&vetkező keresés"), Qt::Key_F7, this, [this] {
        if (findDialog_)
            FindNext(findDialog_->Text(), findDialog_->MatchCase());
        else
            ShowFindDialog();
    });
    // Tab belongs to the text: elsewhere it moves the focus as usual.
    QAction* right = AddAction(edit, "MnuSorokJobbra", QStringLiteral("Sorok jobbra"), Qt::Key_Tab);
    right->setShortcutContext(Qt::WidgetShortcut);
    Memo->addAction(right);
    connect(right, &QAction::triggered, this, &TKxrEditForm::ShiftRight);
    add(edit, "MnuSegedlista", QStringLiteral("Segédlista"), Qt::CTRL | Qt::Key_Space, this,
        &TKxrEditForm::ShowSideList);
    // The identifier jump has no menu item, only its keys.
    for (const bool down : {false, true}) {
        auto* jump = new QAction(this);
        jump->setShortcut(Qt::CTRL | Qt::ALT | (down ? Qt::Key_Down : Qt::Key_Up));
        connect(jump, &QAction::triggered, this, [this, down] { JumpToIdentifier(down); });
        // A shortcut works only when its action belongs to a widget; with no menu to hold it, the
        // form does.
        addAction(jump);
    }
    MnuFuttat = menuBar->addAction(QStringLiteral("Futtat"));
    MnuFuttat->setObjectName(QStringLiteral("MnuFuttat"));
    MnuFuttat->setShortcut(Qt::Key_F9);
    addAction(MnuFuttat);
    connect(MnuFuttat, &QAction::triggered, this, &TKxrEditForm::RunFile);
    layout()->setMenuBar(menuBar);
}

// Takes the plain Tab from the text pane and returns true, so no tab character is typed. Tab with
// a modifier goes on to the usual handling.
bool TKxrEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            ShiftRight();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The placement is restored on the first show only, so hiding and showing the form again leaves it
// where the user moved it. Without a stored placement it is centred.
void TKxrEditForm::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        if (!LoadFormPlacement(this))
            CentreForm(this);
    }
    QDialog::showEvent(event);
}

// Accepting, rejecting and closing the window come through here. Returning without calling
// QDialog::done leaves the form open, which is how a failed save stops the close. The placement is
// stored only when the form really goes.
void TKxrEditForm::done(int result)
{
    if (!SavedOrDiscarded())
        return;
    SaveFormPlacement(this);
    QDialog::done(result);
}

// True means the caller may drop the text: nothing was changed, the user declined to save, or the
// save succeeded. SaveFile runs only after a yes.
bool TKxrEditForm::SavedOrDiscarded()
{
    if (Memo->isReadOnly() || !Memo->document()->isModified())
        return true;
    // A failed save keeps the edits in the window.
    return !PrfStd().ConfirmText(QStringLiteral("A módosításokat elmentsem?")) || SaveFile();
}

// Does not ask about unsaved edits; a caller that may have some must go through SavedOrDiscarded
// first, as OpenOther does.
void TKxrEditForm::OpenFile(const QString& path)
{
    path_ = path;
    setWindowTitle(path);
    LoadFile();
}

// Turns the bytes of path_ into the pane's text. One final line end is dropped because SaveFile
// puts one behind the last line too: "a", "b" with CR LF after both becomes two lines and is
// written back the same. Without the chop, a load and save would add an empty line at the end.
void TKxrEditForm::LoadFile()
{
    MessagePanel->clear();
    QFile file(path_);
    QString text;
    if (file.open(QIODevice::ReadOnly)) {
        text = FromCp1250(file.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (text.endsWith(u'\n'))
            text.chop(1);
    } else {
        PrfStd().Alert(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!"),
                       path_ + QStringLiteral(" (") + QString::number(int(file.error())) + u')', true);
    }
    Memo->setPlainText(text);
    Memo->document()->setModified(false);
    Memo->moveCursor(QTextCursor::Start);
    searchStart_ = 0;
}

// Writes the text to path_ and reports success, on which closing and running depend. An empty
// document still has one block, hence the isEmpty test in the loop, which would otherwise write a
// lone CR LF.
bool TKxrEditForm::SaveFile()
{
    QByteArray bytes;
    QStringList cutLines;
    int number = 0;
    const QTextDocument* document = Memo->document();
    // An empty text is a file of no lines.
    for (QTextBlock line = document->begin(); line.isValid() && !document->isEmpty(); line = line.next()) {
        ++number;
        bytes += ToCp1250(line.text()) + "\r\n";
        // Such a line is still saved in full; its number, counted from 1 as in the caret panel,
        // just goes into the message.
        if (KxrLineIsCut(line.text()))
            cutLines << QString::number(number);
    }
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit. If
    // opening or writing fails, commit is not reached and the file on disk stays as it was.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        PrfStd().Alert(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!"),
                       path_ + QStringLiteral(" (") + QString::number(int(file.error())) + u')', true);
        return false;
    }
    // Cleared only after the commit, so after a failure the edits still count as unsaved.
    Memo->document()->setModified(false);
    // An empty list clears the message of an earlier save.
    MessagePanel->setText(cutLines.isEmpty() ? QString()
                                             : Tr(QStringLiteral("rsKxrHosszuSor=A futtató a parancsszó után "
                                                                 "legfeljebb %1 karaktert olvas, ezt a sort nem "
                                                                 "olvassa végig: %2."))
                                                   .arg(KxrMaxArgumentLength)
                                                   .arg(cutLines.join(QStringLiteral(", "))));
    return true;
}

// Nothing is created on disk here; the new name takes effect with the first save.
void TKxrEditForm::NewFile()
{
    if (!SavedOrDiscarded())
        return;
    Memo->clear();
    Memo->document()->setModified(false);
    MessagePanel->clear();
    path_ = PrgIni().ProgramDir + QStringLiteral("UJ.KXR");
    setWindowTitle(path_);
    searchStart_ = 0;
}

// Saves even an unmodified text, because the new process reads the file and not the pane. A failed
// save starts nothing.
void TKxrEditForm::RunFile()
{
    if (!SaveFile())
        return;
    // A new instance of the program, the file its one argument.
    const QString program = StartupEnvironment().ExecutablePath;
    const QFileInfo file(path_);
    if (!StartDetached(program, {file.absoluteFilePath()}, file.absolutePath()))
        PrfStd().Alert(QStringLiteral("rsProgramNemIndul=A program nem indítható"), program, true);
}

// A relative path_ is resolved against the current directory.
QString TKxrEditForm::FileFolder() const
{
    return QFileInfo(path_).absolutePath();
}

// Answering no to the save question and then cancelling the dialog loses nothing, since the text
// is replaced only in OpenFile.
void TKxrEditForm::OpenOther()
{
    if (!SavedOrDiscarded())
        return;
    QFileDialog dialog(this, QStringLiteral("Nyitás"), FileFolder(), FileFilter);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    NameDialogButtons(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenFile(dialog.selectedFiles().constFirst());
}

void TKxrEditForm::SaveAs()
{
    QFileDialog dialog(this, QStringLiteral("Mentés másként"), FileFolder(), FileFilter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".kxr".
    dialog.setDefaultSuffix(QStringLiteral("kxr"));
    dialog.selectFile(path_);
    NameDialogButtons(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // SaveFile writes to path_, so the name changes first; later saves, runs and the caption
    // follow the new file.
    path_ = dialog.selectedFiles().constFirst();
    setWindowTitle(path_);
    SaveFile();
}

void TKxrEditForm::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    TXPrintDialog dialog(printer, this);
    if (!dialog.Execute())
        return;
    // PDF output needs a file name; an empty answer cancels the printing. The proposal drops just
    // the last extension, so "a.b.kxr" offers "a.b.pdf".
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString pdf = AskPdfFileName(QFileInfo(path_).completeBaseName() + QStringLiteral(".pdf"));
        if (pdf.isEmpty())
            return;
        printer.setOutputFileName(pdf);
    }
    printer.setCopyCount(dialog.Copies());
    printer.setDocName(path_);
    Memo->print(&printer);
}

// The first press in the list returns to the text, the next one closes the form, with the save
// question if it is due.
void TKxrEditForm::Escape()
{
    if (HbLista->Lista->hasFocus())
        Memo->setFocus();
    else
        close();
}

void TKxrEditForm::ShowCaret()
{
    const QTextCursor cursor = Memo->textCursor();
    // Qt counts both from 0, so the start of the text shows as "1:1".
    CaretPanel->setText(QStringLiteral("%1:%2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1));
}

// With the caret at the end of "for mas" the list is asked for "mas".
void TKxrEditForm::ShowSideList()
{
    const QTextCursor cursor = Memo->textCursor();
    HbLista->SelectWord(KxrWordBefore(cursor.block().text(), cursor.positionInBlock()));
}

// Replaces a selection if there is one, but leaves a word already typed before the caret in place.
// The focus goes back so that typing can go on.
void TKxrEditForm::InsertText(const QString& text)
{
    Memo->insertPlainText(text);
    Memo->setFocus();
}

// An empty topic while the list has the focus leads straight to the message, not to the word at
// the caret. The word is taken by letters alone: from "%hossz(" comes "hossz", as the list shows
// functions by their bare names.
void TKxrEditForm::Help(const QString& topic)
{
    QString chosen = topic;
    if (chosen.isEmpty() && !HbLista->Lista->hasFocus()) {
        const QTextCursor cursor = Memo->textCursor();
        chosen = HbLista->TopicOf(KxrLettersAt(cursor.block().text(), cursor.positionInBlock()));
    }
    if (chosen.isEmpty()) {
        PrfStd().Alert(QStringLiteral("rsNincsSugo=Ehhez a funkcióhoz nincs leírás!"));
        return;
    }
    sugo_->TopicId = chosen;
    sugo_->Sugo();
}

// Works in two ways: a selection gets one blank before the lines it touches, including a last line
// it reaches only at the start; a bare caret gets the blanks that align it with the line above.
void TKxrEditForm::ShiftRight()
{
    QTextCursor cursor = Memo->textCursor();
    if (cursor.hasSelection()) {
        // Kept as numbers from before the insertions, since the cursor itself moves along with
        // them.
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        const QTextBlock first = Memo->document()->findBlock(start);
        const QTextBlock last = Memo->document()->findBlock(end);
        int added = 0;
        QTextCursor edit(Memo->document());
        // The edit block makes the insertions one step for undo.
        edit.beginEditBlock();
        for (QTextBlock line = first; line.isValid() && line.blockNumber() <= last.blockNumber(); line = line.next()) {
            edit.setPosition(line.position());
            edit.insertText(QStringLiteral(" "));
            ++added;
        }
        edit.endEditBlock();
        // A selection from the start of its first line takes that line's blank in too.
        cursor.setPosition(start == first.position() ? start : start + 1);
        // The end moves by one for each line. With "ab" above "cd" and the selection from 1 to 4,
        // two blanks are added and it becomes 2 to 6, around the same letters.
        cursor.setPosition(end + added, QTextCursor::KeepAnchor);
        Memo->setTextCursor(cursor);
        return;
    }
    // The first line has nothing above it to align with, so nothing is inserted.
    const QTextBlock above = cursor.block().previous();
    if (!above.isValid())
        return;
    const int blanks = KxrIndentBlanks(above.text(), cursor.positionInBlock());
    if (blanks > 0)
        cursor.insertText(QString(blanks, u' '));
    Memo->setTextCursor(cursor);
}

// Searches the whole text for the identifier at the caret and moves the caret to the start of the
// hit. Positions in the plain text serve as document positions, as a line end counts as one
// character in both. A hit inside a longer identifier counts too, and the search does not wrap
// round.
void TKxrEditForm::JumpToIdentifier(bool down)
{
    const QTextCursor cursor = Memo->textCursor();
    const QString text = Memo->toPlainText();
    int start = 0;
    const QString identifier = KxrIdentifierAt(text, cursor.position(), &start);
    if (identifier.isEmpty())
        return;
    // Both directions leave out the identifier at the caret. In "ab cd ab" the first "ab" searches
    // down from 2 and finds 6; the last searches up from 5 and finds 0. A start of 0 is handled
    // apart, because lastIndexOf takes -1 as the last character and would search from the end.
    const qsizetype hit = down ? text.indexOf(identifier, start + identifier.size(), Qt::CaseInsensitive)
                               : (start > 0 ? text.lastIndexOf(identifier, start - 1, Qt::CaseInsensitive) : -1);
    if (hit < 0)
        return;
    QTextCursor moved(Memo->document());
    moved.setPosition(int(hit));
    Memo->setTextCursor(moved);
    Memo->ensureCursorVisible();
}

// Starts from searchStart_, not from the caret, so moving the caret between two searches changes
// nothing.
bool TKxrEditForm::FindNext(const QString& text, bool matchCase)
{
    const QString memoText = Memo->toPlainText();
    // The hit in the upper-cased text is used as a position in the pane, which relies on UpperHu
    // keeping the length.
    const qsizetype hit = matchCase ? memoText.indexOf(text, searchStart_)
                                    : TPrfStdFields::UpperHu(memoText).indexOf(TPrfStdFields::UpperHu(text),
                                                                               searchStart_);
    // An empty text would match at once with nothing to select, so it counts as no hit. The search
    // start stays where it was.
    if (text.isEmpty() || hit < 0) {
        MessageBeep();
        return false;
    }
    QTextCursor cursor(Memo->document());
    cursor.setPosition(int(hit));
    cursor.setPosition(int(hit + text.size()), QTextCursor::KeepAnchor);
    Memo->setTextCursor(cursor);
    Memo->ensureCursorVisible();
    // Going on behind the hit means hits do not overlap: "aa" in "aaaa" is found at 0 and 2, then
    // it beeps.
    searchStart_ = int(hit + text.size());
    return true;
}

// The dialog is made once and kept, which is what lets F7 read its text later.
void TKxrEditForm::ShowFindDialog()
{
    if (!findDialog_)
        findDialog_ = new TFindDialog(this, [this](const QString& text, bool matchCase) { FindNext(text, matchCase); });
    findDialog_->Open();
}
