// A flat button panel that keeps its buttons centred when it is resized.
#pragma once

#include <QWidget>

class TAlignGroup : public QWidget {
    Q_OBJECT
public:
    explicit TAlignGroup(QWidget* parent = nullptr);
    bool Aligning = true;
    // The inner area: 3 pixels in from every side.
    QRect ClientArea() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int lastWidth_ = -1;
};
