#include "tools/maintenance/TBdtCheckForm.h"

#include "base/helpers/ShowModalScripted.h"
#include "base/settings/StartupFolders.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "tools/maintenance/RecordFileCheck.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QVBoxLayout>

namespace maintenance {

QString SuiteProgramFolder() {
    const QString root = RegistryStore(StartupMachineStoreFile())
                             .ReadString(QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10"), QStringLiteral("RootDir"))
                             .value_or(QString());
    return root.isEmpty() ? QString() : WithTrailingSlash(root) + QStringLiteral("Program/");
}

TBdtCheckForm::TBdtCheckForm(const QStringList& arguments, const QString& programFolder, QWidget* parent)
    : TMaintenanceForm(tr("Adatbázis/paraméter ellenőrzés"), tr("(Minden cég)"), parent) {
    checkEnabled_ = new QCheckBox(tr("Adatbázis ellenőrzés engedélyezve:"), this);
    checkEnabled_->setObjectName(QStringLiteral("chkbdb"));
    checkEnabled_->setChecked(true);
    copyRepair_ = new QCheckBox(tr("Hibás adatbázis állományok másolással javíthatók:"), this);
    copyRepair_->setObjectName(QStringLiteral("chkbcopy"));
    alwaysCopy_ = new QCheckBox(tr("Az adatbázisok mindenképp másolandók:"), this);
    alwaysCopy_->setObjectName(QStringLiteral("chkbAlways"));
    alwaysCopy_->setEnabled(false);
    for (QCheckBox* box : {checkEnabled_, copyRepair_, alwaysCopy_})
        ToolArea()->addWidget(box);
    for (const QString& argument : arguments.mid(0, 10))
        if (argument.compare(QStringLiteral("/autorun"), Qt::CaseInsensitive) == 0)
            SetAutorun(true);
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
    if (Autorun())
        copyRepair_->setChecked(true);
    SetProgramFolder(programFolder);
}

void TBdtCheckForm::LogRunHeader() {
    AddLogLine(tr("Windows felhasználó: ") + qEnvironmentVariable("USER"), TMark::Blue);
}

void TBdtCheckForm::Work(const QStringList& companyFolders) {
    unrepaired_ = false;
    std::vector<TDictTable> tables;
    const QString dictionary = ProgramFolder() + QStringLiteral("UGYV.BFL");
    if (!ReadDictionaryTables(dictionary, tables)) {
        unrepaired_ = true;
        AddLogLine(tr("Az adatszótár nem olvasható: ") + dictionary, TMark::Red);
        return;
    }
    TRecordFileCheck check(
        std::move(tables), {RootFolder() + QStringLiteral("Null"), copyRepair_->isChecked(), alwaysCopy_->isChecked()},
        [this](const QString& text, TMark mark) { AddLogLine(text, mark); },
        [this](const QString& path) { LogHeldFile(path); });
    if (checkEnabled_->isChecked()) {
        for (const QString& folder : companyFolders) {
            for (int year = 0; year < 100; ++year) {
                const QString yy = QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0'));
                if (!engine::RecordFileExists(QFile::encodeName(folder + QStringLiteral("/BIZFEJ") + yy +
                                                                 QStringLiteral(".BDT"))
                                                  .toStdString()))
                    continue;
                AddLogLine(folder + QStringLiteral(" ") + yy, TMark::Blue);
                check.CheckRecordFiles(folder, yy, 0);
            }
        }
    }
    unrepaired_ = check.Unrepaired();
    if (unrepaired_ && !Autorun()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("Az ellenôrzés közben legalább egy nem javítható hiba volt. Ellenôrizze a listát vagy "
                           "a(z) ") + ProgramFolder() + tr("BdtChk.log napló állományt"),
                        QMessageBox::Ok, this);
        ShowModalScripted(&box);
    }
}

} // namespace maintenance
