/*
 * Modal dialogs that edit a form's fields and buttons, set their order and choose a form to open.
 * The editors share one path: a TFormField is copied into the controls, the dialog runs through
 * ShowModalScripted, and only an accepted dialog writes the controls back, so a cancel leaves the
 * caller's field as it was. Combo box positions double as stored values, and entries shaped "#id -
 * caption" are parsed back into ids, so the order and wording of those lists matter. The project
 * field's dialog needs SetProject before Execute, since its task list is filled there.
 */
#include "app/tasks/forms/FieldDialogs.h"

#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TPPCom.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace tasks {

namespace {

// The position of a caption is the field kind it stands for: TfrmInsp stores cbKind's index as
// field.Kind. A new kind must therefore get its caption at the matching place, and the clamp in
// TfrmInsp::ShowField must know the last kind.
const QStringList& KindCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Szöveg"),       QStringLiteral("Egész szám"),    QStringLiteral("Lebegőpontos szám"),
        QStringLiteral("Dátum"),        QStringLiteral("Idő"),           QStringLiteral("Legördülő lista"),
        QStringLiteral("Cikk"),         QStringLiteral("Partner"),       QStringLiteral("Főkönyvi szám"),
        QStringLiteral("Munkaszám"),    QStringLiteral("Bizonylat"),     QStringLiteral("Kontírkód"),
        QStringLiteral("Dokumentum")};
    return captions;
}

// The kinds whose looked-up name shows in the postscript.
bool ShowsLookupName(int kind)
{
    return kind == fkArticle || kind == fkPartner || kind == fkAccount || kind == fkJob || kind == fkMovement;
}

// Builds one row of caption, edit and optional postscript. An empty caption takes no width at all,
// which lets the (Y) field stand right beside the (X) field in Corner.
TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, QChar type, int editWidth,
                const QString& postScript = QString())
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetCaptionEnabled(!caption.isEmpty());
    io->SetCaption(caption);
    io->SetCaptionWidth(caption.isEmpty() ? 0 : 170);
    io->SetEditEnabled(true);
    io->SetValueType(type);
    io->SetEditWidth(editWidth);
    if (!postScript.isEmpty()) {
        io->SetPostScriptEnabled(true);
        io->SetPostScript(postScript);
        io->SetPostScriptWidth(30);
    }
    // The fixed height keeps the rows even when the layout has room to spare.
    io->setFixedHeight(22);
    // In a row beside another field it keeps its parts' width.
    io->setMinimumWidth(io->CaptionWidth() + editWidth + (postScript.isEmpty() ? 0 : 40));
    return io;
}

TSuperIO* Number(QWidget* parent, const char* name, const QString& caption, const QString& postScript = QString())
{
    return Field(parent, name, caption, u'l', 60, postScript);
}

// Not editable, so the current text is one of the added entries or empty; EntryNumber relies on
// that when it parses a choice.
QComboBox* ListBox(QWidget* parent, const char* name, int lines)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    box->setMaxVisibleItems(lines);
    return box;
}

// The label has the 170 pixels that Field gives its captions, so combo boxes line up with the
// edits above and below. The buddy makes the caption's & shortcut focus the field.
QHBoxLayout* Labelled(QWidget* parent, const QString& caption, QWidget* field)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, parent);
    label->setFixedWidth(170);
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field, 1);
    return row;
}

// "&Bal felső sarok:" (X) beside (Y).
QHBoxLayout* Corner(TSuperIO* left, TSuperIO* top)
{
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addWidget(top);
    row->addStretch(1);
    return row;
}

// The button pointers are handed back through references, because the dialogs keep them as members
// and some enable the OK button or give it a shortcut later. The dialog is the buttons' parent and
// deletes them.
void AddButtons(QDialog& dialog, QVBoxLayout& layout, TXButton*& ok, TXButton*& cancel)
{
    ok = new TBtnRendben(&dialog);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel = new TBtnPardon(&dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QAbstractButton::clicked, &dialog, &QDialog::reject);
    layout.addLayout(CentredButtonRow({ok, cancel}));
}

// A negative entry becomes 0 and one above the limit becomes the limit: with most = 2000, -5 gives
// 0 and 2500 gives 2000.
int Clamped(const TSuperIO& io, int most) { return std::clamp(io.GetAsInteger(), 0, most); }

