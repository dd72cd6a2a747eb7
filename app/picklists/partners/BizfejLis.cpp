/*
 * Offers three ways to one voucher: the ordinary list, a word search over vouchers, and a word
 * search over partners followed by that partner's vouchers. Both searches end in a record
 * position, which Choose hands to the list, so a result leaves the dialog through the list's own
 * confirm step. The list, the voucher index and the partner's voucher walk share one header file,
 * and the code that moves or filters that file for its own reads puts its state back. The partner
 * file comes from the caller and may be absent; the status bar then shows bare labels and the
 * partner search does nothing.
 */
#include "app/picklists/partners/BizfejLis.h"

#include "app/picklists/partners/SearchPage.h"
#include "app/picklists/partners/StatSize.h"
#include "app/search/TBizonylatIndex.h"
#include "app/search/TPartnerIndex.h"
#include "app/vouchers/procedures/TWUgystd.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ShowModalScripted.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

using engine::op::kGetEqual;
using engine::op::kGetNextExtended;
constexpr int kLastListedType = 14;

// Each byte is printed as a number of at least two digits: 4, 3, 9 becomes "04.03.09".
QString DateText(const uint8_t (&date)[3])
{
    return QStringLiteral("%1.%2.%3")
        .arg(date[0], 2, 10, QChar(u'0'))
        .arg(date[1], 2, 10, QChar(u'0'))
        .arg(date[2], 2, 10, QChar(u'0'));
}

} // namespace

// Three steps, where a later one overrides an earlier one. With stat 3 and etip 2 the first switch
// gives 1 and the second replaces it with 3; an etip outside 1 to 3 keeps the image of stat. Type
// 10 with etip 6 ends as 7 whatever stat says.
int VoucherStateImage(const TVoucherHeader& header)
{
    int image;
    switch (header.stat) {
    case 0: image = 0; break;
    case 3: case 13: image = 1; break;
    case 2: case 6: case 12: case 16: image = 6; break;
    default: image = 4; break;
    }
    switch (header.etip) {
    case 1: image = 2; break;
    case 2: image = 3; break;
    case 3: image = 5; break;
    default: break;
    }
    if (header.btip == 10 && header.etip == 6)
        image = 7;
    return image;
}

// For the code 000123 the text becomes (ugyf='000123') and (btip<=14). When the result is false,
// text is left untouched.
bool PartnerVouchersFilter(const QByteArray& partnerCode, QString& text)
{
    if (partnerCode.contains('\''))
        return false;
    text = QStringLiteral("(ugyf='") + FromCp1250(partnerCode) + QStringLiteral("') and (btip<=")
        + QString::number(kLastListedType) + u')';
    return true;
}

double SumSelectedTotals(TBlstd& list)
{
    TTopFile* file = list.RecordFile();
    if (file == nullptr || list.Buffer == nullptr || list.Selection.empty())
        return 0;
    int32_t current = 0;
    // Remembered first, because the loop moves the file and overwrites the list's buffer.
    const bool hasCurrent = file->GetPosition(current);
    double sum = 0;
    for (const int32_t position : list.Selection) {
        // A selected record that can't be read is left out of the sum.
        if (!file->GetDirectRecord(position, list.Buffer))
            continue;
        // The hook looks at the list's buffer, which is why the records are read into it and not
        // into a local one. Its answer is not used: a record it turns down still counts.
        if (list.OnLsFilter)
            list.OnLsFilter(&list, TLstd::lsHipos);
        sum += static_cast<const TVoucherHeader*>(list.Buffer)->ertek;
    }
    // Brings file and buffer back to the same record. Without a starting position the buffer keeps
    // the last record read.
    if (hasCurrent)
        file->GetDirectRecord(current, list.Buffer);
    return sum;
}

std::vector<TVoucherHit> PartnerVouchers(TTopFile& headers, const QByteArray& partnerCode)
{
    std::vector<TVoucherHit> hits;
    QString filter;
    if (!PartnerVouchersFilter(partnerCode, filter))
        return hits;
    // The list's own filter and error box come back however the walk ends.
    struct TRestore {
        // Declared first, because the two saved values are initialised from it in declaration
        // order. They must be taken before the filter and the error box are changed below.
        TTopFile& file;
        QString where = file.Where();
        bool errorMsg = file.ErrorMsg;
        ~TRestore()
        {
            file.SetWhere(where);
            file.ErrorMsg = errorMsg;
        }
    } restore{headers};
    headers.ErrorMsg = false;
    headers.SetWhere(filter);
    TVoucherHeader header{};
    std::array<uint8_t, 255> key{};
    headers.DataLen = sizeof header;
    // Both steps are the filtered kinds of read, so the loop sees just the records the filter lets
    // through. The failed read at the end finishes it.
    for (bool found = headers.btrv(filtered_op::kGetFirst, &header, 0, key.data()); found;
         found = headers.btrv(kGetNextExtended, &header, 0, key.data())) {
        int32_t position = 0;
        // The position is kept with the texts, so that a chosen row can be opened directly without
        // another search.
        headers.GetPosition(position);
        hits.push_back({position, QString::number(header.btip),
                        FromCp1250(QByteArrayView(header.bszam, sizeof header.bszam)).trimmed(),
                        DateText(header.bdatum),
                        FormatThousands(2, header.ertek) + u' ' + Sysr().homedev});
        headers.DataLen = sizeof header;
    }
    return hits;
}

