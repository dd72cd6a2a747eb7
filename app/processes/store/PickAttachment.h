// The attachment of a registry item chosen from its property window: an
// ordinary file from the box's source folder (attached where it lies or
// copied into the target folder), or the item's store in the store window.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace processes {

class TBORVIKASFSManager;

enum class TAttachmentKind { None, File, Store };

// None for a name without extension; a store is known by ".ddm" in any case.
TAttachmentKind AttachmentKind(const QString& fileName);

// Decides the kind of attachment (asking when the box and the parameters do
// not), then brings in a file or opens the store. True when fileName holds
// the chosen attachment, false when the user cancelled (fileName unchanged).
// Raises EBorvikaException "Nincs megadva a doboz célkönyvtára!" when a new
// store is wanted and the box has no target folder.
bool PickAttachment(TBORVIKASFSManager& storeWindow, QString& fileName, const QString& boxName, int32_t itemId,
                    int filingNumber, int32_t boxId, const QString& sourceFolder, const QString& targetFolder,
                    QWidget* owner = nullptr);

} // namespace processes
