// The commands of the process manager's item lists: a new item,
// deleting items, the memo, the voucher closing commands, a voucher saved
// from its item, and the bill-of-materials plug-in.
#pragma once

#include "app/processes/rules/ItemBlocks.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/PROFEJ.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class TTopFile;
class TPluginLibrary;

namespace processes {

// A new item of the kind for the box, not stored yet (position 0): a
// document (subject "Nincs", the file) or a voucher (number "#", the box's
// voucher type), unread, filed today by the user. Nothing for any other
// kind; a file name longer than a document holds raises EBorvikaException.
// Nothing is written: the item's id and the box's filing number are
// taken when it is stored (SaveItemRecord), so a cancelled item leaves
// nothing and its number goes to the next one.
std::optional<TItemBlock> NewItemBlock(const schema::PROFEJ_Record& box, uint16_t kind, int userNumber,
                                       const QString& fileName);

enum class TDeleteOutcome { Deleted, Missing, HasCopy, HasVoucherData };
// Deletes the item with its memo record in one transaction, unless a copy
// was forwarded from it or it is a voucher item with voucher data. The
// memo record and the attached store stay while another item of the chain
// (or a filing of the same voucher) still refers to them; a store file is
// removed from the disk after the commit.
TDeleteOutcome DeleteItem(TTopFile* protet, int32_t itemId);
// The refusal's text; forwardedText is line 1 of the "PRM" texts. Empty for
// a deleted or missing item.
QString DeleteRefusalText(TDeleteOutcome outcome, const QString& forwardedText);
// Whether a deleted item's attachment is a store of the program's own that
// may be removed from the disk: its file name begins with "SFS" and ends in
// ".ddm", in any case.
bool IsRemovableStore(const QString& fileName);

// Writes the memo text (its first 16 384 characters) as the item's memo
// record in one transaction: updated when the item's memo record exists,
// else inserted with a new id that goes into the item. The memo id; 0 when
// the item is missing.
int32_t SaveMemo(TTopFile* protet, int32_t itemId, const QString& text);

// "Könyvelési zárás" raises a status below 10 by 10; "Minden módosítás
// tiltása" makes 1 2, 3 6, 11 12 and 13 16.
enum class TClosingCommand { Booking, LockAll };
// The status the command gives; nullopt when the voucher stays as it is.
std::optional<uint8_t> ClosedStatus(TClosingCommand command, uint8_t status);
// The voucher key an item holds (the voucher it was filed for or saved
// from); false when it holds none.
bool ItemVoucherKey(const TItemImage& item, uint8_t (&key)[vouchers::kVoucherKeyLength]);
enum class TClosingOutcome { Closed, Unchanged, NoRight, Missing };
// The closing command on the voucher of the key: the header and each of
// its item lines get the new status in one transaction. Needs the status
// right on the box for the user.
TClosingOutcome CloseVoucher(TTopFile* bizfej, TTopFile* biztet, const schema::PROFEJ_Record& box,
                             const uint8_t (&key)[vouchers::kVoucherKeyLength], TClosingCommand command,
                             int userNumber);

// What a voucher saved from its item sets in the item: the voucher's key,
// "read", and the voucher's type.
void TakeSavedVoucher(TItemImage& item, const uint8_t (&key)[vouchers::kVoucherKeyLength]);

// The user statuses' names in order, from the lines of "Dokumentumkezelés
// felhasználói státuszok" of the program parameters.
QStringList UserStatusNames();

// "Bizonylat norma szerint": the bill-of-materials plug-in of the program
// folder, which turns a voucher into production vouchers.
class TBomPlugin {
public:
    TBomPlugin();
    ~TBomPlugin();
    TBomPlugin(const TBomPlugin&) = delete;
    TBomPlugin& operator=(const TBomPlugin&) = delete;

    // The library is there with its export.
    bool Present() const;
    // The plug-in's verdict on the voucher; true: the item may go.
    bool Convert(const vouchers::THeader& header, const QString& businessYear, const QString& dataFolder,
                 int userNumber) const;
    // Whether a plug-in library of the name lies in the program's plug-in
    // folder, for the menu item.
    static bool Installed();

private:
    std::unique_ptr<TPluginLibrary> library_;
};

} // namespace processes
