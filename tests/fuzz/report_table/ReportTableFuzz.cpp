// Report tables (".TAB" files of the ledger's report generator, edited by
// hand as text too): the input is the file. Its lines are read and written
// again, and the table editor loads the file, saves it, loads and saves it
// once more. A table written once must be written again the same, lines and
// file bytes alike; otherwise every save would change the table.
#include "app/settings/tabform/ReportTable.h"
#include "app/settings/tabform/TTabForm.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TFuzzWorld {
    TFuzzWorld()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        installation = new TTestInstallation;
        boxes = new TMessageBoxAnswerer;
        folder = QDir(installation->CompanyDir()).absolutePath();
    }
    TTestInstallation* installation;
    TMessageBoxAnswerer* boxes;
    QString folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzWorld world;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    const QStringList written = ReportTableLines(ParseReportTable(lines));
    Require(ReportTableLines(ParseReportTable(written)) == written, "a written table is written again the same");

    const QString name = QStringLiteral("FUZZ.TAB");
    const QString path = world.folder + u'/' + name;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    auto* form = new TTabForm(nullptr, world.folder, name);
    form->LoadTable();
    if (form->SaveTable()) {
        const QByteArray saved = ReadAll(path);
        form->LoadTable();
        Require(form->SaveTable() && ReadAll(path) == saved, "a saved table is saved again the same");
    }
    delete form;
    return 0;
}
