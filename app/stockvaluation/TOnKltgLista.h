// "OnLine költség elemzés" (ONKLTLST): an article's on-line cost periods
// (OnlineCostPeriods), each purchase with the quantities and values before
// and after it and the items that drew on the period, on the listing frame.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/common/TopSL.h"

#include <memory>

class QLabel;
class TSuperIO;

namespace stockvaluation {

class TOnKltgLista : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TOnKltgLista(QWidget* owner);
    ~TOnKltgLista() override;

    TSuperIO* Cikk;
    QLabel* CikkNev;

    // Shows the typed article's name; false for an unknown article (told).
    bool CikkExit();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCikkSegedLista> articleList_;
};

QWidget* CreateOnKltgLista(QWidget* owner);

} // namespace stockvaluation
