// The main window's source documentation commands with their questions:
// the sources chosen, the options dialog, the boxes of a run, and the
// documentation template.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/pasdoc/KbaPasDoc.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QTextEdit;
class QWidget;

namespace kbas {

// Who runs the generator and where.
struct TDocRunner {
    QWidget* Window = nullptr;
    QByteArray ParentId;  // the selected topic
    QByteArray Owner;
    QString UserName;
    std::function<void(const QString&)> Status;  // the status bar's fourth panel
};

// "Create Delphi doc... (Std)" and "(Adv)": true when topics were made.
bool RunPlainDoc(TKbaFiles& files, const TDocRunner& runner);
bool RunAdvancedDoc(TKbaFiles& files, const TDocRunner& runner);

// "Insert template": the editor's text replaced by the documentation
// skeleton under the caption; typing goes on in the default size.
void FillDocTemplate(QTextEdit* edit, const QString& caption);

} // namespace kbas
