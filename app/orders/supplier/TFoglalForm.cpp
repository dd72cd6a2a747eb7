/*
 * Shows the reservation rows of one article on a sheet that serves as both display and input.
 * BookLoad reads rows_ and writes them from kFirstRow down, the user edits cells there, and
 * BtnFoglalClick reads the current row back from the sheet and hands it to Reserve. Sheet row and
 * rows_ index differ by kFirstRow, so the two are refilled together. The lapse choice exists only
 * as the cell's text, compared with the slots of texts_.
 */
#include "app/orders/supplier/TFoglalForm.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace supplierorders {

namespace {

// The slot whose text stands in parentheses after slot 1 in the sheet's first line.
constexpr int kTitleIndex = 10;
constexpr int kColumnTitleRow = 7;
constexpr int kSuggestedColumn = 6;
constexpr int kEndColumn = 7;
constexpr int kAutomaticColumn = 8;

} // namespace

// man and texts are kept by reference and must outlive the form, while list becomes the form's own
// copy. The book is attached to the view before BookLoad fills it.
TFoglalForm::TFoglalForm(QWidget* owner, TTopMan& man, const TRenv02Texts& texts, TReservationList list,
                         const QString& articleName)
    : QDialog(owner), man_(man), texts_(texts), list_(std::move(list)), articleName_(articleName),
      book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("FoglalForm"));
    setWindowTitle(QStringLiteral("Készlet foglalás"));
    auto* layout = new QVBoxLayout(this);
    FoglalBook = new TSheetView(this);
    FoglalBook->setObjectName(QStringLiteral("FoglalBook"));
    FoglalBook->SetBook(book_.get());
    layout->addWidget(FoglalBook, 1);
    auto* buttons = new QHBoxLayout;
    BtnAutomata = new TXButton(this);
    BtnAutomata->setObjectName(QStringLiteral("BtnAutomata"));
    BtnAutomata->setText(QStringLiteral("&Automatika"));
    BtnFoglal = new TXButton(this);
    BtnFoglal->setObjectName(QStringLiteral("BtnFoglal"));
    BtnFoglal->setText(QStringLiteral("&Lefoglal"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnAutomata, BtnFoglal})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFoglal, &QPushButton::clicked, this, &TFoglalForm::BtnFoglalClick);
    connect(BtnAutomata, &QPushButton::clicked, this, &TFoglalForm::BtnAutomataClick);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // Without byHand even BtnRendben and BtnPardon are disabled, and the form is left with Esc or
    // the window frame, both of which reach reject.
    for (TXButton* button : {BtnAutomata, BtnFoglal, BtnRendben, BtnPardon})
        button->setEnabled(list_.byHand);
    resize(760, 360);
    LoadFormPlacement(this);
    BookLoad();
    book_->SetActiveCell(kFirstRow, kSuggestedColumn);
    FoglalBook->setFocus();
}

TFoglalForm::~TFoglalForm() { SaveFormPlacement(this); }

void TFoglalForm::Fej()
{
    TF1Book6& book = *book_;
    book.SetText(1, 1, texts_.Slot(1) + QStringLiteral(" (") + texts_.Slot(kTitleIndex) + u')');
    book.SetText(2, 1, QStringLiteral("RENV02"));
    book.SetText(4, 1, texts_.Slot(2) + u' ' + QString::fromLatin1(list_.article).trimmed() + QStringLiteral(", ")
                           + articleName_);
    book.SetText(5, 1, texts_.Slot(3) + u' ' + QString::number(list_.needed, 'f', 2));
    int col = 1;
    // Slot 5 holds the column titles separated by bars: three titles fill columns 1, 2 and 3 of
    // the row above kFirstRow.
    for (const QString& title : texts_.Slot(5).split(u'|'))
        book.SetText(kColumnTitleRow, col++, title);
}

