/*
 * Builds a small login dialog, runs it modally and copies the answers out only when it was
 * accepted. AskMailLogin fills the widgets through the dialog's public pointers before it is shown
 * and reads them back the same way afterwards, so the dialog keeps no result of its own. The
 * password field is emptied on both outcomes, after the copy.
 */
#include "base/mail/TfrmLogin.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

class TfrmLogin : public QDialog {
public:
    TfrmLogin()
    {
        setObjectName(QStringLiteral("frmLogin"));
        setWindowTitle(QStringLiteral("Bejelentkezés"));
        auto* form = new QFormLayout(this);
        edUserName = new QLineEdit(this);
        edUserName->setObjectName(QStringLiteral("edUserName"));
        edPassword = new QLineEdit(this);
        edPassword->setObjectName(QStringLiteral("edPassword"));
        edPassword->setEchoMode(QLineEdit::Password);
        auto* user = new QLabel(QStringLiteral("&Felhasználó:"), this);
        user->setBuddy(edUserName);
        auto* password = new QLabel(QStringLiteral("&Jelszó:"), this);
        password->setBuddy(edPassword);
        form->addRow(user, edUserName);
        form->addRow(password, edPassword);
        cbPass = new QCheckBox(QStringLiteral("Jelszó &mentése"), this);
        cbPass->setObjectName(QStringLiteral("cbPass"));
        form->addRow(cbPass);
        auto* buttons = new QDialogButtonBox(this);
        btnOk = buttons->addButton(QStringLiteral("&Rendben"), QDialogButtonBox::AcceptRole);
        btnOk->setObjectName(QStringLiteral("btnOk"));
        buttons->addButton(QStringLiteral("&Pardon"), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("btnCancel"));
        // The role given to a button, not its caption, decides which of the two signals it raises.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        form->addRow(buttons);
        // Enter in the user field goes on to the password; in the password
        // field it presses OK (the default button).
        btnOk->setDefault(false);
        btnOk->setAutoDefault(false);
        connect(edUserName, &QLineEdit::returnPressed, edPassword, [this] { edPassword->setFocus(); });
        connect(edPassword, &QLineEdit::returnPressed, this, &QDialog::accept);
        // The centring uses rect(), so the size must be settled first: a 300 by 160 dialog in a
        // free area of 1920 by 1040 at the origin goes to 810, 440.
        adjustSize();
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }

    QLineEdit* edUserName;
    QLineEdit* edPassword;
    QCheckBox* cbPass;
    QPushButton* btnOk;
};

}  // namespace

bool AskMailLogin(QString& userName, QString& password, bool& rememberPassword, bool allowRemember,
                  const QString& defaultUser)
{
    // defaultUser is a reference read after this, so it must not be the same object as userName.
    userName.clear();
    password.clear();
    TfrmLogin dialog;
    dialog.edUserName->setText(defaultUser);
    dialog.cbPass->setEnabled(allowRemember);
    (defaultUser.isEmpty() ? dialog.edUserName : dialog.edPassword)->setFocus();
    const bool ok = ShowModalScripted(&dialog) == QDialog::Accepted;
    if (ok) {
        userName = dialog.edUserName->text();
        password = dialog.edPassword->text();
        // Written only on acceptance, so a cancel leaves the caller's value as it was. The box
        // starts unchecked, and the user cannot tick it while it is disabled.
        rememberPassword = dialog.cbPass->isChecked();
    }
    dialog.edPassword->clear();
    return ok;
}
