// The spreadsheet import program: vouchers or articles from a workbook or a
// semicolon file into one company and business year. Switches "/f:" source,
// "/d:" data folder, "/s:" year, "/p:" program folder, "/bizonylat" or
// "/cikk" the target, "/autorun" the run by itself: the exit code is then 0
// when every row was taken, 1 when a row failed, 2 when the run did not
// start. "--write-demo <seed folder> <folder> <year>" writes the demo's
// sheets instead.
#include "base/core/DisplayLocale.h"
#include "tools/zuv/TZuvForm.h"
#include "tools/zuv/ZuvDemo.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--write-demo") == 0) {
        QString error;
        if (zuv::WriteDemoSheets(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                 QString::fromLocal8Bit(argv[4]), error))
            return 0;
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    QApplication application(argc, argv);
    UseDisplayLocale();
    QApplication::setApplicationName(QStringLiteral("ZUV"));
    zuv::TZuvForm form(QApplication::arguments().mid(1), QApplication::applicationDirPath());
    if (form.StartFailed())
        return zuv::kNotStarted;
    form.resize(900, 640);
    form.show();
    if (!form.Autorun())
        return QApplication::exec() == 0 ? zuv::kAllRowsTaken : zuv::kNotStarted;
    // The run starts once the window is shown.
    QTimer::singleShot(0, &form, [&form] { form.RunUnattended(); });
    QApplication::exec();
    return form.Outcome();
}
