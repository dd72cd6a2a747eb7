/*
 * Implements the dialogs that edit a list's filter conditions as text (by name, by a set of
 * values, by number and by date) and a tree dialog for choosing form fields. The Edit routines at
 * the end build a dialog on the stack, load it with SetFilter, run it modally and write
 * GetFilter's text back only on Ok. SetFilter raises EKovaException for text its check rejects, so
 * a bad filter surfaces before the dialog is shown and the caller's string stays as it was. The
 * clause dialogs keep the condition in their list lines, the number and date dialogs in their edit
 * fields. The form field dialog needs LoadFields before CheckChosen, because the check marks set
 * there build the result through ItemChanged.
 */
#include "tools/kova/lists/TfrmFilters.h"

#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaFilters.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaReportStats.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::lists {

namespace {

// The owner becomes the Qt parent and so frees the button. An empty key, the default, leaves the
// button without a shortcut.
QPushButton* Button(QWidget* owner, const char* name, const QString& caption, const QKeySequence& key = {})
{
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        helpers::SetButtonKey(button, key);
    return button;
}

// OK and cancel at the foot of the dialog.
QHBoxLayout* OkRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, const QString& cancelCaption)
{
    // Hands the buttons back through the reference parameters. Cancel is wired here, but Ok is
    // left to the constructor, because the number and date dialogs must check their fields before
    // they accept.
    ok = Button(dialog, "btnOk", QStringLiteral("&Ok"), QKeySequence(Qt::Key_F10));
    cancel = Button(dialog, "btnCancel", cancelCaption);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// Shared last steps of the four filter dialogs. TfrmFormField does the same by itself because it
// has another title.
void Prepare(QDialog* dialog, const char* name)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(QStringLiteral("Szűrő"));
    helpers::LoadKovaPlacement(dialog);
}

// True only for Ok. The placement is saved after a cancel too, while the dialog still exists.
bool Run(QDialog& dialog)
{
    const bool ok = ShowModalScripted(&dialog) == QDialog::Accepted;
    helpers::SaveKovaPlacementOnDestroy(&dialog);
    return ok;
}

void Raise(const QString& message)
{
    throw data::EKovaException(message);
}

}  // namespace

// ---- Texts ----

QString NameClause(const QString& relation, const QString& value, const QString& op)
{
    // The two-argument arg() fills both places in one pass, so a value that itself contains "%1"
    // is kept as typed. With relation "=", value "a" and operator "ÉS" the result is ` ÉS Név =
    // "a"`; the leading space lets AddClause append it directly to the existing text.
    const QString clause = QStringLiteral("Név %1 \"%2\"").arg(relation, value);
    return op.isEmpty() ? clause : u' ' + op + u' ' + clause;
}

// Cuts the operator left at the end of a name line once nothing follows it, with the space before
// it. The forms with a trailing space are tested first and lose one character more: " és " loses 4
// and " vagy " loses 6, against 3 and 5 without that space. A line with no operator comes back
// unchanged.
QString DropTrailingOperator(const QString& line)
{
    if (line.right(3).compare(QStringLiteral("és "), Qt::CaseInsensitive) == 0)
        return line.left(line.size() - 4);
    if (line.right(5).compare(QStringLiteral("vagy "), Qt::CaseInsensitive) == 0)
        return line.left(line.size() - 6);
    if (line.endsWith(QStringLiteral(" és"), Qt::CaseInsensitive))
        return line.left(line.size() - 3);
    if (line.endsWith(QStringLiteral(" vagy"), Qt::CaseInsensitive))
        return line.left(line.size() - 5);
    return line;
}

