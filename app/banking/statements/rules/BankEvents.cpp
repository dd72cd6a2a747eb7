/*
 * Turns the lines of one PARAM section into bank events, in the order of the lines.
 */
#include "app/banking/statements/rules/BankEvents.h"

#include "app/vouchers/ParamLists.h"
#include "base/core/CodePage.h"

namespace banking {

TBankEvent ParseBankEvent(const QByteArray& line)
{
    // Only the first "=" separates the key; a line without one is read whole. "1=Kamat,5,120"
    // gives caption "Kamat", type 5 and code 120. The caption cannot contain a comma, and a number
    // that does not parse becomes 0.
    const qsizetype equals = line.indexOf('=');
    const QString text = FromCp1250(DosToCp1250(equals < 0 ? line : line.mid(equals + 1)));
    TBankEvent event;
    const QStringList parts = text.split(u',');
    event.caption = parts.value(0).trimmed();
    if (parts.size() >= 3) {
        event.type = parts[1].trimmed().toInt();
        event.code = std::uint16_t(parts[2].trimmed().toUInt());
    }
    return event;
}

QList<TBankEvent> LoadBankEvents()
{
    QList<TBankEvent> events;
    for (const QByteArray& line : vouchers::ParamSectionLines(QStringLiteral("[A bank könyvelés paraméterei]")))
        events << ParseBankEvent(line);
    return events;
}

} // namespace banking
