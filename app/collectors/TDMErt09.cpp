/*
 * Loads the texts and company lines in the constructor and opens two separate collector cursors,
 * each with its own filter.
 */
#include "app/collectors/TDMErt09.h"

#include "app/collectors/rules/CollectorStore.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"

#include <QFile>

namespace {

QStringList CompanyLines(const QString& name)
{
    // Trimming also removes the carriage return that splitting at the newline leaves. Blank lines
    // do not count: in "A", "", "B" the text B is the second item.
    QFile file(PrgIni().DataDir + name);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (const QString text = FromCp1250(line).trimmed(); !text.isEmpty())
            lines << text;
    return lines;
}

} // namespace

TDMErt09::TDMErt09()
{
    // A missing text file is reported by the reader; its lines stay empty.
    PrfStd().ReadTextLinesDyn(QStringLiteral("ERTV09"), texts_);
    tariffs_ = CompanyLines(QStringLiteral("tarifa.dat"));
    plates_ = CompanyLines(QStringLiteral("frsz.dat"));
    contractTypes_ = CompanyLines(QStringLiteral("szerztip.dat"));
    aktiv_ = collectors::OpenCollectorFile();
    aktiv_->SetWhere(QString::fromLatin1(collectors::kActiveFilter));
    lezart_ = collectors::OpenCollectorFile();
    lezart_->SetWhere(QString::fromLatin1(collectors::kClosedFilter));
}

// Defined here because unique_ptr needs the complete TTopFile to delete it, and the header only
// declares it.
TDMErt09::~TDMErt09() = default;
