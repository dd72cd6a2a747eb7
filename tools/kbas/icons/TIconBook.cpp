/*
 * Reads and edits a file of consecutive icon entries through one open handle and an in-memory list
 * of names and file positions. Opening walks the entries and fills the list; lookups, renames and
 * additions then work from it, so Open has to succeed first. A changed name is encoded and decoded
 * again before it enters the list, which therefore shows what a fresh reading would. Icon data is
 * decoded on request and not kept.
 */
#include "tools/kbas/icons/TIconBook.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace kbas {

namespace {

constexpr int kLengthSize = 4;

QByteArray NameField(const QString& name)
{
    // The cut counts bytes after the conversion, and zeros fill the rest: a 5-byte name gets 251
    // of them, a full 256-byte name none.
    QByteArray field = ToCp1250(name).left(kIconNameLength);
    field.append(QByteArray(kIconNameLength - field.size(), '\0'));
    return field;
}

QByteArray LengthField(qint32 length)
{
    QByteArray field;
    // Lowest byte first: 1000 is 0x3E8, stored as E8 03 00 00.
    for (int i = 0; i < kLengthSize; ++i)
        field.append(char((quint32(length) >> (8 * i)) & 0xFF));
    return field;
}

qint32 LengthOf(const QByteArray& field)
{
    quint32 value = 0;
    // The cast to uint8_t keeps a byte such as 0xE8 from being sign-extended where char is signed,
    // which would set the higher bits.
    for (int i = 0; i < kLengthSize; ++i)
        value |= quint32(uint8_t(field.at(i))) << (8 * i);
    return qint32(value);
}

QString NameOf(const QByteArray& field)
{
    // A name that fills the field has no zero to end it, so the whole field is taken.
    const qsizetype zero = field.indexOf('\0');
    const QString name = FromCp1250(zero < 0 ? field : field.left(zero));
    return name.trimmed().isEmpty() ? QString() : name;
}

} // namespace

void TIconBook::Open(const QString& fileName)
{
    // The old state goes before the opening is tried, so after a failure the book is empty and Add
    // reports that no file is specified.
    file_.close();
    entries_.clear();
    fileName_.clear();
    end_ = 0;
    file_.setFileName(fileName);
    const QFileInfo info(fileName);
    // The attribute, not the access: an administrator too leaves a read-only library as it is.
    const bool readOnly =
        info.exists() && !(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    if (!file_.open(readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        throw Exception(QStringLiteral("Open error: %1").arg(fileName));
    fileName_ = fileName;
    const qint64 size = file_.size();
    qint64 at = 0;
    // A damaged entry ends the list: what follows it has no sure start.
    while (size - at >= kIconNameLength + kLengthSize) {
        const QByteArray name = file_.read(kIconNameLength);
        const QByteArray length = file_.read(kLengthSize);
        if (name.size() != kIconNameLength || length.size() != kLengthSize)
            break;
        const qint64 dataAt = at + kIconNameLength + kLengthSize;
        const qint32 dataLength = LengthOf(length);
        if (dataLength < 0 || dataLength > size - dataAt)
            break;
        // With 1000 bytes of data in the first entry, its length stands at 256, its data at 260
        // and the next entry at 1260.
        entries_.push_back({NameOf(name), at + kIconNameLength});
        at = dataAt + dataLength;
        if (!file_.seek(at))
            break;
    }
    end_ = at;
}

QImage TIconBook::Icon(int index)
{
    if (index < 0 || index >= Count() || entries_[size_t(index)].Name.isEmpty())
        return {};
    if (!file_.seek(entries_[size_t(index)].LengthAt))
        return {};
    const qint32 length = LengthOf(file_.read(kLengthSize).leftJustified(kLengthSize, '\0'));
    QByteArray data = file_.read(length);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    return reader.read();
}

QString TIconBook::Name(int index) const
{
    return index >= 0 && index < Count() ? entries_[size_t(index)].Name : QString();
}

int TIconBook::Add(const QString& name, const QImage& icon)
{
    if (fileName_.isEmpty())
        throw Exception(QStringLiteral("File not specified"));
    if (name.trimmed().isEmpty())
        throw Exception(QStringLiteral("Invalid name"));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(icon))
        throw Exception(writer.errorString());
    const QByteArray entry = NameField(name) + LengthField(qint32(data.size())) + data;
    // Written over a damaged tail, which no reader reaches anyway: the new
    // icon is the next one read.
    if (!file_.seek(end_) || file_.write(entry) != entry.size() || !file_.flush()
        || (file_.size() > end_ + entry.size() && !file_.resize(end_ + entry.size())))
        throw Exception(file_.errorString());
    // Reached after a complete write; a failure leaves the list and end_ as they were, and the
    // next Add starts at the same place.
    entries_.push_back({NameOf(NameField(name)), end_ + kIconNameLength});
    end_ += entry.size();
    return Count() - 1;
}

void TIconBook::WriteName(qint64 at, const QString& name)
{
    const QByteArray field = NameField(name);
    if (!file_.seek(at) || file_.write(field) != field.size() || !file_.flush())
        throw Exception(file_.errorString());
}

void TIconBook::Rename(int index, const QString& name)
{
    if (index < 0 || index >= Count())
        return;
    TEntry& entry = entries_[size_t(index)];
    // The name field ends where the length begins, so one stored position serves both. A failed
    // write throws before the name in memory changes.
    WriteName(entry.LengthAt - kIconNameLength, name);
    entry.Name = NameOf(NameField(name));
}

void TIconBook::Remove(int index)
{
    Rename(index, QString());
}

} // namespace kbas
