// The lower area of the process manager's item side: the status details of
// the selected item's chain (`XlvStatlist`), its references (`XlvHivlist`)
// and its memo, read-only, with "Bejegyzés" that appends a note and may set
// the chain's processed copies back to read.
#pragma once

#include "app/processes/rules/ItemStatuses.h"

#include <QIcon>
#include <QList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TTopFile;

namespace processes {

// Asks a note and appends it, signed, to the memo; false when none was
// given. The note window lies above the process manager: it registers
// itself here.
using TNoteAsker = std::function<bool(QPlainTextEdit& memo)>;
void RegisterNoteAsker(TNoteAsker asker);

// protet must be a handle that writes: "Bejegyzés" saves the memo and resets
// statuses through it.
struct TPrmDetailFiles {
    TTopFile* profej = nullptr;
    TTopFile* protet = nullptr;
    TTopFile* prolog = nullptr;
    TTopFile* prohiv = nullptr;
};

class TPrmDetails : public QWidget {
    Q_OBJECT
public:
    TPrmDetails(const TPrmDetailFiles& files, int userNumber, QWidget* parent = nullptr);

    QTreeWidget* XlvStatlist = nullptr;
    QTreeWidget* XlvHivlist = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnBejegyzes = nullptr;
    // The popup of both lists: "Csatolt állomány betöltése", "Ugrás a tételre".
    QMenu* ListMenu = nullptr;

    // Shows the item (0: none): its memo, and the lists that are visible.
    void SetItem(int32_t itemId);
    int32_t Item() const { return itemId_; }
    // Rebuilds the lists that are visible.
    void RefreshLists();
    // "Teljes útvonal": the boxes by their path from the top.
    void SetFullPath(bool fullPath);
    // The mail book (SYSTEM postaiktat): its items' references are not followed.
    void SetMailBook(int32_t box) { mailBook_ = box; }
    // The status images (0 "Olvasatlan" .. 4 "Téves") of the status column.
    void SetStatusImages(const QList<QIcon>& images) { statusImages_ = images; }

signals:
    // "Csatolt állomány betöltése" on a list row: the row's item and file.
    void OpenAttachment(int32_t itemId, const QString& file);
    // "Ugrás a tételre" or a double click on a list row.
    void GoToItem(int32_t itemId);
    // The memo or statuses of the chain were written.
    void ItemChanged(int32_t itemId);

private:
    void FillStatusList();
    void FillReferenceList();
    void LoadMemo();
    void AddNote();
    int32_t RowItem(QTreeWidgetItem* row) const;

    TPrmDetailFiles files_;
    int userNumber_ = 0;
    int32_t itemId_ = 0;
    int32_t mailBook_ = 0;
    bool fullPath_ = false;
    QList<QIcon> statusImages_;
    QTreeWidget* menuList_ = nullptr;  // the list whose popup is open
};

} // namespace processes
