// The user's registry key of the program (UserRegKey under the user's
// values), opened once per process on first use. Calls are made one at a
// time, so worker threads may use it too.
#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>

class QBuffer;

class TUserRegIni {
public:
    // Creates the key when it is missing.
    TUserRegIni();

    // The value directly under the key; def when it is missing.
    QString ReadString(const QString& name, const QString& def) const;
    bool WriteString(const QString& name, const QString& value);
    std::optional<QByteArray> ReadBinary(const QString& name) const;
    bool WriteBinary(const QString& name, const QByteArray& bytes);

private:
    mutable std::mutex mutex_;
};

TUserRegIni& UserRegIni();

QString ReadUserRegString(const QString& name, const QString& def);
void WriteUserRegString(const QString& name, const QString& value);
// False when the binary value is missing or empty; else the stream holds
// exactly its bytes, at position 0.
bool ReadUserRegStream(const QString& name, QBuffer& stream);
// The whole stream becomes the binary value.
void WriteUserRegStream(const QString& name, QBuffer& stream);
