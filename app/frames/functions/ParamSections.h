// Two readers of sections of the PARAM file of the company, year and user:
// the VAT rounding per currency ([AFAKEREK]) and the status-bar layout of
// the article and partner pick lists.
#pragma once

#include <QString>

#include <optional>
#include <vector>

class QWidget;

// The decimals to which VAT amounts in the currency are rounded; 0 when the
// section has no line for it. A missing PARAM file is told to the user
// ("Hiányzik a " + data folder + "PARAM.INI") and gives 0.
int ReadAfaKerekParam(const QString& currencyCode);

struct TStatusBarPanel {
    int Bar = 0;
    int Index = 0;  // within its bar, from 0
    QString Caption;  // at most 20 characters
    int Width = 0;
    QString FieldCode;  // at most 8 characters
};

// Reads the lines "bar code/caption/width" after the first line that holds
// the header text, up to an empty line or one beginning with "[", and adds
// their panels to the status bars "StatBar" + bar number among the parent's
// children, creating the bars that do not exist at the bottom of the parent.
// Nothing when the file has no such section.
std::optional<std::vector<TStatusBarPanel>> LoadStatusBarLayout(const QString& sectionHeader, QWidget* parent);

// Shows the trimmed caption, a blank and the value in the panel's place on
// its bar among the parent's children; nothing when the bar or panel is missing.
void SetStatusBarPanelText(QWidget* parent, const TStatusBarPanel& panel, const QString& value);
