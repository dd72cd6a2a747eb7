/*
 * Sets up five record files of one data folder as members of a single object, all with the same
 * open mode. Three use table classes that take folder, name and mode in their constructors, and
 * two are plain files prepared by Prm1iFile.
 */
#include "app/processes/window/TPrm1iDM.h"

#include "base/records/TTopFile.h"
#include "base/tables/TTopNamed.h"

#include <QString>

namespace processes {
namespace {

constexpr int kPrm1iReadOnly = -2;
const QString kPrm1iFolder = QStringLiteral("adat");

// Name, folder and mode are assigned before Loaded is called; keep that order.
std::unique_ptr<TTopFile> Prm1iFile(const QString& name)
{
    auto file = std::make_unique<TTopFile>();
    file->FileName = name;
    file->FilePath = kPrm1iFolder;
    file->OpenMode = kPrm1iReadOnly;
    file->Loaded();
    return file;
}

} // namespace

TPrm1iDM::TPrm1iDM()
    : ctorzs_(std::make_unique<TTopCtorzs>(kPrm1iFolder, QStringLiteral("CTORZS.BDT"), kPrm1iReadOnly, nullptr)),
      muszam_(std::make_unique<TTopMuszam>(kPrm1iFolder, QStringLiteral("Muszam.BDT"), kPrm1iReadOnly, nullptr)),
      ugyfel_(Prm1iFile(QStringLiteral("UGYFEL.BDT"))),
      mozgas_(std::make_unique<TTopMozgas>(kPrm1iFolder, QStringLiteral("MOZGAS.BDT"), kPrm1iReadOnly, nullptr)),
      szamla_(Prm1iFile(QStringLiteral("SZAMLA.BDT")))
{
}

// Defaulted here because unique_ptr needs the complete table classes to delete them, and the
// header only declares them.
TPrm1iDM::~TPrm1iDM() = default;

} // namespace processes
