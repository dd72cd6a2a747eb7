// "Keresés": the search dialog over a list of texts. The list shows the
// texts that match what is typed into the search field (FilterByMask) and
// asks for each text as it is drawn; the keys move the selection from the
// search field as well as from the list, Enter takes the selected entry.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QTreeView;
class TSelectModel;

class TfrmSelect : public QDialog {
    Q_OBJECT
public:
    // The dialog keeps its own copy of source.
    explicit TfrmSelect(const TStringObjects& source, QWidget* parent = nullptr);
    ~TfrmSelect() override;

    // The selected entries of the working list (text and object).
    TStringObjects SelectedEntries() const;
    int SelectedIndex() const;
    int Count() const { return static_cast<int>(working_.size()); }
    // Rows the list shows at once.
    int VisibleRows() const;

    QLabel* lbFind;
    QLineEdit* edFind;
    QTreeView* LV;
    QAction* aExit;
    QAction* aUp;
    QAction* aDown;
    QAction* aFirst;
    QAction* aLast;
    QAction* aPageUp;
    QAction* aPageDown;
    QAction* aSelect;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edFindChange();
    // Clamped to the list; nothing on an empty list.
    void MoveTo(int index);
    void Refresh();

    const TStringObjects source_;
    TStringObjects working_;
    TSelectModel* model_;
};

// OK puts the selected entry into result and answers true when there is
// one; Cancel empties result and answers false.
bool SelectFromList(const TStringObjects& source, TStringObjects& result);
