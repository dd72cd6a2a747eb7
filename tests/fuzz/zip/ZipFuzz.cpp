// Zip packages (backups and data exchange, which arrive from anywhere): the
// input is the zip file, unpacked into a private folder that holds a link to
// a folder beside it and a link to a file there. Nothing may be made or
// written outside the target folder: the folder beside it must keep exactly
// its one file, with its bytes.
#include "base/zip/TXZip.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QByteArray kKept = "kept";

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "does not hold: %s\n", what);
        std::abort();
    }
}

struct TFuzzWorld {
    TFuzzWorld()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApplication();
        boxes = new TMessageBoxAnswerer;
        folder = new QTemporaryDir;
        zip = folder->filePath(QStringLiteral("input.zip"));
        target = folder->filePath(QStringLiteral("target"));
        beside = folder->filePath(QStringLiteral("beside"));
        QDir().mkpath(beside);
        QFile kept(beside + QStringLiteral("/kept.txt"));
        kept.open(QIODevice::WriteOnly);
        kept.write(kKept);
    }
    TMessageBoxAnswerer* boxes;
    QTemporaryDir* folder;
    QString zip, target, beside;
};

// Everything below the folder beside the target, links not followed.
QStringList Beside(const QString& beside)
{
    QStringList found;
    QDirIterator it(beside, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzWorld world;
    QDir(world.target).removeRecursively();
    QDir().mkpath(world.target);
    QFile::link(world.beside, world.target + QStringLiteral("/lnk"));
    QFile::link(world.beside + QStringLiteral("/kept.txt"), world.target + QStringLiteral("/linked.txt"));
    {
        QFile file(world.zip);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    TXZip zip;
    zip.ZipFilename = world.zip;
    zip.UnzipToFolder = world.target;
    zip.Unzip();
    Require(Beside(world.beside) == QStringList{world.beside + QStringLiteral("/kept.txt")},
            "nothing is made beside the target");
    QFile kept(world.beside + QStringLiteral("/kept.txt"));
    Require(kept.open(QIODevice::ReadOnly) && kept.readAll() == kKept, "nothing is written beside the target");
    return 0;
}
