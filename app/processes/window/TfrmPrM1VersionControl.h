// "Események": the versions of a folder of document stores that wait for
// approval, as the folder's event file records them. A user with the approve
// right on the store's box approves the selected one; any user opens its
// store.
#pragma once

#include "base/sfs/TllSFE.h"

#include <QDialog>
#include <QList>

#include <memory>

class QTreeWidget;
class TTopMan;
class TXButton;

namespace processes {

class TPrmHost;

class TfrmPrM1VersionControl : public QDialog {
    Q_OBJECT
public:
    TfrmPrM1VersionControl(QWidget* owner, const QString& folder);
    ~TfrmPrM1VersionControl() override;

    // The pending versions of the folder, in file order; the first selected.
    void LoadList();
    // "&Jóváhagy": the selected version, after its comment.
    void Approve();
    // "Megnyit": the selected row's store in the store window.
    void OpenSelectedStore();

    QTreeWidget* xlvEvents;
    TXButton* BtnMegnyit;
    TXButton* BtnJovahagy;
    TXButton* BtnPardon;

private:
    void RowSelected();
    // The selected row's event; nullptr without a selection.
    const TllSFEEvent* SelectedEvent() const;
    // Whether the user may approve the event: a pending version and right 8
    // on the box the store's own header names.
    bool MayApprove(const TllSFEEvent& event);

    QString folder_;
    std::unique_ptr<TTopMan> man_;
    QList<TllSFEEvent> events_;
};

// Shows the events window of the folder (trimmed, a "/" added) modally.
void ShowPendingEvents(QWidget* owner, const QString& folder);
// "Események...": the events window of the selected box's target folder.
void ShowBoxPendingEvents(QWidget* owner, const TPrmHost& host);

} // namespace processes
