// The component library's gradient progress bar. In the progress style it
// fills by position; in the busy style a gradient block runs to and fro.
// Windows show their long runs through it (mostly inside TllProcessBar).
#pragma once

#include "base/ll/TllCustomControl.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QTime>

#include <functional>

class QPainter;
class QTimer;

enum TllProgressStyle { psProgress, psWait };
enum TllProgressOrientation { poHorizontal, poVertical };

// Fills the rectangle with a linear gradient from the start colour at its
// top-left to the end colour at its bottom-right, left to right or top down.
void DrawGradient(QPainter& painter, int x, int y, bool vertical, const QColor& endColor,
                  const QColor& startColor, int height, int width);

class TllCustomProgress : public TllCustomControl {
    Q_OBJECT
public:
    using TllOnProgressText = std::function<void(TllCustomProgress* sender, QString& text)>;

    explicit TllCustomProgress(QWidget* parent = nullptr);

    qint64 Min() const { return min_; }
    qint64 Max() const { return max_; }
    qint64 Position() const { return position_; }
    void SetMin(qint64 value);
    void SetMax(qint64 value);
    void SetPosition(qint64 value);
    int Percent() const;
    void SetPercent(int value);
    int Step() const { return step_; }
    void SetStep(int value) { step_ = value; }
    TllProgressStyle Style() const { return style_; }
    void SetStyle(TllProgressStyle value);
    bool AutoStep() const { return autoStep_; }
    void SetAutoStep(bool value);
    TllProgressOrientation Orientation() const { return orientation_; }
    void SetOrientation(TllProgressOrientation value);
    int Interval() const;
    void SetInterval(int milliseconds);
    void SetStartColor(const QColor& color);
    void SetEndColor(const QColor& color);
    void SetShowPercent(bool value);
    void SetShowPosition(bool value);
    void SetShowRemaind(bool value);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    // The busy block's offset along the bar.
    int BlockOffset() const { return offset_; }

    void StepIt();
    // The estimated time still needed; zero until a whole second has passed.
    QTime RemainingTime() const;
    // The text drawn over the bar.
    QString DisplayText() const;

    TllOnProgressText OnText;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrepareBitmaps();
    void RestartClock();
    void UpdateTimer();
    int Length() const;

    qint64 min_ = 0;
    qint64 max_ = 100;
    qint64 position_ = 0;
    int step_ = 1;
    TllProgressStyle style_ = psProgress;
    TllProgressOrientation orientation_ = poHorizontal;
    bool autoStep_ = false;
    bool showPercent_ = true;
    bool showPosition_ = false;
    bool showRemaind_ = false;
    QColor startColor_;
    QColor endColor_;
    QString text_;
    QTimer* timer_;
    QPixmap bitmap_;
    QElapsedTimer startTime_;
    QElapsedTimer lastBusyStep_;
    int offset_ = 0;
    int direction_ = 1;
    int blockSize_ = 0;
};

class TllProgress : public TllCustomProgress {
    Q_OBJECT
public:
    using TllCustomProgress::TllCustomProgress;
};
