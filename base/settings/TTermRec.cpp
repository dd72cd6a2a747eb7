/*
 * Reads the TERM settings into one shared TTermRec and parses the compound values in it. Load
 * first checks that TERM.INI exists, then keeps a TLoadedTable alive while the plain fields and
 * the numbered key lists are read. The callers of TermRec get the same object, which holds its
 * defaults until Load has run on it.
 */
#include "base/settings/TTermRec.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/settings/ParamReader.h"

#include <QFileInfo>

#include <cstdlib>

using namespace param;

namespace {

// The list keys: two digits for the button texts and shifts, plain numbers
// for the others; a key never grows past ten characters.
QStringList ListValues(const QString& stem, bool twoDigits)
{
    // The first empty value ends the list, so with partner1 and partner3 set only partner1 is
    // read. The key length bounds the loop: "btntasak" has 8 characters, so 99 is its last number.
    QStringList values;
    for (int n = 1;; ++n) {
        const QString key = stem + (twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n));
        if (key.size() > 10)
            break;
        const QString value = TextOf(key, 255);
        if (value.isEmpty())
            break;
        values << value;
    }
    return values;
}

// "abc/5" gives the text "abc" and the number 5; without a slash, or with no number after it, the
// number is 0.
QList<TTermRec::TNumberedText> TermRecNumberedTexts(const QString& stem)
{
    QList<TTermRec::TNumberedText> list;
    for (const QString& value : ListValues(stem, false)) {
        const qsizetype slash = value.indexOf(u'/');
        list.append({value.left(slash < 0 ? value.size() : slash), slash < 0 ? 0 : value.mid(slash + 1).trimmed().toInt()});
    }
    return list;
}

QTime TimeOf(const QString& hour, const QString& minute, const QString& value)
{
    bool hourOk = false, minuteOk = false;
    // toInt gives 0 for bad text, which would pass as midnight or a full hour; the two flags tell
    // it from a real 0.
    const QTime time(hour.trimmed().toInt(&hourOk), minute.trimmed().toInt(&minuteOk));
    if (!hourOk || !minuteOk || !time.isValid())
        throw Exception(Tr("rsInvalidTime='%1' nem érvényes időpont").arg(value));
    return time;
}

// "hour:minute-hour:minute/number".
TTermRec::TShift ShiftOf(const QString& value)
{
    // In "6:00-14:00/1" the dash is at 4 and the slash at 10, so the end text is the 5 characters
    // from 5, "14:00", and the number is 1.
    const qsizetype dash = value.indexOf(u'-');
    const qsizetype slash = value.indexOf(u'/', dash < 0 ? 0 : dash);
    const QString startText = value.left(dash);
    const QString endText = value.mid(dash + 1, slash < 0 ? -1 : slash - dash - 1);
    const qsizetype startColon = startText.indexOf(u':');
    const qsizetype endColon = endText.indexOf(u':');
    TTermRec::TShift shift;
    shift.Start = TimeOf(startText.left(startColon), startText.mid(startColon + 1), value);
    shift.End = TimeOf(endText.left(endColon), endText.mid(endColon + 1), value);
    shift.Number = slash < 0 ? 0 : std::uint8_t(value.mid(slash + 1).trimmed().toInt());
    return shift;
}

} // namespace

void TTermRec::Load()
{
    // Leaving here changes no field, so values of an earlier Load stay.
    const QString folder = PrgIni().DataDir;
    if (folder.isEmpty() || !QFileInfo::exists(FindFileNoCase(folder, QStringLiteral("TERM.INI"))))
        return;
    TLoadedTable table(folder, QStringLiteral("TERM"));
    Read(QStringLiteral("foglalkid"), foglalkid);
    ReadFixed(QStringLiteral("geptip"), geptip, 3);
    ReadText(QStringLiteral("gyekdir"), gyekdir, 101);
    Read(QStringLiteral("gepgyujt"), gepgyujt);
    Read(QStringLiteral("gepcolor"), gepcolor);
    ReadText(QStringLiteral("minazon"), minazon, 21);
    ReadText(QStringLiteral("tnotemsk"), tnotemsk, 81);
    Read(QStringLiteral("shiftnum"), shiftnum);
    Read(QStringLiteral("normatiz"), normatiz);
    Read(QStringLiteral("LogClose"), LogClose);

    ButtonTexts.clear();
    for (const QString& value : ListValues(QStringLiteral("btntasak"), true)) {
        const qsizetype slash = value.indexOf(u'/');
        ButtonTexts.append({value.left(slash < 0 ? value.size() : slash), slash < 0 ? QString() : value.mid(slash + 1)});
    }
    // A malformed time throws out of Load: the shifts before it stay in the list and the lists
    // below are not read.
    Shifts.clear();
    for (const QString& value : ListValues(QStringLiteral("shift"), true))
        Shifts.append(ShiftOf(value));
    Partners = ListValues(QStringLiteral("partner"), false);
    ASAuto = TermRecNumberedTexts(QStringLiteral("ASAuto"));
    PhoneID = TermRecNumberedTexts(QStringLiteral("PhoneID"));
    DocDir = TermRecNumberedTexts(QStringLiteral("DocDir"));
    Uzemek = TermRecNumberedTexts(QStringLiteral("Uzemek"));
    LogMsg.append(ListValues(QStringLiteral("LogMsg"), false));
}

TTermRec::TShift TTermRec::GetShift(int index) const
{
    // Also covers a negative index and an empty list.
    return index >= 0 && index < Shifts.size() ? Shifts[index] : TShift{QTime(0, 0), QTime(0, 0), 0};
}

int TTermRec::ShiftMinutes() const
{
    if (shiftnum == 0)
        return 0;
    const TShift first = GetShift(0);
    // 6:00 to 14:00 is 28800 seconds, so 480 minutes.
    return std::abs(first.Start.secsTo(first.End)) / 60;
}

TTermRec& TermRec()
{
    static TTermRec settings;
    return settings;
}
