#include "platform/TelephoneCall.h"

#include <QDesktopServices>
#include <QUrl>

int RequestVoiceCall(const QString& number)
{
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number.trimmed());
    return QDesktopServices::openUrl(url) ? 0 : -1;
}
