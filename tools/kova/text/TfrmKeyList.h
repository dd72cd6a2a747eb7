// "Kulcsszavak": the module's keywords by initial letter, and the events of
// the chosen keyword, from which an event opens. One window while the module
// lives; it keeps its lists between showings.
#pragma once

#include "tools/kova/common/KovaKeywordSearch.h"

#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::text {

class TfrmKeyList : public QWidget {
    Q_OBJECT
public:
    TfrmKeyList(common::TKovaCom& com, QWidget* owner);
    ~TfrmKeyList() override;

    // Shown on the letter A.
    void ShowFirstLetter();
    // The caption "Kulcsszavak - " and the letter; its keywords listed, the
    // first selected.
    void LoadLetter(QChar letter);
    // The selected keyword's events, the first selected and focused.
    void Search();
    // The selected event's view.
    void OpenSelected();
    // Always ascending: subject, project, owner, responsible, created, status.
    void SortReports(int column);

    QTreeWidget* Keywords() const { return keywords_; }
    QTreeWidget* Reports() const { return reports_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillReports();
    void UpdateActions();

    common::TKovaCom& com_;
    QTreeWidget* keywords_;
    QTreeWidget* reports_;
    QLabel* keyword_;
    QAction* search_;
    QAction* open_;
    std::vector<common::TResultData> results_;
};

}  // namespace kova::text
