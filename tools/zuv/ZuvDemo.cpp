/*
 * Turns the seed texts into the two files of the demo. The voucher text gets its year, goes
 * through a temporary file into LoadCsv and is written out as a workbook; the article list is
 * copied as it is. The steps run in order, so when the copy fails vouchers.xlsx is already there.
 */
#include "tools/zuv/ZuvDemo.h"

#include "base/core/Exceptions.h"
#include "base/sheet/TF1Book6.h"
#include "tools/zuv/ZuvFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace zuv {

bool WriteDemoSheets(const QString& seedFolder, const QString& targetFolder, const QString& yearText,
                     QString& error)
{
    const QDir seed(QDir(seedFolder).filePath(QStringLiteral("zuv")));
    QFile text(seed.filePath(QStringLiteral("vouchers.txt")));
    if (!text.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Nyitás hiba ") + text.fileName();
        return false;
    }
    const QByteArray lines = text.readAll().replace("{yy}", yearText.toUtf8());
    QTemporaryFile csv(QDir::temp().filePath(QStringLiteral("zuv-demo-XXXXXX.csv")));
    // LoadCsv opens the file anew by its name, so the bytes must be flushed out first.
    if (!csv.open() || csv.write(lines) != lines.size() || !csv.flush()) {
        error = QStringLiteral("Írási hiba ") + csv.fileName();
        return false;
    }
    TF1Book6 book;
    LoadCsv(book, csv.fileName());
    const QDir target(targetFolder);
    try {
        book.Write(target.filePath(QStringLiteral("vouchers.xlsx")), SheetFileXlsx);
    } catch (const Exception& failure) {
        error = failure.Message();
        return false;
    }
    const QString articles = target.filePath(QStringLiteral("articles.csv"));
    // QFile::copy does not overwrite, so the file of an earlier demo has to go first.
    QFile::remove(articles);
    if (!QFile::copy(seed.filePath(QStringLiteral("articles.csv")), articles)) {
        error = QStringLiteral("Írási hiba ") + articles;
        return false;
    }
    return true;
}

} // namespace zuv
