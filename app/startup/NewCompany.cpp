/*
 * Creates an installation and the companies in it. MakeInstallation comes first: it fills the Null
 * folder with the templates and the Program folder with the dictionary, the shared tables and
 * their data. A company is then made from Null in one of two ways: MakeCompany creates the
 * schema's tables from their templates, InstallCompanyFiles copies whatever record files and plain
 * files Null holds. Both end in WriteCompanySettings, and files that are already there are kept
 * throughout.
 */
#include "app/startup/NewCompany.h"

#include "app/menu/DefaultMenuFile.h"
#include "app/startup/InstallationData.h"
#include "app/startup/KeyCaptionFiles.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/DataDictionary.h"
#include "base/tables/OwnCompany.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// The tables every company reads from the program folder.
const QStringList SharedTables = {
    QStringLiteral("BANKXX.BDT"), QStringLiteral("DEVIZA.BDT"), QStringLiteral("VAMTAR.BDT"),
    QStringLiteral("IRSZAM.BDT"), QStringLiteral("WINPAR.DAT"), QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
    QStringLiteral("USERSPER.DAT"), QStringLiteral("FIOKOK.BDT"), QStringLiteral("MENUW.DAT"),
    QStringLiteral("USERS.DAT"), QStringLiteral("RECLEIRO.DAT"), QStringLiteral("INIPARAM.DAT"),
    QStringLiteral("TLISTFEJ.DAT"), QStringLiteral("TLISTTET.DAT"),
    QStringLiteral("EDIMSK.BDT")};

// The engine takes paths as byte strings, so the name is encoded the way the local file system
// expects it.
std::string EnginePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void MakeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw EBorvikaException(QStringLiteral("A mappa nem hozható létre: ") + folder);
}

// A text file of the system: DOS code page, CR LF line ends.
void WriteSystemFile(const QString& path, const QStringList& lines, bool dos)
{
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + path);
    for (const QString& line : lines) {
        const QByteArray bytes = ToCp1250(line);
        // The DOS conversion starts from Windows 1250 bytes, so the text passes through that code
        // page in either case. Without the dos flag it stays there, as MESSAGES.HUN does.
        file.write((dos ? Cp1250ToDos(bytes) : bytes) + "\r\n");
    }
}

// An existing target is left alone, which lets a broken-off run be repeated without touching
// tables already made. Any status of the engine other than zero raises, with the number in the
// message.
void CreateFromTemplate(const QString& templates, const QString& table, const QString& target)
{
    if (engine::RecordFileExists(EnginePath(target)))
        return;
    if (const int status = engine::CreateFromTemplate(EnginePath(templates + table), EnginePath(target)))
        throw EBorvikaException(QStringLiteral("A rekordállomány nem hozható létre (%1): %2").arg(status).arg(target));
}

void CopyTemplates(const QString& from, const QString& to)
{
    std::vector<std::string> names;
    if (const int status = engine::ListRecordFiles(EnginePath(from), "*", names))
        throw EBorvikaException(QStringLiteral("A sablonok nem olvashatók (%1): %2").arg(status).arg(from));
    for (const std::string& name : names) {
        const QString target = to + QString::fromStdString(name);
        // A template already in Null is not replaced, even when the source folder has a different
        // one under the same name.
        if (!engine::RecordFileExists(EnginePath(target)))
            engine::CopyRecordFile(EnginePath(from + QString::fromStdString(name)), EnginePath(target));
    }
}

QStringList SystemLines(const TNewCompany& request)
{
    return {QStringLiteral("| Rendszerparaméterek: %1").arg(request.CompanyName), QStringLiteral("[Rendszer]"),
            QStringLiteral("nyelv=HUN"), QStringLiteral("homedev=HUF"), QStringLiteral("codepage=a"),
            QStringLiteral("kpartiz=2"), QStringLiteral("kpmenytiz=2"), QStringLiteral("autoiktat=igen"),
            QStringLiteral("bizazon1=SZ"), QStringLiteral("bizazon2=BE"), QStringLiteral("bizazonev=2")};
}

// The functions that read and insert the record take no folder, so the global settings are pointed
// at the new company while they run. The whole settings object is saved by value and put back on
// both ways out; otherwise the program would go on working in the new company.
void WriteOwnCompanyRecord(const TNewCompany& request, const QString& folder)
{
    TPrgIni& settings = PrgIni();
    const TPrgIni saved = settings;
    settings.RootDir = request.RootDir;
    settings.ProgramDir = request.RootDir + QStringLiteral("Program/");
    settings.DataDir = folder;
    settings.YearText = request.YearText;
    try {
        TOwnCompanyRecord record{};
        ReadOwnCompanyRecord(record, -1);
        // Padded with blanks and cut to exactly the size of the field, so the copy below neither
        // reads past the name nor writes past the field.
        const QByteArray name = ToCp1250(request.CompanyName).leftJustified(sizeof record.cegnev, ' ', true);
        std::memcpy(record.cegnev, name.constData(), sizeof record.cegnev);
        InsertOwnCompanyRecord(record);
    } catch (...) {
        settings = saved;
        throw;
    }
    settings = saved;
}

} // namespace

