/*
 * Gathers the listing's parameters on a form, has the cost of goods sold calculated in a work
 * object and writes the result on two sheets. PrepareRun copies the fields and settings into a
 * TRunParams, and from then on TElabeWork reads that copy and not the widgets. Execute finishes
 * the whole calculation before it creates the writer, so a stopped or failed run writes no rows.
 * RunEnded puts back the article field and brings the first sheet forward.
 */
#include "app/costofgoods/TELABEuj.h"

#include "app/costofgoods/rules/CostOfGoods.h"
#include "app/frames/listings/ListingField.h"
#include "app/ledger/ListingFields.h"
#include "app/vouchers/procedures/Lookups.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace costofgoods {
namespace {

constexpr int kELABEujTextKind = 6;
constexpr int kRightKind = 7;
constexpr int kCentredKind = 8;
constexpr int kELABEujNumberKind = 0;
constexpr int kELABEujGroupedKind = 12;
const QString kELABEujListCode = QStringLiteral("KESZ05uj");

// What one run needs, detached from the form. The texts are read by position: 0 is the title, 1
// and 2 label the date and site rows, 3 holds the column heads of the cost rows, 4 goes to the
// writer's constructor, 5 and 6 name the valuation method. A position that is absent reads as an
// empty string, because value() is used.
struct TRunParams {
    TCostOfGoodsParams cost;
    QString toDateText;
    QString siteText;
    QStringList texts;
};

class TElabeWork : public listings::TListingWork {
public:
    explicit TElabeWork(TRunParams params) : p_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    void Head(TF1Pri& pri, const QString& title, const QString& columns);
    TRunParams p_;
};

// Writes the head of either sheet from the writer's current row on; only the title and the column
// heads differ between the two.
void TElabeWork::Head(TF1Pri& pri, const QString& title, const QString& columns)
{
    pri.WritePageHeader(title, kELABEujListCode);
    // The 2 is the number of rows the loop below writes, so a further label and value pair has to
    // raise it as well.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
    for (const auto& [label, value] : {std::pair{p_.texts.value(1), p_.toDateText}, {p_.texts.value(2), p_.siteText}}) {
        pri.WriteCell(2, label, kRightKind);
        pri.WriteCell(3, value, kELABEujTextKind);
        pri.NewLine();
    }
    // The heads are separated by bars, so there is one more column than bars: "Sorszám|Bizonylat
    // azonosító" has one bar, which gives 2 columns and the format "cc".
    const int count = int(columns.count(u'|')) + 1;
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, columns, QString(count, u'c'));
    pri.NewLine();
}

