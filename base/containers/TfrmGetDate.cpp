#include "base/containers/TfrmGetDate.h"

#include "base/containers/ButtonRow.h"

#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmGetDate::TfrmGetDate(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmGetDate"));
    setWindowTitle(QStringLiteral("Dátum megadása"));
    auto* layout = new QVBoxLayout(this);
    ioDate = new TSuperIO(this);
    ioDate->setObjectName(QStringLiteral("ioDate"));
    ioDate->SetEditEnabled(true);
    ioDate->SetCaptionEnabled(true);
    ioDate->SetCaptionWidth(150);
    ioDate->SetCaption(QStringLiteral("Dátum megadása:"));
    ioDate->SetValueType(u'y');
    ioDate->SetDateYearEnabled(true);
    ioDate->SetDateCenturyEnabled(true);
    ioDate->setFixedHeight(22);
    layout->addWidget(ioDate);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    btnOk->ModalResult = mrOk;
    btnCancel->ModalResult = mrCancel;
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmGetDate::~TfrmGetDate()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

TDateTime AskDate(const QString& prompt)
{
    TfrmGetDate form;
    if (!prompt.isEmpty())
        form.ioDate->SetCaption(prompt);
    const QDate today = QDate::currentDate();
    form.ioDate->SetDate(PackedDate{static_cast<uint8_t>(today.year() / 100), static_cast<uint8_t>(today.year() % 100),
                                    static_cast<uint8_t>(today.month()), static_cast<uint8_t>(today.day())});
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return 0;
    return form.ioDate->GetAsDateTime();
}
