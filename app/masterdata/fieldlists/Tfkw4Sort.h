// "Mezô sorrend": the user-defined fields of the article table in their
// order, reordered by dragging (or Ctrl+Up and Ctrl+Down) and stored again
// as 1, 2, 3, ... in tree order.
#pragma once

#include <QDialog>

class QTreeWidget;
class TTopFile;
class TXButton;

class Tfkw4Sort : public QDialog {
    Q_OBJECT
public:
    // fieldDefs: the article card's FIELDEF file.
    Tfkw4Sort(QWidget* owner, TTopFile& fieldDefs);

    QTreeWidget* ListaTree = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // Moves the selected node before the node given (the drop).
    void MoveSelectedBefore(int target);
    void BtnRendben1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTopFile& fieldDefs_;
};

// Stores the "CTORZS  " definitions of the file again in the order of defs
// (the copies read when the dialog opened), numbered 1, 2, 3, ..., all in
// one transaction. Definitions that are no longer those copies are refused
// with "Másik felhasználó által módosítva lett"; a refusal or a failure
// leaves the file as it was (shown; false). An empty defs writes nothing.
bool StoreArticleFieldOrder(TTopFile& fieldDefs, const QList<QByteArray>& defs);
