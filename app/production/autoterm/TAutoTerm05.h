// The automatic production engine: one production order (assembly or
// dismantling of a product in a quantity) turned into issue notes (type 12)
// and receipt notes (type 13) with the plant as partner, saved with their
// link (BIZKAP kind 10 or 11) in one transaction, then printed. The user's
// choices (variant, boxes, batches, serials) come through TAutoTermChoices;
// the window binds the program's dialogs (AutoTermDialogs.h).
//
// Quantities multiply through the levels of the bill of materials
// (BomExplosion.h). The receipt rows share the issue total exactly: by
// quantity in assembly, by price x quantity in dismantling, the last row
// taking the rounding rest.
#pragma once

#include "app/production/autoterm/ProductionList.h"
#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TTopMan;
class TAutoTerm05;

namespace schema {
struct CTORZS_Record;
}

// What the user settles during a run; each answers false when cancelled.
class TAutoTermChoices {
public:
    virtual ~TAutoTermChoices() = default;
    // The bill of materials (product code and variant) of the run's article.
    virtual bool ChooseBom(TAutoTerm05& run, QByteArray& product, uint8_t& variant) = 0;
    // Box lines ("Kitárolás" issue, "Betárolás" put-away) of the store for
    // the run's components (components) or its product, added to list.
    virtual bool ChooseIssueBoxes(TAutoTerm05& run, const QByteArray& store, bool components,
                                  TProductionList& list) = 0;
    virtual bool ChoosePutAwayBoxes(TAutoTerm05& run, const QByteArray& store, bool components,
                                    TProductionList& list) = 0;
    // Batch and serial lines ("Charge") of the tracked components.
    virtual bool ChooseBatches(TAutoTerm05& run, const QByteArray& store, TProductionList& list) = 0;
    // The serials of the received product.
    virtual bool ReceiveSerials(TAutoTerm05& run, const QByteArray& store, std::vector<vouchers::TBatchEntry>& ids) = 0;
};

class TAutoTerm05 {
public:
    enum TDirection { Assembly = 0, Dismantling = 1 };

    explicit TAutoTerm05(TAutoTermChoices& choices);
    ~TAutoTerm05();
    TAutoTerm05(const TAutoTerm05&) = delete;
    TAutoTerm05& operator=(const TAutoTerm05&) = delete;

    // The caller's manager, kept and not released; without one the engine
    // makes its own on first use.
    void SetTableManager(TTopMan* man);
    TTopMan& Tables();

    void SetRawStore(const QString& code);
    void SetFinishedStore(const QString& code);
    void SetPlant(const QString& code);
    void SetArticle(const QString& code);
    void SetJobNumber(const QString& code);

    int Direction = Assembly;
    double Quantity = 0;

    // The whole order: false when a dialog was cancelled or the transaction
    // could not begin (nothing written), true when the vouchers were saved.
    // Errors raise EBorvikaException.
    bool Execute();

    // The lines of the run's bill of materials: the components' needs
    // (the product itself for variant 0), each article once with its first
    // quantity, sub-assemblies walked into unless termtipus is 1.
    void AddBomComponents(TProductionList& list, const QByteArray& product, uint8_t variant, double quantity);
    void AddProduct(TProductionList& list, const QByteArray& product, uint8_t variant, double quantity);
    // A component of any level has a tracking kind (batch or serial).
    bool HasTrackedComponent(const QByteArray& product, uint8_t variant);
    // The unit price of the article in the direction's price kind.
    double ValuationPrice(const QByteArray& article);

    const QByteArray& RawStore() const { return rawStore_; }
    const QByteArray& FinishedStore() const { return finishedStore_; }
    const QByteArray& Plant() const { return plant_; }
    const QByteArray& Article() const { return article_; }
    // The chosen bill of materials, after ChooseBom.
    const QByteArray& Product() const { return product_; }
    uint8_t Variant() const { return variant_; }

    TProductionList IssueList;
    TProductionList ReceiptList;
    // The headers of the vouchers saved, in saving order.
    std::vector<vouchers::THeader> Saved;

    // Handed to the saver (TTetelSave::OnSave): false refuses the voucher.
    std::function<bool(vouchers::THeader& header, bool before)> OnSave;

private:
    struct TVoucher;
    bool RunSerialStep();
    std::vector<TVoucher> BuildVouchers(uint8_t btip, TProductionList& list, double& total);
    void ApplyReceiptValues(std::vector<TVoucher>& receipts, double issueTotal);
    void NewHeader(TVoucher& voucher, uint8_t btip);
    // False when the transaction could not begin (the record layer told why).
    bool SaveVouchers();
    void PrintVouchers(uint8_t btip);
    void ReadArticle(const QByteArray& code, schema::CTORZS_Record& article);

    TAutoTermChoices& choices_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TTopMan> ownMan_;
    QByteArray rawStore_ = QByteArray(6, ' ');
    QByteArray finishedStore_ = QByteArray(6, ' ');
    QByteArray plant_ = QByteArray(6, ' ');
    QByteArray article_ = QByteArray(8, ' ');
    QByteArray jobNumber_ = QByteArray(12, ' ');
    QByteArray product_;
    uint8_t variant_ = 0;
};
