/*
 * Drives a text widget as the editor of one stored topic at a time. A topic arrives read-only
 * through Shown, MakeEditable opens it with or without restamping the stored record, and Save
 * hands the text on together with the stamp it was read from. Losing the focus also saves, so the
 * document's modified flag decides whether anything is written. The commands are the window's
 * actions, found by name; FollowSelection and UpdateCommands bring their ticks and enabling, the
 * font lists and the ruler back in line when the cursor or the state changes.
 */
#include "tools/kbas/editor/TKbaEditor.h"

#include "tools/kbas/data/KbaUsers.h"
#include "tools/kova/helpers/KovaDialogs.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/richtext/RichText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFocusEvent>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kbas {

namespace {

// 96 pixels and 72 points to the inch. Block formats hold pixels, TIndents holds points.
constexpr double kPixelsPerPoint = 4.0 / 3.0;
constexpr int kIndentStep = 10;

QString OpenFilter()
{
    return QStringLiteral("Egyszeru szöveg (*.txt);;Formázható szöveg (*.rtf);;Minden file (*)");
}

QString SaveFilter()
{
    return QStringLiteral("Egyszeru szöveg (*.txt);;Formázható szöveg (*.rtf)");
}

// A paragraph's indents in points from its block format (pixels).
TIndents IndentsOf(const QTextBlockFormat& format)
{
    // First is where the first line starts and Left is how far the other lines start from it, so a
    // hanging paragraph has a positive Left. A left margin of 40 pixels with a text indent of -20
    // gives First (40 - 20) * 3/4 = 15 and Left 15.
    TIndents indents;
    indents.First = RoundHalfEven((format.leftMargin() + format.textIndent()) / kPixelsPerPoint);
    indents.Left = RoundHalfEven(-format.textIndent() / kPixelsPerPoint);
    indents.Right = RoundHalfEven(format.rightMargin() / kPixelsPerPoint);
    return indents;
}

} // namespace

// Without a selection the search starts at the top of the text, not at the cursor. With one it
// starts behind it, so repeated calls walk through the matches: in "ab ab" the first call selects
// 0 to 2, the second 3 to 5, and the third returns false and leaves the selection alone. There is
// no wrapping round.
bool FindOnward(QTextEdit* edit, const QString& text, bool wholeWord, bool matchCase)
{
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    QTextCursor from = edit->textCursor();
    from.setPosition(from.hasSelection() ? from.selectionEnd() : 0);
    const QTextCursor found = edit->document()->find(text, from, flags);
    if (found.isNull())
        return false;
    edit->setTextCursor(found);
    return true;
}

