// Raw binary values of the user's registry key, read with their exact size,
// so that a caller can refuse a value of the wrong length.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The value under the user's key path, or nullopt when missing or longer than maxSize.
std::optional<QByteArray> ReadUserBinary(const QString& keyPath, const QString& name, int maxSize);
bool WriteUserBinary(const QString& keyPath, const QString& name, const QByteArray& bytes);
