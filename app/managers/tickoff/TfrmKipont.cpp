/*
 * Asks in a modal dialog for a closing date and a ledger account. An account that is typed, picked
 * from the list or passed in goes through SetAccount, which looks up its name and updates the
 * confirm button. ShowKipontDialog fills the fields before the dialog runs and reads them back
 * only after acceptance. The window position is read from the registry in the constructor and
 * written back in the destructor.
 */
#include "app/managers/tickoff/TfrmKipont.h"

#include "app/frames/listings/ListingField.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace managers {
namespace {

#pragma pack(push, 1)
// Stored in the registry as these raw 8 bytes, top before left. Changing the order or the widths
// would misread positions already stored.
struct TPlacement {
    int32_t top;
    int32_t left;
};
#pragma pack(pop)

QString AccountCode(const char (&code)[8])
{
    // The length is given explicitly, so a code that fills all 8 bytes needs no terminating zero.
    // A code of "381" padded with five spaces comes back as "381".
    return TPrfStdFields::FromDbText(QByteArrayView(code, 8)).trimmed();
}

} // namespace

TfrmKipont::TfrmKipont(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    // The object name is also the name of the registry value for the position, so it must be set
    // before the read below.
    setObjectName(QStringLiteral("frmKipont"));
    setWindowTitle(QStringLiteral("Kipontozás"));
    ioDateFrom = MakeListingField(this, "ioDateFrom", QStringLiteral("Dátumtól:"), 0, true);
    ioDateFrom->setEnabled(false);
    ioDateTo = MakeListingField(this, "ioDateTo", QStringLiteral("&Dátumig:"), 0, true);
    ioFkv = MakeListingField(this, "ioFkv", QStringLiteral("Fõkönyvi &szám:"), 8, false);
    ioFkv->SetPostScriptEnabled(true);
    ioFkv->SetPostScriptWidth(260);
    btnOk = new TBtnRendben(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnList = new TBtnLista(this);
    btnList->setObjectName(QStringLiteral("btnList"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ioDateFrom);
    layout->addWidget(ioDateTo);
    layout->addWidget(ioFkv);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOk);
    buttons->addWidget(btnList);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    setTabOrder(ioDateTo, ioFkv);
    setTabOrder(ioFkv, btnOk);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnList, &QPushButton::clicked, this, [this] { btnListClick(); });
    connect(ioFkv, &TSuperIO::OnChange, this, [this] { ioFkvChange(); });
    // The name is looked up when the field is left, not at each keystroke; OnChange only updates
    // the confirm button.
    ioFkv->OnExit = [this](TCustomSuperIO*) {
        SetAccount(ioFkv->Text().trimmed());
        return true;
    };
    ioFkvChange();

    TPlacement placement{};
    if (PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement))
        move(placement.left, placement.top);
}

TfrmKipont::~TfrmKipont()
{
    SavePlacement();
}

void TfrmKipont::SavePlacement()
{
    const TPlacement placement{geometry().top(), geometry().left()};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TfrmKipont::SetAccount(const QString& account)
{
    ioFkv->SetText(account);
    QString name;
    if (!account.trimmed().isEmpty()) {
        schema::SZAMLA_Record record{};
        try {
            man_.FindSzamla(account.trimmed(), &record);
            name = TPrfStdFields::FromDbText(QByteArrayView(record.nev, sizeof record.nev)).trimmed();
        } catch (const Exception&) {
            // An account not in the chart shows no name; it may still be confirmed.
        }
    }
    // Set even when the name is empty, so that the name of the previous account does not stay
    // beside a new one.
    ioFkv->SetPostScript(name);
    ioFkvChange();
}

void TfrmKipont::ioFkvChange()
{
    btnOk->setEnabled(!ioFkv->Text().trimmed().isEmpty());
}

void TfrmKipont::btnListClick()
{
    // Made at the first use: the list's form comes from the program's pick-list registry.
    if (!slSzamla) {
        slSzamla = new TSzamlaSegedLista(this);
        slSzamla->setObjectName(QStringLiteral("slSzamla"));
        slSzamla->TopFile = man_.Szamla();
        slSzamla->CalledForm = this;
        slSzamla->OnExecuted = [this](TLstd*) { slSzamlaExecuted(); };
    }
    // The search key is exactly 8 bytes: shorter codes are filled with spaces, longer ones cut.
    // "381" becomes "381" and five spaces.
    const QByteArray code = TPrfStdFields::ToDbText(ioFkv->Text().trimmed()).leftJustified(8, ' ', true);
    slSzamla->PositionAt(reinterpret_cast<const uint8_t*>(code.constData()), 8);
    slSzamla->Execute(this);
}

void TfrmKipont::slSzamlaExecuted()
{
    const auto* account = reinterpret_cast<const schema::SZAMLA_Record*>(slSzamla->Record());
    SetAccount(AccountCode(account->kod));
    btnOk->setFocus();
}

bool ShowKipontDialog(PackedDate& dateTo, QString& account, const PackedDate& dateFrom, TTopMan& man, QWidget* owner)
{
    // The wait cursor covers building the dialog and the account lookup. It is taken off before
    // the dialog runs, or the user would work under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmKipont dialog(owner, man);
    dialog.ioDateFrom->SetDate(dateFrom);
    dialog.ioDateTo->SetDate(dateTo);
    dialog.SetAccount(account);
    dialog.ioDateTo->setFocus();
    QApplication::restoreOverrideCursor();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dateTo = dialog.ioDateTo->GetDate();
    account = dialog.ioFkv->Text().trimmed();
    return true;
}

} // namespace managers
