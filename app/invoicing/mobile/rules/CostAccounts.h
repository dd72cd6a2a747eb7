// The ledger accounts the mobile-phone invoice import offers as cost
// accounts: the account of SYSTEM "mobilkltg" when it may be posted to,
// else every postable account from it on whose number begins with it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TTopFile;

namespace mobile {

struct TCostAccount {
    QByteArray number;  // 8, blank-padded
    QString name;
    // The drop-down's text: number, " - ", name.
    QString Caption() const;
};

// False, and no accounts, when "mobilkltg" is no account of szamla.
bool ReadCostAccounts(TTopFile& szamla, const QByteArray& mobilkltg, QList<TCostAccount>& accounts);

// The 8-character account at the front of a drop-down text.
QByteArray AccountOfCaption(const QString& caption);

} // namespace mobile