// Cuts a set filter into its list lines at each "vagy"; parts joined by "és" stay on one line.
// With the items A and B, "A és NEM B vagy B" gives "A és NEM B" and "vagy B". Lines after the
// first keep their "vagy ", so GetFilter can rebuild the text by joining them with a space. An
// empty filter gives no lines.
QStringList SplitSetFilter(const QString& filter, const QStringList& items)
{
    QStringList values = items;
    for (const QString& item : items)
        values << QStringLiteral("NEM ") + item;
    // The longest value first, so "NEM x" is not read as a shorter one.
    std::sort(values.begin(), values.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // Length of the value that starts at the position, ignoring case, or -1 if none does. Values
    // are matched whole rather than searching for operators, so a value that contains " és " or "
    // vagy " itself is not cut in two.
    const auto valueAt = [&](qsizetype at) -> qsizetype {
        for (const QString& value : values)
            if (filter.mid(at, value.size()).compare(value, Qt::CaseInsensitive) == 0)
                return value.size();
        return -1;
    };
    QStringList lines;
    qsizetype start = 0;
    qsizetype at = 0;
    // Only the reading position skips a leading "vagy "; start stays 0, so the word remains in the
    // first line.
    if (filter.mid(0, 5).compare(QStringLiteral("vagy "), Qt::CaseInsensitive) == 0)
        at = 5;
    // Each pass moves past an operator or leaves the loop, so the loop ends for any input.
    while (at < filter.size()) {
        const qsizetype length = valueAt(at);
        if (length < 0)
            break;  // not a clause of the values: the check names it
        at += length;
        if (filter.mid(at, 4).compare(QStringLiteral(" és "), Qt::CaseInsensitive) == 0) {
            at += 4;
        } else if (filter.mid(at, 6).compare(QStringLiteral(" vagy "), Qt::CaseInsensitive) == 0) {
            // In "A és NEM B vagy B" the position is 10 here, so the line is the first 10
            // characters. The next line starts at 11, past the space but on the "v", while reading
            // goes on at 16, the value after "vagy ".
            lines << filter.mid(start, at - start);
            start = at + 1;
            at += 6;
        } else {
            break;
        }
    }
    // Takes the last clause, and after an early break also the text that could not be read, so
    // nothing of the filter is dropped from the lines.
    if (start < filter.size())
        lines << filter.mid(start);
    return lines;
}

// ---- Name filter ----

TfrmFilterStr::TfrmFilterStr(QWidget* owner) : QDialog(owner)
{
    cbRelation = new QComboBox(this);
    cbRelation->setObjectName(QStringLiteral("cbRelation"));
    cbRelation->addItems(data::StrRelationCaptions());
    edValue = new QLineEdit(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    cbOperator = new QComboBox(this);
    cbOperator->setObjectName(QStringLiteral("cbOperator"));
    cbOperator->addItems({QStringLiteral("ÉS"), QStringLiteral("VAGY")});
    lbFilter = new QListWidget(this);
    lbFilter->setObjectName(QStringLiteral("lbFilter"));
    btnNew = Button(this, "btnNew", QStringLiteral("Új"), QKeySequence(Qt::Key_F1));
    btnDelete = Button(this, "btnDelete", QStringLiteral("Törlés"));
    btnClear = Button(this, "btnClear", QStringLiteral("Mindent töröl"));
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Név"), this));
    line->addWidget(cbRelation);
    line->addWidget(edValue);
    line->addWidget(cbOperator);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnClear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addWidget(lbFilter);
    layout->addLayout(buttons);
    layout->addLayout(OkRow(this, btnOk, btnCancel, QStringLiteral("&Pardon")));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNew, &QPushButton::clicked, this, &TfrmFilterStr::AddClause);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmFilterStr::DeleteClause);
    connect(btnClear, &QPushButton::clicked, this, &TfrmFilterStr::ClearAll);
    connect(lbFilter, &QListWidget::itemClicked, this, &TfrmFilterStr::LineClicked);
    connect(edValue, &QLineEdit::textChanged, this, &TfrmFilterStr::UpdateButtons);
    connect(lbFilter, &QListWidget::currentRowChanged, this, &TfrmFilterStr::UpdateButtons);
    Prepare(this, "frmFilterStr");
    // Sets the first state by hand: with no lines and no value, only cancel and the fields that
    // start a clause are usable.
    UpdateButtons();
}

// Replaces the lines with those of the filter. The check works on a copy because it leaves its
// message in the string it is given, and that message is what gets raised. The list is cleared
// only after the check has passed, so a rejected text leaves the present lines alone.
void TfrmFilterStr::SetFilter(const QString& filter)
{
    const QStringList lines = common::SplitNameFilter(filter);
    QString checked = filter;
    if (!common::CheckNameFilter(checked))
        Raise(checked);
    lbFilter->clear();
    lbFilter->addItems(lines);
    UpdateButtons();
}

