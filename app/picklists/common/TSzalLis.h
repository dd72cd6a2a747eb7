// The supplier lines of articles (SZALIT) to pick one from, in four orders,
// on two tabs: the normal list and the stock list, which adds the stock
// column. The tab is kept with the form's placement. The caller sets the
// row filter (lista->OnLsFilter).
#pragma once

#include "app/picklists/common/TRecordPickForm.h"

class QTabBar;

class TSzalLis : public TRecordPickForm {
    Q_OBJECT
public:
    enum TTab { tbNormal = 0, tbKeszletes = 1 };
    // The stock column, 0-based.
    static constexpr int StockColumn = 2;

    explicit TSzalLis(QWidget* parent = nullptr);
    ~TSzalLis() override;

    QTabBar* KeszletTab = nullptr;

private:
    void KeszletTabChange();
};
