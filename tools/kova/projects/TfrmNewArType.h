// "Terület típus" and "Esemény típus": one area or event type's name, icon
// and description; the event type also its form and work-time mode. A form
// no longer active is kept, shown marked, and given back unchanged unless
// another is chosen.
#pragma once

#include "tools/kova/common/KovaWindows.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::projects {

class TfrmNewArType : public QDialog {
    Q_OBJECT
public:
    TfrmNewArType(kova::common::TKovaCom& com, QWidget* owner);

    virtual void Load(const kova::common::TKovaTypeRequest& request);
    virtual kova::common::TKovaTypeRequest Request() const;

protected:
    TfrmNewArType(kova::common::TKovaCom& com, QWidget* owner, int defaultIcon);
    QFormLayout* Fields() const { return fields_; }
    kova::common::TKovaCom& com_;

private:
    void ShowIcon();
    void PickIcon();

    int defaultIcon_;
    int imageId_ = -1;
    QFormLayout* fields_;
    QLineEdit* edName_;
    QLabel* imgIcon_;
    QLabel* lbIcon_;
    QPlainTextEdit* memo_;
    QPushButton* btnOk_;
};

class TfrmNewRpType : public TfrmNewArType {
    Q_OBJECT
public:
    TfrmNewRpType(kova::common::TKovaCom& com, QWidget* owner);

    void Load(const kova::common::TKovaTypeRequest& request) override;
    kova::common::TKovaTypeRequest Request() const override;

private:
    QComboBox* cbForm_;
    QComboBox* cbWorkTime_;
};

bool RunAreaTypeDialog(kova::common::TKovaCom& com, kova::common::TKovaTypeRequest& request);
bool RunReportTypeDialog(kova::common::TKovaCom& com, kova::common::TKovaTypeRequest& request);

}  // namespace kova::projects
