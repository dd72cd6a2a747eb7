// A label that can draw its caption with a grey shadow (the headers' titles).
#pragma once

#include <QLabel>

class TXLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    bool Shadow() const { return shadow_; }
    void SetShadow(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool shadow_ = false;
};
