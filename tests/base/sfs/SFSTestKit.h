// A folder of its own for each test, the bytes of a file as written, and
// documents handed to the store from memory.
#pragma once

#include "base/sfs/TllSFS.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace sfstest {

inline QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

inline void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

template <class T>
T At(const QByteArray& bytes, qsizetype offset)
{
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof(T));
    return qFromLittleEndian(value);
}

inline double DateAt(const QByteArray& bytes, qsizetype offset)
{
    double value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// A document held in memory, read by the store as a stream.
class TDocument {
public:
    explicit TDocument(QByteArray bytes) : bytes_(std::move(bytes)), buffer_(&bytes_)
    {
        buffer_.open(QIODevice::ReadOnly);
    }
    QBuffer& Stream() { return buffer_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
};

inline QByteArray Extracted(TllSFS& store, const QString& folder, const QString& name, TDateTime date)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    store.ExtractToStream(buffer, folder, name, date);
    return bytes;
}

inline void Add(TllSFS& store, const QString& folder, const QString& name, const QByteArray& bytes,
                TDateTime date, const QString& comment = {})
{
    TDocument document(bytes);
    store.AddStream(document.Stream(), folder, name, date, comment);
}

// The message of the store's error the act raises; empty when none.
inline QString Message(const std::function<void()>& act)
{
    try {
        act();
    } catch (const EllSingleFileSystem& error) {
        return error.Message();
    }
    return {};
}

inline const QString NotAllowed = QStringLiteral("A művelet nem végrehajtható!");

// A folder that lives as long as the test.
class TStoreFolder : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return folder_.filePath(name); }
    std::unique_ptr<TllSFS> Store(const QString& name, uint8_t kind, int32_t userId = 1,
                                  const QString& userName = QStringLiteral("Kovács Éva"))
    {
        auto store = std::make_unique<TllSFS>(PathOf(name), kind, 7, 42, userId, userName);
        store->ShowProgress = false;
        return store;
    }

    QTemporaryDir folder_;
};

// 15 March 2004 and the given time.
inline TDateTime March15(int hour, int minute, int second, int msec = 0)
{
    return 38061.0 + (hour * 3600.0 + minute * 60.0 + second + msec / 1000.0) / 86400.0;
}

} // namespace sfstest