// The lines are joined with nothing between them, so each line has to carry its own operator and
// spaces.
QString TfrmFilterStr::GetFilter() const
{
    QString text;
    for (int i = 0; i < lbFilter->count(); ++i)
        text += lbFilter->item(i)->text();
    return text;
}

// Appends the new clause to the whole text and loads it again through SetFilter, so the addition
// is checked and split the same way as a filter that comes from outside. The operator box is
// disabled while the list is empty, and the first clause then gets no operator.
void TfrmFilterStr::AddClause()
{
    const QString op = cbOperator->isEnabled() ? cbOperator->currentText() : QString();
    SetFilter(GetFilter() + NameClause(cbRelation->currentText(), edValue->text(), op));
}

void TfrmFilterStr::DeleteClause()
{
    const int row = lbFilter->currentRow();
    if (row < 0)
        return;
    // An operator stands at the end of the line before the clause it joins. A first or middle line
    // takes its own operator along when removed, but removing the last line would leave the one
    // above with an operator that joins nothing.
    if (row == lbFilter->count() - 1 && row > 0)
        lbFilter->item(row - 1)->setText(DropTrailingOperator(lbFilter->item(row - 1)->text()));
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lbFilter->takeItem(row);
    lbFilter->setCurrentRow(std::max(0, row - 1));
    UpdateButtons();
}

void TfrmFilterStr::ClearAll()
{
    SetFilter(QString());
}

// Copies the clicked clause back into the fields as a starting point for a new one; the line
// itself is not changed. A line without two quotes leaves the fields alone.
void TfrmFilterStr::LineClicked()
{
    const QString line = lbFilter->currentItem() ? lbFilter->currentItem()->text() : QString();
    const qsizetype quote = line.indexOf(u'"');
    const qsizetype close = quote < 0 ? -1 : line.indexOf(u'"', quote + 1);
    if (close < 0)
        return;
    // Skips "Név" and the space after it. In `Név = "ab" VAGY ` the relation starts at 4 and the
    // quote is at 6, so one character, "=", is taken. Starting from the place of "Név" also copes
    // with text in front of it.
    const qsizetype start = line.indexOf(QStringLiteral("Név"), 0, Qt::CaseInsensitive) + 4;
    const QString relation = line.mid(start, quote - 1 - start);
    const int index = cbRelation->findText(relation, Qt::MatchFixedString);
    if (index >= 0)
        cbRelation->setCurrentIndex(index);
    edValue->setText(line.mid(quote + 1, close - quote - 1));
    // Skips the closing quote and the space behind it, so the rest begins with the operator. One
    // letter is enough to tell VAGY (index 1) from ÉS (index 0); with no operator on the line the
    // box keeps its choice.
    const QString rest = line.mid(close + 2);
    if (!rest.isEmpty())
        cbOperator->setCurrentIndex(rest.startsWith(u'V', Qt::CaseInsensitive) ? 1 : 0);
}

void TfrmFilterStr::UpdateButtons()
{
    // AddClause relies on this state: an enabled box means there is a clause for the new one to be
    // joined to.
    cbOperator->setEnabled(lbFilter->count() > 0);
    btnNew->setEnabled(!edValue->text().isEmpty());
    btnDelete->setEnabled(lbFilter->currentItem() != nullptr);
    btnClear->setEnabled(lbFilter->count() > 0);
    // An empty filter can't be confirmed with Ok, so after clearing the list only cancel is left
    // until a clause is added.
    btnOk->setEnabled(!GetFilter().isEmpty());
}

// ---- Set filter ----

