// "icons.dat" as a damaged or foreign file may hold it: the library lists
// the entries it can read whole, loads each icon or none, and a new icon
// follows them and is read back at its index, never a crash.
#include "tools/kbas/icons/TIconBook.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The image reader's format plugins come with the application.
    static int argc = 1;
    static char name[] = "fuzz_kbas_icons";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("icons.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    kbas::TIconBook book;
    book.Open(path);
    if (size_t(book.Count()) > size / (kbas::kIconNameLength + 4))
        std::abort();
    for (int i = -1; i <= book.Count(); ++i)
        book.Icon(i);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkBlue);
    const int index = book.Add(QStringLiteral("uj.ico"), icon);
    if (index != book.Count() - 1)
        std::abort();
    kbas::TIconBook again;
    again.Open(path);
    if (again.Count() != book.Count() || again.Name(index) != QStringLiteral("uj.ico") || again.Icon(index).isNull())
        std::abort();
    return 0;
}
