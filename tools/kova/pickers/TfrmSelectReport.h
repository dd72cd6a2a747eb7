// "Esemény kiválasztása": a project, an area or an event picked in the
// project tree (view 0, every project). In project mode any node that names
// a project will do, in area mode an area or an event, else an event.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kova::common {
class TKovaCom;
class TKovaTreeFrame;
}

namespace kova::pickers {

class TfrmSelectReport : public QDialog {
    Q_OBJECT
public:
    TfrmSelectReport(common::TKovaCom& com, QWidget* owner);
    ~TfrmSelectReport() override;

    // Mode 0 project, 1 area, 2 event (KovaObjectKind): the prompt, the tree
    // read again keeping its focus, shown; on OK the focused ID and name.
    bool Run(int mode, int& id, QString& name);
    common::TKovaTreeFrame* Frame() const { return frame_; }

private:
    bool FocusFits() const;
    void UpdateOk();

    common::TKovaCom& com_;
    common::TKovaTreeFrame* frame_ = nullptr;
    int mode_ = 2;
    QLabel* lbPrompt_;
    QCheckBox* cbShowClosed_;
    QPushButton* btnOk_;
};

} // namespace kova::pickers
