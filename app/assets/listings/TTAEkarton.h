// "Tárgyi eszköz karton" (ESZK06): one page per asset of the range with its
// data and depreciation keys, then its documents up to a date with the
// running gross value, accumulated depreciation and net value, from the
// accounting or the tax journal. The run goes in the background when the
// manager window lists so; the frame keeps "&Feldolgozás" off meanwhile.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace assets {

class TTAEkarton : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TTAEkarton(QWidget* owner);
    ~TTAEkarton() override;

    TRadioGroup* KartonTipus;  // "Karton típus"
    TSuperIO* LszamTol;
    TSuperIO* LszamIg;
    TSuperIO* DatIg;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool InventoryExit(TSuperIO* field);

    std::unique_ptr<TTopMan> man_;  // the asset list's file
    picklists::TCodePickTable picks_;
};

QWidget* CreateTAEkarton(QWidget* owner);

} // namespace assets
