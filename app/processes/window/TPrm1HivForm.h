// "Hivatkozó elemek": the modal list of registry items the process manager
// shows for an item's references and for its chain's status details. A
// selected row shows its item's memo; "&Megtekint" opens the row's
// attachment; "&Rendben" hands the row's item back to the caller.
#pragma once

#include "app/processes/rules/ItemStatuses.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <cstdint>
#include <functional>
#include <vector>

class QPlainTextEdit;
class QTreeWidget;
class TTopFile;
class TXButton;

namespace processes {

// Opens a store (a ".ddm" attachment) in the store window and shows it. The
// store window registers it; until it does, "&Megtekint" tells the user that
// stores cannot be opened here.
using TStoreOpener = std::function<void(QWidget* owner, const QString& storeName)>;
void RegisterStoreOpener(TStoreOpener opener);
// Opens the store through the registered opener, or tells the user it
// cannot be opened here.
void OpenStore(QWidget* owner, const QString& storeName);

class TPrm1HivForm : public QDialog {
public:
    // protet gives the memos of the rows; statusImages are the process
    // manager's images, the five statuses first.
    TPrm1HivForm(QWidget* parent, TTopFile* protet, const QList<QIcon>& statusImages);
    ~TPrm1HivForm() override;

    // The items referring to the item, and the status details of its chain.
    void FillReferences(TTopFile* prohiv, TTopFile* profej, int32_t itemId, int32_t mailBook, bool fullPath);
    void FillStatusDetails(TTopFile* prolog, TTopFile* profej, int32_t itemId, int userNumber, bool showExcluded,
                           bool fullPath);
    void FillRows(const std::vector<TStatusDetailRow>& rows);

    // The selected row's item; 0 without a selected row.
    int32_t SelectedItem() const;
    // "&Megtekint": the selected row's attachment.
    void OpenAttachment();

    QTreeWidget* XlvHivlist;
    QPlainTextEdit* Memo;
    TXButton* XButton1;
    TXButton* BtnRendben;
    TXButton* BtnPardon;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SelectItem();

    TTopFile* protet_;
    QList<QIcon> statusImages_;
};

} // namespace processes
