// What the item property windows ask of the process manager window that
// owns them: its selection, its files, its lists and dialogs. The property
// windows keep no state of the manager's own; the manager implements this.
#pragma once

#include "app/processes/rules/ItemBlocks.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TTopFile;
class TTopMan;

namespace processes {

class TBORVIKASFSManager;
class TPrMD;

// A partner chosen in the manager's partner list "Ügyfél lista".
struct TPrmPartnerChoice {
    QByteArray code;  // 6 characters
    QString name;     // trimmed, for display
    int paymentDays = -1;  // -1: the partner has none
};

// The details a history node shows in the status bar.
struct TPrmHistoryDetails {
    QString filingNumber;  // "Iktatószám:"
    QString owner;         // "Tulajdonos:"
};

class TPrmHost {
public:
    virtual ~TPrmHost() = default;

    // The manager's data module: its cursors on the boxes, items, references
    // and the voucher files.
    virtual TPrMD& Data() = 0;
    // The manager's table manager: the year's voucher files (BIZDEV, the job
    // numbers, the articles) and the status log PROLOG the saves write into.
    virtual TTopMan& Tables() = 0;
    // The manager's one store window, made on first use.
    virtual TBORVIKASFSManager& StoreWindow() = 0;
    // The logged-in user's number.
    virtual int UserNumber() const = 0;

    // The box selected in the tree; false when none is.
    virtual bool SelectedBox(schema::PROFEJ_Record& box) const = 0;
    // The list the manager shows now.
    virtual TItemList CurrentList() const = 0;
    // The selected row of the current list; nullptr when none is selected.
    // A save writes the row's item and position back into it.
    virtual TItemBlock* SelectedBlock() = 0;
    // The user-status names of the program parameters, index = `fhstat`.
    virtual QStringList UserStatusNames() const = 0;
    // The business year's calendar (WorkCalendar.h) the due dates count over.
    virtual QByteArray YearCalendar() const = 0;

    // The memo of the selected row's item into the control, and back: a
    // changed text is stored (at most 16 384 characters).
    virtual void LoadMemo(QPlainTextEdit* memo) = 0;
    virtual void SaveMemo(QPlainTextEdit* memo) = 0;
    // The history tree and the references list of the selected row's item.
    virtual void FillHistoryTree(QTreeWidget* tree) = 0;
    virtual void FillReferenceList(QTreeWidget* list) = 0;
    // A history node's details for the status bar.
    virtual TPrmHistoryDetails TorTreeChange(const QTreeWidgetItem* node) = 0;
    // A reference from the root of the item's chain to the other item, and
    // the removal of the reference a references-list row stands for.
    virtual void AddReference(int32_t itemId, int32_t referredId) = 0;
    virtual void RemoveReference(const QTreeWidgetItem* row) = 0;
    // The manager in item-selection mode, modal: the chosen item's id, or 0.
    virtual int32_t SelectItemByBox(QWidget* owner) = 0;

    // The partner list "Ügyfél lista" from the current partner; false when
    // cancelled. The partner editor for a new partner: its name, or empty.
    virtual bool PickPartner(QWidget* receiver, TPrmPartnerChoice& choice) = 0;
    virtual QString NewPartner(QWidget* receiver) = 0;
    // The employee list "Munkavállalók lista": the chosen name (40
    // characters, trimmed); false when cancelled.
    virtual bool PickEmployee(QWidget* receiver, QString& name) = 0;

    // After a save: the attachment's file attributes from the old name to
    // the new one (the box's store rules), and the current list repainted.
    virtual void ChkFileAttrib(const QString& oldName, const QString& newName) = 0;
    virtual void RepaintList() = 0;
};

} // namespace processes
