/*
 * Builds three masked fields of the same shape and the two buttons, and compares nothing itself.
 * The code that shows the dialog reads the public fields after it closes and decides whether the
 * texts are acceptable.
 */
#include "app/users/TfrmPasswChange.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"

#include <QVBoxLayout>

namespace {

TSuperIO* PasswordField(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetEditEnabled(true);
    io->SetCaptionEnabled(true);
    io->SetCaption(QString::fromUtf8(caption));
    io->SetCaptionWidth(110);
    io->SetEditWidth(150);
    io->SetMaxLength(20);
    io->SetPasswordChar(u'*');
    io->setFixedHeight(22);
    layout->addWidget(io);
    return io;
}

} // namespace

TfrmPasswChange::TfrmPasswChange(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmPasswChange"));
    setWindowTitle(QStringLiteral("Jelszó csere"));
    auto* layout = new QVBoxLayout(this);
    PaswOrig = PasswordField(this, layout, "PaswOrig", "&Eredeti jelszó:");
    PaswUj1 = PasswordField(this, layout, "PaswUj1", "Új &jelszó:");
    PaswUj2 = PasswordField(this, layout, "PaswUj2", "Új jelszó &ismét:");
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    // No clicked signal is connected here; the buttons' modal results tell the caller how the
    // dialog ended.
    BtnRendben->ModalResult = mrOk;
    BtnPardon->ModalResult = mrCancel;
    // The second copy of the new password is the last field, so the control that follows it is the
    // confirm button.
    PaswUj2->NextControl = BtnRendben;
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
}
