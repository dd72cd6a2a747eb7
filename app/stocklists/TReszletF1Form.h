// The viewer of the stock change analysis: the sheet viewer with the cost
// breakdown of the current row's article, the save of the closing unit
// prices into a special price and the box choosing that price.
#pragma once

#include "base/sheetform/TF1Form.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class QComboBox;
class QPushButton;
class TTopMan;

namespace costs {
class TKltg;
}

namespace stocklists {

class TKeszFel;

class TReszletF1Form : public TF1Form {
    Q_OBJECT
public:
    // texts: the lines of keszv12 (7 the breakdown, 8 the save, 9 to 16 the
    // price names); the table manager and engine are the window's.
    TReszletF1Form(QWidget* owner, TTopMan& man, costs::TKltg& engine, std::uint8_t method,
                   const QStringList& texts, QString dateText);
    ~TReszletF1Form() override;

    QPushButton* BtnReszlet;
    QPushButton* BtnArSave;
    QComboBox* ArTipus;
    // The sheet row of the first article (the price save starts there).
    int FirstDataRow = 1;

    // The breakdown of the current row's article, shown modally; nothing
    // for a row of no article.
    void ListaClick();
    // The closing unit prices of every article row into the chosen price.
    void ArSaveClick();

private:
    TTopMan& man_;
    costs::TKltg& engine_;
    std::uint8_t method_;
    QString dateText_;
    std::unique_ptr<TKeszFel> breakdown_;
};

} // namespace stocklists
