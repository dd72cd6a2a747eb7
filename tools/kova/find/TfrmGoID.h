// "Azonosító szerinti keresés": asks for an event ID, keeping the recent
// ones under GoList. Modal, owned by the module's form owner, released
// after use (TKovaCom::InputReportID).
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kova::find {

class TfrmGoID : public QDialog {
    Q_OBJECT
public:
    static constexpr int HistoryLength = 10;

    explicit TfrmGoID(QWidget* owner);
    ~TfrmGoID() override;

    // The integer of the text; 0 for a text that is no number.
    int ReportID() const;

private:
    void UpdateOk();
    void Confirm();

    QComboBox* cbID_;
    QPushButton* btnOk_;
};

// True with the typed ID when the dialog ended with "&Ok".
bool InputReportID(QWidget* owner, int& reportId);

}  // namespace kova::find
