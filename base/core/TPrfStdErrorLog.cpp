/*
 * Turns I/O error codes into readable exceptions and writes error entries to the event log.
 * ReportIOError gets its text from IOErrorText, which searches a fixed table and falls back to a
 * general message. LogError has LogEntryText surround the error with facts about the program, its
 * version, the user and the database, and then writes the result as one entry. These facts are
 * read from PrgIni() and PrfStd() at each call, so an entry shows the settings at the moment of
 * logging.
 */
#include "base/core/TPrfStdErrorLog.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "platform/EventLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <iterator>

namespace {

struct IOErrorEntry {
    int Code;
    const char16_t* Resource;
};

// The search compares codes one by one, so gaps and order do not matter. Each text repeats its
// code in brackets, so the two must be changed together.
constexpr IOErrorEntry IOErrorTexts[] = {
    {1, u"rsInvalidFunction=Érvénytelen funkció azonosító (1)"},
    {2, u"rsFileNotExist=Az állomány nem található (2)"},
    {3, u"rsPathNotExist=Az útvonal nem található (3)"},
    {4, u"rsTooManyOpen=Túl sok megnyitott állomány (4)"},
    {5, u"rsAccessDenied=Hozzáférés megtagadva (5)"},
    {6, u"rsInvalidHandle=Érvénytelen állomány azonosísító (6)"},
    {12, u"rsInvalidAccess=Érvénytelen állomány átviteli kód (12)"},
    {15, u"rsInvalidDrive=Érvénytelen meghajtó (15)"},
    {16, u"rsCannotRemoveCurr=Az aktuális könyvtár nem törölhetö (16)"},
    {17, u"rsCannotRenameAcross=Meghajtók között nem lehetséges az átnevezés (17)"},
    {18, u"rsNoMoreFiles=Nincs több állomány (18)"},
    {100, u"rsDiskReadError=Lemez olvasás hiba (100)"},
    {101, u"rsDiskWriteError=Lemez írás hiba (101)"},
    {102, u"rsFileNotAssigned=Az állomány összerendelés hiba (102)"},
    {103, u"rsFileNotOpen=Az állomány nincs megnyitva (103)"},
    {104, u"rsFileNotOpenInp=Az állomány nincs megnyitva olvasásra (104)"},
    {105, u"rsFileNotOpenOut=Az állomány nincs megnyitva írásra (105)"},
    {106, u"rsInavliDNumFormat=Érvénytelen szám formátum (106)"},
    {150, u"rsWriteProtect=A lemez írásvédett (150)"},
    {151, u"rsBadDriveReq=Hibás meghajtó lekérés struktúra hossz (151)"},
    {152, u"rsNotReady=Meghajtó nem áll készen (152)"},
    {154, u"rsCRCError=CRC hiba az adatokban (154)"},
    {156, u"rsDiskSeekError=Lemez pozícionálási hiba (156)"},
    {157, u"rsUnknowMedia=Ismeretlen média típus (157)"},
    {158, u"rsSectNotFond=Szektor nem található (158)"},
    {159, u"rsOutOfPaper=A nyomtatóból kifogyott a papír (159)"},
    {160, u"rsDevWriteFault=Eszköz írás hiba (160)"},
    {161, u"rsDevReadFault=Eszköz olvasás hiba (161)"},
    {162, u"rsHWFailure=Hardver hiba (162)"},
};

QString ProgramPath()
{
    // applicationFilePath needs an application object. Before one exists the path comes from the
    // Linux link to the running executable, so that early errors can be logged too.
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                        : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

} // namespace

QString TPrfStdErrorLog::IOErrorText(int code) const
{
    for (const IOErrorEntry& entry : IOErrorTexts)
        if (entry.Code == code)
            return Tr(QString::fromUtf16(entry.Resource));
    // The number is appended only here, because the table's texts already contain theirs.
    return Tr(QStringLiteral("rsIoError=Állomány írás/olvasás hiba!")) + u' ' + QString::number(code);
}

void TPrfStdErrorLog::ReportIOError(int code, const QString& fileName) const
{
    // Zero and negative codes return silently, so a result can be passed in without testing it
    // first. Both values go into one arg call, which keeps a "%1" or "%2" inside a file name from
    // being replaced.
    if (code > 0)
        throw EBorvikaIOException(QStringLiteral("%1: %2").arg(IOErrorText(code), fileName));
}

QString TPrfStdErrorLog::LogEntryText(const QString& text, const QString& lastFunction) const
{
    int major = 0, minor = 0, release = 0, build = 0;
    PrfStd().GetFileVersion(major, minor, release, build);
    const QString program = ProgramPath();
    const TPrgIni& settings = PrgIni();
    const QStringList lines = {
        text,
        QString(),
        LogProgramName + u' ' + LogProgramEdition,
        QStringLiteral("Alkalmazás helye: ") + program,
        QStringLiteral("Alkalmazás verziója: %1.%2").arg(major).arg(minor),
        QStringLiteral("Alkalmazás dátuma: ")
            + QLocale().toString(QFileInfo(program).lastModified().date(), QLocale::ShortFormat),
        QString(),
        QStringLiteral("Fehasználó: ") + QString::number(settings.UserNumber),
        QStringLiteral("Program könyvtár: ") + settings.ProgramDir,
        QStringLiteral("Adatbázis könyvtár: ") + settings.DataDir,
        QStringLiteral("Adtabázis éve: ") + settings.CenturyText() + settings.YearText,
        QString(),
        QStringLiteral("Utoljára elindított funkció: ") + lastFunction,
    };
    return lines.join(QStringLiteral("\r\n"));
}

void TPrfStdErrorLog::LogError(const QString& text, const QString& lastFunction) const
{
    // Building the text is inside the try block as well. ShowDialog logs just before it ends the
    // program, and an exception escaping from here would skip that ending.
    try {
        TfisNTEventLog log;
        log.SetAppName(QStringLiteral("BORVIKA"));
        log.Open();
        log.WriteError(LogEntryText(text, lastFunction));
    } catch (...) {
        // Logging is the last resort of error paths; it never raises.
    }
}
