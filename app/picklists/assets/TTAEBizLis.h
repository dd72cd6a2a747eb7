// The asset-document pick list over either journal (the caller binds BIZALL
// or BIZADO) in four orders. The caller's row filter may write the event's
// name (10 characters) after the record, where the event column reads it.
#pragma once

#include "app/picklists/common/TRecordPickForm.h"

class TTAEBizLis : public TRecordPickForm {
    Q_OBJECT
public:
    static constexpr int EventNameOffset = 178;
    static constexpr int EventNameLength = 10;

    explicit TTAEBizLis(QWidget* parent = nullptr);
};
