// "Tárgyi eszköz ellemzés" (ESZKELL): the posted asset documents of the
// business year against the items of the "AE" vouchers; lists the pairs
// whose voucher is missing or whose movement code or amount differs, and
// the voucher items no document claims.
#pragma once

#include "app/assets/rules/AssetRecords.h"

#include <QDialog>

#include <functional>
#include <memory>

class QTreeWidget;
class TBorvikaHeader;
class TProcessBar;
class TTopMan;
class TXButton;

namespace assets {

class TTAEIntegrity : public QDialog {
    Q_OBJECT
public:
    explicit TTAEIntegrity(QWidget* owner);
    ~TTAEIntegrity() override;

    TBorvikaHeader* BorvikaHeader;
    QTreeWidget* XLV;
    TProcessBar* ProcessBar1;
    TXButton* BtnRendben1;
    TXButton* BtnFeldolg1;
    TXButton* BtnPardon1;

    // Opens a document in the asset document window; none while that
    // window is not part of the program.
    static std::function<void(QWidget* owner, const TAssetDocument& document)>& DocumentOpener();

    void BtnRendben1Click();
    // "&Feldolgozás" and a double click: the selected row's document.
    void BtnFeldolg1Click();

private:
    std::unique_ptr<TTopMan> man_;
};

QWidget* CreateTAEIntegrity(QWidget* owner);

} // namespace assets
