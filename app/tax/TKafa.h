// "Bolti ÁFA" (FKV24): the shop VAT split of the retail takings by rate
// ("&Kisker ÁFA", boltiafa.par) and the apportionment of input VAT
// ("&Arányosítás", aranyos.par), for the year before the start date and up
// to the end date, each printed into a sheet.
#pragma once

#include <QDialog>
#include <QStringList>

class QStackedWidget;
class QTreeWidget;
class TBorvikaHeader;
class TProcessBar;
class TSuperIO;
class TXButton;

namespace tax {

class TKafa : public QDialog {
    Q_OBJECT
public:
    explicit TKafa(QWidget* owner);

    TBorvikaHeader* Header = nullptr;
    TSuperIO* tolDat = nullptr;
    TSuperIO* IgDat = nullptr;
    QTreeWidget* XLVK = nullptr;
    QTreeWidget* XLVA = nullptr;
    TXButton* BtnKisker = nullptr;
    TXButton* BtnAranyos = nullptr;
    TXButton* XButton1 = nullptr;
    TXButton* BtnPardon1 = nullptr;
    TProcessBar* ProcessBar = nullptr;
    QStringList Texts;  // the 40 slots of "fkv24"

    void BtnKiskerClick();
    void BtnAranyosClick();
    void XButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ReadParameterFile(const QString& name, QStringList& lines);
    void Range(uint8_t (&from)[3], uint8_t (&until)[3]) const;
    QString Slot(int slot) const { return Texts.value(slot); }

    QStackedWidget* lists_ = nullptr;
};

QWidget* CreateKafa(QWidget* owner);

} // namespace tax
