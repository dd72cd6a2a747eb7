/*
 * Collects the filters for the stock quantity and value list and builds a TStockQuantitySheet from
 * them. The constructor loads the warehouse sets into sets_ and offers their titles in RaktarPar;
 * PrepareRun uses the chosen index to find the set's file, reads it under the user's warehouse
 * restrictions and adds the period, valuation and article filters. Choices are passed on as item
 * indexes, several of them cast to enumerations, so the item order in the constructor matters to
 * the calculation.
 */
#include "app/stocklists/TKMLista.h"

#include "app/ledger/ListingFields.h"
#include "app/stock/WarehouseSet.h"
#include "app/stocklists/StockQuantitySheet.h"
#include "app/vouchers/ParamLists.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace stocklists {

namespace {

QByteArray KMListaCode(const TSuperIO* field)
{
    return ToCp1250(field->Text().trimmed());
}

// Used by three boxes, for the opening, receipt and issue values. The run receives only the index
// into this list, so entries must not be moved on their own.
QStringList ValuationNames()
{
    return {QStringLiteral("Bizonylat szerinti érték"), QStringLiteral("Egyedi ár1"), QStringLiteral("Egyedi ár2"),
            QStringLiteral("Egyedi ár3"), QStringLiteral("Nettó beszerzési áron"),
            QStringLiteral("anyagfelhasználás/elábé szerint"), QStringLiteral("maradvány készlet szerint"),
            QStringLiteral("utolsó beszerzési ár"), QStringLiteral("nyilvántartási ár"),
            QStringLiteral("OnLine költség ár")};
}

} // namespace

TKMLista::TKMLista(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KMLista"), QStringLiteral("Készlet mennyiség és érték"),
                   QStringLiteral("keszv08"), {}, false)
{
    man_ = new TTopMan(this);
    CikkTol = MakeListingField(ParamGroup, "CikkTol", QStringLiteral("Cikk:"), 8, false);
    CikkIg = MakeListingField(ParamGroup, "CikkIg", QStringLiteral("-"), 8, false);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {CikkTol, CikkIg}));
    CikkGyujto = MakeListingField(ParamGroup, "CikkGyujto", QStringLiteral("Cikk csoport:"), 8, false);
    ParamLayout->addWidget(CikkGyujto);
    ParamLayout->addWidget(ledger::MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    vouchers::ListStockListVariants(sets_, *man_->Ugyfel());
    // Sorted before the titles are copied, because PrepareRun uses the index of the box on sets_.
    // The stable sort leaves sets with equal titles in the order in which they were listed.
    std::stable_sort(sets_.begin(), sets_.end(),
                     [](const auto& a, const auto& b) { return a.Title.localeAwareCompare(b.Title) < 0; });
    QStringList setTitles;
    for (const auto& entry : sets_)
        setTitles << entry.Title;
    // The window still opens without a set; the box then has no current item and PrepareRun
    // refuses to start.
    if (sets_.empty())
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS02??.PAR"));
    RaktarPar = Choice("RaktarPar", QStringLiteral("Raktárak:"), setTitles, 0);
    Bevalljel = Choice("bevalljel", QStringLiteral("Cikktípus:"),
                       {QString(), QStringLiteral("Normál termék"), QStringLiteral("Adójegyes jövedéki termék"),
                        QStringLiteral("Jövedéki termék"), QStringLiteral("Árrés ÁFA"),
                        QStringLiteral("Növényvédôszer I"), QStringLiteral("Növényvédôszer II")},
                       0);
    NyitoErtekTip = Choice("nyitoErtekTip", QStringLiteral("Nyito érték:"), ValuationNames(), 0);
    BeErtekTip = Choice("BeErtekTip", QStringLiteral("Beszerzési érték:"), ValuationNames(), 0);
    KiErtekTip = Choice("KiErtekTip", QStringLiteral("Kiadási érték:"), ValuationNames(), 0);
    // The index is cast to TStockOwnership, so these items follow that enumeration. The
    // preselected index 2 is the whole stock.
    TulajdonGroup = Choice("TulajdonGroup", QStringLiteral("Készletek tulajdonjoga"),
                           {QStringLiteral("Saját készlet"), QStringLiteral("Idegen készlet"),
                            QStringLiteral("Teljes készlet")},
                           2);
    ListaTip = Choice("ListaTip", QStringLiteral("Kapcsolók"),
                      {QStringLiteral("Mennyiség"), QStringLiteral("Érték"), QStringLiteral("Mindkettô")}, 0);
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(600, 560);
    CikkTol->setFocus();
}

