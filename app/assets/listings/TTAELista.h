// "Tárgyi eszköz" (ESZK09): the value list of the valid, activated assets by
// the accounting or the tax documents, for an optional period; it only reads.
#pragma once

#include "app/frames/listings/TListingForm.h"

class TRadioGroup;
class TSuperIO;

namespace assets {

class TTAELista : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TTAELista(QWidget* owner);

    TRadioGroup* KartonTipus;  // "Karton típus"; the frame's run button holds the name Karton
    TSuperIO* TolDatum;
    TSuperIO* IgDatum;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateTAELista(QWidget* owner);

} // namespace assets