// The number between "#" and the first blank of an entry; -1 when none.
int32_t EntryNumber(const QString& entry)
{
    if (!entry.startsWith(u'#'))
        return -1;
    bool ok = false;
    // For "#12 - Caption" the blank is at 3, so two characters are taken from position 1 and the
    // result is 12. Text that is no number gives -1.
    const int32_t number = entry.mid(1, entry.indexOf(u' ') - 1).toInt(&ok);
    return ok ? number : -1;
}

// An entry without a number parses as -1, so a search for -1 would stop at the first such entry.
// Callers whose list begins with plain entries pass the position after them as the start.
int FindEntry(const QComboBox& box, int from, int32_t number)
{
    for (int at = from; at < box.count(); ++at)
        if (EntryNumber(box.itemText(at)) == number)
            return at;
    return -1;
}

} // namespace

// --- Mezőtulajdonságok --------------------------------------------------------------

TfrmInsp::TfrmInsp(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInsp"));
    setWindowTitle(QStringLiteral("Mezőtulajdonságok"));
    auto* layout = new QVBoxLayout(this);
    edCaption = Field(this, "edCaption", QStringLiteral("&Felirat:"), u's', 240);
    edCaption->SetMaxLength(40);
    edPost = Field(this, "edPost", QStringLiteral("&Utóirat:"), u's', 240);
    edPost->SetMaxLength(40);
    cbKind = ListBox(this, "cbKind", 13);
    cbKind->addItems(KindCaptions());
    edLeft = Number(this, "edLeft", QStringLiteral("&Bal felső sarok:"), QStringLiteral("(X)"));
    edTop = Number(this, "edTop", QString(), QStringLiteral("(Y)"));
    edCapWidth = Number(this, "edCapWidth", QStringLiteral("F&elirat szélessége:"));
    edEditWidth = Number(this, "edEditWidth", QStringLiteral("&Adatmező szélessége:"));
    edPostWidth = Number(this, "edPostWidth", QStringLiteral("Utóirat &szélessége:"));
    edMaxLength = Number(this, "edMaxLength", QStringLiteral("Ma&ximális karakterhossz:"));
    edDecimals = Number(this, "edDecimals", QStringLiteral("Ti&zedesjegyek száma:"));
    cbRequired = new QCheckBox(QStringLiteral("&Kötelezően kitöltendő mező"), this);
    cbRequired->setObjectName(QStringLiteral("cbRequired"));
    lbItems = new QLabel(QStringLiteral("&Listaelemek:"), this);
    lbItems->setObjectName(QStringLiteral("lbItems"));
    mmItems = new QPlainTextEdit(this);
    mmItems->setObjectName(QStringLiteral("mmItems"));
    lbItems->setBuddy(mmItems);
    // The items are stored as one text of limited length: typing stops there.
    connect(mmItems, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = mmItems->toPlainText();
        if (text.size() <= kFieldTextLimit)
            return;
        // setPlainText raises textChanged again, which would re-enter this handler. It also puts
        // the cursor at the start, so the cursor is sent back to the end for typing to go on.
        QSignalBlocker blocked(mmItems);
        mmItems->setPlainText(text.left(kFieldTextLimit));
        mmItems->moveCursor(QTextCursor::End);
    });
    layout->addWidget(edCaption);
    layout->addWidget(edPost);
    layout->addLayout(Labelled(this, QStringLiteral("&Típus:"), cbKind));
    layout->addLayout(Corner(edLeft, edTop));
    for (QWidget* widget : {static_cast<QWidget*>(edCapWidth), static_cast<QWidget*>(edEditWidth),
                            static_cast<QWidget*>(edPostWidth), static_cast<QWidget*>(edMaxLength),
                            static_cast<QWidget*>(edDecimals), static_cast<QWidget*>(cbRequired),
                            static_cast<QWidget*>(lbItems)})
        layout->addWidget(widget);
    layout->addWidget(mmItems, 1);
    AddButtons(*this, *layout, btnOk, btnCancel);
    // activated comes from the user's choice alone, not from setCurrentIndex. Opening a field
    // therefore keeps its stored postscript width, and only a newly picked lookup kind gets 150 to
    // make room for the name.
    connect(cbKind, &QComboBox::activated, this, [this](int kind) {
        ShowListItems(kind);
        if (ShowsLookupName(kind))
            edPostWidth->SetAsInteger(150);
    });
    resize(460, 416);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmInsp::~TfrmInsp() { SaveFormPlacement(this, nullptr, 0, false); }

