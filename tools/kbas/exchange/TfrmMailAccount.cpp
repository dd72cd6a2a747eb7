#include "tools/kbas/exchange/TfrmMailAccount.h"

#include "tools/kbas/exchange/TfrmRcv.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace kbas {

TfrmMailAccount::TfrmMailAccount(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMailAccount"));
    setWindowTitle(QStringLiteral("Postafiók beállítása"));
    auto* form = new QFormLayout(this);
    const auto field = [&](QLineEdit*& edit, const char* name, const QString& label) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        form->addRow(caption, edit);
    };
    field(edtHost, "edtHost", QStringLiteral("&Kiszolgáló:"));
    field(edtPort, "edtPort", QStringLiteral("P&ort:"));
    field(edtUser, "edtUser", QStringLiteral("&Felhasználó:"));
    field(edtPassword, "edtPassword", QStringLiteral("&Jelszó:"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPort->setMaxLength(5);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    btnOk->ModalResult = mrOk;
    btnCancel->ModalResult = mrCancel;
    // Return in any field presses "Rendben".
    btnOk->setDefault(true);
    form->addRow(CentredButtonRow({btnOk, btnCancel}));
}

void TfrmMailAccount::Refuse(QLineEdit* field, const QString& message)
{
    PrfStd().MessageBox(message, mtError, mbOK, 0);
    field->setFocus();
    field->selectAll();
}

void TfrmMailAccount::done(int result)
{
    // "Rendben" closes through done as well: it stores first.
    if (result == mrOk)
        return accept();
    QDialog::done(result);
}

void TfrmMailAccount::accept()
{
    TMailAccount account;
    account.Host = edtHost->text().trimmed();
    account.Port = edtPort->text().trimmed();
    account.User = edtUser->text().trimmed();
    account.Password = edtPassword->text();
    bool numeric = false;
    const int port = account.Port.toInt(&numeric);
    if (account.Host.isEmpty())
        return Refuse(edtHost, QStringLiteral("Adja meg a kiszolgáló nevét!"));
    if (!numeric || port < 1 || port > 65535)
        return Refuse(edtPort, QStringLiteral("A port 1 és 65535 közötti szám legyen!"));
    try {
        if (!WriteMailAccount(account))
            return Refuse(edtHost, QStringLiteral("A postafiók beállítása nem menthető."));
    } catch (const Exception& error) {
        return Refuse(edtPassword, error.Message());
    }
    edtPassword->clear();
    QDialog::done(mrOk);
}

bool EditMailAccount(QWidget* parent)
{
    TfrmMailAccount dialog(parent);
    const TMailAccount stored = ReadMailAccount(false);
    dialog.edtHost->setText(stored.Host);
    dialog.edtPort->setText(stored.Port);
    dialog.edtUser->setText(stored.User);
    if (!stored.Password.isEmpty())
        dialog.edtPassword->setPlaceholderText(QStringLiteral("(mentett jelszó)"));
    const bool saved = ShowModalScripted(&dialog) == QDialog::Accepted;
    dialog.edtPassword->clear();
    return saved;
}

} // namespace kbas
