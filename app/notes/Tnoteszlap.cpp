/*
 * Shows a note in a plain-text editor whose key words are marked red, and converts it to and from
 * lines of text with red runs. The first show loads the note through Page and SetText; the colour
 * commands then change only character formats; confirming reads the editor back with Text and
 * gives it to Page.Save, except in the hand-back mode. The red foreground in the document is the
 * only record of the marks, so SetText, Colour and InsertTemplateLine have to write the very
 * colour that IsRed looks for. Toolbar, main menu and popup menu lead to the same slots.
 */
#include "app/notes/Tnoteszlap.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/params/ParamTable.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The button takes no focus, so a click leaves the keyboard in the editor, where the text to be
// coloured, cut or copied is selected.
QToolButton* ToolButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& hint, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setText(text);
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
}

QAction* Action(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

// A format without a foreground brush still reports some colour, so the style is asked first. Only
// the exact Qt::red counts as a mark; another shade is read back as plain text.
bool IsRed(const QTextCharFormat& format)
{
    return format.foreground().style() != Qt::NoBrush && format.foreground().color() == QColor(Qt::red);
}

} // namespace

Tnoteszlap::Tnoteszlap(QWidget* owner, TTopMan& man, int mode) : QDialog(owner), Page(man, mode)
{
    setObjectName(QStringLiteral("noteszlap"));
    setWindowTitle(QStringLiteral("Feljegyzések"));
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("AlignGroup1"));
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    rendben = ToolButton(tools, row, "rendben", QStringLiteral("Rendben"), QStringLiteral("Rendben"));
    normal = ToolButton(tools, row, "normal", QStringLiteral("Kijelölés megszüntetése"), QStringLiteral("Normál"));
    index = ToolButton(tools, row, "index", QStringLiteral("Kulcsnak kijelöl"), QStringLiteral("Kulcs"));
    pardon = ToolButton(tools, row, "pardon", QStringLiteral("Pardon"), QStringLiteral("Pardon"));
    SpeedButton1 = ToolButton(tools, row, "SpeedButton1", QStringLiteral("Noteszlap minták"), QStringLiteral("Minták"));
    EditCut = ToolButton(tools, row, "EditCut", QStringLiteral("Kivágás"), QStringLiteral("Kivágás"));
    EditCopy = ToolButton(tools, row, "EditCopy", QStringLiteral("Másolás"), QStringLiteral("Másolás"));
    EditPaste = ToolButton(tools, row, "EditPaste", QStringLiteral("Beemelés"), QStringLiteral("Beemelés"));
    undo = ToolButton(tools, row, "undo", QStringLiteral("Parancs Visszavonás"), QStringLiteral("Vissza"));
    row->addStretch();
    layout->addWidget(tools);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Pasted text comes in without formats of its own, so a word that was red in another program
    // does not arrive as a key word.
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(RichEdit1, 1);
    // The editor takes at most 2000 characters.
    connect(RichEdit1, &QTextEdit::textChanged, this, [this] {
        // characterCount includes the closing paragraph mark, hence the -1. What is over the limit
        // is taken away before the caret, where typed or pasted text has just ended: with 3
        // characters too many, the 3 before the caret go. The removal raises textChanged again,
        // and that second call finds nothing over and returns.
        const int over = RichEdit1->document()->characterCount() - 1 - notes::kEditorLimit;
        if (over <= 0)
            return;
        QTextCursor cursor = RichEdit1->textCursor();
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, over);
        cursor.removeSelectedText();
    });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusPanel = new QLabel(QStringLiteral("Kulcsok:"), StatusBar);
    StatusPanel->setMinimumWidth(100);
    StatusBar->addWidget(StatusPanel);
    layout->addWidget(StatusBar);

    auto* bar = new QMenuBar(this);
    QMenu* page = bar->addMenu(QStringLiteral("&Noteszlap"));
    QAction* indexel1 = Action(page, "indexel1", QStringLiteral("&Indexnek kijelöl"), Qt::Key_F1);
    QAction* nemindex1 = Action(page, "nemindex1", QStringLiteral("Kijelölést megszüntet"), Qt::Key_F2);
    page->addSeparator();
    QAction* mintak1 = Action(page, "Noteszlapmintk1", QStringLiteral("Noteszlap &minták"), Qt::Key_F6);
    QAction* rogzit1 = Action(page, "rogzit1", QStringLiteral("&Noteszlap  rögzítés"), Qt::Key_F10);
    QAction* kilep1 = Action(page, "kilep1", QStringLiteral("&Kilepés"), Qt::Key_Escape);
    QMenu* edit = bar->addMenu(QStringLiteral("&Szerkesztés"));
    QAction* cut = Action(edit, "MnuCut", QStringLiteral("Kivágás"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* copy = Action(edit, "MnuCopy", QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QAction* paste = Action(edit, "paste", QStringLiteral("Bemásolás"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    layout->setMenuBar(bar);

    PopupMenu = new QMenu(this);
    QAction* indexel = Action(PopupMenu, "indexel", QStringLiteral("&Indexnek kijelöl"), Qt::Key_F1);
    QAction* nemindex = Action(PopupMenu, "nemindex", QStringLiteral("Kijelölést megszüntet"), Qt::Key_F2);
    PopupMenu->addSeparator();
    QAction* lista = Action(PopupMenu, "Lista", QStringLiteral("Noteszlap &minták"), QKeySequence());
    QAction* rogzit = Action(PopupMenu, "rogzit", QStringLiteral("&Noteszlap  rögzítés"), Qt::Key_F10);
    QAction* kilep = Action(PopupMenu, "kilep", QStringLiteral("&Kilépés"), QKeySequence());
    // F1, F2 and F10 are on actions of both menus. Were both active in the whole window, Qt would
    // find the key ambiguous and trigger neither, so the popup's actions are limited to their own
    // widget.
    for (QAction* action : PopupMenu->actions())
        action->setShortcutContext(Qt::WidgetShortcut);  // the main menu's keys serve both
    // Without this policy the editor would open its standard context menu and not emit the signal
    // that shows PopupMenu.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->exec(RichEdit1->mapToGlobal(at)); });

    connect(index, &QToolButton::clicked, this, &Tnoteszlap::indexClick);
    connect(indexel1, &QAction::triggered, this, &Tnoteszlap::indexClick);
    connect(indexel, &QAction::triggered, this, &Tnoteszlap::indexClick);
    connect(normal, &QToolButton::clicked, this, &Tnoteszlap::normalClick);
    connect(nemindex1, &QAction::triggered, this, &Tnoteszlap::normalClick);
    connect(nemindex, &QAction::triggered, this, &Tnoteszlap::normalClick);
    connect(rendben, &QToolButton::clicked, this, &Tnoteszlap::rendbenClick);
    connect(rogzit1, &QAction::triggered, this, &Tnoteszlap::rendbenClick);
    connect(rogzit, &QAction::triggered, this, &Tnoteszlap::rendbenClick);
    connect(pardon, &QToolButton::clicked, this, &Tnoteszlap::pardonClick);
    connect(kilep1, &QAction::triggered, this, &Tnoteszlap::pardonClick);
    connect(kilep, &QAction::triggered, this, &Tnoteszlap::pardonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tnoteszlap::ListaClick);
    connect(mintak1, &QAction::triggered, this, &Tnoteszlap::ListaClick);
    connect(lista, &QAction::triggered, this, &Tnoteszlap::ListaClick);
    connect(EditCut, &QToolButton::clicked, RichEdit1, &QTextEdit::cut);
    connect(cut, &QAction::triggered, RichEdit1, &QTextEdit::cut);
    connect(EditCopy, &QToolButton::clicked, RichEdit1, &QTextEdit::copy);
    connect(copy, &QAction::triggered, RichEdit1, &QTextEdit::copy);
    connect(EditPaste, &QToolButton::clicked, RichEdit1, &QTextEdit::paste);
    connect(paste, &QAction::triggered, RichEdit1, &QTextEdit::paste);
    connect(undo, &QToolButton::clicked, RichEdit1, &QTextEdit::undo);
    resize(560, 380);
}

// The note is loaded at the first show and not in the constructor, so the caller can still set up
// Page and TemplateName after creating the window. The "loaded" property is set before the load; a
// later show returns early and does not overwrite what the user has typed.
void Tnoteszlap::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (property("loaded").toBool())
        return;
    setProperty("loaded", true);
    const QString part = Page.CaptionPart();
    if (!part.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + part);
    int keys = 0;
    SetText(Page.Load(keys));
    StatusPanel->setText(QStringLiteral("Kulcsok:") + QString::number(keys));
    // Filling the editor is done with a cursor of its own, so the visible caret is put at the
    // start explicitly and a long note opens at its top.
    QTextCursor start = RichEdit1->textCursor();
    start.movePosition(QTextCursor::Start);
    RichEdit1->setTextCursor(start);
    RichEdit1->setFocus();
}

// Merges only the foreground into the selection and leaves the other character properties alone.
// Without a selection nothing happens, not even to the colour of the text typed next.
void Tnoteszlap::Colour(const QColor& colour)
{
    QTextCursor cursor = RichEdit1->textCursor();
    if (!cursor.hasSelection())
        return;
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.mergeCharFormat(format);
}

void Tnoteszlap::indexClick() { Colour(Qt::red); }

// Unmarking gives the text the normal window text colour instead of removing the foreground, the
// same format SetText uses for its plain parts.
void Tnoteszlap::normalClick() { Colour(palette().color(QPalette::WindowText)); }

// In the hand-back mode nothing is saved and the page closes as accepted, since the caller takes
// Text() itself. In the other modes a Save that returns false keeps the page open.
void Tnoteszlap::rendbenClick()
{
    if (Page.Mode() != notes::kHandBack && !Page.Save(Text()))
        return;  // refused: the text stays in the editor
    accept();
}

void Tnoteszlap::pardonClick() { reject(); }

// Makes one note line of each text block. Qt splits a block into fragments of uniform format, and
// the red ones become runs of start and length.
notes::TNoteText Tnoteszlap::Text() const
{
    notes::TNoteText text;
    for (QTextBlock block = RichEdit1->document()->begin(); block.isValid(); block = block.next()) {
        notes::TNoteLine line{block.text(), {}};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !IsRed(fragment.charFormat()))
                continue;
            // Fragment positions count from the start of the document, runs from the start of
            // their line: a red fragment at 14 in a block that begins at 10 starts its run at 4.
            const int start = fragment.position() - block.position();
            // Neighbouring red fragments can differ in some other property and still are one key
            // word. After a run {4, 5}, a red fragment starting at 9 with length 2 extends it to
            // {4, 7}.
            if (!line.red.isEmpty() && line.red.last().first + line.red.last().second == start)
                line.red.last().second += fragment.length();
            else
                line.red.append({start, fragment.length()});
        }
        text.append(line);
    }
    // The editor's empty last line is no line of the note.
    if (!text.isEmpty() && text.last().text.isEmpty())
        text.removeLast();
    // One empty line at most is dropped: "a", "", "" gives "a", "". An empty editor has a single
    // empty block and so gives a note without lines.
    return text;
}

// Replaces the whole content. The clear also empties the undo history, so undo cannot reach back
// to the text shown before this call.
void Tnoteszlap::SetText(const notes::TNoteText& text)
{
    RichEdit1->clear();
    QTextCursor cursor(RichEdit1->document());
    QTextCharFormat plain;
    plain.setForeground(palette().color(QPalette::WindowText));
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The cleared document already has one empty block for the first line; a block inserted
        // for it too would put an empty line on top.
        if (i > 0)
            cursor.insertBlock();
        const notes::TNoteLine& line = text[i];
        int at = 0;
        // Runs are expected in rising order. One that starts inside text already written is
        // skipped, as it would repeat characters: for "abcdefgh" with {2, 3} and {4, 2}, "ab" goes
        // in plain, "cde" red, the second run is passed over because 4 is less than 5, and "fgh"
        // follows plain.
        for (const auto& [start, length] : line.red) {
            if (start < at)
                continue;
            cursor.insertText(line.text.mid(at, start - at), plain);
            cursor.insertText(line.text.mid(start, length), red);
            at = start + length;
        }
        cursor.insertText(line.text.mid(at), plain);
    }
}