// The window's actions must already exist under their names, since they are looked up here once
// for connecting. The rights callback must work already too, because UpdateCommands calls it at
// the end. files is kept by reference and has to outlive the editor.
TKbaEditor::TKbaEditor(QMainWindow* window, QTextEdit* edit, TKbaRuler* ruler, QToolBar* fontBar, TKbaFiles& files,
                       std::function<uint32_t()> rights, std::function<QByteArray()> user) :
    QObject(window), window_(window), edit_(edit), ruler_(ruler), files_(files), rights_(std::move(rights)),
    user_(std::move(user))
{
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setTabChangesFocus(false);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit_->setFont(QFont(QStringLiteral("Arial"), 8));
    edit_->setReadOnly(true);
    // Lets eventFilter see the focus leave the text, which is what starts a save without a
    // command.
    edit_->installEventFilter(this);

    cbFontName = new QFontComboBox;
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontSize = new QComboBox;
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        cbFontSize->addItem(QString::number(size));
    btnColour = new QToolButton;
    btnColour->setObjectName(QStringLiteral("btnColour"));
    btnColour->setText(QStringLiteral("Szín"));
    fontBar->addWidget(cbFontName);
    fontBar->addWidget(cbFontSize);
    fontBar->addWidget(btnColour);
    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        // FollowSelection sets this list too, which emits the same signal. Without the check,
        // merely moving the cursor would write the font back into the text.
        if (following_)
            return;
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        MergeFormat(format);
    });
    connect(cbFontSize, &QComboBox::textActivated, this, [this](const QString& text) {
        bool number = false;
        const double size = text.toDouble(&number);
        // An unreadable size keeps the selection's.
        if (following_ || !number || size <= 0) {
            FollowSelection();
            return;
        }
        QTextCharFormat format;
        format.setFontPointSize(size);
        MergeFormat(format);
    });
    // One handler for both the toolbar button and the menu command, so the two cannot drift apart.
    const auto colour = [this] {
        QColorDialog dialog(edit_->currentCharFormat().foreground().color(), window_);
        dialog.setObjectName(QStringLiteral("ColorDialog"));
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return;
        QTextCharFormat format;
        format.setForeground(dialog.selectedColor());
        MergeFormat(format);
    };
    connect(btnColour, &QToolButton::clicked, this, colour);

    Connect("mnuUndo", [this] { edit_->undo(); });
    Connect("mnuCopy", [this] { edit_->copy(); });
    Connect("mnuCut", [this] { edit_->cut(); });
    Connect("mnuPaste", [this] { edit_->paste(); });
    Connect("mnuReadOnly", [this] { ToggleReadOnly(); });
    Connect("mnuCorrection", [this] { Correction(); });
    Connect("mnuFindInText", [this] { FindText(); });
    Connect("mnuSelectAll", [this] { edit_->selectAll(); });
    Connect("mnuFont", [this] {
        QFontDialog dialog(edit_->currentCharFormat().font(), window_);
        dialog.setObjectName(QStringLiteral("FontDialog"));
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return;
        QTextCharFormat format;
        format.setFont(dialog.selectedFont());
        MergeFormat(format);
    });
    Connect("mnuDefaultStyle", [this] { DefaultStyle(); });
    Connect("mnuColour", colour);
    Connect("mnuPlainText", [this] { SetPlain(); });
    Connect("mnuRichText", [this] { SetRich(); });
    Connect("mnuAlignLeft", [this] { Align(0); });
    Connect("mnuAlignRight", [this] { Align(1); });
    Connect("mnuAlignCentre", [this] { Align(2); });
    Connect("tbOpen", [this] { OpenFile(); });
    Connect("tbSave", [this] { SaveFile(); });
    Connect("tbPrint", [this] { Print(); });
    Connect("tbFind", [this] { FindText(); });
    Connect("tbCut", [this] { edit_->cut(); });
    Connect("tbCopy", [this] { edit_->copy(); });
    Connect("tbPaste", [this] { edit_->paste(); });
    Connect("tbBold", [this] { ToggleStyle(1); });
    Connect("tbItalic", [this] { ToggleStyle(2); });
    Connect("tbUnderline", [this] { ToggleStyle(3); });
    Connect("tbBullets", [this] { ToggleBullets(); });
    Connect("tbAlignLeft", [this] { Align(0); });
    Connect("tbAlignRight", [this] { Align(1); });
    Connect("tbAlignCentre", [this] { Align(2); });
    Connect("tbIndentLess", [this] { ChangeIndent(-1); });
    Connect("tbIndentMore", [this] { ChangeIndent(1); });
    // A click flips the tick of a checkable action before its handler runs. The handlers therefore
    // end in FollowSelection, which sets the tick to what the text really has, for instance when
    // "align left" is clicked on a paragraph already aligned left.
    for (const char* name : {"tbBold", "tbItalic", "tbUnderline", "tbBullets", "tbAlignLeft", "tbAlignRight", "tbAlignCentre"})
        if (QAction* action = Action(name))
            action->setCheckable(true);
    if (QAction* read = Action("mnuReadOnly"))
        read->setCheckable(true);
    for (const auto& [name, keys] : {std::pair("tbBold", "Ctrl+B"), std::pair("tbItalic", "Ctrl+I"),
                                     std::pair("tbUnderline", "Ctrl+U")})
        if (QAction* action = Action(name))
            action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    for (const char* name : {"mnuPlainText", "mnuRichText"})
        if (QAction* action = Action(name))
            action->setCheckable(true);

    pmText = new QMenu(edit_);
    pmText->setObjectName(QStringLiteral("pmText"));
    // These are the window's own actions, so the enabling done in UpdateCommands holds in this
    // menu as well.
    pmText->addAction(Action("mnuUndo"));
    pmText->addAction(Action("mnuCut"));
    pmText->addAction(Action("mnuCopy"));
    pmText->addAction(Action("mnuPaste"));
    QMenu* format = pmText->addMenu(QStringLiteral("Formátum"));
    format->setObjectName(QStringLiteral("pmTextFormat"));
    format->addAction(QStringLiteral("Bold"), this, [this] { ToggleStyle(1); });
    format->addAction(QStringLiteral("Italic"), this, [this] { ToggleStyle(2); });
    format->addAction(QStringLiteral("Underline"), this, [this] { ToggleStyle(3); });
    QAction* reload = pmText->addAction(QStringLiteral("Újraolvas"));
    reload->setObjectName(QStringLiteral("pmReload"));
    connect(reload, &QAction::triggered, this, [this] {
        if (Reshow && !shown_.Id.isEmpty())
            Reshow();
    });
    // The submenu and the reload entry belong to this menu alone and UpdateCommands does not know
    // them, so their state is worked out each time the menu opens.
    connect(pmText, &QMenu::aboutToShow, this, [this, format, reload] {
        format->setEnabled(Editable());
        reload->setEnabled(!shown_.Id.isEmpty());
    });
    edit_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the position comes in the viewport's coordinates, hence the mapping from
    // the viewport and not from the editor.
    connect(edit_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmText->popup(edit_->viewport()->mapToGlobal(at)); });

    // A moved cursor can change the format shown, so it needs the full FollowSelection, which ends
    // in UpdateCommands. The three signals below affect only what is enabled.
    connect(edit_, &QTextEdit::cursorPositionChanged, this, &TKbaEditor::FollowSelection);
    connect(edit_, &QTextEdit::selectionChanged, this, &TKbaEditor::UpdateCommands);
    connect(edit_, &QTextEdit::undoAvailable, this, &TKbaEditor::UpdateCommands);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TKbaEditor::UpdateCommands);
    connect(ruler_, &TKbaRuler::IndentsChosen, this, &TKbaEditor::SetIndents);
    UpdateCommands();
}

