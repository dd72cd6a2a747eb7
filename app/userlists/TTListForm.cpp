/*
 * Shows the user lists visible to the current user and offers to create, copy, delete and open
 * them. Rows of the list box and entries of headers_ run in parallel, so a row number is enough to
 * find a list's id. After each change Reload fetches both afresh, and errors from the store end in
 * an alert.
 */
#include "app/userlists/TTListForm.h"

#include "app/userlists/TLisEditor.h"
#include "app/userlists/TUjLista.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace userlists;

TTListForm::TTListForm(QWidget* owner) : QDialog(owner, Qt::Window)
{
    setObjectName(QStringLiteral("TListForm"));
    setWindowTitle(QStringLiteral("Törzslisták kezelése"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Lista neve"), this));
    ListaNeve = new QListWidget(this);
    ListaNeve->setObjectName(QStringLiteral("ListaNeve"));
    layout->addWidget(ListaNeve);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnTorles = new TBtnTorol(this);
    BtnTorles->setText(QStringLiteral("&Törlés"));
    BtnMasolas = new TXButton(this);
    BtnMasolas->setText(QStringLiteral("&Másolás"));
    BtnPardon = new TBtnPardon(this);
    BtnRendben = new TBtnRendben(this);
    for (auto [button, name] : {std::pair{BtnUj, "BtnUj"}, std::pair{BtnTorles, "BtnTorles"}, std::pair{BtnMasolas, "BtnMasolas"},
                                std::pair{BtnPardon, "BtnPardon"}, std::pair{BtnRendben, "BtnRendben"}}) {
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Only creating, deleting and copying depend on this right; opening a list doesn't.
    const bool mayChange = MayChangeLists(PrgIni().UserNumber);
    for (TXButton* button : {BtnUj, BtnTorles, BtnMasolas})
        button->setEnabled(mayChange);
    connect(BtnUj, &QPushButton::clicked, this, &TTListForm::UjClick);
    connect(BtnMasolas, &QPushButton::clicked, this, &TTListForm::MasolasClick);
    connect(BtnTorles, &QPushButton::clicked, this, &TTListForm::TorlesClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { RendbenClick(); });
    connect(ListaNeve, &QListWidget::itemDoubleClicked, this, [this] { RendbenClick(); });
    Reload();
    resize(420, 360);
}

// Rebuilds the headers and the rows together and selects the list with the given id. If no header
// has that id, the first row is selected.
void TTListForm::Reload(int selectedId)
{
    headers_ = VisibleHeaders(PrgIni().UserNumber);
    ListaNeve->clear();
    int selected = 0;
    for (int i = 0; i < headers_.size(); ++i) {
        ListaNeve->addItem(headers_[i].Name);
        if (headers_[i].Id == selectedId)
            selected = i;
    }
    if (!headers_.isEmpty())
        ListaNeve->setCurrentRow(selected);
}

// Gives 0 when no row is selected, which the callers take as nothing to do.
int TTListForm::SelectedId() const
{
    const int row = ListaNeve->currentRow();
    return row >= 0 && row < headers_.size() ? headers_[row].Id : 0;
}

void TTListForm::UjClick()
{
    TUjLista dialog(this);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.AllomanyNeve->currentText().isEmpty())
        return;
    try {
        // InsertList returns the new list's id, so the new row ends up selected. If it throws,
        // Reload isn't reached and the display stays as it was.
        Reload(InsertList(dialog.ListaNeve->text(), dialog.AllomanyNeve->currentText(), dialog.Tura->isChecked()));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TTListForm::MasolasClick()
{
    const int id = SelectedId();
    if (id == 0)
        return;
    // currentItem() can't be null here, because a nonzero id means that a row is selected.
    TListaMasolas dialog(this, ListaNeve->currentItem()->text());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    try {
        Reload(CopyList(id, dialog.ListaNeve->text()));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TTListForm::TorlesClick()
{
    const int id = SelectedId();
    // The question is asked only if a list is selected.
    if (id == 0 || !PrfStd().ConfirmText(QStringLiteral("Törölhető?")))
        return;
    try {
        DeleteList(id);
        Reload();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Opens an editor for the selected list and returns it, or null if no row is selected or an error
// was reported. The editor deletes itself on closing, so the pointer mustn't be kept beyond that.
TLisEditor* TTListForm::RendbenClick()
{
    const int row = ListaNeve->currentRow();
    if (row < 0 || row >= headers_.size()) {
        MessageBeep();
        return nullptr;
    }
    try {
        // The columns are read before the editor is constructed, so a failed read opens no window.
        // The editor keeps its own copy of the header and doesn't depend on a later Reload.
        auto* editor = new TLisEditor(this, headers_[row], ReadColumns(headers_[row].Id));
        editor->show();
        // For a run-only user this runs the list at once and comes back only when the run is over;
        // for others it does nothing.
        editor->StartForRunOnlyUser();
        return editor;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return nullptr;
    }
}
