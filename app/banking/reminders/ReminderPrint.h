// The graphic letters of the reminder window: the image of a reminder
// (mask "felszol.wms") or balance letter ("kintlelt.wms") of one partner
// for the graphic print form, a row per invoice and, with more than one
// invoice, a total row per currency; and the two masks an installation
// starts with.
#pragma once

#include "app/banking/reminders/rules/ReminderLetters.h"
#include "app/print/TBiz.h"

#include <memory>

class TTopMan;

namespace reminders {

inline const QString kReminderMask = QStringLiteral("felszol.wms");
inline const QString kBalanceLetterMask = QStringLiteral("kintlelt.wms");

struct TReminderLetterTexts {
    QString clerk, title, signatory; // "Ügyintéző:", "Titulus:", "Aláíró:"
    uint8_t reminderNumber = 1;
    QDate from, to;
    QString totalLabel; // the caption of the currency total rows
};

// The letters' defaults: the signatory is the setting "aláíró", else the
// logged-in user's long name; the title "titul", else the user's title.
QString DefaultSignatory();
QString DefaultSignatoryTitle();

// The letter of the document over the mode's mask ('F' reminder, 'E'
// balance letter); null when its partner is unknown.
std::unique_ptr<TBiz> ReminderLetterImage(TTopMan& man, const TReminderDocument& document, char mode,
                                          const TReminderLetterTexts& texts);

// Writes each of the two masks into the folder when it has none yet; raises on failure.
void WriteReminderMasks(const QString& templateFolder, const QString& folder);

} // namespace reminders
