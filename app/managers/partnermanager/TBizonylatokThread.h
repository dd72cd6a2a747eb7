// The loader of the partner manager's voucher list: walks one partner's
// vouchers while the window stays usable. It reads through a data module of
// its own, so the window's cursors and the walk's never move each other, and
// hands the rows to the receiver's thread in queued batches; it never
// touches a widget. The page stops it and waits before it shows another
// partner, and frees it once its finished signal has come.
#pragma once

#include "app/managers/partnermanager/PartnerVouchers.h"

#include <QList>
#include <QThread>

#include <functional>

class TBizonylatokThread final : public QThread {
    Q_OBJECT
public:
    using TRows = std::function<void(QList<partnermanager::TVoucherRow>&& rows)>;
    // Rows handed to the receiver at once.
    static constexpr int BatchSize = 200;

    // onRows runs on the receiver's thread for each batch, in walk order.
    TBizonylatokThread(const QByteArray& partner, const partnermanager::TVoucherPageSettings& settings,
                       QObject* receiver, TRows onRows);

    // The message of a walk that could not read to the end; empty otherwise.
    QString Failure() const { return failure_; }

protected:
    void run() override;

private:
    void Send(QList<partnermanager::TVoucherRow>& batch);

    const QByteArray partner_;
    const partnermanager::TVoucherPageSettings settings_;
    QObject* receiver_;
    TRows onRows_;
    QString failure_;
};
