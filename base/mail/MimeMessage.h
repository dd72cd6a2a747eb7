// Mail messages taken apart and put together, by gmime: a received message
// with its header fields decoded and its attachments' bytes (each part
// decoded once, from the message as received), and the message TXSmtp
// sends.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TMimeAttachment {
    QString Name;  // as the sender named it, decoded
    QByteArray Data;
};

struct TMimeMessage {
    QString From, To, Subject, Date;
    QList<TMimeAttachment> Attachments;
};

TMimeMessage ParseMimeMessage(const QByteArray& raw);

struct TMimeOutgoing {
    QString From, To, Subject;
    QStringList Body;
    bool Html = false;
    QStringList Files;  // attached under their file names
};

// The message as it goes out after DATA, lines ending in CRLF; false with
// the file's name when an attachment cannot be read.
bool BuildMimeMessage(const TMimeOutgoing& mail, QByteArray& message, QString& unreadable);

// A sender's attachment name as a plain file name: no folders, none of the
// characters a file name may not hold, never "." or ".."; "melleklet" when
// nothing is left.
QString PlainAttachmentName(const QString& name);
