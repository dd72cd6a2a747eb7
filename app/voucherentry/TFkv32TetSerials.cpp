// The serial and batch numbers of an item row: "G&yári szám" opens the
// issue window for an outgoing row and the receipt window for an incoming
// one, over the row's companion.
#include "app/production/TfrmGyariszamBe.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/TfrmGyariszamKi.h"
#include "app/vouchers/procedures/ItemRowProcedures.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/grids/TXGrid.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"

#include <cmath>
#include <cstring>

using namespace vouchers;

namespace {

// The two windows over the row's list; the box of the first serial issued
// goes to the row.
class TRowSerialWindows : public TSerialNumberDialogs {
public:
    // The box is held by reference: the caller's variable must outlive this object, and Issue
    // writes the first serial's box into it.
    TRowSerialWindows(QWidget* owner, int32_t& box) : owner_(owner), box_(box) {}

    bool EnterReceipt(const QByteArray& warehouse, const QByteArray& article, double quantity,
                      std::vector<TBatchEntry>& serials) override
    {
        return ExecuteSerialReceipt(warehouse, article, serials, quantity);
    }

    // The window works on a converted copy of the list. When it is not accepted, the method
    // returns before serials, quantity or box_ are written here.
    bool Issue(const QByteArray& warehouse, const QByteArray& article, double& quantity,
               std::vector<TBatchEntry>& serials) override
    {
        TfrmGyariszamKi form(owner_);
        form.SetWarehouse(warehouse);
        form.SetArticle(article);
        form.SetQuantity(quantity);
        std::vector<TfrmGyariszamKi::TSerial> list;
        for (const TBatchEntry& entry : serials)
            list.push_back({QByteArray(entry.charge, 15), float(entry.menny), box_});
        form.SetSerialTable(&list);
        if (ShowModalScripted(&form) != QDialog::Accepted)
            return false;
        // The old entries go only after acceptance; the list is then rebuilt from what the window
        // left in its table.
        serials.clear();
        for (const TfrmGyariszamKi::TSerial& serial : list) {
            TBatchEntry entry{};
            // Padding and cutting to 15 bytes keeps the copy inside the fixed field: "AB12"
            // becomes four letters and eleven blanks, and a longer serial loses its end.
            std::memcpy(entry.charge, serial.serial.leftJustified(15, ' ', true).constData(), 15);
            entry.menny = serial.quantity;
            serials.push_back(entry);
        }
        // The row has one quantity and one box, so the first serial supplies both. With no serial
        // issued they stay as they were.
        if (form.SerialCount() > 0) {
            quantity = form.SerialQuantity(0);
            box_ = form.SerialBox(0);
        }
        return true;
    }

private:
    QWidget* owner_;
    int32_t& box_;
};

} // namespace

void TFkv32Tet::GyariszamClick()
{
    const int row = tetelek->Row();
    if (row < 1)
        return;
    TTetelRow companion = TetelRow(row);
    // Remembers whether the companion is new, because a cancelled entry must detach a new one but
    // keep one the row already had.
    const bool created = companion.IsNone();
    if (created) {
        companion = TTetelRow::Create(header_->SideLists);
        tetelek->SetRowObject(row, companion.Handle());
    }
    TItemSideList& side = companion.Lists();
    // A local copy, written back to the side lists after success, so a cancelled or failed entry
    // leaves the stored box alone.
    int32_t box = side.box;
    TRowSerialWindows windows(this, box);
    QString quantityText;
    bool done = false;
    // An exception leaves done false, so after the alert a failure takes the same way out as a
    // cancel.
    try {
        done = IssueSerialNumbers(header_->Tables().Ctorzs(), header_->Header,
                                  TPrfStdNumbers::StrToNum(tetelek->Cell(cMenny, row)),
                                  ToCp1250(tetelek->Cell(cCkod, row)), header_->Partner, side, windows, quantityText);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
    if (!done) {
        if (created)
            tetelek->SetRowObject(row, 0);
        return;
    }
    side.box = box;
    // An empty text means there is no new quantity to show, and the typed one stays in the cell.
    if (!quantityText.isEmpty())
        tetelek->SetCellText(cMenny, row, quantityText);
    changed_ = true;
}

// False has two meanings: no batches recorded, or a first batch whose quantity differs from the
// row's. The alert is raised for the second one alone, and only when report is set.
bool TFkv32Tet::ChargeTest(int row, bool report)
{
    const TTetelRow companion = TetelRow(row);
    if (companion.IsNone() || companion.Lists().batches.empty())
        return false;
    const double quantity = TPrfStdNumbers::StrToNum(tetelek->Cell(cMenny, row));
    // Both sides are floating-point, so they count as equal within a tiny tolerance rather than
    // bit for bit.
    if (std::fabs(companion.Lists().batches.front().menny - quantity) < 1e-9)
        return true;
    if (report)
        PrfStd().Alert(Tr(QStringLiteral(
            "rsMinBizDiff=A charge nyilvántartásba vett mennyiség nem egyezik a bizonylaton felvettel")));
    return false;
}

bool TFkv32Tet::ArticleHasSerials()
{
    // The zero bytes after the 8-byte code make the search land on the first movement at or after
    // that code. The record found may belong to a later article, which is why its code is compared
    // afterwards.
    uint8_t key[255] = {};
    std::memcpy(key, CurrentArticle.ckod, 8);
    schema::BIZMIN_Record movement{};
    return header_->Tables().Bizmin()->btrv(engine::op::kGetGreaterOrEqual, &movement, 2, key)
           && std::memcmp(movement.ckod, CurrentArticle.ckod, 8) == 0;
}

// Opens the serial window by itself during row entry. It relies on CurrentArticle being the
// article of the row, and does nothing if the first batch already matches the quantity.
void TFkv32Tet::SerialsOnEntry(int row, bool quantityTyped)
{
    if (!Sysr().bizmin || Direction() == 0 || CurrentArticle.charge == 0 || ChargeTest(row, false))
        return;
    const int type = header_->Header.btip;
    const bool outgoing = type == 1 || type == 7 || type == 12;
    const bool incoming = type == 2 || type == 8 || type == 13;
    bool open = false;
    // Before the quantity is typed, an outgoing row opens the window if the article's charge is 2;
    // afterwards the fullcharge setting decides. Both need recorded movements. An incoming row
    // waits for its quantity, and other voucher kinds leave open false.
    if (outgoing && !quantityTyped)
        open = CurrentArticle.charge == 2 && ArticleHasSerials();
    else if (outgoing)
        open = Ert().fullcharge && ArticleHasSerials();
    else if (incoming && quantityTyped)
        open = Ert().bevcharge;
    if (!open)
        return;
    GyariszamClick();
    // Checks again with the alert on, since the window may have been cancelled or may have left a
    // different quantity.
    ChargeTest(row, true);
}
