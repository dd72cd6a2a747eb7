// The job-number pick list over MUSZAM: three orders, search, and, with the
// "státusz" system parameter on, only the job numbers marked valid.
#pragma once

#include "app/picklists/common/TRecordPickForm.h"

class TMuszamLis : public TRecordPickForm {
    Q_OBJECT
public:
    explicit TMuszamLis(QWidget* parent = nullptr);

    bool listaLsFilter(TLstd* sender, uint8_t lsFun);

private:
    // Taken at creation, as the list's rows must not change while it is open.
    bool statusz_ = false;
};
