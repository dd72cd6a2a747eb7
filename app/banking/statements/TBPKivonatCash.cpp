// "Pénztári művelet": the cash-desk side of the current bank row, written at
// once through a table manager of its own.
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/rules/CashTransfer.h"
#include "app/vouchers/TTetelSave.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/VoucherTexts.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

// Records the cash-desk counterpart of the bank row the cursor stands on. The grid is first
// flushed into rows_, then the row's type is mapped to a cash voucher type and its payment code is
// looked up and checked in the movement table. Only after an existing equal movement has been
// confirmed is the voucher saved, through a local table manager instead of man_, and its number
// shown. Rows without a cash counterpart end silently, while a missing code or movement raises an
// alert.
void TBPKivonat::PenztarClick()
{
    if (!mode_.IsBank() || tetelek->DataRowCount() == 0)
        return;
    // rows_ is read below, so edits still in the grid must be brought into it first. Row() counts
    // from 1: grid row 1 is rows_[0], and a result of 0 gives index -1, which the range test
    // rejects.
    tetelek->FillVar();
    const int index = tetelek->Row() - 1;
    if (index < 0 || index >= int(rows_.size()))
        return;
    const banking::TStatementRow row = rows_[size_t(index)];
    const uint8_t cashType = banking::CashTransferType(row.btip);
    if (cashType == 0)
        return;
    const uint16_t code = Sysr().PaymentCode(row.btip, ToCp1250(FkvSzla->Text().trimmed()));
    if (code == 0) {
        PrfStd().Alert(QStringLiteral("rsKpAtvezetes=A kp átvezetés nincs paraméterezve"));
        return;
    }
    TTopMan man;
    schema::MOZGAS_Record movement{};
    uint8_t key[255] = {};
    std::memcpy(key, &code, 2);
    man.Mozgas()->DataLen = sizeof movement;
    if (!man.Mozgas()->btrv(engine::op::kGetEqual, &movement, 0, key)) {
        PrfStd().Alert(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből"), QString::number(code));
        return;
    }
    const banking::TStatementHeader header = CurrentHeader();
    // The question is asked only when a movement with the same type, code, amount and date is
    // found. Declining it leaves before anything is written.
    vouchers::TRow found{};
    if (banking::CashMovementExists(*man.Biztet(), cashType, code, row.ertek, header.date, found)
        && !PrfStd().Confirm(QStringLiteral("rsPenzmozgasLetezik=Ilyen pénzmozgás létezik, rögzítendő?"),
                             BizIdText(&found, u'b')))
        return;
    uint8_t newKey[vouchers::kVoucherKeyLength] = {};
    try {
        if (!banking::SaveCashTransfer(man, nullptr, row, code, header.date, newKey))
            return;
    } catch (const Exception& error) {
        // A partner, article or code the voucher needs is missing: nothing was written.
        PrfStd().Alert(error.Message());
        return;
    }
    // Byte 0 of the key is shown as a number and the next eight bytes as text, so 5 followed by
    // "123" and blanks reads "5-123".
    PrfStd().Alert(QStringLiteral("rsPenztarjovairasterheles=Számla kiegyenlítése pénztárba?"),
                   QString::number(newKey[0]) + u'-' + FromCp1250(QByteArrayView(reinterpret_cast<const char*>(newKey + 1), 8)).trimmed());
}
