/*
 * Builds a tool dialog with two numeric total fields, set up alike by Total, and two buttons whose
 * ModalResult tells the outcome. The fields are neither filled nor checked here: they are public,
 * to be set and read from outside.
 */
#include "app/banking/statements/TBordero.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

TSuperIO* Total(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(90);
    field->SetEditEnabled(true);
    field->SetValueType(u'n');
    field->SetValueDec(2);
    field->SetMaxLength(15);
    field->setMinimumWidth(240);
    field->setFixedHeight(22);
    return field;
}

} // namespace

TBordero::TBordero(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Bordero"));
    setWindowTitle(QStringLiteral("Borderó módosítás"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    Jovair = Total(this, "Jovair", QStringLiteral("Jóváírás:"));
    Terhel = Total(this, "Terhel", QStringLiteral("Terhelés:"));
    layout->addWidget(Jovair);
    layout->addWidget(Terhel);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnRendben->ModalResult = mrOk;
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
}

void TBordero::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Taking the dialog's own centre off the owner's centre gives the top left corner that lays
    // one centre over the other. Without a parent the dialog stays where Qt places it.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    Jovair->setFocus();
}
