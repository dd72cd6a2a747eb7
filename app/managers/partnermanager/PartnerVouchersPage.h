// "&Bizonylatok": the current partner's vouchers and, below them, the items
// of the selected one in the columns the user chose ("Tétel fejléc"). The
// list fills from TBizonylatokThread; the rules are PartnerVouchers.h. The
// page's actions form the "B&izonylat" menu, which the window puts on its
// menu bar and which is the voucher list's pop-up menu too; the "Jövedéki
// lista" choices are a menu of their own for the window's partner list.
#pragma once

#include "app/managers/partnermanager/PartnerPage.h"
#include "app/managers/partnermanager/PartnerVouchers.h"

#include <QIcon>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TBizonylatokThread;
class TColumnsHeader;

class TPartnerVouchersPage : public TPartnerPage {
    Q_OBJECT
public:
    TPartnerVouchersPage(const TPartnerManagerContext& context, QWidget* parent);
    ~TPartnerVouchersPage() override;

    void LoadPartner(const schema::UGYFEL_Record& partner) override;
    void StopLoading() override;

    QTreeWidget* Biz;    // the vouchers
    QTreeWidget* tetel;  // the selected voucher's items
    QMenu* BizonylatMenu;  // "B&izonylat"
    QAction* MnuBizUj;
    QAction* MnuBizModos;
    QAction* mnuSzamla;
    QAction* MnuHivMod;
    QAction* MnuBizonylatNotesz;
    QAction* MnuNyitottChk;  // "Csak a nyitott bizonylatok"
    QAction* MnuOpciok;      // "Bizonylat tétel nézet"
    QAction* BizNyomtat;     // "Bizonylat tétel nyomtatás"
    QMenu* KarbanMenu;       // "Bizonylat karbantartó típus": the user's parameter sets
    QMenu* JovedekiMenu;     // "Jövedéki lista": the four choices

    // The window's "Lapdobás" for the excise list's pages.
    bool PageFeed = false;
    // The partner's excise licence (the user field named by ERT jovedeki);
    // without it the excise list's licence row is empty.
    std::function<QString(const schema::UGYFEL_Record&)> ExciseLicenceOf;
    partnermanager::TExciseChoice ExciseChoice() const { return exciseChoice_; }
    bool Loading() const;
    // The voucher keys of the list's rows, in list order.
    QList<QByteArray> ListedKeys() const;

    // Rebuilds the item columns from the column chooser's rows.
    void TetelColumnLoad();
    // Writes the excise list into the book: page head, then the items the
    // choice lists.
    void WriteExciseList(class TF1Book6& book);

signals:
    // A "Jövedéki lista" choice was clicked: the window moves its partner list
    // to its first page and filters it by ExciseListTicked.
    void ExciseChoiceChanged(partnermanager::TExciseChoice choice);
    // A new voucher was stored: the window refreshes its partner list.
    void VouchersChanged();

private:
    void bizonylatok();
    void TakeRows(quint64 generation, QList<partnermanager::TVoucherRow>&& rows);
    void BizonylatokThreadDone(TBizonylatokThread* thread);
    void SetRow(QTreeWidgetItem* item, const partnermanager::TVoucherRow& row);
    bool SelectedHeader(vouchers::THeader& header) const;
    void BizSelectItem();
    void TetelLoad(const vouchers::THeader& header);
    void BizUpdate(const vouchers::THeader& header);
    void MnuBizUjClick();
    void EditSelectedVoucher(bool edit);
    QString TickedParamSet() const;
    void MnuHivModClick();
    void MnuBizonylatNoteszClick();
    void MnuOpciokClick();
    void BizNyomtatClick();
    void LoadParamSets();
    void SetExciseChoice(partnermanager::TExciseChoice choice);

    partnermanager::TVoucherPageSettings settings_;
    // Made once: finding and loading an icon for each of thousands of rows
    // took longer than reading them.
    const QIcon voucherIcon_, notepadIcon_, stornoIcon_;
    schema::UGYFEL_Record partner_{};
    bool loaded_ = false;  // the list holds the current partner's vouchers
    QPointer<TBizonylatokThread> thread_;
    // Batches of a loader that was stopped may still be queued: only the
    // current generation's rows join the list.
    quint64 generation_ = 0;
    TColumnsHeader* columns_;
    QList<int> columnKinds_;
    QAction* tickedSet_ = nullptr;
    partnermanager::TExciseChoice exciseChoice_ = partnermanager::TExciseChoice::AllPartnersAllArticles;
};
