/*
 * Lets the user pick a root folder from a list or type one, and returns it with a trailing slash.
 * The path field is the single source of the answer: choosing an offered row copies its text
 * there, and Folder reads nothing else. Row 0 of the list stands for the custom path, the later
 * rows for offered folders. Row and text changes both lead to UpdateActions, which decides whether
 * OK and delete are possible. ShowRootDirPrompt wraps the modal run.
 */
#include "app/startup/TfrmRootDirSelect.h"

#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/settings/RootDirList.h"
#include "base/settings/StartupFolders.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* ButtonOf(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    // The button takes its text, enabled state and click from the action, so UpdateActions needs
    // to set the action only.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TfrmRootDirSelect::TfrmRootDirSelect(TRootDirList& list, const QString& root, QWidget* parent)
    : QDialog(parent), list_(list)
{
    setObjectName(QStringLiteral("frmRootDirSelect"));
    setWindowTitle(TRootDirList::Caption());
    auto* group = new QGroupBox(Tr("rsValaszthatoUtvonalak= &Választható elérési útvonalak: "), this);
    lbRegistry = new QListWidget(group);
    (new QVBoxLayout(group))->addWidget(lbRegistry);
    sioEgyeni = new QLineEdit(WithTrailingSlash(root), this);
    auto* folderButton = new QToolButton(this);
    folderButton->setText(QStringLiteral("..."));
    auto* label = new QLabel(Tr("rsEgyeniUtvonalLabel=&Egyéni útvonal:"), this);
    label->setBuddy(sioEgyeni);
    cbValaszthato = new QCheckBox(Tr("rsValaszthato=Választható"), this);
    cbValaszthato->setToolTip(Tr("rsValaszthatoHint=Hozzáadódik a választható elérési útvonalak listájához."));

    aFRendben = new QAction(Tr("rsRendben=&Rendben"), this);
    aFRendben->setShortcut(Qt::Key_F10);
    aFPardon = new QAction(Tr("rsPardon=&Pardon"), this);
    aFPardon->setShortcut(Qt::Key_Escape);
    aFTorol = new QAction(Tr("rsTorol=&Töröl"), this);
    aFTorol->setShortcut(Qt::Key_F3);
    // An action's shortcut works only when the action belongs to a widget, so all three are added
    // to the dialog itself.
    for (QAction* action : {aFRendben, aFPardon, aFTorol})
        addAction(action);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* custom = new QHBoxLayout;
    custom->addWidget(label);
    custom->addWidget(sioEgyeni, 1);
    custom->addWidget(folderButton);
    layout->addLayout(custom);
    layout->addWidget(cbValaszthato);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAction* action : {aFRendben, aFTorol, aFPardon})
        buttons->addWidget(ButtonOf(action, this));
    layout->addLayout(buttons);

    connect(lbRegistry, &QListWidget::currentRowChanged, this, &TfrmRootDirSelect::lbRegistryClick);
    connect(lbRegistry, &QListWidget::itemDoubleClicked, this, &TfrmRootDirSelect::aFRendbenExecute);
    connect(sioEgyeni, &QLineEdit::textChanged, this, &TfrmRootDirSelect::UpdateActions);
    connect(folderButton, &QToolButton::clicked, this, &TfrmRootDirSelect::sioEgyeniButtonClick);
    connect(aFRendben, &QAction::triggered, this, &TfrmRootDirSelect::aFRendbenExecute);
    connect(aFPardon, &QAction::triggered, this, &QDialog::reject);
    connect(aFTorol, &QAction::triggered, this, &TfrmRootDirSelect::aFTorolExecute);
    // Comes last: it selects a row, and the connections above must exist for that to reach
    // lbRegistryClick.
    FillList();
}

QString TfrmRootDirSelect::Folder() const
{
    return WithTrailingSlash(sioEgyeni->text().trimmed());
}

void TfrmRootDirSelect::FillList()
{
    lbRegistry->clear();
    lbRegistry->addItems(list_.Entries());
    lbRegistry->setCurrentRow(0);
    // Called directly as well, since an empty list has no row to select and so sends no signal.
    UpdateActions();
}

void TfrmRootDirSelect::lbRegistryClick()
{
    const int row = lbRegistry->currentRow();
    // Row 0 and no selection (-1) both mean a custom path. With row 2 the field shows that entry
    // and is locked, as is the check box.
    const bool custom = row <= 0;
    sioEgyeni->setEnabled(custom);
    cbValaszthato->setEnabled(custom);
    if (!custom)
        sioEgyeni->setText(lbRegistry->item(row)->text());
    // Setting an unchanged text sends no signal, yet the delete action still depends on the new
    // row.
    UpdateActions();
}

void TfrmRootDirSelect::UpdateActions()
{
    aFTorol->setEnabled(lbRegistry->currentRow() > 0);
    // OK needs an existing folder; a blank field is none, so it disables OK too.
    aFRendben->setEnabled(QFileInfo(sioEgyeni->text().trimmed()).isDir());
}

void TfrmRootDirSelect::aFRendbenExecute()
{
    // A double click on the list calls this directly and would otherwise get past the disabled
    // action.
    if (!aFRendben->isEnabled())
        return;
    // A tick left from an earlier custom path does not count while an offered row is selected,
    // because the box is then disabled.
    list_.Confirm(Folder(), cbValaszthato->isEnabled() && cbValaszthato->isChecked());
    accept();
}

void TfrmRootDirSelect::aFTorolExecute()
{
    // The row serves as the index into the list, which holds because FillList adds the entries in
    // their own order. The removal takes place at once, not at OK.
    list_.Remove(lbRegistry->currentRow());
    FillList();
}

void TfrmRootDirSelect::sioEgyeniButtonClick()
{
    QString folder = sioEgyeni->text();
    if (PrfStd().SelectFolder(windowTitle(), QString(), folder) && !folder.isEmpty())
        sioEgyeni->setText(WithTrailingSlash(folder));
}

bool ShowRootDirPrompt(TRootDirList& list, QString& folder)
{
    TfrmRootDirSelect prompt(list, folder);
    if (ShowModalScripted(&prompt) != QDialog::Accepted)
        return false;
    // The caller's folder is changed only on OK; after a cancel it keeps the value that was passed
    // in.
    folder = prompt.Folder();
    return true;
}
