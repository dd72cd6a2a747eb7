/*
 * Lists receipt items for a period, each with the item linked to it or with dashes. PrepareRun
 * copies the form fields and settings into a parameter block, and the work object runs from that
 * block alone. Execute reads the cost articles, builds one extra column per article kind and
 * writes the rows as the collector delivers them. If the articles can't be read, the work sets a
 * flag, and the form closes once the run has ended.
 */
#include "app/ledger/jobs/TKtgForm.h"

#include "app/costs/CostAssignment.h"
#include "app/ledger/ListingFields.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include <memory>

namespace ledger::jobs {
namespace {

constexpr int kKtgFormTextKind = 6;
constexpr int kCentredKind = 8;
constexpr int kKtgFormNumberKind = 0;

// All that a run takes from the form and the settings, fixed before it starts; later changes in
// the form don't reach it.
struct TKtgParams {
    QString paramFile;
    QByteArray receiptAccount;
    uint8_t from[3] = {};
    uint8_t to[3] = {};
    QStringList texts;
};

// "yy.mm.dd".
QString KtgFormDateText(const uint8_t* date)
{
    return QStringLiteral("%1.%2.%3")
        .arg(date[0], 2, 10, QLatin1Char('0'))
        .arg(date[1], 2, 10, QLatin1Char('0'))
        .arg(date[2], 2, 10, QLatin1Char('0'));
}

QString KtgFormText(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

// The form reads CloseWindow from this object after the run, in RunEnded.
class TKtgWork : public listings::TListingWork {
public:
    explicit TKtgWork(TKtgParams params) : p_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;
    // The run found no usable parameter file: the window closes.
    bool CloseWindow = false;

private:
    TKtgParams p_;
};

void TKtgWork::Execute(listings::TListingRun& run)
{
    costs::TReceiptCheckParams params;
    // The two failing cases report the file, mark the window for closing, discard the run and
    // return before a page is begun.
    switch (costs::ReadCostArticles(p_.paramFile, params.articles)) {
    case costs::TCostArticlesRead::Read:
        break;
    case costs::TCostArticlesRead::Missing:
        run.Alert(Tr(QStringLiteral("rsParamini=A param.ini hiányzik")), p_.paramFile);
        CloseWindow = true;
        run.Discard();
        return;
    case costs::TCostArticlesRead::Full:
        run.Alert(QStringLiteral("MemFile Error"), p_.paramFile);
        CloseWindow = true;
        run.Discard();
        return;
    }
    params.kindColumns = costs::CostKindColumns(params.articles);
    params.receiptAccount = p_.receiptAccount;
    std::copy(std::begin(p_.from), std::end(p_.from), params.from);
    std::copy(std::begin(p_.to), std::end(p_.to), params.to);
    QString heads = p_.texts.value(4);
    QString widths = p_.texts.value(5);
    // Each kind adds one head and one width together, so the two lists grow by the same number of
    // columns.
    for (const auto& [kind, column] : params.kindColumns) {
        heads += u'|' + TPrfStdFields::FromDbText(kind);
        widths += QStringLiteral(",12");
    }
    // The bars separate the heads, so there is one column more than bars: "a|b|c" has two bars and
    // three columns.
    const int columns = int(heads.count(u'|')) + 1;
    // The page-head function needs the very object whose constructor receives it. It goes through
    // this pointer, which is set after construction and before NewPage asks for the first head.
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        run.Book(),
        [&] {
            writer->WritePageHeader(p_.texts.value(0), QStringLiteral("ELIS02"));
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 1);
            writer->WriteRow(1, heads, QString(columns, u'c'));
            writer->NewLine();
        },
        widths, run.Options().pageFeed, nullptr, nullptr, 1);
    writer = &pri;
    pri.NewPage(false);
    TTopMan& man = run.Man();
    costs::CollectReceiptRows(
        *man.Biztet(), *man.Bizkap(), params,
        [&run](const QByteArray& fk1) {
            // Returns true once the run has been stopped, otherwise reports the account being read
            // and returns false.
            if (run.Stopped())
                return true;
            // Captures the account by value, so the text can still be made after this call has
            // returned.
            run.Progress([fk1] { return KtgFormText(fk1); });
            return false;
        },
        [&pri](const costs::TReceiptRow& row) {
            pri.WriteCell(1, KtgFormText(row.article), kKtgFormTextKind);
            pri.WriteInt(2, row.type, kKtgFormNumberKind);
            pri.WriteCell(3, KtgFormText(row.number), kKtgFormTextKind);
            pri.WriteCell(4, KtgFormDateText(row.date), kKtgFormTextKind);
            pri.WriteInt(5, row.line, kKtgFormNumberKind);
            pri.WriteCell(6, KtgFormText(row.partner), kKtgFormTextKind);
            if (row.linked) {
                pri.WriteInt(7, row.linkedType, kKtgFormNumberKind);
                pri.WriteCell(8, KtgFormText(row.linkedNumber), kKtgFormTextKind);
                pri.WriteCell(9, KtgFormDateText(row.linkedDate), kKtgFormTextKind);
                // The column depends on the row, unlike the others: articleColumn names the one
                // that takes the linked article.
                pri.WriteCell(row.articleColumn, KtgFormText(row.linkedArticle), kKtgFormTextKind);
            } else {
                // Without a linked item, columns 7 to 9 get dashes and the kind columns stay
                // empty.
                for (int col = 7; col <= 9; ++col)
                    pri.WriteCell(col, QStringLiteral("-"), kCentredKind);
            }
            pri.NewLine();
        });
}

} // namespace

TKtgForm::TKtgForm(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KtgForm"), QStringLiteral("Összerendelés ellenőrzés"), QStringLiteral("ELIS02"),
                   {}, false)
{
    ParamGroup->setTitle(QStringLiteral("Lista paraméterek"));
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "DatTol", "DatIg", DatTol, DatIg));
    ProcessBar->SetInfoCaption(QStringLiteral("Főkönyviszám:"));
    resize(480, 220);
}

// Called for a run to collect its input. Both dates get the year of the settings, so 1 March to 15
// April in business year 24 becomes 24, 3, 1 and 24, 4, 15, whatever year the fields hold.
std::unique_ptr<listings::TListingWork> TKtgForm::PrepareRun()
{
    TKtgParams params;
    // The parameter file depends on the data folder and the user number, so users can have
    // different cost articles.
    params.paramFile = costs::CostParamFile(PrgIni().DataDir, PrgIni().UserNumber);
    params.receiptAccount = Kesz().befkvszla;
    const auto year = uint8_t(PrgIni().YearShort());
    const PackedDate from = DatTol->GetDate();
    const PackedDate to = DatIg->GetDate();
    params.from[0] = year;
    params.from[1] = from.Month;
    params.from[2] = from.Day;
    params.to[0] = year;
    params.to[1] = to.Month;
    params.to[2] = to.Day;
    // The lines are read anew at each run.
    PrfStd().ReadTextLines(QStringLiteral("ELIS02"), params.texts, 19);
    return std::make_unique<TKtgWork>(std::move(params));
}

void TKtgForm::RunEnded()
{
    // LastWork may be null. The cast holds because PrepareRun creates no other kind of work.
    if (auto* work = static_cast<TKtgWork*>(LastWork()); work && work->CloseWindow)
        close();
}

QWidget* CreateKtgForm(QWidget* owner)
{
    return new TKtgForm(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
