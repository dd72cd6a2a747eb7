/*
 * Lists partners with the article's unit price for the quantity entered, working the price out
 * while the list reads the partner file. LoadArticle stores the article and opens the list on the
 * page's own row buffer. PriceFilter then drops partners that are not to be shown and writes the
 * price into that same buffer, so the article and quantity must be set before the list reads.
 */
#include "app/managers/itemmanager/ItemPricesPage.h"

#include "base/controls/TSuperIO.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace itemmanager;

namespace {

// The list's rows carry the price after the partner record.
class TPriceListBlstd : public TBlstd {
public:
    using TBlstd::TBlstd;
    // The buffer handed to Execute is a TPartnerPriceRow, so the row length has to cover the price
    // as well as the partner record.
    int RecordLength() const override { return sizeof(TPartnerPriceRow); }
};

} // namespace

TItemPricesPage::TItemPricesPage(const TItemManagerContext& context, QWidget* parent) : TItemPage(context, parent)
{
    setObjectName(QStringLiteral("ArakLap"));
    auto* layout = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    Mennyiseg = new TSuperIO(this);
    Mennyiseg->setObjectName(QStringLiteral("Mennyiseg"));
    Mennyiseg->SetCaptionEnabled(true);
    Mennyiseg->SetCaption(QStringLiteral("Mennyiség:"));
    Mennyiseg->SetCaptionWidth(Mennyiseg->fontMetrics().horizontalAdvance(Mennyiseg->Caption()) + 8);
    Mennyiseg->SetEditEnabled(true);
    Mennyiseg->SetValueType(u'n');
    Mennyiseg->SetEditWidth(90);
    Mennyiseg->setFixedSize(Mennyiseg->width(), 22);
    BtnFrissit = new QPushButton(QStringLiteral("Frissít"), this);
    BtnFrissit->setObjectName(QStringLiteral("BtnFrissit"));
    controls->addWidget(Mennyiseg);
    controls->addWidget(BtnFrissit);
    controls->addStretch();
    layout->addLayout(controls);
    PartnerLista = new TPriceListBlstd(this);
    PartnerLista->setObjectName(QStringLiteral("PartnerLista"));
    PartnerLista->RecLeir.Name = QStringLiteral("PartnerArlista");
    PartnerLista->FileName = QStringLiteral("UGYFEL.BDT");
    PartnerLista->FilterOptions = TLstd::foFilter;
    // The filter does two jobs: it chooses the rows and fills in their price.
    PartnerLista->OnLsFilter = [this](TLstd*, uint8_t phase) { return PriceFilter(phase); };
    layout->addWidget(PartnerLista, 1);
    // Refreshing reads the rows again and so runs PriceFilter with the quantity now in the field.
    connect(BtnFrissit, &QPushButton::clicked, PartnerLista, &TLstd::RefreshData);
}

void TItemPricesPage::LoadArticle(const schema::CTORZS_Record& article)
{
    article_ = article;
    Mennyiseg->SetText(QStringLiteral("1"));
    // Loading and binding to the partner table happen once, at the first article; later articles
    // only execute the list again.
    if (!opened_) {
        opened_ = true;
        PartnerLista->Loaded();
        PartnerLista->AssignTopFile(Context().Tables->Ugyfel());
    }
    // The list keeps reading into row_, which is why it is a member and not a local.
    PartnerLista->Execute(&row_);
}

bool TItemPricesPage::PriceFilter(uint8_t phase)
{
    // Only the data phase is judged here; the other phases pass.
    if (phase != TLstd::lsData)
        return true;
    // Checked first, so no price is computed for a partner that is left out.
    if (!ShownOnPriceList(row_.Partner))
        return false;
    row_.Price = PartnerUnitPrice(*Context().Tables, article_, row_.Partner, Mennyiseg->GetAsDouble());
    return true;
}
