// The partner pick list: the partner master page by page in the chosen
// order, the highlighted partner's address and bank in the status bar, and
// a free search over the partner word index on its own page.
#pragma once

#include "app/frames/functions/ParamSections.h"
#include "app/picklists/partners/PickListForm.h"
#include "schema/records/UGYFEL.h"

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class TCtkiegx;
class TPartnerIndex;
class TTopMan;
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
    ~TUgyfLis() override;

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

    // The partner extension object whose fields the status bars show (not
    // owned). Without one, the list makes its own at the first highlight
    // when the system parameters switch the partner extension fields on.
    void SetCtkiegx(TCtkiegx* extension) { extension_ = extension; }
    TCtkiegx* Ctkiegx() const { return extension_; }
    // Fills the "StatBar" bars of "[Ügyfél segédlista]" for the partner in
    // the list's buffer.
    void ShowExtensionFields();
    const std::vector<TStatusBarPanel>& StatusBarLayout() const { return statusBarLayout_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool listaLsFilter(uint8_t lsFun);
    void ShowPartner();
    const TPartnerRecord& Record() const { return *static_cast<const TPartnerRecord*>(lista->Buffer); }

    QString lastEntered_;
    TPartnerIndex* index_ = nullptr;
    std::vector<TStatusBarPanel> statusBarLayout_;
    TCtkiegx* extension_ = nullptr;
    // The extension object made on demand, over a table manager of its own.
    std::unique_ptr<TTopMan> ownMan_;
    std::unique_ptr<TCtkiegx> ownExtension_;
};
