// Reading and writing workbook files and memory images. Every reader fills a
// fresh workbook that replaces this one only when the whole file was read.
#include "base/sheet/TF1Book6.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/SheetCalc.h"
#include "base/sheet/SheetFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <set>

namespace {

// A compound document: the older spreadsheet programs' binary workbook.
bool IsCompoundDocument(const QByteArray& head)
{
    return head.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

// Any other file with NUL bytes is a binary format we cannot read.
bool IsOtherBinary(const QByteArray& head)
{
    // This test has to come after those for xlsx and compound documents, which contain NUL bytes
    // as well.
    return head.contains('\0');
}

// An HTML page: by its extension, or by its first tag.
bool IsHtml(const QString& path, QByteArray head)
{
    // The extension decides first, whatever the content is.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return true;
    // The byte order mark is not white space, so trimming would leave it in front of the tag.
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    // Sixteen bytes are enough, as the longest tag tested has 14.
    head = head.trimmed().left(16).toLower();
    return head.startsWith("<!doctype html") || head.startsWith("<html") || head.startsWith("<table");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the former file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(path));
}

} // namespace

// Takes over another workbook's contents; the old contents go to the other object and end with it.
// Names are checked before the first swap, so an exception leaves this workbook unchanged.
void TF1Book6::SwapContents(TF1Book6& other)
{
    std::set<QString> names;
    for (const auto& sheet : other.sheets_)
        if (!IsValidSheetName(sheet->Name) || !names.insert(sheet->Name.toLower()).second)
            throw EBorvikaException(Tr(QStringLiteral("rsSheetCorrupt=A munkafüzet sérült vagy csonka.")));
    std::swap(sheets_, other.sheets_);
    std::swap(sheet_, other.sheet_);
    std::swap(styles_, other.styles_);
    std::swap(defaultFontName_, other.defaultFontName_);
    std::swap(defaultFontSize_, other.defaultFontSize_);
    std::swap(colWidthUnits_, other.colWidthUnits_);
    std::swap(view_, other.view_);
    std::swap(tag_, other.tag_);
    // The formula count and the calculator are not swapped, so both must be brought in line with
    // the new sheets.
    CountFormulas();
    calc_->Invalidate();
    modified_ = false;
    Changed(SheetChangeCells | SheetChangeLayout | SheetChangeSheets | SheetChangeSelection, false);
}

void TF1Book6::Write(const QString& path, int fileType)
{
    try {
        WriteFile(path, fileType);
    } catch (const EBorvikaIOException&) {
        throw;
    } catch (const std::exception& e) {
        // A library's own failure is a file that could not be written.
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(path)
                                  + QStringLiteral(" (") + QString::fromUtf8(e.what()) + u')');
    }
    // Reached only after a successful write, so a failed save leaves the flag as it was.
    modified_ = false;
}

void TF1Book6::WriteFile(const QString& path, int fileType)
{
    // The native, text and HTML forms are built in memory before the file is opened; the xlsx
    // writer handles the path itself.
    switch (fileType) {
    case SheetFileNative:
        WriteBytes(path, TSheetNativeFile::Save(*this));
        break;
    case SheetFileTabbedText:
    case SheetFileTabbedValues:
        WriteBytes(path, TSheetTextFile::SaveTabbed(*this, fileType == SheetFileTabbedValues));
        break;
    case SheetFileHtml:
        WriteBytes(path, TSheetTextFile::SaveHtml(*this));
        break;
    case SheetFileXlsx:
        SheetWriteXlsx(*this, path);
        break;
    default:
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetBadFileType=Ismeretlen fájltípus: %1")).arg(fileType));
    }
}

// Picks the reader by content where it can and returns the matching file type. The order matters:
// signatures first, then HTML, then the NUL test, with tabbed text as the fallback for whatever is
// left.
int TF1Book6::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetReadError=A munkafüzet nem olvasható: %1")).arg(path));
    // peek does not advance the file, so readAll later still returns it from the first byte.
    const QByteArray head = file.peek(4096);
    TF1Book6 fresh;
    int type;
    try {
        if (TSheetNativeFile::IsNative(head)) {
            TSheetNativeFile::Load(file.readAll(), fresh);
            type = SheetFileNative;
        } else if (head.startsWith("PK\x03\x04")) {
            TSheetXlsxReader::Load(file.readAll(), fresh);
            type = SheetFileXlsx;
        } else if (IsCompoundDocument(head)) {
            // Saved again, it is written as xlsx.
            TSheetXlsReader::Load(path, fresh);
            type = SheetFileXlsx;
        } else if (IsHtml(path, head)) {
            TSheetTextFile::LoadHtml(file.readAll(), fresh);
            type = SheetFileHtml;
        } else if (IsOtherBinary(head)) {
            throw EBorvikaException(
                Tr(QStringLiteral("rsSheetOldBinary=A fájl régi, bináris munkafüzet-formátumú, ez a program nem tudja beolvasni. Mentse el xlsx formátumban, és azt nyissa meg.")));
        } else {
            TSheetTextFile::LoadTabbed(file.readAll(), fresh);
            type = SheetFileTabbedText;
        }
        // The current sheet's index can come from the file, so it is brought into range before it
        // is used.
        fresh.sheet_ = std::clamp(fresh.sheet_, 0, fresh.NumSheets() - 1);
        // Inside the try block, so that an error about sheet names gets the path added too.
        SwapContents(fresh);
    } catch (const EBorvikaException& e) {
        throw EBorvikaException(e.Message() + QStringLiteral(" (") + path + u')');
    } catch (const std::exception& e) {
        // A library's own failure is a file that could not be read.
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetReadError=A munkafüzet nem olvasható: %1")).arg(path)
                                  + QStringLiteral(" (") + QString::fromUtf8(e.what()) + u')');
    }
    return type;
}

QByteArray TF1Book6::WriteToBlob() const
{
    return TSheetNativeFile::Save(*this);
}

void TF1Book6::ReadFromBlob(const QByteArray& image)
{
    // If loading or the name check throws, only this temporary workbook is lost. There is no path
    // to add, so the exception goes on as it is.
    TF1Book6 fresh;
    TSheetNativeFile::Load(image, fresh);
    SwapContents(fresh);
}
