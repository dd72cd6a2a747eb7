// The band at the top of almost every window: a small busy animation and the
// title of the function the user started, in a large shadowed font. It also
// titles its window, so that a window opened from the main menu carries the
// menu entry's caption.
#pragma once

#include <QWidget>

class QTimer;
class TXLabel;

class TBorvikaHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 55;

    explicit TBorvikaHeader(QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& text);
    // The title's text width plus twice the label's left margin.
    int GetTitleWidth() const;
    bool Border() const { return border_; }
    void SetBorder(bool value);
    void StartAnimation();
    void StopAnimation();
    bool Animating() const;
    // Takes the shared titles: an empty ProgramTitle is filled from the
    // window's caption; a window without a caption is titled WindowTitle, and
    // the header shows ProgramTitle. Runs when the header is first shown.
    void Loaded();
    TXLabel* TitleLabel() const { return title_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TXLabel* title_;
    QWidget* animation_;
    QTimer* timer_;
    int frame_ = 0;
    bool border_ = false;
    bool loaded_ = false;
};

// The main window and the manager form apply it to their title labels: with
// the decorative font missing, a plainer one at two thirds of the size, in
// capitals.
void ApplyTitleFontFallback(TXLabel* label);
