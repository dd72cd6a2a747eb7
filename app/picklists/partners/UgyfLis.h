// The partner pick list: the partner master page by page in the chosen
// order, the highlighted partner's address and bank in the status bar, and
// a free search over the partner word index on its own page.
#pragma once

#include "app/picklists/partners/PickListForm.h"
#include "schema/records/UGYFEL.h"

#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class TPartnerIndex;
class TXListView;

using TPartnerRecord = schema::UGYFEL_Record;

// A partner the list may show: never a record marked with 254 in its first
// byte, and an inactive one only while the system parameter "státusz" is on.
bool PartnerListable(const TPartnerRecord& partner);

// The address and the bank account of the partner as the status bar shows them.
QString PartnerAddressText(const TPartnerRecord& partner);
QString PartnerBankText(const TPartnerRecord& partner);

class TUgyfLis : public TPickListForm {
    Q_OBJECT
public:
    explicit TUgyfLis(QWidget* owner);

    QTabWidget* Pages = nullptr;
    QLabel* CimPanel = nullptr;
    QLabel* BankPanel = nullptr;
    QLineEdit* edFind = nullptr;
    TXButton* btnFind = nullptr;
    TXButton* BtnRendbenS = nullptr;
    TXListView* lvFind = nullptr;  // virtual, over the index's results
    // The site file the search index reads; set before showing, else the
    // index opens its own.
    TTopFile* Teleph = nullptr;

    // The partner word index, bound to the list (its row filter decides
    // what a search shows) at its first use.
    TPartnerIndex* PartnerIndex();

    // Fills lvFind from the text; raises "Nincs keresendő szöveg megadva"
    // without one.
    void btnFindClick();
    // Positions the list on the partner of the selected search result.
    void lvFindChange();
    // OK on either page: the calling window's field name back, then the choice.
    void BtnRendbenClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool listaLsFilter(uint8_t lsFun);
    void ShowPartner();
    const TPartnerRecord& Record() const { return *static_cast<const TPartnerRecord*>(lista->Buffer); }

    QString lastEntered_;
    TPartnerIndex* index_ = nullptr;
};
