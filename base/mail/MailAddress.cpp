#include "base/mail/MailAddress.h"

QString BareAddress(const QString& text)
{
    const qsizetype open = text.indexOf(u'<');
    const qsizetype close = text.indexOf(u'>', open);
    return (open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : text).trimmed();
}

bool IsSafeMailAddress(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    const QString address = BareAddress(text);
    return !address.contains(u'<') && !address.contains(u'>');
}

QByteArray EnvelopeAddress(const QString& text)
{
    return '<' + BareAddress(text).toUtf8() + '>';
}
