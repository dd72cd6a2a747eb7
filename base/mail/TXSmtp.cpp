#include "base/mail/TXSmtp.h"

#include "base/core/TRst.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUuid>

namespace {

// An RFC 2047 word for a header text that is not plain ASCII.
QByteArray HeaderWord(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 126)
            return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
    return text.toLatin1();
}

QByteArray Wrapped(const QByteArray& base64)
{
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        out += base64.mid(i, 76) + "\r\n";
    return out;
}

// The address inside "Name <address>", or the text itself.
QByteArray AddressOf(const QString& text)
{
    const qsizetype open = text.indexOf(u'<');
    const qsizetype close = text.indexOf(u'>', open);
    return (open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : text).trimmed().toUtf8();
}

} // namespace

QByteArray TXSmtp::MessageText() const
{
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray m;
    m += "From: " + HeaderWord(MailFrom) + "\r\n";
    m += "To: " + HeaderWord(MailTo) + "\r\n";
    m += "Subject: " + HeaderWord(Subject) + "\r\n";
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Wrapped(MailBody.join(u"\r\n"_qs).toUtf8().toBase64());
    for (const QString& path : Files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;  // Send refuses a missing file before this
        const QByteArray name = HeaderWord(QFileInfo(path).fileName());
        m += "--" + boundary + "\r\nContent-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        m += Wrapped(file.readAll().toBase64());
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

TXSmtp::~TXSmtp()
{
    Password.fill(u'\0');
}

bool TXSmtp::Fail(const QString& text)
{
    if (OnError)
        OnError(text);
    return false;
}

bool TXSmtp::Expect(QSslSocket& socket, int expected)
{
    // A reply may run over several lines ("250-..."); its last has a blank
    // after the code. The lines after the first of an EHLO answer name the
    // server's extensions.
    QStringList lines;
    for (;;) {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(TimeoutMs))
                return Fail(socket.errorString());
        const QString line = QString::fromUtf8(socket.readLine()).trimmed();
        lastResponse_ = line;
        lines << line.mid(4).trimmed().toUpper();
        if (line.size() >= 4 && line[3] == u'-')
            continue;
        if (line.left(3).toInt() != expected)
            return Fail(line);
        extensions_ = lines.mid(1);
        return true;
    }
}

bool TXSmtp::Command(QSslSocket& socket, const QByteArray& line, int expected)
{
    socket.write(line + "\r\n");
    return Expect(socket, expected);
}

bool TXSmtp::Hello(QSslSocket& socket)
{
    return Command(socket, "EHLO localhost", 250);
}

bool TXSmtp::StartTls(QSslSocket& socket)
{
    if (!Command(socket, "STARTTLS", 220))
        return false;
    // Anything the server sent after its answer came in the clear and is
    // no part of the encrypted talk that follows.
    if (socket.bytesAvailable() > 0)
        return Fail(Tr(u"rsSmtpTls=A titkosított kapcsolat nem jött létre: "_qs) + lastResponse_);
    QSslConfiguration config = socket.sslConfiguration();
    config.addCaCertificates(CaCertificates);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    socket.setSslConfiguration(config);
    socket.setPeerVerifyName(Host);
    socket.startClientEncryption();
    if (!socket.waitForEncrypted(TimeoutMs)) {
        QStringList reasons;
        for (const QSslError& error : socket.sslHandshakeErrors())
            reasons << error.errorString();
        if (reasons.isEmpty())
            reasons << socket.errorString();
        return Fail(Tr(u"rsSmtpTls=A titkosított kapcsolat nem jött létre: "_qs) + reasons.join(u"; "_qs));
    }
    return Hello(socket);  // the extensions are asked again over the encrypted connection
}

bool TXSmtp::Login(QSslSocket& socket)
{
    QStringList mechanisms;
    for (const QString& extension : std::as_const(extensions_))
        if (extension.startsWith(u"AUTH "_qs) || extension.startsWith(u"AUTH="_qs))
            mechanisms << extension.mid(5).split(u' ', Qt::SkipEmptyParts);
    const bool plain = mechanisms.contains(u"PLAIN"_qs);
    if (!plain && !mechanisms.contains(u"LOGIN"_qs))
        return Fail(Tr(u"rsSmtpNoLogin=A levelezőkiszolgáló nem fogad bejelentkezést"_qs));
    QByteArray password = (Password.isEmpty() && OnPassword ? OnPassword() : Password).toUtf8();
    if (password.isEmpty())
        return Fail(Tr(u"rsSmtpNoPassword=Jelszó nélkül a levél nem küldhető el"_qs));
    const QByteArray user = UserName.toUtf8();
    bool done;
    if (plain) {
        QByteArray token = ('\0' + user + '\0' + password).toBase64();
        done = Command(socket, "AUTH PLAIN " + token, 235);
        token.fill('\0');
    } else {
        QByteArray token = password.toBase64();
        done = Command(socket, "AUTH LOGIN", 334) && Command(socket, user.toBase64(), 334)
            && Command(socket, token, 235);
        token.fill('\0');
    }
    password.fill('\0');
    return done;
}

bool TXSmtp::Send()
{
    for (const QString& path : Files)
        if (!QFileInfo(path).isReadable())
            return Fail(Tr(u"rsFileNotExist=Az állomány nem található (2)"_qs) + u' ' + path);
    const QStringList recipients = Recipients.isEmpty() ? QStringList{MailTo} : Recipients;
    const bool login = !UserName.isEmpty();

    QSslSocket socket;
    socket.connectToHost(Host, quint16(Port));
    if (!socket.waitForConnected(TimeoutMs))
        return Fail(socket.errorString());
    if (!Expect(socket, 220))
        return false;
    if (OnConnected)
        OnConnected();
    if (!Hello(socket))
        return false;
    if (extensions_.contains(u"STARTTLS"_qs)) {
        if (!StartTls(socket))
            return false;
    } else if (login) {
        return Fail(Tr(u"rsSmtpPlain=A jelszó titkosítatlan kapcsolaton nem küldhető el"_qs));
    }
    if (login && !Login(socket))
        return false;
    if (!Command(socket, "MAIL FROM:<" + AddressOf(MailFrom) + ">", 250))
        return false;
    for (const QString& to : recipients)
        if (!Command(socket, "RCPT TO:<" + AddressOf(to) + ">", 250))
            return false;
    if (!Command(socket, "DATA", 354))
        return false;
    QByteArray data = MessageText();
    data.replace("\r\n.", "\r\n..");  // a line's leading dot is doubled
    socket.write(data);
    if (!Command(socket, ".", 250))
        return false;
    if (OnSended)
        OnSended();
    Command(socket, "QUIT", 221);
    socket.disconnectFromHost();
    if (OnQuit)
        OnQuit();
    return true;
}
