// Text links of KOVA's windows and the task manager's that act like buttons.
// TLinkLabel takes the focus and is clicked by the mouse, Space, Enter or
// its accelerator; THotLabel takes no focus and underlines itself while the
// mouse is over it.
#pragma once

#include <QLabel>

#include <functional>

namespace kova {

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent = nullptr);
    explicit TLinkLabel(const QString& caption, QWidget* parent = nullptr);

    // OnClick, then the focus when the label can take it.
    void Click();

    std::function<void(TLinkLabel* sender)> OnClick;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool pressed_ = false;
};

class THotLabel : public QLabel {
    Q_OBJECT
public:
    explicit THotLabel(QWidget* parent = nullptr);
    explicit THotLabel(const QString& caption, QWidget* parent = nullptr);

    // The windows call it after they handled a click.
    void RemoveUnderline();

    std::function<void(THotLabel* sender)> OnClick;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetUnderline(bool on);

    bool pressed_ = false;
};

} // namespace kova
