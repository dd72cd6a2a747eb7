/*
 * Works out the root, program and data folders, the year and the user number, and leaves them in
 * PrgIni. LocateFolders runs the whole path: it sets the registry keys, tries the start INI and,
 * when that gives no program folder and no root is set yet, takes the stored root, perhaps asks
 * for another, and lets the command-line switches override the results. The registry keys come
 * first because the stored root, the offered roots and the owner name are looked up under
 * MachineRegKey.
 */
#include "base/settings/StartupFolders.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/ll/LlRegistry.h"
#include "base/ll/TllIni.h"
#include "base/records/TTopFile.h"
#include "base/settings/RootDirList.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString RegistryKeyPath = QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10");

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The value of a switch at the start of an argument, whatever its letter case.
std::optional<QString> SwitchValue(const QStringList& arguments, QStringView name)
{
    // A later argument replaces an earlier one, so the last switch of a name wins.
    std::optional<QString> value;
    for (const QString& argument : arguments)
        if (argument.startsWith(name, Qt::CaseInsensitive))
            value = argument.mid(name.size());
    return value;
}

bool DefaultPrompt(TRootDirList& list, QString& folder)
{
    QString chosen = folder;
    // A cancelled choice, or a folder that does not exist, leaves both the caller's folder and the
    // store as they were.
    if (!PrfStd().SelectFolder(TRootDirList::Caption(), QString(), chosen) || !IsFolder(chosen))
        return false;
    folder = WithTrailingSlash(chosen);
    list.Confirm(folder, false);
    return true;
}

TRootDirPrompt& RootDirPrompt()
{
    static TRootDirPrompt prompt = DefaultPrompt;
    return prompt;
}

} // namespace

TStartupEnvironment& StartupEnvironment()
{
    static TStartupEnvironment environment;
    return environment;
}

QString StartupMachineStoreFile()
{
    const TStartupEnvironment& environment = StartupEnvironment();
    if (!environment.MachineStoreFile.isEmpty())
        return environment.MachineStoreFile;
    return QFileInfo(environment.ExecutablePath).absolutePath() + QStringLiteral("/registry.json");
}

QString WithTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

