/*
 * A rich-text editor window around one QTextEdit, used both as a modal editor of a caller's
 * document and as a free-standing pad. BuildActions creates the commands and tool bar controls;
 * format commands build a partial character format and pass it to MergeFormat, which applies it to
 * the text. In the other direction ShowFormatting copies the format at the caret back into the
 * buttons and boxes, after every caret or format change. EditRich works on a copy and writes the
 * caller's document only when the dialog is accepted.
 */
#include "tools/kova/text/TfrmPad.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/richtext/RichText.h"
#include "tools/kova/common/KovaRichRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/Ruler.h"
#include "tools/kova/helpers/KovaDialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace kova::text {

namespace {

const QList<int>& FontSizes()
{
    // Built once, on first use. These are only the sizes offered: the size box is editable and
    // accepts other whole numbers.
    static const QList<int> sizes{6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 30, 36, 48, 72};
    return sizes;
}

}  // namespace

QString PadOpenFilter()
{
    return QStringLiteral("Formázott szöveg (*.rtf);;Sima szöveg (*.txt);;Minden állomány (*)");
}

// The name chosen under this filter decides the format, because SaveFile looks at the suffix
// alone.
QString PadSaveFilter() { return QStringLiteral("Formázott szöveg (*.rtf);;Sima szöveg (*.txt)"); }

// The order at the end matters. BuildActions looks up the menu bar through the layout and the tool
// bar by its object name, so both must exist by then, and ShowFormatting uses the actions and
// boxes that BuildActions creates.
TfrmPad::TfrmPad(common::TKovaCom& com, QWidget* owner)
    : QDialog(owner, Qt::Window), com_(com), edit_(new QTextEdit(this))
{
    setObjectName(QStringLiteral("frmPad"));
    setWindowTitle(QStringLiteral("Szerkesztő"));
    edit_->setObjectName(QStringLiteral("RichEdit"));
    edit_->setAcceptRichText(true);
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(menus);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    layout->addWidget(bar);
    // Its indents do nothing here; the editor keeps one as the others do.
    auto* ruler = new TRuler(this);
    ruler->setObjectName(QStringLiteral("Ruler"));
    ruler->hide();
    layout->addWidget(ruler);
    layout->addWidget(edit_, 1);
    // One printer lives as long as the pad, so what is chosen in the page setup still holds when
    // Print opens its own dialog.
    printer_ = std::make_unique<QPrinter>();
    // Mouse events over the text go to the viewport, not to the QTextEdit, so the filter that
    // opens links has to sit there.
    edit_->viewport()->installEventFilter(this);
    BuildActions();
    ShowFormatting();
}

TfrmPad::~TfrmPad() = default;

