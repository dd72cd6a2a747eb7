// "Tárgyi eszköz bizonylatok könyvelése" (ESZK04): "&Vizsgálat" (F10) lists
// the unposted asset documents with what would stop each and a summary by
// movement code; "&Könyvelés" (Ctrl+F10) posts them and closes the window.
#pragma once

#include "base/sheetform/TF1Form.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <memory>

class TBorvikaHeader;
class TProcessBar;
class TTopMan;
class TXButton;

namespace assets {

class TTAEKonyvel : public QDialog {
    Q_OBJECT
public:
    explicit TTAEKonyvel(QWidget* owner);
    ~TTAEKonyvel() override;

    TBorvikaHeader* BorvikaHeader;
    TProcessBar* ProcessBar;
    TXButton* BtnRendben1;
    TXButton* BtnFeldolg1;
    TXButton* BtnPardon1;

    void BtnRendben1Click();
    void BtnFeldolg1Click();
    // The viewer of the last examination.
    TF1Form* Viewer() const { return viewer_; }

private:
    std::unique_ptr<TTopMan> man_;
    QStringList texts_;
    QPointer<TF1Form> viewer_;
};

QWidget* CreateTAEKonyvel(QWidget* owner);

} // namespace assets
