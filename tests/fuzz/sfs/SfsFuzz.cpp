// Document stores and event files that travel between workstations on a
// shared folder: any bytes are read as a store and as an event file. What
// must hold is checked, so that a wrong answer stops the run as a crash
// does: the walk only goes forward inside the file, a refused file stays as
// it was, every version extracts or fails with the store's error, and a
// document added to a readable store is reached by the chain afterwards.
#include "base/sfs/TllSFE.h"
#include "base/sfs/TllSFS.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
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

struct TFuzzWorld {
    TFuzzWorld()
    {
        static int argc = 1;
        static char name[] = "fuzz_sfs";
        static char* argv[] = {name, nullptr};
        application = new QCoreApplication(argc, argv);
    }
    QCoreApplication* application;
    QTemporaryDir folder;
};

void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            "the input is written");
}

QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    Require(file.open(QIODevice::ReadOnly), "the input is read back");
    return file.readAll();
}

void ReadAsStore(const QString& fileName, const QByteArray& bytes)
{
    WriteFile(fileName, bytes);
    std::unique_ptr<TllSFS> store;
    try {
        store = std::make_unique<TllSFS>(fileName, SFSNormal, 0, 0, 1, QStringLiteral("fuzz"));
    } catch (const EllSingleFileSystem&) {
        Require(ReadFile(fileName) == bytes, "a refused store stays as it was");
        return;
    }
    store->ShowProgress = false;
    int64_t previous = -1;
    for (int i = 0; i < store->EntryCount(); ++i) {
        const TllSFSPageHeaderStr entry = store->GetEntry(i);
        Require(entry.Position > previous, "the walk goes forward");
        Require(entry.Position >= TllSFS::FirstEntryOffset && entry.Position + 42 <= bytes.size(),
                "an entry lies inside the file");
        Require(!entry.Folder.isEmpty() && !entry.Name.isEmpty(), "a listed entry has its folder and name");
        previous = entry.Position;
    }
    const int count = store->EntryCount();
    QList<TllSFSFile> files;
    for (int mode = 0; mode <= 3; ++mode)
        store->ListFiles(files, mode, QStringLiteral("\\"), QStringLiteral("a"));
    // The extraction picks a version by date or the one in force, so its
    // bytes are bounded by the largest version of the name.
    const auto largestOfName = [&files](const TllSFSFile& of) {
        int64_t largest = 0;
        for (const TllSFSFile& file : files)
            if (file.Folder == of.Folder && file.Name == of.Name)
                largest = std::max(largest, file.Size);
        return largest;
    };
    for (const TllSFSFile& file : files) {
        QByteArray extracted;
        QBuffer buffer(&extracted);
        buffer.open(QIODevice::WriteOnly);
        try {
            store->ExtractToStream(buffer, file.Folder, file.Name, file.Date);
            Require(extracted.size() <= largestOfName(file), "no more bytes than the version holds");
        } catch (const EllSingleFileSystem&) {
        }
        QList<TllSFSLog> logs;
        store->ListLogs(logs, file.Folder, file.Name, 0, 0, 0);
    }

    // A new document joins the chain whatever the chain looked like.
    QByteArray document("a document added by the harness");
    QBuffer stream(&document);
    stream.open(QIODevice::ReadOnly);
    try {
        store->WriteStream(stream, QStringLiteral("\\fuzz\\"), QStringLiteral("added.txt"), 38061.5, {}, 0, false);
    } catch (const EllSingleFileSystem&) {
        return;
    }
    TllSFS again(fileName, SFSNormal, 0, 0, 1, QStringLiteral("fuzz"));
    Require(again.EntryCount() == count + 1, "the added document is reached by the chain");
    Require(again.GetEntry(count).Name == QStringLiteral("added.txt"), "it is the last entry");
}

void ReadAsEvents(const QString& folder, const QByteArray& bytes)
{
    const QString fileName = folder + QStringLiteral("/EVENTS.SFE");
    WriteFile(fileName, bytes);
    try {
        TllSFE events(folder + QStringLiteral("/a.sfs"));
        for (int i = 0; i < events.Count(); ++i) {
            const TllSFEPageStr record = events.Get(i);
            Require(!record.StoreName.isEmpty() && !record.Folder.isEmpty() && !record.Name.isEmpty()
                        && !record.UserName.isEmpty(),
                    "a listed record has its four texts");
        }
        const int count = events.Count();
        events.Add(folder + QStringLiteral("/a.sfs"), {}, QStringLiteral("b"), 38061.5, 1, 0, 0, {}, {});
        TllSFE again(folder + QStringLiteral("/a.sfs"));
        Require(again.Count() == count + 1, "an added record keeps the ones read");
    } catch (const EllSingleFileSystem&) {
        Require(ReadFile(fileName) == bytes, "a refused event file stays as it was");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzWorld world;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadAsStore(world.folder.filePath(QStringLiteral("a.sfs")), bytes);
    QFile::remove(world.folder.filePath(QStringLiteral("EVENTS.SFE")));
    ReadAsEvents(world.folder.path(), bytes);
    return 0;
}