void TfrmPad::BuildActions()
{
    auto* menus = static_cast<QMenuBar*>(layout()->menuBar());
    auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBar"));
    // Makes a command with its menu entry. The action is also added to the dialog itself, which
    // ties its shortcut to the window and not just to the menu. The name is what findChild would
    // look for, and the slot runs with the pad as its context, so it is disconnected when the pad
    // goes.
    const auto action = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                               auto slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        menu->addAction(a);
        addAction(a);
        return a;
    };
    QMenu* file = menus->addMenu(QStringLiteral("&Fájl"));
    action(file, "aOpen", QStringLiteral("&Megnyit..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        LoadFile(helpers::PromptOpenFile(QString(), PadOpenFilter()));
    });
    action(file, "aSave", QStringLiteral("Mentés..."), QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        const QString name = helpers::PromptSaveFile(QString(), PadSaveFilter());
        if (!name.isEmpty())
            SaveFile(name);
    });
    // Accepting has a meaning only when a caller waits for the text, so the command starts
    // disabled and EditRich enables it.
    saveClose_ = action(file, "aSaveClose", QStringLiteral("Mentés és bezárás"), QKeySequence(Qt::Key_F10),
                        [this] { accept(); });
    saveClose_->setEnabled(false);
    file->addSeparator();
    action(file, "aPrinterSetup", QStringLiteral("Nyomtatóbeállítás..."), QKeySequence(), [this] { PrinterSetup(); });
    action(file, "aPrint", QStringLiteral("Nyomtatás..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); });
    file->addSeparator();
    action(file, "aExit", QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape), [this] { reject(); });

    QMenu* edit = menus->addMenu(QStringLiteral("&Szerkesztés"));
    // The editor names no kinds of its steps: plain captions.
    undo_ = action(edit, "aUndo", QStringLiteral("Visszavonás"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                   [this] { edit_->undo(); });
    redo_ = action(edit, "aRedo", QStringLiteral("Ismétlés"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                   [this] { edit_->redo(); });
    // The two signals report changes only, so the state of a fresh, empty history is set by hand.
    undo_->setEnabled(false);
    redo_->setEnabled(false);
    connect(edit_, &QTextEdit::undoAvailable, undo_, &QAction::setEnabled);
    connect(edit_, &QTextEdit::redoAvailable, redo_, &QAction::setEnabled);
    edit->addSeparator();
    action(edit, "aCut", QStringLiteral("Kivágás"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { edit_->cut(); });
    action(edit, "aCopy", QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { edit_->copy(); });
    paste_ = action(edit, "aPaste", QStringLiteral("Beillesztés"), QKeySequence(Qt::CTRL | Qt::Key_V),
                    [this] { edit_->paste(); });
    action(edit, "aPastePlain", QStringLiteral("Beillesztés szövegként"), QKeySequence(),
           [this] { common::PasteAsPlainText(edit_); });
    action(edit, "aPasteSpecial", QStringLiteral("Különleges beillesztés..."), QKeySequence(),
           [this] { PasteSpecial(); });
    edit->addSeparator();
    action(edit, "aSelectAll", QStringLiteral("Mindent kijelöl"), QKeySequence(Qt::CTRL | Qt::Key_A),
           [this] { edit_->selectAll(); });
    action(edit, "aFind", QStringLiteral("Keresés..."), QKeySequence(Qt::CTRL | Qt::Key_F), [] {});
    connect(edit, &QMenu::aboutToShow, this, [this] { paste_->setEnabled(edit_->canPaste()); });

    QMenu* format = menus->addMenu(QStringLiteral("F&ormátum"));
    action(format, "aFont", QStringLiteral("Szöveg..."), QKeySequence(), [this] { ChooseFont(); });
    // Makes a checkable format command. The action helper demands a slot, so an empty one is
    // passed and then disconnected; that must happen before the real handler, which needs the
    // checked state, is connected. The handler copies the setter, because it runs long after this
    // function's locals are gone.
    const auto toggle = [&](const char* name, const QString& caption, const QKeySequence& key,
                            const std::function<void(QTextCharFormat&, bool)>& set) {
        QAction* a = action(format, name, caption, key, [] {});
        a->setCheckable(true);
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, [this, set](bool on) {
            QTextCharFormat change;
            set(change, on);
            MergeFormat(change);
        });
        bar->addAction(a);
        return a;
    };
    // Switching off sets the normal weight explicitly. A merge changes only the properties present
    // in the format, so an empty one would leave bold text bold.
    bold_ = toggle("aBold", QStringLiteral("Félkövér"), QKeySequence(Qt::CTRL | Qt::Key_B),
                   [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    italic_ = toggle("aItalic", QStringLiteral("Dőlt"), QKeySequence(Qt::CTRL | Qt::Key_I),
                     [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    underline_ = toggle("aUnderline", QStringLiteral("Aláhúzott"), QKeySequence(Qt::CTRL | Qt::Key_U),
                        [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    strike_ = toggle("aStrikeOut", QStringLiteral("Áthúzott"), QKeySequence(),
                     [](QTextCharFormat& f, bool on) { f.setFontStrikeOut(on); });
    format->addSeparator();
    action(format, "aClearFormat", QStringLiteral("Formázás törlése"), QKeySequence(),
           [this] { common::ResetRichFormat(edit_, com_.DM().Settings); });

    // The tool bar: font boxes, the styles above, alignment and bullets.
    fontName_ = new QFontComboBox(bar);
    fontName_->setObjectName(QStringLiteral("cbFontName"));
    fontSize_ = new QComboBox(bar);
    fontSize_->setObjectName(QStringLiteral("cbFontSize"));
    fontSize_->setEditable(true);
    fontSize_->setInsertPolicy(QComboBox::NoInsert);
    for (int size : FontSizes())
        fontSize_->addItem(QString::number(size));
    // The bar already holds the four style buttons. The name box goes before the first, which
    // gives name, bold, italic and so on; entry 1 is then bold, and the size box goes before it,
    // giving name, size, bold.
    bar->insertWidget(bar->actions().value(0), fontName_);
    bar->insertWidget(bar->actions().value(1), fontSize_);
    // The activated signal comes from a user's choice only, so the values ShowFormatting puts into
    // the boxes are not applied back to the text.
    connect(fontName_, &QComboBox::activated, this, [this] { ApplyFontBoxes(); });
    connect(fontSize_, &QComboBox::activated, this, [this] { ApplyFontBoxes(); });
    // Enter walks on: from the name to the size, and from the size to the text.
    connect(fontName_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        ApplyFontBoxes();
        fontSize_->setFocus();
    });
    connect(fontSize_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        ApplyFontBoxes();
        edit_->setFocus();
    });
    bar->addSeparator();
    // The group is exclusive, so checking one alignment unchecks the other two.
    auto* alignments = new QActionGroup(this);
    const auto align = [&](const char* name, const QString& caption, Qt::Alignment alignment) {
        auto* a = new QAction(caption, alignments);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, alignment] { edit_->setAlignment(alignment); });
        bar->addAction(a);
        return a;
    };
    // AlignAbsolute fixes left and right as sides of the page; without it Qt swaps them in
    // right-to-left paragraphs.
    left_ = align("aAlignLeft", QStringLiteral("Balra igazítás"), Qt::AlignLeft | Qt::AlignAbsolute);
    center_ = align("aAlignCenter", QStringLiteral("Középre igazítás"), Qt::AlignHCenter);
    right_ = align("aAlignRight", QStringLiteral("Jobbra igazítás"), Qt::AlignRight | Qt::AlignAbsolute);
    bullet_ = new QAction(QStringLiteral("Felsorolás"), this);
    bullet_->setObjectName(QStringLiteral("aBullet"));
    bullet_->setCheckable(true);
    connect(bullet_, &QAction::triggered, this, [this](bool on) {
        QTextCursor cursor = edit_->textCursor();
        if (on) {
            cursor.createList(QTextListFormat::ListDisc);
        } else if (QTextList* list = cursor.currentList()) {
            // Visits each paragraph the selection touches. With paragraphs starting at 0, 6 and 12
            // and a selection from 2 to 7, it begins at 0, takes 6 and stops at 12. With no
            // selection, start and end are equal and only the caret's paragraph is taken.
            for (QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
                 block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next())
                list->remove(block);
            // Removing a paragraph from a list leaves it with the list's indent, so that is set to
            // zero. The format is read after the loop, when it no longer refers to the list.
            QTextBlockFormat plain = cursor.blockFormat();
            plain.setIndent(0);
            cursor.setBlockFormat(plain);
        }
    });
    bar->addAction(bullet_);

    // Both signals are needed: moving between paragraphs of the same font changes no character
    // format, yet alignment and bullet may differ.
    connect(edit_, &QTextEdit::currentCharFormatChanged, this, [this] { ShowFormatting(); });
    connect(edit_, &QTextEdit::cursorPositionChanged, this, [this] { ShowFormatting(); });
}

// Opens a link on the release of the left button and swallows that event. A release that ends a
// selection is passed on, so text inside a link can be selected by dragging without opening it.
bool TfrmPad::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QString link = edit_->anchorAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && !link.isEmpty() && !edit_->textCursor().hasSelection()) {
            common::OpenRichLink(com_, link);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the state at the caret into the controls. It can run after every change without a loop,
// because setChecked doesn't emit triggered, the signal the commands are connected to.
void TfrmPad::ShowFormatting()
{
    const QTextCharFormat format = edit_->currentCharFormat();
    bold_->setChecked(format.fontWeight() >= QFont::Bold);
    italic_->setChecked(format.fontItalic());
    underline_->setChecked(format.fontUnderline());
    strike_->setChecked(format.fontStrikeOut());
    const QFont font = format.font();
    {
        const QSignalBlocker blockName(fontName_);
        const QSignalBlocker blockSize(fontSize_);
        fontName_->setCurrentFont(font);
        // A font sized in pixels reports a point size of -1; the editor's own font then supplies
        // the number. The box shows whole points: 10.5 appears as 11.
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : edit_->font().pointSizeF();
        fontSize_->setEditText(QString::number(qRound(points)));
    }
    const Qt::Alignment alignment = edit_->alignment();
    right_->setChecked(alignment.testFlag(Qt::AlignRight));
    center_->setChecked(alignment.testFlag(Qt::AlignHCenter));
    // Left stands for whatever is neither right nor centred, so a justified paragraph shows as
    // left too.
    left_->setChecked(!alignment.testFlag(Qt::AlignRight) && !alignment.testFlag(Qt::AlignHCenter));
    bullet_->setChecked(edit_->textCursor().currentList() != nullptr);
}

// Applies the name and the size as one change. The size must be a positive whole number: "12" or "
// 12 " is taken, while an empty text, "0" or "abc" applies nothing, not even the name, and the
// boxes return to the format at the caret.
void TfrmPad::ApplyFontBoxes()
{
    bool whole = false;
    const int size = fontSize_->currentText().trimmed().toInt(&whole);
    if (!whole || size <= 0) {
        ShowFormatting();
        return;
    }
    QTextCharFormat change;
    change.setFontFamilies({fontName_->currentFont().family()});
    change.setFontPointSize(size);
    MergeFormat(change);
}

// All partial format changes of the styles, the font boxes and the font dialog end here.
// Properties missing from the format keep their value in the text, so a mixed selection stays
// mixed in everything else.
void TfrmPad::MergeFormat(const QTextCharFormat& format)
{
    // This is a copy of the editor's cursor: selecting the word under it formats that word without
    // moving the visible caret or showing a selection.
    QTextCursor cursor = edit_->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Sets the format for text typed next, which matters where the caret touches no word and the
    // merge above had nothing to change.
    edit_->mergeCurrentCharFormat(format);
    ShowFormatting();
}

void TfrmPad::ChooseFont()
{
    QFontDialog dialog(edit_->currentFont(), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    QTextCharFormat change;
    // Unlike the style buttons, setFont sets every font property, so the selection takes family,
    // size, weight and style from the dialog together.
    change.setFont(dialog.selectedFont());
    MergeFormat(change);
}

void TfrmPad::PrinterSetup()
{
    QPageSetupDialog dialog(printer_.get(), this);
    // The result isn't needed: on acceptance the dialog writes its settings into the shared
    // printer itself.
    ShowModalScripted(&dialog);
}

void TfrmPad::Print()
{
    QPrintDialog dialog(printer_.get(), this);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    // The print job takes the window title, which for a printout's pad is the caption its creator
    // gave it.
    printer_->setDocName(windowTitle());
    edit_->document()->print(printer_.get());
}

void TfrmPad::LoadFile(const QString& fileName)
{
    // Returns without a message for an empty name, a missing file or a folder; the open command
    // passes on the prompt's result unchecked and relies on this.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        PrfStd().MessageBox(QStringLiteral("A(z) %1 állomány nem olvasható: %2").arg(fileName, file.errorString()),
                            mtError, mbOK, 0);
        return;
    }
    RtfToDocument(file.readAll(), *edit_->document());
}

void TfrmPad::SaveFile(const QString& fileName)
{
    // Only the suffix "txt", in either case, gives plain text: "list.TXT" is plain, while
    // "list.rtf" and a bare "list" are written as RTF.
    const bool plain = QFileInfo(fileName).suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) == 0;
    // The bytes are complete before the file is opened, because opening truncates it. Plain text
    // has single "\n" breaks inside the editor, so "a\nb" is written as "a\r\nb".
    const QByteArray bytes = plain ? ToCp1250(edit_->toPlainText().replace(u'\n', QStringLiteral("\r\n")))
                                   : DocumentToRtf(*edit_->document());
    QFile file(fileName);
    // Writes are buffered, so a short count catches one kind of failure and the flush brings out
    // those that appear only when the data reaches the disk. The message is built before close(),
    // which clears the error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        PrfStd().MessageBox(QStringLiteral("A(z) %1 állomány nem írható: %2").arg(fileName, file.errorString()),
                            mtError, mbOK, 0);
        file.close();
        return;
    }
}

