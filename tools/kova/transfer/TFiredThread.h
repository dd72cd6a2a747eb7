// The leaving user's hand-over on KOVA's worker: every event the user owns
// gets a "Szerkesztés" version with the note of the old owner and the new
// owner, the areas and projects of the user's contact the new contact, then
// every event the user is responsible for a "Felelős megváltoztatása"
// version naming the new user. The whole hand-over is one transaction, its
// events read under the store's write lock: a failure or a stop anywhere
// leaves every table as it was, so a user is never half handed over.
#pragma once

#include "tools/kova/controls/TXThread.h"

#include <QString>

namespace kova::common {
class TKovaCom;
}

namespace kova::transfer {

class TFiredThread : public kova::TXThread {
    Q_OBJECT
public:
    // ownerNote: the rich text of the first phase's versions, made on the
    // window thread before the run. committed is set once the hand-over is
    // committed; it outlives the run (the progress window waits for its end).
    TFiredThread(kova::TfrmKovaThread* progress, common::TKovaCom& com, int oldUserId, int newUserId,
                 QString ownerNote, bool& committed);

protected:
    void Work() override;

private:
    void HandOver();
    void TransferOwnership();
    void TransferResponsibility();
    // Runs on the window thread; what it raises goes on on the worker.
    void OnWindowThread(const std::function<void()>& fn);

    common::TKovaCom& com_;
    int oldUserId_;
    int newUserId_;
    QString ownerNote_;
    bool& committed_;
};

}  // namespace kova::transfer