// Searches all the window's descendants and gives null when no action has the name. Callers that
// use the result directly have to check it.
QAction* TKbaEditor::Action(const char* name) const
{
    return window_->findChild<QAction*>(QString::fromLatin1(name));
}

// A name the window lacks is passed over silently, so a misspelt one shows up only as a command
// that does nothing.
void TKbaEditor::Connect(const char* name, const std::function<void()>& run)
{
    if (QAction* action = Action(name))
        connect(action, &QAction::triggered, this, run);
}

// The formatting rectangle: 6 pixels inside the control on the left and
// right, set again for every text loaded.
void TKbaEditor::SetMargins()
{
    QTextFrame* root = edit_->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // Sets all four sides at once, so it has to come before the single ones. The bottom margin
    // stays 0.
    format.setMargin(0);
    format.setLeftMargin(6);
    format.setRightMargin(6);
    format.setTopMargin(2);
    root->setFrameFormat(format);
}

// Expects the text to be in the document already. shown_ and plain_ are set before SetReadOnly,
// because that ends in UpdateCommands, which reads both.
void TKbaEditor::Shown(const TShownText& shown)
{
    SetMargins();
    shown_ = shown;
    plain_ = shown.Plain;
    edit_->setAcceptRichText(!plain_);
    // An empty rich text gets the default font too, so that typing does not begin in a format left
    // over from the topic shown before.
    if (plain_ || edit_->document()->isEmpty())
        ApplyDefaultFont();
    // Loading and setting the margins count as changes to the document. Cleared here, after them,
    // so that a topic only looked at is not written back.
    edit_->document()->setModified(false);
    SetReadOnly(true);
}

// The empty id left in shown_ is what makes Save, ToggleReadOnly and Correction return at once
// until the next Shown.
void TKbaEditor::Cleared()
{
    SetMargins();
    shown_ = {};
    plain_ = false;
    edit_->document()->setModified(false);
    SetReadOnly(true);
}

// The widget itself holds the state; no second flag has to be kept in step with it.
bool TKbaEditor::Editable() const
{
    return !edit_->isReadOnly();
}

void TKbaEditor::SetReadOnly(bool readOnly)
{
    edit_->setReadOnly(readOnly);
    // Keyboard selection is named explicitly, so that a read-only text can still be marked and
    // copied without the mouse.
    edit_->setTextInteractionFlags(readOnly ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                            : Qt::TextEditorInteraction);
    if (QAction* read = Action("mnuReadOnly")) {
        const QSignalBlocker quiet(read);
        read->setChecked(readOnly);
    }
    // Needed even though the cursor has not moved: the enabling of almost every formatting command
    // hangs on Editable.
    FollowSelection();
    emit EditableChanged(!readOnly);
}

