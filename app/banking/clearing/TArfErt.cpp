/*
 * Values open invoices at a chosen day and puts the result on a sheet that can be posted from.
 * PrepareRun turns the form's fields into a work object, its Execute collects the rows and writes
 * them, and RunEnded hands the same rows, with the sheet row they start in, to TErtekelF1Form. The
 * posting reads the sheet by column number, so the order of the cells written here has to agree
 * with TRevaluationColumn.
 */
#include "app/banking/clearing/TArfErt.h"

#include "app/banking/clearing/rules/Revaluation.h"
#include "app/frames/listings/ListingField.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace clearing {
namespace {

constexpr int kTextLeft = 6, kWhole = 0, kAmount = 5, kDecimals = 12, kFormulaAmount = 105;
// Positions in the form's ListTexts: the first four shape the sheet, kButton is the caption of the
// posting button.
constexpr int kTitle = 0, kHeadings1 = 1, kHeadings2 = 2, kWidths = 3, kButton = 4;

// Record fields have a fixed width and need not end in a zero byte, so the width has to be given.
QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

class TRevaluationListing : public listings::TListingWork {
public:
    TRevaluationListing(TRevaluationParams params, QString day, QStringList texts)
        : params_(std::move(params)), day_(std::move(day)), texts_(std::move(texts))
    {
    }
    int FirstDataRow() const { return firstDataRow_; }
    const std::vector<TRevaluationRow>& Rows() const { return rows_; }

    void Execute(listings::TListingRun& run) override
    {
        TF1Pri pri(run.Book(), [this, &pri] { WritePageHead(pri); }, texts_.value(kWidths), run.Options().pageFeed);
        pri.NewPage(false);
        // Taken after the page head and before the first invoice: both the sum formula and the
        // posting start from this row.
        firstDataRow_ = pri.Book->Row();
        // The callback refers to run, which belongs to this call, so it is set on a local copy and
        // params_ never keeps it.
        TRevaluationParams params = params_;
        params.step = [&run](const vouchers::THeader& invoice) {
            run.Progress([&invoice] {
                return QString::number(invoice.btip) + u' ' + Text(invoice.bszam, 8) + u' '
                       + TPrfStdDates::Datum3ToStr(Date3{invoice.bdatum[0], invoice.bdatum[1], invoice.bdatum[2]});
            });
            return !run.Stopped();
        };
        rows_ = CollectRevaluationRows(run.Man(), params);
        // After a stop no invoice is written, though rows_ keeps what the collection returned.
        if (run.Stopped())
            return;
        const std::vector<TRevaluationRow>& rows = rows_;
        for (const TRevaluationRow& row : rows) {
            const QString r = QString::number(pri.Book->Row());
            const vouchers::THeader& invoice = row.invoice;
            pri.WriteInt(kErtType, invoice.btip, kWhole);
            pri.WriteCell(kErtNumber, Text(invoice.bszam, 8), kTextLeft);
            pri.WriteCell(kErtDate, TPrfStdDates::Datum3ToStr(Date3{invoice.bdatum[0], invoice.bdatum[1], invoice.bdatum[2]}),
                          kTextLeft);
            pri.WriteCell(kErtPartner, Text(invoice.ugyf, 6), kTextLeft);
            pri.WriteCell(kErtCurrency, row.currency, kTextLeft);
            pri.WriteFloat(6, 2, row.foreign, kAmount);
            pri.WriteFloat(7, 2, row.home, kAmount);
            pri.WriteFloat(8, 2, row.foreignSettled, kAmount);
            pri.WriteFloat(9, 2, row.homeSettled, kAmount);
            pri.WriteFloat(10, 4, row.rate, kDecimals);
            // The open part at the invoice's own rate less the open part at the day's rate. With F
            // = 100, G = 40000, H = 25 and J = 410 that is 75 * 40000 / 100 - 75 * 410 = 30000 -
            // 30750 = -750. As a formula it follows any change the user makes to these cells.
            QString difference = QStringLiteral("=(F%1-H%1)*G%1/F%1-((F%1-H%1)*J%1)").arg(r);
            if (row.revalued != 0)
                difference += QStringLiteral("-(%1)").arg(row.revalued, 0, 'f', 2);
            pri.WriteCell(kErtDifference, difference, kFormulaAmount);
            pri.WriteCell(kErtDay, day_, kTextLeft);
            pri.NewLine();
        }
        // Without rows there is nothing to add up, and the range of the sum would end above its
        // start.
        if (rows.empty())
            return;
        const int last = pri.Book->Row() - 1;
        // With data in rows 5 to 7 this writes =SUM(K5:K7) into row 8. Column 1 of that row stays
        // empty, and that is where the posting loop ends.
        pri.WriteCell(kErtDifference, QStringLiteral("=SUM(K%1:K%2)").arg(firstDataRow_).arg(last), kFormulaAmount);
        const int sumRow = pri.Book->Row();
        pri.Book->SetSelection(sumRow, kErtDifference, sumRow, kErtDifference);
        pri.Book->SetNumberFormat(QStringLiteral("### ### ##0.00"));
    }

private:
    // Called through the lambda given to TF1Pri. The two heading rows hold twelve centred columns;
    // the mark column 13 has no heading here.
    void WritePageHead(TF1Pri& pri)
    {
        pri.WritePageHeader(texts_.value(kTitle), QStringLiteral("ArfErt"));
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
        pri.WriteRow(1, texts_.value(kHeadings1), QStringLiteral("cccccccccccc"));
        pri.NewLine();
        pri.WriteRow(1, texts_.value(kHeadings2), QStringLiteral("cccccccccccc"));
        pri.NewLine();
    }