// The fresh widget given to the base class becomes the page that carries the list and its buttons,
// which leaves the dialog itself free for the tabs.
TBizfejLis::TBizfejLis(QWidget* owner)
    : TPickListForm(owner, QStringLiteral("BizfejLis"), QStringLiteral("Bizonylat lista"),
                    QStringLiteral("&Sorrend:"), true,
                    new QWidget)
{
    setMinimumSize(478, 200);
    // This is the page widget passed to the base constructor; the tab widget takes it over in
    // addTab.
    QWidget* normal = lista->parentWidget();
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);
    Pages->addTab(normal, QStringLiteral("Normál lista"));

    auto* bar = new QStatusBar(normal);
    bar->setObjectName(QStringLiteral("partner"));
    bar->setSizeGripEnabled(false);
    for (QLabel*& panel : PartnerPanels) {
        panel = new QLabel(bar);
        bar->addWidget(panel);
    }
    // Index 1 lies between the list and the button row. The cast relies on the base class giving
    // the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(normal->layout())->insertWidget(1, bar);
    bar->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* sizing = new QAction(QStringLiteral("Státusz sor méretezése"), bar);
    bar->addAction(sizing);
    connect(sizing, &QAction::triggered, this, &TBizfejLis::StatusBarSizing);

    BtnSum = new TXButton(normal);
    BtnSum->setObjectName(QStringLiteral("BtnSum"));
    BtnSum->setText(QStringLiteral("Összesen"));
    BtnSzures = new TXButton(normal);
    BtnSzures->setObjectName(QStringLiteral("BtnSzures"));
    BtnSzures->setText(QStringLiteral("Szűrés"));
    // Three from the end is the place before the three standard buttons. The row starts with six
    // entries (label, box, stretch, three buttons), so BtnSum goes to 3; the count is then 7 and
    // BtnSzures goes to 4, right after it.
    ButtonRow()->insertWidget(ButtonRow()->count() - 3, BtnSum);
    ButtonRow()->insertWidget(ButtonRow()->count() - 3, BtnSzures);
    // Tab reaches the two buttons where they stand, before "&Rendben".
    if (BoxSorrend)
        QWidget::setTabOrder(BoxSorrend, BtnSum);
    QWidget::setTabOrder(BtnSum, BtnSzures);
    QWidget::setTabOrder(BtnSzures, BtnRendben);
    connect(BtnSum, &QAbstractButton::clicked, this, &TBizfejLis::BtnSumClick);
    connect(BtnSzures, &QAbstractButton::clicked, this, [this] {
        // Looked up at the click, so the hook can be set after construction. The refresh follows
        // it to show the list under the new filter.
        if (OnExtraFilter)
            OnExtraFilter(this);
        lista->RefreshData();
    });

    const TSearchPage vouchers = MakeSearchPage(QString(), {{"Bt", 30}, {"Biz.szám", 80}, {"Biz.dátum", 80},
                                                              {"Ügyfél", 60}, {"Össz.ért (Ft)", 100}});
    edFindB = vouchers.edit;
    edFindB->setObjectName(QStringLiteral("edFindB"));
    auto* findB = vouchers.find;
    BtnRendbenB = vouchers.ok;
    BtnRendbenB->setObjectName(QStringLiteral("BtnRendbenB"));
    LvFindBiz2 = vouchers.results;
    LvFindBiz2->setObjectName(QStringLiteral("LvFindBiz2"));
    ShowIndexResults(LvFindBiz2, voucherIndex_);
    Pages->addTab(vouchers.page, QStringLiteral("Szabad keresés"));
    connect(findB, &QAbstractButton::clicked, this, &TBizfejLis::btnFindBClick);
    connect(edFindB, &QLineEdit::returnPressed, this, [this] {
        if (!edFindB->text().isEmpty())
            btnFindBClick();
    });
    // Enter and a double-click on a result both activate it.
    connect(LvFindBiz2, &QAbstractItemView::activated, this, &TBizfejLis::BtnRendbenBClick);
    connect(BtnRendbenB, &QAbstractButton::clicked, this, &TBizfejLis::BtnRendbenBClick);

    const TSearchPage search = MakeSearchPage(QString(), {{"Kód", 60}, {"Név", 200}, {"Cím", 250}});
    edFind = search.edit;
    edFind->setObjectName(QStringLiteral("edFind"));
    auto* find = search.find;
    BtnRendbenP = search.ok;
    BtnRendbenP->setObjectName(QStringLiteral("BtnRendbenP"));
    lvFind = search.results;
    lvFind->setObjectName(QStringLiteral("lvFind"));
    ShowIndexResults(lvFind, partnerIndex_);
    lvFindBiz = new QTreeWidget(search.page);
    lvFindBiz->setObjectName(QStringLiteral("lvFindBiz"));
    lvFindBiz->setRootIsDecorated(false);
    lvFindBiz->setHeaderLabels({QStringLiteral("Bt"), QStringLiteral("Biz.szám"), QStringLiteral("Biz.dátum"),
                                QStringLiteral("Össz.ért (Ft)")});
    search.layout->addWidget(lvFindBiz, 1);
    Pages->addTab(search.page, QStringLiteral("Szabad keresés ügyfélre"));
    connect(find, &QAbstractButton::clicked, this, &TBizfejLis::btnFindClick);
    connect(edFind, &QLineEdit::returnPressed, this, [this] {
        if (!edFind->text().isEmpty())
            btnFindClick();
    });
    // A view gets a new selection model whenever a model is set on it, so this connection must
    // come after any such call.
    connect(lvFind->selectionModel(), &QItemSelectionModel::currentChanged, this, &TBizfejLis::lvFindChange);
    connect(lvFindBiz, &QTreeWidget::itemDoubleClicked, this, &TBizfejLis::BtnRendbenPClick);
    connect(BtnRendbenP, &QAbstractButton::clicked, this, &TBizfejLis::BtnRendbenPClick);

    // The hooks and the images are set before FinishList, which loads the list.
    lista->OnLsFilter = [this](TLstd*, uint8_t lsFun) { return listaLsFilter(lsFun); };
    vouchers::TWUgystd::LoadStateImages(lista->Images);
    lista->OnLsSelectIcon = [](TLstd* list, int& image) {
        image = VoucherStateImage(*static_cast<const TVoucherHeader*>(list->Buffer));
    };
    FinishList(QStringLiteral("Bizonylatfej"), QStringLiteral("BIZFEJ.BDT"),
               TLstd::foFilter | TLstd::foHipos | TLstd::foSelected);
    ShowSum = [this](const QString& text) {
        QMessageBox::information(this, QStringLiteral("Összes érték"), text);
    };
}

