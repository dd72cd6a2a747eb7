// The pick list of the post-calculation units (UTKALK) in name order; its
// columns are the "UtoKalk" entry of the column descriptions.
#pragma once

#include "app/picklists/common/TRecordPickForm.h"

class TUtoKalkLis : public TRecordPickForm {
    Q_OBJECT
public:
    explicit TUtoKalkLis(QWidget* parent = nullptr);
};
