/*
 * Fills a sheet with one row for each customer price line of an article, lets a pick list put
 * other partners into rows, and hands back the prices whose cells are selected. PutRow is the one
 * way data gets into the rows, both for the constructor's first fill and for PutPartner. The two
 * closing buttons do nothing but accept or reject. The opener must therefore call ChosenPrices
 * itself while the form still exists, because the answer is read from the sheet's cells and
 * selection at that moment and is not stored anywhere.
 */
#include "app/managers/itemmanager/ItemExportForm.h"

#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/grids/PickListProtocol.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

using namespace itemmanager;

TExportForm::TExportForm(QWidget* owner, TTopMan& tables, const char (&article)[8], double exportPrice)
    : QDialog(owner), tables_(tables), exportPrice_(exportPrice), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(QStringLiteral("Export Ár"));
    resize(640, 360);
    const QStringList headings = {QStringLiteral("Vevőkód"), QStringLiteral("Vevő neve"), QStringLiteral("DEV"),
                                  QStringLiteral("Árfolyam"), QStringLiteral("Egységár")};
    // Sheet columns count from 1 and the list from 0: ecPartner (1) takes headings[0], ecPrice (5)
    // takes headings[4].
    for (int col = ecPartner; col <= ecPrice; ++col)
        book_->SetText(1, col, headings[col - 1]);
    book_->SetColWidth(ecName, 30 * 256);  // characters, in 1/256 of one
    auto* layout = new QVBoxLayout(this);
    ExportSheet = new TSheetView(this);
    ExportSheet->setObjectName(QStringLiteral("ExportSheet"));
    layout->addWidget(ExportSheet, 1);
    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnFeldolgozas = new TBtnFeldolg(this);
    BtnFeldolgozas->setObjectName(QStringLiteral("BtnFeldolgozas"));
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnLista, BtnFeldolgozas, BtnPardon}) {
        // A dialog presses an auto-default button on Enter, so without this Enter could list
        // partners or close the form.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // The stretch goes in at index 1, behind BtnLista, and pushes the two closing buttons to the
    // right edge.
    buttons->insertStretch(1, 1);
    layout->addLayout(buttons);
    connect(BtnLista, &QAbstractButton::clicked, this, &TExportForm::BtnListaClick);
    connect(BtnFeldolgozas, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);

    partnerList_ = new TUgyfLis(this);
    partnerList_->lista->Modal = true;
    // Only partners of some kind with a currency can have an export price.
    const TLstd::TFilterEvent listable = partnerList_->lista->OnLsFilter;
    // The list's own filter is captured before it is replaced and still decides first. The
    // currency test needs a record, so it applies only in the lsData phase with a buffer; other
    // phases pass.
    partnerList_->lista->OnLsFilter = [this, listable](TLstd* sender, uint8_t phase) {
        if (listable && !listable(sender, phase))
            return false;
        return phase != TLstd::lsData || sender->Buffer == nullptr
            || ExportPartnerListable(*static_cast<const schema::UGYFEL_Record*>(sender->Buffer));
    };

    // Currencies without a rate are gathered for one message after the loop: rows in EUR, EUR and
    // USD, none with a rate, name EUR and USD once each.
    QStringList missing;
    int row = kFirstRow;
    for (const TExportRow& line : CustomerExportRows(tables_, article, exportPrice_)) {
        PutRow(row++, line);
        if (!line.Rate && !missing.contains(QString::fromLatin1(line.Currency.trimmed())))
            missing << QString::fromLatin1(line.Currency.trimmed());
    }
    book_->SetActiveCell(kFirstRow, ecPrice);
    ExportSheet->SetBook(book_.get());
    // This still runs in the constructor, so the message comes before the form is shown.
    if (!missing.isEmpty())
        PrfStd().Alert(MissingRateText(missing));
}

TExportForm::~TExportForm()
{
    // The book is a member and goes before the base class deletes the child widgets, so the view
    // has to let go of it here.
    ExportSheet->SetBook(nullptr);
}

void TExportForm::PutRow(int row, const TExportRow& line)
{
    // A line without a rate or price leaves those cells unwritten. Without clearing first, the
    // previous partner's numbers would stay and ChosenPrices could return them for the new one.
    book_->ClearRange(row, ecPartner, row, ecPrice, SheetClearValues);
    book_->SetText(row, ecPartner, TPrfStd::FromDbText(line.Partner).trimmed());
    book_->SetText(row, ecName, line.Name);
    book_->SetText(row, ecCurrency, TPrfStd::FromDbText(line.Currency).trimmed());
    if (line.Rate)
        book_->SetNumber(row, ecRate, *line.Rate);
    if (line.UnitPrice)
        book_->SetNumber(row, ecPrice, *line.UnitPrice);
}

bool TExportForm::PutPartner(int row, const schema::UGYFEL_Record& partner)
{
    const TExportRow line = ExportRowOf(tables_.Deviza(), partner, exportPrice_);
    PutRow(row, line);
    // The row is filled by now, so the partner stays in it without a rate and only the caller's
    // result tells the difference.
    if (!line.Rate)
        PrfStd().Alert(MissingRateText({QString::fromLatin1(line.Currency.trimmed())}));
    return line.Rate.has_value();
}

void TExportForm::BtnListaClick()
{
    // Both are reset so that neither the record nor the exit code of an earlier run can pass for a
    // new choice.
    chosen_ = {};
    partnerList_->lista->ExitCode = plNone;
    partnerList_->lista->Execute(&chosen_);
    if (!TakePickListChoice(partnerList_->lista->ExitCode))
        return;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    // One range within a single row is required, however many columns it spans. There is no lower
    // limit, so a row below the listed customers works too and adds a partner.
    if (book_->SelectionCount() != 1 || !book_->GetSelection(0, row1, col1, row2, col2) || row1 != row2
        || row1 < kFirstRow)
        return;
    PutPartner(row1, chosen_);
}

std::vector<TExportPrice> TExportForm::ChosenPrices() const
{
    std::vector<TExportPrice> prices;
    for (int row = kFirstRow; row <= book_->LastRow(); ++row) {
        const QString partner = book_->Text(row, ecPartner).trimmed();
        // Only a numeric cell counts, which leaves out rows whose price was never set.
        if (partner.isEmpty() || book_->Value(row, ecPrice).Type != TSheetValue::Kind::Number)
            continue;
        bool selected = false;
        // The range must cover the price column itself: columns 3 to 5 select the row, columns 1
        // to 4 do not. The search stops at the first hit, so overlapping ranges return a row once.
        for (int n = 0; n < book_->SelectionCount() && !selected; ++n) {
            int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
            selected = book_->GetSelection(n, row1, col1, row2, col2) && row >= row1 && row <= row2
                && ecPrice >= col1 && ecPrice <= col2;
        }
        if (selected)
            prices.push_back({PrfStd().ToDbText(partner), book_->Number(row, ecPrice)});
    }
    return prices;
}
