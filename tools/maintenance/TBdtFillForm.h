// bdtfill "Adatbázis mezők kitöltése": one field of a table set to one byte
// value in every company year (TFieldFill). Switches "/autorun", "/p:"
// program folder, "/f:" table, "/m:" field, "/v:" value.
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

class QLineEdit;

namespace maintenance {

class TBdtFillForm : public TMaintenanceForm {
    Q_OBJECT
public:
    TBdtFillForm(const QStringList& arguments, const QString& programFolder, QWidget* parent = nullptr);

protected:
    void Work(const QStringList& companyFolders) override;
    QString LogFileName() const override { return QStringLiteral("BdtFill.log"); }

private:
    QLineEdit* table_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLineEdit* value_ = nullptr;
};

// The program folder bdtfill starts with: RootDir of its own machine key,
// else the suite's, + "Program/"; empty when neither names a root.
QString FillProgramFolder();

} // namespace maintenance
