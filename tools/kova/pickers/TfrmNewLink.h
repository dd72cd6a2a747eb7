// "Hivatkozás": the event another event links to, picked by walking the
// projects of one letter, their areas and their events.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::pickers {

// A letter bar's caption suffix: " - Összes", " - A-B", " - Z-".
QString LetterRangeCaption(int tag);
// The letter bar: the caption (its mnemonic focusing buddy, when given),
// then "Össz&es" (tag -1) and "A" to "Z" (tags 0 to 25, objects "lbAll",
// "lbA" …), each as wide as its text and handing its tag to load.
QHBoxLayout* NewLetterBar(QWidget* parent, const QString& caption, QWidget* buddy,
                          const std::function<void(int tag)>& load);

class TfrmNewLink : public QDialog {
    Q_OBJECT
public:
    TfrmNewLink(common::TKovaCom& com, QWidget* owner);

    // Opens on the letter "A"; true on OK.
    bool Execute();
    // The projects of the tag (-1 every letter, 0 "A" … 25 "Z").
    void LoadProjects(int tag);
    // The focused event node's event (-1 for another node) and subject.
    int SelectedReportID() const;
    QString SelectedSubject() const;

private:
    void Expand(QTreeWidgetItem* node);

    common::TKovaCom& com_;
    QTreeWidget* tree_;
    QPushButton* btnOk_;
};

} // namespace kova::pickers