void TKbaEditor::ToggleReadOnly()
{
    if (shown_.Id.isEmpty() || shown_.Alias || !(rights_() & rtEditText))
        return;
    if (Editable()) {
        // Back to read-only: the record is not touched.
        Save();
        // Only after Save, which does nothing once the editor is read-only. This happens whatever
        // Save returned; a text that could not be written stays in the widget, still marked as
        // modified.
        SetReadOnly(true);
        return;
    }
    MakeEditable(true);
}

// Needs both rights, so the mask is compared as a whole: one of the two bits alone would also be
// non-zero. It only opens the text; the way back to read-only is ToggleReadOnly.
void TKbaEditor::Correction()
{
    if (shown_.Id.isEmpty() || shown_.Alias || Editable() || (rights_() & (rtEditText | rtCorrection)) != (rtEditText | rtCorrection))
        return;
    MakeEditable(false);
}

// Reshow may end in Shown, which replaces shown_ and makes the editor read-only. That is why the
// stamp is set after it and the editor is opened last.
void TKbaEditor::MakeEditable(bool takeOver)
{
    // Highlighting must never reach the record: the text is read again.
    if (shown_.Highlighted && Reshow)
        Reshow();
    if (takeOver) {
        TTopicText before;
        TTextStamp after;
        // Restamps the stored topic before a single letter is edited. When the topic is gone, the
        // editor stays read-only.
        if (!TakeOverTopic(*files_.Topics, shown_.Id, user_(), QDateTime::currentDateTime(), before, after)) {
            PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
            return;
        }
        // Changed meanwhile: the stored text is shown before it is edited.
        if (StampOf(before) != shown_.Stamp && Reshow)
            Reshow();
        // Taking over has changed the stored date and owner. With the old stamp kept, the first
        // Save would take this user's own takeover for a foreign change and end in Conflict.
        shown_.Stamp = after;
        emit TakenOver();
    }
    SetReadOnly(false);
    edit_->setFocus();
}