TfrmFilterSet::TfrmFilterSet(QWidget* owner, const QStringList& values, bool singleChoice)
    : QDialog(owner), single_(singleChoice)
{
    lbSelected = new QLabel(this);
    lbSelected->setObjectName(QStringLiteral("lbSelected"));
    clValues = new QListWidget(this);
    clValues->setObjectName(QStringLiteral("clValues"));
    // Values and their negations alternate: A and B give A, NEM A, B, NEM B. SetFilter depends on
    // this order when it takes the even entries as the plain values.
    for (const QString& value : values)
        items_ << value << QStringLiteral("NEM ") + value;
    for (const QString& item : items_) {
        auto* row = new QListWidgetItem(item, clValues);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    lbFilter = new QListWidget(this);
    lbFilter->setObjectName(QStringLiteral("lbFilter"));
    btnAdd = Button(this, "btnAdd", QStringLiteral("Hozzáad"), QKeySequence(Qt::Key_F1));
    btnDelete = Button(this, "btnDelete", QStringLiteral("Töröl"));
    btnClear = Button(this, "btnClear", QStringLiteral("Mindent töröl"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnClear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbSelected);
    layout->addWidget(clValues);
    layout->addLayout(buttons);
    layout->addWidget(lbFilter);
    layout->addLayout(OkRow(this, btnOk, btnCancel, QStringLiteral("&Pardon")));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmFilterSet::AddClause);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmFilterSet::DeleteClause);
    connect(btnClear, &QPushButton::clicked, this, [this] {
        lbFilter->clear();
        UpdateButtons();
    });
    // Connected after the rows are filled, so setting their first check states does not call
    // ItemChecked.
    connect(clValues, &QListWidget::itemChanged, this, &TfrmFilterSet::ItemChecked);
    connect(lbFilter, &QListWidget::currentRowChanged, this, &TfrmFilterSet::UpdateButtons);
    Prepare(this, "frmFilterSet");
    UpdateButtons();
}

// Rebuilds the pending clause from the checked rows in list order. The label's text is the clause
// itself, which AddClause and UpdateButtons read, so it must hold nothing but the clause.
void TfrmFilterSet::ItemChecked(QListWidgetItem* item)
{
    if (single_ && item->checkState() == Qt::Checked) {
        // With a single choice the other rows are unchecked silently; otherwise each of them would
        // call this method again before the label is rebuilt.
        const QSignalBlocker blocker(clValues);
        for (int i = 0; i < clValues->count(); ++i)
            if (clValues->item(i) != item)
                clValues->item(i)->setCheckState(Qt::Unchecked);
    }
    QStringList checked;
    for (int i = 0; i < clValues->count(); ++i)
        if (clValues->item(i)->checkState() == Qt::Checked)
            checked << clValues->item(i)->text();
    lbSelected->setText(checked.join(QStringLiteral(" és ")));
    lbSelected->setToolTip(lbSelected->text());
    UpdateButtons();
}

void TfrmFilterSet::AddClause()
{
    if (lbSelected->text().isEmpty())
        return;
    // Here the operator stands at the start of the later line, unlike in the name filter. The
    // checked rows stay checked, so the next clause can be made by changing a few of them.
    lbFilter->addItem((lbFilter->count() > 0 ? QStringLiteral("vagy ") : QString()) + lbSelected->text());
    UpdateButtons();
}

void TfrmFilterSet::DeleteClause()
{
    const int row = lbFilter->currentRow();
    if (row < 0)
        return;
    // The first line must not start with an operator. When it is removed, the line that takes its
    // place loses the 5 characters of "vagy ": "vagy B" becomes "B". Other lines carry their
    // operator away with them.
    if (row == 0 && lbFilter->count() > 1)
        lbFilter->item(1)->setText(lbFilter->item(1)->text().mid(5));
    delete lbFilter->takeItem(row);
    UpdateButtons();
}

// Splitting and checking both get the plain values, every second entry of items_, since
// SplitSetFilter adds the negated ones itself. As in the name filter, the list is replaced only
// once the check has passed.
void TfrmFilterSet::SetFilter(const QString& filter)
{
    const QStringList lines = SplitSetFilter(filter, items_.isEmpty() ? QStringList() : [this] {
        QStringList plain;
        for (int i = 0; i < items_.size(); i += 2)
            plain << items_.at(i);
        return plain;
    }());
    QString checked = filter;
    QStringList plain;
    for (int i = 0; i < items_.size(); i += 2)
        plain << items_.at(i);
    if (!common::CheckSetFilter(checked, plain, single_))
        Raise(checked);
    lbFilter->clear();
    lbFilter->addItems(lines);
    UpdateButtons();
}

