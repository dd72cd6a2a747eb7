#include "app/crm/window/TfrmCRMMezo.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/ll/TllIcon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

enum TCrmValueKind { CrmGroupKind = 0, CrmTextKind = 1, CrmNumberKind = 2, CrmDateKind = 3 };

// Characters 1-4, 6-7 and 9-10 of "yyyy.mm.dd".
PackedDate CrmStoredDate(const QString& text)
{
    const int year = text.mid(0, 4).toInt();
    PackedDate date;
    date.Century = uint8_t(year / 100);
    date.Year = uint8_t(year % 100);
    date.Month = uint8_t(text.mid(5, 2).toInt());
    date.Day = uint8_t(text.mid(8, 2).toInt());
    return date;
}

// Up to 15 significant digits, the locale's decimal point, no grouping.
QString CrmNumberText(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

bool RunCrmValueDialog(TCRMMenedzser& manager, int32_t mezo, QString& text, bool preset)
{
    TfrmCRMMezo dialog(QApplication::activeWindow(), manager);
    dialog.Setup(mezo);
    if (preset)
        dialog.SetValue(text);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    text = dialog.Value();
    return true;
}

}  // namespace

TfrmCRMMezo::TfrmCRMMezo(QWidget* owner, TCRMMenedzser& manager)
    : QDialog(owner, Qt::Tool), manager_(manager)
{
    setObjectName(QStringLiteral("frmCRMMezo"));
    imgIkon = new QLabel(this);
    imgIkon->setObjectName(QStringLiteral("imgIkon"));
    imgIkon->setFixedSize(32, 32);
    lblMezo = new QLabel(this);
    lblMezo->setObjectName(QStringLiteral("lblMezo"));
    edtMezo = new TSuperIO(this);
    edtMezo->setObjectName(QStringLiteral("edtMezo"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->setDefault(true);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(imgIkon);
    head->addWidget(lblMezo, 1);
    layout->addLayout(head);
    layout->addWidget(edtMezo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCRMMezo::Setup(int32_t mezo)
{
    manager_.AccessMezo(true, mezo, mezo_);
    manager_.AccessTipus(true, mezo_.tipus, tipus_);
    setWindowTitle(mezo_.nev);
    lblMezo->setText(mezo_.nev);
    const int icon = manager_.IconIndex(tipus_.ikon);
    if (icon >= 0 && icon < manager_.LargeIcons().GetCount())
        imgIkon->setPixmap(manager_.LargeIcons().GetImage(icon).GetIcon().pixmap(32, 32));
    else
        imgIkon->clear();
    switch (tipus_.fajta) {
    case CrmNumberKind:
        edtMezo->SetValueType(u'd');
        edtMezo->SetMaxLength(0);
        edtMezo->SetValueMin(tipus_.min);
        edtMezo->SetValueMax(tipus_.max);
        edtMezo->SetValueDec(tipus_.decimalis);
        break;
    case CrmDateKind:
        edtMezo->SetValueType(u'y');
        edtMezo->SetDateYearEnabled(true);
        edtMezo->SetDateCenturyEnabled(true);
        break;
    default:
        edtMezo->SetValueType(u's');
        edtMezo->SetMaxLength(tipus_.hossz > 0 ? tipus_.hossz : 0);
        break;
    }
}

void TfrmCRMMezo::SetValue(const QString& text)
{
    switch (tipus_.fajta) {
    case CrmNumberKind:
        edtMezo->SetAsDouble(TPrfStdNumbers::StrToNum(text));
        break;
    case CrmDateKind:
        edtMezo->SetDate(CrmStoredDate(text));
        break;
    default:
        edtMezo->SetText(text.trimmed());
        break;
    }
}

QString TfrmCRMMezo::Value() const
{
    switch (tipus_.fajta) {
    case CrmNumberKind:
        return CrmNumberText(edtMezo->GetAsDouble());
    case CrmDateKind:
        return TPrfStdDates::DatumToStr(edtMezo->GetDate());
    default:
        return edtMezo->Text().trimmed();
    }
}

bool EditCRMValue(TCRMMenedzser& manager, int32_t mezo, QString& text)
{
    return RunCrmValueDialog(manager, mezo, text, true);
}

bool NewCRMValue(TCRMMenedzser& manager, int32_t mezo, QString& text)
{
    return RunCrmValueDialog(manager, mezo, text, false);
}
