// "Nyelvi megnevezések" (FORDIT): the names of one master table in the
// other languages of the system settings, in a sheet: code, the stored
// name, and a column per language. "&Rendben" checks every row, then saves
// the names typed in one transaction; an empty cell keeps the stored name.
#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class TBorvikaHeader;
class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

class Tfordito : public QDialog {
    Q_OBJECT
public:
    explicit Tfordito(QWidget* owner);
    ~Tfordito() override;

    TBorvikaHeader* Header = nullptr;
    TSheetView* Sheet = nullptr;
    QComboBox* Tables = nullptr;
    TXButton* BtnKeres = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TF1Book6& Book() const { return *book_; }

    // The selector's change: the chosen table's names into the sheet.
    void TableChanged();
    // Saves the names of the chosen table; false when nothing was saved.
    bool BtnRendbenClick();

private:
    std::unique_ptr<TF1Book6> book_;
    std::unique_ptr<TTopMan> man_;
    QStringList languages_;
};

QWidget* CreateFordito(QWidget* owner);