QString TfrmFilterSet::GetFilter() const
{
    QStringList clauses;
    for (int i = 0; i < lbFilter->count(); ++i)
        clauses << lbFilter->item(i)->text();
    return clauses.join(u' ');
}

void TfrmFilterSet::UpdateButtons()
{
    btnAdd->setEnabled(!lbSelected->text().isEmpty());
    btnDelete->setEnabled(lbFilter->currentItem() != nullptr);
    btnClear->setEnabled(lbFilter->count() > 0);
    btnOk->setEnabled(lbFilter->count() > 0);
}

// ---- Number filter ----

TfrmFilterInt::TfrmFilterInt(QWidget* owner, bool hours) : QDialog(owner), hours_(hours)
{
    cbRelation = new QComboBox(this);
    cbRelation->setObjectName(QStringLiteral("cbRelation"));
    cbRelation->addItems(data::IntRelationCaptions());
    edFirst = new QLineEdit(this);
    edFirst->setObjectName(QStringLiteral("edFirst"));
    edSecond = new QLineEdit(this);
    edSecond->setObjectName(QStringLiteral("edSecond"));
    lbHours = new QLabel(QStringLiteral("Óra:"), this);
    lbHours->setObjectName(QStringLiteral("lbHours"));
    lbHours->setVisible(hours);
    auto* line = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("É&rték:"), this);
    caption->setBuddy(cbRelation);
    line->addWidget(caption);
    line->addWidget(cbRelation);
    line->addWidget(edFirst);
    line->addWidget(edSecond);
    line->addWidget(lbHours);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addLayout(OkRow(this, btnOk, btnCancel, QStringLiteral("&Pardon")));
    // A failed check shows its message and leaves the dialog open, with the focus on the wrong
    // field.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        try {
            CheckValues();
            accept();
        } catch (const data::EKovaException& error) {
            PrfStd().Alert(error.Message());
        }
    });
    connect(cbRelation, &QComboBox::currentIndexChanged, this, &TfrmFilterInt::RelationChanged);
    for (QLineEdit* edit : {edFirst, edSecond})
        connect(edit, &QLineEdit::textChanged, this, &TfrmFilterInt::RelationChanged);
    Prepare(this, "frmFilterInt");
    // Called by hand because the initial index raises no signal once connected; it hides the
    // second field and disables Ok.
    RelationChanged();
}

// Relation 6 is the one that takes two values. Both edits call this as well, since Ok needs a text
// in each visible field; whether it is a number is tested only on Ok.
void TfrmFilterInt::RelationChanged()
{
    const bool between = cbRelation->currentIndex() == 6;
    edSecond->setVisible(between);
    btnOk->setEnabled(!edFirst->text().isEmpty() && (!between || !edSecond->text().isEmpty()));
}

void TfrmFilterInt::CheckValues()
{
    for (QLineEdit* edit : {edFirst, edSecond}) {
        // The hidden second field may still hold text from an earlier choice, which must not block
        // Ok. GetFilter leaves it out in the same case.
        if (edit == edSecond && cbRelation->currentIndex() != 6)
            continue;
        if (!data::IsIntegerText(edit->text())) {
            edit->setFocus();
            Raise(QStringLiteral("Érvénytelen szám (%1)").arg(edit->text()));
        }
    }
}

// Joins relation, space and value. For relation 6 with 2 and 5 in an hours dialog the caption is
// followed by " 2;5 óra". SetFilter takes the same form apart, so the two have to change together.
QString TfrmFilterInt::GetFilter() const
{
    QString text = cbRelation->currentText() + u' ' + edFirst->text();
    if (cbRelation->currentIndex() == 6)
        text += u';' + edSecond->text();
    if (hours_)
        text += QStringLiteral(" óra");
    return text;
}

