/*
 * Shows the CitiBank date format and the numbered CITI and GIRO pairs in a modal dialog and stores
 * them when it is accepted. EditCitiParameters() drives it: it reads the stored values, fills the
 * form, waits for the user, and takes the values back from the fields. The form itself neither
 * reads nor writes the stored parameters.
 */
#include "app/banking/transfers/TCitiForm.h"

#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace transfers {

namespace {

QLineEdit* Field(QWidget* parent, const QString& name, int length)
{
    // The parent owns the field and deletes it, so the plain pointers kept by the form need no
    // cleanup.
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // The limit holds for typing and for setText(), which cuts a longer stored value.
    field->setMaxLength(length);
    return field;
}

} // namespace

TCitiForm::TCitiForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CitiForm"));
    setWindowTitle(QStringLiteral("CITIBANK"));
    auto* layout = new QVBoxLayout(this);
    auto* format = new QHBoxLayout;
    datumformatum = Field(this, QStringLiteral("datumformatum"), CitiParameters::kDateFormatLength);
    auto* formatLabel = new QLabel(QStringLiteral("Dátum formátum:"), this);
    formatLabel->setBuddy(datumformatum);
    format->addWidget(formatLabel);
    format->addWidget(datumformatum, 1);
    layout->addLayout(format);
    auto* pairs = new QGridLayout;
    pairs->addWidget(new QLabel(QStringLiteral("CITI"), this), 0, 1);
    pairs->addWidget(new QLabel(QStringLiteral("GIRO"), this), 0, 2);
    // Row 0 holds the captions and column 0 the numbers, so pair n sits in row n + 1. Object names
    // count from 1 too: index 0 is citi1 and giro1.
    for (int n = 0; n < CitiParameters::kPairs; ++n) {
        // Both fields of a pair are created before the next pair, which makes Tab go across the
        // row, from CITI to GIRO, and then down.
        citi[size_t(n)] = Field(this, QStringLiteral("citi%1").arg(n + 1), CitiParameters::kCitiLength);
        giro[size_t(n)] = Field(this, QStringLiteral("giro%1").arg(n + 1), CitiParameters::kGiroLength);
        giro[size_t(n)]->setMinimumWidth(220);
        pairs->addWidget(new QLabel(QString::number(n + 1), this), n + 1, 0);
        pairs->addWidget(citi[size_t(n)], n + 1, 1);
        pairs->addWidget(giro[size_t(n)], n + 1, 2);
    }
    layout->addLayout(pairs);
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    // The size has to be settled before centring, as the position depends on it.
    adjustSize();
    CenterOn(this, owner);
}

void TCitiForm::SetParameters(const CitiParameters& parameters)
{
    datumformatum->setText(parameters.dateFormat);
    // The loop runs over the pairs of the parameters but also indexes the field arrays, so all
    // three need the same length.
    for (size_t n = 0; n < parameters.pairs.size(); ++n) {
        citi[n]->setText(parameters.pairs[n].citi);
        giro[n]->setText(parameters.pairs[n].giro);
    }
}

CitiParameters TCitiForm::Parameters() const
{
    CitiParameters parameters;
    parameters.dateFormat = datumformatum->text();
    // Every row is taken as it stands, empty ones included, so pair n always comes back at index
    // n.
    for (size_t n = 0; n < parameters.pairs.size(); ++n)
        parameters.pairs[n] = {citi[n]->text(), giro[n]->text()};
    return parameters;
}

void TCitiForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done when the dialog is shown, so that typing starts in the date format whichever field was
    // created or focused before.
    datumformatum->setFocus();
}

bool EditCitiParameters(QWidget* owner)
{
    TCitiForm form(owner);
    // With nothing stored yet the form opens on default-made parameters.
    form.SetParameters(ReadCitiParameters().value_or(CitiParameters{}));
    // Anything but acceptance returns before the write, so the stored parameters stay as they
    // were.
    if (ShowModalScripted(&form) != QDialog::Accepted)
        return false;
    WriteCitiParameters(form.Parameters());
    return true;
}

} // namespace transfers