// Offers the forms in which the clipboard holds its content and inserts the chosen one at the
// caret. With nothing usable on the clipboard no dialog appears.
void TfrmPad::PasteSpecial()
{
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (held == nullptr)
        return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmPasteSpecial"));
    dialog.setWindowTitle(QStringLiteral("Különleges beillesztés"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* kinds = new QListWidget(&dialog);
    kinds->setObjectName(QStringLiteral("lbFormats"));
    // The number stored with each entry selects the branch of the switch below: 1 for HTML, 0 for
    // plain text, 2 for a picture. Branching on it, not on the row, is necessary because absent
    // forms leave no row.
    const auto offer = [kinds](const QString& caption, int kind) {
        auto* item = new QListWidgetItem(caption, kinds);
        item->setData(Qt::UserRole, kind);
    };
    if (held->hasHtml())
        offer(QStringLiteral("Formázott szöveg (HTML)"), 1);
    if (held->hasText())
        offer(QStringLiteral("Szöveg"), 0);
    if (held->hasImage())
        offer(QStringLiteral("Kép"), 2);
    if (kinds->count() == 0)
        return;
    // Formatted text is offered before plain text and pictures, so Enter takes the first form
    // present in that order.
    kinds->setCurrentRow(0);
    layout->addWidget(kinds);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(kinds, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || kinds->currentItem() == nullptr)
        return;
    QTextCursor cursor = edit_->textCursor();
    switch (kinds->currentItem()->data(Qt::UserRole).toInt()) {
    case 1:
        cursor.insertFragment(QTextDocumentFragment::fromHtml(held->html(), edit_->document()));
        break;
    case 2:
        cursor.insertImage(qvariant_cast<QImage>(held->imageData()));
        break;
    default:
        cursor.insertText(held->text());
        break;
    }
}

// Edits a copy of the document and reports whether it was taken over. Cancelling returns false
// with the caller's document unchanged.
bool TfrmPad::EditRich(common::TKovaCom& com, QTextDocument& text)
{
    TfrmPad pad(com, com.FormOwner());
    QTextCursor(pad.edit_->document()).insertFragment(QTextDocumentFragment(&text));
    // Loading the text counts as an edit; without clearing the history, the first undo would empty
    // the pad.
    pad.edit_->document()->clearUndoRedoStacks();
    pad.edit_->moveCursor(QTextCursor::Start);
    // Set only here, since accepting the dialog is what makes the code below write the text back.
    pad.saveClose_->setEnabled(true);
    pad.ShowFormatting();
    if (ShowModalScripted(&pad) != QDialog::Accepted)
        return false;
    QTextCursor whole(&text);
    // Selecting everything makes the insertion a replacement. The caller's document object stays
    // the same one, only its content is exchanged.
    whole.select(QTextCursor::Document);
    whole.insertFragment(QTextDocumentFragment(pad.edit_->document()));
    return true;
}

}  // namespace kova::text