// Saved also stands for having nothing to write: no topic, a read-only or unchanged text, or a
// save already running.
TEditSave TKbaEditor::Save()
{
    if (saving_ || shown_.Id.isEmpty() || !Editable() || !edit_->document()->isModified())
        return TEditSave::Saved;
    // The message boxes below take the focus from the text, and that calls Save again through
    // eventFilter. The flag turns the inner call away.
    saving_ = true;
    QByteArray text;
    // An empty document is passed as no bytes at all and not as an RTF frame without text. The
    // check after a successful save relies on this.
    if (!edit_->document()->isEmpty()) {
        // The widget separates lines with a single line feed, the plain text is stored with CR LF:
        // "a\nb" becomes four characters.
        if (plain_)
            text = ToCp1250(edit_->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
        else
            text = DocumentToRtf(*edit_->document());
    }
    QByteArray comment;
    // The stamp goes in by reference and is renewed by a successful save, so that a second save of
    // the same editing is compared with the first one's result.
    const TEditSave outcome = SaveEditedText(files_, shown_.Id, shown_.Stamp, text, plain_, user_(), &comment);
    switch (outcome) {
    case TEditSave::Saved:
        edit_->document()->setModified(false);
        // With the whole text deleted, the next letter typed should start in the default font. The
        // modified flag just cleared survives, since ApplyDefaultFont restores it.
        if (text.isEmpty())
            ApplyDefaultFont();
        break;
    case TEditSave::TooLarge:
        // The editor keeps it; the record keeps its former text.
        PrfStd().MessageBox(QStringLiteral("Túl nagy szöveg!"), mtError, mbOK, 0);
        break;
    case TEditSave::Conflict:
        PrfStd().MessageBox(QStringLiteral("A témát közben másik felhasználó módosította."), mtError, mbOK, 0);
        // The edit went into the comment: nothing more of it to save here.
        edit_->document()->setModified(false);
        // Further editing has to go through MakeEditable again.
        SetReadOnly(true);
        break;
    case TEditSave::Failed:
        // The modified flag stays set here, as it does for TooLarge, so the next Save tries again
        // with the same text.
        PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
        break;
    }
    // Each outcome has to reach this line. A return inside the switch would leave the flag set and
    // switch off all later saves.
    saving_ = false;
    return outcome;
}

// Replaces the character formats instead of merging, so bold, colour and sizes are lost, and puts
// the cursor at the start. The modified flag is kept as it was: a caller for whom this is a real
// change must set it afterwards, as SetPlain does.
void TKbaEditor::ApplyDefaultFont()
{
    const bool modified = edit_->document()->isModified();
    QTextCursor all(edit_->document());
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(edit_->document()->defaultFont());
    format.setForeground(edit_->palette().color(QPalette::WindowText));
    all.setCharFormat(format);
    // Formatting the document's characters does nothing when there are none; this covers the text
    // typed next.
    edit_->setCurrentCharFormat(format);
    edit_->moveCursor(QTextCursor::Start);
    edit_->document()->setModified(modified);
}

void TKbaEditor::SetPlain()
{
    if (!Editable())
        return;
    plain_ = true;
    edit_->setAcceptRichText(false);
    ApplyDefaultFont();
    // The letters are the same, but the record has to be written in the other form. SetRich marks
    // the text for the same reason.
    edit_->document()->setModified(true);
    UpdateCommands();
}

void TKbaEditor::SetRich()
{
    if (!Editable())
        return;
    plain_ = false;
    edit_->setAcceptRichText(true);
    edit_->document()->setModified(true);
    UpdateCommands();
}

// Changes only the properties set in format: a size of 12 merged into a selection with two fonts
// leaves both fonts. Read-only and plain texts are turned away here for the font, size and colour
// commands alike.
void TKbaEditor::MergeFormat(const QTextCharFormat& format)
{
    if (!Editable() || plain_)
        return;
    QTextCursor cursor = edit_->textCursor();
    cursor.mergeCharFormat(format);
    // cursor is a copy, so without a selection its merge would not reach the widget. This one
    // makes the text typed next take the format.
    edit_->mergeCurrentCharFormat(format);
}

void TKbaEditor::ToggleStyle(int tag)
{
    if (following_ || !Editable() || plain_)
        return;
    // The format at the cursor decides for the whole selection: a mixed one becomes uniform and
    // does not flip letter by letter. Any weight above normal counts as bold, so a half-bold text
    // goes to normal.
    const QTextCharFormat now = edit_->currentCharFormat();
    QTextCharFormat format;
    switch (tag) {
    case 1: format.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold); break;
    case 2: format.setFontItalic(!now.fontItalic()); break;
    default: format.setFontUnderline(!now.fontUnderline()); break;
    }
    MergeFormat(format);
    FollowSelection();
}

void TKbaEditor::Align(int value)
{
    if (following_ || !Editable() || plain_)
        return;
    const Qt::Alignment alignment = value == 1 ? Qt::AlignRight : value == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // AlignAbsolute keeps left and right literal, also in a paragraph written from right to left.
    edit_->setAlignment(alignment | Qt::AlignAbsolute);
    FollowSelection();
}

TIndents TKbaEditor::CurrentIndents() const
{
    return IndentsOf(edit_->textCursor().blockFormat());
}

// The reverse of IndentsOf: First 15 and Left 15 give a left margin of 40 pixels and a text indent
// of -20. Merging keeps the paragraph's other properties, such as its alignment.
void TKbaEditor::SetIndents(const TIndents& indents)
{
    if (!Editable())
        return;
    QTextBlockFormat format;
    // The margin carries the lines after the first and cannot go below 0. First 0 with Left -10
    // therefore gives margin 0 and an indent of 10 points, which reads back as First 10;
    // FollowSelection then moves the markers there.
    format.setLeftMargin(std::max(0.0, (indents.First + indents.Left) * kPixelsPerPoint));
    format.setTextIndent(-indents.Left * kPixelsPerPoint);
    format.setRightMargin(std::max(0.0, indents.Right * kPixelsPerPoint));
    edit_->textCursor().mergeBlockFormat(format);
    FollowSelection();
}

void TKbaEditor::ChangeIndent(int step)
{
    if (!Editable())
        return;
    TIndents indents = CurrentIndents();
    // Left is relative to First, so the whole paragraph moves and keeps its shape. A step back
    // from 5 stops at 0.
    indents.First = std::max(0, indents.First + step * kIndentStep);
    SetIndents(indents);
}

