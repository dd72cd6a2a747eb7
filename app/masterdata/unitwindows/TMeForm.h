// "Mértékegységek": the one-column unit chooser the article card fills with
// the unit definitions and reads the selected row of.
#pragma once

#include <QByteArray>
#include <QDialog>

class TXButton;
class TXListView;

class TMeForm : public QDialog {
    Q_OBJECT
public:
    explicit TMeForm(QWidget* owner);

    TXListView* AlapMe = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // A line with its unit code.
    void AddUnit(const QByteArray& code, const QString& line);
    // The selected row's unit code; empty after "&Pardon".
    QByteArray ChosenUnit() const;

    void BtnRendben1Click();
    void BtnPardon1Click();

protected:
    void showEvent(QShowEvent* event) override;
};
