/*
 * Splits an amount over payment instruments in a grid that grows by itself and can be confirmed
 * only when nothing is left over. The constructor builds the controls and reads the instruments
 * once; each Execute then resets the fields, puts the whole amount on row 1 and runs the dialog.
 * Edits in the grid recompute the difference, which switches the confirm button. The cash field
 * only feeds the change shown and has no effect on the split. After a confirmation, Lines reads
 * the result straight from the grid.
 */
#include "app/voucherentry/payment/TSzlFizFormx.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/params/ParamTable.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int cName = 0;
constexpr int cAmount = 1;

// A number of the grid or the cash field: "," and "." both separate the
// decimals, blanks group the thousands; an empty or unreadable text counts 0.
double Amount(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QChar(' '));
    // Non-breaking blanks are removed as well, since formatted or pasted numbers may group with
    // them: "1 234,50" is read as 1234.5 with either kind of blank.
    plain.remove(QChar(0x00A0));
    plain.replace(QChar(','), QChar('.'));
    return plain.toDouble();
}

// A field of a FIZESZK line as a number in 0..max; outside it, 0.
int Field(const QString& text, int max)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= max ? value : 0;
}

} // namespace

TSzlFizFormx::TSzlFizFormx(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SzlFizFormx"));
    setWindowTitle(QStringLiteral("Fizetőeszközök"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    lBrutto = new QLabel(this);
    top->addRow(QStringLiteral("Fiztetendő:"), lBrutto);
    sioKp = new QLineEdit(this);
    sioKp->setAlignment(Qt::AlignRight);
    auto* cash = new QHBoxLayout;
    cash->addWidget(sioKp);
    cash->addWidget(new QLabel(QStringLiteral("Ft"), this));
    auto* cashLabel = new QLabel(QStringLiteral("&Kp.:"), this);
    cashLabel->setBuddy(sioKp);
    top->addRow(cashLabel, cash);
    lVissza = new QLabel(this);
    top->addRow(QStringLiteral("Visszajáró:"), lVissza);
    layout->addLayout(top);
    sgFiz = new QTableWidget(0, 2, this);
    sgFiz->setHorizontalHeaderLabels({QStringLiteral("Fizetési mód"), QStringLiteral("Kiegyenlítés")});
    sgFiz->horizontalHeader()->setSectionResizeMode(cName, QHeaderView::Stretch);
    sgFiz->verticalHeader()->hide();
    layout->addWidget(sgFiz);
    auto* difference = new QHBoxLayout;
    difference->addWidget(new QLabel(QStringLiteral("Eltérés"), this));
    lElter = new QLabel(this);
    difference->addWidget(lElter);
    difference->addStretch();
    layout->addLayout(difference);
    auto* buttons = new QHBoxLayout;
    BtnRendben1 = new TBtnRendben(this);
    BtnPardon1 = new TBtnPardon(this);
    NameObjects({{lBrutto, "lBrutto"}, {sioKp, "sioKp"}, {lVissza, "lVissza"}, {sgFiz, "sgFiz"}, {lElter, "lElter"},
                 {BtnRendben1, "BtnRendben1"}, {BtnPardon1, "BtnPardon1"}});
    buttons->addStretch();
    buttons->addWidget(BtnRendben1);
    buttons->addWidget(BtnPardon1);
    layout->addLayout(buttons);

    connect(sioKp, &QLineEdit::editingFinished, this, [this] { sioKpExit(); });
    // itemChanged also fires when code sets a cell, not just on user input; AddRow blocks the
    // grid's signals for that reason.
    connect(sgFiz, &QTableWidget::itemChanged, this, [this] {
        sgFizCellExit();
        KeepEmptyLastRow();
    });
    connect(BtnRendben1, &QPushButton::clicked, this, [this] {
        // Execute returns this flag and not the dialog's result code, so it has to be set before
        // accept ends the modal run.
        confirmed_ = true;
        accept();
    });
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    // The instruments must be loaded before the first AddRow, because each row's combo box is
    // filled from them at creation.
    FormCreate();
    CentreForm(this);
}

// The instruments of FIZESZK in file order; no file, no instruments.
void TSzlFizFormx::FormCreate()
{
    QFile file(ParamFileName(PrgIni().DataDir, QStringLiteral("FIZESZK")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const QStringList fields = FromCp1250(TPrfStdFields::CwiToAnsi(bytes)).split(QChar('/'));
        // A line without its "/" names no instrument.
        if (fields.size() < 2 || fields[0].trimmed().isEmpty())
            continue;
        TParaminiData entry;
        entry.name = fields[0].trimmed();
        entry.btip = Field(fields[1], 255);
        entry.kod = uint16_t(fields.size() > 2 ? Field(fields[2], 65535) : 0);
        // Missing fields count as 0, and everything after the third "/" is taken as one field.
        // "Card/9/12/3" gives 9, 12 and 3, while "Card/9/12/3/x" leaves "3/x", which is no number,
        // so fizmo becomes 0.
        entry.fizmo = uint8_t(fields.size() > 3 ? Field(fields.mid(3).join(QChar('/')), 255) : 0);
        instruments_.push_back(entry);
    }
}

void TSzlFizFormx::AddRow(const QString& name, const QString& amount)
{
    // Without the blocker, setting the amount cell would start the sum and the empty-row check
    // while the row is still being built.
    const QSignalBlocker blocker(sgFiz);
    const int row = sgFiz->rowCount();
    sgFiz->insertRow(row);
    auto* choice = new QComboBox(sgFiz);
    choice->setMaxVisibleItems(4);
    for (const TParaminiData& entry : instruments_)
        choice->addItem(entry.name);
    // A combo box selects its first item when filled, so the choice is always set here: an empty
    // name is not found, giving -1 and an unselected row. The signal is connected afterwards, so
    // this initial choice does not trigger KeepEmptyLastRow.
    choice->setCurrentIndex(choice->findText(name));
    connect(choice, &QComboBox::currentIndexChanged, this, [this] { KeepEmptyLastRow(); });
    sgFiz->setCellWidget(row, cName, choice);
    auto* cell = new QTableWidgetItem(amount);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sgFiz->setItem(row, cAmount, cell);
}

void TSzlFizFormx::KeepEmptyLastRow()
{
    const int last = sgFiz->rowCount() - 1;
    if (last < 0)
        return;
    const auto* choice = qobject_cast<QComboBox*>(sgFiz->cellWidget(last, cName));
    const QTableWidgetItem* cell = sgFiz->item(last, cAmount);
    // Either a chosen instrument or an amount makes the row count as filled. The row added has
    // neither, so one call adds at most one row.
    if ((choice && choice->currentIndex() >= 0) || (cell && !cell->text().trimmed().isEmpty()))
        AddRow(QString(), QString());
}

bool TSzlFizFormx::Execute(QWidget* owner, uint8_t btip, double amount)
{
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
    {
        const QSignalBlocker blocker(sgFiz);
        sgFiz->setRowCount(0);
    }
    sioKp->clear();
    lElter->setText(QStringLiteral("0"));
    lVissza->setText(QStringLiteral("0"));
    // Both the change and the difference are computed against amount_, so it is set before
    // sgFizCellExit runs below.
    amount_ = amount;
    AddRow(instruments_.empty() ? QString() : instruments_.front().name,
           TPrfStdNumbers::FloatToFixed(amount, 2));
    lBrutto->setText(TPrfStdNumbers::MoneyToStr(amount, 2));
    // The dialog can be shown repeatedly; clearing the flag keeps an earlier confirmation from
    // surviving a later cancel.
    confirmed_ = false;
    // A cash receipt is paid by the instrument of row 1 alone.
    sgFiz->setEnabled(btip != 7);
    if (btip != 7)
        KeepEmptyLastRow();
    // Row 1 was added with signals blocked, so the difference and the button state are computed
    // explicitly once before showing.
    sgFizCellExit();
    sioKp->setFocus();
    ShowModalScripted(this);
    return confirmed_;
}

std::vector<TSzlFizFormx::TLine> TSzlFizFormx::Lines() const
{
    std::vector<TLine> lines;
    for (int row = 0; row < sgFiz->rowCount(); ++row) {
        const auto* choice = qobject_cast<QComboBox*>(sgFiz->cellWidget(row, cName));
        if (!choice || choice->currentIndex() < 0)
            continue;
        TLine line;
        line.name = choice->currentText();
        const QTableWidgetItem* cell = sgFiz->item(row, cAmount);
        line.amount = cell ? Amount(cell->text()) : 0;
        for (const TParaminiData& entry : instruments_)
            if (entry.name == line.name) {
                // The pointer leads into instruments_, which is filled only during construction,
                // so it stays valid as long as the dialog lives. Where two instruments share a
                // name, the first one in the list is taken.
                line.instrument = &entry;
                break;
            }
        lines.push_back(line);
    }
    return lines;
}

void TSzlFizFormx::sioKpExit()
{
    // With 4500 to pay and 5000 handed over the change is 500; too little cash gives a negative
    // value, and an empty field counts as 0.
    lVissza->setText(TPrfStdNumbers::MoneyToStr(Amount(sioKp->text()) - amount_, 2));
}

void TSzlFizFormx::sgFizCellExit()
{
    double sum = 0;
    for (int row = 0; row < sgFiz->rowCount(); ++row)
        if (const QTableWidgetItem* cell = sgFiz->item(row, cAmount))
            sum += Amount(cell->text());
    // Rounding comes before the test for zero because binary fractions rarely add up exactly: 0.10
    // and 0.20 against 0.30 leave a tiny remainder that would otherwise keep the button disabled.
    const double difference = TPrfStdNumbers::RoundTo(amount_ - sum, 2);
    lElter->setText(TPrfStdNumbers::FloatToNumStr(difference, 2));
    BtnRendben1->setEnabled(difference == 0);
}
