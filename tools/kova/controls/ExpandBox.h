// The small plus/minus box that shows or hides a section of a window (the
// event view, the discussion and message windows). Checked shows the plus;
// a click asks OnExpandBox first, which may keep the state.
#pragma once

#include <QWidget>

#include <functional>

namespace kova {

class TExpandBox : public QWidget {
    Q_OBJECT
public:
    explicit TExpandBox(QWidget* parent = nullptr);

    bool Checked() const { return checked_; }
    // Repaints only when the state changes.
    void SetChecked(bool value);

    std::function<void(TExpandBox* sender, bool& allow)> OnExpandBox;

    QSize sizeHint() const override { return {11, 11}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool checked_ = true;
};

} // namespace kova
