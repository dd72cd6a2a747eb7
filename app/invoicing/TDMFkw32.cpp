#include "app/invoicing/TDMFkw32.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"

namespace {

std::unique_ptr<TTopFile> YearFile(const char* table)
{
    const QString name = QString::fromLatin1(table);
    const qsizetype dot = name.lastIndexOf(u'.');
    return std::make_unique<TTopFile>(PrgIni().DataDir, name.left(dot) + PrgIni().YearText + name.mid(dot), 0, nullptr);
}

std::unique_ptr<TTopFile> SharedFile(const char* table)
{
    return std::make_unique<TTopFile>(PrgIni().ProgramDir, QString::fromLatin1(table), 0, nullptr);
}

} // namespace

TDMFkw32::TDMFkw32()
    : bizfej_(YearFile("BIZFEJ.BDT")), biztet_(YearFile("BIZTET.BDT")), bizdev_(YearFile("BIZDEV.BDT")),
      ctorzs_(YearFile("CTORZS.BDT")), ugyfel_(YearFile("UGYFEL.BDT")), mozgas_(YearFile("MOZGAS.BDT")),
      vamtar_(SharedFile("VAMTAR.BDT")), winpar_(SharedFile("WINPAR.DAT"))
{
}

TDMFkw32::~TDMFkw32() = default;
