#include "base/core/TPrfStdBasics.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr int ShortStrMax = 255;

void FillField(const QString& text, char* field, int len, char fill)
{
    if (len <= 0)
        return;
    std::memset(field, fill, static_cast<size_t>(len));
    const QByteArray bytes = ToCp1250(text);
    std::memcpy(field, bytes.constData(), static_cast<size_t>(std::min<qsizetype>(bytes.size(), len)));
}

// Delphi's Trim: blanks and control characters both count.
bool IsTrimmed(QChar c)
{
    return c.unicode() <= u' ';
}

} // namespace

void TPrfStdBasics::StrToField(const QString& text, char* field, int len) const
{
    FillField(text, field, len, ' ');
}

void TPrfStdBasics::StrToZeroField(const QString& text, char* field, int len) const
{
    FillField(text, field, len, '\0');
}

void TPrfStdBasics::StrToFieldFill(const QString& text, char* field, int len, char fill) const
{
    FillField(text, field, len, fill);
}

void TPrfStdBasics::MoveStrToField(const QString& text, char* field, int fieldLen) const
{
    const QByteArray bytes = ToCp1250(text);
    std::memcpy(field, bytes.constData(), static_cast<size_t>(std::clamp<qsizetype>(bytes.size(), 0, fieldLen)));
}

void TPrfStdBasics::TrimShortStr(QString& text, int mode) const
{
    if (mode == 2 || mode == 3) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        text.truncate(end);
    }
    if (mode == 1 || mode == 3) {
        qsizetype start = 0;
        while (start < text.size() && text[start] == u' ')
            ++start;
        text.remove(0, start);
    }
}

QString TPrfStdBasics::TrimText(const QString& text) const
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsTrimmed(text[start]))
        ++start;
    while (end > start && IsTrimmed(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString TPrfStdBasics::RemoveChar(const QString& text, QChar c) const
{
    QString result = text;
    result.remove(c);
    return result;
}

int TPrfStdBasics::LastPos(const QString& sub, const QString& text) const
{
    if (sub.isEmpty())
        return 0;
    return static_cast<int>(text.lastIndexOf(sub)) + 1;
}

QString TPrfStdBasics::StripAmpersand(const QString& caption) const
{
    QString result = caption;
    const qsizetype amp = result.indexOf(u'&');
    if (amp >= 0)
        result.remove(amp, 1);
    return result;
}

QString TPrfStdBasics::CutAtUnderscore(const QString& text) const
{
    const qsizetype underscore = text.indexOf(u'_');
    return underscore < 0 ? text : text.left(underscore);
}

QString TPrfStdBasics::ZeroPad(qint64 value, int width) const
{
    QString result = QString::number(value);
    if (result.size() < width)
        result.prepend(QString(width - result.size(), u'0'));
    return result;
}

bool TPrfStdBasics::IsAlnum(const QString& text) const
{
    bool all = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            continue;
        MessageBeep();
        all = false;
    }
    return all;
}

QString TPrfStdBasics::SafeFileName(const QString& text) const
{
    QString result = text;
    for (const QChar c : QStringLiteral("\"*/:<>?\\|"))
        result.replace(c, u'_');
    return result;
}

QString TPrfStdBasics::ApplyFilterExt(const QString& fileName, const QString& filter, int index) const
{
    const QFileInfo info(fileName);
    QString result = fileName;
    const QString suffix = info.suffix();
    if (!suffix.isEmpty() || fileName.endsWith(u'.'))
        result.chop(suffix.size() + 1);
    if (index <= 0)
        return result;
    qsizetype from = 0;
    for (int found = 0;; from += 2) {
        from = filter.indexOf(QStringLiteral("*."), from);
        if (from < 0)
            return result;
        if (++found == index)
            return result + filter.mid(from + 1, 4);
    }
}

bool TPrfStdBasics::IsBitSet(std::uint8_t value, int bit) const
{
    return bit >= 0 && bit < 8 && (value >> bit) & 1U;
}

bool TPrfStdBasics::IsWordBitSet(const std::uint8_t* word, int bit) const
{
    return bit >= 0 && bit < 16 && IsBitSet(word[bit / 8], bit % 8);
}

void TPrfStdBasics::SetBit(std::uint8_t& value, int bit) const
{
    if (bit >= 0 && bit < 8)
        value = static_cast<std::uint8_t>(value | (1U << bit));
}

void TPrfStdBasics::ClearBit(std::uint8_t& value, int bit) const
{
    if (bit >= 0 && bit < 8)
        value = static_cast<std::uint8_t>(value & ~(1U << bit));
}

void TPrfStdBasics::SetWordBit(std::uint8_t* word, int bit) const
{
    if (bit >= 0 && bit < 16)
        SetBit(word[bit / 8], bit % 8);
}

void TPrfStdBasics::ClearWordBit(std::uint8_t* word, int bit) const
{
    if (bit >= 0 && bit < 16)
        ClearBit(word[bit / 8], bit % 8);
}

int TPrfStdBasics::CompareBytes(const void* a, const void* b, int n) const
{
    const int order = n > 0 ? std::memcmp(a, b, static_cast<size_t>(n)) : 0;
    return order == 0 ? 0 : order > 0 ? 1 : 2;
}

bool TPrfStdBasics::CopyFile(const QString& source, const QString& destination, bool failIfExists) const
{
    if (failIfExists && QFileInfo::exists(destination))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Written aside and renamed, so a failed copy never leaves a half file.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

void TPrfStdBasics::ListFiles(const QString& mask, QStringList& list) const
{
    list.clear();
    const QFileInfo info(mask);
    QDir dir(info.path());
    dir.setNameFilters({info.fileName()});
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    list = dir.entryList(QDir::NoFilter, QDir::Name | QDir::IgnoreCase);
}

bool TPrfStdBasics::ReadTextLines(const QString& name, QStringList& lines, int max) const
{
    const QString fileName = name + u'.' + Sysr().nyelv;
    QFile file(FindFileNoCase(PrgIni().ProgramDir, fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(QStringLiteral("rsOpenerror=Nyitás hiba"), fileName, true);
        return false;
    }
    lines.clear();
    while (!file.atEnd() && (max < 0 || lines.size() <= max)) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines.append(FromCp1250(line.left(ShortStrMax)));
    }
    return true;
}

bool TPrfStdBasics::ReadTextLinesDyn(const QString& name, QStringList& lines) const
{
    return ReadTextLines(name, lines, -1);
}

QString TPrfStdBasics::SaveToUniqueTxt(const QString& prefix, const QStringList& lines) const
{
    // A name nobody can foresee, made by this call: a counted name could be
    // another user's link, written through.
    QTemporaryFile file(GetTempDir() + prefix + QStringLiteral("XXXXXX.txt"));
    file.setAutoRemove(false);
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToCp1250(line) + "\r\n";
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString() + QStringLiteral(": ") + file.fileTemplate();
        if (file.isOpen())
            file.remove();
        throw EBorvikaIOException(error);
    }
    return file.fileName();
}

QString FindFileNoCase(const QString& folder, const QString& name)
{
    QString dirPath = folder;
    if (!dirPath.isEmpty() && !dirPath.endsWith(u'/'))
        dirPath += u'/';
    const QString exact = dirPath + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dirPath + entry;
    return exact;
}

qint64 GetDiskFree(const QString& fileName)
{
    QFileInfo info(fileName);
    const QStorageInfo storage(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

QString GetTempDir()
{
    return QDir::tempPath() + u'/';
}

QString FileExtNoDot(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}
