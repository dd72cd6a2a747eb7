// A list of icon images read from and written to Windows icon (.ico) data.
// The CRM manager keeps the pictures of its groups, fields and types in such
// lists; the icon view draws from them.
#pragma once

#include "base/core/Exceptions.h"

#include <QByteArray>
#include <QIcon>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

class EllIconException : public Exception {
public:
    using Exception::Exception;
};

// One image: its directory entry (data offset 22, as in a one-image file),
// its bitmap header and data, and the caller's value.
class TllIconImage {
public:
    static constexpr int EntrySize = 16;
    static constexpr int HeaderSize = 40;

    TllIconImage(QByteArray entry, QByteArray data, int userValue);

    int Width() const;
    int Height() const;
    int BitCount() const;
    const QByteArray& Entry() const { return entry_; }
    const QByteArray& Data() const { return data_; }
    QByteArray BitmapHeader() const { return data_.left(HeaderSize); }
    int UserValue() const { return userValue_; }
    // The image as a one-image icon file.
    QByteArray IconFile() const;
    QIcon GetIcon() const;
    void Draw(QPainter& painter, int x, int y) const;

private:
    QByteArray entry_;
    QByteArray data_;
    int userValue_;
    mutable QIcon icon_;
};

class TllIcon : public QObject {
    Q_OBJECT
public:
    using TDeleteEvent = std::function<void(TllIcon* sender, int index)>;
    using TChangeEvent = std::function<void(TllIcon* sender)>;

    explicit TllIcon(QObject* parent = nullptr);
    ~TllIcon() override;

    // Reads an icon file from the device's position; images whose width or
    // height byte is 0 are left out. A header type above 1, or an image
    // count or data offset and size that pass the file's end, raise
    // EllIconException "Ismeretlen formátum!" and leave the list as it was.
    void LoadFromStream(QIODevice& stream, bool append = false, int userValue = 0);
    void LoadFromFile(const QString& fileName, bool append = false);
    void SaveToStream(QIODevice& stream) const;
    QByteArray SaveToBytes() const;
    qint64 GetDataSize() const;
    // Index -1 takes every image of the source; otherwise only that one.
    void CopyFromList(const TllIcon& source, int index, int userValue);
    void Delete(int index);
    void Clear();
    int GetCount() const { return static_cast<int>(images_.size()); }
    const TllIconImage& GetImage(int index) const { return *images_.at(static_cast<size_t>(index)); }
    // By width, then height, then bit count.
    void Sort(bool descending);

    TDeleteEvent OnDelete;
    TChangeEvent OnChange;

private:
    void Changed();

    std::vector<std::unique_ptr<TllIconImage>> images_;
    bool clearing_ = false;
    bool destroying_ = false;
};
