// "Munkaszámok analitikája" (FKV68) and "Analitika egy főkönyviszámra"
// (FKV681): the items of job numbers on accounts, the listing
// TJobAnalytics or TJobAnalyticsOneAccount. One form: the one-account window
// has no upper account field.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class QEvent;
class TSuperIO;
class TTopMan;

namespace ledger::jobs {

class TJobAnalyticsForm : public listings::TListingForm {
    Q_OBJECT
public:
    ~TJobAnalyticsForm() override;

    TSuperIO* TolMszam;
    TSuperIO* IgMszam;
    TSuperIO* TolSzamla;
    TSuperIO* IgSzamla = nullptr; // FKV68 only
    TSuperIO* SioTol;
    TSuperIO* SioIg;

    void BtnListaClick();

protected:
    TJobAnalyticsForm(QWidget* owner, const QString& objectName, const QString& caption, const QString& listCode,
                      bool oneAccount);
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    bool JobFieldExit(TSuperIO* field);
    bool AccountKnown(TSuperIO* field);

    bool oneAccount_;
    TTopMan* man_ = nullptr; // the window's own, for the checks and the lists
    picklists::TCodePickTable picks_;
};

class TMszamAnalitika : public TJobAnalyticsForm {
    Q_OBJECT
public:
    explicit TMszamAnalitika(QWidget* owner);
};

class TMszamAnal1 : public TJobAnalyticsForm {
    Q_OBJECT
public:
    explicit TMszamAnal1(QWidget* owner);
};

QWidget* CreateMszamAnalitika(QWidget* owner);
QWidget* CreateMszamAnal1(QWidget* owner);

} // namespace ledger::jobs
