/*
 * Wraps a job's Work() for the base thread: DoWork() runs it and turns an Exception into a message
 * line and the raised_ flag, while the constructors adapt the done handler to the base's OnDone.
 */
#include "tools/kova/controls/TXThread.h"

#include "base/core/Exceptions.h"
#include "tools/kova/controls/TfrmKovaThread.h"

#include <QPointer>

namespace kova {

namespace {

QString KovaThreadFill(const QString& format, const QStringList& arguments)
{
    QString line;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A trailing "%" pairs with a null character and is copied as it stands, as is a
        // placeholder with no argument left: "%s of %d" with the one argument "3" gives "3 of %d".
        const QChar kind = i + 1 < format.size() ? format[i + 1] : QChar();
        if (c == u'%' && kind == u'%') {
            line += u'%';
            ++i;
        } else if (c == u'%' && (kind == u's' || kind == u'd') && next < arguments.size()) {
            line += arguments[next++];
            ++i;
        } else {
            line += c;
        }
    }
    return line;
}

} // namespace

TXThread::TXThread(TDoneEvent onDone)
{
    if (onDone)
        OnDone = [onDone = std::move(onDone)](::TXThread* sender) { onDone(static_cast<TXThread*>(sender)); };
}

TXThread::TXThread(TfrmKovaThread* progress)
{
    // The QPointer turns null when the window is destroyed, so a thread that outlives it calls
    // nothing.
    OnDone = [form = QPointer<TfrmKovaThread>(progress)](::TXThread* sender) {
        if (form)
            form->ThreadDone(static_cast<TXThread*>(sender));
    };
}

void TXThread::SetCaption(const QString& text)
{
    SetTitle(text.left(255));
}

void TXThread::AddMessageFmt(const QString& format, const QStringList& arguments)
{
    AddMessage(KovaThreadFill(format, arguments));
}

void TXThread::DoWork()
{
    // A KOVA job shows no step until it names one.
    SetActionText(QString());
    try {
        Work();
    } catch (const Exception& e) {
        AddMessageFmt(QStringLiteral("Error in thread. (%s) Aborted."), {e.Message()});
        raised_ = true;
    }
}

} // namespace kova
