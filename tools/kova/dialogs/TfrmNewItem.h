// "Új hozzászólás": the text of a new contribution to a discussion topic.
// One instance serves every use (kept by the service object), emptied
// before each.
#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace kova::dialogs {

class TfrmNewItem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewItem(QWidget* owner);
    ~TfrmNewItem() override;

    // Empty, with the focus in the text.
    void Reset();
    // The text as the rich-text blob of a contribution.
    QString RichText() const;

private:
    QTextEdit* edText_;
    QPushButton* btnOk_;
};

}  // namespace kova::dialogs
