/*
 * Values the stock of a chosen day at actual purchase prices and lists it by article and charge.
 * The window supplies the date, held within the business year, and PrepareRun refuses to start
 * while the configured codes fail their check. TReElabeWork then lets TActualPurchaseValuation
 * compute all rows before the first page is written, so a stopped or empty run prints nothing.
 */
#include "app/stockvaluation/TReElabe.h"

#include "app/frames/listings/ListingField.h"
#include "app/stockvaluation/rules/ActualPurchaseValue.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/BusinessYear.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace stockvaluation {
namespace {

constexpr int kReElabeTextKind = 6;
constexpr int kNumberKind = 12;
// WriteCellEx takes the number kind plus 100 for a formula cell, here 112.
constexpr int kFormulaKind = 100 + kNumberKind;

class TReElabeWork : public listings::TListingWork {
public:
    // Date, date text and caption are all handed in, so the run needs nothing from the window.
    TReElabeWork(QVector<int> codes, PackedDate day, QString dayText, QString caption)
        : codes_(std::move(codes)), day_(day), dayText_(std::move(dayText)), caption_(std::move(caption))
    {
    }

    void Execute(listings::TListingRun& run) override
    {
        TActualPurchaseValuation valuation(run.Man(), codes_, day_);
        // Called during the valuation with the article in hand: its code goes to the progress
        // display, and false asks the valuation to stop.
        valuation.Run([&run](const QByteArray& article) {
            run.Progress([&article] { return TPrfStdFields::FromDbText(article).trimmed(); });
            return !run.Stopped();
        });
        if (run.Stopped())
            return;
        if (valuation.Rows().empty()) {
            // With no stock to show the listing is thrown away, so the user doesn't get a page of
            // headings alone.
            run.Discard();
            return;
        }
        // The decimals come from the system settings, one for quantities and one for values.
        const int quantityDecimals = Sysr().kpmenytiz;
        const int valueDecimals = Sysr().kpkerekit;
        TF1Pri pri(run.Book(), [this, &pri] { WritePageHead(pri); }, QStringLiteral("9, 40, 16, 12, 16, 12"), false);
        pri.NewPage(false);
        for (const TRelabeRow& row : valuation.Rows()) {
            // Taken before the cells are written because the formula in column 6 has to name its
            // own row.
            const int line = pri.Book->Row();
            pri.WriteCell(1, TPrfStdFields::FromDbText(row.article).trimmed(), kReElabeTextKind);
            pri.WriteCell(2, TPrfStdFields::FromDbText(row.name).trimmed(), kReElabeTextKind);
            pri.WriteCell(3, TPrfStdFields::FromDbText(row.serial), kReElabeTextKind);
            pri.WriteFloat(4, quantityDecimals, row.quantity, kNumberKind);
            pri.WriteFloat(5, valueDecimals, row.value, kNumberKind);
            // The unit price is a formula, not a number: arg() replaces both marks, so row 7 gets
            // "=E7/D7", value over quantity. It depends on columns 4 and 5 keeping their places.
            pri.WriteCellEx(6, QStringLiteral("=E%1/D%1").arg(line), kFormulaKind, 0, quantityDecimals);
            pri.NewLine();
        }
    }

private:
    void WritePageHead(TF1Pri& pri)
    {
        pri.WritePageHeader(caption_, QStringLiteral("ReElabe"));
        const int row = pri.Book->Row();
        pri.WriteCell(1, QStringLiteral("A leltározás dátuma:") + dayText_, kReElabeTextKind);
        pri.StyleInfoRows(1, pri.ColCount, row, 1);
        pri.StyleColumnHeader(1, pri.ColCount, row, 1);
        pri.NewLine();
        // The six headings follow the order of the cells written in Execute and of the widths
        // given there.
        pri.WriteRow(1, QStringLiteral("Cikk|Megnevezés|Charge|Készlet|Érték|Egységár"), QStringLiteral("cccccc"));
        pri.NewLine();
    }

    QVector<int> codes_;
    PackedDate day_;
    QString dayText_;
    QString caption_;
};

} // namespace

TReElabe::TReElabe(QWidget* owner)
    : TListingForm(owner, QStringLiteral("ReElabe"), QStringLiteral("Készlet érték tényleges beszerzési áron"),
                   QString(), {}, false)
{
    Datum = MakeListingField(ParamGroup, "Datum", QStringLiteral("A leltár dátuma:"), 10, true);
    PackedDate last;
    // The last day of the business year is offered as the date of the stock-taking.
    BusinessYear().YearEndDatum(last);
    Datum->SetDate(last);
    // On leaving the field a date outside the business year is moved into it and written back, so
    // the user sees the date that will be used.
    Datum->OnExit = [this](TCustomSuperIO*) {
        PackedDate value = Datum->GetDate();
        TPrfStdBusinessYear::MoveIntoBusinessYear(value);
        Datum->SetDate(value);
        return true;
    };
    ParamLayout->addWidget(Datum);
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(560, 220); // the header shows the whole caption
    Datum->setFocus();
}

std::unique_ptr<listings::TListingWork> TReElabe::PrepareRun()
{
    const QVector<int> codes = RelabeCodes();
    try {
        // A failed check arrives as an exception; its text is shown and the null result means that
        // no run starts.
        CheckRelabeCodes(codes);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return nullptr;
    }
    const PackedDate day = Datum->GetDate();
    // The date goes along twice, packed for the valuation and as the field's text for the page
    // head.
    return std::make_unique<TReElabeWork>(codes, day, Datum->Text().trimmed(), windowTitle());
}

QWidget* CreateReElabe(QWidget* owner) { return new TReElabe(owner ? owner->window() : nullptr); }

} // namespace stockvaluation
