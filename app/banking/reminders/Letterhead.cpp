/*
 * Supplies the sender's block that the letters share, in two halves: AddSenderFields places the
 * fields on a mask, SetSenderTexts fills the same names in a letter from the own company's record.
 * The filing number is placed here but gets its text when the letter is filed.
 */
#include "app/banking/reminders/Letterhead.h"

#include "app/print/TBiz.h"
#include "base/core/CodePage.h"
#include "base/tables/OwnCompany.h"

namespace reminders {
namespace {

// The fields have a fixed width, so the length is passed along and the padding blanks are cut off.
QString LetterheadText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

} // namespace

void AddSenderFields(std::vector<TMaskField>& fields)
{
    fields.push_back(DefaultMaskField(QStringLiteral("*Szállító neve"), 40, 40, 340, 0, 1));
    fields.push_back(DefaultMaskField(QStringLiteral("*Szállító irányítószáma"), 40, 60, 55));
    fields.push_back(DefaultMaskField(QStringLiteral("*Szállító címe (város)"), 95, 60, 285));
    fields.push_back(DefaultMaskField(QStringLiteral("*Szállító címe (utca, házszám)"), 40, 80, 340));
    fields.push_back(DefaultMaskField(QStringLiteral("*Iktatószám"), 600, 40, 155, 1));
}

void SetSenderTexts(TBiz& letter)
{
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    letter.SetText(QStringLiteral("*Szállító neve"), LetterheadText(own.cegnev, sizeof own.cegnev));
    letter.SetText(QStringLiteral("*Szállító irányítószáma"), LetterheadText(own.irszam, sizeof own.irszam));
    letter.SetText(QStringLiteral("*Szállító címe (város)"), LetterheadText(own.varos, sizeof own.varos));
    letter.SetText(QStringLiteral("*Szállító címe (utca, házszám)"), LetterheadText(own.utca, sizeof own.utca));
}

} // namespace reminders
