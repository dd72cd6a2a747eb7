#include "tools/maintenance/TBdtFillForm.h"

#include "base/settings/StartupFolders.h"
#include "platform/RegistryStore.h"
#include "tools/maintenance/FieldFill.h"
#include "tools/maintenance/TBdtCheckForm.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace maintenance {
namespace {

// The rest of the first argument that begins with the switch, any letter case.
QString SwitchValue(const QStringList& arguments, const QString& name, const QString& fallback) {
    for (const QString& argument : arguments)
        if (argument.startsWith(name, Qt::CaseInsensitive))
            return argument.mid(name.size());
    return fallback;
}

} // namespace

QString FillProgramFolder() {
    const QString root = RegistryStore(StartupMachineStoreFile())
                             .ReadString(QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.11"), QStringLiteral("RootDir"))
                             .value_or(QString());
    return root.isEmpty() ? SuiteProgramFolder() : WithTrailingSlash(root) + QStringLiteral("Program/");
}

TBdtFillForm::TBdtFillForm(const QStringList& arguments, const QString& programFolder, QWidget* parent)
    : TMaintenanceForm(tr("Adatbázis mezők kitöltése"), tr("Minden cég"), parent) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* fields = new QFormLayout;
    table_ = new QLineEdit(SwitchValue(arguments, QStringLiteral("/f:"), QStringLiteral("UGYFEL")), this);
    table_->setObjectName(QStringLiteral("edFile"));
    field_ = new QLineEdit(SwitchValue(arguments, QStringLiteral("/m:"), QStringLiteral("egyeb")), this);
    field_->setObjectName(QStringLiteral("edField"));
    value_ = new QLineEdit(SwitchValue(arguments, QStringLiteral("/v:"), QStringLiteral("0")), this);
    value_->setObjectName(QStringLiteral("edValue"));
    fields->addRow(tr("Állomány neve:"), table_);
    fields->addRow(tr("Kitöltendő mező neve:"), field_);
    fields->addRow(tr("Kitöltendő érték:"), value_);
    ToolArea()->addLayout(fields);
    SetAutorun(!SwitchValue(arguments, QStringLiteral("/autorun"), QStringLiteral("\n")).startsWith(u'\n'));
    SetProgramFolder(SwitchValue(arguments, QStringLiteral("/p:"), programFolder));
}

void TBdtFillForm::Work(const QStringList& companyFolders) {
    TFieldFill fill({ProgramFolder(), RootFolder(), table_->text(), field_->text(), value_->text()},
                    [this](const QString& text, TMark mark) { AddLogLine(text, mark); },
                    [this](const QString& path) { LogHeldFile(path); });
    if (!fill.Prepare())
        return;
    for (const QString& folder : companyFolders)
        fill.FillCompany(folder);
}

} // namespace maintenance
