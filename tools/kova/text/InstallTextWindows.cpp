/*
 * Connects the keyword window and the rich-text pad to the common services through callbacks. The
 * keyword window comes from the dialog cache, while a new pad is built for each edit or printout.
 */
#include "tools/kova/text/InstallTextWindows.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/text/TfrmKeyList.h"
#include "tools/kova/text/TfrmPad.h"

#include <QTextEdit>

namespace kova::text {

void InstallTextWindows(common::TKovaCom& com)
{
    com.Windows.ShowKeywords = [&com] {
        auto* window = static_cast<TfrmKeyList*>(com.CachedDialog(
            QStringLiteral("frmKeyList"), [&com](QWidget* owner) { return new TfrmKeyList(com, owner); }));
        // The window is shown before its list loads, so an error raised by the load appears over a
        // visible window.
        try {
            window->ShowFirstLetter();
        } catch (const Exception& error) {
            PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        }
    };
    com.Windows.RunPadDialog = [&com](QTextDocument& text) { return TfrmPad::EditRich(com, text); };
    // A printout's pad is shown by the printout and frees itself when closed.
    com.CreatePrintPad = [&com](const QString& caption) {
        // Only the editor is handed out; the pad around it isn't shown here.
        auto* pad = new TfrmPad(com, com.FormOwner());
        pad->setAttribute(Qt::WA_DeleteOnClose);
        pad->setWindowTitle(caption);
        return pad->Editor();
    };
}

}  // namespace kova::text
