// Zip and Unzip of 200 MB in 2 000 files through TXZip, beside libzip driven
// directly with the same calls: each file added from its path with the
// default compression, each entry read back into a file of its own.
#include "base/zip/TXZip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>

namespace {

constexpr int kFiles = 2000;
// 2 000 files of 102 400 bytes make 204.8 million bytes.
constexpr int kFileSize = 100 * 1024;

// Half random bytes, half text: about as compressible as office documents.
struct Fixture {
    // Deletes the directory with everything in it when the fixture is destroyed, which for the
    // static one in Files is at the end of the program.
    QTemporaryDir dir;
    QStringList files;

    Fixture()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("src")));
        // The fixed seed gives the same bytes in every run, so the compressed size does not vary
        // between runs.
        QRandomGenerator random(42);
        for (int i = 0; i < kFiles; ++i) {
            // The buffer may start uninitialized because it is filled completely: 51 200 bytes are
            // 12 800 numbers of four bytes.
            QByteArray bytes(kFileSize / 2, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            while (bytes.size() < kFileSize)
                bytes += QByteArray("Számla tétel ") + QByteArray::number(i) + " nettó 12 345 Ft\r\n";
            // The last text line usually runs past the end, and the cut gives every file exactly
            // kFileSize bytes.
            bytes.truncate(kFileSize);
            const QString path = dir.filePath(QStringLiteral("src/f%1.dat").arg(i, 4, 10, QChar(u'0')));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            files.append(path);
        }
    }
};

Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

// The zip and unzip cases share this one path. The unzip cases read the archive that the last zip
// case left there, so they need a zip case to have run before them.
QString Package() { return Files().dir.filePath(QStringLiteral("package.zip")); }

void TXZipZip(benchmark::State& state)
{
    for (auto _ : state) {
        // Removed first so that each iteration builds a new archive and does not update the last
        // one.
        QFile::remove(Package());
        TXZip zip;
        zip.ZipFilename = Package();
        zip.FilesToProcess = Files().files;
        // The entries are then named by file name alone, as BareZip names them.
        zip.PreservePaths = false;
        if (zip.Zip() != TXZip::ResultOk)
            state.SkipWithError("zip failed");
    }
}

void BareZip(benchmark::State& state)
{
    for (auto _ : state) {
        QFile::remove(Package());
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(Package()).constData(), ZIP_CREATE, &error);
        for (const QString& file : Files().files) {
            // Start 0 and length -1 stand for the whole file. A source that was added belongs to
            // the archive, so it is not freed here.
            zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
            zip_file_add(archive, QFile::encodeName(QFileInfo(file).fileName()).constData(), source,
                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        }
        // libzip reads and compresses the added files only when the archive is closed, so nearly
        // all the work is in this call and it has to stay inside the timing.
        if (zip_close(archive) != 0)
            state.SkipWithError("zip_close failed");
    }
}

void TXZipUnzip(benchmark::State& state)
{
    const QString target = Files().dir.filePath(QStringLiteral("out"));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration unpacks into a folder that does not exist yet, and clearing away the last
        // output is not timed.
        QDir(target).removeRecursively();
        state.ResumeTiming();
        TXZip zip;
        zip.ZipFilename = Package();
        zip.UnzipToFolder = target;
        if (zip.Unzip() != TXZip::ResultOk)
            state.SkipWithError("unzip failed");
    }
}

void BareUnzip(benchmark::State& state)
{
    const QString target = Files().dir.filePath(QStringLiteral("out"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        state.ResumeTiming();
        int error = 0;
        // ZIP_CHECKCONS adds consistency checks of the archive to the opening, and their cost is
        // part of this case.
        zip_t* archive = zip_open(QFile::encodeName(Package()).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        char buffer[65536];
        for (zip_int64_t index = 0; index < count; ++index) {
            zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(index), 0);
            QFile out(QDir(target).filePath(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(index), 0))));
            out.open(QIODevice::WriteOnly);
            zip_int64_t read = 0;
            // zip_fread gives 0 at the end of the entry and -1 on an error, and both end the loop.
            while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0)
                out.write(buffer, read);
            zip_fclose(entry);
        }
        // Nothing was changed, so the archive is let go without the writing that zip_close stands
        // for.
        zip_discard(archive);
    }
}

// The cases run in the order they are registered, which puts both zip cases before the unzip
// cases.
BENCHMARK(TXZipZip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BareZip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(TXZipUnzip)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BareUnzip)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application is made, since Qt picks its platform plugin in that
    // constructor. With it the program runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Files();  // the files are written once, before any run is timed
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