// Calculates first, then writes the cost rows, then the vouchers. The early returns come before
// the writer exists.
void TElabeWork::Execute(listings::TListingRun& run)
{
    costs::TKltg engine;
    engine.SetTopMan(&run.Man());
    // The callback is the run's only stop check here: it answers true once a stop was asked for,
    // and otherwise reports the code as progress. The inner lambda holds its own copy of the code,
    // so it does not depend on how long the referenced one lives.
    const TCostOfGoodsResult result = CalcCostOfGoods(run.Man(), engine, p_.cost, [&run](const QByteArray& code) {
        if (run.Stopped())
            return true;
        run.Progress([code] { return FromCp1250(code).trimmed(); });
        return false;
    });
    if (result.stopped)
        return;
    // A failure is told to the user and the run discarded, so no half-made listing is left to look
    // like a result.
    if (!result.failure.isEmpty()) {
        run.Alert(result.failure);
        run.Discard();
        return;
    }
    // Method 0 takes text 5; every other value takes text 6.
    const QString method = p_.cost.method == 0 ? p_.texts.value(5) : p_.texts.value(6);
    const QString title = p_.texts.value(0) + QStringLiteral(" (") + method + u')';
    bool second = false;
    // The head callback is handed to the constructor of the very object it writes with, so it
    // reaches that object through this pointer. The pointer must be set before the first NewPage,
    // or the head would be written through null.
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        run.Book(),
        [&] {
            if (second)
                Head(*writer, QStringLiteral("Bizonylatok listája"), QStringLiteral("Sorszám|Bizonylat azonosító"));
            else
                Head(*writer, title, p_.texts.value(3));
        },
        p_.texts.value(4), run.Options().pageFeed, nullptr, nullptr, 1);
    writer = &pri;
    pri.NewPage(false);
    const int amounts = Sysr().kpkerekit;
    const int quantities = Sysr().kpmenytiz;
    for (const TCostRow& row : result.rows) {
        const costs::TIssueDetailRecord& d = row.detail;
        // The record's character fields have a fixed width, so the length is given explicitly, 8
        // here and 12 for the job number, and the padding is trimmed off.
        pri.WriteCell(1, FromCp1250(QByteArrayView(d.ckod, 8)).trimmed(), kELABEujTextKind);
        pri.WriteCell(2, row.articleName, kELABEujTextKind);
        pri.WriteInt(3, d.kod, kELABEujNumberKind);
        pri.WriteCell(4, FromCp1250(QByteArrayView(d.muszam, 12)).trimmed(), kELABEujTextKind);
        pri.WriteFloat(5, amounts, d.purchaseValue, kELABEujGroupedKind);
        pri.WriteFloat(6, quantities, d.quantity, kELABEujGroupedKind);
        pri.WriteFloat(7, quantities, d.periodQuantity, kELABEujGroupedKind);
        pri.WriteFloat(8, amounts, d.salesAmount, kELABEujGroupedKind);
        pri.WriteInt(9, row.postingCode, kELABEujNumberKind);
        pri.NewLine();
    }
    // Switched before the new page is asked for, since the head callback looks at the flag when it
    // runs; in the other order the vouchers would get the cost rows' heads.
    second = true;
    pri.NewPage(true);
    for (const TVoucherKey& key : result.vouchers) {
        pri.WriteCell(2, BizIdText(key.data(), u'b'), kELABEujTextKind);
        pri.NewLine();
    }
}

// Expects a group that already has a layout, as RadioGroup makes it. Buttons with the same parent
// exclude each other in Qt, so the period and the posting choice stay independent by having a
// group each.
QRadioButton* Choice(QGroupBox* group, const char* name, const QString& caption, bool checked)
{
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(QLatin1String(name));
    button->setChecked(checked);
    group->layout()->addWidget(button);
    return button;
}

QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(name));
    new QVBoxLayout(group);
    return group;
}

// The code is returned in its full 8 bytes, padding included, and the caller trims it. When the
// read finds no record the result is empty, and the "from" field then starts empty.
QByteArray FirstArticleCode(TTopMan& man)
{
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!man.Ctorzs()->btrv(engine::op::kGetFirst, &article, 0, key))
        return {};
    return QByteArray(article.ckod, 8);
}

} // namespace

