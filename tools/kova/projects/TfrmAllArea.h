// "Terület felvétele": one area of the same type, name and contact added to
// every live project by a worker (TInsertThread) under the progress window;
// with the box set, projects holding an area of that name are skipped.
#pragma once

#include "tools/kova/controls/TXThread.h"

#include <QDialog>

#include <atomic>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
}
namespace kova::data {
class TKovaDM;
}

namespace kova::projects {

class TInsertThread : public kova::TXThread {
    Q_OBJECT
public:
    TInsertThread(kova::TfrmKovaThread* progress, kova::data::TKovaDM& dm, int typeId, const QString& name,
                  int contactId, bool skipNamed, std::atomic<int>& made);

protected:
    void Work() override;

private:
    kova::data::TKovaDM& dm_;
    int typeId_;
    QString name_;
    int contactId_;
    bool skipNamed_;
    std::atomic<int>& made_;
};

class TfrmAllArea : public QDialog {
    Q_OBJECT
public:
    TfrmAllArea(kova::common::TKovaCom& com, QWidget* owner);

    // "&Feldolgozás": the run, then its outcome told and the dialog closed.
    void Process();

private:
    void TypeChosen();
    void PickType();
    void UpdateProcess();

    kova::common::TKovaCom& com_;
    QComboBox* cbType_;
    QLineEdit* edName_;
    QComboBox* cbContact_;
    QCheckBox* chkSkipNamed_;
    QPushButton* btnProcess_;
};

void ShowAllAreaDialog(kova::common::TKovaCom& com);

}  // namespace kova::projects
