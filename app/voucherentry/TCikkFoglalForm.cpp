#include "app/voucherentry/TCikkFoglalForm.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum TColumn { cVoucher, cRow, cDate, cReserved, cTaken };

} // namespace

TCikkFoglalForm::TCikkFoglalForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CikkFoglalForm"));
    setWindowTitle(QStringLiteral("Foglalások"));
    auto* layout = new QVBoxLayout(this);
    Cikknev = new QLabel(this);
    layout->addWidget(Cikknev);
    foglalgrid = new QTableWidget(0, 5, this);
    foglalgrid->setObjectName(QStringLiteral("foglalgrid"));
    foglalgrid->setHorizontalHeaderLabels(
        {QStringLiteral("Bizonylat"), QStringLiteral("sor"), QStringLiteral("Dátum"), QStringLiteral("Foglalt"),
         QStringLiteral("Felszabadít")});
    foglalgrid->verticalHeader()->hide();
    layout->addWidget(foglalgrid, 1);
    auto* buttons = new QHBoxLayout;
    BtnFelszabadit = new TXButton(this);
    BtnFelszabadit->setText(QStringLiteral("&Felszabadít"));
    BtnPardon = new TXButton(this);
    BtnPardon->setText(QStringLiteral("&Pardon"));
    buttons->addStretch(1);
    buttons->addWidget(BtnFelszabadit);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFelszabadit, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // A quantity above the reserved one is set back to it.
    connect(foglalgrid, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (col != cTaken)
            return;
        const double reserved = TPrfStdNumbers::StrToNum(foglalgrid->item(row, cReserved)->text());
        QTableWidgetItem* taken = foglalgrid->item(row, cTaken);
        if (TPrfStdNumbers::StrToNum(taken->text()) > reserved)
            taken->setText(QString::number(reserved, 'f', 2));
    });
}

void TCikkFoglalForm::SetLines(const std::vector<TLine>& lines)
{
    const QSignalBlocker quiet(foglalgrid);
    foglalgrid->setRowCount(int(lines.size()));
    for (int n = 0; n < int(lines.size()); ++n) {
        const TLine& line = lines[size_t(n)];
        const QString texts[] = {line.Voucher, QString::number(line.Row), line.Date,
                                 QString::number(line.Reserved, 'f', 2), QString::number(line.Taken, 'f', 2)};
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            if (col != cTaken)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            foglalgrid->setItem(n, col, item);
        }
    }
}

std::vector<TCikkFoglalForm::TLine> TCikkFoglalForm::Lines() const
{
    std::vector<TLine> lines;
    for (int n = 0; n < foglalgrid->rowCount(); ++n) {
        TLine line;
        line.Voucher = foglalgrid->item(n, cVoucher)->text();
        line.Row = foglalgrid->item(n, cRow)->text().toInt();
        line.Date = foglalgrid->item(n, cDate)->text();
        line.Reserved = TPrfStdNumbers::StrToNum(foglalgrid->item(n, cReserved)->text());
        line.Taken = std::clamp(TPrfStdNumbers::StrToNum(foglalgrid->item(n, cTaken)->text()), 0.0, line.Reserved);
        lines.push_back(line);
    }
    return lines;
}