void TKbaEditor::ToggleBullets()
{
    if (!Editable())
        return;
    QTextCursor cursor = edit_->textCursor();
    if (QTextList* list = cursor.currentList()) {
        list->remove(cursor.block());
        // Read only after the removal, because the format names the list its paragraph belongs to;
        // an earlier copy would put it back. Qt adds the list's indent to a removed paragraph,
        // which the next step takes away.
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    FollowSelection();
}

// Resets family and size only. Bold, italic, underline and colour stay, unlike in
// ApplyDefaultFont.
void TKbaEditor::DefaultStyle()
{
    if (!Editable() || plain_)
        return;
    QTextCursor all(edit_->document());
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies({edit_->document()->defaultFont().family()});
    format.setFontPointSize(edit_->document()->defaultFont().pointSizeF());
    all.mergeCharFormat(format);
}

void TKbaEditor::OpenFile(const QString& chosen)
{
    if (!Editable())
        return;
    const QString name = chosen.isEmpty() ? kova::helpers::PromptOpenFile(QString(), OpenFilter()) : chosen;
    if (name.isEmpty())
        return;
    QFile file(name);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? file.readAll() : QByteArray();
    if (read) {
        if (IsRtf(bytes) && !plain_)
            RtfToDocument(bytes, *edit_->document());
        else
            edit_->setPlainText(IsRtf(bytes) ? edit_->toPlainText() : PlainText(bytes));
        // setPlainText clears the flag, so without this an opened file would be shown but not
        // saved to the topic.
        edit_->document()->setModified(true);
    }
    // Reached whether or not the file could be read: override cursors are stacked, and each one
    // set must be taken off again.
    QApplication::restoreOverrideCursor();
    if (!read)
        PrfStd().MessageBox(QStringLiteral("Nem létezô állomány"), mtError, mbOK, 0);
}

// Exports what stands in the editor, unsaved changes included, and leaves the topic's record and
// the modified flag alone. The topic's plain or rich state decides the format, not the extension
// chosen.
void TKbaEditor::SaveFile(const QString& chosen)
{
    if (!Editable())
        return;
    const QString name = chosen.isEmpty() ? kova::helpers::PromptSaveFile(QString(), SaveFilter()) : chosen;
    if (name.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QSaveFile file(name);
    const QByteArray bytes =
        plain_ ? ToCp1250(edit_->toPlainText().replace(u'\n', QStringLiteral("\r\n"))) : DocumentToRtf(*edit_->document());
    // The target is replaced only by commit. If opening or writing fails, commit is not reached
    // and a file already there keeps its content.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    QApplication::restoreOverrideCursor();
    if (!written)
        PrfStd().MessageBox(QStringLiteral("Hiba a mentéskor: ") + name, mtError, mbOK, 0);
}

void TKbaEditor::Print()
{
    QPrinter printer;
    printer.setDocName(shown_.Caption);
    QPrintDialog dialog(&printer, window_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    edit_->document()->print(&printer);
}

void TKbaEditor::FindText()
{
    QDialog dialog(window_);
    dialog.setObjectName(QStringLiteral("FindDialog"));
    dialog.setWindowTitle(QStringLiteral("Keresés"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Keresett szöveg:")));
    auto* text = new QLineEdit;
    text->setObjectName(QStringLiteral("edtFindText"));
    row->addWidget(text);
    layout->addLayout(row);
    auto* whole = new QCheckBox(QStringLiteral("Csak egész szó"));
    whole->setObjectName(QStringLiteral("cbWholeWord"));
    auto* match = new QCheckBox(QStringLiteral("Kis- és nagybetű"));
    match->setObjectName(QStringLiteral("cbMatchCase"));
    layout->addWidget(whole);
    layout->addWidget(match);
    auto* buttons = new QDialogButtonBox;
    // The action role does not close the box, so each press goes on from the match selected by the
    // one before.
    QPushButton* next = buttons->addButton(QStringLiteral("Következő"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("btnFindNext"));
    next->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("Mégse"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    connect(next, &QPushButton::clicked, &dialog,
            [this, text, whole, match] { FindOnward(edit_, text->text(), whole->isChecked(), match->isChecked()); });
    connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Runs until the box is closed. The dialog lives on the stack and owns the fields the handler
    // captured, so it must not be shown without waiting.
    ShowModalScripted(&dialog);
}

// Setting the lists below emits their change signals; following_ marks these as coming from here
// and not from the user. It is cleared before UpdateCommands, which changes no format.
void TKbaEditor::FollowSelection()
{
    following_ = true;
    const QTextCursor cursor = edit_->textCursor();
    ruler_->Follow(IndentsOf(cursor.blockFormat()));
    const QTextCharFormat format = edit_->currentCharFormat();
    const auto check = [this](const char* name, bool on) {
        if (QAction* action = Action(name))
            action->setChecked(on);
    };
    check("tbBold", format.fontWeight() > QFont::Normal);
    check("tbItalic", format.fontItalic());
    check("tbUnderline", format.fontUnderline());
    check("tbBullets", cursor.currentList() != nullptr);
    const Qt::Alignment alignment = edit_->alignment();
    check("tbAlignRight", alignment & Qt::AlignRight);
    check("tbAlignCentre", alignment & Qt::AlignHCenter);
    // Left is whatever is neither right nor centred, so a justified paragraph also shows as left
    // and one of the three is ticked.
    check("tbAlignLeft", !(alignment & (Qt::AlignRight | Qt::AlignHCenter)));
    cbFontName->setCurrentFont(format.font());
    cbFontSize->setCurrentText(QString::number(format.font().pointSizeF()));
    following_ = false;
    UpdateCommands();
}

// Derives everything afresh from the rights, the shown topic, the read-only state, the selection
// and the clipboard, so it can be called at any time and in any order.
void TKbaEditor::UpdateCommands()
{
    const uint32_t rights = rights_();
    const bool topic = !shown_.Id.isEmpty();
    const bool editable = Editable();
    const bool rich = editable && !plain_;
    const bool selection = edit_->textCursor().hasSelection();
    // Can be null when the clipboard gives nothing, hence the check below. Content without text,
    // such as a bare picture, leaves paste disabled.
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool clipText = clip && clip->hasText();
    const auto enable = [this](const char* name, bool on) {
        if (QAction* action = Action(name))
            action->setEnabled(on);
    };
    enable("mnuUndo", editable && edit_->document()->isUndoAvailable());
    enable("mnuCopy", selection);
    enable("tbCopy", selection);
    enable("mnuCut", selection && editable);
    enable("tbCut", selection && editable);
    enable("mnuPaste", clipText && editable && (rights & rtEditText));
    enable("tbPaste", clipText && editable && (rights & rtEditText));
    // Enabled in both states, being the way into editing and back out. isHidden asks whether the
    // editor itself was hidden, so a window not yet shown does not count.
    enable("mnuReadOnly", (rights & rtEditText) && !edit_->isHidden() && topic && !shown_.Alias);
    enable("mnuCorrection", (rights & rtEditText) && (rights & rtCorrection) && !edit_->isHidden() && !editable && topic
                                && !shown_.Alias);
    enable("mnuFindInText", true);
    enable("tbFind", true);
    enable("mnuSelectAll", true);
    enable("tbPrint", true);
    for (const char* name : {"mnuFont", "mnuDefaultStyle", "mnuColour", "mnuAlignLeft", "mnuAlignCentre", "mnuAlignRight",
                             "tbBold", "tbItalic", "tbUnderline", "tbAlignLeft", "tbAlignCentre", "tbAlignRight"})
        enable(name, rich);
    for (const char* name : {"mnuPlainText", "mnuRichText", "tbOpen", "tbSave", "tbBullets", "tbIndentLess", "tbIndentMore"})
        enable(name, editable);
    // The two ticks are set together from plain_, since a click flips only the one clicked.
    if (QAction* plain = Action("mnuPlainText"))
        plain->setChecked(plain_);
    if (QAction* rich = Action("mnuRichText"))
        rich->setChecked(!plain_);
    cbFontName->setEnabled(rich);
    cbFontSize->setEnabled(rich);
    btnColour->setEnabled(rich);
    ruler_->SetMarkersEnabled(editable);
}

bool TKbaEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        // The text's own context menu is no leaving; a box of the save
        // itself takes the focus too and finds the save running.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            Save();
    }
    // The event is not swallowed, so the editor still handles its own loss of focus after the
    // save.
    return QObject::eventFilter(watched, event);
}

} // namespace kbas
