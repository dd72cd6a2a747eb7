// "Üzenet típus": a message type's name and icon; "&Ok" while the name is
// not empty.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

class TfrmMsgType : public QDialog {
    Q_OBJECT
public:
    TfrmMsgType(common::TKovaCom& com, const QString& name, int imageId, QWidget* parent);
    ~TfrmMsgType() override;
    QString Name() const;
    int ImageID() const { return imageId_; }

private:
    void ShowImage();
    void PickImage();

    common::TKovaCom& com_;
    int imageId_;
    QLineEdit* edType_;
    QLabel* imgIcon_;
    QLabel* lbIcon_;
    QPushButton* btnOk_;
};

// True on OK with the name and image out.
bool ExecuteMsgTypeDialog(common::TKovaCom& com, QString& name, int& imageId);

}  // namespace kova::setup