QString ParentFolder(const QString& folder)
{
    QString path = folder;
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    // Trailing separators are gone by now, so "C:/Borvika/Data/" is cut to "C:/Borvika/"; a text
    // without a separator gives an empty one.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString YearOfSwitch(const QString& value)
{
    const QString text = value.trimmed();
    bool ok = false;
    const int number = text.toInt(&ok);
    // "1998" gives "98" and "2007" gives "07"; a four-digit number outside the range falls through
    // to the length check below and raises.
    if (ok && text.size() == 4 && number >= 1980 && number <= 2079)
        return text.right(2);
    const QString year = text.left(2);
    year.toInt(&ok);
    // toInt accepts a sign, so "-5" and "+5" would pass as years without the two sign tests.
    if (!ok || text.size() > 2 || year.startsWith(u'-') || year.startsWith(u'+'))
        throw EBorvikaException(Tr("rsInvalidYear=Érvénytelen üzleti év: %1").arg(value));
    return year;
}

TStartSwitches ParseStartSwitches(const QStringList& arguments)
{
    TStartSwitches switches;
    switches.ProgramDir = SwitchValue(arguments, u"/P:");
    if (const auto year = SwitchValue(arguments, u"/S:"))
        switches.YearText = YearOfSwitch(*year);
    switches.DataDir = SwitchValue(arguments, u"/D:");
    if (const auto user = SwitchValue(arguments, u"/U:"))
        switches.UserNumber = PrfStd().ValInt(*user);
    return switches;
}

QString CompanySwitch(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return QString();
    // Unlike the other switches, this one may stand anywhere in the argument and must be in lower
    // case.
    const qsizetype at = arguments.first().indexOf(QStringLiteral("/c:"));
    return at < 0 ? QString() : arguments.first().mid(at + 3);
}

bool ReadStartIni()
{
    TPrgIni& settings = PrgIni();
    const QFileInfo executable(StartupEnvironment().ExecutablePath);
    const QString iniName = executable.completeBaseName() + QStringLiteral(".ini");
    const QString iniPath = FindFileNoCase(WithTrailingSlash(executable.absolutePath()), iniName);
    // Once the root folder exists on disk the INI is left alone, so a repeated call keeps the
    // folders and the year already in PrgIni.
    if (executable.fileName().isEmpty() || !QFileInfo::exists(iniPath) || IsFolder(settings.RootDir))
        return false;
    const TllIni ini(iniPath);
    const QString section = QStringLiteral("START");
    const QString programDir = ini.ReadString(section, QStringLiteral("prgdir"), QString()).trimmed();
    settings.ProgramDir = WithTrailingSlash(programDir);
    settings.DataDir = WithTrailingSlash(ini.ReadString(section, QStringLiteral("datdir"), QString()).trimmed());
    const QString year = ini.ReadString(section, QStringLiteral("sysdat"), QString()).trimmed();
    settings.YearText = year.isEmpty() ? year : YearOfSwitch(year);
    settings.ServiceMode = ini.ReadString(section, QStringLiteral("service"), QString()).trimmed()
        == QStringLiteral("igen");
    // The data folder, year and service mode are already stored at this point; after the false,
    // LocateFolders may still replace the first two.
    if (programDir.isEmpty())
        return false;
    settings.RootDir = ParentFolder(programDir);
    return true;
}

void SetRootDirPrompt(TRootDirPrompt prompt)
{
    // An empty function brings the default prompt back.
    RootDirPrompt() = prompt ? std::move(prompt) : TRootDirPrompt(DefaultPrompt);
}

bool AskRootDir(QString& root)
{
    TRootDirList list(StartupMachineStoreFile());
    QString folder = WithTrailingSlash(root);
    // An existing stored root without numbered alternatives leaves nothing to choose.
    if (IsFolder(list.StoredRoot()) && !list.HasStoredPaths())
        return false;
    for (const QString& argument : StartupEnvironment().Arguments)
        if (argument.toLower().contains(QStringLiteral("/p:")))
            return false;
    if (!RootDirPrompt()(list, folder))
        return false;
    root = WithTrailingSlash(folder);
    return true;
}

void ReadRecordOwnerName()
{
    const QString setting = RegistryStore(StartupMachineStoreFile())
                                .ReadString(MachineRegKey, QStringLiteral("OwnerName"))
                                .value_or(QString())
                                .trimmed();
    RecordOwnerName() = setting.isEmpty() ? QString::fromLatin1(DefaultRecordOwnerName) : setting;
}

void LocateFolders()
{
    MachineRegKey = RegistryKeyPath;
    UserRegKey = RegistryKeyPath;
    // The component library keeps its window placements beside the program's.
    LlRegistryKey() = RegistryKeyPath;
    ReadRecordOwnerName();
    if (ReadStartIni())
        return;
    TPrgIni& settings = PrgIni();
    // A root already set means the folders were decided before, so the stored root and the
    // switches are not applied again.
    if (!settings.RootDir.isEmpty())
        return;
    QString root = TRootDirList(StartupMachineStoreFile()).StoredRoot();
    if (!AskRootDir(root))
        root = root.endsWith(u'/') || root.endsWith(u'\\') ? root : root + u'/';
    settings.RootDir = root;
    settings.ProgramDir = root + QStringLiteral("Program/");

    const TStartSwitches switches = ParseStartSwitches(StartupEnvironment().Arguments);
    if (switches.ProgramDir)
        settings.ProgramDir = WithTrailingSlash(*switches.ProgramDir);
    const QDate today = StartupEnvironment().Today.isValid() ? StartupEnvironment().Today : QDate::currentDate();
    // Two digits with a leading zero: 2007 gives "07".
    settings.YearText = switches.YearText.value_or(QStringLiteral("%1").arg(today.year() % 100, 2, 10, QLatin1Char('0')));
    if (switches.DataDir) {
        settings.DataDir = WithTrailingSlash(*switches.DataDir);
        // The company's parent folder becomes the root, while ProgramDir keeps the value set
        // above.
        settings.RootDir = ParentFolder(settings.DataDir);
    }
    if (switches.UserNumber)
        settings.UserNumber = *switches.UserNumber;
}
