// The voucher-header pick list: a state icon per voucher, the partner of the
// highlighted voucher in the status bar, the sum of the selected vouchers
// and two free-search pages: vouchers by the words of the voucher index,
// and a partner's vouchers by the words of the partner index.
#pragma once

#include "app/picklists/partners/PickListForm.h"
#include "app/picklists/partners/UgyfLis.h"
#include "schema/records/BIZFEJ.h"

#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class TBizonylatIndex;
class TPartnerIndex;
class TXListView;

using TVoucherHeader = schema::BIZFEJ_Record;

// The index into the voucher engine's state images for the header.
int VoucherStateImage(const TVoucherHeader& header);

// The filter of the vouchers of one partner; false for a code that holds a
// quote, which could end the quoted value.
bool PartnerVouchersFilter(const QByteArray& partnerCode, QString& text);

// The sum of the totals of the list's selected records, each read by
// position and run through the list's second filter phase first; the
// record the list stood on is read back afterwards.
double SumSelectedTotals(TBlstd& list);

struct TVoucherHit {
    int32_t Position = 0;
    QString Type, Number, Date, Total;
};

// The partner's vouchers of types up to 14 in the file's order. The file's
// own filter is put back afterwards: the file is shared with the list.
std::vector<TVoucherHit> PartnerVouchers(TTopFile& headers, const QByteArray& partnerCode);

class TBizfejLis : public TPickListForm {
    Q_OBJECT
public:
    explicit TBizfejLis(QWidget* owner);

    // The partner file the status bar and the partner search read (not owned).
    void SetPartnerFile(TTopFile* file) { partners_ = file; }
    // Set by a caller that adds its own filter step ("Szűrés").
    std::function<void(TBizfejLis*)> OnExtraFilter;

    QTabWidget* Pages = nullptr;
    std::array<QLabel*, 4> PartnerPanels{};
    TXButton* BtnSum = nullptr;
    TXButton* BtnSzures = nullptr;
    QLineEdit* edFindB = nullptr;
    TXListView* LvFindBiz2 = nullptr;  // virtual, over the voucher index's results
    TXButton* BtnRendbenB = nullptr;
    QLineEdit* edFind = nullptr;
    TXListView* lvFind = nullptr;  // virtual, over the partner index's results
    QTreeWidget* lvFindBiz = nullptr;
    TXButton* BtnRendbenP = nullptr;

    // The word indexes, bound at their first use: the vouchers to the
    // list's file, the partners to the partner file.
    TBizonylatIndex* VoucherIndex();
    TPartnerIndex* PartnerIndex();

    // "Összesen": the sum in the "Összes érték" dialog.
    void BtnSumClick();
    // Shown to the user; tests replace it.
    std::function<void(const QString& text)> ShowSum;
    // The vouchers of the words of edFindB; raises "Nincs keresendő szöveg
    // megadva" without any.
    void btnFindBClick();
    // Takes the voucher selected in LvFindBiz2 as the choice.
    void BtnRendbenBClick();
    // The partners of the words of edFind, then the first one's vouchers.
    void btnFindClick();
    void lvFindChange();
    // "Státusz sor méretezése": the widths of the first two panels.
    void StatusBarSizing();
    // Takes the voucher selected in lvFindBiz as the choice.
    void BtnRendbenPClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool listaLsFilter(uint8_t lsFun);
    void ShowPartner(const TVoucherHeader& header);

    void Choose(int32_t position);

    TTopFile* partners_ = nullptr;
    TBizonylatIndex* voucherIndex_ = nullptr;
    TPartnerIndex* partnerIndex_ = nullptr;
    std::vector<TVoucherHit> voucherHits_;
};