// An unset name and a file that cannot be opened both give an empty list, and the picker then
// opens without lines.
QStringList Tnoteszlap::TemplateFileLines() const
{
    QStringList lines;
    if (TemplateName.isEmpty())
        return lines;
    QFile file(ParamFileName(PrgIni().DataDir, TemplateName));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        // readLine keeps the line end, and the loop takes off a CR before the LF as well. The
        // conversion order matters: CwiToAnsi works on the bytes, FromCp1250 then makes the
        // QString from its result.
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines.append(FromCp1250(TPrfStd::CwiToAnsi(line)));
    }
    return lines;
}

// The picker is built and the template file read at the first call only, so TemplateName has to be
// set before that; a later change of the name does not refill the list. The page is the picker's
// parent and deletes it.
void Tnoteszlap::ListaClick()
{
    if (!TemplatePicker) {
        TemplatePicker = new QDialog(this);
        TemplatePicker->setObjectName(QStringLiteral("TemplatePicker"));
        TemplatePicker->setWindowTitle(QStringLiteral("Noteszlap minták"));
        auto* layout = new QVBoxLayout(TemplatePicker);
        TemplateLines = new QListWidget(TemplatePicker);
        TemplateLines->addItems(TemplateFileLines());
        layout->addWidget(TemplateLines);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, TemplatePicker);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, TemplatePicker, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, TemplatePicker, &QDialog::reject);
        connect(TemplateLines, &QListWidget::itemActivated, TemplatePicker, &QDialog::accept);
        if (TemplateLines->count() > 0)
            TemplateLines->setCurrentRow(0);
    }
    // With an empty list there is no current item, and even an accepted picker inserts nothing.
    if (ShowModalScripted(TemplatePicker) == QDialog::Accepted && TemplateLines->currentItem())
        InsertTemplateLine(TemplateLines->currentItem()->text());
}