// The height is fixed along with the visibility: without the item list the dialog is 100 pixels
// lower. Both ShowField and a change of kind have to call this, or the window keeps the size of
// the former kind.
void TfrmInsp::ShowListItems(int kind)
{
    const bool list = kind == fkList;
    lbItems->setVisible(list);
    mmItems->setVisible(list);
    setFixedHeight(list ? 416 : 316);
}

// Copies the field into the controls and changes nothing in it. Text goes to the item list only
// for a list field; the default text of another kind is not shown here, and ApplyField leaves it
// alone.
void TfrmInsp::ShowField(const TFormField& field)
{
    const int kind = field.Kind;
    edCaption->SetText(field.Caption);
    edPost->SetText(field.PostText);
    // A kind outside the list shows as the nearest end: a negative one as the first caption, one
    // too high as the document kind. Accepting the dialog then stores the shown kind.
    cbKind->setCurrentIndex(std::clamp(kind, 0, int(fkDocument)));
    edLeft->SetAsInteger(field.Left);
    edTop->SetAsInteger(field.Top);
    edCapWidth->SetAsInteger(field.CapWidth);
    edEditWidth->SetAsInteger(TFormField::ValueWidth(kind, field.EditWidth));
    edPostWidth->SetAsInteger(field.PostWidth);
    edMaxLength->SetAsInteger(field.MaxLength);
    edDecimals->SetAsInteger(field.Decimals);
    cbRequired->setChecked(field.Required != 0);
    mmItems->setPlainText(kind == fkList ? field.Text : QString());
    // Called directly because setCurrentIndex above does not raise activated.
    ShowListItems(kind);
}

// Reads the controls back. The former kind is noted before it is overwritten, since the text at
// the end is treated by both the old and the new kind.
void TfrmInsp::ApplyField(TFormField& field) const
{
    const int kind = cbKind->currentIndex();
    const bool wasList = field.Kind == fkList;
    field.Kind = kind;
    field.Required = cbRequired->isChecked() ? 1 : 0;
    field.Caption = edCaption->Text();
    field.PostText = edPost->Text();
    field.Left = edLeft->GetAsInteger();
    field.Top = edTop->GetAsInteger();
    field.CapWidth = Clamped(*edCapWidth, 2000);
    // A date or a time keeps the width of its mask.
    field.EditWidth = TFormField::ValueWidth(kind, Clamped(*edEditWidth, 2000));
    field.PostWidth = Clamped(*edPostWidth, 2000);
    // The edit never takes more than a stored text holds.
    const int maxLength = Clamped(*edMaxLength, 65535);
    // Zero or empty means no limit of its own, so the storage limit is taken; a larger number is
    // cut to that same limit.
    field.MaxLength = maxLength > 0 ? std::min(maxLength, kFieldTextLimit) : kFieldTextLimit;
    field.Decimals = Clamped(*edDecimals, 255);
    // A list field's text is its items; another keeps its default text.
    if (kind == fkList) {
        // Empty lines at the end are dropped, so a last Enter adds no blank choice: "a", "b" and
        // two empty lines are stored as "a" and "b". Empty lines between items stay.
        QStringList items = mmItems->toPlainText().split(u'\n');
        while (!items.isEmpty() && items.last().isEmpty())
            items.removeLast();
        field.Text = items.join(u'\n');
    } else if (wasList) {
        // The text still holds the former list's items, which would otherwise turn into the
        // default text of the new kind.
        field.Text.clear();
    }
}

// True only on OK. The field is passed by reference and written just after the dialog was
// accepted.
bool TfrmInsp::Execute(TFormField& field)
{
    ShowField(field);
    edCaption->setFocus();
    if (ShowModalScripted(this) != QDialog::Accepted)
        return false;
    ApplyField(field);
    return true;
}

// --- A project field ----------------------------------------------------------------

