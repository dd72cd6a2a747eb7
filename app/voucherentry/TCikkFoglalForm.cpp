/*
 * Two views share the dialog and take turns: the grid of offered lines, filled by SetLines and
 * read back by Lines, and a tree of the partner's reservation rows that ToggleReservations loads
 * at each opening. Quantities live in the grid's cell texts, so what Lines returns has been
 * rounded to two decimals on the way. The tree needs SetPartner and SetItemFile before it is
 * opened, and SetArticleFile for the article name above it; without the files it stays empty or
 * the name stays blank.
 */
#include "app/voucherentry/TCikkFoglalForm.h"

#include "app/voucherentry/TBizfejFormInt.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order is that of the header labels in the constructor and of the texts in SetLines; a column
// added or moved has to change in all three places.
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
    XLV = new QTreeWidget(this);
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels({QStringLiteral("cikk"), QStringLiteral("bizonylat"), QStringLiteral("mennyiség")});
    XLV->hide();
    layout->addWidget(XLV, 1);
    auto* buttons = new QHBoxLayout;
    BtnFelszabadit = new TXButton(this);
    BtnFelszabadit->setText(QStringLiteral("&Felszabadít"));
    BtnPardon = new TXButton(this);
    BtnPardon->setText(QStringLiteral("&Pardon"));
    BtnFoglalasok = new TXButton(this);
    BtnFoglalasok->setText(QStringLiteral("&Foglalások"));
    buttons->addWidget(BtnFoglalasok);
    buttons->addStretch(1);
    buttons->addWidget(BtnFelszabadit);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // Accepting only closes the dialog; the typed quantities stay in the grid and are read with
    // Lines.
    connect(BtnFelszabadit, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnFoglalasok, &QPushButton::clicked, this, &TCikkFoglalForm::ToggleReservations);
    connect(XLV, &QTreeWidget::currentItemChanged, this, &TCikkFoglalForm::ShowArticle);
    // A quantity above the reserved one is set back to it.
    connect(foglalgrid, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (col != cTaken)
            return;
        // The limit comes from the two-decimal text of the reserved cell, so the corrected text
        // parses to the same number and the cellChanged raised by setText changes nothing more.
        // With 5 reserved, 8 becomes 5. A negative entry stays in the cell and is dealt with in
        // Lines.
        const double reserved = TPrfStdNumbers::StrToNum(foglalgrid->item(row, cReserved)->text());
        QTableWidgetItem* taken = foglalgrid->item(row, cTaken);
        if (TPrfStdNumbers::StrToNum(taken->text()) > reserved)
            taken->setText(TPrfStdNumbers::FloatToFixed(reserved, 2));
    });
}

void TCikkFoglalForm::SetLines(const std::vector<TLine>& lines)
{
    // Filling the cells would otherwise raise cellChanged for each of them and run the quantity
    // check on a half-filled grid. The check is therefore not applied to the Taken values passed
    // in; Lines limits those.
    const QSignalBlocker quiet(foglalgrid);
    foglalgrid->setRowCount(int(lines.size()));
    for (int n = 0; n < int(lines.size()); ++n) {
        const TLine& line = lines[size_t(n)];
        const QString texts[] = {line.Voucher, QString::number(line.Row), line.Date,
                                 TPrfStdNumbers::FloatToFixed(line.Reserved, 2), TPrfStdNumbers::FloatToFixed(line.Taken, 2)};
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            // Only the quantity to take over can be typed; the other cells must keep the texts
            // that Lines parses.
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
        // Both ends are limited here, whatever the cell holds: with 5 reserved, -2 gives 0 and 8
        // gives 5.
        line.Taken = std::clamp(TPrfStdNumbers::StrToNum(foglalgrid->item(n, cTaken)->text()), 0.0, line.Reserved);
        lines.push_back(line);
    }
    return lines;
}

void TCikkFoglalForm::ToggleReservations()
{
    if (XLV->isVisible()) {
        XLV->hide();
        Cikknev->clear();
        foglalgrid->show();
        foglalgrid->setFocus();
        return;
    }
    // The rows are read again at each opening. When they cannot be read the tree still replaces
    // the grid, only empty.
    LoadReservations();
    foglalgrid->hide();
    XLV->show();
    XLV->setFocus();
}

void TCikkFoglalForm::LoadReservations()
{
    XLV->clear();
    if (biztet_ == nullptr)
        return;
    // The partner code goes into the filter as one quoted value.
    QString filter;
    try {
        // The quoting can throw for a partner code that cannot be put into a filter; the user is
        // then told and no row is read.
        filter = QStringLiteral("(ugyf=") + vouchers::ops::QuotedFilterCode(partner_)
                 + QStringLiteral(") and (stat>0) and (etip=1)");
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    // The filter belongs to this object's scope, so it has to live until the last read of the
    // loop.
    vouchers::ops::TScopedWhere where(*biztet_, filter);
    uint8_t key[255] = {};
    schema::BIZTET_Record row{};
    for (bool more = biztet_->btrv(filtered_op::kGetFirst, &row, 0, key); more;
         more = biztet_->btrv(engine::op::kGetNextExtended, &row, 0, key)) {
        auto* item = new QTreeWidgetItem(XLV);
        item->setText(0, FieldText(row.ckod));
        item->setText(1, BizIdText(&row, u'b') + QStringLiteral(" (") + QString::number(row.sor) + u')');
        item->setText(2, TPrfStdNumbers::FloatToFixed(row.menny, Sysr().kpmenytiz));
    }
}

void TCikkFoglalForm::ShowArticle()
{
    const QTreeWidgetItem* item = XLV->currentItem();
    schema::CTORZS_Record article{};
    // The tree keeps only texts, so the code goes back to code page 1250 and to the 8 bytes that
    // the key read compares. No current row, no article file and an unknown article all leave the
    // name blank.
    if (item == nullptr || ctorzs_ == nullptr
        || !vouchers::ops::ReadEqual(ctorzs_, 0, vouchers::ops::FixedCode(ToCp1250(item->text(0)), 8).constData(), 8,
                                     article)) {
        Cikknev->clear();
        return;
    }
    Cikknev->setText(FieldText(article.cnev) + QStringLiteral(" (") + FieldText(article.ikod) + u')');
}
