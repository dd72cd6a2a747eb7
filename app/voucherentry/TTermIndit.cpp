/*
 * Lets the user correct the quantities of a list of products and returns them in the same order.
 * AskProductQuantities builds the lines from voucher rows and article names, hands them to
 * SetRows, runs the dialog and collects Rows. The dialog keeps its own copy of the lines, and the
 * grid supplies only the quantity on the way back.
 */
#include "app/voucherentry/TTermIndit.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/helpers/ShowModalScripted.h"
#include "schema/records/CTORZS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

enum { cTermCikk, cMegnevezes, cMennyiseg };

} // namespace

TTermIndit::TTermIndit(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TermIndit"));
    auto* layout = new QVBoxLayout(this);
    MenyGrid = new QTableWidget(0, 3, this);
    MenyGrid->setObjectName(QStringLiteral("MenyGrid"));
    MenyGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Cikk"), QStringLiteral("Megnevezés"), QStringLiteral("Mennnyiség")});
    MenyGrid->verticalHeader()->hide();
    MenyGrid->horizontalHeader()->setSectionResizeMode(cMegnevezes, QHeaderView::Stretch);
    layout->addWidget(MenyGrid);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(560, 360);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { done(2); });
}

void TTermIndit::SetRows(const std::vector<TQuantityRow>& rows)
{
    rows_ = rows;
    MenyGrid->setRowCount(int(rows.size()));
    for (int n = 0; n < int(rows.size()); ++n) {
        const TQuantityRow& row = rows[size_t(n)];
        // Codes and names are fixed-width fields, so the length is given and the padding trimmed
        // for display. Rows() reads the quantity text back, so an accepted 1.234 returns as 1.23.
        const QString texts[] = {FromCp1250(QByteArrayView(row.ckod, 8)).trimmed(),
                                 FromCp1250(QByteArrayView(row.cnev, 40)).trimmed(),
                                 QString::number(double(row.menny), 'f', 2)};
        for (int col = 0; col < 3; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            if (col != cMennyiseg)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            MenyGrid->setItem(n, col, item);
        }
    }
}

std::vector<TTermIndit::TQuantityRow> TTermIndit::Rows() const
{
    // Starting from rows_ keeps code, name and flag exactly as passed in, padding included;
    // SetRows has made one grid line for each of them.
    std::vector<TQuantityRow> rows = rows_;
    for (int n = 0; n < int(rows.size()); ++n)
        rows[size_t(n)].menny = float(TPrfStdNumbers::StrToNum(MenyGrid->item(n, cMennyiseg)->text()));
    return rows;
}

void TTermIndit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreForm(this);
    // The cursor starts on the quantity, the one column that can be edited.
    if (MenyGrid->rowCount() > 0)
        MenyGrid->setCurrentCell(0, cMennyiseg);
    MenyGrid->setFocus();
}

std::vector<double> AskProductQuantities(QWidget* owner, const QString& caption, TTopFile& ctorzs,
                                         const std::vector<schema::BIZTET_Record>& rows)
{
    std::vector<TTermIndit::TQuantityRow> table;
    std::vector<double> quantities;
    for (const schema::BIZTET_Record& row : rows) {
        TTermIndit::TQuantityRow line{};
        std::memcpy(line.ckod, row.ckod, 8);
        schema::CTORZS_Record article{};
        // A row whose article is missing still gets a line, with a blank name, because the result
        // must match the rows one to one.
        if (vouchers::ops::ReadEqual(&ctorzs, 0, row.ckod, 8, article))
            std::memcpy(line.cnev, article.cnev, 40);
        else
            std::memset(line.cnev, ' ', 40);
        line.menny = row.menny;
        table.push_back(line);
        quantities.push_back(row.menny);
    }
    TTermIndit dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.SetRows(table);
    // Any result but 1 returns the quantities gathered from the rows, so the caller cannot tell a
    // refusal from an unchanged acceptance.
    if (ShowModalScripted(&dialog) != 1)
        return quantities;
    quantities.clear();
    for (const TTermIndit::TQuantityRow& line : dialog.Rows())
        quantities.push_back(line.menny);
    return quantities;
}