    TRevaluationParams params_;
    QString day_;
    QStringList texts_;
    int firstDataRow_ = 0;
    std::vector<TRevaluationRow> rows_;
};

} // namespace

TArfErt::TArfErt(QWidget* owner)
    : TListingForm(owner, QStringLiteral("ArfErt"), QStringLiteral("Árfolyam átértékelés"), QStringLiteral("ArfErt"),
                   {}, false),
      man_(std::make_unique<TTopMan>())
{
    ParamGroup->setTitle(QString());
    Kdatum = MakeListingField(ParamGroup, "Kdatum", QStringLiteral("&Dátum:"), 10, true, 190);
    // Today: a date field left blank takes no typed year.
    Kdatum->SetDate(TPrfStdDates::Today);
    Diff = MakeListingField(ParamGroup, "Diff", QStringLiteral("&Nullának tekintett eltérés:"), 12, false, 190);
    Diff->SetText(QStringLiteral("0.00"));
    ParamLayout->addWidget(Kdatum);
    ParamLayout->addWidget(Diff);
    CheckGroup->setTitle(QString());
    Karton->setText(QStringLiteral("&Rendben"));
    ProcessBar->SetInfoCaption(QStringLiteral("Számla:"));
    resize(460, 260);
    Kdatum->setFocus();
}

// Defined here because the unique_ptr needs the complete TTopMan to delete it, and the header only
// declares the class.
TArfErt::~TArfErt() = default;

std::unique_ptr<listings::TListingWork> TArfErt::PrepareRun()
{
    PackedDate day{};
    try {
        day = Kdatum->GetDate();
    } catch (const Exception&) {
        // A text that cannot be read becomes an all-zero day. That is no valid QDate either, so
        // both kinds of wrong input end in the one message below.
        day = PackedDate{};
    }
    // The century and the year of the century are separate bytes: 20 and 24 give 2024.
    const QDate date(day.Century * 100 + day.Year, day.Month, day.Day);
    if (!date.isValid()) {
        PrfStd().Alert(Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\"")).arg(Kdatum->Text().trimmed()));
        Kdatum->setFocus();
        return nullptr;
    }
    TRevaluationParams params;
    params.date = date;
    params.zeroDiff = TPrfStdNumbers::StrToNum(Diff->Text().trimmed());
    // List 0 holds the customer accounts and list 1 the supplier accounts; the posting loads them
    // by the same numbers.
    vouchers::LoadAccountList(params.customerAccounts, 0);
    vouchers::LoadAccountList(params.supplierAccounts, 1);
    return std::make_unique<TRevaluationListing>(std::move(params), TPrfStdDates::DatumToStr(day), ListTexts);
}

void TArfErt::RunEnded()
{
    TF1Form* viewer = Viewer();
    // The cast holds because PrepareRun creates no other kind of work.
    auto* work = static_cast<TRevaluationListing*>(LastWork());
    if (!viewer || !work)
        return;
    // The viewer becomes the parent and deletes the object with itself; posting_ is a QPointer and
    // turns null then. The rows are passed by value, so the posting does not depend on the work
    // object staying alive.
    posting_ = new TErtekelF1Form(*viewer, *man_, work->FirstDataRow(), work->Rows(), ListTexts.value(kButton));
}

QWidget* CreateArfErt(QWidget* owner) { return new TArfErt(owner ? owner->window() : nullptr); }

} // namespace clearing
