// The bank events of PARAM's "[A bank könyvelés paraméterei]": one line
// each, its caption, the voucher type and the movement code a statement
// row takes when the event is chosen.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace banking {

struct TBankEvent {
    QString caption;
    int type = 0;
    std::uint16_t code = 0;
};

// "caption,type,code" after the key's "=", in the DOS code page; a line
// without both commas is an event of type 0 and code 0.
TBankEvent ParseBankEvent(const QByteArray& line);
QList<TBankEvent> LoadBankEvents();

} // namespace banking
