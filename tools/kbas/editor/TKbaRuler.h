// The ruler above the topic text: the first-line, left and right indent
// markers of the paragraph at the cursor, in points at 4/3 pixels a point,
// moved by the mouse.
#pragma once

#include <QWidget>

class QLabel;

namespace kbas {

// The integer nearest to x, halves to the even neighbour.
int RoundHalfEven(double x);

// Indents in points: the first line's, the other lines' relative to the
// first line, and the right one.
struct TIndents {
    int First = 0;
    int Left = 0;
    int Right = 0;
};

// Where the markers stand for the indents.
int FirstMarkerAt(const TIndents& indents);
int LeftMarkerAt(const TIndents& indents);
int RightMarkerAt(int rulerWidth, const TIndents& indents);

class TKbaRuler : public QWidget {
    Q_OBJECT
public:
    explicit TKbaRuler(QWidget* parent = nullptr);

    // The markers placed for the paragraph's indents.
    void Follow(const TIndents& indents);
    void SetMarkersEnabled(bool enabled);
    QLabel* Marker(int which) const { return markers_[which]; }
    // The marker pressed at the pixel x of the ruler, moved to x and
    // released there: what a mouse does (0 first, 1 left, 2 right).
    void Press(int which, int x);
    void MoveTo(int x);
    void Release();

    QLabel* lblFirstIndent;
    QLabel* lblLeftIndent;
    QLabel* lblRightIndent;

signals:
    // After a release: the indents the markers now give.
    void IndentsChosen(const TIndents& indents);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* markers_[3];
    QWidget* line_;
    QLabel* stops_;
    TIndents shown_;
    int pressed_ = -1;
    int offset_ = 0;
};

} // namespace kbas