// Builds the fields in the order they appear and presets them: the first article as "from", the
// "to" article left blank, the dates by the year start and end helpers.
TELABEuj::TELABEuj(QWidget* owner)
    : TListingForm(owner, QStringLiteral("ELABEuj"), QStringLiteral("Eladott/felhasznált készletek értéke"), kELABEujListCode,
                   {}, false)
{
    ParamGroup->setTitle(QStringLiteral("Lista paraméterek"));
    CikkTol = MakeListingField(ParamGroup, "CikkTol", QStringLiteral("Cikk:"), 8, false);
    CikkIg = MakeListingField(ParamGroup, "CikkIg", QString(), 8, false);
    Munkaszam = MakeListingField(ParamGroup, "Munkaszam", QStringLiteral("Munkaszám:"), 12, false);
    DatTol = MakeListingField(ParamGroup, "DatTol", QStringLiteral("Dátum:"), 10, true);
    DatIg = MakeListingField(ParamGroup, "DatIg", QString(), 10, true);
    Telep = MakeListingField(ParamGroup, "Telep", QStringLiteral("Telep:"), 1, false);
    Egysegar = new QCheckBox(QStringLiteral("Egységár képzéssel:"), ParamGroup);
    Egysegar->setObjectName(QStringLiteral("Egysegar"));
    auto* to = new QLabel(QStringLiteral("-tól"), ParamGroup);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {CikkTol, to, CikkIg, new QLabel(QStringLiteral("-ig"))}));
    ParamLayout->addWidget(Munkaszam);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {DatTol, new QLabel(QStringLiteral("-")), DatIg}));
    ParamLayout->addWidget(Telep);
    ParamLayout->addWidget(Egysegar);
    QGroupBox* period = RadioGroup(ParamGroup, "Idoszak", QStringLiteral("Időszak elhatárolás"));
    EvesAtlag = Choice(period, "EvesAtlag", QStringLiteral("Éves átlagköltség szerint"), true);
    Elhatarolt = Choice(period, "Elhatarolt", QStringLiteral("Elhatárolt időszak szerint"), false);
    QGroupBox* posting = RadioGroup(ParamGroup, "KonyvelesModja", QStringLiteral("Könyvelés módja"));
    MindenCikk = Choice(posting, "MindenCikk", QStringLiteral("Minden elszámolható cikkre"), true);
    CsakForgalom = Choice(posting, "CsakForgalom", QStringLiteral("Csak ha van forgalom"), false);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {period, posting}));
    // Only the weighted average has a period to choose and rows without movement.
    period->setEnabled(Kesz().elabemod == 1);
    // A disabled group keeps its first button checked, so PrepareRun still reads a definite
    // answer: periodOnly and onlyWithMovement both go over as false.
    posting->setEnabled(Kesz().elabemod == 1);
    vouchers::SetYearStartDate(*DatTol);
    vouchers::SetYearEndDate(*DatIg);
    TTopMan man;
    CikkTol->SetText(FromCp1250(FirstArticleCode(man)).trimmed());
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(560, 400);
}

std::unique_ptr<listings::TListingWork> TELABEuj::PrepareRun()
{
    TRunParams p;
    // Must be taken before the run starts, as RunEnded writes it back.
    keptFrom_ = CikkTol->Text();
    p.cost.fromArticle = ToCp1250(CikkTol->Text());
    p.cost.toArticle = ToCp1250(CikkIg->Text().trimmed());
    p.cost.fromDate = TPrfStdDates::DatumToStr(DatTol->GetDate());
    p.cost.toDate = TPrfStdDates::DatumToStr(DatIg->GetDate());
    p.cost.site = ToCp1250(Telep->Text().trimmed());
    p.cost.jobPattern = Munkaszam->Text().trimmed();
    p.cost.unitPrices = Egysegar->isChecked();
    p.cost.periodOnly = Elhatarolt->isChecked();
    p.cost.onlyWithMovement = CsakForgalom->isChecked();
    // The method and the minimum quantity are copied now, so a change of the settings during the
    // run cannot mix two valuations in one listing.
    p.cost.method = Kesz().elabemod;
    p.cost.minQuantity = Kesz().keszmin;
    p.toDateText = DatIg->Text();
    p.siteText = Telep->Text();
    p.texts = ListTexts;
    return std::make_unique<TElabeWork>(std::move(p));
}

// There may be no viewer to switch, so the pointer is tested; sheets are numbered from 1.
void TELABEuj::RunEnded()
{
    CikkTol->SetText(keptFrom_);
    // The sheet opens on the cost rows, not on the voucher list written last.
    if (TF1Form* viewer = Viewer())
        viewer->F1Book().SetSheet(1);
}

QWidget* CreateELABEuj(QWidget* owner)
{
    return new TELABEuj(owner ? owner->window() : nullptr);
}

} // namespace costofgoods
