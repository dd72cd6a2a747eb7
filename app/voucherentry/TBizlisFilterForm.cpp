#include "app/voucherentry/TBizlisFilterForm.h"

#include "base/controls/FieldStepping.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>

namespace {

QLineEdit* Edit(int width, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(width);
    return edit;
}

double Number(const QLineEdit* edit) { return edit->text().trimmed().replace(u',', u'.').toDouble(); }

} // namespace

TBizlisFilterForm::TBizlisFilterForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("BizlisFilterForm"));
    setWindowTitle(QStringLiteral("Szűrők beállítása"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("A kitöltött feltételek mindegyikének teljesülnie kell. A szám, a kód, "
                                           "a név és a hivatkozás részletre is illeszkedik."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    bszam = Edit(8, this);
    ukod = Edit(6, this);
    unev = Edit(40, this);
    etol = Edit(15, this);
    eig = Edit(15, this);
    for (QLineEdit* value : {etol, eig})
        value->setValidator(new QDoubleValidator(0, 1e12, 2, value));
    hszam = Edit(8, this);
    kdatum = Edit(10, this);
    itol = Edit(5, this);
    iig = Edit(5, this);
    for (QLineEdit* number : {itol, iig})
        number->setValidator(new QIntValidator(0, 99999, number));
    const auto pair = [this](QLineEdit* from, QLineEdit* to) {
        auto* row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral(".."), this));
        row->addWidget(to);
        return row;
    };
    form->addRow(QStringLiteral("Bizonylatszám:"), bszam);
    form->addRow(QStringLiteral("Partner kód:"), ukod);
    form->addRow(QStringLiteral("Név:"), unev);
    form->addRow(QStringLiteral("Érték:"), pair(etol, eig));
    form->addRow(QStringLiteral("Hivatkozás:"), hszam);
    form->addRow(QStringLiteral("Könyvelés dátuma:"), kdatum);
    form->addRow(QStringLiteral("Iktatószám:"), pair(itol, iig));
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        Accepted = true;
        accept();
    });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    InstallFieldStepping(this, {bszam, ukod, unev, etol, eig, hszam, kdatum, itol, iig});
    CentreForm(this);
}

void TBizlisFilterForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bszam->setFocus();
}

double TBizlisFilterForm::ValueFrom() const { return Number(etol); }
double TBizlisFilterForm::ValueTo() const { return Number(eig); }
int TBizlisFilterForm::FilingFrom() const { return itol->text().trimmed().toInt(); }
int TBizlisFilterForm::FilingTo() const { return iig->text().trimmed().toInt(); }

void TBizlisFilterForm::PostingDate(uint8_t (&date)[4]) const
{
    std::memset(date, 0, 4);
    // "yyyy.mm.dd", where month and day may be 0 ("2026.00.00": none).
    const QStringList parts = kdatum->text().trimmed().split(u'.');
    if (parts.size() != 3)
        return;
    const int year = parts[0].toInt(), month = parts[1].toInt(), day = parts[2].toInt();
    if (month == 0 || day == 0 || year < 1900)
        return;
    date[0] = uint8_t(year / 100);
    date[1] = uint8_t(year % 100);
    date[2] = uint8_t(month);
    date[3] = uint8_t(day);
}

bool TBizlisFilterForm::Empty() const
{
    uint8_t date[4];
    PostingDate(date);
    return bszam->text().trimmed().isEmpty() && ukod->text().trimmed().isEmpty() && unev->text().trimmed().isEmpty()
           && ValueFrom() == 0 && ValueTo() == 0 && hszam->text().trimmed().isEmpty() && date[2] == 0
           && FilingFrom() == 0 && FilingTo() == 0;
}
