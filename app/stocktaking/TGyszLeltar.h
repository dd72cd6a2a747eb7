// The opening stock by serial number and charge (KESZV10): a workbook of a
// sheet per warehouse read in ("Beolvasás") and posted as "GYN" opening
// vouchers ("&Könyvelés", F10; the rules are SerialOpening).
#pragma once

#include <QDialog>

#include <memory>

class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace stocktaking {

class TGyszLeltar : public QDialog {
    Q_OBJECT
public:
    explicit TGyszLeltar(QWidget* owner);
    ~TGyszLeltar() override;

    TSheetView* LBook;
    TXButton* BtnFeldolg;
    TXButton* BtnRendben1;
    TXButton* BtnPardon1;

    TF1Book6& Book() { return *book_; }
    bool ReadWorkbook(const QString& path);

    void BtnFeldolgClick();
    void BtnRendben1Click();

private:
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TF1Book6> book_;
};

QWidget* CreateGyszLeltar(QWidget* owner);

} // namespace stocktaking
