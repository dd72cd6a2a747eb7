// The exception classes of the runtime core. Each carries its message as
// text a person reads; the message has passed the message table already.
#pragma once

#include <QString>

#include <stdexcept>

// Root of every exception the system raises on purpose; a handler for it
// catches them all, as the platform's root exception class did.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The system's own errors of the runtime core (standard procedures, helpers,
// table-manager finders, number parser).
class EBorvikaException : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened, read or written: "<error text>: <file name>".
class EBorvikaIOException : public EBorvikaException {
public:
    using EBorvikaException::EBorvikaException;
};