void TfrmFilterInt::SetFilter(const QString& filter)
{
    // Nothing to load: the dialog keeps its first relation and empty fields.
    if (filter.isEmpty())
        return;
    QString text = filter;
    if (hours_)
        common::StripHourSuffix(text);
    QStringList relations;
    for (int i = 0; i < cbRelation->count(); ++i)
        relations << cbRelation->itemText(i);
    const int relation = data::IndexOfPrefix(text, relations);
    if (relation < 0)
        Raise(QStringLiteral("Érvénytelen szűrőfeltétel"));
    cbRelation->setCurrentIndex(relation);
    // Skips the relation's caption and the one space after it.
    const QString rest = text.mid(relations.at(relation).size() + 1);
    const qsizetype semicolon = rest.indexOf(u';');
    // Only relation 6 is cut at the semicolon. Without one, the whole rest goes into the first
    // field.
    if (relation == 6 && semicolon >= 0) {
        edFirst->setText(rest.left(semicolon));
        edSecond->setText(rest.mid(semicolon + 1));
    } else {
        edFirst->setText(rest);
    }
    // The check gets the original filter with its hour ending, not the shortened text, because it
    // is told through hours_ which form to expect.
    QString checked = filter;
    if (!common::CheckIntFilter(checked, relations, hours_))
        Raise(checked);
    RelationChanged();
}

// ---- Date filter ----

TfrmFilterDate::TfrmFilterDate(QWidget* owner) : QDialog(owner)
{
    cbRelation = new QComboBox(this);
    cbRelation->setObjectName(QStringLiteral("cbRelation"));
    cbRelation->addItems(data::DateRelationCaptions());
    // The relations handled here have indices up to 15, so 16 rows show them without scrolling.
    cbRelation->setMaxVisibleItems(16);
    const auto dateEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        // Digits only, with the dots fixed and "_" in the empty places. The mask lets places stay
        // empty, so an incomplete date is left for the check on Ok. Both dates start as today.
        edit->setInputMask(QStringLiteral("0000.00.00;_"));
        edit->setText(data::DateToEditText(QDateTime::currentDateTime()));
        return edit;
    };
    edFirst = dateEdit("edFirst");
    edSecond = dateEdit("edSecond");
    edDays = new QLineEdit(this);
    edDays->setObjectName(QStringLiteral("edDays"));
    auto* line = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("É&rték:"), this);
    caption->setBuddy(cbRelation);
    line->addWidget(caption);
    line->addWidget(cbRelation);
    line->addWidget(edFirst);
    line->addWidget(edSecond);
    line->addWidget(edDays);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(line);
    layout->addLayout(OkRow(this, btnOk, btnCancel, QStringLiteral("&Pardon")));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The built text is checked by the same function SetFilter uses. On failure the copy holds
        // the message, and the dialog stays open.
        QString text = GetFilter();
        common::TDateFilter parts;
        if (!common::CheckDateFilter(text, data::DateRelationCaptions(), parts)) {
            PrfStd().Alert(text);
            return;
        }
        accept();
    });
    connect(cbRelation, &QComboBox::currentIndexChanged, this, &TfrmFilterDate::RelationChanged);
    Prepare(this, "frmFilterDate");
    RelationChanged();
}

// Relations 11, 13 and 14 take one date, 15 takes two, 12 a number of days, and the rest nothing.
// GetFilter's switch uses the same indices; a change in the order of the captions affects both.
void TfrmFilterDate::RelationChanged()
{
    const int relation = cbRelation->currentIndex();
    edFirst->setVisible(relation == 11 || relation == 13 || relation == 14 || relation == 15);
    edSecond->setVisible(relation == 15);
    edDays->setVisible(relation == 12);
}

QString TfrmFilterDate::GetFilter() const
{
    const int relation = cbRelation->currentIndex();
    const QString name = cbRelation->currentText();
    // Only the fields shown for the relation go into the text, so values left in hidden ones have
    // no effect.
    switch (relation) {
    case 12: return name + u' ' + edDays->text();
    case 11:
    case 13:
    case 14: return QStringLiteral("%1 %2").arg(name, edFirst->text());
    case 15: return QStringLiteral("%1 %2;%3").arg(name, edFirst->text(), edSecond->text());
    default: return name;
    }
}

void TfrmFilterDate::SetFilter(const QString& filter)
{
    if (filter.isEmpty())
        return;
    QString checked = filter;
    common::TDateFilter parts;
    if (!common::CheckDateFilter(checked, data::DateRelationCaptions(), parts))
        Raise(checked);
    cbRelation->setCurrentIndex(parts.Relation);
    // The filter's dates are day numbers counted from 1899.12.30.
    const auto text = [](TDateTime date) {
        // A day number of 0 means no date and blanks the field, replacing the constructor's today.
        // Otherwise the fraction, the time of day, is dropped: 45292.5 becomes 45292 days after
        // the base, 1 January 2024.
        return date == 0 ? QString()
                         : data::DateToEditText(QDate(1899, 12, 30).addDays(qint64(date)).startOfDay());
    };
    edFirst->setText(text(parts.First));
    edSecond->setText(text(parts.Second));
    edDays->setText(QString::number(parts.Days));
    RelationChanged();
}

