// The knowledge base's request service: other programs of the user (the
// main program's help above all) ask a running KBAS01 to show a topic or to
// open the document search, over the local socket their client names.
// A request is a line with its kind ("DDEGo", "DDEFind"), then a line with
// the macro; the service answers "OK" at once and runs the request later on
// the window thread, so that no client waits while a dialog is open.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace kbas {

class TKbaService : public QObject {
    Q_OBJECT
public:
    // A request's macro lines: none for an empty macro.
    using TMacroHandler = std::function<void(const QStringList& macro)>;

    // A request longer than this is refused.
    static constexpr qsizetype MaxRequestBytes = 4096;

    explicit TKbaService(QObject* parent = nullptr);

    // The handler of a kind of request (compared without regard to case);
    // a request of another kind is refused.
    void Serve(const QString& kind, TMacroHandler handler);
    // Listens at the client's socket. A socket no live server answers (one
    // left by a killed instance) is removed first; one that answers belongs
    // to another running instance and is left to it: false then.
    bool Listen();
    bool Listening() const;

private:
    struct TRequest {
        QString Kind;
        QStringList Macro;
    };
    void Accept();
    // True once the request is whole: two lines, the client's end, or more
    // than the bound.
    static bool Whole(const QByteArray& received, bool ended);
    // Answers the whole request and closes; a served one waits for its run.
    void Take(QLocalSocket* socket, const QByteArray& received);
    void Answer(QLocalSocket* socket, const QByteArray& line);
    // Runs the waiting requests, while no modal window or menu is open: a
    // request run under a dialog or a context menu would change the topic
    // it works on.
    void RunWaiting();

    QLocalServer* server_;
    QTimer* retry_;
    QHash<QString, TMacroHandler> handlers_;  // by the kind in lower case
    QList<TRequest> waiting_;
};

} // namespace kbas
