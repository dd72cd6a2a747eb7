// A drop-down of the installed fonts: each name drawn in its own face with a
// glyph of its kind, the recently chosen fonts kept at the top, and a
// floating sample of the focused font while the list is open.
#pragma once

#include <QColor>
#include <QComboBox>

#include <functional>

class QLabel;

class TllFontEdit : public QComboBox {
    Q_OBJECT
public:
    enum TscFontType { ftTrueTypeAnsi = 1, ftTrueTypeSymbol = 2, ftRaster = 4 };

    explicit TllFontEdit(QWidget* parent = nullptr);
    ~TllFontEdit() override;

    QString FontName() const { return fontName_; }
    // Chooses the first item of the face, as if picked; an unknown face
    // changes nothing.
    void SetFontName(const QString& name);
    int FontTypes = ftTrueTypeAnsi | ftTrueTypeSymbol;
    bool MoveUsedToTop = true;
    // The size of the recently used block; 0 for no limit.
    int MaxUsed = 5;
    QColor ColorUsed = QColor(0, 0, 128);
    bool ShowImagesFontType = true;
    bool ShowPreviewInList = true;
    bool ShowPreviewInEdit = true;
    bool ShowPreview = true;
    bool ShowPreviewFontName = true;
    QString PreviewText;
    int PreviewWidth = 240;
    int PreviewHeight = 60;
    std::function<void(TllFontEdit* sender)> OnClick;

    // Lists the screen's fonts of FontTypes, sorted; the recent block empties.
    void Fill();
    // Lists the given "face=type" items instead (the type TA, TS or R).
    void FillWith(const QStringList& items);
    int UsedCount() const { return usedCount_; }
    static QString FaceOf(const QString& item);
    static QString TypeOf(const QString& item);
    // The item's kind of the face: "TA", "TS", "R", or empty for none.
    static QString KindOfFamily(const QString& family);

    // Takes the current item as chosen: the face, the recent block, the
    // click event.
    void AcceptSelection();
    QWidget* Sample() const { return sample_; }
    bool IsDropped() const { return dropped_; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowSample(int index);
    void KeyboardChoice(int index);

    QString fontName_;
    int usedCount_ = 0;
    bool dropped_ = false;
    bool accepting_ = false;
    QWidget* sample_;
    QLabel* samplePreview_;
    QLabel* sampleName_;
};
