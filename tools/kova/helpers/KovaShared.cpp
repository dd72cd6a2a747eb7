#include "tools/kova/helpers/KovaShared.h"

#include "tools/kova/data/EKovaException.h"

#include <QCoreApplication>
#include <QThread>

namespace kova::helpers {

namespace {

void RequireWindowThread(const char* what)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        throw data::EKovaAssertion(QStringLiteral("%1 used off the window thread").arg(QLatin1String(what)));
}

}  // namespace

TXStream& SharedXStream()
{
    RequireWindowThread("SharedXStream");
    static TXStream stream;
    return stream;
}

QStringList& SharedStringList()
{
    RequireWindowThread("SharedStringList");
    static QStringList list;
    return list;
}

}  // namespace kova::helpers
