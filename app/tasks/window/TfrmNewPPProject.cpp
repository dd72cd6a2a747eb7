#include "app/tasks/window/TfrmNewPPProject.h"

#include "app/records/users/TUsersNames.h"
#include "app/users/SelectUserOrGroup.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tasks {

TfrmNewPPProject::TfrmNewPPProject(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNewPPProject"));
    setWindowTitle(QStringLiteral("Projekt"));
    auto* layout = new QVBoxLayout(this);
    const auto field = [this](const char* name, const QString& caption) {
        auto* io = new TSuperIO(this);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaptionEnabled(true);
        io->SetCaption(caption);
        io->SetCaptionWidth(90);
        io->SetEditEnabled(true);
        io->SetValueType(u's');
        io->setFixedHeight(22);
        return io;
    };
    edName = field("edName", QStringLiteral("Meg&nevezés:"));
    edName->SetMaxLength(40);
    edUser = field("edUser", QStringLiteral("Felelő&s:"));
    edUser->SetDropDownEnabled(true);
    edUser->SetDropDownBitmap(QStringLiteral("BTNPPP"));
    edUser->Edit()->setReadOnly(true);
    edUser->OnDropDownClick = [this](TCustomSuperIO*) {
        int32_t id = responsible_;
        if (SelectUserOrGroup(id) && id >= 0)
            SetResponsible(id);
        return true;
    };
    auto* state = new QHBoxLayout;
    lbState = new QLabel(QStringLiteral("Állapot:"), this);
    lbState->setFixedWidth(90);
    lbStates = new QListWidget(this);
    lbStates->setObjectName(QStringLiteral("lbStates"));
    lbStates->addItems({QStringLiteral("Aktív"), QStringLiteral("Felfüggesztett"), QStringLiteral("Lezárt")});
    lbStates->setFixedHeight(lbStates->sizeHintForRow(0) * 3 + 2 * lbStates->frameWidth());
    lbStates->setCurrentRow(0);
    state->addWidget(lbState, 0, Qt::AlignTop);
    state->addWidget(lbStates, 1);
    layout->addWidget(edName);
    layout->addWidget(edUser);
    layout->addLayout(state);
    btnOk = new TBtnRendben(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QAbstractButton::clicked, this, [this] {
        if (btnOk->isEnabled())
            accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    connect(f10, &QAction::triggered, btnOk, &QAbstractButton::click);
    addAction(f10);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    connect(edName, &TCustomSuperIO::OnChange, this, &TfrmNewPPProject::UpdateOk);
    connect(lbStates, &QListWidget::currentRowChanged, this, &TfrmNewPPProject::UpdateOk);
    LoadFormPlacement(this, nullptr, 0, false);
    UpdateOk();
}

TfrmNewPPProject::~TfrmNewPPProject() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmNewPPProject::SetResponsible(int32_t userId)
{
    responsible_ = userId;
    edUser->SetText(userId < 0 ? QString() : UsersNames().GetLongName(userId));
    UpdateOk();
}

void TfrmNewPPProject::UpdateOk()
{
    const int state = lbStates->currentRow();
    btnOk->setEnabled(!edName->Text().trimmed().isEmpty() && responsible_ >= 0 && (state == 0 || state == 2));
}

bool TfrmNewPPProject::ExecuteNew(QString& name, int32_t& responsible, QWidget* owner)
{
    name.clear();
    TfrmNewPPProject dialog(owner);
    dialog.lbStates->setEnabled(false);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.edName->Text().trimmed();
    responsible = dialog.Responsible();
    return true;
}

bool TfrmNewPPProject::ExecuteModify(QString& name, int32_t& responsible, int32_t& state, QWidget* owner)
{
    TfrmNewPPProject dialog(owner);
    dialog.edName->SetText(name.trimmed());
    dialog.SetResponsible(responsible);
    if (state >= 0 && state <= 2)
        dialog.lbStates->setCurrentRow(state);
    dialog.lbStates->setEnabled(state != -1);
    dialog.UpdateOk();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.edName->Text().trimmed();
    responsible = dialog.Responsible();
    state = state == -1 ? 0 : dialog.lbStates->currentRow();
    return true;
}

} // namespace tasks