TfrmInspProcejt::TfrmInspProcejt(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInspProcejt"));
    setWindowTitle(QStringLiteral("Mezőtulajdonságok"));
    auto* layout = new QVBoxLayout(this);
    edCaption = Field(this, "edCaption", QStringLiteral("&Felirat:"), u's', 240);
    edCaption->SetMaxLength(40);
    edPost = Field(this, "edPost", QStringLiteral("&Utóirat:"), u's', 240);
    edPost->SetMaxLength(40);
    cbTask = ListBox(this, "cbTask", 13);
    edLeft = Number(this, "edLeft", QStringLiteral("&Bal felső sarok:"), QStringLiteral("(X)"));
    edTop = Number(this, "edTop", QString(), QStringLiteral("(Y)"));
    edCapWidth = Number(this, "edCapWidth", QStringLiteral("F&elirat szélessége:"));
    edEditWidth = Number(this, "edEditWidth", QStringLiteral("&Adatmező szélessége:"));
    edPostWidth = Number(this, "edPostWidth", QStringLiteral("Utóirat &szélessége:"));
    cbField = ListBox(this, "cbField", 13);
    layout->addWidget(edCaption);
    layout->addWidget(edPost);
    layout->addLayout(Labelled(this, QStringLiteral("Felada&t:"), cbTask));
    layout->addLayout(Corner(edLeft, edTop));
    layout->addWidget(edCapWidth);
    layout->addWidget(edEditWidth);
    layout->addWidget(edPostWidth);
    layout->addLayout(Labelled(this, QStringLiteral("&Mezőnév:"), cbField));
    layout->addStretch(1);
    AddButtons(*this, *layout, btnOk, btnCancel);
    // Another task, another field list.
    connect(cbTask, &QComboBox::currentIndexChanged, this, [this] {
        if (ChosenTask() != listedTask_)
            FillFieldList(ChosenTask());
    });
    resize(460, 340);
}

// Must run before Execute, which looks the field's task up in this list. The signals are blocked
// because the first addItem already changes the current index and would fill the field list; it is
// filled once at the end instead.
void TfrmInspProcejt::SetProject(int32_t projectId)
{
    QSignalBlocker blocked(cbTask);
    cbTask->clear();
    for (const auto& [id, caption] : PPCom().Forms().ProjectTaskList(projectId))
        cbTask->addItem(QStringLiteral("#%1 - %2").arg(id).arg(caption));
    // Neither a task id nor the -1 of an empty choice, so no list counts as shown until
    // FillFieldList runs.
    listedTask_ = -2;
    if (cbTask->count() > 0) {
        cbTask->setCurrentIndex(0);
        FillFieldList(ChosenTask());
    }
}

// Reads the id back from the "#id - caption" text that SetProject composed; -1 when the project
// has no tasks.
int32_t TfrmInspProcejt::ChosenTask() const { return EntryNumber(cbTask->currentText()); }

// The standard attributes come first and their position is what LinkedProperty stores. The fields
// of the task's form follow as "#id - caption". With no task, or a task with no form, the list
// ends after the attributes.
void TfrmInspProcejt::FillFieldList(int32_t taskId)
{
    listedTask_ = taskId;
    cbField->clear();
    cbField->addItems(TPPForms::StandardTaskAttributes());
    if (taskId < 0)
        return;
    const int32_t formId = PPCom().ReadTask(taskId).FormID;
    if (formId < 0)
        return;
    for (const auto& [id, caption] : PPCom().Forms().FormFieldList(formId))
        cbField->addItem(QStringLiteral("#%1 - %2").arg(id).arg(caption));
}

void TfrmInspProcejt::ShowField(const TFormField& field)
{
    edCaption->SetText(field.Caption);
    edPost->SetText(field.PostText);
    edLeft->SetAsInteger(field.Left);
    edTop->SetAsInteger(field.Top);
    edCapWidth->SetAsInteger(field.CapWidth);
    edEditWidth->SetAsInteger(field.EditWidth);
    edPostWidth->SetAsInteger(field.PostWidth);
    // A linked task that is not in the project's list leaves the current choice as it is.
    const int task = FindEntry(*cbTask, 0, field.LinkedNodeID);
    if (task >= 0)
        cbTask->setCurrentIndex(task);
    // The field list is filled before a source is picked in it, because filling clears the choice.
    // It runs even when the task did not change, which also covers an empty task list, where no
    // change signal comes.
    FillFieldList(ChosenTask());
    const int attributes = int(TPPForms::StandardTaskAttributes().size());
    // A valid LinkedProperty wins; otherwise the source field is sought among the form's fields.
    // Supposing 10 attributes, LinkedProperty 3 picks entry 3, while SourceFieldID 57 is sought
    // from entry 10 on as "#57".
    if (field.LinkedProperty >= 0 && field.LinkedProperty < attributes)
        cbField->setCurrentIndex(field.LinkedProperty);
    else if (const int source = FindEntry(*cbField, attributes, field.SourceFieldID); source >= 0)
        cbField->setCurrentIndex(source);
}