// Takes the last two "@" of the line as the marks. "A@BC@: x" has them at 1 and 4, so the word is
// "BC" and the inserted line "ABC: x". With fewer than two, the line goes in unchanged and no word
// is coloured.
void Tnoteszlap::InsertTemplateLine(const QString& line)
{
    QString text = line;
    QString word;
    const qsizetype last = text.lastIndexOf(u'@');
    // With the only "@" at 0 the search would start at -1, which Qt takes as the end of the
    // string, and would find the same "@" again; hence the test for last above 0.
    const qsizetype first = last > 0 ? text.lastIndexOf(u'@', last - 1) : -1;
    if (first >= 0) {
        word = text.mid(first + 1, last - first - 1);
        // The later mark goes first, because removing the earlier one would shift the position of
        // the other.
        text.remove(last, 1);
        text.remove(first, 1);
    }
    // The round trip through Text and SetText keeps the existing red runs. As Text drops an empty
    // last line, the template line takes its place and no gap appears.
    notes::TNoteText all = Text();
    all.append({text, {}});
    SetText(all);
    QTextDocument* document = RichEdit1->document();
    if (!word.isEmpty()) {
        QTextCursor found = document->find(word);
        if (!found.isNull()) {
            QTextCharFormat red;
            red.setForeground(QColor(Qt::red));
            found.mergeCharFormat(red);
        }
    }
    // A backward search leaves out the character at its start position, so it begins at
    // characterCount to cover the whole text. The match ends behind the ":", and clearing the
    // selection leaves the caret there; a note without ":" gets it at the end.
    QTextCursor caret = document->find(QStringLiteral(":"), document->characterCount(), QTextDocument::FindBackward);
    if (caret.isNull()) {
        caret = QTextCursor(document);
        caret.movePosition(QTextCursor::End);
    } else {
        caret.clearSelection();
    }
    RichEdit1->setTextCursor(caret);
}
