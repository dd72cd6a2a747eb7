/*
 * Builds the window of the database and parameter check and carries out its run over the company
 * folders. The constructor creates the controls, connects them, applies the command-line arguments
 * and settles on a program kind, whose index picks the dictionary, templates and menu file used
 * later. Work reads the controls and takes each company through its commands, record files and INI
 * files, with the menu merge last. Red log lines and held files raise one shared flag, which
 * decides whether the run ends with a warning.
 */
#include "tools/maintenance/TBdtCheckForm.h"

#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/scopes/TCom.h"
#include "base/settings/StartupFolders.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "tools/maintenance/CommandFile.h"
#include "tools/maintenance/IniMerge.h"
#include "tools/maintenance/MenuMerge.h"
#include "tools/maintenance/RecordFileCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace maintenance {
namespace {

// Positions in the list from ProgramKinds, and so also the indexes of the combo box; 0 is the
// suite itself. Reordering that list would break the /06 and /12 arguments.
constexpr int kPayroll = 1;
constexpr int kInvoicing = 2;

// A kind without a key has no root folder, so it yields an empty string without a look into the
// store.
QString RootDirOf(const QString& key) {
    if (key.isEmpty())
        return {};
    return RegistryStore(StartupMachineStoreFile()).ReadString(key, QStringLiteral("RootDir")).value_or(QString());
}

// A name the user gives for a file of the program folder: a plain file name.
bool IsPlainName(const QString& name) {
    // "." and ".." hold no slash, so they need tests of their own. "MENU.DAT" passes,
    // "../MENU.DAT" does not.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QStringLiteral("..") && name != QStringLiteral(".");
}

} // namespace

