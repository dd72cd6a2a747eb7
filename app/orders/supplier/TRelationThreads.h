// The walks that fill the two relation lists of the supplier-order window
// while the user keeps working. Each reads through a record-file manager
// of its own, so the window's positions and the walk's never move each
// other; the list changes go to the window thread as queued calls on the
// receiver, and the walk never touches a widget. Whoever owns the receiver
// stops the thread and waits for it before the receiver goes.
#pragma once

#include "app/orders/supplier/rules/Relations.h"

#include <QThread>

#include <functional>

namespace supplierorders {

class TRelationThread : public QThread {
    Q_OBJECT
public:
    using TChanges = std::function<void(const QList<TRelationChange>&)>;

    // onChanges runs on the receiver's thread for each batch.
    TRelationThread(TRelationKind kind, QObject* receiver, TChanges onChanges);

    // The message of a walk that could not read to the end; empty otherwise.
    QString Failure() const { return failure_; }

protected:
    void run() override;

private:
    TRelationKind kind_;
    QObject* receiver_;
    TChanges onChanges_;
    QString failure_;
};

// The customer orders and the supplier orders serving each.
class TVevoBizThread final : public TRelationThread {
    Q_OBJECT
public:
    TVevoBizThread(QObject* receiver, TChanges onChanges);
};

// The articles and the supplier orders holding each.
class TCikkThread final : public TRelationThread {
    Q_OBJECT
public:
    TCikkThread(QObject* receiver, TChanges onChanges);
};

} // namespace supplierorders
