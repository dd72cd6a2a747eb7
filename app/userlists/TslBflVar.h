// The field picker of the list editor: the fields of one record file with
// the file they point to, their type and length, all unticked; the pop-up
// menu ticks or clears them all, "&Rendben" keeps the ticked ones in the
// order of their offsets. Its placement is kept under the user's key
// (value "slBflVar": left, top, width and height, 32-bit each).
#pragma once

#include "app/userlists/rules/ListFields.h"

#include <QDialog>

class QTreeWidget;
class TXButton;

class TslBflVar : public QDialog {
    Q_OBJECT
public:
    TslBflVar(QWidget* owner, const QString& fileName);

    QTreeWidget* Mezok;
    TXButton* BtnRendben;
    TXButton* BtnPardon;

    void CheckAll(bool checked);
    // The ticked fields by offset.
    QList<userlists::TPickField> Chosen() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QList<userlists::TPickField> fields_;
};
