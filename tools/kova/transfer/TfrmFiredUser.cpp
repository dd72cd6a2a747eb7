#include "tools/kova/transfer/TfrmFiredUser.h"

#include "base/core/TPrfStd.h"
#include "base/helpers/ListHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaCaches.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/transfer/TFiredThread.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace kova::transfer {

TfrmFiredUser::TfrmFiredUser(common::TKovaCom& com, QWidget* owner)
    : QDialog(owner), cbOldUser(new QComboBox(this)), cbNewUser(new QComboBox(this)),
      btnProcess(new QPushButton(u"&Feldolgozás"_s, this)), btnExit(new QPushButton(u"&Kilépés"_s, this)),
      Progress(new kova::TfrmKovaThread(this)), com_(com)
{
    setObjectName(u"frmFiredUser"_s);
    setWindowTitle(u"Események átruházása"_s);
    cbOldUser->setObjectName(u"cbOldUser"_s);
    cbNewUser->setObjectName(u"cbNewUser"_s);
    btnProcess->setObjectName(u"btnProcess"_s);
    helpers::SetButtonKey(btnProcess, QKeySequence(Qt::Key_F10));
    btnExit->setObjectName(u"btnExit"_s);
    Progress->SetStepMode(true);

    auto* explanation = new QLabel(
        u"A kiválasztott felhasználó feladatai egy másik felhasználóhoz kerülnek: ő lesz a tulajdonosa és a "
        "felelőse minden eseménynek, amely eddig a kiválasztott felhasználóhoz tartozott."_s,
        this);
    explanation->setWordWrap(true);
    auto* form = new QFormLayout;
    auto row = [this, form](const QString& caption, QComboBox* combo) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(combo);
        form->addRow(label, combo);
    };
    row(u"Tulajdonos/Felelős:"_s, cbOldUser);
    row(u"Új felhasználó:"_s, cbNewUser);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnProcess);
    buttons->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cbOldUser, &QComboBox::currentIndexChanged, this, &TfrmFiredUser::UpdateProcess);
    connect(cbNewUser, &QComboBox::currentIndexChanged, this, &TfrmFiredUser::UpdateProcess);
    connect(btnProcess, &QPushButton::clicked, this, &TfrmFiredUser::ProcessClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    Setup();
}

void TfrmFiredUser::Setup()
{
    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    for (QComboBox* combo : {cbOldUser, cbNewUser}) {
        combo->clear();
        for (const TStringObject& user : users)
            combo->addItem(user.Text, user.Object);
        combo->setCurrentIndex(0);
    }
    UpdateProcess();
}

void TfrmFiredUser::UpdateProcess()
{
    const int oldUser = common::ComboSelectedID(cbOldUser);
    const int newUser = common::ComboSelectedID(cbNewUser);
    btnProcess->setEnabled(oldUser != -1 && newUser != -1 && oldUser != 0 && oldUser != newUser);
}

void TfrmFiredUser::ProcessClick()
{
    UpdateProcess();
    if (!btnProcess->isEnabled())
        return;
    const int oldUser = common::ComboSelectedID(cbOldUser);
    const int newUser = common::ComboSelectedID(cbNewUser);
    // Made here, where the rich-text converter lives; an unknown user
    // raises before anything is written.
    QString note;
    try {
        note = data::TextOfBlob(com_.TextToRichStream(u"Megváltozott a tulajdonos (Régi tulajdonos: %1)"_s.arg(
            com_.Caches().Users.GetUserName(oldUser))));
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    bool committed = false;
    auto* thread = new TFiredThread(Progress, com_, oldUser, newUser, note, committed);
    thread->SetCaption(u"Tulajdonos átírása..."_s);
    // A raised or stopped run was rolled back and the progress window showed
    // why: the dialog stays open and answers false.
    Progress->Execute(thread);
    if (committed)
        accept();
}

bool TfrmFiredUser::ShowUserTransfer(common::TKovaCom& com)
{
    std::unique_ptr<TfrmFiredUser> dialog(new TfrmFiredUser(com, com.FormOwner()));
    return ShowModalScripted(dialog.get()) == QDialog::Accepted;
}

}  // namespace kova::transfer