bool IsSharedTable(const QString& fileName)
{
    // The list is in upper case, so the name is folded before the search: "deviza.bdt" is found as
    // DEVIZA.BDT.
    return SharedTables.contains(fileName.toUpper());
}

namespace {

// The knowledge base's topic file stands in the main dictionary for the help
// that reads it, but it lives in the Help folder: a company holding one would
// be offered as a knowledge base.
bool IsHelpTable(const QString& fileName)
{
    return fileName.toUpper() == QStringLiteral("KBADAT.BDT");
}

} // namespace

// The calendar goes into the Program folder under the year alone, so the companies of one root
// share it and the first one made for a year writes it.
void WriteYearCalendar(const TNewCompany& request)
{
    const QString path = WorkCalendarPath(request.RootDir + QStringLiteral("Program/"), request.YearText);
    const int shortYear = request.YearText.toInt();
    // The two-digit year turns at 80: "26" gives 2026 and "79" gives 2079, but "80" gives 1980.
    if (!QFileInfo::exists(path))
        SaveWorkCalendar(path, DefaultWorkCalendar(shortYear < 80 ? 2000 + shortYear : 1900 + shortYear));
}

// The steps build on each other: the folders come before the files, the dictionary before the
// tables, the templates in Null before the shared tables made from them, and those before the
// ledger data, which opens the bank table.
void MakeInstallation(const TNewCompany& request)
{
    const QString program = request.RootDir + QStringLiteral("Program/");
    const QString null = request.RootDir + QStringLiteral("Null/");
    MakeFolder(program);
    MakeFolder(null);
    const QString dictionary = program + QStringLiteral("UGYV.BFL");
    if (!QFileInfo::exists(dictionary) && !QFile::copy(request.DictionaryFile, dictionary))
        throw EBorvikaException(QStringLiteral("Az adatszótár nem másolható: ") + request.DictionaryFile);
    // Definitions cached before the copy may come from another dictionary, so they are dropped
    // before the tables are made.
    dict::ClearCache();
    WriteSystemFile(program + QStringLiteral("MESSAGES.HUN"),
                    {QStringLiteral("rsFileNotExist=Az állomány nem található (2)"),
                     QStringLiteral("rsRootDirCaption=A borvika elérési útvonala"),
                     QStringLiteral("rsEgyeniUtvonal=Egyéni útvonal...")},
                    false);
    // absolutePath gives the folder without a closing slash, so the request may name it with or
    // without one.
    CopyTemplates(QDir(request.TemplatesFolder).absolutePath() + u'/', null);
    for (const QString& table : SharedTables)
        if (engine::RecordFileExists(EnginePath(null + table)))
            CreateFromTemplate(null, table, program + table);
    InstallLedgerData(InstallationDataFolder(), request);
    WriteKeyCaptionFiles(program);
    WriteDefaultMenuFile(program);
}

namespace {

// The own-company record, the year's calendar and the parameter files of a
// new company folder; files that exist are kept.
void WriteCompanySettings(const TNewCompany& request, const QString& folder)
{
    WriteOwnCompanyRecord(request, folder);
    if (request.DefaultCalendar)
        WriteYearCalendar(request);
    WriteSystemFile(folder + QStringLiteral("SYSTEM.INI"), SystemLines(request), true);
    WriteSystemFile(folder + QStringLiteral("KESZLET.INI"),
                    {QStringLiteral("| Készlet paraméterek"), QStringLiteral("[Készlet]"), QStringLiteral("nyitó=1"), QStringLiteral("m1=1(Beszerzés)"),
                     QStringLiteral("m2=2(Értékesítés)")},
                    true);
    WriteSystemFile(folder + QStringLiteral("ERT.INI"),
                    {QStringLiteral("| Értékesítési és beszerzési paraméterek"), QStringLiteral("[Értékesítés]"),
                     QStringLiteral("vevő=1"),
                     QStringLiteral("szállító=2"), QStringLiteral("[TAX CURRENCY]"), QStringLiteral("EUR"),
                     QStringLiteral("[END]")},
                    true);
    WriteSystemFile(folder + QStringLiteral("PARAM.INI"),
                    {QStringLiteral("[AFAKEREK]"), QStringLiteral("HUF=0"), QStringLiteral("[ELOLEGCIKK]"),
                     QStringLiteral("[END]")},
                    true);
}

// The name a template of Null gets in the company folder: upper case, the
// year digits before ".BDT" of a per-year table.
QString InstalledName(const QString& templateName, const QString& yearText)
{
    // Upper case first, so that a lower-case ".bdt" is found too. With the year text "26" the
    // per-year LKESZL.BDT becomes LKESZL26.BDT; a table that is not per year keeps its name.
    QString target = TPrfStdFields::UpperHu(templateName);
    const qsizetype bdt = target.indexOf(QStringLiteral(".BDT"));
    if (bdt >= 0 && IsYearTable(templateName))
        target.insert(bdt, yearText);
    return target;
}

// Asked for both the record files and the plain files of Null. The two table names are compared as
// spelt, SYSTEM.CFG in any case.
bool LeftOutOfInstall(const QString& templateName)
{
    return templateName == QStringLiteral("MOZNLO.BDT") || templateName == QStringLiteral("SZANLO.BDT")
           || templateName.toUpper() == QStringLiteral("SYSTEM.CFG");
}

} // namespace

