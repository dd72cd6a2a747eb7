/*
 * Lists the rate differences on a sheet and lets the user post them from there. PrepareRun turns
 * the form's fields into a work object, which collects the rows and writes them under a page head.
 * When the run has ended, two buttons are added to the viewer: one posts the flagged rows, the
 * other fills in a job from a pick list. The form keeps the side and the first data row of the
 * last run, because both buttons work on that sheet and not on the current state of the fields.
 */
#include "app/ledger/currency/TArfDiff.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/frames/listings/ListingField.h"
#include "app/ledger/currency/PlainYearFile.h"
#include "app/ledger/currency/RateDifferencePosting.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace ledger {
namespace {

constexpr int kArfDiffAmountKind = 5;
constexpr int kArfDiffTextKind = 6;

QString ArfDiffText(const QByteArray& bytes)
{
    return TPrfStdFields::FromDbText(bytes);
}

class TRateDiffWork : public listings::TListingWork {
public:
    TRateDiffWork(TRateDiffParams params, QStringList texts, QString sideCaption)
        : params_(params), texts_(std::move(texts)), sideCaption_(std::move(sideCaption))
    {
    }

    // Has a meaning only after Execute; until then it is 0.
    int FirstDataRow() const { return firstDataRow_; }

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        auto bizfej = OpenPlainYearFile(man, "BIZFEJ", -2);
        // A second handle on the same table, so that following an invoice's vouchers doesn't move
        // the walk over the invoices.
        auto references = OpenPlainYearFile(man, "BIZFEJ", -2);
        auto biztet = OpenPlainYearFile(man, "BIZTET", -2);
        auto bizdev = OpenPlainYearFile(man, "BIZDEV", -2);
        TF1Pri pri(run.Book(), [this, &pri] { WritePageHead(pri); }, texts_.value(3), run.Options().pageFeed);
        pri.NewPage(false);
        // Read after the new page is begun and before any row is written, so it is the row where
        // the data starts. The posting begins here and the job button ignores the rows above it.
        firstDataRow_ = pri.Book->Row();
        CollectRateDifferences(
            params_, {*bizfej, *references, *biztet, *bizdev}, [&run] { return run.Stopped(); },
            [&run] { run.Progress([] { return QString(); }); },
            [&pri](const TRateDiffRow& row) { WriteRow(pri, row); });
    }

private:
    void WritePageHead(TF1Pri& pri)
    {
        pri.WritePageHeader(texts_.value(0) + QStringLiteral(" - ") + sideCaption_, QStringLiteral("ArfDif"));
        // The two rows styled here are the two heading lines written below, from texts 1 and 2.
        // Each format string has sixteen letters, one for each column up to the flag.
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
        pri.WriteRow(1, texts_.value(1), QStringLiteral("cccccccccccccccc"));
        pri.NewLine();
        pri.WriteRow(1, texts_.value(2), QStringLiteral("cccccccccccccccc"));
        pri.NewLine();
    }

    // The columns the posting reads back are addressed by the shared TRateDiffColumn names, so the
    // listing and the posting must change together. The flag column is left empty here for the
    // user to fill.
    static void WriteRow(TF1Pri& pri, const TRateDiffRow& row)
    {
        pri.WriteInt(kColType, row.type, 1);
        pri.WriteCell(kColNumber, ArfDiffText(row.number).trimmed(), kArfDiffTextKind);
        pri.WriteCell(kColDate, TPrfStdDates::Datum3ToStr(row.date), kArfDiffTextKind);
        pri.WriteCell(kColPartner, ArfDiffText(row.partner).trimmed(), kArfDiffTextKind);
        pri.WriteCell(5, ArfDiffText(row.currency).trimmed(), kArfDiffTextKind);
        pri.WriteFloat(6, 2, row.invoiceForeign, kArfDiffAmountKind);
        pri.WriteFloat(7, 2, row.invoiceHome, kArfDiffAmountKind);
        pri.WriteFloat(8, 2, row.settledForeign, kArfDiffAmountKind);
        pri.WriteFloat(9, 2, row.settledHomeInCurrency, kArfDiffAmountKind);
        // Both amounts must be above zero, which also keeps the divisions below from a zero
        // divisor. Otherwise columns 10 and 11 stay empty.
        if (row.invoiceForeign > 0 && row.settledForeign > 0) {
            const double booked = row.invoiceHome / row.invoiceForeign;
            const double settled = row.settledHomeInCurrency / row.settledForeign;
            // Compares the average rates on the settled part only. An invoice of 100 for 40000 has
            // rate 400; if 50 were settled for 20500, at 410, column 10 gets 50 * 10 = 500. At 390
            // the same 500 goes to column 11, which also takes the 0 of equal rates.
            if (settled > booked)
                pri.WriteFloat(10, 2, row.settledForeign * (settled - booked), kArfDiffAmountKind);
            else
                pri.WriteFloat(11, 2, (booked - settled) * row.settledForeign, kArfDiffAmountKind);
        }
        pri.WriteFloat(12, 2, row.settledHome, kArfDiffAmountKind);
        // Unlike columns 10 and 11 this compares whole amounts: with 20500 settled of 40000 it
        // shows -19500, open part included. This is the figure the posting reads.
        pri.WriteFloat(kColDifference, 2, row.Difference(), kArfDiffAmountKind);
        // Month 0 means no settlement date was found. The cell stays blank, and the posting then
        // falls back on the invoice date.
        if (row.lastSettled.Month != 0)
            pri.WriteCell(kColLastSettled, TPrfStdDates::Datum3ToStr(row.lastSettled), kArfDiffTextKind);
        if (!row.job.trimmed().isEmpty())
            pri.WriteCell(kColJob, ArfDiffText(row.job).trimmed(), kArfDiffTextKind);
        pri.NewLine();
    }