void TBizfejLis::showEvent(QShowEvent* event)
{
    // Decided at each showing, because the caller sets MultiSelect and OnExtraFilter after the
    // form is made.
    BtnSum->setVisible(lista->MultiSelect);
    BtnSzures->setVisible(static_cast<bool>(OnExtraFilter));
    TPickListForm::showEvent(event);
}

// Rejects no record; the lsHipos phase serves here to refresh the partner panels from the record
// in the buffer.
bool TBizfejLis::listaLsFilter(uint8_t lsFun)
{
    if (lsFun == TLstd::lsHipos && lista->Buffer != nullptr)
        ShowPartner(*static_cast<const TVoucherHeader*>(lista->Buffer));
    return true;
}

// The panels are rewritten even when no partner is found, so that the previous voucher's partner
// does not stay on display.
void TBizfejLis::ShowPartner(const TVoucherHeader& header)
{
    TPartnerRecord partner{};
    bool found = false;
    if (partners_ != nullptr) {
        std::array<uint8_t, 255> key{};
        // The voucher's partner code is the search value for key 0 of the partner file; the rest
        // of the key stays zero.
        std::memcpy(key.data(), header.ugyf, sizeof header.ugyf);
        const bool savedErrorMsg = partners_->ErrorMsg;
        partners_->ErrorMsg = false;
        partners_->DataLen = sizeof partner;
        found = partners_->btrv(kGetEqual, &partner, 0, key.data());
        partners_->ErrorMsg = savedErrorMsg;
    }
    const auto text = [](const char* bytes, size_t size) {
        return FromCp1250(QByteArrayView(bytes, static_cast<qsizetype>(size))).trimmed();
    };
    PartnerPanels[0]->setText(QStringLiteral("név: ") + (found ? text(partner.nev, sizeof partner.nev) : QString()));
    PartnerPanels[1]->setText(QStringLiteral("cim: ") + (found ? PartnerAddressText(partner) : QString()));
    PartnerPanels[2]->setText(QStringLiteral("bank: ") + (found ? PartnerBankText(partner) : QString()));
    PartnerPanels[3]->setText(QStringLiteral("Deviza: ")
                              + (found ? text(partner.deviza, sizeof partner.deviza) : QString()));
}

