/*
 * Settles first whether the attachment is a file or a store, then runs the matching window. An
 * existing name decides by its extension; without one, the program parameter or the box's version
 * control selects a store, and only if neither does is the user asked. The file path goes through
 * the import window, the store path through the caller's store window, and fileName carries the
 * result back.
 */
#include "app/processes/store/PickAttachment.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/processes/store/TFrmPrmImport.h"
#include "app/processes/store/TfrmSFSSelect.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PROFEJ.h"

#include <QFileInfo>

namespace processes {
namespace {

// A box that cannot be read is shown as the record layer's error and
// counts as not under version control.
bool UnderVersionControl(int32_t boxId)
{
    TTopMan tables;
    TTopFile* profej = tables.Profej();
    schema::PROFEJ_Record box{};
    if (FindProcess(profej, boxId, box))
        return box.verzio == 1;
    profej->ReportError();
    return false;
}

} // namespace

// Only the last extension counts, after trimming: "plan.DDM " is a store, "scan.tar.gz" a file and
// "README" none.
TAttachmentKind AttachmentKind(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName.trimmed()).suffix();
    if (suffix.isEmpty())
        return TAttachmentKind::None;
    return suffix.compare(QLatin1String("ddm"), Qt::CaseInsensitive) == 0 ? TAttachmentKind::Store
                                                                          : TAttachmentKind::File;
}

bool PickAttachment(TBORVIKASFSManager& storeWindow, QString& fileName, const QString& boxName, int32_t itemId,
                    int filingNumber, int32_t boxId, const QString& sourceFolder, const QString& targetFolder,
                    QWidget* owner)
{
    const bool versioned = UnderVersionControl(boxId);
    TAttachmentKind kind = AttachmentKind(fileName);
    // Remembered before kind is changed below, because a store chosen now still needs a new name
    // while a named one is just opened.
    const bool named = kind != TAttachmentKind::None;
    if (kind == TAttachmentKind::None) {
        if (Sysr().ddmdefault || versioned) {
            kind = TAttachmentKind::Store;
        } else {
            TfrmSFSSelect question(owner);
            const int answer = question.Execute();
            // A negative answer means cancelled, 0 a file, and a higher one a store.
            if (answer < 0)
                return false;
            kind = answer == 0 ? TAttachmentKind::File : TAttachmentKind::Store;
        }
    }
    if (kind == TAttachmentKind::File) {
        TFrmPrmImport import(owner);
        import.SioFrom->SetText(sourceFolder.trimmed());
        import.SioTo->SetText(targetFolder);
        if (ShowModalScripted(&import) == QDialog::Accepted) {
            fileName = import.ResultFile();
            // The imported file may itself be a store; it is then opened at once, like one already
            // attached.
            if (AttachmentKind(fileName) == TAttachmentKind::Store)
                storeWindow.OpenStore(fileName, itemId, true, boxId, false);
        }
        return true;
    }
    if (named) {
        storeWindow.OpenStore(fileName, itemId, true, boxId, false);
        return true;
    }
    // Checked only on this path, since just a new store's name is built from the target folder.
    if (targetFolder.trimmed().isEmpty())
        throw EBorvikaException(QStringLiteral("Nincs megadva a doboz célkönyvtára!"));
    storeWindow.OpenStore(NewStoreFileName(targetFolder, boxName.trimmed(), filingNumber), itemId, true, boxId,
                          false);
    // The name is taken from the store the window really holds; if it holds none, fileName stays
    // as it was.
    if (storeWindow.Store())
        fileName = storeWindow.Store()->FileName();
    return true;
}

} // namespace processes
