// "Automatikus formázás": the samples of autoform.vts, each in a small
// preview, and the aspects to copy; "&Rendben" formats the designer's first
// selected range after the chosen sample.
#pragma once

#include "app/designedlists/designer/rules/AutoFormat.h"
#include "base/sheet/TF1Book6.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class TBtnPardon;
class TBtnRendben;
class TSheetView;

namespace designedlists {

class TfrmAutoForm : public QDialog {
    Q_OBJECT
public:
    // Raises "Nem található az automatikus formázásokat tartalmazó
    // autoform.vts állomány" when neither folder holds the file.
    explicit TfrmAutoForm(QWidget* parent = nullptr);
    ~TfrmAutoForm() override;

    int Sample() const { return sample_; }
    void SetSample(int sample);
    int SampleCount() const { return int(previews_.size()); }
    TAutoFormatAspects Aspects() const;
    TF1Book6& Samples() { return samples_; }

    QCheckBox* cbNumber;
    QCheckBox* cbFont;
    QCheckBox* cbBorder;
    QCheckBox* cbPattern;
    QCheckBox* cbAlignment;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TF1Book6 samples_;
    std::vector<std::unique_ptr<TF1Book6>> previewBooks_;
    std::vector<TSheetView*> previews_;
    int sample_ = 0;
};

// The dialog over the book's first selected range; "Túl nagy a kiválasztott
// tartomány a művelet elvégzéséhez" before it opens for a range too large.
void AutoFormatSelection(TF1Book6& book, QWidget* parent = nullptr);

} // namespace designedlists
