/*
 * Lists the compensations found in the tables and puts the letter of the current one on a sheet.
 * showEvent fills entries_ and the tree in the same order, and Print uses the row index to find
 * the entry. The letter is written through a TF1Pri whose new-page handler repeats the head, with
 * the left items in columns 1 to 3 and the right ones in columns 5 to 7. The finished sheet is
 * shown in a viewer owned by this dialog.
 */
#include "app/banking/clearing/TKompPrint.h"

#include "base/controls/FormPlacement.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace clearing {
namespace {

constexpr int kKompPrintTextLeft = 6, kKompPrintDecimals = 12, kBold = 1;
constexpr int kEmptyRowsAfterHead = 6, kEmptyRowsBeforeHeadings = 3;

void WriteLetterHead(TF1Pri& pri, const TCompensationLetter& letter, const QString& number)
{
    pri.WritePageHeader(QStringLiteral("Kompenzáló levél"), QStringLiteral("Kompen01"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
    // Without a partner record this line is left blank, but the row is still advanced, so the rest
    // of the head keeps its position.
    if (letter.partnerFound)
        pri.WriteCell(1,
                      letter.partnerName + QStringLiteral(" [") + letter.partner + QStringLiteral("] - ") + number
                          + u' ' + letter.date,
                      kKompPrintTextLeft);
    pri.NewLine();
    for (int n = 0; n < kEmptyRowsAfterHead; ++n)
        pri.NewLine();
    pri.WriteCell(1, QStringLiteral("Levelezési cím:"), kKompPrintTextLeft);
    // The address lines go into column 5, starting in the row of the caption in column 1. An empty
    // line still takes up its row, so the headings below stay at a fixed distance.
    for (const QString& line : {letter.nameLine, letter.town, letter.street, letter.postalCode}) {
        pri.WriteCell(5, line, kKompPrintTextLeft);
        pri.NewLine();
    }
    for (int n = 0; n < kEmptyRowsBeforeHeadings; ++n)
        pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, QStringLiteral("Bizonylat|Érték|Maradvány| |Bizonylat|Érték|Maradvány"), QStringLiteral("ccccccc"));
    pri.NewLine();
}

// Writes three neighbouring cells starting at col: 1 fills columns 1 to 3, 5 fills 5 to 7, and
// column 4 stays as the gap. If the invoice wasn't found, its number stands alone, without amounts
// that would read as real zeros.
void WriteItem(TF1Pri& pri, int col, const TLetterItem& item, int decimals)
{
    pri.WriteCell(col, item.invoice, kKompPrintTextLeft);
    if (!item.invoiceFound)
        return;
    pri.WriteFloat(col + 1, decimals, item.value, kKompPrintDecimals);
    pri.WriteFloat(col + 2, decimals, item.remainder, kKompPrintDecimals);
}

} // namespace

TKompPrint::TKompPrint(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("KompPrint"));
    setWindowTitle(QStringLiteral("Kompenzálások nyomtatása"));
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels({QStringLiteral("Kompenzálás"), QStringLiteral("Dátum"), QStringLiteral("Partner"),
                          QStringLiteral("Partner neve"), QStringLiteral("Bizonylatok")});
    BtnNyomtat = new QPushButton(QStringLiteral("Nyomtat"), this);
    BtnNyomtat->setObjectName(QStringLiteral("BtnNyomtat"));
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(XLV);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnNyomtat);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { Print(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 360);
    LoadFormPlacement(this);
}

// The list is read again at each show, not in the constructor. Tree and entries_ are rebuilt
// together because Print relies on equal indexes; a sorted tree would print the wrong letter.
void TKompPrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    XLV->clear();
    // The whole string is passed, while TKomp posts under its last character only, so
    // compensations made under earlier marks are listed too. The fallback must stay the same as in
    // TKomp::Compensate, or its vouchers wouldn't be looked for here.
    const QString marks = Sysr().kompjel.isEmpty() ? QStringLiteral("!") : Sysr().kompjel;
    entries_ = ListCompensations(man_, marks);
    for (const TCompensationEntry& entry : entries_)
        new QTreeWidgetItem(XLV, {entry.number, entry.date.toString(QStringLiteral("yyyy.MM.dd")), entry.partner,
                                  entry.partnerName, entry.references.join(QStringLiteral(", "))});
    if (XLV->topLevelItemCount() > 0)
        XLV->setCurrentItem(XLV->topLevelItem(0));
    XLV->setFocus();
}

// Accepting and rejecting a dialog both end here, so the placement is saved on either way out.
void TKompPrint::done(int result)
{
    SaveFormPlacement(this);
    QDialog::done(result);
}

TF1Form* TKompPrint::Print()
{
    // No current row gives -1, which the next test turns into a null result before entries_ is
    // indexed.
    const int index = XLV->currentItem() ? XLV->indexOfTopLevelItem(XLV->currentItem()) : -1;
    if (index < 0 || index >= int(entries_.size()))
        return nullptr;
    const TCompensationEntry& entry = entries_[size_t(index)];
    const TCompensationLetter letter = ReadCompensationLetter(man_, entry);
    const int decimals = Sysr().kpkerekit;
    auto* viewer = new TF1Form(this);
    viewer->setWindowTitle(QStringLiteral("Kompenzáló levél"));
    {
        // The block ends the writer's life before the viewer is shown. Its handler refers to pri,
        // letter and entry, which are locals of this call, so the writer must not outlive it.
        TF1Pri pri(viewer->F1Book(), {}, QStringLiteral("24,12,12,8,24,12,12"), false);
        // Set before the first NewPage, so that the first page gets its head as well.
        pri.OnNewPage = [&pri, &letter, &entry] { WriteLetterHead(pri, letter, entry.number); };
        pri.NewPage(false);
        // The sides share rows and the longer one sets their number: three items left and one
        // right give three rows, the last two with empty right columns.
        for (size_t n = 0; n < std::max(letter.left.size(), letter.right.size()); ++n) {
            if (n < letter.left.size())
                WriteItem(pri, 1, letter.left[n], decimals);
            if (n < letter.right.size())
                WriteItem(pri, 5, letter.right[n], decimals);
            pri.NewLine();
        }
        pri.NewLine();
        pri.NewLine();
        pri.WriteCellEx(1, QStringLiteral("Kompenzált érték"), kKompPrintTextLeft, kBold, 0);
        pri.WriteFloat(2, decimals, letter.leftSum, kKompPrintDecimals);
        pri.WriteCellEx(5, QStringLiteral("Kompenzált érték"), kKompPrintTextLeft, kBold, 0);
        pri.WriteFloat(6, decimals, letter.rightSum, kKompPrintDecimals);
    }
    viewer->show();
    return viewer;
}

} // namespace clearing
