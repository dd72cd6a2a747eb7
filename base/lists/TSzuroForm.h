// The filter dialog of the record lists and of the record search: six rows
// of field, condition and value, joined by "és" or "vagy". OK builds the
// filter text and hands it to Apply, which sets it on the record file; the
// dialog stays open when the text is refused, so nothing typed is lost.
#pragma once

#include "base/lists/FilterRows.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QStatusBar;
class TCustomSuperIO;
class TXButton;

class TSzuroForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int Rows = 6;

    TSzuroForm(const QString& caption, std::vector<TFilterField> fields, QWidget* parent);

    // Sets the text on the file; false (after telling the user why) keeps the dialog open.
    std::function<bool(const QString& text)> Apply;

    // The current text in the status bar, then shown modally.
    int ShowFilter(const QString& text);
    // "&Törlés": empties every row and the status bar.
    void BtnTorol1Click();
    // The text of the rows; false (after the alert) when a value is refused.
    bool MakeFilterText(QString& text) const;
    const std::vector<TFilterField>& Fields() const { return fields_; }

    std::array<TCustomSuperIO*, Rows> RecName{};
    std::array<TCustomSuperIO*, Rows> Feltetel{};
    std::array<TCustomSuperIO*, Rows> RecValue{};
    std::array<TCustomSuperIO*, Rows - 1> Kapcs{};
    QCheckBox* CbSelect = nullptr;
    QStatusBar* StatusBar = nullptr;
    TXButton* BtnRendben1 = nullptr;
    TXButton* BtnPardon1 = nullptr;
    TXButton* BtnTorol1 = nullptr;

private:
    void OkClicked();
    std::vector<TFilterField> fields_;
};
