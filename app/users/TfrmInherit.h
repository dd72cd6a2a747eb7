// "Származtatás": the source and target views of a copy of the memberships;
// "&Rendben" only while the two differ.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

class TfrmInherit : public QDialog {
    Q_OBJECT
public:
    // Both drop-downs list the seven views, preset to the view.
    TfrmInherit(int view, QWidget* parent = nullptr);

    int Source() const;
    int Target() const;

private:
    QComboBox* cbSource_;
    QComboBox* cbTarget_;
    QPushButton* btnOk_;
};

// True with the two views on "&Rendben".
bool ExecuteInherit(int view, int& source, int& target, QWidget* parent);
