/*
 * Runs a small modal sheet for typing partial amounts and hands their total back through
 * AskPartialSums. The dialog owns the book while the view only shows it, so the constructor joins
 * the two and the destructor parts them.
 */
#include "app/orders/settlement/TReszadat.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"

#include <QVBoxLayout>

namespace settlement {

TReszadat::TReszadat(int rows, QWidget* parent)
    : QDialog(parent), book_(std::make_unique<TF1Book6>()), rows_(rows)
{
    setObjectName(QStringLiteral("Reszadat"));
    setWindowTitle(QStringLiteral("Részösszegek"));
    auto* layout = new QVBoxLayout(this);
    view_ = new TSheetView(this);
    view_->setObjectName(QStringLiteral("F1Book"));
    // Only the n cells of column 1 take typing.
    book_->SetSelection(1, 1, rows, 1);
    book_->SetProtection(false, false);
    book_->SetSelection(1, 1, 1, 1);
    book_->SetShowLockedCellsError(false);
    book_->SetEnableProtection(true);
    view_->SetBook(book_.get());
    layout->addWidget(view_);
    auto* ok = new TBtnRendben(this);
    ok->setObjectName(QStringLiteral("BtnRendben"));
    auto* cancel = new TBtnPardon(this);
    cancel->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({ok, cancel}));
    connect(ok, &QPushButton::clicked, this, [this] {
        // An amount still open in the cell editor is written to the book first; otherwise Sum()
        // would miss it.
        view_->CommitEditing();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(260, 120 + 22 * std::min(rows, 12));
}

TReszadat::~TReszadat()
{
    // The members, book_ among them, are destroyed before the QDialog base deletes its child view,
    // so the view has to let go of the book here.
    view_->SetBook(nullptr);
}

double TReszadat::Sum() const
{
    double sum = 0;
    for (int row = 1; row <= rows_; ++row)
        sum += book_->Number(row, 1);
    return sum;
}

bool AskPartialSums(QWidget* parent, int rows, double& sum)
{
    TReszadat dialog(rows, parent);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    sum = dialog.Sum();
    return true;
}

} // namespace settlement