// The mirror of ShowField. The chosen entry sets either LinkedProperty or SourceFieldID and puts
// -1 in the other, so a field never points at both; with nothing chosen both are -1.
void TfrmInspProcejt::ApplyField(TFormField& field) const
{
    field.Caption = edCaption->Text();
    field.PostText = edPost->Text();
    field.Left = edLeft->GetAsInteger();
    field.Top = edTop->GetAsInteger();
    field.CapWidth = Clamped(*edCapWidth, 2000);
    field.PostWidth = Clamped(*edPostWidth, 2000);
    field.EditWidth = Clamped(*edEditWidth, 2000);
    const int attributes = int(TPPForms::StandardTaskAttributes().size());
    const int chosen = cbField->currentIndex();
    field.LinkedNodeID = ChosenTask();
    field.SourceFieldID = chosen >= attributes ? EntryNumber(cbField->currentText()) : -1;
    field.LinkedProperty = chosen >= 0 && chosen < attributes ? chosen : -1;
    // The same -1 that the button dialog stores for "(Nincs)".
    field.ButtonType = -1;
}

// SetProject has to be called first. On a cancel the field stays untouched, as ShowField only
// reads it.
bool TfrmInspProcejt::Execute(TFormField& field)
{
    ShowField(field);
    edCaption->setFocus();
    if (ShowModalScripted(this) != QDialog::Accepted)
        return false;
    ApplyField(field);
    return true;
}

// --- Tulajdonságok of a button ------------------------------------------------------

