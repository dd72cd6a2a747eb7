// The item window's serial bar-code reader. The header window, when it is
// the active window, takes a read code as the key of the import plug-in's
// voucher; reading into the rows is not built, so the reader beeps there.
#include "app/voucherentry/TFkv32Tet.h"

#include "app/masterdata/barcodes/ArticleBarCodes.h"
#include "app/voucherentry/TBizfejForm.h"
#include "base/core/ComPortSetup.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "platform/CommPortDriver.h"

#include <QApplication>

void TFkv32Tet::SetupReader()
{
    if (Sysr().vonalread == 0)
        return;
    CommPortDriver = std::make_unique<TCommPortDriver>();
    CommPortDriver->DataBits = 7;
    CommPortDriver->OnReceiveData = [this](const char* data, int size) {
        CommPortDriverReceiveData(QByteArray(data, size));
    };
    // A reader that does not answer leaves the window usable by keyboard.
    if (!SetupComPort(*CommPortDriver))
        PrfStd().LogError(CommPortDriver->Error(), QStringLiteral("TFkv32Tet.FormCreate"));
}

void TFkv32Tet::CommPortDriverReceiveData(const QByteArray& bytes)
{
    if (QApplication::activeWindow() == header_) {
        header_->ImportScannedVoucher(barcodes::ReaderText(bytes).trimmed());
        return;
    }
    MessageBeep();
}
