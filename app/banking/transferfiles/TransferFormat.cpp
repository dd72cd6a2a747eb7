/*
 * Maps the mode to the class that writes its file, handing the run's values over to it. Modes that
 * share a layout share a class, so a change in one format class reaches every mode listed with it
 * here.
 */
#include "app/banking/transferfiles/TransferFormat.h"

#include "app/banking/transferfiles/AtutalFormat.h"
#include "app/banking/transferfiles/BankAustriaFormat.h"
#include "app/banking/transferfiles/CibFormat.h"
#include "app/banking/transferfiles/CitiFormat.h"
#include "app/banking/transferfiles/FixedRecord.h"
#include "app/banking/transferfiles/MultiCashFormat.h"
#include "app/banking/transferfiles/OtpFormat.h"
#include "app/banking/transferfiles/PayordFormat.h"
#include "app/banking/transferfiles/RaiffeisenExpressFormat.h"

QByteArray TransferFormat::ValueDateOrBlanks(const TransferOrder& order) const
{
    // Eight blanks match the eight digits of DateDigits(), so the field has the same width either
    // way.
    return run_.valueDateOn ? DateDigits(order.valueDate) : QByteArray(8, ' ');
}

std::unique_ptr<TransferFormat> MakeTransferFormat(int mode, TransferRun run)
{
    switch (mode) {
    case 1:
    case 2:
        return std::make_unique<AtutalFormat>(std::move(run));
    case 3:
        return std::make_unique<CibFormat>(std::move(run));
    case 4:
    case 12:
    case 16:
        return std::make_unique<PayordFormat>(std::move(run));
    case 5:
    case 10:
    case 13:
    case 14:
        return std::make_unique<MultiCashFormat>(std::move(run), false);
    case 9:
    case 15:
        // The flag is the only difference from modes 5, 10, 13 and 14: it puts the file name into
        // the header.
        return std::make_unique<MultiCashFormat>(std::move(run), true);
    case 6:
        return std::make_unique<CitiFormat>(std::move(run));
    case 7:
        return std::make_unique<BankAustriaFormat>(std::move(run));
    case 8:
        return std::make_unique<OtpFormat>(std::move(run));
    case 11:
        return std::make_unique<RaiffeisenExpressFormat>(std::move(run));
    default:
        // Callers have to test for null before they call Header(). The run was passed by value and
        // is gone by then.
        return nullptr;
    }
}
