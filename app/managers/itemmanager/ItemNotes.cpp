/*
 * Loads, saves and edits the shared notes sheet. Load remembers a digest of the file, Save
 * compares it with the file's present digest before it writes, and a successful save takes the new
 * digest, so Load has to run before Save. ClearNotes and PasteArticle change just the book in
 * memory and leave the heading row alone.
 */
#include "app/managers/itemmanager/ItemNotes.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace itemmanager {
namespace {

constexpr int kHeadingRow = 1;
constexpr int kCodeColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kBatchColumn = 3;

// The file's digest; empty when there is no file.
QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An existing file of zero bytes still gives a digest of 20 bytes, so it is not mistaken for a
    // missing one.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

void WriteHeadings(TF1Book6& book, const QString& headings, const QString& widthsText)
{
    const QStringList titles = headings.split(u'|');
    for (int col = 1; col <= titles.size(); ++col) {
        book.SetActiveCell(kHeadingRow, col);
        book.SetText(titles[col - 1]);
        book.SetAlignment(SheetHAlignCenter, -1, -1, -1);
    }
    const QStringList widths = widthsText.split(u',', Qt::SkipEmptyParts);
    for (int col = 1; col <= widths.size(); ++col) {
        bool isNumber = false;
        const int width = widths[col - 1].trimmed().toInt(&isNumber);
        // An entry that is no positive number leaves its column's width alone but keeps its place,
        // while an empty one is dropped: "10,,20" sets columns 1 and 2.
        if (isNumber && width > 0)
            book.SetColWidth(col, width * 256);  // characters, in 1/256 of one
    }
    book.SetActiveCell(kHeadingRow + 1, 1);
}

} // namespace

void TItemNotesFile::Load(TF1Book6& book, const QString& headings, const QString& widthsText)
{
    // Taken before the read: if the file is replaced in between, the older digest makes Save
    // refuse.
    loadedDigest_ = FileDigest(path_);
    if (!loadedDigest_.isEmpty()) {
        book.Read(path_);
        return;
    }
    WriteHeadings(book, headings, widthsText);
}

bool TItemNotesFile::Save(TF1Book6& book, QString& message)
{
    // Two empty digests are equal, so a first save passes while there is still no file.
    if (FileDigest(path_) != loadedDigest_) {
        message = Tr(QStringLiteral("rsJegyzetMasMentette=A jegyzetlapot közben más mentette"));
        return false;
    }
    // The new file lies beside the old one, which keeps the rename within one folder.
    const QString fresh = path_ + QStringLiteral(".new");
    book.Write(fresh, SheetFileXlsx);
    // rename replaces the old file in one step: a reader sees the old or the new one.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path_).constData()) != 0) {
        QFile::remove(fresh);
        throw EBorvikaIOException(Tr(QStringLiteral("rsSheetWriteError=A munkafüzet nem írható: %1")).arg(path_));
    }
    // Without the new digest the next save would take this one for another user's.
    loadedDigest_ = FileDigest(path_);
    return true;
}

void ClearNotes(TF1Book6& book)
{
    const int lastRow = book.LastRow();
    if (lastRow > kHeadingRow)
        book.ClearRange(kHeadingRow + 1, 1, lastRow, TF1Book6::kMaxCol, SheetClearAll);
}

bool PasteArticle(TF1Book6& book, const QString& code, const QString& name, const QString& batch)
{
    const int row = book.Row();
    if (row <= kHeadingRow)
        return false;
    const int col = book.Col();
    book.SetText(row, kCodeColumn, code);
    book.SetText(row, kNameColumn, name);
    if (book.Text(kHeadingRow, kBatchColumn) == QLatin1String("Charge") && !batch.isEmpty())
        book.SetText(row, kBatchColumn, batch);
    book.SetActiveCell(row, col);
    return true;
}

} // namespace itemmanager
