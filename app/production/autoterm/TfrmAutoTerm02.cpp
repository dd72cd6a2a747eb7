/*
 * Fills a tree with the bill-of-materials variants of one article and lets the user pick a top
 * node as the variant to use. SetMode and SetArticle each rebuild the tree through LoadVariants,
 * and AddNode works out the need from the quantity field at that moment, so SetQuantity has to
 * come before the last of them. Lower levels are read by AddChildren when a node is first
 * unfolded. OK runs alRendbenExecute, which compares stock with the quantity according to mode_
 * and closes the dialog only when that passes.
 */
#include "app/production/autoterm/TfrmAutoTerm02.h"

#include "app/frames/listings/ListingField.h"
#include "app/production/autoterm/AutoTermNeeds.h"
#include "app/records/term/BomExplosion.h"
#include "app/vouchers/StockQuantities.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

// Item data kept on column 0 of a node. FactorRole is the quantity per one unit of the top
// article, and BuiltRole marks a node whose children were already read.
enum TNodeRole { ArticleRole = Qt::UserRole, VariantRole, FactorRole, StockRole, BuiltRole };

// The store and article setters put the code in the edit and the name they looked up in the
// postscript beside it.
TSuperIO* ReadOnlyField(QWidget* parent, const char* name, const QString& caption)
{
    TSuperIO* field = MakeListingField(parent, name, caption, 10, false, 90);
    field->SetEditEnabled(false);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(260);
    return field;
}

} // namespace

