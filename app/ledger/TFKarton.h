// "Főkönyvi karton" (FKV6): the account card of one general-ledger account
// over a posting-date range, with counter-account, job-number mask, article
// (or article group) and partner (or partner collector) as filters and six
// switches. The card itself is TAccountCard.
#pragma once

#include "app/frames/listings/TListingForm.h"

class TBlstd;
class TCikkLista;
class TTopFile;
class TTopMan;
class TUgyfLis;
class TSuperIO;
class TCustomSuperIO;

namespace ledger {

class TCodePick;

class TFKarton : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFKarton(QWidget* owner);
    ~TFKarton() override;

    TSuperIO* fszamla;
    TSuperIO* eszamla;
    TSuperIO* dattol;
    TSuperIO* datig;
    TSuperIO* munkaszamedit;
    TSuperIO* cikkedit;
    TSuperIO* partneredit;

    bool fszamlaXExit();
    bool eszamlaXExit();
    bool cikkeditXExit();
    bool partnereditXExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    bool event(QEvent* event) override;

private:
    bool AccountExit(TSuperIO* field, bool refuseCollector);
    bool CodeExists(TSuperIO* field, int width, const QString& missingText, bool article);
    bool TowardsPardon() const;
    // The typed code into a record buffer; the list starts at the first
    // record not below it.
    void PositionList(TBlstd& list, TTopFile& file, TSuperIO* field, int width, QByteArray& buffer,
                      int recordLength);
    void TakeListChoices();

    TTopMan* man_ = nullptr; // the window's own, for the checks and the lists
    std::unique_ptr<TCodePick> accountPick_;
    std::unique_ptr<TCodePick> jobPick_;
    TUgyfLis* partnerList_ = nullptr;
    TCikkLista* articleList_ = nullptr;
    QByteArray chosenPartner_;
    QByteArray chosenArticle_;
};

QWidget* CreateFKarton(QWidget* owner);

} // namespace ledger
