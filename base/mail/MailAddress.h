// The addresses of a mail as they go into the talk with an SMTP server.
#pragma once

#include <QByteArray>
#include <QString>

// The address inside "Name <address>", or the text itself.
QString BareAddress(const QString& text);
// An address goes into the talk with the server as it is: a line break in it
// would end the command and start one of the text's own choosing, a bracket
// would close the address early.
bool IsSafeMailAddress(const QString& text);
// "<address>" for MAIL FROM and RCPT TO.
QByteArray EnvelopeAddress(const QString& text);
