/*
 * Edits a user's list of subjects, with the list widget itself as the only working copy. Add and
 * modify read the texts out, change them and put them back through SetSubjects, which sorts and
 * refills the list; delete removes the row in place. Nothing reaches the file until
 * ExecuteSubjectsDialog calls Save after an accepted run, so a cancel drops all the changes.
 */
#include "tools/kova/dialogs/TfrmSubject.h"

#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaTemplates.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::dialogs {

namespace {

// Makes a button and a shortcut action that clicks it. The action's name is built from the
// button's by skipping its first three characters, so "btnNew" gives "aNew"; the name passed in
// must therefore begin with a three-letter prefix.
QPushButton* Button(const QString& caption, const char* name, const QKeySequence& key, QWidget* owner)
{
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QLatin1String(name));
    auto* action = new QAction(owner);
    action->setObjectName(QStringLiteral("a%1").arg(QLatin1String(name + 3)));
    action->setShortcut(key);
    // The action is in no menu, so the shortcut works only because the owner window holds the
    // action.
    owner->addAction(action);
    QObject::connect(action, &QAction::triggered, button, [button] {
        if (button->isEnabled())
            button->click();
    });
    return button;
}

}  // namespace

TfrmSubject::TfrmSubject(int userId, QWidget* owner) : QDialog(owner), userId_(userId)
{
    setObjectName(QStringLiteral("frmSubject"));
    setWindowTitle(QStringLiteral("Egyéni tárgyak"));
    lbSubjects_ = new QListWidget(this);
    lbSubjects_->setObjectName(QStringLiteral("lbSubjects"));
    auto* label = new QLabel(QStringLiteral("Tárgy&ak:"), this);
    label->setBuddy(lbSubjects_);
    auto* btnNew = Button(QStringLiteral("&Új"), "btnNew", Qt::Key_F1, this);
    btnModify_ = Button(QStringLiteral("Mó&dosítás"), "btnModify", Qt::Key_F2, this);
    btnDelete_ = Button(QStringLiteral("&Törlés"), "btnDelete", Qt::Key_Delete, this);
    auto* btnOk = Button(QStringLiteral("&Ok"), "btnOk", Qt::Key_F10, this);
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* side = new QVBoxLayout;
    side->addWidget(btnNew);
    side->addWidget(btnModify_);
    side->addWidget(btnDelete_);
    side->addStretch();
    side->addWidget(btnOk);
    side->addWidget(btnCancel);
    auto* list = new QVBoxLayout;
    list->addWidget(label);
    list->addWidget(lbSubjects_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(side);

    connect(btnNew, &QPushButton::clicked, this, &TfrmSubject::AddSubject);
    connect(btnModify_, &QPushButton::clicked, this, &TfrmSubject::ModifySubject);
    connect(lbSubjects_, &QListWidget::itemDoubleClicked, this, &TfrmSubject::ModifySubject);
    connect(btnDelete_, &QPushButton::clicked, this, &TfrmSubject::DeleteSubject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbSubjects_, &QListWidget::itemSelectionChanged, this, &TfrmSubject::UpdateButtons);

    SetSubjects(common::ReadSubjects(common::TKovaCom::GetSubjectFileName(), userId));
    helpers::LoadKovaPlacement(this);
}

TfrmSubject::~TfrmSubject()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

QStringList TfrmSubject::Subjects() const
{
    QStringList subjects;
    for (int row = 0; row < lbSubjects_->count(); ++row)
        subjects.append(lbSubjects_->item(row)->text());
    return subjects;
}

void TfrmSubject::Save() const
{
    common::WriteSubjects(common::TKovaCom::GetSubjectFileName(), userId_, Subjects());
}

void TfrmSubject::SetSubjects(QStringList subjects)
{
    // The list is taken by value so that it can be sorted here without touching the caller's.
    data::SortByName(subjects, [](const QString& subject) { return subject; });
    lbSubjects_->clear();
    lbSubjects_->addItems(subjects);
    // Refilling drops the selection, so Modify and Delete are brought in line with the new rows.
    UpdateButtons();
}

// The subject is both the starting text and the result; on cancel it keeps its old value.
bool TfrmSubject::AskSubject(QString& subject)
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SubjectInput"));
    dialog.setWindowTitle(QStringLiteral("Tárgy"));
    dialog.setLabelText(QStringLiteral("Új érték"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(subject);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    subject = dialog.textValue();
    return true;
}

bool TfrmSubject::IsNewSubject(const QString& text) const
{
    // The comparison is exact, with letter case and spaces counted: beside "Meeting" the text
    // "meeting" is still new.
    return !text.isEmpty() && !Subjects().contains(text);
}

void TfrmSubject::AddSubject()
{
    QString subject;
    if (!AskSubject(subject) || !IsNewSubject(subject))
        return;
    SetSubjects(Subjects() << subject);
}

void TfrmSubject::ModifySubject()
{
    QListWidgetItem* item = lbSubjects_->currentItem();
    // A current row can be left without being selected, and the buttons follow the selection, so
    // both are tested.
    if (item == nullptr || !item->isSelected())
        return;
    const QString old = item->text();
    QString subject = old;
    // Leaving the text as it was ends here too: the old subject is still in the list, so it is not
    // new and nothing changes.
    if (!AskSubject(subject) || !IsNewSubject(subject))
        return;
    QStringList subjects = Subjects();
    // The row is found by its old text and the list then sorted again. With rows "A" and "C",
    // changing "A" to "D" gives "D", "C" and after sorting "C", "D".
    subjects.replace(subjects.indexOf(old), subject);
    SetSubjects(subjects);
}

void TfrmSubject::DeleteSubject()
{
    QListWidgetItem* item = lbSubjects_->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    // Deleting the item also takes it out of the list widget. The other rows keep their order, so
    // no new sorting is needed.
    delete item;
    UpdateButtons();
}

void TfrmSubject::UpdateButtons()
{
    const bool selected = !lbSubjects_->selectedItems().isEmpty();
    btnModify_->setEnabled(selected);
    btnDelete_->setEnabled(selected);
}

void ExecuteSubjectsDialog(int userId, QWidget* owner)
{
    TfrmSubject dialog(userId, owner);
    if (ShowModalScripted(&dialog) == QDialog::Accepted)
        dialog.Save();
}

}  // namespace kova::dialogs
