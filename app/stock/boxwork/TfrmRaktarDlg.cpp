/*
 * Asks for a warehouse code and hands a valid one, padded to six characters, to the virtual
 * Accept, the one point where the two dialogs differ. The same test runs at each change of the
 * field, to switch the button, and again on OK. It relies on PutAwaySourceName, which gives the
 * name or raises. Refusals while typing are silent; those raised by Accept are alerted.
 */
#include "app/stock/boxwork/TfrmRaktarDlg.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/boxwork/TfrmHelyretarolas.h"
#include "app/stock/boxwork/rules/PutAway.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TfrmList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ListHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stock {

TfrmRaktarDlg::TfrmRaktarDlg(QWidget* owner) : QDialog(owner), data_(std::make_unique<TLokDM>())
{
    setObjectName(QStringLiteral("frmRaktarDlg"));
    setWindowTitle(QStringLiteral("Raktár"));
    auto* layout = new QVBoxLayout(this);
    ioRaktar = new TSuperIO(this);
    ioRaktar->setObjectName(QStringLiteral("ioRaktar"));
    ioRaktar->SetEditEnabled(true);
    ioRaktar->SetCaptionEnabled(true);
    ioRaktar->SetCaption(QStringLiteral("Raktár:"));
    ioRaktar->SetCaptionWidth(60);
    ioRaktar->SetEditWidth(70);
    ioRaktar->SetMaxLength(6);
    ioRaktar->SetPostScriptEnabled(true);
    ioRaktar->SetPostScriptWidth(260);
    ioRaktar->setFixedHeight(22);
    layout->addWidget(ioRaktar);
    btnLista = new TBtnLista(this);
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    NameObjects({{btnLista, "btnLista"}, {btnRendben, "btnRendben"}, {btnPardon, "btnPardon"}});
    layout->addLayout(CentredButtonRow({btnLista, btnRendben, btnPardon}));
    // The field starts empty, so the button starts disabled; ioRaktarChange switches it from then
    // on.
    btnRendben->setEnabled(false);
    btnRendben->setDefault(true);
    connect(ioRaktar, &TSuperIO::OnChange, this, &TfrmRaktarDlg::ioRaktarChange);
    connect(btnLista, &QPushButton::clicked, this, &TfrmRaktarDlg::btnListaClick);
    connect(btnRendben, &QPushButton::clicked, this, &TfrmRaktarDlg::btnRendbenClick);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, btnLista, &QPushButton::click);
    // Goes through click(), so F10 does nothing while the code is not valid.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnRendben, &QPushButton::click);
    setFixedSize(420, 110);
}

TfrmRaktarDlg::~TfrmRaktarDlg() = default;

// Not a pure test: it also shows the name found, or clears it when the lookup raises. The
// exception serves as a plain "no" here, since a half-typed code would otherwise alert at each
// keystroke.
bool TfrmRaktarDlg::IsValidWarehouse()
{
    if (ioRaktar->Text().trimmed().isEmpty())
        return false;
    try {
        ioRaktar->SetPostScript(PutAwaySourceName(data_->Location(), ioRaktar->Text().toLatin1()));
        return true;
    } catch (const EBorvikaException&) {
        ioRaktar->SetPostScript(QString());
        return false;
    }
}

void TfrmRaktarDlg::ioRaktarChange() { btnRendben->setEnabled(IsValidWarehouse()); }

void TfrmRaktarDlg::btnListaClick()
{
    TfrmList list(this);
    list.SetPrompt(QStringLiteral("Raktárak"));
    list.List->setHeaderLabels({Tr(QStringLiteral("rsKod=Kód")), Tr(QStringLiteral("rsName=Név"))});
    list.List->setColumnWidth(0, 120);
    // Read anew at each call, and limited to the warehouses PutAwaySources offers.
    for (const TWarehouseEntry& warehouse : PutAwaySources(data_->Location()))
        new QTreeWidgetItem(list.List, {QString::fromLatin1(warehouse.code).trimmed(), warehouse.text});
    SelectFirstListItem(list.List);
    // With no warehouses in the list there is no current item even after an OK, hence the second
    // condition.
    if (ShowModalScripted(&list) == QDialog::Accepted && list.List->currentItem())
        ioRaktar->SetText(list.List->currentItem()->text(0));
    ioRaktar->setFocus();
}

void TfrmRaktarDlg::btnRendbenClick()
{
    // Tested again because this method is public and can be called while the button is disabled.
    if (!IsValidWarehouse())
        return;
    try {
        // The put-away may still refuse a valid code, for example a warehouse without stock. The
        // alert leaves the dialog open with the code in place.
        Accept(Padded(ioRaktar->Text().toLatin1(), 6));
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

// The code is not stored; after the dialog closes the caller can still read it from ioRaktar.
void TfrmRaktarDlg::Accept(const QByteArray&) { accept(); }

// Does not call the base method, so the dialog is still there for another warehouse when the
// put-away returns.
void TfrmHelyretarolasDlg::Accept(const QByteArray& warehouse) { OpenPutAway(warehouse, this); }

} // namespace stock
