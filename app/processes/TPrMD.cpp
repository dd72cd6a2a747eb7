#include "app/processes/TPrMD.h"

#include "base/records/TTopFile.h"
#include "base/scopes/TCom.h"
#include "base/tables/TTopMirrored.h"

#include <QDate>
#include <QString>

namespace processes {
namespace {

constexpr int kReadOnly = -2;

// A file of the data folder, one for all years.
std::unique_ptr<TTopFile> OpenPrmFile(const QString& name, int mode)
{
    auto file = std::make_unique<TTopFile>();
    file->Date = false;
    file->PrepareOpen(QStringLiteral("adat"), name, mode, name);
    return file;
}

} // namespace

TPrMD::TPrMD()
    : proFej_(OpenPrmFile(QStringLiteral("PROFEJ.BDT"), 0)),
      proTet_(OpenPrmFile(QStringLiteral("PROTET.BDT"), 0)),
      proTet2_(OpenPrmFile(QStringLiteral("PROTET.BDT"), kReadOnly)),
      proHiv_(OpenPrmFile(QStringLiteral("PROHIV.BDT"), 0)),
      ugyfel_(std::make_unique<TTopFile>()),
      bizfej_(std::make_unique<TTopBizfej>()),
      biztet_(std::make_unique<TTopBiztet>())
{
    // The business year's files.
    ugyfel_->FileName = QStringLiteral("UGYFEL.BDT");
    ugyfel_->FilePath = QStringLiteral("adat");
    ugyfel_->OpenMode = kReadOnly;
    ugyfel_->Loaded();
    bizfej_->Loaded();
    biztet_->Loaded();
}

TPrMD::~TPrMD() = default;

TTopFile& TPrMD::EmployeeFile()
{
    if (!employees_) {
        TCom com;
        com.Scope = com.ScopeForDate(QDate::currentDate());
        employees_ = com.OpenDictFile(QStringLiteral("mtorzs.bdt"), 3);
    }
    return *employees_;
}

} // namespace processes