// Tries USER, then LOGNAME, then the account of the effective user id; the result is empty when
// none of them gives a name.
QString SystemUserName() {
    // A process an installer starts may have no login variables.
    for (const char* variable : {"USER", "LOGNAME"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    const passwd* account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString();
}

QString SuiteMachineKey() { return QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10"); }

// An unset root gives an empty path, so callers can test for a missing installation with isEmpty.
QString ProgramFolderOf(const QString& key) {
    const QString root = RootDirOf(key);
    return root.isEmpty() ? QString() : WithTrailingSlash(root) + QStringLiteral("Program/");
}

QString SuiteProgramFolder() { return ProgramFolderOf(SuiteMachineKey()); }

// Starts from built-in entries and lets the machine store name the caption and key of the second
// and third. Those two have no key of their own, so without a stored line they have no root folder
// either.
std::vector<TProgramKind> ProgramKinds() {
    std::vector<TProgramKind> kinds{
        {QStringLiteral("Ügyviteli rendszer"), SuiteMachineKey(), QStringLiteral("UGYV.BFL"), QStringLiteral("BIZFEJ"),
         QStringLiteral("Null"), QStringLiteral("MENUW.DAT"), 1},
        {QStringLiteral("Bérszámfejtő program"), QString(), QStringLiteral("NBER.BFL"), QStringLiteral("MENTSZ"),
         QStringLiteral("Null6"), QStringLiteral("MENUW06.DAT"), 6},
        {QStringLiteral("Számlázó program"), QString(), QStringLiteral("UGYV.BFL"), QStringLiteral("BIZFEJ"),
         QStringLiteral("Null"), QStringLiteral("MENUW12.DAT"), 1}};
    const QStringList lines = RegistryStore(StartupMachineStoreFile())
                                  .ReadString(SuiteMachineKey(), QStringLiteral("ProgramKinds"))
                                  .value_or(QString())
                                  .split(QLatin1Char('\n'));
    for (int kind = kPayroll; kind <= kInvoicing && kind - 1 < lines.size(); ++kind) {
        const QString line = lines[kind - 1].trimmed();
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // Covers both a line without a bar and one with an empty caption. An absent value splits
        // into one empty line and ends here too. "Wages|Some\Key" would give the caption "Wages"
        // and the key "Some\Key".
        if (bar <= 0)
            continue;
        kinds[size_t(kind)].caption = line.left(bar).trimmed();
        kinds[size_t(kind)].key = line.mid(bar + 1).trimmed();
    }
    return kinds;
}

TBdtCheckForm::TBdtCheckForm(const QStringList& arguments, QWidget* parent)
    : TMaintenanceForm(tr("Adatbázis/paraméter ellenőrzés"), tr("(Minden cég)"), parent), kinds_(ProgramKinds()) {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* checks = new QWidget;
    checks->setObjectName(QStringLiteral("TabEllenorzes"));
    auto* checkLayout = new QVBoxLayout(checks);
    auto* kindRow = new QFormLayout;
    kind_ = new QComboBox(checks);
    kind_->setObjectName(QStringLiteral("SuperIO2"));
    for (const TProgramKind& kind : kinds_)
        kind_->addItem(kind.caption);
    kindRow->addRow(tr("Ellenőrizendő progam:"), kind_);
    checkLayout->addLayout(kindRow);
    checkEnabled_ = new QCheckBox(tr("Adatbázis ellenőrzés engedélyezve:"), checks);
    checkEnabled_->setObjectName(QStringLiteral("chkbdb"));
    checkEnabled_->setChecked(true);
    copyRepair_ = new QCheckBox(tr("Hibás adatbázis állományok másolással javíthatók:"), checks);
    copyRepair_->setObjectName(QStringLiteral("chkbcopy"));
    alwaysCopy_ = new QCheckBox(tr("Az adatbázisok mindenképp másolandók:"), checks);
    alwaysCopy_->setObjectName(QStringLiteral("chkbAlways"));
    // Can be ticked only while copy repair is on; the toggle handler below enables it and clears
    // it again.
    alwaysCopy_->setEnabled(false);
    for (QCheckBox* box : {checkEnabled_, copyRepair_, alwaysCopy_})
        checkLayout->addWidget(box);
    auto* parameters = new QGroupBox(tr("Paraméterek ellenőrzése"), checks);
    parameters->setObjectName(QStringLiteral("GroupParam"));
    auto* parameterLayout = new QHBoxLayout(parameters);
    // The box text is later passed on as the file name to merge, so it is not translated. The
    // object name drops the extension: "SYSTEM.INI" becomes "chkbSYSTEM".
    for (const char* name : {"SYSTEM.INI", "ERT.INI", "KESZLET.INI", "PARAM.INI"}) {
        auto* box = new QCheckBox(QString::fromLatin1(name), parameters);
        box->setObjectName(QStringLiteral("chkb") + QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0));
        parameterLayout->addWidget(box);
        iniFiles_.push_back(box);
    }
    checkLayout->addWidget(parameters);
    pages_->addTab(checks, tr("&Ellenőrzések"));
    auto* special = new QWidget;
    special->setObjectName(QStringLiteral("TabSpecialis"));
    auto* specialLayout = new QFormLayout(special);
    oldMenu_ = new QLineEdit(special);
    oldMenu_->setObjectName(QStringLiteral("edRegiMenu"));
    specialLayout->addRow(tr("Régi menü:"), oldMenu_);
    generalCommands_ = new QLineEdit(special);
    generalCommands_->setObjectName(QStringLiteral("edAltalanos"));
    specialLayout->addRow(tr("Általános:"), generalCommands_);
    companyCommands_ = new QLineEdit(special);
    companyCommands_->setObjectName(QStringLiteral("edCeges"));
    specialLayout->addRow(tr("Céges:"), companyCommands_);
    pages_->addTab(special, tr("&Speciális"));
    ToolArea()->addWidget(pages_);

    // The warning is modal and would stop an unattended run, so the autorun flag must be set
    // before this box is ticked by code.
    connect(copyRepair_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !Autorun()) {
            QMessageBox box(QMessageBox::Warning, windowTitle(),
                            tr("Figyelem! Ezt a kapcsolót csak akkor kapcsolja be, ha tisztában van a BORVIKA "
                               "adatbázis kezelési szabályaival, és a program lefutása közben esetleg felmerülô "
                               "hibák kijavításának módjával! (A program hibátlan lefutása után keletkezô .~00 "
                               "kiterjesztésü állományok letörölhetôek.)"),
                            QMessageBox::Ok, this);
            ShowModalScripted(&box);
        }
        alwaysCopy_->setEnabled(on);
        if (!on)
            alwaysCopy_->setChecked(false);
    });
    connect(kind_, &QComboBox::currentIndexChanged, this, &TBdtCheckForm::KindChanged);

    // The combo box took index 0 when its first item was added, before the signal was connected,
    // so the first kind's folders are set by hand.
    KindChanged(0);
    // Only the first ten arguments count. The first non-empty /menu: wins, while a later /p:, /c:
    // or kind switch replaces an earlier one. "/menu:OLD.DAT" loses its six leading characters and
    // leaves "OLD.DAT".
    for (const QString& argument : arguments.mid(0, 10)) {
        if (argument == QStringLiteral("/06"))
            kind_->setCurrentIndex(kPayroll);
        else if (argument == QStringLiteral("/12"))
            kind_->setCurrentIndex(kInvoicing);
        else if (argument.compare(QStringLiteral("/autorun"), Qt::CaseInsensitive) == 0)
            SetAutorun(true);
        else if (argument.startsWith(QStringLiteral("/menu:"), Qt::CaseInsensitive) && oldMenu_->text().isEmpty())
            oldMenu_->setText(argument.mid(6));
        else if (argument.startsWith(QStringLiteral("/p:"), Qt::CaseInsensitive))
            generalCommands_->setText(argument.mid(3));
        else if (argument.startsWith(QStringLiteral("/c:"), Qt::CaseInsensitive))
            companyCommands_->setText(argument.mid(3));
    }
    // With no program folder known, the payroll kind is tried; if that brings none either, the
    // choice is cleared and Work stops with a red line.
    if (ProgramFolder().isEmpty()) {
        kind_->setCurrentIndex(kPayroll);
        if (ProgramFolder().isEmpty())
            kind_->setCurrentIndex(-1);
    }
    // An unattended run has nobody to tick boxes. Copy repair is allowed for every kind, while the
    // INI merges stay off for payroll.
    if (Autorun()) {
        if (Kind() != kPayroll)
            for (QCheckBox* box : iniFiles_)
                box->setChecked(true);
        copyRepair_->setChecked(true);
    }
}

