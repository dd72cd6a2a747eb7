/*
 * Gathers the settings of a stock overview listing from the form and from two families of
 * parameter files, one for warehouse sets and one for movement variants. Both are listed and
 * sorted by title in the constructor, and the positions in the two combo boxes then serve as
 * indexes into sets_ and variantFiles_. Choosing a variant loads its codes into codes_ at once,
 * while the chosen warehouse set is read when a run starts. PrepareRun stops with a message if
 * either kind is missing and otherwise hands the settings to a TStockOverviewSheet.
 */
#include "app/stocklists/TKeszletShow.h"

#include "app/ledger/ListingFields.h"
#include "app/stock/WarehouseSet.h"
#include "app/stocklists/StockOverviewSheet.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace stocklists {

namespace {

QByteArray KeszletShowCode(const TSuperIO* field)
{
    return ToCp1250(field->Text().trimmed());
}

QString VariantTitle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The title is the first line of the file, cut to 80 bytes before decoding. A file that can't
    // be opened gets an empty title but keeps its place among the variants.
    return FromCp1250(file.readLine().trimmed().left(80));
}

} // namespace

TKeszletShow::TKeszletShow(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KeszletShow"), QStringLiteral("Készlet áttekintés"), QStringLiteral("FKV221"),
                   {}, false)
{
    man_ = new TTopMan(this);
    Cikktol = MakeListingField(ParamGroup, "cikktol", QStringLiteral("Cikkód:"), 8, false);
    Cikkig = MakeListingField(ParamGroup, "cikkig", QString(), 8, false);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {Cikktol, new QLabel(QStringLiteral("-tól"), ParamGroup),
                                                           Cikkig, new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    CikkGyujto = MakeListingField(ParamGroup, "CikkGyujto", QStringLiteral("Cikk gyüjtő:"), 8, false);
    ParamLayout->addWidget(CikkGyujto);
    vouchers::ListStockListVariants(sets_, *man_->Ugyfel());
    // The vector itself is sorted, before the titles are copied out, because PrepareRun uses the
    // combo position as an index into sets_. Sorting the titles alone would pick the wrong
    // warehouse set.
    std::stable_sort(sets_.begin(), sets_.end(),
                     [](const auto& a, const auto& b) { return a.Title.localeAwareCompare(b.Title) < 0; });
    QStringList setTitles;
    for (const auto& entry : sets_)
        setTitles << entry.Title;
    // Having no set is reported but the form still opens; PrepareRun makes the check again and
    // refuses the run.
    if (sets_.empty())
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS02??.PAR"));
    RaktarPar = Choice("RaktarPar", QStringLiteral("&Raktár paraméter:"), setTitles, 0);
    Keszletar = Choice("Keszletar", QStringLiteral("Ártípus készletértékhez:"), OverviewPriceNames(),
                       kOverviewNetPurchase);
    Limit = MakeListingField(ParamGroup, "Limit", QStringLiteral("Látható készlet:"), 12, false);
    Limit->SetText(QStringLiteral("0"));
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {Limit, new QLabel(QStringLiteral("felett"), ParamGroup)}));
    ListBase = Choice("ListBase", QStringLiteral("Lista forrás"),
                      {QStringLiteral("Minden cikk"), QStringLiteral("Raktárkészlet")}, 0);
    Arfolyam = Choice("Arfolyam", QStringLiteral("Szállító ár"),
                      {QStringLiteral("Devizában"), QStringLiteral("Forintban")}, 1);
    ListTip = Choice("ListTip", QStringLiteral("Lista célja"),
                     {QStringLiteral("Rendelés"), QStringLiteral("Készlet érték")}, 0);

    const QDir folder(PrgIni().DataDir);
    std::vector<std::pair<QString, QString>> variants;
    for (const QString& name : folder.entryList({QStringLiteral("ELIS03??.PAR")}, QDir::Files, QDir::Name))
        variants.emplace_back(VariantTitle(folder.filePath(name)), name);
    // Title and file name are sorted as a pair and then split, so position n in the combo box is
    // variantFiles_[n]. Files with equal titles keep the name order given by entryList.
    std::stable_sort(variants.begin(), variants.end(),
                     [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    QStringList variantTitles;
    for (const auto& [title, name] : variants) {
        variantTitles << title;
        variantFiles_.push_back(name);
    }
    if (variants.empty())
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS03??.PAR"));
    Mozgaspar = Choice("mozgaspar", QStringLiteral("&Mozgáskód:"), variantTitles, 0);
    Mkodok = new QListWidget(ParamGroup);
    Mkodok->setObjectName(QStringLiteral("mkodok"));
    // The list sorts its texts itself, so its rows needn't follow the order of the variant's
    // entries. It is for display; a run uses codes_.
    Mkodok->setSortingEnabled(true);
    Mkodok->setFocusPolicy(Qt::NoFocus);
    ParamLayout->addWidget(new QLabel(QStringLiteral("Kijelölt mozgások"), ParamGroup));
    ParamLayout->addWidget(Mkodok);
    // Choice has already set position 0 and the signal isn't connected yet, so the first variant
    // has to be loaded by hand. Without this the list of movements would stay empty until the user
    // changed the selection.
    LoadVariant(0);
    connect(Mozgaspar, &QComboBox::currentIndexChanged, this, &TKeszletShow::LoadVariant);
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(600, 640);
    Cikktol->setFocus();
}

TKeszletShow::~TKeszletShow() = default;

QComboBox* TKeszletShow::Choice(const char* name, const QString& caption, const QStringList& items, int chosen)
{
    auto* box = new QComboBox(ParamGroup);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    // Without items the position is -1, which LoadVariant and PrepareRun both turn away before
    // indexing.
    box->setCurrentIndex(items.isEmpty() ? -1 : chosen);
    auto* label = new QLabel(caption, ParamGroup);
    label->setBuddy(box);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {label, box}));
    return box;
}

