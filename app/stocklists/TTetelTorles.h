// TOROL: the deletion group's stockless articles marked as deleted by a
// worker under the progress form; the articles still holding stock are
// written into a sheet window, "Nem törölhető tételek", shown at the end.
#pragma once

#include "base/containers/TXThread.h"

#include <QPointer>

class QWidget;
class TF1Form;

namespace stocklists {

class TTetelTorlesThread : public TXThread {
    Q_OBJECT
public:
    // The sheet window is given before the thread starts; it is shown on
    // the window thread at the end of a run that was not stopped.
    TTetelTorlesThread(TF1Form* sheetWindow, QString group);

protected:
    void DoWork() override;

private:
    QPointer<TF1Form> sheetWindow_;
    const QString group_;
};

// The menu code's job: refuses a missing "teteltorol" with its message, else
// runs the thread under a progress form with a sheet window owned by owner.
// A run that did not end with OK raises "A művelet sikertelen".
void RunArticleDeletion(QWidget* owner);

} // namespace stocklists
