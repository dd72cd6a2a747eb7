// "Ügyfélnek adott engedmények listája": the partners' discount agreements
// (UGYFEN by key 0) for FKV12 to pick from, with the highlighted
// agreement's kinds and its partner's name and address below the list.
#pragma once

#include "app/picklists/partners/PickListForm.h"

class QLabel;
class QListWidget;

class Tugyfenlis : public TPickListForm {
    Q_OBJECT
public:
    explicit Tugyfenlis(QWidget* owner);

    QListWidget* Kinds = nullptr;
    QLabel* PartnerPanel = nullptr;
    QLabel* AddressPanel = nullptr;
    // The partner file the panels read (not owned).
    TTopFile* Ugyfel = nullptr;

private:
    void ShowCurrent();
};