TfrmAutoTerm02::TfrmAutoTerm02(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAutoTerm02"));
    setWindowTitle(Tr(QStringLiteral("rsAnyagnorma=Anyagnorma")));
    setMinimumSize(400, 300);
    auto* layout = new QVBoxLayout(this);
    ioRaktar = ReadOnlyField(this, "ioRaktar", QStringLiteral("Raktár:"));
    ioCikk = ReadOnlyField(this, "ioCikk", QStringLiteral("Cikk:"));
    ioMennyiseg = ReadOnlyField(this, "ioMennyiseg", QStringLiteral("Mennyiség:"));
    ioMennyiseg->SetValueType(u'd');
    ioMennyiseg->SetValueDec(Sysr().kpmenytiz);
    for (TSuperIO* field : {ioRaktar, ioCikk, ioMennyiseg})
        layout->addWidget(field);
    vtTetelek = new QTreeWidget(this);
    vtTetelek->setObjectName(QStringLiteral("vtTetelek"));
    vtTetelek->setHeaderLabels({QStringLiteral("Változatok"), QStringLiteral("Cikk-kód"), QStringLiteral("Cikknév"),
                                QStringLiteral("Készlet"), QStringLiteral("Szükséges")});
    for (const auto& [column, width] : {std::pair{0, 300}, {1, 70}, {2, 120}, {3, 70}, {4, 70}})
        vtTetelek->setColumnWidth(column, width);
    vtTetelek->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(vtTetelek, 1);
    auto* buttons = new QHBoxLayout;
    btnRendben = new TBtnRendben(this);
    btnRendben->setObjectName(QStringLiteral("btnRendben"));
    btnPardon = new TBtnPardon(this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    buttons->addStretch();
    buttons->addWidget(btnRendben);
    buttons->addWidget(btnPardon);
    layout->addLayout(buttons);
    btnRendben->setDefault(true);
    btnRendben->setEnabled(false);
    connect(vtTetelek, &QTreeWidget::currentItemChanged, this, [this] { FocusChanged(); });
    connect(vtTetelek, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { AddChildren(node); });
    // The shortage is raised before accept() is reached, so catching it here shows the message and
    // leaves the dialog open for another choice. An exception must not escape into Qt's event
    // loop.
    connect(btnRendben, &QPushButton::clicked, this, [this] {
        try {
            alRendbenExecute();
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    });
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
    ArrangeHeader();
    // The default size comes first, so that a placement saved by the destructor can replace it.
    resize(640, 380);
    LoadFormPlacement(this);
}

TfrmAutoTerm02::~TfrmAutoTerm02() { SaveFormPlacement(this); }

void TfrmAutoTerm02::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Making the first variant current fires currentItemChanged, and FocusChanged then enables OK.
    // A node that is already current is kept.
    if (vtTetelek->topLevelItemCount() > 0 && !vtTetelek->currentItem())
        vtTetelek->setCurrentItem(vtTetelek->topLevelItem(0));
    vtTetelek->setFocus();
}

void TfrmAutoTerm02::SetMode(int mode, const QByteArray& store)
{
    mode_ = mode;
    setWindowTitle(mode == 0 ? Tr(QStringLiteral("rsOsszeszereles=Összeszerelés"))
                             : Tr(QStringLiteral("rsSzetszereles=Szétszerelés")));
    // Padded or cut to the fixed six characters of a store code. A blank code means the default
    // store and skips the partner lookup, which would raise an error for it.
    store_ = store.leftJustified(6, ' ', true);
    const QString code = FromCp1250(store_).trimmed();
    ioRaktar->SetText(code);
    if (code.isEmpty()) {
        ioRaktar->SetPostScript(Tr(QStringLiteral("rsDefStocks=Alapértelmezés szerinti raktár")));
    } else {
        schema::UGYFEL_Record partner{};
        man_->FindUgyfel(code, &partner);
        ioRaktar->SetPostScript(FromCp1250(QByteArray(partner.nev, 40)).trimmed());
    }
    ArrangeHeader();
    LoadVariants();
}

void TfrmAutoTerm02::SetQuantity(double quantity)
{
    if (mode_ < 0)
        setWindowTitle(Tr(QStringLiteral("rsAnyagnorma=Anyagnorma")));
    // Nodes already in the tree keep the need computed from the earlier quantity, as nothing is
    // reloaded here.
    ioMennyiseg->SetAsDouble(quantity);
    ArrangeHeader();
}

void TfrmAutoTerm02::SetArticle(const QByteArray& article)
{
    if (mode_ < 0)
        setWindowTitle(Tr(QStringLiteral("rsAnyagnorma=Anyagnorma")));
    article_ = article.leftJustified(8, ' ', true);
    schema::CTORZS_Record record{};
    man_->FindCtorzs(FromCp1250(article_).trimmed(), &record);
    ioCikk->SetText(FromCp1250(article_).trimmed());
    ioCikk->SetPostScript(FromCp1250(QByteArray(record.cnev, 40)).trimmed());
    ArrangeHeader();
    LoadVariants();
}

double TfrmAutoTerm02::GetQuantity() const { return ioMennyiseg->GetAsDouble(); }

QByteArray TfrmAutoTerm02::GetChosenBom() const
{
    const QTreeWidgetItem* node = vtTetelek->currentItem();
    return node ? node->data(0, ArticleRole).toByteArray() : QByteArray(8, '\0');
}

uint8_t TfrmAutoTerm02::GetChosenVariant() const
{
    // Returns 0 both for no current node and for a node without a variant; GetChosenBom tells the
    // two apart.
    const QTreeWidgetItem* node = vtTetelek->currentItem();
    return node ? uint8_t(node->data(0, VariantRole).toInt()) : 0;
}

void TfrmAutoTerm02::ArrangeHeader()
{
    // Fields the caller has not filled stay hidden, and a quantity of 0 counts as not filled.
    // Every setter calls this again after its change.
    ioRaktar->setVisible(!ioRaktar->Text().isEmpty());
    ioCikk->setVisible(!ioCikk->Text().isEmpty());
    ioMennyiseg->setVisible(ioMennyiseg->GetAsDouble() != 0);
}

int TfrmAutoTerm02::Level(const QTreeWidgetItem* node) const
{
    int level = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

void TfrmAutoTerm02::LoadVariants()
{
    TWaitCursor wait;
    vtTetelek->clear();
    // article_ is empty only until SetArticle has run, since padding makes it eight characters
    // long afterwards. SetMode called before that leaves the tree empty.
    if (!man_ || article_.isEmpty())
        return;
    schema::CTORZS_Record article{};
    man_->FindCtorzs(FromCp1250(article_).trimmed(), &article);
    const QString name = FromCp1250(QByteArray(article.cnev, 40)).trimmed();
    TTopFile* headers = man_->Strfej();
    schema::STRFEJ_Record header{};
    uint8_t key[255] = {};
    std::memcpy(key, article_.constData(), 8);
    headers->DataLen = sizeof header;
    // The bytes after the article code are zero, so the search starts at the first header of the
    // article. The walk ends at the first header with another code, or when a read fails.
    for (bool found = headers->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
         found && QByteArray(header.kod, 8) == article_; found = headers->btrv(engine::op::kGetNext, &header, 0, key))
        AddNode(nullptr, article_, 1, FromCp1250(QByteArray(header.nev, 20)).trimmed(), name, header.varia, true);
}

// Adds one node, under the tree itself when parent is null, and stores in it what AddChildren and
// the getters read back. The factor is per one top unit: with a quantity of 5 and a factor of 2
// the need is 10.
QTreeWidgetItem* TfrmAutoTerm02::AddNode(QTreeWidgetItem* parent, const QByteArray& article, double factor,
                                         const QString& label, const QString& name, uint8_t variant, bool children)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(vtTetelek);
    node->setData(0, ArticleRole, article);
    node->setData(0, VariantRole, int(variant));
    node->setData(0, FactorRole, factor);
    node->setText(0, label);
    node->setText(1, FromCp1250(article).trimmed());
    node->setText(2, name);
    if (children)
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    const double need = GetQuantity() * factor;
    // A value of -1 means that this node shows neither stock nor need. Without a mode the stock is
    // 0, so both columns are filled on all nodes and no stock is read.
    double stock = mode_ < 0 ? 0 : -1;
    if (mode_ >= 0) {
        const int type = Kesz().termtipus;
        if (type != 1 && type != 2)
            throw EBorvikaException(Tr(QStringLiteral(
                "rsHibasTermTipus=Nincs, vagy hibásan van megadva a termelés típusa (Lásd: keszlet.ini termtipus)!")));
        const int level = Level(node);
        // Picks the nodes whose stock matters. Dismantling takes the product itself at level 0.
        // Assembly with type 1 takes the direct lines at level 1; with type 2 it takes nodes below
        // the top without a variant of their own, at whatever depth.
        const bool shows = mode_ == 1 ? level == 0 : type == 1 ? level == 1 : variant == 0 && level > 0;
        if (shows)
            stock = std::max(0.0, GetWarehouseStock(article, store_, *man_->Akeszl()));
    }
    node->setData(0, StockRole, stock);
    if (stock >= 0)
        node->setText(3, QuantityText(stock));
    if (stock >= 0 && need >= 0)
        node->setText(4, QuantityText(need));
    return node;
}

void TfrmAutoTerm02::AddChildren(QTreeWidgetItem* node)
{
    // The mark is set before anything is read, so unfolding a node again neither doubles its
    // children nor retries a header that was not found.
    if (node->data(0, BuiltRole).toBool())
        return;
    node->setData(0, BuiltRole, true);
    TBomWalk walk(man_->Strfej(), man_->Strtet());
    schema::STRFEJ_Record header;
    if (!walk.ReadHeader(BomKey(node->data(0, ArticleRole).toByteArray().constData(),
                                uint8_t(node->data(0, VariantRole).toInt())),
                         header))
        return;
    const double factor = node->data(0, FactorRole).toDouble();
    for (const auto& line : walk.Lines(header)) {
        const QByteArray code(line.kod, 8);
        const QString name = man_->CtorzsName(FromCp1250(code).trimmed());
        // The need of a line multiplies through its levels.
        const double lineFactor = BomLineQuantity(line, factor);
        schema::STRFEJ_Record sub;
        // A line with its own bill of materials becomes a branch and is built down to its leaves
        // at once, so the first unfolding of a variant reads its whole subtree. A line that names
        // a variant but yields no sub-assembly gets no node.
        if (walk.SubAssembly(line, sub)) {
            QTreeWidgetItem* child =
                AddNode(node, code, lineFactor, FromCp1250(QByteArray(sub.nev, 20)).trimmed(), name, sub.varia, true);
            AddChildren(child);
        } else if (line.varia == 0) {
            AddNode(node, code, lineFactor, FromCp1250(code).trimmed(), name, 0, false);
        }
    }
}

void TfrmAutoTerm02::FocusChanged()
{
    const QTreeWidgetItem* node = vtTetelek->currentItem();
    // Only a top node is a variant of the chosen article; with a component current, OK is
    // disabled.
    btnRendben->setEnabled(node && !node->parent());
}

bool TfrmAutoTerm02::CheckAvailability(const QByteArray& store, const QByteArray& article, uint8_t variant,
                                       int depthLimit, double quantity)
{
    TWaitCursor wait;
    TBomWalk walk(man_->Strfej(), man_->Strtet());
    schema::STRFEJ_Record header;
    // A variant without a header counts as not available, so assembly reports a shortage.
    if (!walk.ReadHeader(BomKey(article.leftJustified(8, ' ', true).constData(), variant), header))
        return false;
    const QByteArray warehouse = store.leftJustified(6, ' ', true);
    std::map<QByteArray, double> needs;
    TBomExplosion how;
    // With a limit of 1 the direct lines are checked as they stand; any other value also opens the
    // sub-assemblies.
    how.Descend = depthLimit != 1;
    return ExplodeBom(walk, header, quantity, how, [&](const schema::STRTET_Record& line, double need) {
        const QByteArray code(line.kod, 8);
        // Needs are summed per article, because the same component may occur on several lines.
        // With 10 in stock and two lines of 6, the first passes (6) and the second fails (12),
        // although each alone would fit.
        needs[code] += need;
        return GetWarehouseGroupStock(code, warehouse, *man_->Akeszl(), *man_->Ugyfel()) >= needs[code];
    });
}

void TfrmAutoTerm02::alRendbenExecute()
{
    const double quantity = GetQuantity();
    // Without a quantity there is nothing to compare with the stock, so the choice is accepted at
    // once, even with no current node.
    if (quantity <= 0) {
        accept();
        return;
    }
    if (!vtTetelek->currentItem())
        return;
    if (mode_ == 0) {
        // Type 1 issues the direct lines, so they alone are checked, in step with the nodes for
        // which AddNode shows stock.
        const int limit = Kesz().termtipus == 1 ? 1 : -1;
        if (!CheckAvailability(store_, GetChosenBom(), GetChosenVariant(), limit, quantity))
            throw EBorvikaException(Tr(
                QStringLiteral("rsNemAlRendelkezesre1=Az összetevőkből nem ál rendelkezésre elegendő mennyiség!")));
    } else if (mode_ == 1) {
        // In dismantling the product itself is used up, so its own stock has to cover the
        // quantity; an equal amount is enough.
        const double stock = GetWarehouseGroupStock(GetChosenBom(), store_, *man_->Akeszl(), *man_->Ugyfel());
        if (quantity > stock)
            throw EBorvikaException(
                Tr(QStringLiteral("rsNemAlRendelkezesre2=Nem ál rendelkezésre elegendő mennyiség!")));
    }
    accept();
}
