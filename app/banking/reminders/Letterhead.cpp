#include "app/banking/reminders/Letterhead.h"

#include "app/print/TBiz.h"
#include "base/core/CodePage.h"
#include "base/tables/OwnCompany.h"

namespace reminders {
namespace {

QString LetterheadText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

} // namespace

TMaskField LetterMaskField(const QString& name, int left, int top, int width, int alignment, uint8_t style, int size)
{
    TMaskField field;
    field.name = name;
    field.text = name;
    field.kind = name.startsWith(u'*') || name.startsWith(u'+') ? 0 : 1;
    field.left = left, field.top = top, field.width = width;
    field.alignment = uint8_t(alignment);
    field.fontName = QStringLiteral("DejaVu Sans");
    field.fontSize = size;
    field.fontStyle = style;
    return field;
}

void AddSenderFields(std::vector<TMaskField>& fields)
{
    fields.push_back(LetterMaskField(QStringLiteral("*Szállító neve"), 40, 40, 340, 0, 1));
    fields.push_back(LetterMaskField(QStringLiteral("*Szállító irányítószáma"), 40, 60, 55));
    fields.push_back(LetterMaskField(QStringLiteral("*Szállító címe (város)"), 95, 60, 285));
    fields.push_back(LetterMaskField(QStringLiteral("*Szállító címe (utca, házszám)"), 40, 80, 340));
    fields.push_back(LetterMaskField(QStringLiteral("*Iktatószám"), 600, 40, 155, 1));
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