int TBdtCheckForm::Kind() const { return kind_->currentIndex(); }

// Without a chosen kind there is no entry to read, so the mode is 1, as for the first kind.
int TBdtCheckForm::CompanyMode() const {
    return Kind() >= 0 ? kinds_[size_t(Kind())].companyMode : 1;
}

// The combo box sends -1 when its choice is cleared, which must not index the list. Root and
// program folder are set together, so both come from the same key.
void TBdtCheckForm::KindChanged(int kind) {
    if (kind < 0)
        return;
    const QString root = RootDirOf(kinds_[size_t(kind)].key);
    if (!root.isEmpty()) {
        PrgIni().RootDir = WithTrailingSlash(root);
        SetProgramFolder(WithTrailingSlash(root) + QStringLiteral("Program/"));
    }
}

void TBdtCheckForm::LogRunHeader() {
    AddLogLine(tr("Windows felhasználó: ") + SystemUserName(), TMark::Blue);
}

// The helpers report through here, so a red line from any of them marks the run as unrepaired.
// Lines given straight to AddLogLine do not touch the flag.
void TBdtCheckForm::Log(const QString& text, TMark mark) {
    if (mark == TMark::Red)
        unrepaired_ = true;
    AddLogLine(text, mark);
}

// Checks the tables of class 2 in each scope folder below `folder`, which comes without a trailing
// slash. The templates come from the "0000" subfolder meanwhile: "Null6" becomes "Null6/0000". An
// empty year means file names without one.
void TBdtCheckForm::CheckScopeFolders(TRecordFileCheck& check, const QString& folder, const QString& year) {
    QStringList scopes;
    TCom::ListScopeFolders(folder, scopes);
    const QString kept = check.TemplateFolder();
    check.SetTemplateFolder(kept + QStringLiteral("/0000"));
    try {
        for (const QString& scope : scopes)
            check.CheckRecordFiles(folder + QLatin1Char('/') + scope, year, 2);
    } catch (...) {
        // The same check object goes on to other folders, so the template folder is put back on an
        // exception as well; otherwise the next call would append "/0000" a second time.
        check.SetTemplateFolder(kept);
        throw;
    }
    check.SetTemplateFolder(kept);
}

