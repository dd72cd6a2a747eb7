/*
 * Runs a small state machine over the saved sets: the buttons move it between browsing and editing
 * a name, and Confirm carries the edit out through TlmCom. The name edit follows the highlighted
 * row by a signal, so refilling the list also rewrites the edit. Leaving an edit returns to
 * browsing, except in a dialog opened for a new set, which then closes.
 */
#include "app/letters/TfrmBookmarkEditor.h"

#include "app/letters/rules/TlmCom.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TfrmBookmarkEditor::TfrmBookmarkEditor(TlmCom& letters, TState start, QWidget* parent)
    : QDialog(parent), letters_(letters), openedForNew_(start == TState::New)
{
    setObjectName(QStringLiteral("frmBookmarkEditor"));
    setWindowTitle(QStringLiteral("Könyvjelzők karbantartása"));
    lbKonyvjelzok = new QListWidget(this);
    edMegnevezes = new QLineEdit(this);
    BtnUj = new TXButton(this);
    BtnUj->setText(QStringLiteral("&Uj"));
    BtnModosit = new TXButton(this);
    BtnModosit->setText(QStringLiteral("&Módosít"));
    BtnTorles = new TXButton(this);
    BtnTorles->setText(QStringLiteral("&Törlés"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    NameObjects({{lbKonyvjelzok, "lbKonyvjelzok"}, {edMegnevezes, "edMegnevezes"}, {BtnUj, "BtnUj"},
                 {BtnModosit, "BtnModosit"}, {BtnTorles, "BtnTorles"}, {BtnRendben, "BtnRendben"},
                 {BtnPardon, "BtnPardon"}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Megnevezés"), this));
    layout->addWidget(lbKonyvjelzok, 1);
    layout->addWidget(new QLabel(QStringLiteral("Megnevezés:"), this));
    layout->addWidget(edMegnevezes);
    layout->addLayout(CentredButtonRow({BtnUj, BtnModosit, BtnTorles}));
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    connect(lbKonyvjelzok, &QListWidget::currentTextChanged, edMegnevezes, &QLineEdit::setText);
    connect(BtnUj, &QPushButton::clicked, this, [this] {
        edMegnevezes->clear();
        SetState(TState::New);
    });
    connect(BtnModosit, &QPushButton::clicked, this, [this] { SetState(TState::Rename); });
    connect(BtnTorles, &QPushButton::clicked, this, &TfrmBookmarkEditor::Delete);
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmBookmarkEditor::Confirm);
    connect(BtnPardon, &QPushButton::clicked, this, &TfrmBookmarkEditor::Cancel);
    // The signal is connected already, so filling the list puts the highlighted set's name into
    // the edit; for a new set it has to be cleared again afterwards.
    ListSets({});
    SetState(start);
    if (start == TState::New)
        edMegnevezes->clear();
    CentreForm(this);
}

// An exact match of current is highlighted, else the first row, and row -1 when there are no sets.
// With the sets b and A the list shows A, b; current b gives row 1, an unknown name row 0.
void TfrmBookmarkEditor::ListSets(const QString& current)
{
    lbKonyvjelzok->clear();
    QStringList names = letters_.ListSets();
    names.sort(Qt::CaseInsensitive);
    lbKonyvjelzok->addItems(names);
    const QList<QListWidgetItem*> found = lbKonyvjelzok->findItems(current, Qt::MatchExactly);
    lbKonyvjelzok->setCurrentRow(found.isEmpty() ? (names.isEmpty() ? -1 : 0) : lbKonyvjelzok->row(found.first()));
}

void TfrmBookmarkEditor::SetState(TState state)
{
    state_ = state;
    const bool browsing = state == TState::Browse;
    edMegnevezes->setEnabled(!browsing);
    BtnUj->setEnabled(browsing);
    BtnModosit->setEnabled(browsing);
    BtnTorles->setEnabled(browsing);
    if (!browsing)
        edMegnevezes->setFocus();
}

void TfrmBookmarkEditor::Delete()
{
    QListWidgetItem* item = lbKonyvjelzok->currentItem();
    if (item == nullptr)
        return;
    letters_.DeleteSet(item->text());
    // Deleting the item takes its row out of the list, and the edit follows to the new current
    // row.
    delete item;
}

void TfrmBookmarkEditor::Confirm()
{
    if (state_ == TState::Browse) {
        accept();
        return;
    }
    const QString name = edMegnevezes->text().trimmed();
    // The list stays enabled while editing, so the set renamed is the one highlighted now.
    QListWidgetItem* item = lbKonyvjelzok->currentItem();
    if (state_ == TState::Rename && item == nullptr) {
        PrfStd().Alert(QStringLiteral("Nincs kijelölve könyvjelző"));
        return;
    }
    if (name.isEmpty()) {
        PrfStd().Alert(QStringLiteral("Nincs kitöltve a név mező"));
        return;
    }
    try {
        if (state_ == TState::Rename)
            letters_.RenameSet(item->text(), name);
        else
            letters_.SaveSet(name);
    } catch (const Exception& error) {
        // After an error the state and the typed name stay, so the user can try again.
        PrfStd().Alert(error.Message());
        return;
    }
    // Refilling deletes the old items, so item must not be used from here on. The name is taken
    // back from the file's name, which may differ from the typed one.
    ListSets(QFileInfo(letters_.SetFile(name)).completeBaseName());
    SetState(TState::Browse);
    if (openedForNew_)
        accept();
}

void TfrmBookmarkEditor::Cancel()
{
    if (state_ == TState::Browse || openedForNew_)
        reject();
    else
        SetState(TState::Browse);
}