TKMLista::~TKMLista() = default;

QComboBox* TKMLista::Choice(const char* name, const QString& caption, const QStringList& items, int chosen)
{
    auto* box = new QComboBox(ParamGroup);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    // With no items there is nothing to select, and -1 says so explicitly. PrepareRun tests for
    // exactly this case.
    box->setCurrentIndex(items.isEmpty() ? -1 : chosen);
    auto* label = new QLabel(caption, ParamGroup);
    label->setBuddy(box);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {label, box}));
    return box;
}

std::unique_ptr<listings::TListingWork> TKMLista::PrepareRun()
{
    const int chosen = RaktarPar->currentIndex();
    // Covers the empty box, whose index is -1, before the index is used on sets_. A null result
    // means no list is run.
    if (chosen < 0 || chosen >= int(sets_.size())) {
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS02??.PAR"));
        return nullptr;
    }
    stock::TWarehouseSet set;
    // The user's restrictions are given to the read itself, so the set that comes back has already
    // been through them. If the read fails, the run ends here and the alert names the file.
    if (!stock::ReadWarehouseSet(sets_[size_t(chosen)].File.FileName, PrgIni().DataDir,
                                 LoadUserWarehouseRestrictions(), set)) {
        PrfStd().Alert(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")),
                       sets_[size_t(chosen)].File.FileName);
        return nullptr;
    }
    TStockQuantityParams params;
    params.run.Codes = StockListCodes(set);
    params.run.Rules.OpeningCode = Kesz().nyito;
    // The two ends of the period are stored at different levels: the start belongs to the rules,
    // the end to the run.
    params.run.Rules.From = TolDat->GetDate();
    params.run.To = IgDat->GetDate();
    vouchers::TKeszEgyebMozgas increases, decreases;
    // One call fills both collections, which are then inserted into the rules. insert keeps
    // whatever the rules already hold, where an assignment would replace it.
    vouchers::LoadOtherStockMoves(increases, decreases);
    params.run.Rules.OtherIncreases.insert(increases.begin(), increases.end());
    params.run.Rules.OtherDecreases.insert(decreases.begin(), decreases.end());
    params.run.Ownership = TStockOwnership(TulajdonGroup->currentIndex());
    params.run.OpeningChoice = NyitoErtekTip->currentIndex();
    params.run.ReceiptChoice = BeErtekTip->currentIndex();
    params.run.IssueChoice = KiErtekTip->currentIndex();
    params.kind = TStockListKind(ListaTip->currentIndex());
    params.from = KMListaCode(CikkTol);
    params.to = KMListaCode(CikkIg);
    params.collector = KMListaCode(CikkGyujto);
    // The first item of the box is empty and means no choice, so the index is shifted by one: the
    // empty item gives -1, "Normál termék" at index 1 gives 0, and the last item at index 6 gives
    // 5.
    params.articleType = Bevalljel->currentIndex() - 1;
    // Uses the dates as the fields display them, while the calculation gets the values from
    // GetDate above.
    params.periodText = TolDat->Text() + QStringLiteral(" - ") + IgDat->Text();
    params.texts = ListTexts;
    // The sheet takes over the parameters, so params must not be read after this move.
    return std::make_unique<TStockQuantitySheet>(std::move(params));
}

QWidget* CreateKMLista(QWidget* owner)
{
    // The parent is the top-level window of the caller, not the calling widget, so the form does
    // not vanish with that widget.
    return new TKMLista(owner ? owner->window() : nullptr);
}

} // namespace stocklists
