// The fixed-asset pick list over ESZKOZ in the orders of its keys 0-6, with
// two status panels that the calling window's row filter fills with the
// article and the supplier of the asset under the cursor.
#pragma once

#include "app/picklists/common/TRecordPickForm.h"

class QLabel;
class QStatusBar;

class TEszkozLis : public TRecordPickForm {
    Q_OBJECT
public:
    explicit TEszkozLis(QWidget* parent = nullptr);

    QStatusBar* StatusBar = nullptr;
    // Panel 0 the article ("Cikk:"), panel 1 the supplier ("Szállító:").
    QLabel* Panel(int index) const { return panels_[index]; }

private:
    QLabel* panels_[2] = {};
};
