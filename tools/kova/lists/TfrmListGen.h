// "Listakészítő": the open list definitions under the root "Listák", each
// edited on the general page (name, columns with widths, grouping, order)
// and kept in ".kvl" files; "Feldolgozás" runs the list's worker into a new
// list sheet under the progress window. The window is made once and hidden
// when closed; at its end the open lists' files are kept for the next
// start, with the recent files and its two check boxes.
#pragma once

#include "tools/kova/lists/KovaListFile.h"

#include <QMainWindow>

#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace kova {
class TfrmKovaThread;
}

namespace kova::common {
class TKovaCom;
class TKovaListSheet;
}

namespace kova::lists {

class TfrmListGen : public QMainWindow {
    Q_OBJECT
public:
    TfrmListGen(common::TKovaCom& com, QWidget* owner);
    ~TfrmListGen() override;

    // A new list of the kind, named by the input box; none when the name
    // is empty.
    void NewList(int kind);
    void NewNamedList(int kind, const QString& name);
    // Nothing for a file that is not there; a file open already asks first.
    void OpenList(const QString& path);
    void SaveList(QTreeWidgetItem* node, const QString& path);
    void Save();
    void SaveAs();
    void CloseList();
    void CloseAll();
    // The selected list into a new list sheet, which it gives back (none
    // when the run wrote nothing).
    common::TKovaListSheet* Process();
    void ChangeWidth();
    void AddFormFields();
    void DeleteFormField();
    void SetAllColumns(bool checked);

    // The window's fields into the node's definition, and back.
    void StoreNode(QTreeWidgetItem* node);
    void ShowNode(QTreeWidgetItem* node);
    TListNodeData* ListOf(QTreeWidgetItem* node) const;
    TListNodeData* SelectedList() const;
    QAction* Action(const QString& name) const;
    const QStringList& RecentFiles() const { return recent_; }

    QTreeWidget* Tree;
    QTreeWidgetItem* Root;
    QTabWidget* Pages;
    QWidget* tsOptions;
    QWidget* tsProjectGeneral;
    QWidget* tsProjectFilter;
    QWidget* tsAreaFilter;
    QLineEdit* edListName;
    QTreeWidget* lvFields;
    QComboBox* cbGroup;
    QComboBox* cbSort;
    QCheckBox* cbSaveDesktop;
    QCheckBox* cbFixWidths;
    QLabel* Status[3];
    std::vector<QLineEdit*> ProjectFilters;
    std::vector<QLineEdit*> AreaFilters;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* NewAction(const char* name, const QString& caption, const std::function<void()>& run,
                       const QKeySequence& key = {});
    void BuildActions();
    void BuildPages();
    QWidget* FilterPage(const char* name, const QStringList& captions, std::vector<QLineEdit*>& edits);
    QTreeWidgetItem* AddListNode(TListNodeData list);
    void ShowRootPage();
    void ShowStatus();
    void MarkModified();
    void AddRecentFile(const QString& path);
    void UpdateActions();
    void Run(const std::function<void()>& command);

    common::TKovaCom& com_;
    kova::TfrmKovaThread* progress_;
    QVBoxLayout* recentLinks_;
    QStringList recent_;
    bool loading_ = false;
    std::map<QString, QAction*> actions_;
};

}  // namespace kova::lists
