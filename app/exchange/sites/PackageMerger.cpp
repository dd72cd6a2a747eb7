#include "app/exchange/sites/PackageMerger.h"

#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace exchange {

namespace {

namespace status = engine::status;

// The package's entry of a file, its name in any case.
QString EntryOf(const QString& folder, const QString& fileName)
{
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + u'/' + name;
    return {};
}

// The same record length and keys as the live file.
bool SameShape(const QString& liveFolder, const QString& bufferFolder, const QString& fileName)
{
    TTopFile live(liveFolder, fileName, 0, nullptr);
    TTopFile received(bufferFolder, fileName, 0, nullptr);
    return live.RecordLength() == received.RecordLength() && live.KeyCount() == received.KeyCount();
}

} // namespace

bool TPackageMerger::EmptyBuffer()
{
    std::vector<std::string> names;
    if (const int16_t listed = engine::ListRecordFiles(EnginePath(job_.BufferDir), "*", names); listed != status::kOk) {
        error_ = QStringLiteral("%1: %2").arg(job_.BufferDir, TTopFile::StatusText(listed));
        return false;
    }
    for (const std::string& name : names)
        if (const int16_t deleted = engine::DeleteRecordFile(EnginePath(job_.BufferDir + QString::fromStdString(name)));
            deleted != status::kOk) {
            error_ = QStringLiteral("%1: %2").arg(QString::fromStdString(name), TTopFile::StatusText(deleted));
            return false;
        }
    return true;
}

bool TPackageMerger::Unpack(TXZip& zip)
{
    error_.clear();
    QTemporaryDir unpacked;
    if (!unpacked.isValid()) {
        error_ = unpacked.errorString();
        return false;
    }
    if (!EmptyBuffer())
        return false;
    zip.ZipFilename = job_.PackagePath;
    zip.UnzipToFolder = unpacked.path();
    zip.PreservePaths = false;
    if (const int result = zip.Unzip(); result != TXZip::ResultOk) {
        error_ = TXZip::ResultText(result);
        return false;
    }
    try {
        for (const TTransferLine& line : job_.List.Lines()) {
            const QString entry = EntryOf(unpacked.path(), line.FileName);
            if (entry.isEmpty()) {
                error_ = QStringLiteral("A csomagból hiányzik: %1").arg(line.FileName);
                return false;
            }
            if (engine::ImportRecordFile(EnginePath(entry), EnginePath(job_.BufferDir + line.FileName)) != status::kOk
                || !SameShape(job_.Folders.DataDir, job_.BufferDir, line.FileName)) {
                error_ = QStringLiteral("Hibás csomag: %1").arg(line.FileName);
                return false;
            }
        }
    } catch (const Exception& error) {
        error_ = error.Message();
        return false;
    }
    return true;
}

} // namespace exchange
