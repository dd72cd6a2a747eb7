/*
 * Fills the service object's window hooks with lambdas that make the message windows, so callers
 * reach them through com alone. Nothing is created while installing; each lambda holds com by
 * reference and does its work when called. The action dialog and the message list go through
 * CachedDialog under a fixed name, while the frame, the new message and the opened message are
 * made anew on each call.
 */
#include "tools/kova/messages/InstallMessageWindows.h"

#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/messages/TFrameMsg.h"
#include "tools/kova/messages/TfrmModMsg.h"
#include "tools/kova/messages/TfrmMsgAction.h"
#include "tools/kova/messages/TfrmMsgList.h"
#include "tools/kova/messages/TfrmNewMsg.h"


#include <memory>

namespace kova::messages {

void InstallMessageWindows(common::TKovaCom& com)
{
    com.Windows.NewMessageFrame = [&com](QWidget* parent) -> common::TKovaMessageFrame* {
        return new TFrameMsg(com, parent);
    };
    com.MessageActionDialog = [&com]() -> common::TKovaMessageActionDialog* {
        QWidget* dialog = com.CachedDialog(QStringLiteral("frmMsgAction"),
                                           [&com](QWidget* owner) { return new TfrmMsgAction(com, owner); });
        return dynamic_cast<TfrmMsgAction*>(dialog);
    };
    com.Windows.ShowNewMessage = [&com](int projectId, std::function<void(int, int)> onSent) {
        // The inner lambda bounds the life of the working notice: it ends with the preparation,
        // before show() is reached. If SetProject fails, the half-made window is deleted and the
        // error goes on to the caller.
        auto* window = [&] {
            helpers::TKovaWorking working(helpers::WorkingPreparingText);
            auto* made = new TfrmNewMsg(com, com.FormOwner());
            made->OnSent = std::move(onSent);
            try {
                made->SetProject(projectId);
            } catch (...) {
                delete made;
                throw;
            }
            made->SelectType(-1);
            return made;
        }();
        window->show();
    };
    // The window comes back loaded but not shown, so showing it is the caller's part.
    com.Windows.NewMessageWindow = [&com](QWidget* owner, int messageId,
                                          const std::function<void()>& handled) -> QWidget* {
        auto* window = new TfrmModMsg(com, owner);
        try {
            window->LoadMessage(messageId);
        } catch (...) {
            delete window;
            throw;
        }
        if (handled)
            window->OnChanged = [handled](TfrmModMsg*, int) { handled(); };
        return window;
    };
    com.Windows.ShowMyMessages = [&com] {
        auto* list = static_cast<TfrmMsgList*>(com.CachedDialog(
            QStringLiteral("frmMsgList"), [&com](QWidget* owner) { return new TfrmMsgList(com, owner); }));
        list->ShowView(1);
        list->show();
        list->raise();
    };
}

}  // namespace kova::messages