// The order matters: the general commands run once before the dictionary is read, and each
// company's commands run before its own files are checked, so the check sees what they left
// behind.
void TBdtCheckForm::Work(const QStringList& companyFolders) {
    // Cleared first, so an earlier run in the same window does not mark this one.
    unrepaired_ = false;
    if (Kind() < 0) {
        Log(tr("Nincs kiválasztva ellenőrizendő program."), TMark::Red);
        return;
    }
    const TProgramKind& kind = kinds_[size_t(Kind())];
    const TLogLine log = [this](const QString& text, TMark mark) { Log(text, mark); };
    const QString program = ProgramFolder();
    const TCommandFolders folders{WithTrailingSlash(program), PrgIni().DataDir, RootFolder()};
    QStringList general, perCompany;
    if (!generalCommands_->text().isEmpty())
        LoadCommandFile(generalCommands_->text(), general, log);
    if (!companyCommands_->text().isEmpty())
        LoadCommandFile(companyCommands_->text(), perCompany, log);
    RunCommandFile(general, QString(), folders, log);

    std::vector<TDictTable> tables;
    const QString dictionary = program + kind.dictionary;
    // An unreadable dictionary rules out the record files only; commands, INI files and the menu
    // are still handled.
    const bool dictionaryRead = ReadDictionaryTables(dictionary, tables);
    if (!dictionaryRead)
        Log(tr("Az adatszótár nem olvasható: ") + dictionary, TMark::Red);
    const QString templates = RootFolder() + kind.templateFolder;
    // The tables move into the check object, so `tables` must not be used after this.
    TRecordFileCheck check(
        std::move(tables), {templates, copyRepair_->isChecked(), alwaysCopy_->isChecked()}, log,
        [this](const QString& path) {
            // A held file is reported by LogHeldFile and not by Log, so the flag has to be raised
            // here.
            unrepaired_ = true;
            LogHeldFile(path);
        });
    const bool checkFiles = dictionaryRead && checkEnabled_->isChecked();
    if (dictionaryRead && Kind() == kPayroll)
        CheckScopeFolders(check, WithTrailingSlash(program).chopped(1), QString());
    for (const QString& folder : companyFolders) {
        RunCommandFile(perCompany, QFileInfo(folder).fileName(), folders, log);
        if (checkFiles) {
            // A year is present when its marker file exists: for the marker "BIZFEJ", year 5 looks
            // for "BIZFEJ05.BDT". Years without one are passed over without a log line.
            for (int year = 0; year < 100; ++year) {
                const QString yy = QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0'));
                if (!engine::RecordFileExists(NativePath(folder + QLatin1Char('/') + kind.marker + yy +
                                                         QStringLiteral(".BDT"))))
                    continue;
                AddLogLine(folder + QStringLiteral(" ") + yy, TMark::Blue);
                check.CheckRecordFiles(folder, yy, 0);
                if (Kind() == kPayroll)
                    CheckScopeFolders(check, folder, yy);
            }
        }
        // Runs for every company folder whichever boxes are ticked, even when the record files are
        // not checked; the merges after it follow the ticks.
        CopyMissingIniFiles(templates, folder, log);
        for (QCheckBox* box : iniFiles_)
            if (box->isChecked())
                MergeIniFamily(templates, folder, box->text(), log);
    }
    if (!oldMenu_->text().isEmpty()) {
        // The name is appended to the program folder, so a path is refused with a red line. An
        // empty field means no menu merge at all.
        if (IsPlainName(oldMenu_->text()))
            MergeMenu(program + oldMenu_->text(), program + kind.menuFile, log, [this](const QString& path) {
                unrepaired_ = true;
                LogHeldFile(path);
            });
        else
            Log(tr("A régi menü állományt a program könyvtárában kell megadni: ") + oldMenu_->text(), TMark::Red);
    }
    // The check keeps a flag of its own, so both are joined before the outcome is judged.
    unrepaired_ = unrepaired_ || check.Unrepaired();
    // In an unattended run nobody could answer the box, so the log alone tells of the failure.
    if (unrepaired_ && !Autorun()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("Az ellenôrzés közben legalább egy nem javítható hiba volt. Ellenôrizze a listát vagy "
                           "a(z) ") + program + tr("BdtChk.log napló állományt"),
                        QMessageBox::Ok, this);
        ShowModalScripted(&box);
    }
}

} // namespace maintenance
