// "Kipontozás": the end of the period and the ledger account of the partner
// manager's ticking-off; the start of the period is shown, not changed.
#pragma once

#include "app/picklists/common/TopSL.h"
#include "base/core/TPrfStdDates.h"

#include <QDialog>
#include <QString>

class TSuperIO;
class TTopMan;
class TXButton;

namespace managers {

class TfrmKipont : public QDialog {
    Q_OBJECT
public:
    // The account names and the pick list come from man's chart of accounts.
    TfrmKipont(QWidget* owner, TTopMan& man);
    ~TfrmKipont() override;

    TSuperIO* ioDateFrom;
    TSuperIO* ioDateTo;
    TSuperIO* ioFkv;
    TXButton* btnOk;
    TXButton* btnList;
    TXButton* btnCancel;
    TSzamlaSegedLista* slSzamla = nullptr; // made by the first "&Lista"

    // The account with its name as post-script; no name for an empty or
    // unknown account, and no message.
    void SetAccount(const QString& account);
    void btnListClick();

private:
    void ioFkvChange();
    void slSzamlaExecuted();
    void SavePlacement();

    TTopMan& man_;
};

// Asks for the end of the period and the account. On "&Rendben" true with
// both read back; on "&Pardon" false with both as they were.
bool ShowKipontDialog(PackedDate& dateTo, QString& account, const PackedDate& dateFrom, TTopMan& man,
                      QWidget* owner = nullptr);

} // namespace managers
