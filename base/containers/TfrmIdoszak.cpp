#include "base/containers/TfrmIdoszak.h"

#include "base/containers/ButtonRow.h"

#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
TSuperIO* DateField(QWidget* parent, const char* name, const char* postScript)
{
    auto* io = new TSuperIO(parent);
    io->setObjectName(QString::fromLatin1(name));
    io->SetEditEnabled(true);
    io->SetValueType(u'y');
    io->SetDateCenturyEnabled(true);
    io->SetPostScriptEnabled(true);
    io->SetPostScriptWidth(30);
    io->SetPostScript(QString::fromUtf8(postScript));
    io->setFixedHeight(22);
    return io;
}
}  // namespace

TfrmIdoszak::TfrmIdoszak(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIdoszak"));
    setWindowTitle(QStringLiteral("Idoszak"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Dátum"), this);
    auto* dates = new QHBoxLayout(group);
    ioTol = DateField(group, "ioTol", "-tól");
    ioTol->SetCaptionEnabled(true);
    ioTol->SetCaption(QStringLiteral("Elszámolás:"));
    ioIg = DateField(group, "ioIg", "-ig");
    dates->addWidget(ioTol);
    dates->addWidget(ioIg);
    layout->addWidget(group);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    btnOk->ModalResult = mrOk;
    btnCancel->ModalResult = mrCancel;
    ioIg->NextControl = btnOk;
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    LoadFormPlacement(this, nullptr, 0, false);
    ioTol->setFocus();
}

TfrmIdoszak::~TfrmIdoszak()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

bool AskPeriod(const QString& prompt, TDateTime& from, TDateTime& to, bool yearEditable)
{
    TfrmIdoszak form;
    form.ioTol->SetCaption(prompt);
    for (TSuperIO* io : {form.ioTol, form.ioIg})
        io->SetDateYearEnabled(yearEditable);
    form.ioTol->SetAsDateTime(from);
    form.ioIg->SetAsDateTime(to);
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return false;
    from = form.ioTol->GetAsDateTime();
    to = form.ioIg->GetAsDateTime();
    return true;
}
