// The new-field dialog "Új mező": a field name chosen from the field list,
// or typed.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nymsze {

class TUjMezoForm : public QDialog {
    Q_OBJECT
public:
    explicit TUjMezoForm(QWidget* parent = nullptr);
    void SetFieldList(const QStringList& names);
    // The name chosen (fromList: the list with its second entry preset) or
    // typed; empty when cancelled or nothing was given.
    QString Ask(bool fromList);

    QComboBox* CbMezo = nullptr;
    QLineEdit* EdMezo = nullptr;
    QPushButton* BtnRendben = nullptr;
    QPushButton* BtnPardon = nullptr;
};

} // namespace nymsze
