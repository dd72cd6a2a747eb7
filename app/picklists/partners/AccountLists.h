// The ledger's two pick lists: accounts, and account-assignment codes with
// the break-down of their summary accounts into the booking accounts below.
#pragma once

#include "app/picklists/partners/PickListForm.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"

#include <memory>
#include <vector>

class QTreeWidget;

using TAccountRecord = schema::SZAMLA_Record;
using TAssignmentRecord = schema::MOZGAS_Record;

class TFokszamok : public TPickListForm {
    Q_OBJECT
public:
    explicit TFokszamok(QWidget* owner);
    // Set before showing by the windows that must offer every account,
    // not only the ones marked to be offered.
    bool AllAccounts = false;

private:
    bool listaLsFilter(uint8_t lsFun) const;
};

// One row of the break-down window: the debit side or the credit side.
struct TBreakDownRow {
    QString DebitNumber, DebitName, CreditNumber, CreditName;
};

// The booking accounts under the debit and the credit account of a code,
// for each of the two that is a summary account; false when neither is one.
bool BreakDownRows(TTopFile& accounts, const TAssignmentRecord& code, std::vector<TBreakDownRow>& rows);

class TKukk : public QDialog {
    Q_OBJECT
public:
    explicit TKukk(QWidget* owner);
    void Fill(const std::vector<TBreakDownRow>& rows);
    QTreeWidget* XLV = nullptr;
};

class TKontirLis : public TPickListForm {
    Q_OBJECT
public:
    // Opens the year's account file of the data folder read-only.
    explicit TKontirLis(QWidget* owner);
    ~TKontirLis() override;

    TXButton* BtnKukk = nullptr;
    // "&Alábont": the break-down window of the highlighted code, when it has one.
    void BtnKukkClick();
    // Hook for tests: shows the made window (modal by default).
    std::function<void(TKukk*)> ShowKukk;

private:
    std::unique_ptr<TTopFile> BSzamla;
};
