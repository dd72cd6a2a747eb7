#include "tools/kbas/main/TfrmUsers.h"

#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaUsers.h"

#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace kbas {

namespace {

const char* const kRightCaptions[kRightCount] = {
    "&Szöveg szerkesztés",       "&Téma cím szerkesztés",      "Fel&használó karbantartás", "&Dátum módosítás",
    "&Ü&zenetek fogadása",       "&Kulcsszavak szerkesztése",  "'&Lásd még' szerkesztése",  "&Csatolt állományok szerk.",
    "&Private",                  "K&orrekció"};

QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TfrmUserProp::TfrmUserProp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserProp"));
    setWindowTitle(QStringLiteral("Felhasználó"));
    auto* form = new QFormLayout;
    const auto line = [&](const char* name, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(200);
        form->addRow(caption, edit);
        return edit;
    };
    edtName = line("edtName", QStringLiteral("&Felhasználó:"));
    edtPassword = line("edtPassword", QStringLiteral("&Jelszó"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtEMail = line("edtEMail", QStringLiteral("&E-mail:"));
    auto* group = new QGroupBox(QStringLiteral("&Jogosultságok"), this);
    group->setObjectName(QStringLiteral("gbRights"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kRightCount; ++i) {
        cbRights[i] = new QCheckBox(QString::fromUtf8(kRightCaptions[i]), group);
        cbRights[i]->setObjectName(QStringLiteral("cbRight%1").arg(i));
        grid->addWidget(cbRights[i], i % 5, i / 5);
    }
    BtnRendben = Button(this, QStringLiteral("&Rendben"), "BtnRendben");
    BtnRendben->setDefault(true);
    BtnPardon = Button(this, QStringLiteral("&Pardon"), "BtnPardon");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmUserProp::Ok);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmUserProp::Fill(const QString& name, const QString& eMail, uint32_t rights)
{
    edtName->setText(name);
    edtPassword->clear();
    edtEMail->setText(eMail);
    for (int i = 0; i < kRightCount; ++i)
        cbRights[i]->setChecked(rights & (1u << i));
}

uint32_t TfrmUserProp::Rights() const
{
    bool ticked[kRightCount];
    for (int i = 0; i < kRightCount; ++i)
        ticked[i] = cbRights[i]->isChecked();
    return RightsOfBoxes(ticked);
}

void TfrmUserProp::Ok()
{
    // Changing the structure needs seeing all of it.
    if (!cbRights[8]->isChecked())
        cbRights[1]->setChecked(false);
    if (edtName->text().trimmed().isEmpty() || edtEMail->text().trimmed().isEmpty())
        return;
    accept();
}

TfrmUsers::TfrmUsers(TTopFile& users, TTopFile& marks, QWidget* parent)
    : QDialog(parent), users_(users), marks_(marks)
{
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(QStringLiteral("Felhasználók"));
    lvUsers = new QTreeWidget(this);
    lvUsers->setObjectName(QStringLiteral("lvUsers"));
    lvUsers->setRootIsDecorated(false);
    lvUsers->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Olvasatlan témák"), QStringLiteral("E-Mail")});
    lvUsers->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuMarkAsRead = new QAction(QStringLiteral("Mark as Read"), lvUsers);
    mnuMarkAsRead->setObjectName(QStringLiteral("mnuMarkAsRead"));
    lvUsers->addAction(mnuMarkAsRead);
    btnNew = Button(this, QStringLiteral("Új &felhasználó"), "btnNew");
    btnChange = Button(this, QStringLiteral("&Módosítás"), "btnChange");
    btnClose = Button(this, QStringLiteral("&Bezárás"), "btnClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnChange);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvUsers);
    layout->addLayout(buttons);
    resize(520, 360);
    Prop = new TfrmUserProp(this);
    connect(btnNew, &QPushButton::clicked, this, &TfrmUsers::NewUser);
    connect(btnChange, &QPushButton::clicked, this, &TfrmUsers::ChangeUser);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuMarkAsRead, &QAction::triggered, this, &TfrmUsers::MarkAsRead);
    connect(lvUsers, &QTreeWidget::currentItemChanged, this,
            [this] { mnuMarkAsRead->setEnabled(lvUsers->currentItem() != nullptr); });
    mnuMarkAsRead->setEnabled(false);
}

void TfrmUsers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Fill();
}

void TfrmUsers::Fill()
{
    lvUsers->clear();
    for (const TUserRecord& user : AllUsers(users_)) {
        const QByteArray id(user.UserId, sizeof user.UserId);
        auto* row = new QTreeWidgetItem(lvUsers, {UserName(user), QString::number(CountOfUser(marks_, id)), UserEMail(user)});
        row->setData(0, Qt::UserRole, id);
    }
}

void TfrmUsers::NewUser()
{
    if (ShowModalScripted(Prop) != QDialog::Accepted)
        return;
    TUserRecord user = MakeUser(QString(), Prop->edtName->text(), Prop->edtPassword->text(), Prop->edtEMail->text(),
                                Prop->Rights());
    if (!InsertNewUser(users_, user)) {
        PrfStd().Alert(QStringLiteral("Failed"));
        return;
    }
    auto* row = new QTreeWidgetItem(lvUsers, {UserName(user), QStringLiteral("0"), UserEMail(user)});
    row->setData(0, Qt::UserRole, QByteArray(user.UserId, sizeof user.UserId));
}

void TfrmUsers::ChangeUser()
{
    QTreeWidgetItem* row = lvUsers->currentItem();
    TUserRecord user{};
    if (!row || !FindUserByName(users_, row->text(0), user))
        return;
    Prop->Fill(UserName(user), UserEMail(user), uint32_t(user.Rights));
    if (ShowModalScripted(Prop) != QDialog::Accepted)
        return;
    TUserRecord changed = MakeUser(UserId(user), Prop->edtName->text(), Prop->edtPassword->text(),
                                   Prop->edtEMail->text(), Prop->Rights());
    // An empty password box keeps the password: it is never shown again.
    if (Prop->edtPassword->text().isEmpty()) {
        std::memcpy(changed.Password, user.Password, sizeof user.Password);
        std::memcpy(changed.PassHash, user.PassHash, sizeof user.PassHash);
    }
    PrfStd().Alert(UpdateUser(users_, changed) ? QStringLiteral("Restart the program") : QStringLiteral("Failed"));
}

void TfrmUsers::MarkAsRead()
{
    QTreeWidgetItem* row = lvUsers->currentItem();
    if (!row || !PrfStd().Confirm(QStringLiteral("Biztos benne?")))
        return;
    TUserRecord user{};
    if (!FindUserByName(users_, row->text(0), user))
        return;
    ClearAllOfUser(marks_, QByteArray(user.UserId, sizeof user.UserId));
    row->setText(1, QStringLiteral("0"));
}

} // namespace kbas