void TBizfejLis::BtnSumClick()
{
    if (lista->Selection.empty())
        return;
    ShowSum(FormatThousands(2, SumSelectedTotals(*lista)));
}

// The file is bound once, at creation, so the list must have its record file by then;
// btnFindBClick checks that first. The dialog owns the index as its QObject parent.
TBizonylatIndex* TBizfejLis::VoucherIndex()
{
    if (voucherIndex_ == nullptr) {
        voucherIndex_ = new TBizonylatIndex(this);
        voucherIndex_->SetbBizFej(lista->RecordFile());
    }
    return voucherIndex_;
}

TPartnerIndex* TBizfejLis::PartnerIndex()
{
    if (partnerIndex_ == nullptr) {
        partnerIndex_ = new TPartnerIndex(this);
        // Also bound once: a partner file set after the first use no longer reaches the index.
        partnerIndex_->SetBUgyfel(partners_);
    }
    return partnerIndex_;
}

void TBizfejLis::btnFindBClick()
{
    if (lista->RecordFile() == nullptr)
        return;
    VoucherIndex()->SearchToListView(LvFindBiz2, edFindB->text());
}

void TBizfejLis::BtnRendbenBClick()
{
    const int row = LvFindBiz2->ItemIndex();
    // The index is null until the first search, and the row is -1 when nothing is selected.
    if (voucherIndex_ == nullptr || row < 0 || row >= voucherIndex_->Results().size())
        return;
    TXListDataItem item;
    voucherIndex_->GetListItem(row, item);
    // An entry that comes back without a caption is not taken as a choice.
    if (!item.Caption.isEmpty())
        Choose(TBizonylatIndex::ItemPosition(item));
}

void TBizfejLis::btnFindClick()
{
    if (partners_ == nullptr)
        return;
    TPartnerIndex* index = PartnerIndex();
    {
        // The partner's vouchers are listed once, for the first result, below.
        const QSignalBlocker blocker(lvFind->selectionModel());
        index->SearchToListView(lvFind, edFind->text());
    }
    // Called directly because the signals were blocked. It also clears the old vouchers when the
    // new search finds no partner.
    lvFindChange();
}

void TBizfejLis::lvFindChange()
{
    lvFindBiz->clear();
    // Cleared together with the tree: row n of the tree stands for element n of voucherHits_, and
    // BtnRendbenPClick relies on that.
    voucherHits_.clear();
    const int row = lvFind->ItemIndex();
    if (partnerIndex_ == nullptr || row < 0 || row >= partnerIndex_->Results().size()
        || lista->RecordFile() == nullptr)
        return;
    // The code is taken as six bytes, padding included, and goes into the filter in that form.
    const QByteArray code(TPartnerIndex::Row(partnerIndex_->Results()[row]).Code, 6);
    voucherHits_ = PartnerVouchers(*lista->RecordFile(), code);
    for (const TVoucherHit& hit : voucherHits_)
        new QTreeWidgetItem(lvFindBiz, {hit.Type, hit.Number, hit.Date, hit.Total});
    if (lvFindBiz->topLevelItemCount() > 0)
        lvFindBiz->setCurrentItem(lvFindBiz->topLevelItem(0));
}

void TBizfejLis::BtnRendbenPClick()
{
    const int index = lvFindBiz->currentItem() != nullptr
        ? lvFindBiz->indexOfTopLevelItem(lvFindBiz->currentItem()) : -1;
    if (index < 0 || index >= static_cast<int>(voucherHits_.size()))
        return;
    Choose(voucherHits_[static_cast<size_t>(index)].Position);
}

// The order matters: the position is set first, the refresh follows, and the confirm comes last,
// when the list has been told where to stand.
void TBizfejLis::Choose(int32_t position)
{
    lista->CurrentPos = position;
    lista->RefreshData();
    lista->BtnRendbenClick();
}

void TBizfejLis::StatusBarSizing()
{
    // The prefixes match the ones ShowPartner writes into these two panels, so a change there
    // belongs here too.
    TStatSize dialog(this, {PartnerPanels[0], PartnerPanels[1]}, {QStringLiteral("név:"), QStringLiteral("cim:")});
    ShowModalScripted(&dialog);
}