    TRateDiffParams params_;
    QStringList texts_;
    QString sideCaption_;
    int firstDataRow_ = 0;
};

QString WithoutAmpersand(QString text)
{
    return text.remove(u'&');
}

} // namespace

TArfDiff::TArfDiff(QWidget* owner)
    : TListingForm(owner, QStringLiteral("ArfDiff"), QStringLiteral("Szervíz"), QStringLiteral("ArfDif"), {}, false)
{
    ParamGroup->setTitle(QString());
    vsz = new TRadioGroup(QStringLiteral("&Számla típus"), {QStringLiteral("Vevő"), QStringLiteral("Szállító")},
                          ParamGroup, false);
    vsz->setObjectName(QStringLiteral("vsz"));
    vsz->SetItemIndex(0);
    Ltip = new TRadioGroup(QStringLiteral("L&ista paraméterek"),
                           {QStringLiteral("Minden számla"), QStringLiteral("Csak elszámolhatók"),
                            QStringLiteral("Deviza összeg eltérő"), QStringLiteral("Könyvelhető nem 0")},
                           ParamGroup);
    Ltip->setObjectName(QStringLiteral("Ltip"));
    Ltip->SetItemIndex(0);
    DevToHomeDev = new QCheckBox(QStringLiteral("&Deviza forint számlán:"), ParamGroup);
    DevToHomeDev->setObjectName(QStringLiteral("DevToHomeDev"));
    Diff = MakeListingField(ParamGroup, "Diff", QStringLiteral("&Nullának tekintett eltérés:"), 12, false, 180);
    double tolerance = 0;
    // The tolerance is stored along with the form's placement. When nothing can be loaded it
    // starts at 0.
    if (!LoadFormPlacement(this, &tolerance, sizeof tolerance))
        tolerance = 0;
    Diff->SetText(QString::number(tolerance, 'f', 2));
    ParamLayout->addWidget(vsz);
    ParamLayout->addWidget(Ltip);
    ParamLayout->addWidget(DevToHomeDev);
    ParamLayout->addWidget(Diff);
    Karton->setText(QStringLiteral("&Rendben"));
    BtnPardon->setObjectName(QStringLiteral("BtnPardon1"));
    ProcessBar->SetInfoCaption(QStringLiteral("Számla:"));
    // This manager serves the posting and the job list. The listing itself reads through the
    // manager of its run.
    man_ = new TTopMan(this);
    resize(460, 400);
    vsz->setFocus();
}

TArfDiff::~TArfDiff() = default;

void TArfDiff::closeEvent(QCloseEvent* event)
{
    // Must be written as the same single double the constructor reads back.
    const double tolerance = TPrfStdNumbers::StrToNum(Diff->Text().trimmed());
    SaveFormPlacement(this, &tolerance, sizeof tolerance);
    TListingForm::closeEvent(event);
}

