/*
 * Handles the texts around an import: it finds and reads the column list, parses the switches,
 * turns semicolon text into sheet cells and writes the event log. The functions share no state;
 * each works on its arguments and the disk. Both readers take the bytes as UTF-8 first and decode
 * them again as Windows-1250 if that fails. SaveEventLog relies on FreeLogBackupName to keep the
 * previous log.
 */
#include "tools/zuv/ZuvFiles.h"

#include "base/core/CodePage.h"
#include "base/sheet/TF1Book6.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zuv {

std::optional<QStringList> LoadColumnNames(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // Stateless makes a sequence broken off at the end of the file an error too. The decoding
    // happens in the assignment to text, so hasError may be asked only after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = FromCp1250(bytes);
    QStringList lines = text.split(u'\n');
    // Only the empty piece behind the final line break is dropped. Blank lines in between must
    // stay, because a line's index is its role.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList columns;
    for (QString& line : lines) {
        if (columns.size() == kMaxColumnLines)
            break;
        if (line.endsWith(u'\r'))
            line.chop(1);
        columns.append(line.left(255));
    }
    return columns;
}

QString ColumnListFile(const QString& programDir, const QString& executableDir)
{
    const QString inProgram = QDir(programDir).filePath(QStringLiteral("ZUV.INI"));
    if (!programDir.isEmpty() && QFileInfo::exists(inProgram))
        return inProgram;
    return QDir(executableDir).filePath(QStringLiteral("ZUV.INI"));
}

QString GetSwitchValue(const QStringList& arguments, const QString& switchText, const QString& defaultValue)
{
    for (const QString& argument : arguments)
        if (argument.startsWith(switchText, Qt::CaseSensitive))
            return argument.mid(switchText.size());
    return defaultValue;
}

TZuvSwitches ReadSwitches(const QStringList& arguments, const TZuvSwitches& current)
{
    TZuvSwitches result = current;
    result.SourceFile = GetSwitchValue(arguments, QStringLiteral("/f:"), current.SourceFile);
    result.DataDir = GetSwitchValue(arguments, QStringLiteral("/d:"), current.DataDir);
    result.YearText = GetSwitchValue(arguments, QStringLiteral("/s:"), current.YearText);
    result.ProgramDir = GetSwitchValue(arguments, QStringLiteral("/p:"), QString());
    // A bare "/autorun" yields an empty text, so the default has to be something else to tell a
    // given switch from a missing one. If both targets are given, "/cikk" wins, being tested last.
    const QString absent = QStringLiteral("x");
    if (GetSwitchValue(arguments, QStringLiteral("/autorun"), absent) != absent)
        result.Autorun = true;
    if (GetSwitchValue(arguments, QStringLiteral("/bizonylat"), absent) != absent)
        result.Target = TZuvTarget::Vouchers;
    if (GetSwitchValue(arguments, QStringLiteral("/cikk"), absent) != absent)
        result.Target = TZuvTarget::Articles;
    return result;
}

QString TwoDigitYear(int value)
{
    const QString digits = QString::number(value);
    return digits.size() == 1 ? QStringLiteral("0") + digits : digits.left(2);
}

QString FreeLogBackupName(const QString& logFile)
{
    for (int counter = 0; counter <= 10000; ++counter) {
        // The counter is filled with zeros to four places: 0 gives ".~0000", 37 gives ".~0037".
        const QString name = logFile + QStringLiteral(".~%1").arg(counter, 4, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(name))
            return name;
    }
    return {};
}

bool SaveEventLog(const QString& logFile, const QStringList& lines)
{
    // The rename must come before the open, which would truncate the old log. If no name is free
    // or the rename fails, nothing is written and the old log stays in place.
    if (QFileInfo::exists(logFile)) {
        const QString backup = FreeLogBackupName(logFile);
        if (backup.isEmpty() || !QFile::rename(logFile, backup))
            return false;
    }
    QFile file(logFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& line : lines)
        file.write(line.toUtf8() + "\r\n");
    return file.flush();
}

bool LoadCsv(TF1Book6& book, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = FromCp1250(bytes);
    // Left in, the mark would become part of the first cell and keep a quote there from opening a
    // quoted field.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Empty fields are not written below, so cells of the sheet loaded before would show through
    // without this. It runs only once the file has been read; a failed open leaves the sheet
    // alone.
    if (book.LastRow() > 0 && book.LastCol() > 0)
        book.ClearRange(1, 1, book.LastRow(), book.LastCol(), SheetClearAll);
    int row = 1, col = 1;
    QString field;
    bool quoted = false, lineHasText = false;
    const auto put = [&] {
        if (!field.isEmpty())
            book.SetText(row, col, field);
        field.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside quotes ";" and line breaks are plain text. A doubled quote adds one and skips its
        // partner, so "a""b" in quotes gives a"b; a single one ends the quoting, and what follows
        // up to the ";" joins the same field.
        if (quoted) {
            if (c != u'"')
                field.append(c);
            else if (i + 1 < text.size() && text.at(i + 1) == u'"')
                field.append(text.at(++i));
            else
                quoted = false;
            continue;
        }
        // A quote counts only at the start of a field; in 12" it is an ordinary character.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            lineHasText = true;
        } else if (c == u';') {
            // The column moves on even when nothing is written: a;;b fills columns 1 and 3.
            put();
            ++col;
            lineHasText = true;
        } else if (c == u'\n') {
            if (field.endsWith(u'\r'))
                field.chop(1);
            put();
            ++row;
            col = 1;
            lineHasText = false;
        } else {
            field.append(c);
            lineHasText = true;
        }
    }
    // Stores the last field of a file that does not end in a line break.
    if (lineHasText || !field.isEmpty())
        put();
    return true;
}

} // namespace zuv
