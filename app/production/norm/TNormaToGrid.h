// "Norma lebontása" (NORMGRID): the live vouchers of a chosen type with
// their partners.
#pragma once

#include <QDialog>

#include <memory>

class QTreeWidget;
class TBorvikaHeader;
class TBorvikaSIO;
class TTopMan;
class TXButton;

class TNormaToGrid : public QDialog {
    Q_OBJECT
public:
    explicit TNormaToGrid(QWidget* owner);
    ~TNormaToGrid() override;

    TBorvikaHeader* Header;
    TBorvikaSIO* Btipus;
    QTreeWidget* XLV;
    TXButton* BtnFeldolg1;
    TXButton* BtnPardon1;

    // Lists the vouchers of the type in Btipus.
    void ListVouchers();

private:
    std::unique_ptr<TTopMan> man_;
};
