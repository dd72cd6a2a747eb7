/*
 * Finds partners by words and lists them with ticks that mirror the letter selection. Search asks
 * the index for matches, rereads each partner through letters_ and stores its position and code on
 * the tree item. From then on Ticked carries a user's tick into the selection, while RefreshTicks
 * carries the selection back to the ticks. Signals are blocked when the page itself fills or
 * redraws the list, and left on when TickRows is meant to change the selection.
 */
#include "app/letters/TPartnerSearchPage.h"

#include "app/letters/TPartnerRows.h"
#include "app/letters/rules/TlmCom.h"
#include "app/search/TPartnerIndex.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both values sit on column 0, so ticking or asking for the current code needs no file read.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kCodeRole = Qt::UserRole + 1;
constexpr uint8_t kDeletedMark = 254;

} // namespace

TPartnerSearchPage::TPartnerSearchPage(TTopMan& tables, TlmCom& letters, QWidget* parent)
    : QWidget(parent), tables_(tables), letters_(letters)
{
    edSzoveg = new QLineEdit(this);
    BtnKereses = new TXButton(this);
    BtnKereses->setText(QStringLiteral("&Keresés"));
    lvKeres = new QTreeWidget(this);
    lvKeres->setRootIsDecorated(false);
    lvKeres->setHeaderLabels(PartnerColumns());
    lvKeres->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvKeres->setContextMenuPolicy(Qt::CustomContextMenu);
    NameObjects({{edSzoveg, "edSzoveg"}, {BtnKereses, "BtnKereses"}, {lvKeres, "lvKeres"}});
    auto* find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("Szöveg:"), this));
    find->addWidget(edSzoveg, 1);
    find->addWidget(BtnKereses);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addWidget(lvKeres, 1);
    // Enter goes through the button's click, so both ways of starting a search share one path.
    connect(edSzoveg, &QLineEdit::returnPressed, BtnKereses, &QPushButton::click);
    connect(BtnKereses, &QPushButton::clicked, this, &TPartnerSearchPage::Search);
    connect(lvKeres, &QTreeWidget::itemChanged, this, &TPartnerSearchPage::Ticked);
    connect(lvKeres, &QTreeWidget::currentItemChanged, this, &TPartnerSearchPage::CurrentChanged);
}

TPartnerIndex& TPartnerSearchPage::PartnerIndex()
{
    // Created and opened at the first search, then kept, so a page that is never searched opens no
    // index.
    if (index_ == nullptr) {
        index_ = new TPartnerIndex(this);
        index_->SetBUgyfel(tables_.Ugyfel());
        index_->OpenUtkieg();
        index_->OpenTeleph();
    }
    return *index_;
}

void TPartnerSearchPage::Search()
{
    // Repeated spaces leave no empty terms: "  kis  bt " gives two terms and goes to FindAllTerms,
    // while spaces alone end in the alert.
    const QStringList terms = edSzoveg->text().split(u' ', Qt::SkipEmptyParts);
    if (terms.isEmpty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoKeresSzoveg=Nincs keresendő szöveg megadva")));
        return;
    }
    TWaitCursor wait;
    TPartnerIndex& index = PartnerIndex();
    if (terms.size() == 1)
        index.FindText(terms.first());
    else
        index.FindAllTerms(terms);
    // Lasts until Search returns, so clearing and filling the list runs neither Ticked nor
    // CurrentChanged.
    const QSignalBlocker blocker(lvKeres);
    lvKeres->clear();
    for (const TIndexResult& result : index.Results()) {
        const QString code = QString::fromLatin1(TPartnerIndex::Row(result).Code, 6).trimmed();
        TLetterPartner entry;
        schema::UGYFEL_Record partner{};
        // The index supplies only the code; the texts come from the record read here, and a match
        // without a readable partner is dropped. The cast matters where char is signed: byte 254
        // would read as -2 and never equal the mark.
        if (code.isEmpty() || !letters_.ReadPartner(code, entry, &partner) || uint8_t(partner.kod[0]) == kDeletedMark)
            continue;
        auto* item = new QTreeWidgetItem(PartnerTexts(partner));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, letters_.IndexOf(entry.Position) >= 0 ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kPositionRole, entry.Position);
        item->setData(0, kCodeRole, entry.Code);
        lvKeres->addTopLevelItem(item);
    }
}

void TPartnerSearchPage::Ticked(QTreeWidgetItem* item)
{
    const TLetterPartner entry{item->data(0, kPositionRole).toInt(), item->data(0, kCodeRole).toString()};
    // Qt sends itemChanged for other item changes too, so the handler acts on the present tick
    // state. Unticking a partner that is not selected does nothing.
    const int at = letters_.IndexOf(entry.Position);
    if (item->checkState(0) == Qt::Checked)
        letters_.Add(entry);
    else if (at >= 0)
        letters_.Remove(at);
}

void TPartnerSearchPage::RefreshTicks()
{
    // Without the block, each redrawn tick would come back through Ticked and edit the selection
    // being shown.
    const QSignalBlocker blocker(lvKeres);
    for (int i = 0; i < lvKeres->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvKeres->topLevelItem(i);
        item->setCheckState(0, letters_.IndexOf(item->data(0, kPositionRole).toInt()) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
}

QString TPartnerSearchPage::CurrentCode() const
{
    const QTreeWidgetItem* item = lvKeres->currentItem();
    return item ? item->data(0, kCodeRole).toString() : QString();
}

bool TPartnerSearchPage::RowsHighlighted() const
{
    // Highlighting is the view's own row selection and is independent of the ticks.
    return !lvKeres->selectedItems().isEmpty();
}

void TPartnerSearchPage::TickRows(bool all, bool checked)
{
    for (int i = 0; i < lvKeres->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = lvKeres->topLevelItem(i); all || item->isSelected())
            item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}
