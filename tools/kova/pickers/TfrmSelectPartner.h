// "Partnerek": a partner of the program's partner file, picked by the first
// letter of its name and its town. The letter and town stay for the next
// use.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::pickers {

class TfrmSelectPartner : public QDialog {
    Q_OBJECT
public:
    TfrmSelectPartner(common::TKovaCom& com, QWidget* owner);

    // The partners of the tag (-1 all, 0 "A" … 25 "Z") in the chosen town.
    void LoadPartners(int tag);
    bool Execute();
    QString SelectedCode() const;
    QString SelectedName() const;
    int Letter() const { return tag_; }

private:
    common::TKovaCom& com_;
    int tag_ = 0;
    QComboBox* cbTown_;
    QTreeWidget* tree_;
    QPushButton* btnOk_;
};

} // namespace kova::pickers