TfrmInsBtn::TfrmInsBtn(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmInsBtn"));
    setWindowTitle(QStringLiteral("Tulajdonságok"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbButton"));
    auto* inner = new QVBoxLayout(group);
    edCaption = Field(group, "edCaption", QStringLiteral("&Felirat:"), u's', 240);
    edCaption->SetMaxLength(40);
    cbType = ListBox(group, "cbType", 13);
    edLeft = Number(group, "edLeft", QStringLiteral("&Bal felső sarok:"), QStringLiteral("(X)"));
    edTop = Number(group, "edTop", QString(), QStringLiteral("(Y)"));
    edWidth = Number(group, "edWidth", QStringLiteral("Szélesség:"));
    inner->addWidget(edCaption);
    inner->addLayout(Labelled(group, QStringLiteral("&Típus:"), cbType));
    inner->addLayout(Corner(edLeft, edTop));
    inner->addWidget(edWidth);
    layout->addWidget(group);
    AddButtons(*this, *layout, btnOk, btnCancel);
    btnOk->setShortcut(QKeySequence(Qt::Key_F10));
    setFixedSize(480, 220);
    LoadFormPlacement(this, nullptr, 0, false);
    FillTypes();
}

TfrmInsBtn::~TfrmInsBtn() { SaveFormPlacement(this, nullptr, 0, false); }

// The entry at position 0 stands for type -1. Further types would have to follow in the order of
// their numbers, since ExecuteButtonProperties converts by adding or taking away one.
void TfrmInsBtn::FillTypes() { cbType->addItem(QStringLiteral("(Nincs)")); }

// A free function in place of a method: the dialog lives for this one call, and its destructor
// saves the placement on either way out.
bool ExecuteButtonProperties(TFormField& button, QWidget* owner)
{
    TfrmInsBtn dialog(owner);
    dialog.edCaption->SetText(button.Caption);
    // "(Nincs)" stands first for type -1; a type the list lacks shows as it.
    const int index = button.ButtonType + 1;
    dialog.cbType->setCurrentIndex(index >= 0 && index < dialog.cbType->count() ? index : 0);
    dialog.edTop->SetAsInteger(button.Top);
    dialog.edLeft->SetAsInteger(button.Left);
    dialog.edWidth->SetAsInteger(button.EditWidth);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    button.Caption = dialog.edCaption->Text();
    // Undoes the shift made on showing: position 0 becomes -1 and position 1 becomes 0.
    button.ButtonType = dialog.cbType->currentIndex() - 1;
    button.Left = dialog.edLeft->GetAsInteger();
    button.Top = dialog.edTop->GetAsInteger();
    // An empty or zero width would leave a button that cannot be seen, so at least 1 is stored.
    button.EditWidth = std::max(1, dialog.edWidth->GetAsInteger());
    return true;
}

// --- Sorrend ------------------------------------------------------------------------

namespace {
// Holds the field's position in the list the dialog was given. It travels with the item, so the
// new order can be read off after moves by arrows or by dragging.
constexpr int kIndexRole = Qt::UserRole + 1;
}

// Takes only captions and positions from the fields; the vector itself is left alone until
// EditTabOrder applies the result.
TfrmTabOrder::TfrmTabOrder(const std::vector<TFormField>& fields, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmTabOrder"));
    setWindowTitle(QStringLiteral("Sorrend"));
    auto* layout = new QVBoxLayout(this);
    lbInfo = new QLabel(QStringLiteral("  Az űrlap mezőinek bejárási sorrendje:"), this);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    layout->addWidget(lbInfo);
    auto* row = new QHBoxLayout;
    lbFields = new QListWidget(this);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    lbFields->setDragDropMode(QAbstractItemView::InternalMove);
    lbInfo->setBuddy(lbFields);
    row->addWidget(lbFields, 1);
    auto* arrows = new QVBoxLayout;
    btnUp = new QToolButton(this);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnUp->setArrowType(Qt::UpArrow);
    btnDown = new QToolButton(this);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnDown->setArrowType(Qt::DownArrow);
    arrows->addWidget(btnUp);
    arrows->addWidget(btnDown);
    arrows->addStretch(1);
    row->addLayout(arrows);
    layout->addLayout(row, 1);
    AddButtons(*this, *layout, btnOk, btnCancel);
    for (size_t i = 0; i < fields.size(); ++i) {
        auto* item = new QListWidgetItem(fields[i].Caption, lbFields);
        item->setData(kIndexRole, int(i));
    }
    if (lbFields->count() > 0)
        lbFields->setCurrentRow(0);
    connect(btnUp, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
    connect(btnDown, &QToolButton::clicked, this, [this] { MoveSelected(1); });
    connect(lbFields, &QListWidget::currentRowChanged, this, &TfrmTabOrder::UpdateButtons);
    // Called once by hand because the current row was set before the signal was connected.
    UpdateButtons();
    resize(320, 360);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmTabOrder::~TfrmTabOrder() { SaveFormPlacement(this, nullptr, 0, false); }

// Up is off in the first row and down in the last; with no current row both are off.
void TfrmTabOrder::UpdateButtons()
{
    const int row = lbFields->currentRow();
    btnUp->setEnabled(row > 0);
    btnDown->setEnabled(row >= 0 && row < lbFields->count() - 1);
}

// The step is -1 for up and 1 for down. A target outside the list, or no current row, does
// nothing.
void TfrmTabOrder::MoveSelected(int step)
{
    const int row = lbFields->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= lbFields->count())
        return;
    // takeItem gives the item up without deleting it, and insertItem hands it back to the list.
    // Between the two nothing else owns it.
    QListWidgetItem* item = lbFields->takeItem(row);
    lbFields->insertItem(target, item);
    // Keeps the moved field current, so that repeated clicks carry the same field further.
    lbFields->setCurrentRow(target);
}

// The former positions, in the new order. Fields A, B, C with A moved down by one give 1, 0, 2.
std::vector<int> TfrmTabOrder::Order() const
{
    std::vector<int> order;
    for (int row = 0; row < lbFields->count(); ++row)
        order.push_back(lbFields->item(row)->data(kIndexRole).toInt());
    return order;
}

// Rebuilds the vector in the order chosen and lets the selection follow its field. With A, B, C, A
// selected and the order 1, 0, 2, the result is B, A, C and selected goes from 0 to 1. A selected
// of -1 matches no index and stays -1.
bool EditTabOrder(std::vector<TFormField>& fields, int& selected, QWidget* owner)
{
    TfrmTabOrder dialog(fields, owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    std::vector<TFormField> ordered;
    ordered.reserve(fields.size());
    int followed = -1;
    for (const int index : dialog.Order()) {
        if (index == selected)
            followed = int(ordered.size());
        // Moving the fields out is possible because each former position comes up once in the
        // order: the list's items are only rearranged.
        ordered.push_back(std::move(fields[size_t(index)]));
    }
    fields = std::move(ordered);
    selected = followed;
    return true;
}

// --- Űrlap megnyitása ---------------------------------------------------------------

namespace {

// Form items carry the id, group items the loaded mark.
constexpr int kFormIdRole = Qt::UserRole + 1;
constexpr int kLoadedRole = Qt::UserRole + 2;

} // namespace

// The letter groups of the chooser; a group reads its forms when first expanded.
class TFormGroupModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    // An unread group claims to have children, or the tree would draw no expander and it could not
    // be opened to be read.
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override
    {
        return QStandardItemModel::hasChildren(parent) || canFetchMore(parent);
    }
    // True for a group, that is a valid index without a parent, until it has been read. Form items
    // have a parent and so never load anything.
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return parent.isValid() && !parent.parent().isValid() && !parent.data(kLoadedRole).toBool();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!canFetchMore(parent))
            return;
        TWaitCursor waiting;
        QStandardItem* group = itemFromIndex(parent);
        // Marked before the rows go in, so a call arriving meanwhile, or a later one, returns at
        // once and no form is listed twice.
        group->setData(true, kLoadedRole);
        // Reads the same list and uses the same GroupOf as the constructor of TfrmOpenForm, so the
        // forms land in the groups made there.
        for (const auto& [id, name] : PPCom().Forms().FormList(0))
            if (TfrmOpenForm::GroupOf(name) == group->text()) {
                auto* item = new QStandardItem(name);
                item->setData(id, kFormIdRole);
                group->appendRow(item);
            }
    }
};

// Groups by the first letter after leading blanks, with accents folded. An empty name, or one
// whose folded initial is not between a and z, goes to "#"; "12 lap" is such a name.
QString TfrmOpenForm::GroupOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("#");
    const QChar folded = FoldAccentedInitial(trimmed.front());
    return folded >= u'a' && folded <= u'z' ? QString(folded.toUpper()) : QStringLiteral("#");
}

