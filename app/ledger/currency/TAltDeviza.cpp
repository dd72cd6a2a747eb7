/*
 * Runs the currency copy as a listing job that leaves no sheet behind. The form has no parameters:
 * PrepareRun gathers the voucher settings into a work object, whose Execute opens the year's
 * files, ties the copy's callbacks to the run and starts it.
 */
#include "app/ledger/currency/TAltDeviza.h"

#include "app/ledger/currency/CurrencyCopy.h"
#include "app/ledger/currency/PlainYearFile.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/TProcessBar.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/SystemParameters.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>

namespace ledger {
namespace {

class TCurrencyCopyWork : public listings::TListingWork {
public:
    explicit TCurrencyCopyWork(TCurrencyCopySettings settings) : settings_(std::move(settings)) {}

    void Execute(listings::TListingRun& run) override
    {
        TTopMan& man = run.Man();
        auto open = [&man](const char* table, int mode) { return OpenPlainYearFile(man, table, mode); };
        auto biztet = open("BIZTET", -2);
        auto bizfej = open("BIZFEJ", -2);
        auto bizdev = open("BIZDEV", -2);
        auto alttet = open("ALTTET", 0);
        auto altfej = open("ALTFEJ", 0);
        // The copy works on the files opened above, so their owners must live until Run returns.
        // They close when Execute ends.
        TCurrencyCopy copy(settings_, {*biztet, *bizfej, *bizdev, *alttet, *altfej, man.Deviza()});
        // The callbacks must be set before Run: through them the copy asks whether to stop, moves
        // the progress bar and shows its messages.
        copy.Stopped = [&run] { return run.Stopped(); };
        copy.Step = [&run] { run.Progress([] { return QString(); }); };
        copy.Tell = [&run](const QString& text, const QString& detail) { run.Alert(text, detail); };
        copy.Run();
        run.Discard();
    }

private:
    TCurrencyCopySettings settings_;
};

} // namespace

TAltDeviza::TAltDeviza(QWidget* owner)
    : TListingForm(owner, QStringLiteral("AltDeviza"), QStringLiteral("Devizában nyilvántartás létrehozása"),
                   QString(), {}, false)
{
    ParamGroup->hide();
    // The run takes the currency list as it stands now.
    LoadSystemParameters(Sysr());
    resize(620, 160);
}

// The settings are read when a run is prepared, not when the form opens, and the work keeps its
// own copy.
std::unique_ptr<listings::TListingWork> TAltDeviza::PrepareRun()
{
    const vouchers::TVoucherSettings current = vouchers::TVoucherSettings::Current();
    TCurrencyCopySettings settings;
    settings.altdev = current.altdev;
    settings.altdevmod = current.altdevmod;
    settings.defaultBank = current.defaultBank;
    settings.vatDecimals = current.vatDecimals;
    return std::make_unique<TCurrencyCopyWork>(std::move(settings));
}

QWidget* CreateAltDeviza(QWidget* owner)
{
    return new TAltDeviza(owner ? owner->window() : nullptr);
}

} // namespace ledger
