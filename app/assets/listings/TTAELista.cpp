/*
 * Prints a list of asset values for a period, one row per asset, from either the accounting or the
 * tax documents. PrepareRun reads the choice and the two dates, replacing empty dates by the
 * extreme ends of the range, so the work object always holds a full period. Execute collects all
 * the rows before it writes the first page.
 */
#include "app/assets/listings/TTAELista.h"

#include "app/assets/listings/AssetListings.h"
#include "app/assets/listings/ListingFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace assets {
namespace {

class TValueWork : public listings::TListingWork {
public:
    TValueWork(QStringList texts, bool tax, QString kind, PackedDate from, PackedDate to)
        : texts_(std::move(texts)), tax_(tax), kind_(std::move(kind)), from_(from), to_(to)
    {
    }

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        // The card type choice decides which journal is read; everything after this line is the
        // same for both kinds.
        TTopFile* journal = tax_ ? man.Bizado() : man.Bizall();
        const std::vector<TValueRow> rows = ValueList(man, journal, from_, to_, [&run] {
            run.Progress([] { return QString(); });
            return !run.Stopped();
        });
        // A stopped run writes nothing, since the rows are complete only when the collection has
        // ended by itself. A finished run without rows still prints its headings.
        if (run.Stopped())
            return;
        TF1Pri pri(run.Book(), [this, &pri] {
            pri.WritePageHeader(texts_.value(0) + u' ' + kind_, QStringLiteral("Eszk09"));
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
            // One 'c' stands for each of the nine columns, so a new column needs another letter in
            // both header rows as well as a cell below.
            pri.WriteRow(1, texts_.value(1), QStringLiteral("ccccccccc"));
            pri.NewLine();
            pri.WriteRow(1, texts_.value(2), QStringLiteral("ccccccccc"));
            pri.NewLine();
        }, texts_.value(3), run.Options().pageFeed);
        pri.NewPage(false);
        for (const TValueRow& row : rows) {
            pri.WriteCell(1, row.inventory, kTextCell);
            pri.WriteCell(2, row.name, kTextCell);
            // The order here is the column order: gross goes to column 3 and net, at index 4, to
            // column 7. The account and location follow in columns 8 and 9.
            const double values[] = {row.gross, row.before, row.year, row.total, row.net};
            for (int n = 0; n < 5; ++n)
                pri.WriteFloat(3 + n, 2, values[n], kAmountCell);
            pri.WriteCell(8, row.account, kTextCell);
            pri.WriteCell(9, row.location, kTextCell);
            pri.NewLine();
        }
    }

private:
    QStringList texts_;
    bool tax_;
    QString kind_;
    PackedDate from_, to_;
};

} // namespace

TTAELista::TTAELista(QWidget* owner)
    : TListingForm(owner, QStringLiteral("TAELista"), QStringLiteral("Tárgyi eszköz"), QStringLiteral("ESZK09"), {},
                   false)
{
    KartonTipus = CardTypeGroup(ParamGroup, QStringLiteral("Számvitel szerint"), QStringLiteral("Adó szerint"));
    ParamLayout->addWidget(KartonTipus);
    TolDatum = DateField(ParamGroup, "TolDatum", QStringLiteral("Dátum"), QStringLiteral("-"));
    // Without caption and postscript this field takes only its edit width, so it sits close behind
    // the "-" of the first date.
    IgDatum = DateField(ParamGroup, "IgDatum", QString(), QString());
    auto* period = new QHBoxLayout;
    period->addWidget(TolDatum);
    period->addWidget(IgDatum);
    period->addStretch();
    ParamLayout->addLayout(period);
    resize(480, 260);
}

std::unique_ptr<listings::TListingWork> TTAELista::PrepareRun()
{
    const bool tax = KartonTipus->ItemIndex() == 1;
    // An empty start becomes the default PackedDate and an empty end has all four bytes at 0xFF.
    // With only the start filled in, the period thus runs from that date to the highest value the
    // bytes can hold.
    const PackedDate from = TolDatum->Text().trimmed().isEmpty() ? PackedDate{} : TolDatum->GetDate();
    PackedDate to = IgDatum->GetDate();
    if (IgDatum->Text().trimmed().isEmpty())
        to = PackedDate{0xFF, 0xFF, 0xFF, 0xFF};
    return std::make_unique<TValueWork>(ListTexts, tax, CardTypeText(KartonTipus), from, to);
}

QWidget* CreateTAELista(QWidget* owner) { return new TTAELista(owner ? owner->window() : nullptr); }

} // namespace assets
