// The account list of a listing window's "&Lista": made at its first use,
// opened at the first account not below the typed code, and its choice put
// back, trimmed, into the field that opened it when the window is active
// again.
#pragma once

#include <QByteArray>
#include <QPointer>

class QWidget;
class TFokszamok;
class TSuperIO;
class TTopMan;

namespace ledger {

class TAccountPick {
public:
    TAccountPick(QWidget* owner, TTopMan& man) : owner_(owner), man_(man) {}
    void Open(TSuperIO* field);
    // On the window's activation.
    void TakeChoice();

private:
    QWidget* owner_;
    TTopMan& man_;
    TFokszamok* list_ = nullptr; // owned by the window
    QPointer<TSuperIO> field_;
    QByteArray chosen_;
};

} // namespace ledger
