// The file manager as the suite opens a registry item's store: the store's
// operations allowed by the installation's document access level and the
// user's rights on the item's box, the user and the document settings from
// the program's parameters, and the picture stamps drawn from the item and,
// for a voucher item, from its voucher and the cash vouchers that paid it.
#pragma once

#include "app/processes/store/StoreItem.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "schema/records/PROFEJ.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class TTopMan;

namespace processes {

class TBORVIKASFSManager : public TfrmSFSManager {
    Q_OBJECT
public:
    explicit TBORVIKASFSManager(QWidget* owner = nullptr);
    ~TBORVIKASFSManager() override;

    // Opens the store of the item (-1: none) and sets what the user may do.
    // boxId 0 takes the box from the store's header; with requireName an
    // empty file name counts as no access. Raises EBorvikaException
    // "Hiányzó doboz azonosító!", "Nincs joga az adott művelet
    // végrehajtásához!" or "Nincs csatolt állomány!" before the store is
    // touched.
    void OpenStore(const QString& fileName, int32_t itemId, bool show, int32_t boxId, bool requireName);
    // The item, and for a voucher item its voucher, rows and payments.
    void LoadItem(int32_t itemId);
    int32_t ItemId() const { return item_.itemId; }
    const TStoreItem& Item() const { return item_; }
    // The file the last OpenStore made because it did not exist; empty when
    // it opened an existing one.
    QString MadeStore() const { return madeStore_; }

protected:
    void SetUp() override;
    void PaintItemInfo(QObject* owner, TllImageViewBitmap* layer, QImage& bitmap) override;

private:
    // The box by id; none when it cannot be read (the error is shown).
    std::optional<schema::PROFEJ_Record> ReadBox(int32_t boxId);
    QDate DigitizedDay();

    bool painting_ = false;
    std::unique_ptr<TTopMan> tables_;
    TStoreItem item_;
    QString madeStore_;
};

} // namespace processes
