/*
 * Holds the images of an ICO file as raw directory entries and data bytes, and reads and writes
 * the file around them. An image is decoded by Qt only when its icon is first needed, from a
 * one-image file put together in memory. Data offsets hold only within one file, so they are
 * rewritten when an image is taken in and again when the list is saved. Two flags decide which
 * removals are reported to the handlers.
 */
#include "base/ll/TllIcon.h"

#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr int FileHeaderSize = 6;
constexpr int OneImageDataOffset = FileHeaderSize + TllIconImage::EntrySize;

quint16 Word(const QByteArray& bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 DWord(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

void PutDWord(QByteArray& bytes, int at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

QByteArray FileHeader(int count)
{
    // The first word is reserved and stays 0, type 1 stands for icons, and the number of images
    // follows.
    QByteArray header(FileHeaderSize, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(count), header.data() + 4);
    return header;
}

// A byte cannot hold 256, so the format writes that size as 0.
int ByteSize(quint8 value) { return value == 0 ? 256 : value; }
}

TllIconImage::TllIconImage(QByteArray entry, QByteArray data, int userValue)
    : entry_(std::move(entry)), data_(std::move(data)), userValue_(userValue)
{
    // Points at the place right behind a header and a single entry, which is where IconFile puts
    // the data.
    PutDWord(entry_, 12, OneImageDataOffset);
}

int TllIconImage::Width() const { return ByteSize(static_cast<quint8>(entry_[0])); }
int TllIconImage::Height() const { return ByteSize(static_cast<quint8>(entry_[1])); }
int TllIconImage::BitCount() const { return Word(entry_, 6); }

QByteArray TllIconImage::IconFile() const
{
    return FileHeader(1) + entry_ + data_;
}

QIcon TllIconImage::GetIcon() const
{
    // A failed decode leaves the icon null, so it is tried again on the next call.
    if (icon_.isNull())
        icon_ = QIcon(QPixmap::fromImage(QImage::fromData(IconFile(), "ICO")));
    return icon_;
}

void TllIconImage::Draw(QPainter& painter, int x, int y) const
{
    painter.drawPixmap(x, y, GetIcon().pixmap(Width(), Height()));
}

TllIcon::TllIcon(QObject* parent)
    : QObject(parent)
{
}

TllIcon::~TllIcon()
{
    // Set before Clear, so that neither OnDelete nor OnChange is called with an object being
    // destroyed.
    destroying_ = true;
    Clear();
}

void TllIcon::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TllIcon::LoadFromStream(QIODevice& stream, bool append, int userValue)
{
    const QByteArray bytes = stream.readAll();
    // Counts and offsets come from outside: each is checked against the size
    // before it is used, and nothing is changed until the whole file reads.
    const auto unknown = [] { return EllIconException(QStringLiteral("Ismeretlen formátum!")); };
    // A type above 1, such as 2 for cursors, is refused.
    if (bytes.size() < FileHeaderSize || Word(bytes, 2) > 1)
        throw unknown();
    const int count = Word(bytes, 4);
    if (FileHeaderSize + qint64(count) * TllIconImage::EntrySize > bytes.size())
        throw unknown();
    std::vector<std::unique_ptr<TllIconImage>> read;
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = bytes.mid(FileHeaderSize + i * TllIconImage::EntrySize, TllIconImage::EntrySize);
        const quint32 size = DWord(entry, 8);
        const quint32 offset = DWord(entry, 12);
        // Added in 64 bits, as the sum of two 32-bit fields could wrap round and pass the test.
        if (qint64(offset) + size > bytes.size())
            throw unknown();
        // Entries with a size byte of 0 are left out without an error, so the list may get fewer
        // images than the header counts.
        if (entry[0] == '\0' || entry[1] == '\0')
            continue;
        read.push_back(std::make_unique<TllIconImage>(entry, bytes.mid(qsizetype(offset), qsizetype(size)), userValue));
    }
    // Replacing reports a change twice, once for the emptied list and once for the filled one.
    if (!append)
        Clear();
    for (auto& image : read)
        images_.push_back(std::move(image));
    Changed();
}

void TllIcon::LoadFromFile(const QString& fileName, bool append)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EllIconException(file.errorString() + QStringLiteral(": ") + fileName);
    LoadFromStream(file, append, 0);
}

QByteArray TllIcon::SaveToBytes() const
{
    QByteArray out = FileHeader(GetCount());
    // The data starts behind all entries: with two images of 100 and 200 bytes and 16-byte
    // entries, the offsets are 6 + 32 = 38 and 138. The second loop must keep the same order.
    quint32 offset = FileHeaderSize + TllIconImage::EntrySize * static_cast<quint32>(GetCount());
    for (const auto& image : images_) {
        QByteArray entry = image->Entry();
        PutDWord(entry, 8, static_cast<quint32>(image->Data().size()));
        PutDWord(entry, 12, offset);
        offset += static_cast<quint32>(image->Data().size());
        out += entry;
    }
    for (const auto& image : images_)
        out += image->Data();
    return out;
}

void TllIcon::SaveToStream(QIODevice& stream) const
{
    stream.write(SaveToBytes());
}

qint64 TllIcon::GetDataSize() const
{
    if (images_.empty())
        return 0;
    qint64 size = FileHeaderSize;
    for (const auto& image : images_)
        size += TllIconImage::EntrySize + image->Data().size();
    return size;
}

// An index of -1 copies all images; one outside the source copies none, yet the change is still
// reported.
void TllIcon::CopyFromList(const TllIcon& source, int index, int userValue)
{
    for (int i = 0; i < source.GetCount(); ++i) {
        if (index != -1 && i != index)
            continue;
        const TllIconImage& image = source.GetImage(i);
        images_.push_back(std::make_unique<TllIconImage>(image.Entry(), image.Data(), userValue));
    }
    Changed();
}

void TllIcon::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // Called before the removal, so the handler can still look at the image.
    if (OnDelete && !destroying_)
        OnDelete(this, index);
    images_.erase(images_.begin() + index);
    if (!clearing_)
        Changed();
}

void TllIcon::Clear()
{
    clearing_ = true;
    // The rest moves down after each removal, so the handler gets index 0 every time; the change
    // is reported once at the end.
    while (!images_.empty())
        Delete(0);
    clearing_ = false;
    if (!destroying_)
        Changed();
}

void TllIcon::Sort(bool descending)
{
    // Width decides first, then height, then colour depth. Equal images keep their order in both
    // directions.
    std::stable_sort(images_.begin(), images_.end(), [descending](const auto& a, const auto& b) {
        const auto ka = std::tuple(a->Width(), a->Height(), a->BitCount());
        const auto kb = std::tuple(b->Width(), b->Height(), b->BitCount());
        return descending ? kb < ka : ka < kb;
    });
}
