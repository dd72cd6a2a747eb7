// One received mail message taken apart: its header fields decoded and its
// attachments with their bytes, each part decoded once from the message as
// received (Base64 or quoted-printable by its own transfer encoding).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct TMimeAttachment {
    QString Name;  // as the sender named it, header words decoded
    QByteArray Data;
};

struct TMimeMessage {
    QString From, To, Subject, Date;
    QList<TMimeAttachment> Attachments;
};

TMimeMessage ParseMimeMessage(const QByteArray& raw);

// A sender's attachment name as a plain file name: no folders, none of the
// characters a file name may not hold, never "." or ".."; "melleklet" when
// nothing is left.
QString PlainAttachmentName(const QString& name);