bool MakeCompany(const TNewCompany& request)
{
    const QString folder = request.RootDir + request.CompanyFolder + u'/';
    // SYSTEM.INI marks a company that exists. It is written only after the tables, so a run that
    // stopped among them is not taken for a made company, and the next one goes on with the tables
    // still lacking.
    if (QFileInfo::exists(folder + QStringLiteral("SYSTEM.INI")))
        return false;
    const QString null = request.RootDir + QStringLiteral("Null/");
    MakeFolder(folder);
    for (const schema::TableDef& table : schema::AllTables()) {
        QString name = QString::fromLatin1(table.name);
        if (IsSharedTable(name) || IsHelpTable(name))
            continue;
        // The template in Null carries no year, so its name is kept before the digits are
        // inserted: with "26", LKESZL.BDT is the source and LKESZL26.BDT the target.
        const QString templateName = name;
        if (table.perYear)
            name.insert(name.indexOf(u'.'), request.YearText);
        CreateFromTemplate(null, templateName, folder + name);
    }
    WriteCompanySettings(request, folder);
    return true;
}

// Compares names without their extension, so "lkeszl.bdt" and "LKESZL" give the same answer. It
// expects the template's name: one that already has its year digits does not match its table, and
// a name the schema lacks counts as not per year.
bool IsYearTable(const QString& fileName)
{
    QString table = fileName.toUpper();
    const qsizetype dot = table.lastIndexOf(u'.');
    if (dot >= 0)
        table.truncate(dot);
    for (const schema::TableDef& def : schema::AllTables()) {
        QString name = QString::fromLatin1(def.name);
        name.truncate(name.indexOf(u'.'));
        if (name == table)
            return def.perYear;
    }
    return false;
}

// The company folder must exist, since it is not made here. The list returned holds the installed
// names of what was really copied: a file that was already there or could not be copied is left
// out without a raise.
QStringList InstallCompanyFiles(const TNewCompany& request)
{
    const QString folder = request.RootDir + request.CompanyFolder + u'/';
    const QString null = request.RootDir + QStringLiteral("Null/");
    QStringList copied;
    std::vector<std::string> records;
    engine::ListRecordFiles(EnginePath(null), "*", records);
    for (const std::string& name : records) {
        const QString templateName = QString::fromStdString(name);
        if (LeftOutOfInstall(templateName) || IsSharedTable(templateName) || IsHelpTable(templateName))
            continue;
        const QString target = folder + InstalledName(templateName, request.YearText);
        // The test for an existing target comes first, so a company's own records are never
        // overwritten by those of a template.
        if (engine::RecordFileExists(EnginePath(target))
            || engine::CopyRecordFile(EnginePath(null + templateName), EnginePath(target)) != 0)
            continue;
        copied << InstalledName(templateName, request.YearText);
    }
    // The plain files beside the templates' store; the store itself is no
    // template.
    for (const QFileInfo& file : QDir(null).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = file.fileName();
        // The test is on the beginning of the name, so files that lie beside the store under its
        // name with something added are left out as well.
        if (name.startsWith(QStringLiteral("records.db")) || LeftOutOfInstall(name))
            continue;
        // QFile::copy refuses to overwrite, so no separate test for an existing file is needed.
        if (QFile::copy(file.absoluteFilePath(), folder + InstalledName(name, request.YearText)))
            copied << InstalledName(name, request.YearText);
    }
    // Comes after the copying on purpose: a SYSTEM.INI or ERT.INI brought over from Null is
    // already in place and wins over the default lines.
    WriteCompanySettings(request, folder);
    return copied;
}
