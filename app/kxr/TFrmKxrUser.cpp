/*
 * Builds a dialog that carries values between an interpreter's variables and the fields of a user
 * form. The opener sets DialogName and fills UserForm, then LoadVariables copies the existing
 * variables into the fields. BtnRendben1Click writes the texts back before it accepts, while the
 * other button only ends with mrCancel, so the variables stay as they were. FieldVariable gives
 * both directions the same names.
 */
#include "app/kxr/TFrmKxrUser.h"

#include "app/kxr/TKxr.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString CodeOf(const TSuperIO* field)
{
    const TSIOData* data = SIODataOf(field);
    return data ? QString::fromLatin1(data->Azon).trimmed() : QString();
}

} // namespace

TFrmKxrUser::TFrmKxrUser(TKxr& kxr, QWidget* parent)
    : QDialog(parent), kxr_(kxr)
{
    setObjectName(QStringLiteral("FrmKxrUser"));
    auto* layout = new QVBoxLayout(this);
    BorvikaHeader1 = new TBorvikaHeader(this);
    BorvikaHeader1->setObjectName(QStringLiteral("BorvikaHeader1"));
    layout->addWidget(BorvikaHeader1);
    UserForm = new TUserForm(this);
    UserForm->setObjectName(QStringLiteral("UserForm"));
    UserForm->setTabPosition(QTabWidget::South);
    layout->addWidget(UserForm, 1);
    auto* buttons = new QHBoxLayout;
    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    BtnPardon1->ModalResult = mrCancel;
    buttons->addStretch();
    buttons->addWidget(BtnRendben1);
    buttons->addWidget(BtnPardon1);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(BtnRendben1, &QPushButton::clicked, this, &TFrmKxrUser::BtnRendben1Click);
}

QString TFrmKxrUser::FieldVariable(const QString& code) const
{
    // The closing percent sign is cut off and put back after the code: "%ADAT%" and "NEV" give
    // "%ADAT.NEV%". DialogName must therefore end in one.
    return DialogName.left(DialogName.size() - 1) + u'.' + code + u'%';
}

void TFrmKxrUser::LoadVariables()
{
    for (int i = 0; i < UserForm->GetFieldCount(); ++i) {
        TSuperIO* field = UserForm->GetField(i);
        const QString variable = FieldVariable(CodeOf(field));
        // GetVariable answers an unknown name with an empty text, which would wipe what the field
        // already shows.
        if (kxr_.HasVariable(variable))
            field->SetText(kxr_.GetVariable(variable));
    }
}

void TFrmKxrUser::BtnRendben1Click()
{
    for (int i = 0; i < UserForm->GetFieldCount(); ++i) {
        const TSuperIO* field = UserForm->GetField(i);
        kxr_.SetVariable(FieldVariable(CodeOf(field)), field->Text());
    }
    accept();
}
