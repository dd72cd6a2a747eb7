// The exception classes of the runtime core. Each carries its message as
// text a person reads; the message has passed the message table already.
#pragma once

#include <QString>

#include <stdexcept>

// Base of every exception the system raises on purpose.
class EBorvikaException : public std::runtime_error {
public:
    explicit EBorvikaException(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A file could not be opened, read or written: "<error text>: <file name>".
class EBorvikaIOException : public EBorvikaException {
public:
    using EBorvikaException::EBorvikaException;
};