void TKeszletShow::LoadVariant(int index)
{
    if (index < 0 || index >= int(variantFiles_.size()))
        return;
    const QString path = QDir(PrgIni().DataDir).filePath(variantFiles_[size_t(index)]);
    std::vector<TOverviewMovement> entries;
    if (!ReadOverviewVariant(path, *man_->Mozgas(), entries, codes_)) {
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), path);
        return;
    }
    Mkodok->clear();
    for (const TOverviewMovement& entry : entries)
        Mkodok->addItem(entry.Text);
}

std::unique_ptr<listings::TListingWork> TKeszletShow::PrepareRun()
{
    const int chosen = RaktarPar->currentIndex();
    if (chosen < 0 || chosen >= int(sets_.size()) || variantFiles_.empty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")),
                       sets_.empty() ? QStringLiteral("ELIS02??.PAR") : QStringLiteral("ELIS03??.PAR"));
        return nullptr;
    }
    stock::TWarehouseSet set;
    // The set is read at the start of the run, together with the user's warehouse restrictions as
    // they are loaded at that moment.
    if (!stock::ReadWarehouseSet(sets_[size_t(chosen)].File.FileName, PrgIni().DataDir,
                                 LoadUserWarehouseRestrictions(), set)) {
        PrfStd().Alert(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")),
                       sets_[size_t(chosen)].File.FileName);
        return nullptr;
    }
    // Warehouses closed to the user don't stop the run: they are named in a message and the
    // listing goes on with set.Codes.
    if (!set.LeftOut.isEmpty())
        PrfStd().Alert(Tr(QStringLiteral("rsRaktarZarva=A felhasználó elől zárt raktár kimarad a listából")),
                       set.LeftOut.join(QStringLiteral(", ")));
    TStockOverviewParams params;
    params.set.Codes = codes_;
    params.set.Warehouses = set.Codes;
    params.from = KeszletShowCode(Cikktol);
    params.to = KeszletShowCode(Cikkig);
    params.collector = KeszletShowCode(CikkGyujto);
    params.stockOnly = ListBase->currentIndex() == 1;
    params.limit = Limit->Text().trimmed().replace(u',', u'.').toDouble();
    params.inForints = Arfolyam->currentIndex() == 1;
    // Here position 0, "Rendelés", gives true, whereas stockOnly and inForints are true for
    // position 1.
    params.ordering = ListTip->currentIndex() == 0;
    params.priceType = Keszletar->currentIndex();
    params.setTitle = RaktarPar->currentText();
    params.priceText = Keszletar->currentText();
    params.variantTitle = Mozgaspar->currentText();
    params.texts = ListTexts;
    params.quantityDecimals = Sysr().kpmenytiz;
    params.priceDecimals = Sysr().kpartiz;
    return std::make_unique<TStockOverviewSheet>(std::move(params));
}

QWidget* CreateKeszletShow(QWidget* owner)
{
    // The top-level window of owner becomes the Qt parent, so the form is deleted along with it;
    // without an owner the form has no parent.
    return new TKeszletShow(owner ? owner->window() : nullptr);
}

} // namespace stocklists
