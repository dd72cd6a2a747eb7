/*
 * Implements the editor's small modal windows and the lookup between a field type's list index and
 * its one-letter code. Each dialog builds its widgets in its constructor and ends with the button
 * row of OkCancel, so the caller reads the result through Choice, Order or Value after the dialog
 * is accepted. Choice yields a row number that TableOfChoice turns into a table name. The order
 * dialog tags each entry with its starting position, and the tags travel with the entries as they
 * are moved.
 */
#include "tools/urlapszerk/UserFormDialogs.h"

#include "base/controls/TXButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace urlapszerk {

namespace {

struct TFieldType {
    const char* Caption;
    char Letter;
};

// A type's index is its position here, so reordering the rows changes what every index means. The
// array size is fixed by FieldTypeCount: with fewer rows than that, the rest would be filled with
// null captions and zero letters.
constexpr TFieldType FieldTypes[FieldTypeCount] = {
    {"Numerikus", 'd'},        {"AlfaNumerikus", 's'},     {"Referencia (num)", 'r'},
    {"Felsorolás", 'f'},       {"Dátum", 'y'},             {"Cikk lista", 'c'},
    {"Ügyfél lsta", 'u'},      {"Fôkönyvszám lista", 'z'}, {"Kontír lista", 'k'},
    {"Munkaszám lista", 'm'},  {"Bizonylat lista", 'b'},   {"Mappa útvonal", 'p'},
    {"Szerk.felsorolás", 'e'},
};

// "&Rendben" and "&Pardon" closing the dialog.
QHBoxLayout* OkCancel(QDialog* dialog)
{
    // The row has no parent yet; the caller's addLayout takes it over.
    auto* row = new QHBoxLayout;
    auto* ok = new TBtnRendben(dialog);
    ok->setObjectName(QStringLiteral("btnRendben"));
    auto* cancel = new TBtnPardon(dialog);
    cancel->setObjectName(QStringLiteral("btnPardon"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace

char FieldTypeLetter(int index)
{
    return index >= 0 && index < FieldTypeCount ? FieldTypes[index].Letter : ' ';
}

// Letters are compared exactly, case included: 'y' gives 4, while 'Y' finds nothing and falls back
// to 0. The trip from index to letter and back is therefore lossy outside the list: 20 gives a
// blank, and the blank gives 0.
int FieldTypeIndex(char letter)
{
    for (int index = 0; index < FieldTypeCount; ++index)
        if (FieldTypes[index].Letter == letter)
            return index;
    return 0;
}

QString FieldTypeCaption(int index)
{
    return index >= 0 && index < FieldTypeCount ? QString::fromUtf8(FieldTypes[index].Caption) : QString();
}

TUserFormOpen::TUserFormOpen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UserFormOpen"));
    setWindowTitle(QStringLiteral("Űrlap betöltés"));
    auto* layout = new QVBoxLayout(this);
    lbForms = new QListWidget(this);
    lbForms->setObjectName(QStringLiteral("lbForms"));
    // The order of the entries is a contract with TableOfChoice: rows 0 to 2 index its table
    // names, and row 3 lies past them and gives the empty name.
    lbForms->addItems({QStringLiteral("Cikk törzs adatlap"), QStringLiteral("Ügyfél törzs adatlap"),
                       QStringLiteral("Bizonylat adatlap"), QStringLiteral("Szöveges állomány")});
    lbForms->setCurrentRow(0);
    // Activating an entry, by double click or Enter on most platforms, accepts the dialog just as
    // the OK button does.
    connect(lbForms, &QListWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(lbForms);
    layout->addLayout(OkCancel(this));
}

int TUserFormOpen::Choice() const
{
    return lbForms->currentRow();
}

QString TableOfChoice(int choice)
{
    static const char* const tables[] = {"CTORZS", "UGYFEL", "BIZFEJ"};
    return choice >= 0 && choice < 3 ? QString::fromLatin1(tables[choice]) : QString();
}

TUserFormSor::TUserFormSor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UserFormSor"));
    setWindowTitle(QStringLiteral("Mező sorrend"));
    auto* layout = new QVBoxLayout(this);
    lbFields = new QListWidget(this);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    layout->addWidget(lbFields);
    auto* moves = new QHBoxLayout;
    auto* up = new TXButton(this);
    up->setObjectName(QStringLiteral("btnElore"));
    up->setText(QStringLiteral("&Előre"));
    auto* down = new TXButton(this);
    down->setObjectName(QStringLiteral("btnHatra"));
    down->setText(QStringLiteral("&Hátra"));
    connect(up, &QPushButton::clicked, this, &TUserFormSor::MoveUp);
    connect(down, &QPushButton::clicked, this, &TUserFormSor::MoveDown);
    moves->addWidget(up);
    moves->addWidget(down);
    layout->addLayout(moves);
    layout->addLayout(OkCancel(this));
}

void TUserFormSor::SetItems(const QStringList& captions)
{
    lbFields->clear();
    for (int i = 0; i < captions.size(); ++i) {
        // Constructing the item with the list as its parent already appends it, so no addItem
        // follows. The starting position goes into UserRole because captions may repeat and can't
        // identify a field.
        auto* item = new QListWidgetItem(captions[i], lbFields);
        item->setData(Qt::UserRole, i);
    }
    // With no captions there is no current row, and Move then does nothing.
    lbFields->setCurrentRow(captions.isEmpty() ? -1 : 0);
}

// Reads the tags from top to bottom. With captions A, B, C and C moved up once, the result is 0,
// 2, 1: the new second place holds what was entry 2.
QList<int> TUserFormSor::Order() const
{
    QList<int> order;
    for (int row = 0; row < lbFields->count(); ++row)
        order << lbFields->item(row)->data(Qt::UserRole).toInt();
    return order;
}

void TUserFormSor::MoveUp() { Move(-1); }
void TUserFormSor::MoveDown() { Move(1); }

// Shifts the current entry by one place and ignores a step past either end.
void TUserFormSor::Move(int by)
{
    const int row = lbFields->currentRow();
    const int target = row + by;
    if (row < 0 || target < 0 || target >= lbFields->count())
        return;
    // takeItem hands the item to this method and insertItem gives it back to the list, its
    // UserRole tag intact. Taking it out also moves the current row, so the selection is set again
    // to let repeated clicks carry the same entry on.
    QListWidgetItem* item = lbFields->takeItem(row);
    lbFields->insertItem(target, item);
    lbFields->setCurrentRow(target);
}

// Creates exactly one of the two editors and leaves the other pointer null; Value and SetValue
// choose by testing edValue. maxLength applies to the line edit alone.
TOneValueDialog::TOneValueDialog(const QString& title, const QString& label, int maxLength,
                                 const QStringList& choices, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OneValueDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    if (choices.isEmpty()) {
        edValue = new QLineEdit(this);
        edValue->setObjectName(QStringLiteral("edValue"));
        edValue->setMaxLength(maxLength);
        form->addRow(label, edValue);
    } else {
        cbValue = new QComboBox(this);
        cbValue->setObjectName(QStringLiteral("cbValue"));
        cbValue->addItems(choices);
        form->addRow(label, cbValue);
    }
    layout->addLayout(form);
    layout->addLayout(OkCancel(this));
}

QString TOneValueDialog::Value() const
{
    return edValue ? edValue->text() : cbValue->currentText();
}

// Text longer than the entry allows is cut to its limit. In the drop-down, findText gives -1 for
// an unknown value, which becomes 0, so the first choice is selected.
void TOneValueDialog::SetValue(const QString& value)
{
    if (edValue)
        edValue->setText(value.left(edValue->maxLength()));
    else
        cbValue->setCurrentIndex(std::max(0, cbValue->findText(value)));
}

}  // namespace urlapszerk
