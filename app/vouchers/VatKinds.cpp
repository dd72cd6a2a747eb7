/*
 * Answers small questions of voucher code from a movement record, a payment mode, a currency code
 * or the data folder, and keeps no state of its own.
 */
#include "app/vouchers/VatKinds.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "engine/RecordFiles.h"
#include "schema/records/MOZGAS.h"

#include <QFile>

namespace vouchers {

bool IsVatFreeMovement(TTopFile* mozgas, uint16_t kod)
{
    // A missing code ends the test at the failed read, so the zeroed record is not judged by its
    // kind.
    schema::MOZGAS_Record movement{};
    mozgas->DataLen = sizeof movement;
    return ops::ReadEqual(mozgas, 0, &kod, 2, movement) && IsVatFreeMovementKind(movement);
}

bool IsVatFreeMovementKind(const schema::MOZGAS_Record& movement)
{
    return movement.ado == 1 || movement.ado == 34;
}

bool IsVatExemptKind(const schema::MOZGAS_Record& movement)
{
    return IsVatFreeMovementKind(movement) || movement.ado == 25;
}

QString GetFizmoText(int mode)
{
    static const char* const kTexts[] = {
        "rsStfizmo1=Kp. felvételi utalvány", "rsStfizmo2=Csekk", "rsStfizmo3=Készpénz",
        "rsStfizmo4=Átutalási megbízás",     "rsStfizmo5=Beszedési megbízás", "rsStfizmo6=Azonnali inkasszó",
        "rsStfizmo7=Terv szerinti inkasszó", "rsStfizmo8=Elszámolási utalvány", "rsStfizmo9=Belső ügykezelés",
        "rsStfizmo10=Bank/hitelkártya"};
    // Modes count from 1 and the table from 0, so mode 10 reads index 9, the last entry.
    if (mode < 1 || mode > int(std::size(kTexts)))
        return QString();
    return Tr(QString::fromUtf8(kTexts[mode - 1]));
}

void SetAmountCurrencySuffix(QString& text, const QByteArray& currency)
{
    const QString code = FromCp1250(currency).trimmed();
    if (code.isEmpty() || code == Sysr().homedev.trimmed())
        return;
    // Searching from the end keeps the blanks that group the digits; only the last word is
    // replaced.
    const qsizetype blank = text.lastIndexOf(u' ');
    text = blank < 0 ? text + code : text.left(blank + 1) + code;
}

bool NextYearVoucherFileExists()
{
    // Two digits with a leading zero: 2008 looks for BIZFEJ09.BDT, and 2099 wraps to BIZFEJ00.BDT.
    const int next = (PrgIni().Year() + 1) % 100;
    const QString path = PrgIni().DataDir + QStringLiteral("BIZFEJ%1.BDT").arg(next, 2, 10, QChar(u'0'));
    return engine::RecordFileExists(QFile::encodeName(path).toStdString());
}

} // namespace vouchers
