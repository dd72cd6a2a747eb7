// The group list's worker: the sheet "Csoportok", one row per box of each
// group (group, path, box id, code, name), written on the window thread.
#pragma once

#include "base/containers/TXThread.h"

#include <QPointer>

class TF1Form;

namespace stock {

class TClusterThread : public TXThread {
    Q_OBJECT
public:
    // listCode: the page head's list code (the window's name).
    TClusterThread(TF1Form* sheetWindow, QString listCode);

protected:
    void DoWork() override;

private:
    QPointer<TF1Form> sheetWindow_;
    QString listCode_;
};

// The list of the groups under a progress form; the sheet window is shown
// when the worker ended normally. False when it was stopped or failed.
bool RunClusterList(QWidget* owner);

} // namespace stock