std::unique_ptr<listings::TListingWork> TArfDiff::PrepareRun()
{
    TRateDiffParams params;
    params.side = vsz->ItemIndex() == 1 ? 1 : 0;
    // The order of the radio captions must match the order of TRateDiffFilter. The clamp turns an
    // index of -1, nothing chosen, into All.
    params.filter = TRateDiffFilter(std::clamp(Ltip->ItemIndex(), 0, 3));
    params.homeInvoices = DevToHomeDev->isChecked();
    params.tolerance = TPrfStdNumbers::StrToNum(Diff->Text().trimmed());
    // Kept for the posting, because the user may switch the radio group while the finished sheet
    // is still open.
    side_ = params.side;
    const QString sideCaption = WithoutAmpersand(params.side == 0 ? QStringLiteral("Vevő") : QStringLiteral("Szállító"));
    return std::make_unique<TRateDiffWork>(params, ListTexts, sideCaption);
}

void TArfDiff::RunEnded()
{
    TF1Form* viewer = Viewer();
    // The cast holds because PrepareRun creates no other kind of work.
    auto* work = static_cast<TRateDiffWork*>(LastWork());
    if (!viewer || !work)
        return;
    firstDataRow_ = work->FirstDataRow();
    QToolBar* bar = viewer->findChild<QToolBar*>();
    // The viewer is the parent of both buttons, so they go away with it, and each new viewer gets
    // its own pair.
    konyvel_ = new TXButton(viewer);
    konyvel_->setObjectName(QStringLiteral("KonyvelBtn"));
    konyvel_->setText(ListTexts.value(4).isEmpty() ? QStringLiteral("Könyvelés") : ListTexts.value(4));
    muszam_ = new TXButton(viewer);
    muszam_->setObjectName(QStringLiteral("MuszamBtn"));
    muszam_->setText(ListTexts.value(5).isEmpty() ? QStringLiteral("Munkaszám") : ListTexts.value(5));
    if (bar) {
        bar->addWidget(konyvel_);
        bar->addWidget(muszam_);
    }
    connect(konyvel_, &QPushButton::clicked, this, [this] { KonyvelClick(); });
    connect(muszam_, &QPushButton::clicked, this, [this] { MuszamLisClick(); });
}

// The accounts, the article code and the voucher settings are read at the click, so a change made
// after the listing counts. The result is the number of rows posted, 0 when no sheet is open.
int TArfDiff::KonyvelClick()
{
    TF1Form* viewer = Viewer();
    if (!viewer)
        return 0;
    TRateDiffPostingSettings settings;
    settings.side = side_;
    settings.gainAccount = Sysr().arfplus;
    settings.lossAccount = Sysr().arfminus;
    settings.articleCode = Sysr().tckod;
    settings.voucher = vouchers::TVoucherSettings::Current();
    TRateDiffPosting posting(std::move(settings), *man_);
    posting.Tell = [](const QString& text, const QString& detail) { PrfStd().Alert(text, detail); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TRateDiffPostingResult result = posting.Post(viewer->F1Book(), firstDataRow_);
    QApplication::restoreOverrideCursor();
    return result.posted;
}

void TArfDiff::MuszamLisClick()
{
    TF1Form* viewer = Viewer();
    if (!viewer)
        return;
    // The row is remembered before the list opens, as the cursor may have moved by the time a job
    // is chosen.
    jobRow_ = viewer->F1Book().Row();
    if (jobRow_ < firstDataRow_)
        return;
    // The job list's choice lands in the row it was opened for when the
    // sheet is active again.
    if (!jobPick_ || jobPick_->parent() != viewer) {
        // The list belongs to one viewer, and its callback holds that viewer's pointer. It is
        // reused while the viewer is the same and built anew for another.
        jobPick_ = picklists::TCodePick::Jobs(viewer, *man_);
        jobPick_->SetOnChosen([this, viewer](const QByteArray& job) {
            const QString chosen = jobPick_->Code(job);
            // Reads jobRow_ at the time of the choice, so a reused list writes to the row it was
            // last opened for. An unchanged job is not written again.
            if (jobRow_ > 0 && chosen != viewer->F1Book().Text(jobRow_, kColJob).trimmed())
                viewer->F1Book().SetText(jobRow_, kColJob, chosen);
        });
    }
    jobPick_->OpenAt(viewer->F1Book().Text(jobRow_, kColJob));
}

QWidget* CreateArfDiff(QWidget* owner)
{
    return new TArfDiff(owner ? owner->window() : nullptr);
}

} // namespace ledger