void TFoglalForm::BookLoad()
{
    TF1Book6& book = *book_;
    if (book.LastRow() > 0 && book.LastCol() > 0)
        book.ClearRange(1, 1, book.LastRow(), book.LastCol(), SheetClearAll);
    book.SetColWidthUnits(0);  // widths in 1/256 of a character
    int col = 1;
    // "12,40" makes column 1 3072 wide and column 2 10240. An entry that is not a positive number
    // takes up no column.
    for (const QString& width : texts_.Slot(6).split(u',', Qt::SkipEmptyParts))
        if (const int value = width.trimmed().toInt(); value > 0)
            book.SetColWidth(col++, value * 256);
    Fej();
    rows_ = LoadReservationRows(man_, list_);
    const int decimals = Sysr().kpmenytiz;
    const QString yearEnd = DateToText(CymdToDate(PackedDate{uint8_t(TPrfStdDates::CenturyOf(PrgIni().YearShort())),
                                                             uint8_t(PrgIni().YearShort()), 12, 31}));
    int row = kFirstRow;
    for (const TReservationRow& line : rows_) {
        auto number = [&](int at, double value) { book.SetText(row, at, QString::number(value, 'f', decimals)); };
        book.SetText(row, 1, QString::fromLatin1(line.warehouse).trimmed());
        number(3, line.others);
        number(4, line.own);
        // A row without a stock value gets dashes and no end date or lapse text. The dash does not
        // convert to a number, so BtnFoglalClick ignores such a row.
        if (line.stock) {
            number(2, *line.stock);
            number(5, line.free);
            number(kSuggestedColumn, line.suggested);
            book.SetText(row, kEndColumn, yearEnd);
            // Each load starts from slot 7, the choice that does not lapse; BtnFoglalClick asks
            // for lapsing only when the cell equals slot 8.
            book.SetText(row, kAutomaticColumn, texts_.Slot(7));
        } else {
            for (int at : {2, 5, kSuggestedColumn})
                book.SetText(row, at, QStringLiteral("-"));
        }
        ++row;
    }
}

void TFoglalForm::BtnFoglalClick()
{
    TF1Book6& book = *book_;
    const int row = book.Row();
    const int col = book.Col();
    const int index = row - kFirstRow;
    if (index < 0 || index >= int(rows_.size()))
        return;
    QString quantityText = book.Text(row, kSuggestedColumn).trimmed();
    quantityText.replace(u',', u'.');
    bool ok = false;
    const double quantity = quantityText.toDouble(&ok);
    if (!ok || quantity <= 0)
        return;
    QString message;
    // When Reserve fails the sheet is left as typed, so the user can correct the row; an empty
    // message means there is nothing to show.
    if (!Reserve(man_, list_, rows_[size_t(index)], quantity, TextToDate(book.Text(row, kEndColumn)),
                 book.Text(row, kAutomaticColumn) == texts_.Slot(8), message)) {
        if (!message.isEmpty())
            PrfStd().Alert(message);
        return;
    }
    // The reload clears the sheet and brings fresh stock and suggestions, so edits in other rows
    // are lost and the cursor, saved above, is put back afterwards.
    BookLoad();
    book.SetActiveCell(row, col);
    FoglalBook->setFocus();
}

void TFoglalForm::BtnAutomataClick()
{
    TF1Book6& book = *book_;
    const int row = book.Row();
    if (row < kFirstRow || row >= kFirstRow + int(rows_.size()))
        return;
    // A cell holding anything other than slot 7 returns to slot 7, so typed text cannot survive
    // the toggle.
    book.SetText(row, kAutomaticColumn,
                 book.Text(row, kAutomaticColumn) == texts_.Slot(7) ? texts_.Slot(8) : texts_.Slot(7));
}

void TFoglalForm::reject()
{
    if (list_.byHand)
        DeleteUserReservations(man_, list_.holder, list_.article);
    QDialog::reject();
}

} // namespace supplierorders