TfrmOpenForm::TfrmOpenForm(QWidget* owner) : QDialog(owner), model_(new TFormGroupModel(this))
{
    setObjectName(QStringLiteral("frmOpenForm"));
    setWindowTitle(QStringLiteral("Űrlap megnyitása"));
    auto* layout = new QVBoxLayout(this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Megnevezés")});
    Tree = new QTreeView(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setModel(model_);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->installEventFilter(this);
    layout->addWidget(Tree, 1);
    AddButtons(*this, *layout, btnOk, btnCancel);
    {
        // Two passes: the first notes which groups occur, the second adds those in the fixed order
        // "#", then A to Z. The forms themselves are not added yet.
        TWaitCursor waiting;
        std::set<QString> filled;
        for (const auto& form : PPCom().Forms().FormList(0))
            filled.insert(GroupOf(form.second));
        // A group only when it holds a task form.
        QStringList order{QStringLiteral("#")};
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
            order << QString(QChar(letter));
        for (const QString& name : order)
            if (filled.count(name) > 0)
                model_->appendRow(new QStandardItem(name));
    }
    // Reading is tied to the expansion itself; if the view has already fetched the group, this
    // call finds it marked and returns.
    connect(Tree, &QTreeView::expanded, model_, &QStandardItemModel::fetchMore);
    if (model_->rowCount() > 0)
        Tree->setCurrentIndex(model_->index(0, 0));
    // OK is open only while a form is current, not a group. The double click and Enter test the
    // button's state, so this one rule covers them too.
    auto update = [this] { btnOk->setEnabled(FocusedForm() != -1); };
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, update);
    connect(Tree, &QTreeView::doubleClicked, this, [this] {
        if (btnOk->isEnabled())
            accept();
    });
    update();
    resize(360, 420);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmOpenForm::~TfrmOpenForm() { SaveFormPlacement(this, nullptr, 0, false); }

// The id of the current form, or -1 on a group or with nothing current. Having a parent is what
// tells a form from a group.
int32_t TfrmOpenForm::FocusedForm() const
{
    const QModelIndex index = Tree->currentIndex();
    return index.isValid() && index.parent().isValid() ? index.data(kFormIdRole).toInt() : -1;
}

// Enter in the tree accepts the dialog when a form is current. On a group the key is swallowed as
// well, so it does not go on to the tree or the dialog's default handling.
bool TfrmOpenForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (btnOk->isEnabled())
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// formId is written only when true is returned. The check for -1 repeats the rule of the OK
// button, for a dialog accepted by some way other than the button.
bool TfrmOpenForm::Execute(int32_t& formId, QWidget* owner)
{
    TfrmOpenForm dialog(owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.FocusedForm() == -1)
        return false;
    formId = dialog.FocusedForm();
    return true;
}

} // namespace tasks
