// "Gyorskeresés": picks one of a tree's top-level nodes by part of its
// caption. The caller's captions with their objects stay as given; the list
// shows a working copy, sorted at first, then filtered by the typed text in
// the caller's order.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::tree {

class TfrmSelectRoot : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelectRoot(QWidget* owner = nullptr);
    ~TfrmSelectRoot() override;

    // Modal over the captions; true on OK with an item selected.
    bool Execute(const TStringObjects& captions);
    // "Érvénytelen index" without a selection.
    QString SelectedCaption() const;
    QVariant SelectedObject() const;
    // The working list as shown.
    const TStringObjects& Shown() const { return shown_; }
    int SelectedIndex() const;

    QLineEdit* edSearch;
    QTreeWidget* lvRoots;
    QPushButton* btnSelect;
    QPushButton* btnExit;

    // The index clamped into the list, selected and shown.
    void SelectIndex(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SearchChanged(const QString& text);
    void FillList();
    void Choose();
    int PageRows() const;

    TStringObjects captions_;
    TStringObjects shown_;
};

// The module's one picker, made on first use under the form owner: true on
// OK with the chosen caption and object; else both as they were.
bool ExecuteSelectRoot(common::TKovaCom& com, const TStringObjects& captions, QString& caption, QVariant& object);

}  // namespace kova::tree
