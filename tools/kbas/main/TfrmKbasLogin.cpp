/*
 * Asks for the user, password and database and lets the dialog close only when all three hold. The
 * caller makes it, calls Prepare, shows it and reads the results after acceptance. Ok works
 * through the checks in turn, each refusal showing a box and putting the focus on the field to
 * correct. The users file is borrowed by reference and has to stay open while the dialog lives.
 */
#include "tools/kbas/main/TfrmKbasLogin.h"

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaUsers.h"

#include "base/core/TPrfStd.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kbas {

TfrmKbasLogin::TfrmKbasLogin(TTopFile& users, const QString& rootDir, QWidget* parent)
    : QDialog(parent), users_(users), rootDir_(rootDir)
{
    setObjectName(QStringLiteral("frmKbasLogin"));
    setWindowTitle(QStringLiteral("Bejelentkezés"));
    // The hints leave a title without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* form = new QFormLayout;
    edtUser = new QLineEdit(this);
    edtUser->setObjectName(QStringLiteral("edtUser"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    cbDatabase = new QComboBox(this);
    cbDatabase->setObjectName(QStringLiteral("cbDatabase"));
    cbDatabase->addItems(ListDatabases(rootDir_));
    form->addRow(QStringLiteral("Felhasználó:"), edtUser);
    form->addRow(QStringLiteral("Jelszó:"), edtPassword);
    form->addRow(QStringLiteral("Adatbázis:"), cbDatabase);
    BtnRendben = new QPushButton(QStringLiteral("&Rendben"), this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->setDefault(true);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmKbasLogin::Ok);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmKbasLogin::Prepare(const QString& userName, const QString& database)
{
    edtUser->setText(userName);
    // The match ignores case. A name not listed gives index -1, which clears the choice, so
    // DatabaseName is empty and Ok refuses until one is picked.
    cbDatabase->setCurrentIndex(cbDatabase->findText(database.trimmed(), Qt::MatchFixedString));
}

QString TfrmKbasLogin::DatabaseName() const
{
    return cbDatabase->currentText();
}

// The focus goes to the first field still to fill: the password when a name was offered.
void TfrmKbasLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    (edtUser->text().isEmpty() ? edtUser : edtPassword)->setFocus();
}

void TfrmKbasLogin::Ok()
{
    // Comes before the search, so that the administrator can already be found by name in this same
    // attempt.
    EnsureAdministrator(users_, InitialAdminPassword());
    TUserRecord user{};
    if (!FindUserByName(users_, edtUser->text(), user)) {
        PrfStd().Alert(QStringLiteral("Ismeretlen felhasználó"));
        edtUser->setFocus();
        return;
    }
    if (!PasswordMatches(user, edtPassword->text())) {
        PrfStd().Alert(QStringLiteral("Hibás jelszó!"));
        edtPassword->selectAll();
        edtPassword->setFocus();
        return;
    }
    // Kept before the database is checked, so these fields can be filled while the dialog is still
    // open; they count only after accept(). The name is stored trimmed and in capitals, not as
    // typed.
    userName_ = PrfStd().UpperHu(edtUser->text().trimmed());
    userId_ = QByteArray(user.UserId, sizeof user.UserId);
    rights_ = uint32_t(user.Rights);
    const QString database = DatabaseName();
    // The folder is tested again because it may have gone since the list was filled.
    if (database.isEmpty() || !QDir(DatabaseFolder(rootDir_, database)).exists()) {
        PrfStd().Alert(QStringLiteral("Hibás adatbázis név!"));
        cbDatabase->setFocus();
        return;
    }
    accept();
}

} // namespace kbas