// ---- Form fields ----

namespace {

constexpr int FormRole = Qt::UserRole;
// Holds a field's id, or -1 on the nodes that only group fields. CheckChosen and ItemChanged use
// the -1 to pass over the groups.
constexpr int FieldRole = Qt::UserRole + 1;

}  // namespace

TfrmFormField::TfrmFormField(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmFormField"));
    setWindowTitle(QStringLiteral("Űrlapmező"));
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderLabels({QStringLiteral("Mező"), QStringLiteral("Típus")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tree);
    layout->addLayout(OkRow(this, btnOk, btnCancel, QStringLiteral("&Pardon")));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(Tree, &QTreeWidget::itemChanged, this, &TfrmFormField::ItemChanged);
    btnOk->setEnabled(false);
    resize(420, 460);
    helpers::LoadKovaPlacement(this);
}

// Builds one node per form with its fields, and in front a node with each caption once across the
// forms. Rows must arrive grouped by form, since a new node starts whenever the form id differs
// from the previous row's.
void TfrmFormField::LoadFields()
{
    // Setting texts and check states would otherwise call ItemChanged for items that are still
    // being built.
    const QSignalBlocker blocker(Tree);
    Tree->clear();
    auto* all = new QTreeWidgetItem(Tree, {QStringLiteral("(Minden mező)")});
    all->setData(0, FormRole, -1);
    all->setData(0, FieldRole, -1);
    // With the automatic tristate Qt derives the group's mark from its fields, and checking the
    // group checks them all. Each field then reports its own change to ItemChanged.
    all->setFlags(all->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
    all->setCheckState(0, Qt::Unchecked);
    const auto field = [](QTreeWidgetItem* parent, int formId, int fieldId, const QString& caption, int type) {
        const QStringList& types = data::FormFieldTypeCaptions();
        auto* item = new QTreeWidgetItem(parent, {caption, type >= 0 && type < types.size() ? types.at(type) : QString()});
        item->setData(0, FormRole, formId);
        item->setData(0, FieldRole, fieldId);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    };
    data::KovaQueryPtr rows = data::TKovaReportStats(com_.DM()).OpenFormFieldList();
    rows->Open();
    QTreeWidgetItem* form = nullptr;
    int formId = -1;
    QStringList captions;
    for (; !rows->Eof(); rows->Next()) {
        if (form == nullptr || rows->Int(0) != formId) {
            formId = rows->Int(0);
            form = new QTreeWidgetItem(Tree, {rows->Text(1)});
            form->setData(0, FormRole, formId);
            form->setData(0, FieldRole, -1);
            form->setFlags(form->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            form->setCheckState(0, Qt::Unchecked);
        }
        // A row without a field id stands for a form that has no fields: its node remains, but
        // empty.
        if (rows->IsNull(2))
            continue;
        const QString caption = rows->Text(3);
        field(form, formId, rows->Int(2), caption, rows->Int(4));
        // Captions are compared without case, as in ItemChanged. The common node's entry takes the
        // id and type of the first field found with the caption.
        if (!captions.contains(caption, Qt::CaseInsensitive)) {
            captions << caption;
            field(all, -1, rows->Int(2), caption, rows->Int(4));
        }
    }
    rows->Close();
    all->setExpanded(true);
}

// Checks the fields whose caption is in the earlier choice. Signals must be live here: ItemChanged
// fills the result and enables Ok. A chosen caption that matches no field in the tree therefore
// drops out of the result.
void TfrmFormField::CheckChosen(const TStringObjects& chosen)
{
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (item->data(0, FieldRole).toInt() == -1)
            continue;
        for (const TStringObject& entry : chosen)
            if (entry.Text == item->text(0) && item->checkState(0) != Qt::Checked)
                item->setCheckState(0, Qt::Checked);
    }
    // Opens the groups that hold a checked field. Sorting waits until both walks are over, as it
    // moves the items the iterators step through.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if ((*it)->checkState(0) != Qt::Unchecked && (*it)->parent() != nullptr)
            (*it)->parent()->setExpanded(true);
    Tree->sortItems(0, Qt::AscendingOrder);
    if (Tree->topLevelItemCount() > 0)
        Tree->setCurrentItem(Tree->topLevelItem(0));
}

// Keeps the result and the tree in step by caption: a field checked in one place is checked
// wherever the same caption occurs, ignoring case, and the result holds it once, with the id of
// the item that changed first.
void TfrmFormField::ItemChanged(QTreeWidgetItem* item, int column)
{
    if (changing_ || column != 0 || item->data(0, FieldRole).toInt() == -1)
        return;
    // The setCheckState calls below raise this signal again. Without the flag each twin would
    // enter here and replace the result's entry with its own id.
    changing_ = true;
    const bool checked = item->checkState(0) == Qt::Checked;
    const QString caption = item->text(0);
    const auto same = [&](const TStringObject& entry) { return entry.Text.compare(caption, Qt::CaseInsensitive) == 0; };
    // The old entry is removed in both cases: unchecking needs just that, and checking appends a
    // fresh one without leaving a duplicate.
    result_.erase(std::remove_if(result_.begin(), result_.end(), same), result_.end());
    if (checked)
        result_.append({caption, item->data(0, FieldRole).toInt()});
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        if (*it != item && (*it)->data(0, FieldRole).toInt() != -1
            && (*it)->text(0).compare(caption, Qt::CaseInsensitive) == 0)
            (*it)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    changing_ = false;
    btnOk->setEnabled(!result_.isEmpty());
}

// ---- Routines ----

bool EditNameFilter(QString& filter)
{
    TfrmFilterStr dialog(nullptr);
    dialog.SetFilter(filter);
    if (!Run(dialog))
        return false;
    filter = dialog.GetFilter();
    return true;
}

bool EditSetFilter(const QStringList& values, QString& filter, bool singleChoice)
{
    TfrmFilterSet dialog(nullptr, values, singleChoice);
    dialog.SetFilter(filter);
    if (!Run(dialog))
        return false;
    filter = dialog.GetFilter();
    return true;
}

// The filter holds display names rather than ids, so it is split and checked against the names in
// the cache at the moment of the call.
bool EditUserFilter(common::TKovaCom& com, QString& filter, bool singleChoice)
{
    QStringList names;
    for (const data::TKovaUser& user : com.Caches().Users.Users())
        names << user.DisplayName;
    return EditSetFilter(names, filter, singleChoice);
}

bool EditAreaTypeFilter(common::TKovaCom& com, QString& filter)
{
    QStringList captions;
    for (const data::TAreaType& type : com.Caches().Types.AreaTypes())
        captions << type.Caption;
    return EditSetFilter(captions, filter, false);
}

bool EditIntFilter(QString& filter, bool hours)
{
    TfrmFilterInt dialog(nullptr, hours);
    dialog.SetFilter(filter);
    if (!Run(dialog))
        return false;
    filter = dialog.GetFilter();
    return true;
}

bool EditDateFilter(QString& filter)
{
    TfrmFilterDate dialog(nullptr);
    dialog.SetFilter(filter);
    if (!Run(dialog))
        return false;
    filter = dialog.GetFilter();
    return true;
}

// Returns true and replaces the choice only on Ok; a cancel leaves the caller's list as it was.
bool SelectFormFields(common::TKovaCom& com, TStringObjects& chosen)
{
    TfrmFormField dialog(com, com.FormOwner());
    {
        // The inner block ends the working notice once the fields are loaded and marked, before
        // the dialog is shown.
        helpers::TKovaWorking working{QString()};
        dialog.LoadFields();
        dialog.CheckChosen(chosen);
    }
    const bool ok = ShowModalScripted(&dialog) == QDialog::Accepted;
    helpers::SaveKovaPlacementOnDestroy(&dialog);
    if (ok)
        chosen = dialog.Result();
    return ok;
}

}  // namespace kova::lists
