// "printvoucher type number": the voucher's print form, as Ctrl+F4 of the
// voucher window opens it. The form is a scripted modal, so the lines after
// the statement drive it: the print dialog (printer, copies), the file of
// "Nyomtatás állományba" and its closing.
#include "app/kxr/TKxr.h"

#include "app/print/TSzamla.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

void TKxr::PrintVoucherStatement()
{
    RequireLogin();
    if (const QString denial = RecordAccessDenial(QStringLiteral("BIZFEJ"), true); !denial.isEmpty()) {
        RaiseText(denial);
        return;
    }
    bool isNumber = false;
    const int type = Arg(1).trimmed().toInt(&isNumber);
    const QByteArray number = ToCp1250(Arg(2).trimmed()).left(8).leftJustified(8, ' ');
    vouchers::THeader header = vouchers::ZeroHeader();
    bool found = false;
    if (isNumber && type >= 0 && type <= 255) {
        // Key 0 is type, number and date: the voucher of the number in the open year.
        uint8_t key[255] = {};
        key[0] = uint8_t(type);
        std::memcpy(key + 1, number.constData(), 8);
        TTopMan man;
        TTopFile* headers = man.Bizfej();
        found = headers->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key) && header.btip == type
             && std::memcmp(header.bszam, number.constData(), 8) == 0;
    }
    if (!found) {
        RaiseText(Tr(QStringLiteral("rsBizNincs=A bizonylat nem található")) + QStringLiteral(": ") + Arg(1) + u' '
                  + Arg(2));
        return;
    }
    PrintShownVoucher(Services.MainWindow(), header);
}
