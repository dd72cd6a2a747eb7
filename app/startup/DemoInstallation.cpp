#include "app/startup/DemoInstallation.h"

#include "app/startup/NewCompany.h"
#include "base/core/Exceptions.h"
#include "base/settings/StartupFolders.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>

int MakeDemoInstallation(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ugyvitel --make-demo <root> <UGYV.BFL> <Null folder>\n");
        return 2;
    }
    TNewCompany request;
    request.RootDir = WithTrailingSlash(QDir(QFile::decodeName(argv[0])).absolutePath());
    request.DictionaryFile = QFile::decodeName(argv[1]);
    request.TemplatesFolder = QFile::decodeName(argv[2]);
    request.CompanyFolder = QStringLiteral("DEMO");
    request.CompanyName = QStringLiteral("Bemutató Kft.");
    request.YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
    try {
        MakeInstallation(request);
        const bool made = MakeCompany(request);
        std::printf("%s %s%s/ (%s)\n", made ? "made" : "kept", qPrintable(request.RootDir),
                    qPrintable(request.CompanyFolder), qPrintable(request.YearText));
        return 0;
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
}
