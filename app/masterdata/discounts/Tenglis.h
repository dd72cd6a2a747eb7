// "Cikk árengedmények": the rows of the discount rules (ENGTIP by key 0)
// for FKV27 to pick from; the highlighted row's kind, partner and article
// below the list. Invalidated rows (stat 0) are not shown.
#pragma once

#include "app/picklists/partners/PickListForm.h"

class QLabel;
class TTopFile;

class Tenglis : public TPickListForm {
    Q_OBJECT
public:
    explicit Tenglis(QWidget* owner);

    QLabel* KindPanel = nullptr;
    QLabel* PartnerPanel = nullptr;
    QLabel* ArticlePanel = nullptr;
    // The files the panels read (not owned).
    TTopFile* Ugyfel = nullptr;
    TTopFile* Ctorzs = nullptr;

private:
    void ShowCurrent();
};
