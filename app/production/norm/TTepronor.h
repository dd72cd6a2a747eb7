// "KESZ18": the issue of materials by norm (NormIssue.h) run from a window
// that lists the items it processed; "Nyomtat" writes the list into a sheet.
#pragma once

#include <QDialog>

#include <memory>

class QTreeWidget;
class TBorvikaHeader;
class TCtkiegx;
class TProcessBar;
class TTopMan;
class TXButton;

class TTepronor : public QDialog {
    Q_OBJECT
public:
    explicit TTepronor(QWidget* owner);
    ~TTepronor() override;

    TBorvikaHeader* Header;
    QTreeWidget* LV;
    TXButton* BtnFeldolg1;
    TXButton* BtnPardon1;
    TXButton* BtnNyomtat;
    TProcessBar* ProcessBar1;

    void BtnFeldolg1Click();
    void BtnNyomtatClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCtkiegx> articleFields_;
};
