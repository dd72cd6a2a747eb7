/*
 * Prints an inventory sheet for one chosen location. The location comes from a chooser supplied
 * from outside; its path is turned into text, which is shown in the window, selects the rows and
 * appears in the page header. PrepareRun refuses to start while that text is empty, and otherwise
 * hands a copy to the work object, so a later choice does not affect a run already prepared.
 */
#include "app/assets/listings/TTAELeltar.h"

#include "app/assets/listings/AssetListings.h"
#include "app/assets/listings/ListingFields.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace assets {
namespace {

class TInventoryWork : public listings::TListingWork {
public:
    TInventoryWork(QStringList texts, QString chosen) : texts_(std::move(texts)), chosen_(std::move(chosen)) {}

    void Execute(listings::TListingRun& run) override
    {
        const std::vector<TInventoryRow> rows = InventorySheet(run.Man(), chosen_, [&run] {
            run.Progress([] { return QString(); });
            return !run.Stopped();
        });
        // Only a stopped run ends here; a location without rows still gets a page with its
        // headings.
        if (run.Stopped())
            return;
        TF1Pri pri(run.Book(), [this, &pri] {
            pri.WritePageHeader(texts_.value(0), QStringLiteral("Eszk07"));
            pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
            // This row tells the reader which location the sheet belongs to, and it is repeated
            // with each page header.
            pri.WriteCell(1, texts_.value(4) + u':' + chosen_, kTextCell);
            pri.NewLine();
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, texts_.value(1), QStringLiteral("ccc"));
            pri.NewLine();
        }, texts_.value(2), run.Options().pageFeed);
        pri.NewPage(false);
        for (const TInventoryRow& row : rows) {
            pri.WriteCell(1, row.inventory, kTextCell);
            pri.WriteCell(2, row.name, kTextCell);
            pri.WriteCell(3, row.location, kTextCell);
            pri.NewLine();
            // An article takes a second line of its own, under the asset's name in column 2;
            // without one the asset has a single line.
            if (!row.article.isEmpty()) {
                pri.WriteCell(2, row.article, kTextCell);
                pri.NewLine();
            }
        }
    }

private:
    QStringList texts_;
    QString chosen_;
};

} // namespace

TTAELeltar::TTAELeltar(QWidget* owner)
    : TListingForm(owner, QStringLiteral("TAELeltar"), QStringLiteral("Tárgyi eszköz leltár ív"),
                   QStringLiteral("ESZK07"), {}, true)
{
    szervezet = new QLabel(QStringLiteral("Szervezet"), ParamGroup);
    szervezet->setObjectName(QStringLiteral("szervezet"));
    ParamLayout->addWidget(szervezet);
    connect(BtnLista, &QPushButton::clicked, this, &TTAELeltar::BtnListaClick);
    resize(460, 200);
}

void TTAELeltar::BtnListaClick()
{
    QByteArray path;
    // An empty std::function throws when called, hence the first test. If the chooser returns
    // false, the earlier location stays in force.
    if (ChooseLocation && ChooseLocation(this, path))
        SetLocation(path);
}

void TTAELeltar::SetLocation(const QByteArray& path)
{
    // The label and the filter take the same text, so the window shows exactly what the run will
    // search for.
    chosen_ = LocationPathText(path);
    szervezet->setText(chosen_);
}

std::unique_ptr<listings::TListingWork> TTAELeltar::PrepareRun()
{
    // Returning no work object after the message leaves nothing to execute.
    if (chosen_.isEmpty()) {
        PrfStd().ShowMsg(ListTexts.value(3));
        return nullptr;
    }
    return std::make_unique<TInventoryWork>(ListTexts, chosen_);
}

QWidget* CreateTAELeltar(QWidget* owner) { return new TTAELeltar(owner ? owner->window() : nullptr); }

} // namespace assets
